/*
 * Browses and edits the street code list. prepare configures the grid over TfDM::uliceSelect.
 * openDetail opens TfUliceDetail modally, filled through openRecord for an existing row or with
 * defaults for a new one, then sets the current street and refreshes the list.
 */
#include "TfUliceGrid.h"

#include "ModalRunner.h"
#include "RecordWrite.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfUliceDetail.h"

#include <QCheckBox>

TfUliceGrid::TfUliceGrid(QWidget *parent) : EditableListDialog(parent)
{
    setTable({QStringLiteral("Ulice"), QStringLiteral("Ulice"), QStringLiteral("IdUlica"), QStringLiteral("NazUlica")});
}

void TfUliceGrid::showFromMenu(QAction *reopenItem)
{
    // btn_OK is reset before the list opens from the menu.
    fDM->btn_OK = false;
    MainForm->ShowForm(new TfUliceGrid(MainForm), {}, reopenItem);
}

void TfUliceGrid::prepare()
{
    ListFormConfig c;
    c.caption = tr("Číselník ulíc");
    c.select = TfDM::uliceSelect();
    // The fields under their own names, in the order of the select.
    c.columns = {filterCell({.fieldName = QStringLiteral("IdUlica"), .width = 60, .alignment = Qt::AlignCenter}),
                 {.fieldName = QStringLiteral("NazUlica"), .width = 200},
                 {.fieldName = QStringLiteral("TypU"), .width = 45, .alignment = Qt::AlignCenter,
                  .footer = GridColumn::Footer::Count},
                 {.fieldName = QStringLiteral("IdCObce"), .width = 60, .alignment = Qt::AlignCenter},
                 {.fieldName = QStringLiteral("NazCObce"), .width = 180},
                 {.fieldName = QStringLiteral("LenACO"), .width = 60, .alignment = Qt::AlignCenter},
                 {.fieldName = QStringLiteral("Mensiny"), .width = 60, .alignment = Qt::AlignCenter},
                 {.fieldName = QStringLiteral("NazUlicaMen"), .width = 180}};
    c.initialSort = QStringLiteral("IdUlica");
    c.keyFields = {QStringLiteral("IdUlica")};
    c.templateFile = QStringLiteral("ulice.pts");
    c.printTitle = tr("Zoznam ulíc");
    c.exportName = QStringLiteral("Ulice");
    c.filterStateColumn = 1;
    c.filterStateSuffix = QStringLiteral("   Počet záznamov:");
    configure(c);
    resize(980, height());
    saveCurrent = [](GridModel &model, int row) { fDM->SaveCurrentIdUlica(model, row); };
    locateCurrent = [](GridModel &model) { return fDM->LocateCurrentIdUlica(model); };
}

void TfUliceGrid::openDetail(int row)
{
    const bool edit = fDM->DetailEdit;
    // Parented to the main form when there is one, which SetPosition then uses to place the
    // detail.
    TfUliceDetail detail(MainForm ? static_cast<QWidget *>(MainForm) : this);
    if (row >= 0) {
        const QString code = text(row, QStringLiteral("IdUlica"), QStringLiteral("0000"));
        const QString name = text(row, QStringLiteral("NazUlica"));
        detail.setWindowTitle(edit ? tr("Číselník ulíc - aktualizácia záznamu") : tr("Číselník ulíc - prezeranie záznamu"));
        RecordWrite::log(tr("Otváram detail záznamu (Ulice) %1 %2").arg(code, name));
        // The lambda copies the record's fields into the detail. When openRecord returns false,
        // the detail is not shown and the list is not refreshed.
        const bool opened = openRecord(detail, row, [&detail](const Fields &r) {
            takeMinoritySetting(r);
            detail.EditDadozId->setText(r.text(QStringLiteral("IdUlica"), QStringLiteral("0000")));
            detail.EditDadozNazov->setText(r.text(QStringLiteral("NazUlica")));
            detail.IdCObce = r.text(QStringLiteral("IdCObce"), QStringLiteral("0000"));
            detail.Cast_obce = r.text(QStringLiteral("NazCObce"), QStringLiteral("???"));
            const QVariant only = r.value(QStringLiteral("LenACO"));
            // A NULL LenACO shows as checked, the same as for a new street.
            detail.CheckBoxLenACO->setChecked(only.isNull() || only.toBool());
            // Only N selects Námestie; a missing or other type shows Ulica.
            detail.AComboBoxTyp->setCurrentIndex(r.text(QStringLiteral("TypU"), QStringLiteral("U")) == QLatin1String("N") ? 1 : 0);
            if (fDM->Mensiny)
                detail.EditDadozNazovMen->setText(r.text(QStringLiteral("NazUlicaMen")));
        });
        if (!opened)
            return;
    } else {
        detail.setWindowTitle(tr("Číselník ulíc - nový záznam"));
        // New records start with code 0000, type Ulica and the flag checked.
        fDM->GetLocalParams();
        detail.EditDadozId->setText(QStringLiteral("0000"));
        detail.AComboBoxTyp->setCurrentIndex(0);
        detail.CheckBoxLenACO->setChecked(true);
        detail.NewRec = true;
    }
    // Set again here, after openRecord, because takeMinoritySetting may have changed fDM->Mensiny
    // while reading the record.
    detail.GroupMensiny->setVisible(fDM->Mensiny);
    detail.GroupMensiny->setEnabled(edit && fDM->Mensiny);
    if (MainForm)
        MainForm->SetPosition(&detail);
    const int result = ModalRunner::exec(&detail);
    // An edited street stays current whatever the result; a new one only once it is saved.
    if (row >= 0 || result == QDialog::Accepted)
        fDM->Current_IdUlica = detail.EditDadozId->text().trimmed();
    // Refreshes after every outcome, cancel included.
    refresh();
}
