/*
 * Connects a read-only code list to the register's connection and puts off building its
 * configuration until the list is first shown. Because of this delay, btn_OK is taken from the
 * data module and presets made between construction and show are in place when prepare() runs.
 */
#include "CodeListDialog.h"

#include "GridModel.h"
#include "TfDM.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

CodeListDialog::CodeListDialog(QWidget *parent) : ListFormDialog(parent)
{
    if (fDM)
        frSMDBGrid1->SMDBGridDataSource->setDatabase(fDM->RAConnection());
}

GridColumn CodeListDialog::filterCell(GridColumn column)
{
    column.footer = GridColumn::Footer::Text;
    column.footerText = QStringLiteral(" Filter");
    return column;
}

void CodeListDialog::showEvent(QShowEvent *event)
{
    // m_prepared makes prepare() run only on the first show, so hiding and showing the list again
    // does not rebuild its configuration.
    if (!m_prepared) {
        m_prepared = true;
        if (fDM)
            btn_OK = fDM->btn_OK;
        prepare();
    }
    ListFormDialog::showEvent(event);
}

void CodeListDialog::hideFindBox()
{
    frButtons1->EditDadozFindRecord->hide();
    frButtons1->LabelFindRecordText->hide();
}

// Rows are scanned from the top and each row's columns from left to right, so the topmost matching
// row wins; a NULL value is tested as an empty string.
int locateAnyColumnPrefix(const GridModel &list, const QString &text)
{
    const int columns = list.query().columns().size();
    for (int r = 0; r < list.recordCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            const QVariant v = list.value(r, c);
            if ((v.isNull() ? QString() : v.toString()).startsWith(text, Qt::CaseInsensitive))
                return r;
        }
    return -1;
}
