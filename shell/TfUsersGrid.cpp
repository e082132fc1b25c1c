/*
 * Lists the database's user accounts in a grid, opens TfUsersDetail to change rights or a password
 * or to create an account, and drops accounts through sp_DropUser. SetMenu recomputes the enabled
 * menu actions from the current row whenever the grid is refreshed, the row changes or the form is
 * shown. ADMIN and ADSSYS rows can't have their rights changed or be deleted, and ADSSYS's
 * password can't be changed. After an accepted change or a deletion the list is reread, and
 * locateName moves the current row back to the affected account by name.
 */
#include "TfUsersGrid.h"

#include "DbCall.h"
#include "DbError.h"
#include "DialogService.h"
#include "GridModel.h"
#include "ModalRunner.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TEditDadoz.h"
#include "TfUsersDetail.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenuBar>
#include <QTimer>

namespace {

// Used both as the window caption and as the print title.
const QString kCaption = QStringLiteral("Zoznam používateľov databázy Tarvo - Lindar");

// Accounts the form never changes or deletes: the municipality's Admin and the database
// administrator, whose password is the installation's shared setting.
bool isAdmin(const QString &name)
{
    // Compared case-insensitively; currentName has already trimmed the name.
    return name.toUpper() == QLatin1String("ADMIN");
}

bool isAdsSys(const QString &name)
{
    return name.toUpper() == QLatin1String("ADSSYS");
}

} // namespace

QString TfUsersGrid::select()
{
    // The :hidden binding keeps the PUBLIC entry out of the list; the aliases are the field names
    // used by the columns, the row colour and currentBool.
    return QStringLiteral("SELECT Name, Logins_Disabled, IsAdmin, IsPower AS isPower, IsPublic AS isPublic FROM v_Users "
                          "WHERE upper(btrim(Name)) <> :hidden");
}

TfUsersGrid::TfUsersGrid(QWidget *parent)
    : ListFormDialog(parent)
{
    ListFormConfig config;
    config.caption = kCaption;
    config.select = select();
    config.bindings = {{QStringLiteral(":hidden"), QStringLiteral("PUBLIC")}};
    auto column = [](const char *field, const char *title, int width, Qt::Alignment alignment) {
        GridColumn c;
        c.fieldName = QLatin1String(field);
        c.title = QString::fromUtf8(title);
        c.width = width;
        c.alignment = alignment;
        c.sortable = false;   // the order stays by name: a title click only tells so
        return c;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    GridColumn name = column("Name", "Prihlasovacie meno používateľa", 260, left);
    name.footer = GridColumn::Footer::Text;
    // The Name footer is a fixed label; the count itself comes from the Adm. column's Count
    // footer.
    name.footerText = QString(72, QLatin1Char(' ')) + QStringLiteral("Počet záznamov:");
    name.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn disabled = column("Logins_Disabled", "Zakázaný", 60, Qt::AlignCenter);
    // Hidden but still loaded: it drives the row colour and the active flag handed to the detail
    // dialog.
    disabled.visible = false;
    GridColumn admin = column("IsAdmin", "Adm.", 50, Qt::AlignCenter);
    admin.footer = GridColumn::Footer::Count;
    admin.footerAlignment = Qt::AlignCenter;
    GridColumn power = column("isPower", "Edit.", 50, Qt::AlignCenter);
    GridColumn pub = column("isPublic", "Prez.", 50, Qt::AlignCenter);
    config.columns = {name, disabled, admin, power, pub};
    config.initialSort = QStringLiteral("Name");
    config.keyFields = {QStringLiteral("Name")};
    config.templateFile = QStringLiteral("uzivatelia.pts");
    config.printTitle = kCaption;
    configure(config);
    resize(520, 420);

    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // The database is set only when the data module has a live connection.
    if (fDM && fDM->isRAConnected())
        model->setDatabase(fDM->RAConnection());
    // Rows of disabled accounts get dark red; every other row gets an empty QColor.
    model->setRowColor([](const GridModel &m, int row) {
        return m.value(row, QStringLiteral("Logins_Disabled")).toBool() ? QColor(0x80, 0, 0) : QColor();
    });
    frSMDBGrid1->mnuExport->setVisible(false);
    // The list picks nothing, so its OK button is hidden; Koniec closes the form with done(Close).
    frButtons1->btnOK->hide();

    mnuPristupovePrava = new QAction(QStringLiteral("&Prístupové práva"), this);
    mnuZmenaHesla = new QAction(QStringLiteral("&Zmena hesla"), this);
    mnuNovy = new QAction(QStringLiteral("&Nový"), this);
    mnuVymazat = new QAction(QStringLiteral("&Vymazať"), this);
    // The four actions go in front of Tlačiť, and Koniec is appended at the end.
    MainMenu->insertActions(mnuTlacit, {mnuPristupovePrava, mnuZmenaHesla, mnuNovy, mnuVymazat});
    mnuKoniec = MainMenu->addAction(QStringLiteral("&Koniec"));

    connect(mnuPristupovePrava, &QAction::triggered, this, &TfUsersGrid::mnuPristupovePravaClick);
    connect(mnuZmenaHesla, &QAction::triggered, this, &TfUsersGrid::mnuZmenaHeslaClick);
    connect(mnuNovy, &QAction::triggered, this, &TfUsersGrid::mnuNovyClick);
    connect(mnuVymazat, &QAction::triggered, this, &TfUsersGrid::mnuVymazatClick);
    connect(mnuKoniec, &QAction::triggered, this, [this] { done(Close); });
    connect(frSMDBGrid1, &TfrSMDBGrid::titleClicked, this, [this] {
        DialogService::instance().information(this, windowTitle(), QStringLiteral("Zmena triedenia zoznamu nie je povolená."));
    });
    // A double-click opens the rights only when that action is enabled, so on ADMIN and ADSSYS
    // rows it does nothing.
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (mnuPristupovePrava->isEnabled())
            mnuPristupovePrava->trigger();
    });
    connect(frSMDBGrid1, &TfrSMDBGrid::refreshed, this, &TfUsersGrid::SetMenu);
    connect(frSMDBGrid1->SMDBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfUsersGrid::SetMenu);
    // Called once now so the actions are consistent before any rows are loaded.
    SetMenu();
}

