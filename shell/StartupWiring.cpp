/*
 * Registers with ListPrintHandler a function that builds the print context anew on each call from
 * the current data module and main window. Without a data module it throws ReportError; without a
 * main window the rights, owner and placement are left unset.
 */
#include "StartupWiring.h"

#include "ListPrintHandler.h"
#include "ReportError.h"
#include "TMainForm.h"
#include "TfDM.h"

#include <QCoreApplication>

namespace StartupWiring {

void installListPrinting()
{
    ListPrintHandler::install([] {
        if (!fDM)
            throw ReportError(QCoreApplication::translate("StartupWiring", "Tlač zostáv nie je k dispozícii."));
        ListPrintHandler::Context context;
        context.sestava = fDM->sestava();
        context.standard = {fDM->DetailStatut, fDM->DetailNazov};
        if (MainForm) {
            context.rights = {MainForm->Predlohy, MainForm->User_isPower};
            context.owner = MainForm;
            context.position = [](QWidget *form) {
                // MainForm is checked again when a form is placed, because the window may be gone
                // by then.
                if (MainForm)
                    MainForm->SetPosition(form);
            };
        }
        return context;
    });
}

}
