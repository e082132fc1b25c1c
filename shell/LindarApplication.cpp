/*
 * Catches exceptions thrown while Qt delivers an event and shows them in an error box over the
 * active window, then returns false as if the event went unhandled.
 */
#include "LindarApplication.h"

#include "DbError.h"
#include "DialogService.h"

LindarApplication::LindarApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool LindarApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbException &e) {
        // With empty ace text the box shows what(); otherwise a nonzero sqlCode selects the SQL
        // message, else the ace message.
        DialogService::instance().error(activeWindow(), DialogService::titleOf(activeWindow()), e.error().aceMessage().isEmpty()
                                            ? QString::fromUtf8(e.what()) : e.error().sqlCode ? e.error().sqlMessage()
                                                                                            : e.error().aceMessage());
    } catch (const std::exception &e) {
        DialogService::instance().error(activeWindow(), DialogService::titleOf(activeWindow()), QString::fromUtf8(e.what()));
    }
    return false;
}
