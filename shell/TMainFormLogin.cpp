// The main window's part of the login: the dialog, the user panel, the maintenance offer and the
// population counts.
#include "TMainForm.h"

#include "DbCall.h"
#include "DbError.h"
#include "DefaultPasswords.h"
#include "DictionaryLocator.h"
#include "DialogService.h"
#include "ModalRunner.h"
#include "TPoctyVlakno.h"
#include "TfDBOpen.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

#include "TAComboBox.h"

// Before the dialog opens, the count panels and the user panels are hidden, so a failed or
// cancelled login shows nothing of an earlier session; only VypisUserName and VypisPocetTPP show
// them again.
void TMainForm::DBOpen()
{
    // Without the data module there is nothing to log in to, and the window is left exactly as it
    // is.
    if (!fDM)
        return;
    fDM->FirstLogin = false;
    for (QWidget *w : {static_cast<QWidget *>(PanelPocetObyvatelov), static_cast<QWidget *>(pnlTP),
                       static_cast<QWidget *>(pnlPP), static_cast<QWidget *>(pnlTPP), static_cast<QWidget *>(pnlcTP),
                       static_cast<QWidget *>(pnlUserHead), static_cast<QWidget *>(pnlUserName)})
        w->hide();
    // The name-day panel is placed again because its position depends on which panels above it are
    // visible.
    MeninyPanelPosition();
    fDM->btn_OK = false;

    auto *dialog = new TfDBOpen(this);
    SetPosition(dialog);
    dialog->setWindowTitle(QStringLiteral("Prihlásenie do databázy Tarvo - Lindar"));
    // A previous user named ADSSYS, in any letter case, is not proposed in the user field; any
    // other remembered name is.
    if (Current_User.toUpper() != QLatin1String("ADSSYS"))
        dialog->AComboBoxUName->setEditText(Current_User);

    // Tests set runLoginDialog to answer the dialog themselves; otherwise it runs through
    // ModalRunner. The connect path is cleared whatever the answer.
    const int result = runLoginDialog ? runLoginDialog(dialog) : ModalRunner::exec(dialog);
    fDM->AdsSysConnectPath.clear();
    if (result == QDialog::Accepted) {
        // The window stays disabled and the wait cursor stays set for the whole connect sequence;
        // both are undone after the try block, on success and failure alike.
        setEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        fDM->RAUsername = dialog->AComboBoxUName->currentText().trimmed();
        // The typed password stays in fDM only until the sequence ends; it is cleared after the
        // try block on every path.
        fDM->RAPassword = dialog->EditDadozPwrd->text();
        ListBoxLogAdd(QStringLiteral("Pripájam databázu ") + TfDM::DataBasePath(QStringLiteral("Lindar"))
                      + QStringLiteral(" ... "));
        try {
            // The checks run only when the municipality login succeeds and TestTriggers reports
            // ok; every other outcome disconnects, so the program never stays half logged in.
            fDM->OpenICO();
            if (fDM->isMunicipalityLoggedIn()) {
                VypisUserName();
                bool ok = false;
                fDM->TestTriggers(ok);
                if (ok) {
                    // The order matters: the password warning comes first, then the maintenance
                    // offer, then the counts. TestUdrzba gets false because the counts are queued
                    // right after it anyway.
                    TestPovodneHesla();
                    TestUdrzba(false);
                    VypisPocetTPP();
                } else {
                    fDM->RADisconnect();
                }
            } else {
                fDM->RADisconnect();
            }
        } catch (const DbException &e) {
            // Whatever failed after the connection was made, the program stays logged out.
            const QString text = ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::Ace);
            // The error text completes the pending "Pripájam databázu ..." line rather than adding
            // a new one.
            ListBoxLogUpdLastEnd(text);
            if (fDM->isRAConnected() || fDM->isMunicipalityLoggedIn())
                fDM->RADisconnect();
            // The override cursor is a stack, so it is popped for the message box and pushed
            // again, and the single restore after the try block still balances the push made
            // before it.
            QGuiApplication::restoreOverrideCursor();
            DialogService::instance().error(this, applicationTitle(), text);
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } catch (const std::exception &e) {
            // Other exceptions go into the log as a new line and show no message box.
            ListBoxLogAdd(QStringLiteral("[Chyba] ") + QString::fromUtf8(e.what()));
            if (fDM->isRAConnected() || fDM->isMunicipalityLoggedIn())
                fDM->RADisconnect();
        }
        fDM->RAPassword.clear();
        QGuiApplication::restoreOverrideCursor();
    }
    // The dialog is freed on every path, whether it was accepted or not.
    delete dialog;
    // Enabling the window enables its menus again, so the menus follow the state afterwards.
    setEnabled(true);
    // Whatever the outcome, the name-day panel, the menus and the caption are brought into line
    // with the new login state.
    SetPanelMeniny();
    SetMainMenu();
    SetCaption();
    activateWindow();
}

