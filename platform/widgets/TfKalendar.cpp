/*
 * Shows a fixed-size tool dialog with a Monday-first, Slovak-locale month calendar above a centred
 * default OK button. Activating a day and clicking OK both lead to KalendarDblClick, which accepts
 * the dialog. The caller reads Kalendar's selected date after exec returns Accepted; any other
 * close rejects.
 */
#include "TfKalendar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

TfKalendar::TfKalendar(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    buildUi();
    // QCalendarWidget emits activated on a double click or on Return or Enter over a date.
    connect(Kalendar, &QCalendarWidget::activated, this, &TfKalendar::KalendarDblClick);
    connect(btnOK, &QPushButton::clicked, this, &TfKalendar::KalendarDblClick);
}

void TfKalendar::buildUi()
{
    setWindowTitle(tr(" Kalendár"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Kalendar = new QCalendarWidget(this);
    Kalendar->setFirstDayOfWeek(Qt::Monday);
    Kalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Kalendar->setGridVisible(false);
    Kalendar->setLocale(QLocale(QLocale::Slovak, QLocale::Slovakia));
    layout->addWidget(Kalendar, 1);

    Panel1 = new QWidget(this);
    auto *panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(4, 3, 4, 3);
    btnOK = new QPushButton(tr("OK"), Panel1);
    btnOK->setDefault(true);
    panel->addStretch();
    panel->addWidget(btnOK);
    panel->addStretch();
    layout->addWidget(Panel1);

    // The size is the layout's hint, raised to at least 169 by 189, and is fixed so the dialog
    // cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(169, 189)));
}

void TfKalendar::KalendarDblClick()
{
    accept();
}
