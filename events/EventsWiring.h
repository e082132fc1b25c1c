#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

// How the residence-event wizards join the program: the program calls install() once at start-up,
// handing over what the wizards open in libraries beside this one; install() puts the wizards'
// launchers into the residents list's command registry (ListCommands): "Prihlásenie" and
// "Sťahovanie v obci" of the permanent residents, "Prihlásenie" and "Predĺženie PP" of the
// temporary residents, and "Prihlásenie" of the archive of ended temporary residences.
namespace EventsWiring {

struct Hooks
{
    // The slip prints of one person's stay ("TP", "PP", "ZP"). While no opener is installed the
    // wizards hide their "Tlačivá" buttons.
    std::function<void(QWidget *owner, const QString &rc1, const QString &rc2, const QString &druhPob)> slipPrints;
};

void install(const Hooks &hooks);
const Hooks &hooks();

} // namespace EventsWiring