// The name and the four rights come from the first row that GetUser returns; on any failure the
// name panel is emptied and all rights are cleared, so a failed read never leaves an earlier
// user's rights in place.
void TMainForm::VypisUserName()
{
    const QString announce = QStringLiteral("Aktualizujem panel \"Prihlásený používateľ\"...");
    const int line = ListBoxLogAdd(announce);
    pnlUserHead->show();
    pnlUserName->show();
    // Before the first counts the user panels take their place, above the name days.
    MeninyPanelPosition();
    try {
        QSqlQuery q = DbCall(fDM->RAConnection(), QStringLiteral("GetUser")).exec();
        // An empty result is turned into an exception, so it is handled the same way as a database
        // error.
        if (!q.next())
            throw std::runtime_error("GetUser");
        const QString name = q.value(QStringLiteral("username")).toString().trimmed();
        pnlUserName->setText(name);
        // Current_User takes the name as the server returns it, and the next login dialog proposes
        // that name.
        Current_User = name;
        User_IsAdmin = q.value(QStringLiteral("isadmin")).toBool();
        User_IsBackup = q.value(QStringLiteral("isbackup")).toBool();
        User_isPower = q.value(QStringLiteral("ispower")).toBool();
        User_isPublic = q.value(QStringLiteral("ispublic")).toBool();
        // Only a power user on a municipality login gets DetailEdit; without it TestUdrzba does
        // nothing.
        fDM->DetailEdit = fDM->isMunicipalityLoggedIn() && User_isPower;
        // For example, the user u1 turns the line into the announcement followed by "/u1/...
        // [OK]".
        ListBoxLogUpdLine(line, announce + QLatin1Char('/') + name + QStringLiteral("/... [OK]"));
    } catch (const std::exception &) {
        pnlUserName->clear();
        ClearRights();
        fDM->DetailEdit = false;
        ListBoxLogUpdLineEnd(line, QStringLiteral(" [Chyba]"));
    }
}

// The check runs only for administrators with ConnType 1, and the dictionary is located from the
// part of the Lindar database path before the first semicolon.
void TMainForm::TestPovodneHesla()
{
    if (!fDM || !User_IsAdmin || ConnType != 1)
        return;
    const int line = ListBoxLogAdd(QStringLiteral("Kontrola pôvodných hesiel databázového servera..."));
    const DictionaryLocation location =
        DictionaryLocator::locate(DictionaryLocator::pathBeforeSemicolon(TfDM::DataBasePath(QStringLiteral("Lindar"))));
    const QStringList accounts = DefaultPasswords::stillAccepted(location, ConnType);
    if (accounts.isEmpty()) {
        ListBoxLogUpdLineEnd(line, QStringLiteral("[OK]"));
        return;
    }
    ListBoxLogUpdLineEnd(line, QStringLiteral("[Upozornenie] - server prijíma pôvodné heslo (%1)").arg(accounts.join(QStringLiteral(", "))));
    // This runs under the wait cursor set by DBOpen, so the cursor is popped for the warning box
    // and pushed again afterwards.
    QGuiApplication::restoreOverrideCursor();
    DialogService::instance().warning(this, applicationTitle(), DefaultPasswords::warning(accounts));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

// The pocet flag is passed on to UdrzbaDotaz. If the local parameters cannot be read, the error is
// logged and no maintenance is offered; the warning appears only when fDM->Udrzba is set after the
// read.
void TMainForm::TestUdrzba(bool pocet)
{
    if (!fDM || !fDM->DetailEdit)
        return;
    try {
        fDM->GetLocalParams();
    } catch (const std::exception &e) {
        ListBoxLogAdd(QStringLiteral("[Chyba] ") + ZqFunctions::GetAdsErrorText(e, ZqFunctions::AdsCode::SqlOrAce));
        return;
    }
    if (!fDM->Udrzba)
        return;
    DialogService::instance().warning(this, applicationTitle(), QStringLiteral("Je potrebné spustiť údržbu databázy !"));
    UdrzbaDotaz(pocet);
}

// Yes is the default answer, and anything other than Yes leaves the database untouched. After
// Udrzba_RA the counts are refreshed only when pocet is set.
void TMainForm::UdrzbaDotaz(bool pocet)
{
    if (DialogService::instance().question(this, applicationTitle(), QStringLiteral("Spustiť údržbu databázy ?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    fDM->Udrzba_RA();
    if (pocet)
        VypisPocetTPP();
}

// The cTP panel is not shown here; Execute shows it only for a non-zero count. The counts
// themselves are filled in later, from the event loop.
void TMainForm::VypisPocetTPP()
{
    for (QWidget *w : {static_cast<QWidget *>(PanelPocetObyvatelov), static_cast<QWidget *>(pnlTP),
                       static_cast<QWidget *>(pnlPP), static_cast<QWidget *>(pnlTPP)})
        w->show();
    TPoctyVlakno::start(*this);
}
