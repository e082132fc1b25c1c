/*
 * Drives the login path of the main form and data module against a real database, through
 * LoginFixture::login, with a RecordingDialogs instance that captures every message box.
 * initTestCase makes a fresh root with a settings file listing two office codes, drops both test
 * schemas and seeds one code-list row. init then builds a new form, data module and dialogs for
 * each test, and swaps the data module's launcher so the creator runs in-process and is counted.
 * Results are read from the form's log lines, the recorded dialog texts, the connection state and
 * direct queries, so the tests depend on the exact log wording. Qt Test runs the slots in
 * declaration order: later tests reuse the schema and the "Citatel" user that earlier ones create.
 */
#include "DbConnection.h"
#include "DictionaryLocator.h"
#include "IniFile.h"
#include "LoginFixture.h"
#include "LoginRoles.h"
#include "Secrets.h"
#include "LogModel.h"
#include "SchemaTestSupport.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDBOpen.h"
#include "TfDM.h"

#include <QFile>
#include <QLabel>
#include <QSqlError>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "TAComboBox.h"

namespace {
// Matches the settings entry written in initTestCase and the seeded code-list row; kSchema is the
// schema the tests expect to be created for this code.
const QString kKod = QStringLiteral("523592");
const QString kSchema = QStringLiteral("obec_523592");
// An office whose code the settings do not know yet: the office record asks for the municipality.
const QString kSchemaZeros = QStringLiteral("obec_000000");
}

class tst_Login : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void newDictionaryIsCreatedAndLoggedIn();
    void wrongPasswordStaysLoggedOut();
    void userListWithoutAdministrator();
    void disabledTriggers_data();
    void disabledTriggers();
    void officeCodeChosenForZeros();

private:
    // Defaults to kKod; only officeCodeChosenForZeros passes another code.
    void login(const QString &user, const QString &password, const QString &kod = kKod);
    static QString adminValue(const QString &sql);
    // Joins the whole log with newlines, so contains() can match a phrase anywhere in it.
    QString log() const { return m_form->logModel()->lines().join(QLatin1Char('\n')); }
    // Only used as failure text, to show the last lines of the log when a check fails.
    QString tail() const { return m_form->logModel()->lines().mid(m_form->logModel()->rowCount() - 8).join(QLatin1Char('\n')); }

    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    // Incremented by the launcher installed in init and reset there, so each test sees only its
    // own creator runs.
    int m_creatorRuns = 0;
};

void tst_Login::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    SchemaTestSupport::ensureCodeLists();
    // Both schemas are dropped up front, so the first login for each code has to run the creator.
    TestSupport::dropSchema(kSchema);
    TestSupport::dropSchema(kSchemaZeros);
    IniFile ini(m_root.filePath(QStringLiteral("Lindar.ini")));
    ini.setBool(QStringLiteral("Form"), QStringLiteral("Maximized"), false);
    ini.setValue(QStringLiteral("Params"), QStringLiteral("DataPath"), TestSupport::dataPath());
    ini.setInt(QStringLiteral("Params"), QStringLiteral("ConnType"), 0);
    ini.setValue(QStringLiteral("Params"), QStringLiteral("iKalendar"), QStringLiteral("0"));
    // Each entry is "name;number"; newDictionaryIsCreatedAndLoggedIn expects the number part to
    // come back as DetailICO.
    ini.setValue(QStringLiteral("ZoznamObci"), kKod, QStringLiteral("Testovo;00123456"));
    // Known only for officeCodeChosenForZeros, which logs in with this code.
    ini.setValue(QStringLiteral("ZoznamObci"), QStringLiteral("000000"), QStringLiteral("Nová obec;00999999"));
    QVERIFY(ini.save());
    {
        // The block destroys the database handle and query before the named connection is closed
        // below.
        QSqlDatabase db = TestSupport::adminConnection(QStringLiteral("login_seed"));
        QSqlQuery q(db);
        // ON CONFLICT DO NOTHING lets the seed run again when the row is already there.
        QVERIFY(q.exec(QStringLiteral(
            "INSERT INTO linktokodrix.obce (idobce, datkp, nazpls, nazpln, idokres, idkraj, psc, mesto1) "
            "VALUES ('523592', NULL, 'Testovo', NULL, '101', '1', '90001', '0') ON CONFLICT DO NOTHING")));
    }
    DbConnection::close(QStringLiteral("login_seed"));
}

