/*
 * Fills the ListCommands registry. Each install call ties one command to one or more list kinds
 * and to a lambda that receives the list's Context (RC1, RC2, kind, DatPrihl) and opens the
 * matching form or certificate.
 */
#include "PrintsWiring.h"

#include "ListCommands.h"
#include "MatrikaDoklady.h"
#include "TMainForm.h"
#include "TfOhlasTP.h"
#include "TfUPSVaR.h"

namespace PrintsWiring {

namespace {

const QString TP = QStringLiteral("TP");
const QString PP = QStringLiteral("PP");
const QString ZP = QStringLiteral("ZP");

QWidget *owner(const ListCommands::Context &c)
{
    // Dialogs are owned by the main window when it exists, otherwise by the list that issued the
    // command.
    return MainForm ? static_cast<QWidget *>(MainForm) : c.list;
}

} // namespace

void install()
{
    using ListCommands::Command;
    using ListCommands::Context;
    ListCommands::install(Command::TlacOhl,
                          {TP, PP, ZP, QStringLiteral("VyradTP"), QStringLiteral("VyradPP"), QStringLiteral("VyradUM"),
                           QStringLiteral("VyradZP")},
                          [](const Context &c) { TfOhlasTP::open(owner(c), c.RC1, c.RC2, c.kind, c.DatPrihl); });
    ListCommands::install(Command::UPSVaR, {TP, PP},
                          [](const Context &c) { TfUPSVaR::open(owner(c), c.kind, c.RC1, c.RC2); });
    ListCommands::install(Command::RodList, {TP, PP, ZP},
                          [](const Context &c) { MatrikaDoklady::RodnyList(c.RC1, c.RC2); });
    ListCommands::install(Command::SobList, {TP, PP, ZP},
                          [](const Context &c) { MatrikaDoklady::SobasnyList(c.RC1, c.RC2); });
    // The temporary residents' death certificate takes the address of that residence; every other
    // live list the permanent one.
    ListCommands::install(Command::UmrList, {TP, PP, ZP}, [](const Context &c) {
        MatrikaDoklady::UmrtnyList(c.RC1, c.RC2, c.kind == PP ? MatrikaDoklady::Zdroj::PP : MatrikaDoklady::Zdroj::TP);
    });
    // This is a second registration of UmrList, for the archive list only. It fills the
    // certificate from Zdroj::Archiv instead of from a live residence.
    ListCommands::install(Command::UmrList, QStringLiteral("VyradUM"), [](const Context &c) {
        MatrikaDoklady::UmrtnyList(c.RC1, c.RC2, MatrikaDoklady::Zdroj::Archiv);
    });
}

} // namespace PrintsWiring
