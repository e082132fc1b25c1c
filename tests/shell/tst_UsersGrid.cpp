/*
 * Exercises the user-list window and its account detail dialog against a freshly created
 * municipality schema, with the data module logged in as Admin with an empty password or, in one
 * test, as a view-only account. initTestCase builds the schema, registers its dictionary path in
 * the ADS ini, copies the list report and seeds three accounts. init and cleanup create a new main
 * form, data module and recording dialogs for each test, so only the database carries state from
 * one test to the next. Modal dialogs are driven by a hook that onDetail installs, and results are
 * checked through recorded messages, the log model and real logins over a separate connection.
 */
#include "DbCall.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DictionaryLocator.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "IniFile.h"
#include "LogModel.h"
#include "LoginRoles.h"
#include "ModalRunner.h"
#include "PdfCheck.h"
#include "Procs.h"
#include "ReportPreviewDialog.h"
#include "SchemaTestSupport.h"
#include "StartupWiring.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfUsersDetail.h"
#include "TfUsersGrid.h"
#include "TfrSMDBGrid.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The user administration of a municipality made by the creator's own run, as its Admin and as
// a view-only user: the list, its commands, the detail's checks and saves, and passwords that
// then log in.
class tst_UsersGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void listAsAdmin();
    void failedOpenClosesList();
    void newAccountChecks();
    void newAccountLogsIn();
    void newAccountNameWithDiacritics();
    void rightsClosedByCloseBox_data();
    void rightsClosedByCloseBox();
    void ownPassword();
    void deleteLastAndPrint();
    void namesInSlovakOrder();

private:
    // Municipality code used for the dictionary path; schema() must stay in step with it as the
    // "obec_" prefix plus this code.
    static QString kod() { return QStringLiteral("524770"); }
    static QString schema() { return QStringLiteral("obec_524770"); }
    // Attaches a model tester and shows the grid, so loading the list already runs against the
    // model checks.
    void openList(TfUsersGrid &grid);
    QStringList names(TfUsersGrid &grid);
    // Runs the detail the command opens: fill changes it, then answer decides how it ends.
    void onDetail(const std::function<int(TfUsersDetail *)> &answer);
    // The rights GetUser reports to the user logged in with the password; nullopt when refused.
    std::optional<Procs::GetUser::Out> logIn(const QString &user, const QString &password);
    bool canLogIn(const QString &user, const QString &password) { return logIn(user, password).has_value(); }
    QString isPower(const QString &user);
    // Precondition: the log has at least one line, because constLast on an empty list is
    // undefined.
    QString lastLog() const { return m_main->logModel()->lines().constLast(); }

    // Created once for the whole test case and used as the fresh root for every test.
    QTemporaryDir m_root;
    TMainForm *m_main = nullptr;
    TfDM *m_dm = nullptr;
    // Records each message box. Its answer field, set by a test before a command runs, decides how
    // questions are answered.
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_UsersGrid::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    SchemaTestSupport::createMunicipality(kod());
    IniFile ads(TfDM::adsIniPath());
    // Registers the municipality's dictionary path under Databases, so the data module's
    // connection reaches the schema created above.
    ads.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"),
                 DictionaryLocator::municipalityPath(TestSupport::dataPath(), kod()) + QStringLiteral(";D"));
    QVERIFY(ads.save());
    QDir().mkpath(m_root.filePath(QStringLiteral("DEFAULT/REPORT")));
    // The list report definition is needed by deleteLastAndPrint, which prints through it.
    QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/uzivatelia.pts"),
                        m_root.filePath(QStringLiteral("DEFAULT/REPORT/uzivatelia.pts"))));

    // This admin connection stays open until cleanupTestCase; namesInSlovakOrder looks it up again
    // by its name.
    QSqlDatabase db = TestSupport::adminConnection(QStringLiteral("users_seed"), QStringLiteral("lindar14"), schema());
    struct User { const char *name; const char *password; bool edit; bool disabled; };
    // Seeds an account with the edit right, a disabled account without it, and a view-only account
    // whose password ownPassword changes. Passwords are stored as verifiers built with the loaded
    // secrets, the same secrets that logIn passes to LoginRoles::forLogin.
    for (const User &u : {User{"Editor", "e1", true, false}, User{"Ziak", "z1", false, true},
                          User{"Citatel", "stare", false, false}})
        DbCall(db, QStringLiteral("sp_CreateNewUser"))
            .set(QStringLiteral("UserName"), QString::fromLatin1(u.name))
            .set(QStringLiteral("Password"), LoginRoles::verifier(QString::fromLatin1(u.password), Secrets::load()))
            .set(QStringLiteral("isEdit"), u.edit)
            .set(QStringLiteral("Disabled"), u.disabled)
            .exec();
}

