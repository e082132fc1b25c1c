/*
 * Shows a menu item's status tip in a small frameless tool-tip window that never takes focus.
 * DoActivateHint withdraws any hint already shown and, for an item that has a tip, starts both
 * single-shot timers together: at 500 ms the hint appears at the cursor, and at 2500 ms it is
 * withdrawn, so it stays visible for about 2 seconds. The QPointer becomes null if the action is
 * destroyed, and showTimerFired checks for that.
 */
#include "TMenuItemHint.h"

#include <QAction>
#include <QCursor>
#include <QPainter>

TMenuItemHint::TMenuItemHint(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    showTimer.setSingleShot(true);
    showTimer.setInterval(ShowPauseMs);
    hideTimer.setSingleShot(true);
    hideTimer.setInterval(HidePauseMs);
    connect(&showTimer, &QTimer::timeout, this, &TMenuItemHint::showTimerFired);
    connect(&hideTimer, &QTimer::timeout, this, &TMenuItemHint::hideTimerFired);
}

TMenuItemHint::~TMenuItemHint()
{
    showTimer.stop();
    hideTimer.stop();
}

void TMenuItemHint::withdraw()
{
    hide();
    hideTimer.stop();
}

void TMenuItemHint::DoActivateHint(QAction *item)
{
    withdraw();
    if (item && !item->statusTip().isEmpty()) {
        activeMenuItem = item;
        showTimer.start();
        hideTimer.start();
    } else {
        activeMenuItem = nullptr;
        showTimer.stop();
    }
}

void TMenuItemHint::showTimerFired()
{
    showTimer.stop();
    if (!activeMenuItem)
        return;
    m_text = activeMenuItem->statusTip();
    const QFontMetrics fm(font());
    const QRect r = fm.boundingRect(m_text);
    // The extra 6 and 4 pixels leave room for the 3-pixel and 2-pixel text margins that paintEvent
    // keeps on each side.
    resize(r.width() + 6, fm.height() + 4);
    move(QCursor::pos() + QPoint(16, 16));
    show();
    raise();
}

void TMenuItemHint::hideTimerFired()
{
    withdraw();
}

void TMenuItemHint::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect().adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
