/*
 * Configures the cadastral-area code list: select, columns, sort, print and export names, plus
 * hooks that store and find the current area in fDM. When called for "fCastiObceDetail" and the
 * municipality has areas (DetailKUCount > 0), the select is narrowed to idObce = DetailId, and the
 * caption names the town ("Mesto") or village.
 */
#include "TfKatUz.h"

#include "TfDM.h"

TfKatUz::TfKatUz(QWidget *parent) : CodeListDialog(parent)
{
}

void TfKatUz::prepare()
{
    // Recomputed on every prepare, so restricted() reflects the current call.
    m_restricted = fDM->CallKUFrom == QLatin1String("fCastiObceDetail") && fDM->DetailKUCount > 0;
    ListFormConfig c;
    c.select = TfDM::kuSelect();
    if (m_restricted) {
        c.select += QStringLiteral(" WHERE idObce = :DetailId");
        c.bindings.insert(QStringLiteral(":DetailId"), fDM->DetailId);
        c.caption = tr("Katastrálne územia ")
                    + (fDM->DetailStatut == QLatin1String("Mesto") ? tr("mesta") : tr("obce"))
                    + QLatin1Char(' ') + fDM->DetailNazov;
    } else {
        c.caption = tr("Katastrálne územia SR");
    }
    c.columns = {filterCell({.fieldName = QStringLiteral("idKU"), .title = tr("čKÚ"), .width = 70}),
                 {.fieldName = QStringLiteral("NazSkS"), .title = tr("Názov KÚ"), .width = 180},
                 {.fieldName = QStringLiteral("Okres"), .width = 207, .footer = GridColumn::Footer::Count}};
    c.initialSort = QStringLiteral("idKU");
    c.keyFields = {QStringLiteral("idKU")};
    c.templateFile = QStringLiteral("katuz.pts");
    c.printTitle = tr("Katastrálne územia SR");
    c.exportName = QStringLiteral("KatUz");
    c.filterStateColumn = 1;
    c.filterOn = QStringLiteral(" zapnutý                 Počet záznamov:");
    c.filterOff = QStringLiteral(" vypnutý                 Počet záznamov:");
    configure(c);

    saveCurrent = [](GridModel &model, int row) { fDM->SaveCurrentKU(model, row); };
    // Locates by code, but an empty code or "000000" falls back to locating by name.
    locateCurrent = [](GridModel &model) {
        const QString ku = fDM->Current_KU.trimmed();
        if (!ku.isEmpty() && ku != QLatin1String("000000"))
            return fDM->LocateCurrentKU(model);
        return fDM->LocateCurrentKUByName(model);
    };
    // Print parameters are the window title, then the subset when one is given, then KUObce=True
    // or KUObce=False from the restriction.
    printParameters = [this](const QString &subset) {
        QStringList params{windowTitle()};
        if (!subset.isEmpty())
            params << subset;
        params << (m_restricted ? QStringLiteral("KUObce=True") : QStringLiteral("KUObce=False"));
        return params;
    };
}
