/*
 * Configures the regions code list without a find box: select, columns, sort and key by idKraj,
 * print template and export name. It also sets hooks that store and locate the current region
 * through fDM.
 */
#include "TfKraje.h"

#include "TfDM.h"

TfKraje::TfKraje(QWidget *parent) : CodeListDialog(parent)
{
    hideFindBox();
}

void TfKraje::prepare()
{
    ListFormConfig c;
    c.caption = tr("Kraje SR");
    c.select = TfDM::krajeSelect();
    // Only the code column is a filter cell, and the last column carries the row count in its
    // footer.
    c.columns = {filterCell({.fieldName = QStringLiteral("idKraj"), .title = tr("čKr"), .width = 40}),
                 {.fieldName = QStringLiteral("NazKraj"), .title = tr("Názov kraja"), .width = 160},
                 {.fieldName = QStringLiteral("Akr"), .width = 46, .footer = GridColumn::Footer::Count}};
    c.initialSort = QStringLiteral("idKraj");
    c.keyFields = {QStringLiteral("idKraj")};
    c.templateFile = QStringLiteral("kraje.pts");
    c.printTitle = tr("Kraje SR");
    c.exportName = QStringLiteral("Kraje");
    c.filterStateColumn = 1;
    c.filterOn = QStringLiteral(" zapnutý          Počet záznamov:");
    c.filterOff = QStringLiteral(" vypnutý         Počet záznamov:");
    configure(c);
    saveCurrent = [](GridModel &model, int row) { fDM->SaveCurrentKr(model, row); };
    locateCurrent = [](GridModel &model) { return fDM->LocateCurrentKr(model); };
}
