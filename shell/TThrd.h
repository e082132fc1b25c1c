#pragma once

#include <QObject>
#include <QPointer>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// The version check's worker: it does all its work in one call queued on the main thread and
// frees itself afterwards. It holds the window's controls through guarded pointers, so a window
// closed before or during the check is never touched.
class TThrd : public QObject
{
    Q_OBJECT
public:
    TThrd() = default;

    QPointer<QLineEdit> thEditVerComp;
    QPointer<QLineEdit> thEditVerInet;
    QPointer<QPlainTextEdit> thMemoPozn;
    QPointer<QLabel> thLabelHomePage;
    QString FileVersion;
    QString FileDatum;

    void start();            // queues Execute
    void Execute();

    void StiahniVerziu();
    void NepodariloSaZistit();
    void PorovnajVerzie();

private:
    void fail(const QString &text);
    bool alive() const { return thEditVerComp && thEditVerInet && thMemoPozn && thLabelHomePage; }
};
