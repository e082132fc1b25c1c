/*
 * Opens the three registry certificates for one person. Each entry point copies the birth number
 * into the data module's current person and builds the form on the stack with that number. It then
 * lets the form load its data and shows it modally, placed by the main window when there is one.
 * The death and marriage forms load under an hourglass, which is taken down before the modal run
 * starts, so the form opens with the normal cursor.
 */
#include "MatrikaDoklady.h"

#include "ModalRunner.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfRodList.h"
#include "TfSobasList.h"
#include "TfUmrList.h"
#include "TfrRCDadoz.h"
#include "TEditDadoz.h"

#include <QApplication>
#include <QGuiApplication>

#include <memory>

namespace MatrikaDoklady {

namespace {
// The forms take their RC1/RC2 back from fDM right after this call, so it must run before the
// form's fields are set.
void nastavOsobu(const QString &rc1, const QString &rc2)
{
    fDM->Current_RC1 = rc1;
    fDM->Current_RC2 = rc2;
}

// MainForm is checked for null; without it the form keeps its own position and is still shown
// modally.
template <typename Form> void zobraz(Form &form)
{
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

// The hourglass while the form is prepared; restored however the form ends.
struct Hodiny
{
    Hodiny() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hodiny()
    {
        // Pops every override cursor still on the stack, not only the one pushed in the
        // constructor, so nested calls made while the guard lives are undone too.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};
} // namespace

void RodnyList(const QString &rc1, const QString &rc2)
{
    nastavOsobu(rc1, rc2);
    {
        TfRodList form(MainForm);
        form.RC1 = fDM->Current_RC1;
        form.RC2 = fDM->Current_RC2;
        zobraz(form);
    }
}

void UmrtnyList(const QString &rc1, const QString &rc2, Zdroj zdroj)
{
    Hodiny hodiny;
    nastavOsobu(rc1, rc2);
    TfUmrList form(MainForm);
    form.RC1 = fDM->Current_RC1;
    form.RC2 = fDM->Current_RC2;
    // The archive reads the deceased's archived record; the live sources read the citizen first
    // and then the temporary or permanent residence address.
    bool ok = false;
    if (zdroj == Zdroj::Archiv) {
        form.GetVyradUm(ok);
    } else {
        form.GetObcan(ok);
        if (zdroj == Zdroj::PP)
            form.GetPP(ok);
        else
            form.GetTP(ok);
    }
    // Restored before the modal run; the guard's loop then pops only what loading may have left.
    QGuiApplication::restoreOverrideCursor();
    zobraz(form);
}

void SobasnyList(const QString &rc1, const QString &rc2)
{
    Hodiny hodiny;
    nastavOsobu(rc1, rc2);
    TfSobasList form(MainForm);
    form.RC1 = fDM->Current_RC1;
    form.RC2 = fDM->Current_RC2;
    // A third character of 5 or 6 selects the bride's block: RC1 "855612" has '5' at index 2 and
    // gives "Z". A shorter RC1 gives a null QChar and "M".
    const QChar mesiac = form.RC1.size() > 2 ? form.RC1.at(2) : QChar();
    form.Pohlavie = mesiac == QLatin1Char('5') || mesiac == QLatin1Char('6') ? QStringLiteral("Z") : QStringLiteral("M");
    bool ok = false;
    form.GetObcan(true, ok);
    const auto obe = [](const TfrRCDadoz *fr) {
        return !fr->EditDadozRC1->text().isEmpty() && !fr->EditDadozRC2->text().isEmpty();
    };
    // When the opposite block already holds both parts of a birth number, that spouse is loaded
    // into it with GetObcan(false).
    if (form.Pohlavie == QLatin1String("M") && obe(form.frRCNevesta)) {
        form.Pohlavie = QStringLiteral("Z");
        form.RC1 = form.frRCNevesta->EditDadozRC1->text();
        form.RC2 = form.frRCNevesta->EditDadozRC2->text();
        form.GetObcan(false, ok);
    } else if (form.Pohlavie == QLatin1String("Z") && obe(form.frRCZenich)) {
        form.Pohlavie = QStringLiteral("M");
        form.RC1 = form.frRCZenich->EditDadozRC1->text();
        form.RC2 = form.frRCZenich->EditDadozRC2->text();
        form.GetObcan(false, ok);
    }
    QGuiApplication::restoreOverrideCursor();
    zobraz(form);
}

} // namespace MatrikaDoklady
