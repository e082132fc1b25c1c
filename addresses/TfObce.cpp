/*
 * Sets up the list of Slovak municipalities on the shared code-list dialog. prepare builds one
 * ListFormConfig with the query from TfDM, five columns, the starting sort, the key field and the
 * print and export names, and passes it to configure. It then installs the two callbacks the base
 * dialog uses to store the chosen row and to find the current municipality again.
 */
#include "TfObce.h"

#include "TfDM.h"

TfObce::TfObce(QWidget *parent) : CodeListDialog(parent)
{
}

void TfObce::prepare()
{
    constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    ListFormConfig c;
    c.caption = tr("Obce SR");
    c.select = TfDM::obceSelect();
    // The footer reads as one line across the columns: the caption in the Obec footer is
    // right-aligned so that it sits just left of the count under PSČ.
    c.columns = {{.fieldName = QStringLiteral("idObce"), .title = tr("Kód obce"), .width = 75,
                  .footer = GridColumn::Footer::Text, .footerText = QStringLiteral(" ")},
                 {.fieldName = QStringLiteral("Obec"), .width = 206, .footer = GridColumn::Footer::Text,
                  .footerText = QString(40, QLatin1Char(' ')) + tr("Počet záznamov:"), .footerAlignment = right},
                 {.fieldName = QStringLiteral("PSC"), .title = tr("PSČ"), .width = 50, .footer = GridColumn::Footer::Count},
                 {.fieldName = QStringLiteral("idOkres"), .title = tr("čO"), .width = 40,
                  .footer = GridColumn::Footer::Text, .footerText = QStringLiteral(" Filter")},
                 {.fieldName = QStringLiteral("Okres"), .width = 150}};
    c.initialSort = QStringLiteral("Obec");
    c.keyFields = {QStringLiteral("idObce")};
    c.templateFile = QStringLiteral("obce.pts");
    c.printTitle = tr("Obce a mestá SR");
    c.exportName = QStringLiteral("Obce");
    c.filterStateColumn = 4;
    configure(c);
    saveCurrent = [](GridModel &model, int row) { fDM->SaveCurrentObec(model, row); };
    locateCurrent = [](GridModel &model) { return fDM->LocateCurrentObec(model); };
}
