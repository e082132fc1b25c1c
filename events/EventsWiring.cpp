#include "EventsWiring.h"

#include "DateText.h"
#include "ListCommands.h"
#include "ModalRunner.h"
#include "RtfNote.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TfOdhlaseniePP.h"
#include "TfOdhlasenieTP.h"
#include "TfOdhlasenieZP.h"
#include "TfDM.h"
#include "TfNarodenie.h"
#include "TfPrihlasenieTP.h"
#include "TfPrihlasenieZP.h"
#include "TfrRodicia.h"
#include "TfrAdresaPred.h"
#include "TfSobasRozvod.h"
#include "TfPrihlaseniePP.h"
#include "TfrAdresa.h"
#include "TfrDatum.h"
#include "TfrDatumSobas.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRichEditButtons.h"
#include "TfrRodiciaZast.h"

#include <QCheckBox>
#include <QTextEdit>


namespace EventsWiring {

namespace {

Hooks &installed()
{
    static Hooks hooks;
    return hooks;
}

// The residents lists' registrations, past the welcome page: kind 0 for a person the clerk types,
// kind 1 (a move within the municipality, a continued temporary residence) for the selected
// person, looked up at once; the continuation then switches the default buttons off.
template <class Wizard> void registration(const ListCommands::Context &context, int kind, bool buttonsOff = false)
{
    Wizard form(MainForm ? static_cast<QWidget *>(MainForm) : context.list);
    form.rgDruhPrihl->setItemIndex(kind);
    form.JvWizardPrihl->setCurrentIndex(1);
    form.RC1 = context.RC1;
    form.RC2 = context.RC2;
    fDM->Current_RC1 = context.RC1;
    fDM->Current_RC2 = context.RC2;
    if (kind == 1) {
        TfrRCDadoz *rc = form.frPrihl1->frRCPrihl1->frRC1;
        rc->EditDadozRC1->setText(context.RC1);
        rc->EditDadozRC2->setText(context.RC2);
        rc->SetDatNar();
        form.frPrihl1->frRCPrihl1->frRC1EditDadozRC1Exit();
    }
    bool stop = false;
    form.JvWizardUvodNextButtonClick(context.list, stop);
    if (kind == 1)
        form.frRCPrihl1GroupBoxRCExit(context.list);
    if (buttonsOff)
        form.setDefaultButtons(false);
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

// "Prihlásenie" of the archive of ended temporary residences: the archived stay taken over as a
// new registration (kind 0, page 1), its address lists filled here and the archived names chosen;
// the number counts as looked up, so that leaving it keeps what the archive gave.
void prihlaseniePPZArchivu(const ListCommands::Context &context)
{
    if (!context.prefill)
        return;
    const RegistrationPrefill &p = *context.prefill;
    TfPrihlaseniePP form(MainForm ? static_cast<QWidget *>(MainForm) : context.list);
    form.Preskoc_ACombo = true;
    form.rgDruhPrihl->setItemIndex(0);
    form.JvWizardPrihl->setCurrentIndex(1);
    form.frPrihl1->setValue(p.person);
    form.frPrihl1->frRCPrihl1->frRC1->markLookedUp();
    form.frRodicia1->setValue(p.spouse);
    form.frDatumSobas1->frDatum1->EditDadozDatum->setText(DateText::formatDate(p.DatZmRodStav));
    form.frRodiciaZast1->setValue(p.family);
    TfrAdresa *a = form.frAdresa1;
    TfPrihlaseniePP::Ulica = p.Ulica;
    TfPrihlaseniePP::Cast_obce = p.Cast;
    QString name;
    fDM->AComboBoxNazUlica_NaplnDadoz(a->AComboBoxNazUlica, TfPrihlaseniePP::IdUlica, name);
    fDM->AComboBoxCObce_NaplnDadoz(a->AComboBoxCObce, TfPrihlaseniePP::IdCObce, name);
    a->AComboBoxNazUlica->setCurrentIndex(a->AComboBoxNazUlica->findText(p.Ulica));
    a->AComboBoxCObce->setCurrentIndex(a->AComboBoxCObce->findText(p.Cast));
    a->EditDadozCisDomu->setText(p.CisDomu);
    a->EditDadozCisOrien->setText(p.CisOrien);
    a->EditDadozCisOrienZn->setText(p.CisOrienZn);
    a->EditDadozByt->setText(p.CisByt);
    a->EditDadozPCD->setText(p.PCD);
    a->EditDadozPSC->setText(p.PSC);
    a->EditDadozObec->setText(p.Obec);
    a->EditDadozOkres->setText(p.Okres);
    a->CheckBoxPrvyPobyt->setChecked(false);
    form.frAdresaPred1->setValue(p.previous);
    TfrRichEditButtons *notes = form.frRichEditButtons;
    RtfNote::load(p.Suhlas, notes->RichEditSuhlas->document());
    RtfNote::load(p.ZaznamO, notes->RichEditZaznam->document());
    RtfNote::load(p.PoznI, notes->RichEditPozn->document());
    form.RC1 = context.RC1;
    form.RC2 = context.RC2;
    fDM->Current_RC1 = context.RC1;
    fDM->Current_RC2 = context.RC2;
    bool stop = false;
    form.JvWizardUvodNextButtonClick(context.list, stop);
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

// "Odhlásenie" of the temporary residents and of the residents abroad: the selected person's stay,
// past the welcome page.
template <class Wizard> void odhlasenieStay(const ListCommands::Context &context)
{
    Wizard form(MainForm ? static_cast<QWidget *>(MainForm) : context.list);
    form.rgOdhl->setItemIndex(0);
    form.JvWizardPrihl->setCurrentIndex(1);
    fDM->Current_RC1 = context.RC1;
    fDM->Current_RC2 = context.RC2;
    form.frRodicia1->EditDadozRC1->setText(context.RC1);
    form.frRodicia1->EditDadozRC2->setText(context.RC2);
    form.UkazAdresy();
    bool stop = false;
    form.JvWizardUvodNextButtonClick(context.list, stop);
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

} // namespace

void openOdhlaseniePP(QWidget *owner)
{
    openFromMenu<TfOdhlaseniePP>(owner);
}

void openOdhlasenieZP(QWidget *owner)
{
    openFromMenu<TfOdhlasenieZP>(owner);
}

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
                          [](const ListCommands::Context &c) { registration<TfPrihlasenieTP>(c, 0); });
    ListCommands::install(Command::StahObci, QStringLiteral("TP"),
                          [](const ListCommands::Context &c) { registration<TfPrihlasenieTP>(c, 1); });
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
    ListCommands::install(Command::Prihl, QStringLiteral("PP"),
                          [](const ListCommands::Context &c) { registration<TfPrihlaseniePP>(c, 0); });
    ListCommands::install(Command::PredlzPP, QStringLiteral("PP"),
                          [](const ListCommands::Context &c) { registration<TfPrihlaseniePP>(c, 1, true); });
    ListCommands::install(Command::Prihl, QStringLiteral("VyradPP"), prihlaseniePPZArchivu);
    ListCommands::install(Command::Odhl, QStringLiteral("PP"), odhlasenieStay<TfOdhlaseniePP>);
    ListCommands::install(Command::Odhl, QStringLiteral("ZP"), odhlasenieStay<TfOdhlasenieZP>);
}

const Hooks &hooks()
{
    return installed();
}

} // namespace EventsWiring
