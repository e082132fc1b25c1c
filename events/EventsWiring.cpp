#include "EventsWiring.h"

#include "ListCommands.h"
#include "ModalRunner.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfPrihlaseniePP.h"
#include "TfPrihlasenieTP.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"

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

} // namespace

void install(const Hooks &hooks)
{
    installed() = hooks;
    using ListCommands::Command;
    ListCommands::install(Command::Prihl, QStringLiteral("TP"),
                          [](const ListCommands::Context &c) { registration<TfPrihlasenieTP>(c, 0); });
    ListCommands::install(Command::StahObci, QStringLiteral("TP"),
                          [](const ListCommands::Context &c) { registration<TfPrihlasenieTP>(c, 1); });
    ListCommands::install(Command::Prihl, QStringLiteral("PP"),
                          [](const ListCommands::Context &c) { registration<TfPrihlaseniePP>(c, 0); });
    ListCommands::install(Command::PredlzPP, QStringLiteral("PP"),
                          [](const ListCommands::Context &c) { registration<TfPrihlaseniePP>(c, 1, true); });
}

const Hooks &hooks()
{
    return installed();
}

} // namespace EventsWiring