int TfUsersGrid::runModal()
{
    auto *form = new TfUsersGrid(MainForm);
    // Same pattern as runZmenaHesla: ShowForm's result when there is a main form, otherwise a
    // local modal run and a delete.
    if (MainForm)
        return MainForm->ShowForm(form);
    const int result = ModalRunner::exec(form);
    delete form;
    return result;
}

void TfUsersGrid::showEvent(QShowEvent *event)
{
    // The base opens the query when the form is first shown; a failure shows the statement and
    // closes the list.
    try {
        ListFormDialog::showEvent(event);
    } catch (const DbException &) {
        QString sql;
        try {
            // The statement built for the model's database is tried first; if building it also
            // throws, the bare select text is shown instead.
            sql = frSMDBGrid1->SMDBGridAdsQuery->statement(frSMDBGrid1->SMDBGridDataSource->database());
        } catch (const DbException &) {
            sql = frSMDBGrid1->SMDBGridAdsQuery->select();
        }
        DialogService::instance().error(this, windowTitle(), QStringLiteral("Chybný príkaz:\r\n") + sql);
        // Closing is deferred to the next event-loop pass because the form is still in the middle
        // of being shown.
        QTimer::singleShot(0, this, [this] { done(Cancel); });
        return;
    }
    // Runs after the rows are loaded so the actions reflect the first current row.
    SetMenu();
}

QString TfUsersGrid::currentName() const
{
    const int row = frSMDBGrid1->currentRow();
    // Column 0 is Name; with no current row the name is empty, and SetMenu disables the row
    // actions through the row count anyway.
    return row >= 0 ? frSMDBGrid1->SMDBGridDataSource->text(row, 0).trimmed() : QString();
}

bool TfUsersGrid::currentBool(const char *field) const
{
    const int row = frSMDBGrid1->currentRow();
    return row >= 0 && frSMDBGrid1->SMDBGridDataSource->value(row, QLatin1String(field)).toBool();
}

// A linear search comparing trimmed names case-insensitively; on a hit the row becomes current and
// the menu follows. When the name is not found, false is returned and the current row is left
// unchanged.
bool TfUsersGrid::locateName(const QString &name)
{
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    for (int row = 0; row < model->recordCount(); ++row) {
        if (model->text(row, 0).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            frSMDBGrid1->SMDBGrid->setCurrentRow(row);
            SetMenu();
            return true;
        }
    }
    return false;
}