void tst_UsersGrid::cleanupTestCase()
{
    // Both named connections are closed before the schema they point at is dropped.
    DbConnection::close(QStringLiteral("users_seed"));
    DbConnection::close(QStringLiteral("users_login"));
    TestSupport::dropSchema(schema());
}

void tst_UsersGrid::init()
{
    m_dialogs = new RecordingDialogs;
    m_main = new TMainForm;
    m_main->ConnType = 0;
    m_dm = new TfDM;
    // Every test starts as Admin with an empty password. ownPassword reconnects as a different
    // user.
    m_dm->RAConnect(QStringLiteral("Admin"), QString());
    // Preset to true so newAccountChecks can see it become false when the detail ends without a
    // save.
    m_dm->btn_OK = true;
}

void tst_UsersGrid::cleanup()
{
    // Clears the modal hook first, so a lambda that captured a finished test's locals is never
    // called again.
    ModalRunner::setHook({});
    delete m_dm;
    delete m_main;
    delete m_dialogs;
}

void tst_UsersGrid::openList(TfUsersGrid &grid)
{
    // With QtTest reporting, any breach of the model contract fails the current test. Parenting
    // the tester to the grid ends its life with the grid.
    new QAbstractItemModelTester(grid.frSMDBGrid1->SMDBGridDataSource, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 &grid);
    grid.show();
    // Waiting for exposure means the list has loaded before names() or the menus are read.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

QStringList tst_UsersGrid::names(TfUsersGrid &grid)
{
    QStringList result;
    GridModel *m = grid.frSMDBGrid1->SMDBGridDataSource;
    for (int row = 0; row < m->rowCount(); ++row)
        result << m->text(row, 0).trimmed();
    return result;
}

void tst_UsersGrid::onDetail(const std::function<int(TfUsersDetail *)> &answer)
{
    // Replaces the modal run of any dialog. A dialog that is not a user detail is rejected at
    // once, so it cannot block the test.
    ModalRunner::setHook([answer](QDialog *d) {
        auto *detail = qobject_cast<TfUsersDetail *>(d);
        if (!detail)
            return int(QDialog::Rejected);
        detail->show();
        detail->activateWindow();
        // type() sends key events, which need an active window. If activation never comes, the
        // detail counts as rejected.
        if (!QTest::qWaitForWindowActive(detail))
            return int(QDialog::Rejected);
        return answer(detail);
    });
}

std::optional<Procs::GetUser::Out> tst_UsersGrid::logIn(const QString &user, const QString &password)
{
    const DictionaryLocation location =
        DictionaryLocator::locate(DictionaryLocator::municipalityPath(TestSupport::dataPath(), kod()));
    std::optional<Procs::GetUser::Out> rights;
    try {
        // A refused login, or a failing GetUser, throws DbException and leaves rights empty.
        DbConnection::open(LoginRoles::forLogin(location, 0, user, password, Secrets::load()), QStringLiteral("users_login"));
        rights = Procs::GetUser::call(QSqlDatabase::database(QStringLiteral("users_login")));
    } catch (const DbException &) {
    }
    // Closed on both paths, so the next call can open a fresh connection under the same name.
    DbConnection::close(QStringLiteral("users_login"));
    return rights;
}

QString tst_UsersGrid::isPower(const QString &user)
{
    QSqlQuery q(m_dm->RAConnection());
    q.prepare(QStringLiteral("SELECT IsPower FROM v_Users WHERE upper(btrim(Name)) = upper(:n)"));
    q.bindValue(QStringLiteral(":n"), user);
    return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// With LINDAR_SHOTS set, the window is saved there as a picture to look at.
static void shot(QWidget *w, const QString &name)
{
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
        w->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath(name + QStringLiteral(".png")));
}

// Type into an edit as a person does, so that the form sees the change.
static void type(TEditDadoz *edit, const QString &text)
{
    edit->setFocus();
    // Clearing with selectAll and Backspace before typing makes both the clearing and the new text
    // arrive as key edits.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void tst_UsersGrid::listAsAdmin()
{
    TfUsersGrid grid;
    openList(grid);
    QCOMPARE(grid.windowTitle(), QStringLiteral("Zoznam používateľov databázy Tarvo - Lindar"));
    const QStringList listed = names(grid);
    // Five rows: the three seeded accounts plus Admin and AdsSys, in name order. The footer count
    // in cell 2 below matches that.
    QCOMPARE(listed, QStringList({"Admin", "AdsSys", "Citatel", "Editor", "Ziak"}));
    QCOMPARE(grid.frSMDBGrid1->Footer->cell(0), QString(72, QLatin1Char(' ')) + QStringLiteral("Počet záznamov:"));
    QCOMPARE(grid.frSMDBGrid1->Footer->cell(2), QStringLiteral("5"));
    QVERIFY(!grid.frSMDBGrid1->mnuExport->isVisible());
    QCOMPARE(grid.frSMDBGrid1->SMDBGridDataSource->boldTitle(), 0);

    struct Expect { const char *name; bool rights; bool password; };
    // Admin and AdsSys cannot have their rights changed or be deleted, and AdsSys has no password
    // change either. Editor allows every command.
    for (const Expect &e : {Expect{"Admin", false, true}, Expect{"AdsSys", false, false}, Expect{"Editor", true, true}}) {
        QVERIFY(grid.locateName(QString::fromLatin1(e.name)));
        QCOMPARE(grid.mnuPristupovePrava->isEnabled(), e.rights);
        QCOMPARE(grid.mnuVymazat->isEnabled(), e.rights);
        QCOMPARE(grid.mnuZmenaHesla->isEnabled(), e.password);
        QVERIFY(grid.mnuNovy->isEnabled() && grid.mnuKoniec->isEnabled() && grid.mnuTlacit->isEnabled());
    }
    GridModel *m = grid.frSMDBGrid1->SMDBGridDataSource;
    // A disabled account is drawn in dark red and an enabled one has no foreground colour. Column
    // 3 shows the edit right as a check box.
    QCOMPARE(m->data(m->index(int(listed.indexOf("Ziak")), 0), Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0, 0));
    QVERIFY(!m->data(m->index(int(listed.indexOf("Editor")), 0), Qt::ForegroundRole).isValid());
    QCOMPARE(m->data(m->index(int(listed.indexOf("Editor")), 3), Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // A title click tells that the order is fixed and keeps it.
    Q_EMIT grid.frSMDBGrid1->SMDBGrid->filterHeader()->sectionClicked(3);
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Zmena triedenia zoznamu nie je povolená.")});
    QCOMPARE(names(grid), listed);
    QCOMPARE(m->boldTitle(), 0);
    shot(&grid, QStringLiteral("pouzivatelia"));
}

void tst_UsersGrid::failedOpenClosesList()
{
    TfUsersGrid grid;
    // An invalid database makes the list's SELECT fail on show. A single error message quotes the
    // statement, and the window then closes, which QTRY waits for.
    grid.frSMDBGrid1->SMDBGridDataSource->setDatabase(QSqlDatabase());
    grid.show();
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().startsWith(QStringLiteral("Chybný príkaz:\r\nSELECT Name, Logins_Disabled")),
             qPrintable(m_dialogs->errors.first()));
    QTRY_VERIFY(!grid.isVisible());
}

void tst_UsersGrid::newAccountChecks()
{
    TfUsersGrid grid;
    openList(grid);
    QStringList focus;
    onDetail([&](TfUsersDetail *d) {
        // The checks run in an inner lambda, so a failing QCOMPARE returns from it alone and the
        // outer code still closes the dialog instead of leaving the modal loop waiting.
        [&] {
            QCOMPARE(d->windowTitle(), QStringLiteral("Nový používateľ"));
            QVERIFY(!d->btnUlozit->isEnabled());
            QVERIFY(d->chkActive->isChecked() && d->chkList->isChecked());
            shot(d, QStringLiteral("novy-pouzivatel"));
            // This name differs from the existing AdsSys only in letter case, so the save is
            // refused and focus goes back to the name.
            type(d->EditDadozUsername, QStringLiteral("aDsSyS"));
            d->btnUlozitClick();
            focus << (d->focusWidget() == d->EditDadozUsername ? "name" : "elsewhere");
            type(d->EditDadozUsername, QStringLiteral("novy"));
            type(d->EditDadozHeslo1, QStringLiteral("abc"));
            // The passwords do not match: both fields are cleared and focus moves to the first
            // one.
            type(d->EditDadozHeslo2, QStringLiteral("abd"));
            d->btnUlozitClick();
            QVERIFY(d->EditDadozHeslo1->text().isEmpty() && d->EditDadozHeslo2->text().isEmpty());
            focus << (d->focusWidget() == d->EditDadozHeslo1 ? "password" : "elsewhere");
            d->chkEdit->click();
            d->chkEdit->click();
            QVERIFY(d->chkList->isChecked());   // unticking the edit right keeps the view right
            // Turning the view right off is refused with a warning, and the box stays checked.
            d->chkList->click();
            QVERIFY(d->chkList->isChecked());
        }();
        d->btnKoniec->click();   // answered No: nothing saved
        return d->result();
    });
    // Set before the command runs, so the creation question is answered No.
    m_dialogs->answer = QMessageBox::No;
    grid.mnuNovy->trigger();
    QCOMPARE(focus, QStringList({"name", "password"}));
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Prihlasovacie meno /konto/ \"aDsSyS\" už existuje !")});
    QCOMPARE(m_dialogs->warnings, QStringList({QStringLiteral("Zadané heslá sa nezhodujú. Znova zadajte heslá do obidvoch polí"),
                                              QStringLiteral("Právo prezerať údaje musí byť zapnuté !")}));
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Vytvoriť používateľské konto \"novy\" ?")});
    QVERIFY(!names(grid).contains(QStringLiteral("novy")));
    QVERIFY(!m_dm->btn_OK);
}