void tst_Login::init()
{
    m_creatorRuns = 0;
    m_dialogs = new RecordingDialogs;
    m_form = new TMainForm;
    m_dm = new TfDM;
    // The creator runs in-process here, through the creators' own run code.
    m_dm->launcher = [this](QWidget *, const QString &program, const QStringList &arguments) {
        QVERIFY(program.endsWith(QStringLiteral("crCivan14")));
        QCOMPARE(arguments.value(2), QStringLiteral("Lindar"));
        ++m_creatorRuns;
        SchemaTestSupport::runCreator(CreatorConfig::municipality(), arguments.value(0));
    };
}

void tst_Login::cleanup()
{
    delete m_dm;
    delete m_form;
    delete m_dialogs;
}

void tst_Login::login(const QString &user, const QString &password, const QString &kod)
{
    LoginFixture::login(*m_form, *m_dm, kod, user, password);
}

void tst_Login::newDictionaryIsCreatedAndLoggedIn()
{
    // An empty password is the one that works for Admin in these tests.
    login(QStringLiteral("Admin"), QString());
    // Exactly one creator run, because initTestCase dropped the schema.
    QCOMPARE(m_creatorRuns, 1);
    QVERIFY2(m_dm->isMunicipalityLoggedIn(), qPrintable(tail() + m_dialogs->errors.join(QLatin1Char('|')) + m_dialogs->infos.join(QLatin1Char('|'))));
    QCOMPARE(m_dm->DetailKodObce, kKod);
    QCOMPARE(m_dm->DetailICO, QStringLiteral("00123456"));
    QVERIFY2(m_dm->DetailEdit, qPrintable(tail() + QStringLiteral(" P%1A%2").arg(m_form->User_isPower).arg(m_form->User_IsAdmin)));
    QCOMPARE(m_form->pnlUserName->text(), QStringLiteral("Admin"));
    QVERIFY(log().contains(QStringLiteral("Aktualizujem záznam v tabuľke OcU...[OK]")));
    QVERIFY(log().contains(QStringLiteral("Kontrola stavu zapnutia spúšťačov (triggerov) DB...[OK]")));
    // The new record leads to exactly one question, the one for database maintenance; nothing else
    // may be asked.
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Spustiť údržbu databázy ?")});   // new office record
    QSqlQuery q(m_dm->RAConnection());
    QVERIFY(q.exec(QStringLiteral("SELECT KodObce, Obyv512_Od >= '2012', Obyv512Deti_Od >= '2016' FROM OcU")) && q.next());
    QCOMPARE(q.value(0).toString(), kKod);
    QVERIFY(q.value(1).toBool() && q.value(2).toBool());
    QVERIFY(m_form->miBeznaEvidencia->menuAction()->isEnabled());
    // The panel line arrives later than the login itself, so it is polled for with QTRY_VERIFY.
    QTRY_VERIFY(log().contains(QStringLiteral("Aktualizujem panel počtu obyvateľov... [OK]")));
    QCOMPARE(m_form->lblTP->text(), QStringLiteral("0"));
    QVERIFY(m_form->pnlcTP->isHidden());
}

void tst_Login::wrongPasswordStaysLoggedOut()
{
    login(QStringLiteral("Admin"), QStringLiteral("zle-heslo"));
    QCOMPARE(m_creatorRuns, 0);
    const QStringList lines = m_form->logModel()->lines();
    // Searches from the end for the last connection line, which carries the error text appended to
    // it.
    const QString line = *std::find_if(lines.rbegin(), lines.rend(), [](const QString &l) {
        return l.startsWith(QStringLiteral("Pripájam databázu "));
    });
    QVERIFY2(line.endsWith(QStringLiteral("Pri prihlásení používateľa došlo k chybe. Meno používateľa alebo heslo "
                                          "nie je správne ! [Kód: 7078]")),
             qPrintable(line));
    // Exactly one error box is shown for the bad password.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(!m_dm->isRAConnected());
    QVERIFY(!m_dm->isMunicipalityLoggedIn());
    QVERIFY2(!m_form->miBeznaEvidencia->menuAction()->isEnabled(), qPrintable(m_dm->DetailId + QString::number(m_dm->isRAConnected()) + QString::number(m_form->miBeznaEvidencia->isEnabled())));
    // One connection attempt only: no later step reconnects.
    QCOMPARE(log().count(QStringLiteral("Pripájam databázu ")), 1);
}

