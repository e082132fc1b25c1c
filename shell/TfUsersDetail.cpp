/*
 * Implements the account dialog, whose Stav selects one of three jobs: creating an account,
 * changing an account's rights and active flag, or setting its password. Any user edit or checkbox
 * click enables btnUlozit, and the button's enabled state then serves as the record that something
 * changed. Both Uložiť and closing with changes run Kontrola and then Uloz, and the dialog is
 * accepted only when both succeed. For Stav 1 the first showing rereads the account with its
 * RowVer, which Uloz passes to sp_UpdateUser; a save refused because the row changed can be
 * followed by a reload.
 */
#include "TfUsersDetail.h"

#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "EditColors.h"
#include "LoginRoles.h"
#include "ModalRunner.h"
#include "Procs.h"
#include "RowChangedPrompt.h"
#include "Secrets.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

constexpr int kGap = 12;

// Every message box of the dialog carries the application's title, not the dialog's own caption.
QString title()
{
    return TMainForm::applicationTitle();
}

} // namespace

TfUsersDetail::TfUsersDetail(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
}

int TfUsersDetail::runZmenaHesla()
{
    // btn_OK on the data module is cleared before each opening, as runDetail in the grid also
    // does.
    if (fDM)
        fDM->btn_OK = false;
    auto *form = new TfUsersDetail(MainForm);
    form->setWindowTitle(QStringLiteral("Zmena hesla"));
    // Stav 2 hides the rights group, makes the name read-only and puts focus on the first password
    // edit.
    form->Stav = 2;
    form->HelpKeyword = QStringLiteral("Zmena hesla");
    // The account is the logged-in user's, taken from the data module; with no data module the
    // name stays empty.
    form->EditDadozUsername->setText(fDM ? fDM->raUser() : QString());
    // With a main form, its ShowForm runs the dialog and its result is returned as is; otherwise
    // the dialog runs modally here and is deleted after it returns.
    if (MainForm)
        return MainForm->ShowForm(form);
    const int result = ModalRunner::exec(form);
    delete form;
    return result;
}

void TfUsersDetail::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(kGap, kGap, kGap, kGap);
    root->setSpacing(6);
    // SetFixedSize makes the dialog follow its layout's size hint, so hiding a group in SetLayout
    // shrinks the window instead of leaving an empty band.
    root->setSizeConstraint(QLayout::SetFixedSize);

    gbMeno = new QGroupBox(this);
    auto *meno = new QFormLayout(gbMeno);
    EditDadozUsername = new TEditDadoz(gbMeno);
    EditDadozUsername->setMaxLength(50);
    EditDadozUsername->setMinimumWidth(260);
    meno->addRow(QStringLiteral("Prihlasovacie meno:"), EditDadozUsername);
    root->addWidget(gbMeno);

    gbHeslo = new QGroupBox(this);
    auto *heslo = new QFormLayout(gbHeslo);
    EditDadozHeslo1 = new TEditDadoz(gbHeslo);
    EditDadozHeslo2 = new TEditDadoz(gbHeslo);
    for (TEditDadoz *e : {EditDadozHeslo1, EditDadozHeslo2}) {
        e->setMaxLength(20);
        e->setEchoMode(QLineEdit::Password);
    }
    heslo->addRow(QStringLiteral("Heslo:"), EditDadozHeslo1);
    heslo->addRow(QStringLiteral("Opakovaným zadaním potvrďte heslo:"), EditDadozHeslo2);
    root->addWidget(gbHeslo);

    gbPrava = new QGroupBox(this);
    auto *prava = new QVBoxLayout(gbPrava);
    chkActive = new QCheckBox(QStringLiteral("Aktívny účet"), gbPrava);
    prava->addWidget(chkActive);
    auto *rights = new QGroupBox(QStringLiteral("Prístupové práva"), gbPrava);
    auto *r = new QHBoxLayout(rights);
    chkEdit = new QCheckBox(QStringLiteral("Editovať"), rights);
    chkList = new QCheckBox(QStringLiteral("Prezerať"), rights);
    r->addWidget(chkEdit);
    r->addWidget(chkList);
    r->addStretch(1);
    prava->addWidget(rights);
    root->addWidget(gbPrava);

    // The gap above the buttons totals kGap: the layout's spacing of 6 plus 6 more.
    root->addSpacing(kGap - root->spacing());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnUlozit = new QPushButton(QStringLiteral("&Uložiť"), this);
    btnUlozit->setToolTip(QStringLiteral("Použiť nové heslo pre konto"));
    // The button starts disabled and only changed() enables it; btnUlozitClick and reject read it
    // as the "edited" flag.
    btnUlozit->setEnabled(false);
    btnKoniec = new QPushButton(QStringLiteral("&Koniec"), this);
    buttons->addWidget(btnUlozit);
    buttons->addWidget(btnKoniec);
    root->addLayout(buttons);

    // Only textEdited is connected, so text set by code (runDetail's setText or the Esc restore)
    // does not enable saving.
    for (TEditDadoz *e : {EditDadozUsername, EditDadozHeslo1, EditDadozHeslo2}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, &TfUsersDetail::changed);
    }
    for (QCheckBox *c : {chkActive, chkEdit, chkList})
        c->installEventFilter(this);
    // clicked fires only for user actions, unlike toggled, so setChecked calls from runDetail or
    // readRecord leave the save button disabled.
    connect(chkActive, &QCheckBox::clicked, this, &TfUsersDetail::changed);
    // Turning Editovať on forces Prezerať on as well; turning it off leaves Prezerať alone.
    connect(chkEdit, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            chkList->setChecked(true);
        changed();
    });
    // Prezerať has its own handler because it may not be switched off while the rights group is
    // shown.
    connect(chkList, &QCheckBox::clicked, this, &TfUsersDetail::chkListClicked);
    connect(btnUlozit, &QPushButton::clicked, this, &TfUsersDetail::btnUlozitClick);
    // Koniec goes through the overridden reject, so unsaved changes are asked about before the
    // dialog closes.
    connect(btnKoniec, &QPushButton::clicked, this, &TfUsersDetail::reject);
}