void tst_UsersGrid::newAccountLogsIn()
{
    // A password full of quotes and semicolons must reach the server as plain data; the login with
    // it afterwards proves that it did.
    const QString password = QStringLiteral("a'\";DROP ROLE x;--");
    TfUsersGrid grid;
    openList(grid);
    onDetail([&](TfUsersDetail *d) {
        type(d->EditDadozUsername, QStringLiteral("jana"));
        d->chkEdit->click();
        type(d->EditDadozHeslo1, password);
        type(d->EditDadozHeslo2, password);
        d->btnUlozitClick();
        return d->result();
    });
    grid.mnuNovy->trigger();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('|'))));
    QCOMPARE(lastLog(), QStringLiteral("Vytváram nové používateľské konto \"jana\"...[OK]"));
    QCOMPARE(grid.currentName(), QStringLiteral("jana"));
    const auto rights = logIn(QStringLiteral("jana"), password);
    // value_or picks the default that fails, so a missing flag cannot pass. The edit right ticked
    // above shows up as IsPower.
    QVERIFY(rights && rights->IsPower.value_or(false) && !rights->IsAdmin.value_or(true));
    QVERIFY(!canLogIn(QStringLiteral("jana"), QStringLiteral("a")));
    // Admin still logs in with its empty password, so creating the account left other logins as
    // they were.
    QVERIFY(canLogIn(QStringLiteral("Admin"), QString()));
}

