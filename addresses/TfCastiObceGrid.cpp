/*
 * Lists the parts of the municipality from TfDM::castiObceSelect and opens TfCastiObceDetail to
 * view, edit or add one. prepare configures columns, footers, sort, print and export, and hooks
 * saveCurrent and locateCurrent to the data module's current part. openDetail fills the dialog
 * from the chosen row or with defaults and runs it modally. When the dialog is accepted it keeps
 * the saved code, and it refreshes the list unless the row could not be opened.
 */
#include "TfCastiObceGrid.h"

#include "ModalRunner.h"
#include "RecordWrite.h"
#include "TAEdit.h"
#include "TMainForm.h"
#include "TfCastiObceDetail.h"
#include "TfDM.h"

#include <QCheckBox>

TfCastiObceGrid::TfCastiObceGrid(QWidget *parent) : EditableListDialog(parent)
{
    setTable({QStringLiteral("CastiObc"), QStringLiteral("CastiObc"), QStringLiteral("IdCObce"), QStringLiteral("NazCObce")});
}

void TfCastiObceGrid::showFromMenu(QAction *reopenItem)
{
    // Clearing btn_OK opens the list for browsing and editing rather than as a picker.
    fDM->btn_OK = false;
    MainForm->ShowForm(new TfCastiObceGrid(MainForm), {}, reopenItem);
}

void TfCastiObceGrid::prepare()
{
    constexpr Qt::Alignment centred = Qt::AlignCenter;
    // Hidden columns stay in the row for openDetail's reader without being shown.
    auto hidden = [](const char *field) { return GridColumn{.fieldName = QString::fromLatin1(field), .visible = false}; };
    ListFormConfig c;
    c.caption = tr("Časti obce");
    c.select = TfDM::castiObceSelect();
    c.columns = {{.fieldName = QStringLiteral("IdCObce"), .title = tr("Kód"), .width = 50, .alignment = centred},
                 {.fieldName = QStringLiteral("NazCObce"), .title = tr("Názov časti obce"), .width = 220,
                  .footer = GridColumn::Footer::Text, .footerText = tr("Počet záznamov:"),
                  .footerAlignment = Qt::AlignRight | Qt::AlignVCenter},
                 {.fieldName = QStringLiteral("TrPor"), .title = tr("Tr"), .width = 40, .alignment = centred,
                  .footer = GridColumn::Footer::Count},
                 {.fieldName = QStringLiteral("cKU"), .title = tr("čKÚ"), .width = 70, .alignment = centred,
                  .footer = GridColumn::Footer::Text, .footerText = tr("Filter:")},
                 {.fieldName = QStringLiteral("NazSkS"), .title = tr("Názov KÚ"), .width = 200},
                 hidden("LenAKU"), hidden("Mensiny"), hidden("NazCObceMen")};
    c.initialSort = QStringLiteral("IdCObce");
    c.keyFields = {QStringLiteral("IdCObce")};
    c.templateFile = QStringLiteral("casti_obce.pts");
    c.printTitle = tr("Zoznam častí obce");
    c.subsetEqualFields = {QStringLiteral("TrPor")};
    c.exportName = QStringLiteral("CastiObc");
    // Column 4 is NazSkS, just right of the cKU column whose footer reads "Filter:".
    c.filterStateColumn = 4;
    configure(c);
    saveCurrent = [](GridModel &model, int row) { fDM->SaveCurrentIdCastiObce(model, row); };
    locateCurrent = [](GridModel &model) { return fDM->LocateCurrentIdCastiObce(model); };
}

void TfCastiObceGrid::openDetail(int row)
{
    const bool edit = fDM->DetailEdit;
    // The dialog is parented to the main form when there is one, otherwise to this list.
    TfCastiObceDetail detail(MainForm ? static_cast<QWidget *>(MainForm) : this);
    if (row >= 0) {
        const QString code = text(row, QStringLiteral("IdCObce"), QStringLiteral("0000"));
        const QString name = text(row, QStringLiteral("NazCObce"));
        detail.setWindowTitle(edit ? tr("Časti obce - aktualizácia záznamu") : tr("Časti obce - prezeranie záznamu"));
        RecordWrite::log(tr("Otváram detail záznamu (CastiObc) %1 %2").arg(code, name));
        fDM->Current_IdCObce = code;
        const bool opened = openRecord(detail, row, [&detail](const Fields &r) {
            // Runs first, so the fDM->Mensiny test below sees the setting as it stands now.
            takeMinoritySetting(r);
            detail.EditDadozId->setText(r.text(QStringLiteral("IdCObce"), QStringLiteral("0000")));
            detail.EditDadozNazov->setText(r.text(QStringLiteral("NazCObce")));
            detail.EditDadozTr->setText(r.text(QStringLiteral("TrPor"), QStringLiteral("1")));
            const QString area = r.text(QStringLiteral("cKU"));
            // An empty area shows as "000000", the same placeholder a new record gets.
            detail.EditDadozKUId->setText(area.isEmpty() ? QStringLiteral("000000") : area);
            detail.EditDadozKUNaz->setText(r.text(QStringLiteral("NazSkS")));
            const QVariant only = r.value(QStringLiteral("LenAKU"));
            // A null LenAKU counts as checked.
            detail.chkLenAKU->setChecked(only.isNull() || only.toBool());
            if (fDM->Mensiny)
                detail.EditDadozNazovMen->setText(r.text(QStringLiteral("NazCObceMen")));
        });
        // If the record cannot be opened, no dialog is shown and the list is not refreshed.
        if (!opened)
            return;
    } else {
        detail.setWindowTitle(tr("Časti obce - nový záznam"));
        // For a new record the local parameters are read instead, before the panels below read
        // fDM->Mensiny.
        fDM->GetLocalParams();
        detail.EditDadozId->setText(QStringLiteral("0000"));
        detail.EditDadozTr->setText(QStringLiteral("1"));
        detail.EditDadozKUId->setText(QStringLiteral("000000"));
        detail.NewRec = true;
    }
    // The panels follow the office's minority setting as read just now.
    detail.PanelMensiny->setVisible(fDM->Mensiny);
    // Replaces the panel state set in the dialog's constructor.
    detail.PanelMensiny->setEnabled(edit && fDM->Mensiny);
    if (MainForm)
        MainForm->SetPosition(&detail);
    // Current_IdCObce already holds the row's code from above; only an accepted dialog moves it to
    // the code as saved, and refresh runs either way.
    if (ModalRunner::exec(&detail) == QDialog::Accepted)
        fDM->Current_IdCObce = detail.EditDadozId->text().trimmed();
    refresh();
}
