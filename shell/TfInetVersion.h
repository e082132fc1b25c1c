#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Kavendra - aktualizácie": fetches the version file from the maker's update server and tells
// the clerk whether a newer program exists. The check starts when the window is shown and runs
// as one queued call on the main thread (TThrd).
class TfInetVersion : public QDialog
{
    Q_OBJECT
public:
    explicit TfInetVersion(QWidget *parent = nullptr);

    // The program's own version ("1.4.0.0") and build date ("dd.mm.yyyy"); the opener sets them.
    QString FileVersion;
    QString FileDatum;

    QFrame *Panel = nullptr;
    QLineEdit *EditVerComp = nullptr;
    QLineEdit *EditVerInet = nullptr;
    QPlainTextEdit *MemoPozn = nullptr;
    QLabel *LabelHomePage = nullptr;
    QPushButton *btnKoniec = nullptr;

    void StartThread();
    // Where the fetched file is kept: TEMP/versioninfo.inf under the installation.
    static QString versionFile();

    // The comparison of the program with the published version, first by the version numbers
    // (number by number), then by the dates.
    enum class Verdict { Aktualna, VyssiaVerzia, VyssiDatum, StarsiaVerzia, StarsiDatum };
    static Verdict compare(const QString &localVersion, const QDate &localDate, const QString &remoteVersion,
                           const QDate &remoteDate);
    // "v1.4.0.2" -> {1, 4, 0, 2}; empty when the text is not a version.
    static QList<int> versionNumbers(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    bool m_started = false;
};
