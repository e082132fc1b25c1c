/*
 * Sets up the district list on the shared code-list dialog: prepare fills a ListFormConfig, hands
 * it to configure, and then installs the callbacks that write the chosen district to fDM and find
 * the current one again.
 */
#include "TfOkresy.h"

#include "TfDM.h"

TfOkresy::TfOkresy(QWidget *parent) : CodeListDialog(parent)
{
}

void TfOkresy::prepare()
{
    ListFormConfig c;
    c.caption = tr("Okresy SR");
    c.select = TfDM::okresySelect();
    c.columns = {filterCell({.fieldName = QStringLiteral("idOkres"), .title = tr("čO"), .width = 47}),
                 {.fieldName = QStringLiteral("NazSkS"), .title = tr("Názov okresu"), .width = 150},
                 {.fieldName = QStringLiteral("Akr"), .width = 33, .footer = GridColumn::Footer::Count},
                 {.fieldName = QStringLiteral("IdKraj"), .title = tr("čKr"), .width = 33},
                 {.fieldName = QStringLiteral("NazKraj"), .title = tr("Názov kraja"), .width = 136}};
    c.initialSort = QStringLiteral("idOkres");
    c.keyFields = {QStringLiteral("idOkres")};
    c.templateFile = QStringLiteral("okresy.pts");
    c.printTitle = tr("Okresy SR");
    c.exportName = QStringLiteral("Okresy");
    c.filterStateColumn = 1;
    // Both state texts end in the record-count caption, because no column here has a text footer
    // to carry it; the count itself shows under Akr.
    c.filterOn = QStringLiteral(" zap.            Počet záznamov:");
    c.filterOff = QStringLiteral(" vyp.            Počet záznamov:");
    configure(c);
    saveCurrent = [](GridModel &model, int row) { fDM->SaveCurrentOkr(model, row); };
    locateCurrent = [](GridModel &model) { return fDM->LocateCurrentOkr(model); };
}
