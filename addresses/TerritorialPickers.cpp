/*
 * Opens the territorial code lists either as modal pickers or as browsable forms. pick() builds
 * the form inside fDM->Pick, positions it, lets the caller preset it and read back its choice, and
 * reports whether it was accepted. browse() clears the picker flag and passes a new form to the
 * main form with an optional setup. Before opening a form, the public functions set the data
 * module's current values that the forms read.
 */
#include "TerritorialPickers.h"

#include "ModalRunner.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfKatUz.h"
#include "TfKraje.h"
#include "TfObce.h"
#include "TfOkresy.h"
#include "TfSkolyCis.h"
#include "TfStatyOSN.h"

namespace {

template <class Form>
bool pick(QWidget *parent, const std::function<void(Form &)> &before = {},
          const std::function<void(Form &)> &picked = {})
{
    // The form is created on the stack inside the callback, so before and picked both run while it
    // exists, and its dialog result comes back through Pick.
    const int result = fDM->Pick([&] {
        Form form(parent);
        if (MainForm)
            MainForm->SetPosition(&form);
        if (before)
            before(form);
        const int r = ModalRunner::exec(&form);
        // picked runs only on Accepted, so a cancelled school pick leaves the data module's
        // Current_IdSkoly unchanged.
        if (r == QDialog::Accepted && picked)
            picked(form);
        return r;
    });
    return result == QDialog::Accepted;
}

template <class Form>
void browse(QAction *reopenItem, const std::function<void(Form &)> &setup = {})
{
    // Clearing btn_OK before the form is created opens the list as a browser, because
    // CodeListDialog takes its picker flag from the data module when it is shown.
    fDM->btn_OK = false;
    auto *form = new Form(MainForm);
    MainForm->ShowForm(form, [&](QDialog *) {
        if (setup)
            setup(*form);
    }, reopenItem);
}

} // namespace

namespace TerritorialPickers {

bool pickKraj(QWidget *parent)
{
    return pick<TfKraje>(parent);
}

bool pickOkres(QWidget *parent)
{
    return pick<TfOkresy>(parent);
}

bool pickObec(QWidget *parent)
{
    return pick<TfObce>(parent);
}

bool pickKatUz(QWidget *parent, const QString &callFrom)
{
    // CallKUFrom tells the area list which caller opened it; showKatUz sets it to "MainForm" for
    // browsing.
    fDM->CallKUFrom = callFrom;
    return pick<TfKatUz>(parent);
}

bool pickSkola(QWidget *parent, int skolyIndex)
{
    return pick<TfSkolyCis>(
        parent,
        [skolyIndex](TfSkolyCis &f) {
            f.SkoNazT = fDM->SkoNazT;
            f.SkolyIndex = skolyIndex;
            f.Current_IdSkoly = fDM->Current_IdSkoly;
        },
        [](TfSkolyCis &f) { fDM->Current_IdSkoly = f.Current_IdSkoly; });
}

bool pickStat(QWidget *parent)
{
    return pick<TfStatyOSN>(parent);
}

void showKraje(QAction *reopenItem)
{
    fDM->Current_Kr = fDM->DetailIdKr;
    browse<TfKraje>(reopenItem);
}

void showOkresy(QAction *reopenItem)
{
    fDM->Current_Okr = fDM->DetailIdOkr;
    browse<TfOkresy>(reopenItem);
}

void showObce(QAction *reopenItem)
{
    fDM->Current_Obec = fDM->DetailId;
    browse<TfObce>(reopenItem);
}

void showKatUz(QAction *reopenItem)
{
    fDM->CallKUFrom = QStringLiteral("MainForm");
    // Without a known count of areas, Current_KU is cleared, so the list does not stand on any
    // particular area.
    fDM->Current_KU = fDM->DetailKUCount > 0 ? fDM->DetailKU : QString();
    browse<TfKatUz>(reopenItem);
}

void showSkoly(QAction *reopenItem)
{
    browse<TfSkolyCis>(reopenItem, [](TfSkolyCis &f) {
        f.SkoNazT = fDM->SkoNazT;
        f.SkolyIndex = 0;
    });
}

void showStatyOSN(QAction *reopenItem)
{
    browse<TfStatyOSN>(reopenItem);
}

}
