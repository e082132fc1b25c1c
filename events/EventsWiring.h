#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

// How the residence-event wizards join the program: the program calls install() once at start-up,
// handing over what the wizards open in libraries beside this one; install() puts the wizards'
// launchers into the residents list's command registry (ListCommands): "Prihlásenie",
// "Sťahovanie v obci" and "Narodenie" of the permanent residents, "Prihlásenie" and "Predĺženie PP"
// of the temporary residents, "Prihlásenie" of the stays abroad and of the archive of ended
// temporary residences; the deregistration of permanent residence as "Odhlásenie" and "Zrušenie TP"
// of the permanent residents, "UkončenieTP" of the residents abroad, and "Úmrtie", "Prepustenie",
// "Adopcia", "Sobáš" and "Rozvod" of every list; "Odhlásenie" of the temporary residents and of
// the residents abroad ends their stay.
namespace EventsWiring {

struct Hooks
{
    // The slip prints of one person's stay ("TP", "PP", "ZP"). While no opener is installed the
    // wizards hide their "Tlačivá" buttons.
    std::function<void(QWidget *owner, const QString &rc1, const QString &rc2, const QString &druhPob)> slipPrints;
    // The slip prints of a stay that has just ended ("VyradTP"), on the confirmation tab, for the
    // stay registered on datPrihl. While none is installed "Tlačivá" of the deregistration stays
    // hidden.
    std::function<void(QWidget *owner, const QString &rc1, const QString &rc2, const QString &druhPob,
                       const QDate &datPrihl)>
        endedStaySlipPrints;
};

void install(const Hooks &hooks);
const Hooks &hooks();

// The main menu's "Narodenie" and "Prihlásenie ▸ Pobyt v zahraničí": the wizard on its welcome
// page, nothing pre-filled, positioned and shown modally.
void openNarodenie(QWidget *owner);
void openPrihlasenieZP(QWidget *owner);
// The main menu's "Odhlásenie ▸ Ukončenie prechodného pobytu" and "Odhlásenie ▸ Ukončenie pobytu v
// zahraničí": the wizard on its welcome page, positioned and shown modally.
void openOdhlaseniePP(QWidget *owner);
void openOdhlasenieZP(QWidget *owner);

} // namespace EventsWiring
