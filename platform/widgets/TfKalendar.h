#pragma once

#include <QDialog>

class QCalendarWidget;
class QPushButton;
class QWidget;

// The calendar the date frames open: a month with Monday first; a double click or OK takes the
// day, any other close takes nothing.
class TfKalendar : public QDialog
{
    Q_OBJECT
public:
    explicit TfKalendar(QWidget *parent = nullptr);

    QCalendarWidget *Kalendar = nullptr;
    QWidget *Panel1 = nullptr;
    QPushButton *btnOK = nullptr;

    void KalendarDblClick();

private:
    void buildUi();
};