void TfUsersGrid::SetMenu()
{
    // Example: a current row "admin" turns off rights and deletion but leaves the password change
    // on, while "AdsSys" turns off all three. Nový and Koniec stay enabled even with an empty
    // list.
    const bool rows = recordCount() > 0;
    const QString name = currentName();
    const bool protectedAccount = isAdmin(name) || isAdsSys(name);
    mnuPristupovePrava->setEnabled(rows && !protectedAccount);
    mnuVymazat->setEnabled(rows && !protectedAccount);
    mnuZmenaHesla->setEnabled(rows && !isAdsSys(name));
    mnuTlacit->setEnabled(rows);
    mnuNovy->setEnabled(true);
    mnuKoniec->setEnabled(true);
}

void TfUsersGrid::refresh()
{
    // reopen rereads the query; the footer count and the menu are then recomputed from the new
    // rows.
    frSMDBGrid1->reopen();
    updateFooter();
    SetMenu();
}

int TfUsersGrid::runDetail(int stav, const QString &caption, const QString &help, const QString &name,
                           QString *savedName)
{
    if (fDM)
        fDM->btn_OK = false;
    // The dialog is prepared fully here: Stav, the name and, for rights, the checkboxes from the
    // grid row. New accounts start active with Prezerať on. SetLayout is called before exec, so
    // the detail's showEvent skips layout but, for Stav 1, still rereads the account.
    TfUsersDetail detail(this);
    detail.setWindowTitle(caption);
    detail.HelpKeyword = help;
    detail.Stav = stav;
    detail.EditDadozUsername->setText(name);
    if (stav == 1) {
        detail.chkActive->setChecked(!currentBool("Logins_Disabled"));
        detail.chkEdit->setChecked(currentBool("isPower"));
        detail.chkList->setChecked(currentBool("isPublic"));
    } else if (stav == 0) {
        detail.chkActive->setChecked(true);
        detail.chkList->setChecked(true);
    }
    detail.SetLayout();
    if (MainForm)
        MainForm->SetPosition(&detail);
    const int result = ModalRunner::exec(&detail);
    // The name is read after the dialog closes, whatever the result; mnuNovyClick uses it only
    // after Accepted.
    if (savedName)
        *savedName = detail.EditDadozUsername->text().trimmed();
    return result;
}

void TfUsersGrid::mnuPristupovePravaClick()
{
    if (!mnuPristupovePrava->isEnabled())
        return;
    // The list is reread only when the rights were saved.
    if (runDetail(1, QStringLiteral("Zmena prístupových práv"), QStringLiteral("Prístupové práva"), currentName())
        == QDialog::Accepted)
        refresh();
}

void TfUsersGrid::mnuZmenaHeslaClick()
{
    if (!mnuZmenaHesla->isEnabled())
        return;
    // A password change does not alter any listed column, so nothing is refreshed.
    runDetail(2, QStringLiteral("Zmena hesla"), QStringLiteral("Zmena hesla"), currentName());
}

void TfUsersGrid::mnuNovyClick()
{
    QString name;
    if (runDetail(0, QStringLiteral("Nový používateľ"), QStringLiteral("Vytvorenie nového účtu"), QString(), &name)
        != QDialog::Accepted)
        return;
    // The list is reread so the new account appears, and then it is made current by name.
    refresh();
    locateName(name);
}

void TfUsersGrid::mnuVymazatClick()
{
    if (!mnuVymazat->isEnabled())
        return;
    const QString name = currentName();
    // The default answer is No, so pressing Enter keeps the account.
    if (DialogService::instance().question(this, windowTitle(), QStringLiteral("Vymazať používateľské konto \"%1\" ?").arg(name),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (MainForm)
        MainForm->ListBoxLogAdd(QStringLiteral("Mažem konto používateľa \"%1\"...").arg(name));
    try {
        WaitCursor wait;
        DbCall(fDM->RAConnection(), QStringLiteral("sp_DropUser")).set(QStringLiteral("UserName"), name).exec();
    } catch (const DbException &e) {
        const QString text = ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::Sql);
        if (MainForm)
            MainForm->ListBoxLogUpdLastEnd(text);
        DialogService::instance().error(this, windowTitle(), text);
        return;
    }
    if (MainForm)
        MainForm->ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
    // The next row, or the previous one when the deleted row was the last.
    const int row = frSMDBGrid1->currentRow();
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // With 5 rows and the last one (row 4) deleted, next is 3. With the only row (row 0) deleted,
    // next is -1, the name is empty and locateName finds nothing.
    const int next = row + 1 < model->rowCount() ? row + 1 : row - 1;
    // The neighbour's name is taken before refresh because the reread list shifts the row indices.
    Current_UserName = next >= 0 ? model->text(next, 0).trimmed() : QString();
    refresh();
    locateName(Current_UserName);
    updateFooter();
}