void tst_UsersGrid::newAccountNameWithDiacritics()
{
    TfUsersGrid grid;
    openList(grid);
    QString typed;
    onDetail([&](TfUsersDetail *d) {
        // Letters beyond ASCII arrive as text, as an input method delivers them.
        type(d->EditDadozUsername, QStringLiteral("x"));
        d->EditDadozUsername->selectAll();
        d->EditDadozUsername->insert(typed);
        type(d->EditDadozHeslo1, QStringLiteral("h"));
        type(d->EditDadozHeslo2, QStringLiteral("h"));
        d->btnUlozitClick();
        // A refused save leaves the detail open, so it is closed as Rejected for the modal run to
        // end.
        if (d->isVisible())
            d->done(QDialog::Rejected);   // refused: closed without the question
        return d->result();
    });
    // The hook reads typed by reference, so it must be set before each trigger.
    typed = QStringLiteral("Ľubica");
    grid.mnuNovy->trigger();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('|'))));
    QCOMPARE(grid.currentName(), typed);
    // The login succeeds with the letter case reversed, including the non-ASCII first letter.
    QVERIFY(canLogIn(QStringLiteral("ľUBICA"), QStringLiteral("h")));

    // Fifty letters with diacritics fit the edit but not the server's role name: the message says why.
    typed = QStringLiteral("ž").repeated(50);
    grid.mnuNovy->trigger();
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("je príliš dlhé: databázový server pripúšťa najviac 51 znakov")),
             qPrintable(m_dialogs->errors.first()));
    QVERIFY(!names(grid).contains(typed));
}

