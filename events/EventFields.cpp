/*
 * Sets up shared widgets of the event forms: the notes frame's tabs and editing state, the
 * Tab-exit checks of name and birth-number edits, and the migration-report fields of a TfrObyv512
 * frame. Each check is a connection to the edit's tabExit that ignores Shift+Tab and reports
 * Kontroly's message.
 */
#include "EventFields.h"

#include "DialogService.h"
#include "Kontroly.h"
#include "TEditDadoz.h"
#include "TfrRichEditButtons.h"
#include "ZqFunctions.h"

#include <QTabWidget>
#include <QTextEdit>

namespace EventFields {

void prepareNotes(TfrRichEditButtons *frame, bool allTabs)
{
    QTabWidget *tabs = frame->PageControlRT;
    tabs->setTabVisible(tabs->indexOf(frame->tsSuhlas), allTabs);
    tabs->setTabVisible(tabs->indexOf(frame->tsZaznam), allTabs);
    // With allTabs false, only the notes tab stays visible and becomes current. cRichEdit then
    // points at that tab's editor, so the frame's font and button handling work on it.
    tabs->setCurrentWidget(allTabs ? frame->tsSuhlas : frame->tsPozn);
    frame->cRichEdit = allTabs ? frame->RichEditSuhlas : frame->RichEditPozn;
    frame->NaplnFonty();
    frame->SimpleAttr = true;
    frame->RdOnly = false;
    frame->NastavButtons();
}

void checkNameOnTab(QWidget *owner, TEditDadoz *edit, bool surname)
{
    // The connection's context is owner, so the check ends when owner is destroyed. A blank
    // message from Kontroly is replaced by "Opravte údaj!", and focus returns to the edit.
    QObject::connect(edit, &TEditDadoz::tabExit, owner, [owner, edit, surname](Qt::KeyboardModifiers modifiers) {
        if (modifiers & Qt::ShiftModifier)
            return;
        const Kontroly::Vysledok v =
            surname ? Kontroly::KontrolaPriezvisko(edit->text()) : Kontroly::KontrolaMeno(edit->text());
        if (v.ok)
            return;
        DialogService::instance().error(owner, owner->window()->windowTitle(),
                                        v.sprava.isEmpty() ? QObject::tr("Opravte údaj!") : v.sprava);
        edit->setFocus();
    });
}

void checkRCOnTab(TEditDadoz *edit, bool first)
{
    QObject::connect(edit, &TEditDadoz::tabExit, edit, [edit, first](Qt::KeyboardModifiers modifiers) {
        if (modifiers & Qt::ShiftModifier)
            return;
        Kontroly::Vysledok v;
        if (first) {
            // KontrolaRC1 may rewrite its argument. The edit takes the rewritten text whenever it
            // differs, even when the check then fails.
            QString text = edit->text();
            v = Kontroly::KontrolaRC1(text);
            if (text != edit->text())
                edit->setText(text);
        } else {
            v = Kontroly::KontrolaRC2(edit->text());
        }
        // Unlike checkNameOnTab, this check does not move focus back to the edit.
        if (!v.ok)
            ZqFunctions::ZobrazChybu(v.sprava, edit, QMessageBox::Critical, true);
    });
}

void enterMigrationReport(TfrObyv512 *frame, const QString &datPrihl, const QString &datNar)
{
    // The frame is prepared in a fixed order: PorCisAut is shown and its state tested, then both
    // date strings are set, and SetObyvYYMM runs last on them.
    frame->setPorCisAutVisible(true);
    frame->CheckBoxPorCisAutStateTest();
    frame->DateStrToYYMM = datPrihl;
    frame->DatNarStr = datNar;
    frame->SetObyvYYMM();
}

} // namespace EventFields
