#pragma once

#include <QWidget>

class QLabel;
class TEditDadoz;

// A time of day between the labels "Od:" and "hod.", typed as hours and minutes with a dot.
class TfrHodiny : public QWidget
{
    Q_OBJECT
public:
    explicit TfrHodiny(QWidget *parent = nullptr);

    QLabel *LabelCasOd = nullptr;
    TEditDadoz *EditDadozCas = nullptr;
    QLabel *LabelHod = nullptr;

    void EditDadozCasEnter(QWidget *Sender);
    void EditDadozCasExit(QWidget *Sender);
    void EditDadozCasTabExit(QWidget *Sender, Qt::KeyboardModifiers Shift);
    void TestCasIsOK(bool &Stop, QWidget *Sender);
    void TestPrazdnyCas(bool &Stop, QWidget *Sender);
    void TestCas(bool &Stop, QWidget *Sender);
    void VycistitPolia();

    // "8" → "8.00", "7:30" → "7.30", "14,5" → "14.5".
    static QString normalizujCas(const QString &text);

private:
    void buildUi();
    void error(const QString &message);
};
