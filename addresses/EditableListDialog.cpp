/*
 * Adds edit, add and delete items to a code list's menu and drives them from the rights and the
 * current row. updateMenus runs on each footer update, and each handler checks its item's enabled
 * state again before acting. openDetail comes from the subclass; openRecord reads the row again
 * with its version, fills the detail through the caller's callback and gives the detail the same
 * read as readAgain. Deleting asks first, runs a keyed DELETE through RecordWrite, saves a
 * neighbouring row as current and reads the list again.
 */
#include "EditableListDialog.h"

#include "DialogService.h"
#include "GridModel.h"
#include "CodeEditDialog.h"
#include "RecordWrite.h"
#include "RowVersion.h"
#include "ZqFunctions.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QMenuBar>
#include <QSqlQuery>

EditableListDialog::EditableListDialog(QWidget *parent)
    : CodeListDialog(parent),
      mnuEditovat(new QAction(tr("&Editovať"), this)),
      mnuPridat(new QAction(tr("&Pridať"), this)),
      mnuVymazat(new QAction(tr("&Vymazať"), this))
{
    // The three items are inserted in front of mnuTlacit, so they come before the print item in
    // the menu.
    MainMenu->insertActions(mnuTlacit, {mnuEditovat, mnuPridat, mnuVymazat});
    hideFindBox();
    connect(mnuEditovat, &QAction::triggered, this, &EditableListDialog::mnuEditovatClick);
    connect(mnuPridat, &QAction::triggered, this, &EditableListDialog::mnuPridatClick);
    connect(mnuVymazat, &QAction::triggered, this, &EditableListDialog::mnuVymazatClick);
    connect(this, &ListFormDialog::footerUpdated, this, &EditableListDialog::updateMenus);
    // The base picks on a double click while OK is enabled; otherwise the record opens.
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!(btn_OK && frButtons1->btnOK->isEnabled()))
            mnuEditovatClick();
    });
}

void EditableListDialog::updateMenus()
{
    // A row counts only when the list has records and the grid has a current row, which is
    // negative when none is selected.
    const bool hasRow = recordCount() > 0 && frSMDBGrid1->currentRow() >= 0;
    const bool edit = fDM && fDM->DetailEdit;
    const bool view = !MainForm || MainForm->User_isPublic || edit;
    mnuEditovat->setText(edit ? tr("&Editovať") : tr("Prezerať"));
    mnuEditovat->setEnabled(hasRow && view);
    mnuVymazat->setEnabled(hasRow && edit);
    mnuTlacit->setEnabled(mnuEditovat->isEnabled());
    mnuPridat->setEnabled(edit);
}

QVariant EditableListDialog::value(int row, const QString &field) const
{
    return frSMDBGrid1->SMDBGridDataSource->value(row, field);
}

QString EditableListDialog::text(int row, const QString &field, const QString &ifNull) const
{
    const QVariant v = value(row, field);
    return v.isNull() ? ifNull : v.toString().trimmed();
}

QString EditableListDialog::Fields::text(const QString &field, const QString &ifNull) const
{
    const QVariant v = record.value(field);
    return v.isNull() ? ifNull : v.toString().trimmed();
}

bool EditableListDialog::openRecord(CodeEditDialog &detail, int row, const std::function<void(const Fields &)> &fill)
{
    const QVariant key = value(row, m_table.keyField);
    const QSqlDatabase db = frSMDBGrid1->SMDBGridDataSource->database();
    // The read captures the key, the connection and the fill callback by value and the detail and
    // the list by reference, so as readAgain it repeats exactly this read for as long as both
    // live; it returns false when the key has no row any more.
    auto read = [this, &detail, db, key, fill] {
        const QSqlRecord record = RecordWrite::readWithVersion(db, config().select, m_table.name, m_table.keyField, key);
        if (record.isEmpty())
            return false;
        fill(Fields{record});
        // The version is taken from the same record the fields were filled from, so RowVer and the
        // shown values come from one read.
        detail.RowVer = record.value(RowVersion::field()).toString();
        return true;
    };
    try {
        // A vanished record is reported and the list read again so the row disappears; a database
        // exception only shows its text and leaves the list as it is.
        if (!read()) {
            RecordWrite::recordGone(this);
            refresh();
            return false;
        }
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    detail.readAgain = read;
    return true;
}

void EditableListDialog::takeMinoritySetting(const Fields &record)
{
    const QVariant mensiny = record.value(QStringLiteral("Mensiny"));
    if (mensiny.isNull())
        fDM->GetLocalParams();
    else
        fDM->Mensiny = mensiny.toBool();
}

void EditableListDialog::refresh()
{
    UkazQuery();
}

void EditableListDialog::mnuEditovatClick()
{
    const int row = frSMDBGrid1->currentRow();
    // Both handlers check the enabled state again because they are also called directly, as
    // mnuEditovatClick is from a double click, and not only through the menu item.
    if (row < 0 || !mnuEditovat->isEnabled())
        return;
    openDetail(row);
}

void EditableListDialog::mnuPridatClick()
{
    if (mnuPridat->isEnabled())
        openDetail(-1);
}

QString EditableListDialog::deleteQuestion(int row) const
{
    return tr("Vymazať záznam \"%1 %2\" ?").arg(text(row, m_table.keyField), text(row, m_table.nameField));
}

QString EditableListDialog::deleteLogLine(int row) const
{
    return tr("Mažem záznam (%1) %2 %3...").arg(m_table.logName, text(row, m_table.keyField), text(row, m_table.nameField));
}

void EditableListDialog::mnuVymazatClick()
{
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    const int row = frSMDBGrid1->currentRow();
    if (row < 0 || !mnuVymazat->isEnabled())
        return;
    const QString code = text(row, m_table.keyField);
    if (DialogService::instance().question(this, windowTitle(), deleteQuestion(row),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QSqlDatabase db = model.database();
    QSqlQuery q(db);
    // The table and key are this list's own names, never input.
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = :Id").arg(m_table.name, m_table.keyField));
    q.bindValue(QStringLiteral(":Id"), code);
    if (!RecordWrite::run(this, deleteLogLine(row), q, db))
        return;
    // The list is not read again until refresh, so the deleted row still counts here: deleting row
    // 2 of 5 makes row 3 current, deleting row 4 of 5 makes row 3 current, and deleting the only
    // row gives -1, which saves nothing.
    const int next = row + 1 < model.rowCount() ? row + 1 : row - 1;
    // saveCurrent is optional; when set, it records the neighbouring row so that the refresh below
    // stands on it.
    if (next >= 0 && saveCurrent)
        saveCurrent(model, next);
    refresh();
}