// Opens a named admin connection to kSchema. It returns the first column of the first row, or the
// database error wrapped in angle brackets, so a failed QCOMPARE shows why the query failed.
QString tst_Login::adminValue(const QString &sql)
{
    QString result;
    {
        // The block destroys the handle and the query before the connection is closed below.
        QSqlDatabase db = TestSupport::adminConnection(QStringLiteral("login_admin"), QStringLiteral("lindar14"), kSchema);
        QSqlQuery q(db);
        result = q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<%1>").arg(q.lastError().text());
    }
    DbConnection::close(QStringLiteral("login_admin"));
    return result;
}

// The dialog's user list needs no administrator password: with a wrong one on this computer the
// names still come, from the municipality's user-list role.
void tst_Login::userListWithoutAdministrator()
{
    // Creates the user "Citatel" with password "c1"; the disabledTriggers rows later log in with
    // the same name and password.
    QCOMPARE(adminValue(QStringLiteral("SELECT 'ok' FROM sp_CreateNewUser(UserName => 'Citatel', Password => '%1', isEdit => false)")
                            .arg(LoginRoles::verifier(QStringLiteral("c1"), Secrets::load()))),
             QStringLiteral("ok"));
    Secrets secrets = Secrets::load();
    // A wrong administrator password is written to disk, so the listing below cannot succeed
    // through the administrator.
    secrets.adminPassword = QStringLiteral("nie-je-to-heslo");
    QVERIFY(secrets.save(Secrets::defaultFile()));
    TAComboBox combo;
    combo.setEditable(true);
    // The typed name is lower case, yet the list holds "Citatel" as the database stores it.
    combo.setEditText(QStringLiteral("citatel"));
    bool close = false;
    m_dm->AdsSysConnectPath = DictionaryLocator::municipalityPath(TestSupport::dataPath(), kKod);
    m_dm->AComboBoxUName_Napln(&combo, close);
    // Removed before the checks, because a failing QVERIFY returns at once and would leave the bad
    // password for the tests that follow.
    QFile::remove(Secrets::defaultFile());
    QVERIFY(!close);
    QStringList names;
    for (int i = 0; i < combo.count(); ++i)
        names << combo.itemText(i);
    // The three names come back in this order: the two built-in users and the one made above.
    QCOMPARE(names, QStringList({"Admin", "AdsSys", "Citatel"}));
    QCOMPARE(m_form->logModel()->lines().last(), QStringLiteral("Zisťujem zoznam používateľov...(3)"));
    // The temporary connection used for the list must be gone once the combo is filled.
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("UserListConnection")));

    // A municipality without its dictionary has no list; the dialog goes on with a typed name.
    m_dm->AdsSysConnectPath = DictionaryLocator::municipalityPath(TestSupport::dataPath(), QStringLiteral("523593"));
    // The code 523593 has no dictionary, so the call sets close, leaves the combo empty and logs a
    // count of 0.
    m_dm->AComboBoxUName_Napln(&combo, close);
    QVERIFY(close);
    QCOMPARE(combo.count(), 0);
    QCOMPARE(m_form->logModel()->lines().last(), QStringLiteral("Zisťujem zoznam používateľov...(0)"));
}

// Triggers switched off (an interrupted restore): a user with the edit right switches them on, a
// view-only user is warned and logged out, and they stay off.
void tst_Login::disabledTriggers_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("restored");
    QTest::newRow("view-only user") << "Citatel" << "c1" << false;
    QTest::newRow("Admin") << "Admin" << "" << true;
}