void tst_UsersGrid::rightsClosedByCloseBox_data()
{
    // The answer given to the question on close, and whether Editor still holds the edit right
    // afterwards.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("edit");
    QTest::newRow("No keeps the account") << int(QMessageBox::No) << true;
    QTest::newRow("Yes changes it") << int(QMessageBox::Yes) << false;
}

void tst_UsersGrid::rightsClosedByCloseBox()
{
    QFETCH(int, answer);
    QFETCH(bool, edit);
    TfUsersGrid grid;
    openList(grid);
    QVERIFY(grid.locateName(QStringLiteral("Editor")));
    onDetail([&](TfUsersDetail *d) {
        [&] {
            QCOMPARE(d->windowTitle(), QStringLiteral("Zmena prístupových práv"));
            QVERIFY(d->chkActive->isChecked() && d->chkEdit->isChecked() && d->chkList->isChecked());
            QVERIFY(d->gbHeslo->isHidden());
            QVERIFY(d->EditDadozUsername->isReadOnly());
            shot(d, QStringLiteral("prava"));
        }();
        d->chkEdit->click();
        // Closing with the close box instead of a button still asks the question: No keeps the
        // stored right, Yes saves the unticked one.
        d->close();
        return d->result();
    });
    m_dialogs->answer = QMessageBox::StandardButton(answer);
    grid.mnuPristupovePrava->trigger();
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Zmeniť konto používateľa \"Editor\" ?")});
    QCOMPARE(isPower(QStringLiteral("Editor")), edit ? QStringLiteral("true") : QStringLiteral("false"));
    GridModel *m = grid.frSMDBGrid1->SMDBGridDataSource;
    // The right is checked in the database and in the grid row, and the selection stays on Editor.
    QCOMPARE(m->value(grid.frSMDBGrid1->currentRow(), QStringLiteral("isPower")).toBool(), edit);
    QCOMPARE(grid.currentName(), QStringLiteral("Editor"));
    if (!edit)   // back as it was for the other tests
        DbCall(m_dm->RAConnection(), QStringLiteral("sp_UpdateUser"))
            .set(QStringLiteral("UserName"), QStringLiteral("Editor"))
            .set(QStringLiteral("isEdit"), true)
            .exec();
}

void tst_UsersGrid::ownPassword()
{
    // runZmenaHesla changes the password of whoever is logged in, so the data module reconnects as
    // the view-only account.
    m_dm->RAConnect(QStringLiteral("Citatel"), QStringLiteral("stare"));
    auto change = [&](const QString &password) {
        onDetail([&](TfUsersDetail *d) {
            [&] {
                QCOMPARE(d->EditDadozUsername->text(), QStringLiteral("Citatel"));
                QVERIFY(d->gbPrava->isHidden());
                shot(d, QStringLiteral("zmena-hesla"));
            }();
            // For an empty password, the first field gets "x" and is cleared only after the second
            // field has been typed, so both fields end empty and each has received key edits.
            type(d->EditDadozHeslo1, password.isEmpty() ? QStringLiteral("x") : password);
            type(d->EditDadozHeslo2, password);
            if (password.isEmpty())
                type(d->EditDadozHeslo1, password);
            d->btnUlozitClick();
            return d->result();
        });
        return TfUsersDetail::runZmenaHesla();
    };
    QCOMPARE(change(QStringLiteral("nove")), int(QDialog::Accepted));
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('|'))));
    QCOMPARE(lastLog(), QStringLiteral("Aktualizujem heslo používateľa \"Citatel\"...[OK]"));
    QVERIFY(canLogIn(QStringLiteral("Citatel"), QStringLiteral("nove")));
    QVERIFY(!canLogIn(QStringLiteral("Citatel"), QStringLiteral("stare")));
    m_dm->RAReconnect();   // with the new password

    QCOMPARE(change(QString()), int(QDialog::Accepted));
    QVERIFY(canLogIn(QStringLiteral("Citatel"), QString()));
    m_dm->RAReconnect();
    // A reconnection with the empty password still works.
    QVERIFY(m_dm->isRAConnected());

    // Another user's password is the administrators' business: refused, the form stays open.
    onDetail([&](TfUsersDetail *d) {
        d->EditDadozUsername->setText(QStringLiteral("Editor"));
        type(d->EditDadozHeslo1, QStringLiteral("cudzie"));
        type(d->EditDadozHeslo2, QStringLiteral("cudzie"));
        d->btnUlozitClick();
        const bool open = d->isVisible();
        d->done(QDialog::Rejected);
        // 42 marks that the form was still open after the save, which is the expected refusal.
        return open ? 42 : d->result();
    });
    QCOMPARE(TfUsersDetail::runZmenaHesla(), 42);
    QCOMPARE(m_dialogs->errors.size(), 1);
    // The update was attempted and logged without [OK], and Editor keeps its seeded password.
    QVERIFY(lastLog().startsWith(QStringLiteral("Aktualizujem heslo používateľa \"Editor\"...")));
    QVERIFY(!lastLog().endsWith(QStringLiteral("[OK]")));
    QVERIFY(canLogIn(QStringLiteral("Editor"), QStringLiteral("e1")));
}

