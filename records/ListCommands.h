#pragma once

#include "RecordValues.h"
#include "RegistrationPrefill.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

// The event and certificate commands of the residents list. The list lives in records, the
// wizards and prints in the libraries above it: each of those installs, at program start, one
// launcher per command and list kind. A command without a launcher for the list's kind stays
// hidden in the list.
//
// The launcher gets the selected person and what the list read for the command, creates its form,
// pre-fills it, positions it (TMainForm::SetPosition), shows it through ModalRunner and frees it.
// The list has already put RC1/RC2 into the data module's Current_RC1/Current_RC2; it re-runs its
// query after a wizard (not after a print or certificate) and, before a command that ends the
// residence, remembers the neighbouring row to stand on when the person has left the list.
namespace ListCommands {

enum class Command {
    Narod,          // mnuNarod "Narodenie": the birth wizard, parents filled
    Prihl,          // mnuPrihl "Prihlásenie": the registration wizard of the list's kind
    PredlzPP,       // mnuPredlzPP "Predĺženie PP"
    StahObci,       // mnuStahObci "Sťahovanie v obci"
    Sobas,          // mnuSobas "Sobáš"
    Rozvod,         // mnuRozvod "Rozvod"
    Odhl,           // mnuOdhl "Odhlásenie": the deregistration wizard of the list's kind
    ZrusTP,         // mnuZrusTP "Zrušenie TP"
    Vycestovanie,   // mnuVycestovanie "UkončenieTP" (moving abroad, from the stays-abroad list)
    Umr,            // mnuUmr "Úmrtie"
    StrataObc,      // mnuStrataObc "Prepustenie" (release from citizenship)
    Adopcia,        // mnuAdopcia "Adopcia"
    TlacOhl,        // mnuTlacOhl "Ohlasovacie lístky"
    UPSVaR,         // mnuUPSVaR "Potvrdenie pre ÚPSVaR"
    RodList,        // mnuRodList "Rodný list"
    SobList,        // mnuSobList "Sobášny list"
    UmrList,        // mnuUmrList "Úmrtný list"
};

// Every command, in the order of the enum.
const QList<Command> &all();

// A launcher installed for this kind serves every list kind that has no launcher of its own.
inline const QString AnyKind = QStringLiteral("*");

// What the list hands over.
struct Context
{
    Command command = Command::Prihl;
    QString kind;                 // the list's DruhPob: "TP", "PP", "ZP" (or "" for everybody)
    QString RC1, RC2;             // the selected row (also in Current_RC1/Current_RC2)
    QString Obec, Stat;           // Vycestovanie: the row's place and state of the stay abroad
    PersonRef Otec, Matka;        // Narod: the person and the spouse recorded in Osoby
    QString Pohlavie;             // Sobas, Rozvod, Narod, SobList: "M", "Z" or "" (from the number)
    QWidget *list = nullptr;      // the list window the command came from
    // The archive lists (kinds "VyradTP", "VyradPP", "VyradUM", "VyradZP"): the start date of the
    // archived stay (TlacOhl; none for "VyradUM"), and for Prihl the archived row as the
    // registration wizard takes it over.
    QDate DatPrihl;
    std::optional<RegistrationPrefill> prefill;

    // The spouse frame of the marriage wizard that takes the person: 1 (frRodicia1) for a man,
    // 2 (frRodicia2) for a woman, 0 when the sex cannot be told from the number.
    int spouseFrame() const { return Pohlavie == QLatin1String("M") ? 1 : Pohlavie == QLatin1String("Z") ? 2 : 0; }
};

using Launcher = std::function<void(const Context &context)>;

// Installs (an empty launcher removes) the command's launcher for one list kind or AnyKind.
void install(Command command, const QString &kind, Launcher launcher);
void install(Command command, std::initializer_list<QString> kinds, const Launcher &launcher);
// Removes every launcher (tests).
void clear();

// The launcher for the list kind (its own, else AnyKind's); empty when none is installed.
Launcher find(Command command, const QString &kind);
bool installed(Command command, const QString &kind);

// The menu item's name ("mnuNarod").
QString name(Command command);
// The certificates and prints leave the list as it is; the wizards make it re-read.
bool isWizard(Command command);
// The wizards that may take the person out of the list.
bool endsResidence(Command command);

} // namespace ListCommands
