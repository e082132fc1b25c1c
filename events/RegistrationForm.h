#pragma once

#include "DateText.h"
#include "PersonLookup.h"
#include "RecordValues.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfrDatum.h"
#include "TfrDatumSobas.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <initializer_list>
#include <optional>
#include <utility>

class QGroupBox;
class QLabel;
class QTextEdit;
class QWidget;
class TfrAdresa;
class TfrPrMeno;
class TfrRichEditButtons;

// What the registration wizards (permanent and temporary residence) share: loading a looked-up
// person into the person block and the relatives' frames, the parents' and spouse's checks, the
// recapitulation's panels and texts, the notes, and the person's card from the end page.
namespace RegistrationForm {

// The frames a look-up fills.
struct PersonFrames
{
    TfrPrihl *person = nullptr;
    TfrRodicia *spouse = nullptr;
    TfrDatumSobas *sobas = nullptr;
    TfrRodiciaZast *family = nullptr;
};

// The one-shot marks a look-up leaves for the spouse page, and the citizen flag.
struct LoadMarks
{
    bool datSobas = false;   // the marriage date was filled
    bool manz = false;       // the spouse was filled
    bool obcanSR = true;     // the person found counts as a citizen (no record: true)
};

// Fills the frames from what the look-up found: the person's record (every value; then the
// relatives' frames look their own numbers up), or the names another record gives. Nothing is
// touched when nothing was found. The marks and the citizen flag are updated as the found source
// says.
void loadPerson(const PersonLookup &found, const PersonFrames &frames, LoadMarks &marks);

// A database failure in the words of GetAdsErrorText, in an error box over owner; returns false.
bool databaseFailed(QWidget *owner, const std::exception &error);

// The person's residence of the table ("TP", "PP") as the kind needs it: existing for a move or
// a continuation (mustExist), else none yet. Message ("Rodné číslo … nenájdené v tabuľke PP" or
// "… už existuje v tabuľke PP") and focus on the number when not.
bool residenceByKind(QWidget *owner, TfrRCDadoz *rc, const QString &table, bool mustExist);
// The number is not in the register of the deceased.
bool notDeceased(QWidget *owner, TfrRCDadoz *rc);

// The look-up of the number in the person block when it changed since the last one; nullopt when
// nothing was looked up (a part blank, the number unchanged, or a database failure, which is
// shown and leaves the number to be looked up again).
std::optional<PersonLookup> lookUpChanged(QWidget *owner, TfrRCPrihl *person);

// The parents' numbers must differ from the person's ("Rodné číslo občana a otca sú rovnaké !");
// message and focus on failure.
bool parentsDiffer(TfrRodiciaZast *family, const QString &rc1, const QString &rc2);
// The marriage date when given, and the spouse's number other than the person's.
bool spouseOk(TfrRodicia *spouse, TfrDatumSobas *sobas, const QString &rc1, const QString &rc2);

// The recapitulation: a sunken panel, and a group of captioned panels laid out in columns.
QLabel *recapPanel(QWidget *parent);
QGroupBox *recapGroup(QWidget *parent, const QString &caption,
                      std::initializer_list<std::pair<QString, QLabel **>> rows, int columns);
// The recapitulation's panels of the person and of the new address.
struct RecapPanels
{
    QLabel *meno, *rc, *datNar, *miestoNar;
    QGroupBox *op, *zastupcaBox;     // one of them is shown, by the identity-card group
    QLabel *cop, *vydalOP, *zastupca;
    QLabel *ulica, *cisDomu, *cisOrien, *byt, *cObce, *obec;
    QLabel *rodStav;
};
// Fills the panels through SetPanelCaption: the full name, the birth number, birth date and
// place, the identity card or (where the person block disabled it) the representative, the
// address of the frame and the marital status.
void fillRecap(const PersonFrames &frames, const TfrAdresa *address, const RecapPanels &panels);

// Non-blank parts trimmed and joined by single blanks.
QString joined(const QStringList &parts);
// Titles before, first name, surname, titles after.
QString fullName(const TfrPrMeno *name);
QString fullName(const TfrRodicia *person);
// The representative as the recapitulation names it: the father's or mother's full name, the
// typed text for another person, else empty.
QString zastupca(const TfrRodiciaZast *family);

// A citizen's person, spouse and family as a registration writes them: the person block as typed
// (no sex when none is chosen), a citizen of SR; the spouse and the marriage date (Null when blank)
// for anybody once married, shown or not; parents and representative.
template <class In> void fillPerson(In &in, const PersonFrames &frames);

// A note as stored (RTF), nullopt for a blank one.
std::optional<QString> storedNote(const QTextEdit *edit);

// The spouse's page: the spouse frame captioned "Manžel(ka)" / "Rodený(á)" over the marriage date.
QWidget *spousePage(TfrRodicia *&spouse, TfrDatumSobas *&sobas);
// The notes' page: the notes frame alone.
QWidget *notesPage(TfrRichEditButtons *&notes);

// The person's card (from "TP", "PP" ...) for the birth number, opened modally over owner.
void openCard(QWidget *owner, const QString &rc1, const QString &rc2, const QString &from);

template <class In> void fillPerson(In &in, const PersonFrames &frames)
{
    const TfrPrihl *p = frames.person;
    const PersonBlock block = p->value();
    RecordValues::fill(in, block);
    in.RC1 = p->frRCPrihl1->frRC1->EditDadozRC1->text();
    in.RC2 = p->frRCPrihl1->frRC1->EditDadozRC2->text();
    if (block.Pohlavie.isEmpty())
        in.Pohlavie.reset();
    in.Narodnost = p->AComboBoxNarodnost->currentText();
    in.ObcanSR = true;
    in.ObcanEU = false;
    in.StatObc = QStringLiteral("SR");
    if (p->AComboBoxRodStav->currentIndex() > 1) {
        RecordValues::fillSpouse(in, frames.spouse->value());
        const QString sobas = frames.sobas->frDatum1->EditDadozDatum->text();
        const QDate date = DateText::parseDate(sobas);
        if (!sobas.trimmed().isEmpty() && date.isValid())
            in.DatZmRodStav = date;
    }
    RecordValues::fill(in, frames.family->value());
}

} // namespace RegistrationForm
