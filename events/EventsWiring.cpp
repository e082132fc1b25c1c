#include "EventsWiring.h"

#include "ListCommands.h"
#include "ModalRunner.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TfOdhlasenieTP.h"
#include "TfDM.h"
#include "TfNarodenie.h"
#include "TfPrihlasenieTP.h"
#include "TfPrihlasenieZP.h"
#include "TfrRodicia.h"
#include "TfrAdresaPred.h"
#include "TfSobasRozvod.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"

#include <QCheckBox>

namespace EventsWiring {

namespace {

Hooks &installed()
{
    static Hooks hooks;
    return hooks;
}

// The residents list's registrations: past the welcome page, kind 0 for a person the clerk types,
// kind 1 (a move within the municipality) for the selected person, looked up at once.
void prihlasenieTP(const ListCommands::Context &context, bool stahVObci)
{
    TfPrihlasenieTP form(MainForm ? static_cast<QWidget *>(MainForm) : context.list);
    form.rgDruhPrihl->setItemIndex(stahVObci ? 1 : 0);
    form.JvWizardPrihl->setCurrentIndex(1);
    form.RC1 = context.RC1;
    form.RC2 = context.RC2;
    fDM->Current_RC1 = context.RC1;
    fDM->Current_RC2 = context.RC2;
    if (stahVObci) {
        TfrRCDadoz *rc = form.frPrihl1->frRCPrihl1->frRC1;
        rc->EditDadozRC1->setText(context.RC1);
        rc->EditDadozRC2->setText(context.RC2);
        rc->SetDatNar();
        form.frPrihl1->frRCPrihl1->frRC1EditDadozRC1Exit();
    }
    bool stop = false;
    form.JvWizardUvodNextButtonClick(context.list, stop);
    if (stahVObci)
        form.frRCPrihl1GroupBoxRCExit(context.list);
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

// The birth from the list of permanent residents: the selected person and the spouse recorded
// as the parents, each frame then looked up.
void narodenie(const ListCommands::Context &context)
{
    TfNarodenie form(MainForm ? static_cast<QWidget *>(MainForm) : context.list);
    form.JvWizardNarod->setCurrentIndex(1);
    form.frRodicia1->setValue(context.Otec);
    form.frRodicia2->setValue(context.Matka);
    form.frRodicia1->EditDadozRCExit();
    form.frRodicia2->EditDadozRCExit();
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

// A stay abroad from the list of stays abroad: the data page, the list's person only as the
// current one; the birth-number edits stay empty.
void prihlasenieZP(const ListCommands::Context &context)
{
    TfPrihlasenieZP form(MainForm ? static_cast<QWidget *>(MainForm) : context.list);
    form.JvWizardPrihl->setCurrentIndex(1);
    fDM->Current_RC1 = context.RC1;
    fDM->Current_RC2 = context.RC2;
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

template <class Form> void openFromMenu(QWidget *owner)
{
    Form form(owner);
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

// The deregistration of permanent residence for the selected person, past the welcome page; a
// move abroad (from the list of residents abroad) starts with "Zahraničie" and the stay's place
// and state.
void odhlasenieTP(const ListCommands::Context &context, int dovod, bool abroad)
{
    TfOdhlasenieTP form(MainForm ? static_cast<QWidget *>(MainForm) : context.list);
    form.rgOdhlTP->setItemIndex(dovod);
    form.JvWizardPrihl->setCurrentIndex(1);
    fDM->Current_RC1 = context.RC1;
    fDM->Current_RC2 = context.RC2;
    form.frRodicia1->EditDadozRC1->setText(context.RC1);
    form.frRodicia1->EditDadozRC2->setText(context.RC2);
    if (abroad) {
        form.frAdresaPred1->CheckBoxZahr->setChecked(true);
        form.frAdresaPred1->EditDadozObec->setText(context.Obec);
        form.frAdresaPred1->EditDadozStat->setText(context.Stat);
    }
    form.UkazAdresy();
    bool stop = false;
    form.JvWizardUvodNextButtonClick(context.list, stop);
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

// The residents list's marriage (reason 0) and divorce (reason 1): the selected person goes into
// the frame of the sex the number gives and is loaded at once.
void sobasRozvod(const ListCommands::Context &context, int dovod)
{
    TfSobasRozvod form(MainForm ? static_cast<QWidget *>(MainForm) : context.list);
    form.rgDovodZmeny->setItemIndex(dovod);
    form.JvWizardSobasRozvod->setCurrentIndex(1);
    fDM->Current_RC1 = context.RC1;
    fDM->Current_RC2 = context.RC2;
    form.ZabudniRC();
    const int spouse = context.spouseFrame();
    if (spouse != 0) {
        TfrRodicia *frame = spouse == 1 ? form.frRodicia1 : form.frRodicia2;
        frame->EditDadozRC1->setText(context.RC1);
        frame->EditDadozRC2->setText(context.RC2);
        if (spouse == 1)
            form.frRodicia1EditDadozRCExit();
        else
            form.frRodicia2EditDadozRCExit();
    }
    form.setDefaultButtons(false);
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

} // namespace

void openNarodenie(QWidget *owner)
{
    openFromMenu<TfNarodenie>(owner);
}

void openPrihlasenieZP(QWidget *owner)
{
    openFromMenu<TfPrihlasenieZP>(owner);
}

void install(const Hooks &hooks)
{
    installed() = hooks;
    using ListCommands::Command;
    ListCommands::install(Command::Prihl, QStringLiteral("TP"),
                          [](const ListCommands::Context &c) { prihlasenieTP(c, false); });
    ListCommands::install(Command::StahObci, QStringLiteral("TP"),
                          [](const ListCommands::Context &c) { prihlasenieTP(c, true); });
    ListCommands::install(Command::Narod, QStringLiteral("TP"), narodenie);
    ListCommands::install(Command::Prihl, QStringLiteral("ZP"), prihlasenieZP);
    const auto odhlasenie = [](int dovod, bool abroad = false) {
        return [dovod, abroad](const ListCommands::Context &c) { odhlasenieTP(c, dovod, abroad); };
    };
    ListCommands::install(Command::Odhl, QStringLiteral("TP"), odhlasenie(TfOdhlasenieTP::StahZObce));
    ListCommands::install(Command::Vycestovanie, QStringLiteral("ZP"), odhlasenie(TfOdhlasenieTP::StahZObce, true));
    ListCommands::install(Command::ZrusTP, QStringLiteral("TP"), odhlasenie(TfOdhlasenieTP::ZrusenieTP));
    ListCommands::install(Command::Umr, ListCommands::AnyKind, odhlasenie(TfOdhlasenieTP::Umrtie));
    ListCommands::install(Command::StrataObc, ListCommands::AnyKind, odhlasenie(TfOdhlasenieTP::Obcianstvo));
    ListCommands::install(Command::Adopcia, ListCommands::AnyKind, odhlasenie(TfOdhlasenieTP::Adopcia));
    ListCommands::install(Command::Sobas, ListCommands::AnyKind,
                          [](const ListCommands::Context &c) { sobasRozvod(c, 0); });
    ListCommands::install(Command::Rozvod, ListCommands::AnyKind,
                          [](const ListCommands::Context &c) { sobasRozvod(c, 1); });
}

const Hooks &hooks()
{
    return installed();
}

} // namespace EventsWiring