void tst_UsersGrid::deleteLastAndPrint()
{
    // Wires list printing as the program does at startup, so the print command reaches the report
    // preview.
    StartupWiring::installListPrinting();
    TfUsersGrid grid;
    openList(grid);
    const QStringList listed = names(grid);
    const QString last = listed.constLast();
    // Deleting the final row checks that the selection moves to the row that becomes last.
    QVERIFY(grid.locateName(last));
    const int before = grid.recordCount();
    grid.mnuVymazat->trigger();
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Vymazať používateľské konto \"%1\" ?").arg(last)});
    QCOMPARE(lastLog(), QStringLiteral("Mažem konto používateľa \"%1\"...[OK]").arg(last));
    QCOMPARE(grid.recordCount(), before - 1);
    QCOMPARE(names(grid), listed.mid(0, before - 1));
    QCOMPARE(grid.frSMDBGrid1->currentRow(), grid.recordCount() - 1);
    QCOMPARE(grid.Current_UserName, names(grid).constLast());
    QCOMPARE(grid.frSMDBGrid1->Footer->cell(2), QString::number(before - 1));

    const QString pdf = m_root.filePath(QStringLiteral("uzivatelia.pdf"));
    // The hook saves the preview as a PDF and then rejects it, so no window waits for a person.
    ModalRunner::setHook([&](QDialog *d) {
        if (auto *preview = qobject_cast<ReportPreviewDialog *>(d))
            preview->savePdf(pdf);
        return int(QDialog::Rejected);
    });
    grid.mnuTlacit->trigger();
    // The flattened PDF text must contain the title and each name still listed.
    const QString text = PdfCheck::flat(pdf);
    QVERIFY2(text.contains(QStringLiteral("Zoznam používateľov databázy Tarvo - Lindar")), qPrintable(text));
    for (const QString &name : names(grid))
        QVERIFY2(text.contains(name), qPrintable(name + QLatin1Char(' ') + text));
}

// Names with diacritics and "ch" stand where the Slovak order puts them, as in every other list;
// the case of the first letter does not decide.
void tst_UsersGrid::namesInSlovakOrder()
{
    // Reuses the seeding connection that has stayed open since initTestCase.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("users_seed"));
    const QStringList added{QStringLiteral("zuzana"), QStringLiteral("Ľudmila"), QStringLiteral("Chrapko"),
                            QStringLiteral("Čaba"), QStringLiteral("hana")};
    for (const QString &name : added)
        DbCall(db, QStringLiteral("sp_CreateNewUser"))
            .set(QStringLiteral("UserName"), name)
            .set(QStringLiteral("Password"), LoginRoles::verifier(QStringLiteral("h"), Secrets::load()))
            .exec();
    TfUsersGrid grid;
    openList(grid);
    QStringList listed = names(grid);
    // The accounts are dropped right after reading the list, before any comparison that could
    // fail.
    for (const QString &name : added)
        DbCall(db, QStringLiteral("sp_DropUser")).set(QStringLiteral("UserName"), name).exec();
    // Keeps only the added names plus two seeded ones, because other rows depend on what earlier
    // tests created.
    listed.removeIf([&](const QString &n) { return !added.contains(n) && n != QLatin1String("Citatel")
                                                   && n != QLatin1String("Editor"); });
    // In this order Č comes after C, ch after h and Ľ after L, while lowercase "hana" falls
    // between "Editor" and "Chrapko" regardless of case.
    QCOMPARE(listed, QStringList({"Citatel", "Čaba", "Editor", "hana", "Chrapko", "Ľudmila", "zuzana"}));
}

QTEST_MAIN(tst_UsersGrid)
#include "tst_UsersGrid.moc"
