#pragma once

#include "TEditDadoz.h"
#include "TfrObyv512.h"

#include <QCheckBox>
#include <QString>
#include <QStringList>

#include <optional>

class QTextEdit;
class QWidget;
class TfrRichEditButtons;

// Small pieces the event wizards share: the notes frame set up for a wizard, the checks of a typed
// name or birth-number part left with Tab, and the migration report.
namespace EventFields {

// The notes frame ready for typing: with allTabs the consent and record tabs with the consent
// current, otherwise only the internal note.
void prepareNotes(TfrRichEditButtons *frame, bool allTabs);
// Leaving the edit with Tab (not Shift+Tab) checks it as a surname or first name (KontrolaPriezvisko,
// KontrolaMeno); a failure is shown in an error box and the focus returns.
void checkNameOnTab(QWidget *owner, TEditDadoz *edit, bool surname);
// Leaving a birth-number part with Tab (not Shift+Tab) checks it (KontrolaRC1, which pads the first part with
// zeros and writes it back, or KontrolaRC2); a failure is shown at the edit.
void checkRCOnTab(TEditDadoz *edit, bool first);

// The migration report's page entered: the automatic serial number offered, the year and month
// from the start of residence and the birth date.
void enterMigrationReport(TfrObyv512 *frame, const QString &datPrihl, const QString &datNar);
// The migration report into a registration's parameters: education and reason when chosen, then
// the serial number to assign or the one typed.
template <class In> void fillMigrationReport(In &in, const TfrObyv512 *frame)
{
    const QVariant vzdel = frame->GetVzdel();
    const QVariant dovod = frame->GetDovod();
    if (!vzdel.isNull())
        in.Vzdel = vzdel.toInt();
    if (!dovod.isNull())
        in.Dovod = dovod.toInt();
    if (frame->CheckBoxPorCisAut->isChecked())
        in.SetPorCis = true;
    else
        in.PorCis = frame->EditDadozPorCislo->text().trimmed().toInt();
}

} // namespace EventFields