void TfUsersDetail::showEvent(QShowEvent *event)
{
    // Layout runs here only when the caller has not called SetLayout already; runDetail calls it,
    // runZmenaHesla leaves it to this.
    if (!m_laidOut)
        SetLayout();
    QDialog::showEvent(event);
    // The reread happens once, only for Stav 1 and only with a live connection; otherwise the
    // checkboxes keep the values the caller set.
    if (m_read || Stav != 1 || !fDM || !fDM->isRAConnected())
        return;
    m_read = true;
    // The account as it is now, whatever the list showed, with the version its change is checked
    // against.
    reload();
}

bool TfUsersDetail::readRecord()
{
    const QString name = EditDadozUsername->text().trimmed();
    // The name is bound twice: to lindar_user_version for the row version, and to the trimmed,
    // case-insensitive name match.
    QSqlQuery q = DbQuery::exec(fDM->RAConnection(),
                                QStringLiteral("SELECT Logins_Disabled, IsPower, IsPublic, lindar_user_version(:user) AS row_ver "
                                               "FROM v_Users WHERE upper(btrim(Name)) = upper(:name)"),
                                {{QStringLiteral(":user"), name}, {QStringLiteral(":name"), name}});
    if (!q.next())
        return false;
    // Logins_Disabled is inverted for "Aktívny účet"; IsPower feeds Editovať and IsPublic feeds
    // Prezerať, by column position in the SELECT.
    chkActive->setChecked(!q.value(0).toBool());
    chkEdit->setChecked(q.value(1).toBool());
    chkList->setChecked(q.value(2).toBool());
    // RowVer is replaced on every read, so after a reload the next save is checked against the
    // newer version.
    RowVer = q.value(3).toString();
    return true;
}

void TfUsersDetail::reload()
{
    try {
        // A vanished account and a thrown std::exception are both reported and leave the save
        // button as it was; only a successful read disables it, because the boxes then match the
        // database.
        if (!readRecord()) {
            DialogService::instance().error(this, title(), QStringLiteral("Záznam medzičasom vymazal iný používateľ."));
            return;
        }
    } catch (const std::exception &e) {
        DialogService::instance().error(this, title(), ZqFunctions::GetAdsErrorText(e));
        return;
    }
    btnUlozit->setEnabled(false);
}

