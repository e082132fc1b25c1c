/*
 * Watches events across the whole application to drop a mouse press when a modal window blocked
 * its window after the press reached that window but before it reached its widget. A press on a
 * QWindow opens a pending record. WindowBlocked marks that record. The next press on a widget
 * closes the record and is dropped if it was marked.
 */
#include "PressGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

void PressGuard::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    // Only one guard goes on the application: a second install finds the first guard among the
    // application's children and stops.
    if (!app || app->findChild<PressGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new PressGuard(app));
}

bool PressGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (auto *window = qobject_cast<QWindow *>(watched)) {
            m_window = window;
            m_timestamp = static_cast<QMouseEvent *>(event)->timestamp();
            m_blocked = false;
        } else if (m_window && watched->isWidgetType()) {
            // The same press (a press sent to a widget directly has its own time).
            const bool drop = m_blocked && static_cast<QMouseEvent *>(event)->timestamp() == m_timestamp
                && static_cast<QWidget *>(watched)->window()->windowHandle() == m_window;
            m_window = nullptr;
            m_blocked = false;
            return drop;
        }
        break;
    case QEvent::WindowBlocked:
        if (m_window && (watched == m_window.data()
                         || (watched->isWidgetType() && static_cast<QWidget *>(watched)->windowHandle() == m_window)))
            m_blocked = true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

namespace {
void installPressGuard()
{
    PressGuard::install();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPressGuard)
