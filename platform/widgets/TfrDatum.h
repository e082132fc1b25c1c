#pragma once

#include <QWidget>

class QLabel;
class TEditDadoz;

// The date field of the suite's forms: a caption and a date edit with an optional calendar
// button. Hosts set the caption and the switches, and call TestDatumIsOK before they save.
class TfrDatum : public QWidget
{
    Q_OBJECT
public:
    explicit TfrDatum(QWidget *parent = nullptr);

    QLabel *LabelDatum = nullptr;
    TEditDadoz *EditDadozDatum = nullptr;

    bool KalendarUp = false;       // open the calendar above the edit
    bool KalendarLeft = false;     // align the calendar's left edge with the edit's
    bool SkipPrazdnyTest = false;  // an empty date is allowed

    void EditDadozEnter(QWidget *Sender);
    void EditDadozKeyPress(QWidget *Sender, QChar &Key);
    void EditDadozDatumExit(QWidget *Sender);
    void EditDadozExit(QWidget *Sender);
    void EditDadozDatumTabExit(QWidget *Sender, Qt::KeyboardModifiers Shift);
    void TestDatumIsOK(bool &Stop, QWidget *Sender);
    void TestPrazdnyDatum(bool &Stop, QWidget *Sender);
    void TestDatum(bool &Stop, QWidget *Sender);
    void EditDadozDatumClickButton(QWidget *Sender);
    void VycistitPolia();

    // Where the calendar opens for the current switches (screen coordinates).
    QPoint kalendarPosition(const QSize &kalendar) const;

private:
    void buildUi();
    void focusBack();
    void error(const QString &message);

    static QString s_enterText;    // the focused date edit's text on entry, for Esc
};