void TfUsersDetail::SetLayout()
{
    // Set first so that showEvent never lays the dialog out a second time.
    m_laidOut = true;
    gbHeslo->setVisible(passwordShown());
    gbPrava->setVisible(rightsShown());
    // Only a new account lets the name be typed; in Stav 1 and 2 the name identifies an existing
    // account.
    EditDadozUsername->setReadOnly(Stav != 0);
    EditColors::setBackground(EditDadozUsername, Stav != 0 ? EditColors::readOnlyColor() : EditColors::windowColor());
    // Disabled after the caller has filled in the fields, so prefilled values do not count as a
    // change.
    btnUlozit->setEnabled(false);
    // The layout is activated before adjustSize so that the hidden groups drop out of the size
    // hint.
    if (layout())
        layout()->activate();
    adjustSize();
    // Focus goes to the first field the Stav lets the user change: the name for 0, the first
    // password for 2, and the active flag otherwise.
    QWidget *first = Stav == 0 ? static_cast<QWidget *>(EditDadozUsername)
                     : Stav == 2 ? static_cast<QWidget *>(EditDadozHeslo1)
                                 : static_cast<QWidget *>(chkActive);
    first->setFocus();
}

void TfUsersDetail::changed()
{
    btnUlozit->setEnabled(true);
}

void TfUsersDetail::chkListClicked(bool on)
{
    // While rights are shown, unchecking Prezerať is undone at once with a warning and does not
    // count as a change.
    if (!on && rightsShown()) {
        chkList->setChecked(true);
        DialogService::instance().warning(this, title(), QStringLiteral("Právo prezerať údaje musí byť zapnuté !"));
        return;
    }
    changed();
}

