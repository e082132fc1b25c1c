/*
 * Sets up the list of UN states from v_Kodrix_StatyOSN. prepare configures the grid and hooks in
 * two static functions as the callbacks: SaveCurrentStat copies the chosen row's full name and
 * code into fDM, and LocateCurrentStat finds the row again by that full name.
 */
#include "TfStatyOSN.h"

#include "GridModel.h"
#include "TfDM.h"

TfStatyOSN::TfStatyOSN(QWidget *parent) : CodeListDialog(parent)
{
}

void TfStatyOSN::prepare()
{
    constexpr Qt::Alignment centred = Qt::AlignCenter;
    ListFormConfig c;
    c.caption = tr("Štáty OSN");
    c.select = QStringLiteral("SELECT IdStat, NazSkS, NazPlS, Pozn FROM v_Kodrix_StatyOSN");
    c.columns = {filterCell({.fieldName = QStringLiteral("IdStat"), .title = tr("Kód"), .width = 48, .alignment = centred}),
                 {.fieldName = QStringLiteral("NazPlS"), .title = tr("Názov štátu"), .width = 348},
                 {.fieldName = QStringLiteral("NazSkS"), .title = tr("Skrátený názov štátu"), .width = 162,
                  .footer = GridColumn::Footer::Text, .footerText = QString(25, QLatin1Char(' ')) + tr("Počet záznamov:"),
                  .footerAlignment = Qt::AlignRight | Qt::AlignVCenter},
                 {.fieldName = QStringLiteral("Pozn"), .width = 53, .alignment = centred, .footer = GridColumn::Footer::Count}};
    c.initialSort = QStringLiteral("NazPlS");
    c.keyFields = {QStringLiteral("IdStat")};
    c.templateFile = QStringLiteral("staty-osn.pts");
    c.printTitle = tr("Štáty OSN");
    c.exportName = QStringLiteral("StatyOSN");
    c.filterStateColumn = 1;
    configure(c);
    // Static members can serve as the callbacks directly, because they need no dialog instance.
    saveCurrent = &TfStatyOSN::SaveCurrentStat;
    locateCurrent = &TfStatyOSN::LocateCurrentStat;
}

void TfStatyOSN::SaveCurrentStat(const GridModel &model, int row)
{
    if (row < 0 || row >= model.rowCount())
        return;
    // Null fields become empty strings, and other values lose their surrounding spaces.
    auto text = [&](const char *field) {
        const QVariant v = model.value(row, QString::fromLatin1(field));
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    fDM->Current_Stat = text("NazPlS");
    fDM->Current_IdStat = text("IdStat");
}

int TfStatyOSN::LocateCurrentStat(const GridModel &model)
{
    // Searches by the saved full name rather than by the code, matching it as a prefix in any
    // column; an empty Current_Stat is passed on as it is.
    return locateAnyColumnPrefix(model, fDM->Current_Stat.trimmed());
}