void tst_Login::disabledTriggers()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, restored);
    // Each data row starts from switched-off triggers, whatever the previous row left.
    QCOMPARE(adminValue(QStringLiteral("SELECT 'ok' FROM sp_DisableTriggers()")), QStringLiteral("ok"));
    login(user, password);
    QVERIFY2(log().contains(QStringLiteral("Aktualizujem panel \"Prihlásený používateľ\".../%1/... [OK]").arg(user)),
             qPrintable(tail()));
    if (restored) {
        QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Automatické spúšťanie triggerov obnovené.")});
        QVERIFY(m_dialogs->warnings.isEmpty());
        QVERIFY(log().contains(QStringLiteral("Kontrola stavu zapnutia spúšťačov (triggerov) DB...spúšťanie triggerov zapnuté")));
        QVERIFY(m_dm->isMunicipalityLoggedIn());
        QVERIFY(m_form->miBeznaEvidencia->menuAction()->isEnabled());
        // The trigger state is checked over a separate admin connection, not through the user's
        // own session.
        QCOMPARE(adminValue(QStringLiteral("SELECT lindar_triggers_disabled()")), QStringLiteral("false"));
    } else {
        QCOMPARE(m_dialogs->warnings, QStringList{QStringLiteral("Automatické spúšťanie triggerov databázy je vypnuté\r\n"
                                                                 "Pre odstránenie problému sa prihláste do databázy ako \"Admin\"")});
        QVERIFY(log().contains(QStringLiteral("Kontrola stavu zapnutia spúšťačov (triggerov) DB...[Chyba] - Triggery sú vypnuté")));
        QVERIFY(!m_dm->isRAConnected());
        QVERIFY(!m_dm->isMunicipalityLoggedIn());
        QVERIFY(!m_form->miBeznaEvidencia->menuAction()->isEnabled());
        QCOMPARE(adminValue(QStringLiteral("SELECT lindar_triggers_disabled()")), QStringLiteral("true"));
    }
}

// The office code "000000": the dictionary is made for it, and its office record takes the
// municipality picked then; without a pick the login ends.
void tst_Login::officeCodeChosenForZeros()
{
    // pickObec is still unset, so the office record gets no municipality and the login is cut off,
    // though the creator has already run.
    login(QStringLiteral("Admin"), QString(), QStringLiteral("000000"));
    QCOMPARE(m_creatorRuns, 1);
    QVERIFY2(log().contains(QStringLiteral("Aktualizujem záznam v tabuľke OcU...[Chyba] - Prerušené používateľom !")),
             qPrintable(tail()));
    QVERIFY(!m_dm->isMunicipalityLoggedIn());
    QVERIFY(!m_dm->isRAConnected());

    int picks = 0;
    // Stands in for the municipality picker: it sets Current_Obec to kKod and reports acceptance.
    m_dm->pickObec = [&] {
        ++picks;
        m_dm->Current_Obec = kKod;
        return int(QDialog::Accepted);
    };
    login(QStringLiteral("Admin"), QString(), QStringLiteral("000000"));
    QCOMPARE(picks, 1);
    // Still 1: the dictionary made by the first attempt is reused, so the second login runs no
    // creator.
    QCOMPARE(m_creatorRuns, 1);
    QVERIFY2(m_dm->isMunicipalityLoggedIn(), qPrintable(tail()));
    // DetailId takes the picked code while DetailKodObce keeps the zeros code.
    QCOMPARE(m_dm->DetailId, kKod);
    QCOMPARE(m_dm->DetailKodObce, QStringLiteral("000000"));
    QSqlQuery q(m_dm->RAConnection());
    QVERIFY(q.exec(QStringLiteral("SELECT current_schema(), KodObce, vObci FROM OcU")) && q.next());
    QCOMPARE(q.value(0).toString(), kSchemaZeros);
    QCOMPARE(q.value(1).toString(), kKod);
    QCOMPARE(q.value(2).toString().trimmed(), QStringLiteral("Testovo"));
    // The connection is closed before the schema is dropped, and the drop lets the test run again
    // from scratch.
    m_dm->RADisconnect();
    TestSupport::dropSchema(kSchemaZeros);
}

QTEST_MAIN(tst_Login)
#include "tst_Login.moc"