bool TfUsersDetail::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<TEditDadoz *>(watched);
    if (edit && (edit == EditDadozUsername || edit == EditDadozHeslo1 || edit == EditDadozHeslo2)) {
        if (event->type() == QEvent::FocusIn) {
            // The text at focus-in is kept so that Esc can put it back; the edit's colours follow
            // focus through EditColors.
            m_entered = edit->text();
            EditColors::enter(edit);
        } else if (event->type() == QEvent::FocusOut) {
            EditColors::exit(edit);
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
                   && !edit->isReadOnly()) {
            edit->setText(m_entered);
            edit->selectAll();
            return true;
        }
    } else if (qobject_cast<QCheckBox *>(watched) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on a checkbox moves focus to the next control and is consumed, so it does not
        // reach the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfUsersDetail::Kontrola()
{
    DialogService &dialogs = DialogService::instance();
    const QString name = EditDadozUsername->text().trimmed();
    if (Stav == 0) {
        // ADSSYS counts as existing without a query, so it can never be created, even with no
        // connection.
        bool exists = name.toUpper() == QLatin1String("ADSSYS");
        if (name.isEmpty()) {
            dialogs.error(this, title(), QStringLiteral("Zadajte prihlasovacie meno používateľa !"));
            EditDadozUsername->setFocus();
            return false;
        }
        // The name is compared trimmed and upper-cased against upper(btrim(Name)): " jan " matches
        // "JAN". Without a connection only the ADSSYS check applies.
        if (!exists && fDM && fDM->isRAConnected()) {
            QSqlQuery q(fDM->RAConnection());
            q.prepare(QStringLiteral("SELECT 1 FROM v_Users WHERE upper(btrim(Name)) = :name"));
            q.bindValue(QStringLiteral(":name"), name.toUpper());
            if (!q.exec()) {
                dialogs.error(this, title(),
                              ZqFunctions::GetAdsErrorText(DbError::fromSqlError(q.lastError(), fDM->RAConnection()),
                                                           ZqFunctions::AdsCode::Sql));
                return false;
            }
            exists = q.next();
        }
        if (exists) {
            dialogs.error(this, title(), QStringLiteral("Prihlasovacie meno /konto/ \"%1\" už existuje !").arg(name));
            EditDadozUsername->setFocus();
            return false;
        }
    }
    // The passwords are compared untrimmed; in Stav 1 both edits are hidden and never filled, so
    // this check passes.
    if (EditDadozHeslo1->text() != EditDadozHeslo2->text()) {
        EditDadozHeslo1->clear();
        EditDadozHeslo2->clear();
        EditDadozHeslo1->setFocus();
        dialogs.warning(this, title(), QStringLiteral("Zadané heslá sa nezhodujú. Znova zadajte heslá do obidvoch polí"));
        return false;
    }
    // Like chkListClicked, this switches a missing view right back on and stops the save, so the
    // user sees the corrected box before saving again.
    if (rightsShown() && !chkList->isChecked()) {
        chkList->setChecked(true);
        dialogs.warning(this, title(), QStringLiteral("Právo prezerať údaje musí byť zapnuté !"));
        return false;
    }
    return true;
}

bool TfUsersDetail::Uloz()
{
    const QString name = EditDadozUsername->text().trimmed();
    QString line;
    switch (Stav) {
    case 0: line = QStringLiteral("Vytváram nové používateľské konto \"%1\"..."); break;
    case 1: line = QStringLiteral("Aktualizujem používateľské konto \"%1\"..."); break;
    default: line = QStringLiteral("Aktualizujem heslo používateľa \"%1\"..."); break;
    }
    // The log line is added before the call and finished with "[OK]" or the error text, so every
    // attempt leaves one completed entry.
    if (MainForm)
        MainForm->ListBoxLogAdd(line.arg(name));
    try {
        WaitCursor wait;
        const QSqlDatabase db = fDM ? fDM->RAConnection() : QSqlDatabase();
        // The typed password reaches the procedures only as LoginRoles::verifier computed with the
        // loaded secrets.
        const Secrets secrets = Secrets::load();
        if (Stav == 0) {
            Procs::sp_CreateNewUser::In in;
            in.UserName = name;
            in.Password = LoginRoles::verifier(EditDadozHeslo1->text(), secrets);
            in.isEdit = chkEdit->isChecked();
            in.isPublic = chkList->isChecked();
            in.Disabled = !chkActive->isChecked();
            Procs::sp_CreateNewUser::call(db, in);
        } else if (Stav == 1) {
            Procs::sp_UpdateUser::In in;
            in.UserName = name;
            in.isEdit = chkEdit->isChecked();
            in.isPublic = chkList->isChecked();
            in.Disabled = !chkActive->isChecked();
            in.RowVer = RowVer;
            Procs::sp_UpdateUser::call(db, in);
        } else {
            Procs::sp_SetUserPassword::In in;
            in.UserName = name;
            in.Password = LoginRoles::verifier(EditDadozHeslo1->text(), secrets);
            Procs::sp_SetUserPassword::call(db, in);
            // The data module learns the new plain password only after sp_SetUserPassword has
            // returned without throwing.
            if (fDM)
                fDM->passwordChanged(name, EditDadozHeslo1->text());
        }
    } catch (const DbException &e) {
        const QString text = ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::Sql);
        if (MainForm)
            MainForm->ListBoxLogUpdLastEnd(text);
        // A refusal because the row changed is not shown as an error; the user may reread the
        // account instead, which refreshes the boxes and RowVer. In every case false keeps the
        // dialog open.
        if (!e.error().isRowChanged())
            DialogService::instance().error(this, title(), text);
        else if (RowChangedPrompt::askReload(this))
            reload();
        return false;
    }
    if (MainForm)
        MainForm->ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
    return true;
}

void TfUsersDetail::btnUlozitClick()
{
    // Nothing is saved while the button is disabled, even when this method is called directly.
    if (!btnUlozit->isEnabled())
        return;
    if (Kontrola() && Uloz())
        done(QDialog::Accepted);
}

void TfUsersDetail::reject()
{
    // With nothing changed the dialog closes at once. Otherwise, Yes checks and saves and closes
    // only on success, No discards and closes, and Cancel stays.
    if (!btnUlozit->isEnabled()) {
        QDialog::reject();
        return;
    }
    const QString name = EditDadozUsername->text().trimmed();
    QString question;
    switch (Stav) {
    case 0: question = QStringLiteral("Vytvoriť používateľské konto \"%1\" ?"); break;
    case 1: question = QStringLiteral("Zmeniť konto používateľa \"%1\" ?"); break;
    default: question = QStringLiteral("Uložiť heslo používateľa \"%1\" ?"); break;
    }
    const auto answer = DialogService::instance().question(this, title(), question.arg(name),
                                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                           QMessageBox::Yes);
    if (answer == QMessageBox::No)
        QDialog::reject();
    else if (answer == QMessageBox::Yes && Kontrola() && Uloz())
        done(QDialog::Accepted);
}
