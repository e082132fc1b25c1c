/*
 * Queues a download of the name-day feed and then hands the result to the panel. start marks the
 * panel as pending and posts Execute to the event loop with a zero-delay timer. A QPointer guard
 * drops the call if the panel is destroyed before it runs. Execute logs the request, fetches the
 * feed URL and saves the body to the panel's calendar file. It then either lets the panel process
 * the file or clears the days and returns to today.
 */
#include "TCalendarVlakno.h"

#include "MeninyPanel.h"
#include "TMainForm.h"
#include "ZqFunctions.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

void TCalendarVlakno::start(MeninyPanel &panel)
{
    panel.setDownloadPending(true);
    QPointer<MeninyPanel> guard(&panel);
    QTimer::singleShot(0, &panel, [guard] {
        if (!guard)
            return;
        guard->setDownloadPending(false);
        Execute(*guard);
    });
}

void TCalendarVlakno::Execute(MeninyPanel &panel)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString url = MeninyPanel::feedUrl();
    // Without a main window the log line is -1, and the guard below then skips the completion
    // update.
    const int line = MainForm ? MainForm->ListBoxLogAdd(QStringLiteral("Kontaktujem server %1...").arg(url)) : -1;
    QString result;
    bool ok = false;
    if (url.isEmpty()) {
        result = QStringLiteral("[Chyba] - adresa servera menín nie je nastavená");
    } else {
        const ZqFunctions::HttpReply reply = ZqFunctions::HttpGet(url);
        if (!reply.ok())
            result = reply.logText();
        else if (ZqFunctions::SaveHttpBody(reply, MeninyPanel::calendarFile(), &result))
            ok = true, result = QStringLiteral("[OK]");
    }
    if (MainForm && line >= 0)
        MainForm->ListBoxLogUpdLineEnd(line, result);
    if (ok) {
        panel.SpracujKalendar();
    } else {
        panel.clearDays();
        panel.btnTodayClick();
    }
    QGuiApplication::restoreOverrideCursor();
}
