/*
 * Tests the tool that converts version 1.3 municipality registers into version 1.4, using real
 * PostgreSQL databases. Before each test, init gives the test a fresh installation root, a dialog
 * recorder and no saved log, drops lindar13 and every obec_<code> schema, and creates the 1.3 code
 * lists again. Helpers then write the ini, build a filled 1.3 register and start a run. Most tests
 * judge the outcome from three things: the log lines the window returns, md5 checksums of the
 * tables and single-value SQL queries. The remaining tests check window state, closing, version
 * refusal and log colours without converting anything.
 */
#include "BackupStore.h"
#include "DbConnection.h"
#include "DictionaryLocator.h"
#include "IniFile.h"
#include "Installation.h"
#include "LogListView.h"
#include "LogModel.h"
#include "LoginRoles.h"
#include "ReinstScripts.h"
#include "SchemaTestSupport.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TdmReinstDB14.h"
#include "TfDM.h"
#include "TfReinstDB14.h"
#include "TfZaloha.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace SchemaTestSupport;

// The conversion tool against the run's cluster: municipalities built as version 1.3 in database
// lindar13 are converted into lindar14, emptied and converted again.
class tst_ReinstDB14 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void convertsAndKeepsTheOldDatabase();
    void convertedRegisterBacksUpAndRestores();
    void rerunStopsUntilEmptied();
    void refillsTablesThatHoldRows();
    void emptyingKeepsATableItCannotEmpty();
    void refusedRowRollsBackTheMunicipality();
    void creatorBesideOldDictionary();
    void missingCodeListsStartTheCreator();
    void savedLogShownAtNextStart();
    void emptyingRefusedForNewerVersion_data();
    void emptyingRefusedForNewerVersion();
    void connectionTypes_data();
    void connectionTypes();
    void closing();
    void lineColours_data();
    void lineColours();

private:
    void writeIni(const QStringList &municipalities, int connType = 0);
    void build13(const QString &code, bool withData = true);
    QStringList run();
    QString convertFixture();   // the 1.3 fixture converted; the checksum of the new tables
    QSqlDatabase db(const QString &database, const QString &schema);
    QString checksum(const QString &database, const QString &schema);
    static void dropOldDatabase();
    static void dropNew(const QString &code);

    // Owns the temporary root that useFreshRoot points the installation at, so each test's ini and
    // log files live in a new directory.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    // The window and data module are created by run() on first use and kept until cleanup, so
    // later runs and DeleteAll calls in the same test act on the same objects.
    std::unique_ptr<TfReinstDB14> m_window;
    std::unique_ptr<TdmReinstDB14> m_dm;
};

namespace {

// Each code appears as a key in the ini's [ZoznamObci] section and, prefixed with obec_, as the
// schema name in both databases.
const QString kObec = QStringLiteral("523500");
const QString kDruha = QStringLiteral("523501");
const QString kBez = QStringLiteral("523502");   // has no old database
// build13 creates this user in the old register, and the tests then log in to the new dictionary
// with the same plain password.
const QString kUser = QStringLiteral("Jana");
const QString kPassword = QStringLiteral("tajne-heslo");

// A 1.3 register: three addresses with district assignment mode 2 and district 7 typed on
// address 9, permanent and temporary residents, a voting certificate, archive rows, a building.
// Written without triggers, with consistent residence flags.
const QStringList kData{
    "SET LOCAL session_replication_role = replica",
    "INSERT INTO ocu(kodobce, vobci, okrskydef, udrzba, idadresa) VALUES ('%1', 'v Testove', 2, false, 5)",
    "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Dolná Ves')",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, okrsok) VALUES "
    "(5, '%1', '0001', 5, '0001', 1), (9, '%1', '0001', 9, '0001', 7), (12, '%1', '0001', 12, '0001', 1)",
    "INSERT INTO budovy(idcisdomu, idobce, idcobce, cisdomu) VALUES (7, '%1', '0001', 9)",
    "INSERT INTO okrsky(okrsok, nazvolm, idadresa) VALUES (7, 'Kultúrny dom', 9)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, tp, pp) VALUES "
    "('850101', '1234', 'Novák', 'Ján', '1985-01-01', true, true, false), "
    "('900202', '2345', 'Kováčová', 'Eva', '1990-02-02', true, false, true), "
    "('700303', '3456', 'Horváth', 'Peter', '1970-03-03', true, true, true)",
    "INSERT INTO tp(rc1, rc2, idadresa) VALUES ('850101', '1234', 9), ('700303', '3456', 5)",
    "INSERT INTO pp(rc1, rc2, idadresa, datprihl, pp_do) VALUES "
    "('900202', '2345', 12, '2020-01-01', '2030-01-01'), ('700303', '3456', 9, '2021-01-01', '2031-01-01')",
    "INSERT INTO vpreukaz(druhvolby, datumvolby, rc1, rc2, tp_obec, okrsok, datumvydania) VALUES "
    "(1, '2023-09-30', '850101', '1234', 'Testovo', 7, '2023-09-01')",
    "INSERT INTO vyradtp(rc1, rc2, priezv, meno, datnar, tp_datprihl, tp_datskonc) VALUES "
    "('600101', '1111', 'Zomrelý', 'Jozef', '1940-01-01', '1960-01-01', '2019-05-05')",
};

// The checksum compares these tables in this fixed order, and rerunStopsUntilEmptied checks that
// each of them is empty after DeleteAll.
const QStringList kTables{"castiobc", "ulice", "ocu", "adresy", "budovy", "okrsky", "okr_def", "osoby", "tp",
                          "pp", "zp", "ctp", "vpreukaz", "vyradum", "vyradtp", "vyradpp", "vyradzp", "psd"};

QString dataDir()
{
    // The trailing slash lets callers append folder names directly, as in dataDir() +
    // "Lindar-14/", and matches the DataPath that writeIni stores.
    return TestSupport::dataPath() + QLatin1Char('/');
}

} // namespace

void tst_ReinstDB14::dropOldDatabase()
{
    {
        // Connects to the postgres maintenance database because a database cannot be dropped from
        // a connection to itself, and WITH (FORCE) ends any sessions still attached to lindar13.
        QSqlDatabase maint = TestSupport::adminConnection(QStringLiteral("tr_maint"), QStringLiteral("postgres"));
        QSqlQuery q(maint);
        QVERIFY2(q.exec(QStringLiteral("DROP DATABASE IF EXISTS lindar13 WITH (FORCE)")), qPrintable(q.lastError().text()));
    }
    // The inner scope destroys the database handle and the query before the named connection is
    // closed.
    DbConnection::close(QStringLiteral("tr_maint"));
}

void tst_ReinstDB14::dropNew(const QString &code)
{
    // Each municipality's new dictionary is a schema named obec_<code>, so dropping it removes
    // that municipality completely.
    TestSupport::dropSchema(QStringLiteral("obec_") + code);
}

void tst_ReinstDB14::initTestCase()
{
    // Runs once for the whole test run, while init rebuilds the 1.3 code lists for every test
    // because lindar13 is dropped each time.
    ensureCodeLists();
}

void tst_ReinstDB14::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    TestSupport::useFreshRoot(*m_root);
    m_dialogs = std::make_unique<RecordingDialogs>();
    // With a saved log present, a newly shown window displays that log instead of running a
    // conversion (see savedLogShownAtNextStart and closing), so removing it makes each test start
    // from a real run.
    QFile::remove(TfReinstDB14::logFilePath());
    dropOldDatabase();
    for (const QString &code : {kObec, kDruha, kBez})
        dropNew(code);
    runCreator(CreatorConfig::codeLists(), DictionaryLocator::codeListPath(TestSupport::dataPath(), 1, 3));
}

void tst_ReinstDB14::cleanup()
{
    // The data module is built from a reference to the window, so it is destroyed first and never
    // outlives the window.
    m_dm.reset();
    m_window.reset();
    // Every test connection is named with the tr_ prefix, and db() reuses a connection by name.
    // Closing them all keeps the next test from getting a handle to a database or schema that has
    // since been dropped.
    for (const QString &name : QSqlDatabase::connectionNames())
        if (name.startsWith(QLatin1String("tr_")))
            DbConnection::close(name);
    dropOldDatabase();
    for (const QString &code : {kObec, kDruha, kBez})
        dropNew(code);
    m_dialogs.reset();
}

void tst_ReinstDB14::cleanupTestCase()
{
    dropOldDatabase();
}

void tst_ReinstDB14::writeIni(const QStringList &municipalities, int connType)
{
    QFile f(Installation::lindarIni());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // For example, writeIni({"523500"}) with connType 0 produces the lines DataPath=<dataDir>,
    // ConnType=0, then the section header and 523500=Obec 523500;00123456.
    QString text = QStringLiteral("[Params]\nDataPath=%1\nConnType=%2\n[ZoznamObci]\n").arg(dataDir()).arg(connType);
    for (const QString &code : municipalities)
        text += code + QStringLiteral("=Obec ") + code + QStringLiteral(";00123456\n");
    f.write(text.toUtf8());
}

QSqlDatabase tst_ReinstDB14::db(const QString &database, const QString &schema)
{
    // For example, database lindar13 with schema obec_523500 gives the name
    // tr_lindar13_obec_523500, which convertsAndKeepsTheOldDatabase closes by this exact name.
    const QString name = QStringLiteral("tr_") + database + QLatin1Char('_') + schema;
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    return TestSupport::adminConnection(name, database, schema);
}

void tst_ReinstDB14::build13(const QString &code, bool withData)
{
    // Creates the empty 1.3 dictionary at the municipality's 1.3 path. When withData is false, the
    // register stays empty and has no user.
    ReinstScripts::createVersion13(DictionaryLocator::municipalityPath(TestSupport::dataPath(), code, 1, 3), 0);
    if (!withData)
        return;
    QSqlDatabase old = db(QStringLiteral("lindar13"), QStringLiteral("obec_") + code);
    // SET LOCAL in kData only takes effect inside a transaction, so the replica role, which turns
    // triggers off, covers exactly these inserts and ends at commit.
    QVERIFY(old.transaction());
    for (const QString &sql : kData) {
        QSqlQuery q(old);
        // Only statements that contain %1 get the code substituted, because QString::arg warns
        // when a string has no placeholder.
        QVERIFY2(q.exec(sql.contains(QLatin1String("%1")) ? sql.arg(code) : sql), qPrintable(q.lastError().text()));
    }
    QSqlQuery user(old);
    // The password is stored as the verifier that LoginRoles derives with the loaded secrets,
    // while later logins pass the plain kPassword to LoginRoles::forLogin.
    user.prepare(QStringLiteral("SELECT sp_CreateNewUser(UserName => :n, Password => :p, isEdit => true)"));
    user.bindValue(QStringLiteral(":n"), kUser);
    user.bindValue(QStringLiteral(":p"), LoginRoles::verifier(kPassword, Secrets::load()));
    QVERIFY2(user.exec(), qPrintable(user.lastError().text()));
    QVERIFY(old.commit());
}

// One conversion run as the import button starts it, answered Yes.
QStringList tst_ReinstDB14::run()
{
    // PrepareDirectories runs only when run() creates the window itself. A window made beforehand,
    // as in missingCodeListsStartTheCreator, is used exactly as it was set up.
    if (!m_window) {
        m_window = std::make_unique<TfReinstDB14>();
        m_dm = std::make_unique<TdmReinstDB14>(*m_window);
        m_window->setDataModule(m_dm.get());
        m_window->PrepareDirectories();
    }
    m_window->ImportDotaz = true;
    m_dm->Import();
    return m_window->logLines();
}

QString tst_ReinstDB14::convertFixture()
{
    writeIni({kObec});
    build13(kObec);
    // Returns an empty string when the fixture could not be built, and each caller checks
    // currentTestFailed before using the result.
    if (QTest::currentTestFailed())
        return {};
    run();
    return checksum(QStringLiteral("lindar14"), QStringLiteral("obec_") + kObec);
}

QString tst_ReinstDB14::checksum(const QString &database, const QString &schema)
{
    // For each table, the rows are sorted by their text form and joined with '|', then hashed. The
    // order makes the hash independent of physical row order, and coalesce gives an empty table
    // the md5 of '' rather than NULL. The result is one hash per table, joined with commas in
    // kTables order.
    QStringList sums;
    for (const QString &table : kTables)
        sums << value(db(database, schema),
                      QStringLiteral("SELECT md5(coalesce(string_agg(t::text, '|' ORDER BY t::text), '')) FROM %1 t").arg(table));
    return sums.join(QLatin1Char(','));
}

void tst_ReinstDB14::convertsAndKeepsTheOldDatabase()
{
    writeIni({kObec});
    build13(kObec);
    if (QTest::currentTestFailed())
        return;
    const QString oldSchema = QStringLiteral("obec_") + kObec;
    // The old register's checksum and its GetPocty counts are taken before the run, so the test
    // can later show that the run left them unchanged and that the new dictionary reports the same
    // counts.
    const QString before = checksum(QStringLiteral("lindar13"), oldSchema);
    const QString oldCounts = value(db(QStringLiteral("lindar13"), oldSchema),
                                    QStringLiteral("SELECT concat_ws(',', tp, pp, tpp, ctp) FROM GetPocty()"));
    DbConnection::close(QStringLiteral("tr_lindar13_") + oldSchema);

    const QStringList log = run();
    const QString all = log.join(QLatin1Char('\n'));
    // Every table's line: the old and the new count, equal, and the mark.
    static const QRegularExpression tableLine(QStringLiteral("^(\\S+)\\s+\\(\\s*(\\d+) zázn\\.\\) -> \\.\\.\\./(.*)\\(\\s*(\\d+) zázn\\.\\)\\.\\.\\.(.*)$"));
    QStringList copied;
    for (const QString &line : log) {
        const auto m = tableLine.match(line);
        if (!m.hasMatch())
            continue;
        copied << m.captured(1);
        QCOMPARE(m.captured(2), m.captured(4));
        QCOMPARE(m.captured(5), QStringLiteral("[OK]"));
        QVERIFY2(m.captured(3).trimmed().startsWith(QStringLiteral("Lindar-14/") + kObec + QLatin1Char('/')), qPrintable(line));
    }
    // The table names, in log order, must equal copyOrder exactly, so a table that was skipped,
    // repeated or copied out of order fails the test.
    QVERIFY2(copied == TdmReinstDB14::copyOrder(), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("Zmena štruktúry a verzie databázy Lindar na v1.4...[OK]")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("Osoby    (    3 zázn.) -> ")), qPrintable(all));
    // The code lists may lack their seed files here; the municipality itself has no error.
    QVERIFY2(!all.mid(all.indexOf(QStringLiteral("ORGANIZÁCIA"))).contains(QLatin1String("[Chyba")), qPrintable(all));

    const QSqlDatabase fresh = db(QStringLiteral("lindar14"), oldSchema);
    // Address 9 keeps district 7, which kData typed by hand alongside district assignment mode 2,
    // so the conversion copies districts as they are instead of working them out again.
    QCOMPARE(rows(fresh, QStringLiteral("SELECT idadresa, okrsok FROM adresy ORDER BY 1")),
             (QStringList{"5|1", "9|7", "12|1"}));
    // The fixture writes udrzba as false, and the converted office row reads true.
    QCOMPARE(value(fresh, QStringLiteral("SELECT udrzba FROM ocu")), QStringLiteral("true"));
    QCOMPARE(value(fresh, QStringLiteral("SELECT okrskydef FROM ocu")), QStringLiteral("2"));
    // The run must switch triggers back on when it ends, or later edits in the new dictionary
    // would skip them.
    QCOMPARE(value(fresh, QStringLiteral("SELECT lindar_triggers_disabled()")), QStringLiteral("false"));
    QCOMPARE(value(fresh, QStringLiteral("SELECT concat_ws(',', tp, pp, tpp, ctp) FROM GetPocty()")), oldCounts);
    QCOMPARE(value(fresh, QStringLiteral("SELECT Version_Minor FROM (SELECT value AS Version_Minor FROM dict_properties "
                                         "WHERE name = 'Version_Minor') v")),
             QStringLiteral("4"));
    QCOMPARE(value(fresh, QStringLiteral("SELECT udf_Adresa('Testovo', '', 'Hlavná', 9, 0, '', '', '')")),
             QStringLiteral("Hlavná 9, Testovo"));
    QCOMPARE(value(fresh, QStringLiteral("SELECT count(*) FROM v_Osoby_Adresy")), QStringLiteral("3"));
    // Clearing pp_do on a copied temporary residence must succeed on the converted table with its
    // triggers active again.
    QCOMPARE(value(fresh, QStringLiteral("UPDATE pp SET pp_do = NULL WHERE rc1 = '900202' RETURNING rc1")),
             QStringLiteral("900202"));
    // A new building gets a number past the copied one.
    QCOMPARE(value(fresh, QStringLiteral("INSERT INTO budovy(cisdomu) VALUES (12) RETURNING idcisdomu")),
             QStringLiteral("8"));

    // The old user logs in to the new dictionary with his password.
    const DictionaryLocation location =
        DictionaryLocator::locate(DictionaryLocator::municipalityPath(TestSupport::dataPath(), kObec));
    {
        const QSqlDatabase user =
            DbConnection::open(LoginRoles::forLogin(location, 0, kUser, kPassword, Secrets::load()), QStringLiteral("tr_user"));
        QCOMPARE(value(user, QStringLiteral("SELECT count(*) FROM v_Osoby_Adresy")), QStringLiteral("3"));
        // The fixture created this user with isEdit => true, and after conversion GetUser reports
        // IsPower as true for the same login.
        QCOMPARE(value(user, QStringLiteral("SELECT IsPower FROM GetUser()")), QStringLiteral("true"));
    }
    DbConnection::close(QStringLiteral("tr_user"));

    // The old register's checksum is unchanged. to_regprocedure returns NULL for an absent
    // function, so the check also shows that udf_cisbytint(text) was not created in the old
    // database.
    QCOMPARE(checksum(QStringLiteral("lindar13"), oldSchema), before);
    QVERIFY(value(db(QStringLiteral("lindar13"), oldSchema),
                  QStringLiteral("SELECT to_regprocedure('udf_cisbytint(text)') IS NULL")) == QStringLiteral("true"));
}

void tst_ReinstDB14::convertedRegisterBacksUpAndRestores()
{
    convertFixture();
    if (QTest::currentTestFailed())
        return;
    const QString schema = QStringLiteral("obec_") + kObec;
    // The office row carries the version it was converted to, as its maintenance flag.
    QCOMPARE(value(db(QStringLiteral("lindar14"), schema), QStringLiteral("SELECT concat_ws('.', version_major, version_minor) FROM ocu")),
             QStringLiteral("1.4"));
    // Hashes every table that BackupStore restores, not only kTables. Each hash is prefixed with
    // its table name, so a difference in the compared lists names the table.
    const auto every = [&] {
        QStringList sums;
        for (const QString &table : BackupStore::restoreOrder())
            sums << table + QLatin1Char(' ')
                        + value(db(QStringLiteral("lindar14"), schema),
                                QStringLiteral("SELECT md5(coalesce(string_agg(t::text, '|' ORDER BY t::text), '')) FROM %1 t")
                                    .arg(table.toLower()));
        return sums;
    };
    const QStringList before = every();

    // A clerk backs the register up right after the conversion and restores that backup.
    IniFile ads(TfDM::adsIniPath());
    // Points the Lindar database entry in the ads ini at this municipality's dictionary path,
    // followed by ";D".
    ads.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"),
                 DictionaryLocator::municipalityPath(TestSupport::dataPath(), kObec) + QStringLiteral(";D"));
    QVERIFY(ads.save());
    QTemporaryDir target;
    {
        TMainForm main;
        main.ConnType = 0;
        TfDM dm;
        dm.RAConnect(QStringLiteral("Admin"), QString());
        dm.DetailId = kObec;
        dm.TestDBVer = true;
        TfZaloha form(&main);
        // Freezing the form's clock makes the archive name predictable, because archiveName is
        // built from the target folder, the code, version 1.4 and this exact time.
        const QDateTime now(QDate(2024, 1, 31), QTime(15, 30));
        form.now = [now] { return now; };
        form.FormShow();
        form.EditDadozZalohaPath->setText(target.path());
        form.setMode(TfZaloha::Mode::Zaloha);
        form.Zalohuj();
        const QString archive = TfZaloha::archiveName(target.path(), kObec, 1, 4, now);
        QVERIFY2(QFile::exists(archive), qPrintable(m_dialogs->errors.join(QLatin1Char('|'))));
        QSqlQuery change(db(QStringLiteral("lindar14"), schema));
        // Deleting the certificates gives the restore something to undo, and the next line
        // confirms that the checksums really changed.
        QVERIFY2(change.exec(QStringLiteral("DELETE FROM vpreukaz")), qPrintable(change.lastError().text()));
        QVERIFY(every() != before);
        // Clears earlier info messages so that the comparison below sees only the message from the
        // restore.
        m_dialogs->infos.clear();
        form.setMode(TfZaloha::Mode::Obnova);
        form.setArchive(archive);
        form.Obnov();
        QVERIFY2(m_dialogs->errors.isEmpty() && m_dialogs->warnings.isEmpty(),
                 qPrintable(m_dialogs->errors.join(QLatin1Char('|')) + m_dialogs->warnings.join(QLatin1Char('|'))));
        QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Obnova údajov zo zálohy úspešne dokončená")});
    }
    // Once the backup objects are destroyed at the end of the scope, every restored table must
    // hash exactly as it did right after the conversion.
    QCOMPARE(every(), before);
}

void tst_ReinstDB14::rerunStopsUntilEmptied()
{
    const QString schema = QStringLiteral("obec_") + kObec;
    const QString converted = convertFixture();
    if (QTest::currentTestFailed())
        return;

    // A second run against a filled 1.4 dictionary stops at the Osoby check, writes no transfer
    // section and leaves every table untouched.
    QString all = run().join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("Kontrola tabuľky Osoby...Reinštalácia prerušená, tabuľka Osoby.adt nie je prázdna !")),
             qPrintable(all));
    QVERIFY(!all.contains(QStringLiteral("PREVOD ÚDAJOV:")));
    QCOMPARE(checksum(QStringLiteral("lindar14"), schema), converted);

    m_dialogs->questions.clear();
    // DeleteAll asks exactly one question before emptying. The log must report the Okr_Def check
    // as empty and must contain no error mark.
    m_dm->DeleteAll();
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Vymazať údaje z tabuliek a tým sprístupniť prevod údajov ?")});
    all = m_window->logLines().join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("Mažem údaje v tabuľke: ")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("Kontrola tabuľky: (Okr_Def)...tabuľka je prázdna.")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("VYMAZANIE ÚDAJOV UKONČENÉ : ")));
    QVERIFY(!all.contains(QLatin1String("[Chyba")));
    for (const QString &table : kTables)
        QCOMPARE(value(db(QStringLiteral("lindar14"), schema), QStringLiteral("SELECT count(*) FROM ") + table),
                 QStringLiteral("0"));
    QCOMPARE(value(db(QStringLiteral("lindar14"), schema), QStringLiteral("SELECT lindar_triggers_disabled()")),
             QStringLiteral("false"));

    // After emptying, the next run skips the structure change because the dictionary is already at
    // 1.4. It copies the same data again and reproduces the first conversion's checksum exactly.
    all = run().join(QLatin1Char('\n'));
    QVERIFY2(!all.mid(all.indexOf(QStringLiteral("ORGANIZÁCIA"))).contains(QLatin1String("[Chyba")), qPrintable(all));
    QVERIFY(!all.contains(QStringLiteral("Zmena štruktúry")));   // already at 1.4
    QCOMPARE(checksum(QStringLiteral("lindar14"), schema), converted);
}

// A new dictionary whose persons are gone but whose addresses stay is filled again.
void tst_ReinstDB14::refillsTablesThatHoldRows()
{
    const QString schema = QStringLiteral("obec_") + kObec;
    const QString converted = convertFixture();
    if (QTest::currentTestFailed())
        return;
    {
        QSqlDatabase fresh = db(QStringLiteral("lindar14"), schema);
        QVERIFY(fresh.transaction());
        // Persons are removed but addresses remain: address 9 moves to district 3 and a second
        // street is added. The run goes ahead because its check is made on Osoby, which is now
        // empty.
        for (const QString &sql : QStringList{"SET LOCAL session_replication_role = replica", "DELETE FROM tp", "DELETE FROM pp",
                                   "DELETE FROM osoby", "UPDATE adresy SET okrsok = 3 WHERE idadresa = 9",
                                   "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0002', 'Nová', '0001')"}) {
            QSqlQuery q(fresh);
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        }
        QVERIFY(fresh.commit());
    }
    const QString all = run().join(QLatin1Char('\n'));
    QVERIFY2(!all.mid(all.indexOf(QStringLiteral("ORGANIZÁCIA"))).contains(QLatin1String("[Chyba")), qPrintable(all));
    // The matching checksum shows that the run replaced the leftover rows in adresy and ulice with
    // the old register's data rather than keeping the edits.
    QCOMPARE(checksum(QStringLiteral("lindar14"), schema), converted);
    QCOMPARE(value(db(QStringLiteral("lindar14"), schema), QStringLiteral("SELECT lindar_triggers_disabled()")),
             QStringLiteral("false"));
}

void tst_ReinstDB14::emptyingKeepsATableItCannotEmpty()
{
    const QString schema = QStringLiteral("obec_") + kObec;
    convertFixture();
    if (QTest::currentTestFailed())
        return;
    QSqlDatabase fresh = db(QStringLiteral("lindar14"), schema);
    QSqlQuery q(fresh);
    // Something outside the register still points at a person.
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE tr_odkaz (rc1 char(6), rc2 char(4), FOREIGN KEY (rc1, rc2) REFERENCES osoby)")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO tr_odkaz VALUES ('850101', '1234')")));
    m_dm->DeleteAll();
    const QStringList log = m_window->logLines();
    const QString osoby = log.filter(QStringLiteral("Osoby.adt")).value(0);
    // The Osoby.adt line reports the database error with a [Kód: marker. The other tables are
    // still emptied, and triggers are switched back on even though one table failed.
    QVERIFY2(osoby.contains(QStringLiteral("[Kód: ")), qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(value(fresh, QStringLiteral("SELECT count(*) FROM osoby")), QStringLiteral("3"));
    QCOMPARE(value(fresh, QStringLiteral("SELECT count(*) FROM adresy")), QStringLiteral("0"));
    QCOMPARE(value(fresh, QStringLiteral("SELECT count(*) FROM ocu")), QStringLiteral("0"));
    QCOMPARE(value(fresh, QStringLiteral("SELECT lindar_triggers_disabled()")), QStringLiteral("false"));
    // Removing the table drops the foreign key that still held the person rows.
    QVERIFY(q.exec(QStringLiteral("DROP TABLE tr_odkaz")));
}

void tst_ReinstDB14::refusedRowRollsBackTheMunicipality()
{
    // The three municipalities are converted in ini order: kObec fails partway, kBez has no old
    // database, and kDruha must still convert cleanly after both.
    writeIni({kObec, kBez, kDruha});
    build13(kObec);
    build13(kDruha);
    if (QTest::currentTestFailed())
        return;
    {
        // A certificate of an election kind the new table refuses.
        QSqlDatabase old = db(QStringLiteral("lindar13"), QStringLiteral("obec_") + kObec);
        QSqlQuery q(old);
        // Dropping the old check makes it possible to store kind 9, which the 1.4 table then
        // rejects. The row count becomes 1 + 1 = 2: one certificate from kData plus this one.
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE vpreukaz DROP CONSTRAINT vpreukaz_druhvolby_rule")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO vpreukaz(druhvolby, datumvolby, rc1, rc2, tp_obec, okrsok, datumvydania) "
                                      "VALUES (9, '2023-09-30', '700303', '3456', 'Testovo', 7, '2023-09-01')")));
    }
    const QStringList log = run();
    const QString all = log.join(QLatin1Char('\n'));
    const QString refused = log.filter(QRegularExpression(QStringLiteral("^VPreukaz \\("))).value(0);
    QVERIFY2(refused.startsWith(QStringLiteral("VPreukaz (    2 zázn.) -> [Chyba]: ")), qPrintable(all));
    QCOMPARE(LogModel::lineColor(refused, LogModel::Palette::Conversion), QColor(Qt::red));
    QVERIFY2(all.contains(QStringLiteral("[Chyba] - Reinštalácia prerušená, zmeny v databáze %1 boli vrátené.")
                              .arg(DictionaryLocator::municipalityPath(TestSupport::dataPath(), kObec))),
             qPrintable(all));
    // The refused row undoes the whole municipality, so not even its schema remains in the new
    // database.
    QVERIFY(!TestSupport::schemaExists(QStringLiteral("obec_") + kObec));

    QVERIFY2(all.contains(QStringLiteral("Databáza %1 nenájdená ! Reinštalácia prerušená.")
                              .arg(DictionaryLocator::municipalityPath(TestSupport::dataPath(), kBez, 1, 3))),
             qPrintable(all));
    QVERIFY(!TestSupport::schemaExists(QStringLiteral("obec_") + kBez));

    // A positive index means kDruha's section exists after earlier output, and the text from there
    // onward must hold no error.
    const qsizetype second = all.indexOf(QStringLiteral("ORGANIZÁCIA : [%1]").arg(kDruha));
    QVERIFY(second > 0);
    QVERIFY2(!all.mid(second).contains(QLatin1String("[Chyba")), qPrintable(all.mid(second)));
    QCOMPARE(value(db(QStringLiteral("lindar14"), QStringLiteral("obec_") + kDruha), QStringLiteral("SELECT count(*) FROM osoby")),
             QStringLiteral("3"));
    // The run ends with a rule of 88 '=' characters, and afterwards the import button is enabled
    // again.
    QVERIFY(all.endsWith(QString(88, QLatin1Char('='))));
    QVERIFY(m_window->ButtonImport->isEnabled());
}

// The creator of a version 1.4 dictionary beside a version 1.3 one of the same municipality keeps
// the municipality's roles, which both share.
void tst_ReinstDB14::creatorBesideOldDictionary()
{
    build13(kObec);
    if (QTest::currentTestFailed())
        return;
    // The creator makes the 1.4 dictionary at the municipality's default path, next to the 1.3 one
    // that build13 filled with a user.
    runCreator(CreatorConfig::municipality(), DictionaryLocator::municipalityPath(TestSupport::dataPath(), kObec));
    // The same credentials must open both dictionaries. The connection is closed after each login
    // so that the name tr_user can be used again.
    for (int minor : {3, 4}) {
        const DictionaryLocation location =
            DictionaryLocator::locate(DictionaryLocator::municipalityPath(TestSupport::dataPath(), kObec, 1, minor));
        {
            const QSqlDatabase user =
                DbConnection::open(LoginRoles::forLogin(location, 0, kUser, kPassword, Secrets::load()), QStringLiteral("tr_user"));
            QCOMPARE(value(user, QStringLiteral("SELECT IsPower FROM GetUser()")), QStringLiteral("true"));
        }
        DbConnection::close(QStringLiteral("tr_user"));
    }
}

void tst_ReinstDB14::missingCodeListsStartTheCreator()
{
    writeIni({});
    // Dropping the linktokodrix schema makes the run treat the 1.4 code lists as absent, which
    // sends it to the launcher.
    TestSupport::dropSchema(QStringLiteral("linktokodrix"));
    QStringList started;
    m_window = std::make_unique<TfReinstDB14>();
    m_dm = std::make_unique<TdmReinstDB14>(*m_window);
    m_window->setDataModule(m_dm.get());
    // The replacement launcher records the program and its arguments, then builds the code lists
    // itself at the path given as the first argument. It returns Finished so the run continues and
    // attaches the new database.
    m_dm->launcher = [&started](QWidget *, const QString &file, const QStringList &arguments) {
        started << file << arguments;
        runCreator(CreatorConfig::codeLists(), arguments.constFirst());
        return ProgramLauncher::Outcome::Finished;
    };
    const QString all = run().join(QLatin1Char('\n'));
    const QString path = dataDir() + QStringLiteral("Lindar-14/Kodrix.add");
    // The expected call is the crKodrix14 program with the Kodrix.add path in the Lindar-14
    // folder, followed by "0" and "Lindar".
    QCOMPARE(started, (QStringList{ProgramLauncher::programPath(QStringLiteral("crKodrix14")), path, QStringLiteral("0"),
                                   QStringLiteral("Lindar")}));
    QVERIFY2(all.contains(QStringLiteral("Pripájam databázu %1 ... [OK]").arg(path)), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("Databáza: Kodrix v1.4")));
    QVERIFY(m_window->isEnabled());
}

void tst_ReinstDB14::savedLogShownAtNextStart()
{
    writeIni({});
    {
        // The first start converts by itself; with no municipality only the opening, the code
        // lists and the closing lines are written.
        TfReinstDB14 window;
        TdmReinstDB14 dm(window);
        window.setDataModule(&dm);
        // While the run writes, the buttons and the log's pop-up menu are off.
        QSet<bool> enabledWhileWorking;
        // Records, for every inserted log row, whether either button or the pop-up menu was
        // active. A set equal to {false} proves that rows were written and that none was written
        // while any of them was on.
        connect(window.ListBoxLog->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            enabledWhileWorking << (window.ButtonImport->isEnabled() || window.ButtonKoniec->isEnabled()
                                    || window.ListBoxLog->contextMenuPolicy() != Qt::NoContextMenu);
        });
        window.show();
        // With no saved log, showing the window starts a run by itself, so the test waits up to 60
        // seconds for the closing line.
        QTRY_VERIFY_WITH_TIMEOUT(window.logLines().join(QLatin1Char('\n')).contains(QStringLiteral("REINŠTALÁCIA UKONČENÁ")),
                                 60000);
        QVERIFY(m_dialogs->questions.isEmpty());
        QCOMPARE(enabledWhileWorking, QSet<bool>{false});
        QVERIFY(window.ButtonImport->isEnabled());
        QCOMPARE(window.ListBoxLog->contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(window.logLines().join(QLatin1Char('\n')).contains(QStringLiteral("Databáza: Kodrix v1.4")));
        QVERIFY(!window.logLines().join(QLatin1Char('\n')).contains(QStringLiteral("ORGANIZÁCIA")));
        window.ButtonKoniec->click();
        // Closing through the button after this run asks no question.
        QVERIFY(m_dialogs->questions.isEmpty());
    }
    QFile saved(TfReinstDB14::logFilePath());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file ends each line with a newline, so SkipEmptyParts drops the empty string that
    // would follow the last one.
    const QStringList lines = QString::fromUtf8(saved.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    {
        TfReinstDB14 window;
        TdmReinstDB14 dm(window);
        window.setDataModule(&dm);
        window.show();
        QTest::qWait(200);
        // The second window shows the saved lines exactly and does not start a run, since after
        // 200 ms its log equals the file.
        QCOMPARE(window.logLines(), lines);
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvo - Kavendra: Reinštalácia databázy a prevod údajov v1.3 -> v1.4"));
        QCOMPARE(window.AComboBoxOldDir->currentText(), dataDir() + QStringLiteral("Lindar-13/"));
        QCOMPARE(window.AComboBoxNewDir->currentText(), dataDir() + QStringLiteral("Lindar-14/"));
        window.ButtonKoniec->click();
    }
}

void tst_ReinstDB14::emptyingRefusedForNewerVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("missing file") << QString() << true;
    QTest::newRow("same") << QStringLiteral("1.4.0.0") << true;
    QTest::newRow("older") << QStringLiteral("1.3.9.0") << true;
    QTest::newRow("1.5") << QStringLiteral("1.5.0.0") << false;
    // Versions are compared part by part as numbers: as text "1.10" would sort before "1.4", but
    // here 10 > 4 makes it newer.
    QTest::newRow("1.10 is newer than 1.4") << QStringLiteral("1.10.0.0") << false;
}

void tst_ReinstDB14::emptyingRefusedForNewerVersion()
{
    QFETCH(QString, version);
    QFETCH(bool, allowed);
    QTemporaryDir data;
    QFile ini(Installation::lindarIni());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Params]\nDataPath=%1/\nConnType=0\n").arg(data.path()).toUtf8());
    ini.close();
    // With an empty version no versioninfo.inf is written into the data folder, and emptying is
    // still allowed.
    if (!version.isEmpty()) {
        QFile f(data.filePath(QStringLiteral("versioninfo.inf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Lindar]\nVersion=%1\nDate=01.01.2030\n").arg(version).toUtf8());
    }
    TfReinstDB14 window;
    TdmReinstDB14 dm(window);
    window.setDataModule(&dm);
    QCOMPARE(window.OtvorVersionInfo(), allowed);
    QCOMPARE(m_dialogs->warnings.isEmpty(), allowed);
    if (!allowed) {
        QCOMPARE(m_dialogs->warnings.constFirst(),
                 QStringLiteral("Aktuálna verzia datbázy je v%1. Vymazanie databázy v1.4 odmietnuté.").arg(version.left(version.lastIndexOf(QLatin1String(".0.0")))));
        // Refused emptying changes nothing and asks nothing.
        dm.DeleteAll();
        QVERIFY(m_dialogs->questions.isEmpty());
        QVERIFY(window.logLines().isEmpty());
    }
}

void tst_ReinstDB14::connectionTypes_data()
{
    QTest::addColumn<int>("connType");
    QTest::addColumn<bool>("importEnabled");
    QTest::newRow("unset 99 is local") << 99 << true;
    QTest::newRow("2 is local") << 2 << true;
    QTest::newRow("remote") << 1 << true;
    QTest::newRow("254 refused") << 254 << false;
    QTest::newRow("255 refused") << 255 << false;
}

void tst_ReinstDB14::connectionTypes()
{
    QFETCH(int, connType);
    QFETCH(bool, importEnabled);
    writeIni({}, connType);
    TfReinstDB14 window;
    window.PrepareDirectories();
    // The Koniec button stays enabled in every case, so a refused connection type still lets the
    // window be closed.
    QCOMPARE(window.ButtonImport->isEnabled(), importEnabled);
    QCOMPARE(window.ButtonKoniec->isEnabled(), true);
    if (importEnabled) {
        QVERIFY(m_dialogs->warnings.isEmpty());
        QCOMPARE(window.AComboBoxOldDir->currentText(), dataDir() + QStringLiteral("Lindar-13/"));
    } else {
        // A refused type gives exactly one warning and one error log line, and fills no old
        // directory entries.
        QCOMPARE(m_dialogs->warnings, QStringList{QStringLiteral("POZOR ! Neplatný typ pripojenia k databáze obyvateľov !")});
        QCOMPARE(window.logLines(), QStringList{QStringLiteral("[Chyba]: Neplatný typ pripojenia k databáze obyvateľov !")});
        QCOMPARE(window.AComboBoxOldDir->count(), 0);
    }

    // A data folder that does not exist.
    QFile ini(Installation::lindarIni());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A second window reads this ini. The earlier warnings are cleared first, so the comparison
    // sees only this window's warning, which names the folder exactly as DataPath gives it.
    ini.write("[Params]\nDataPath=/nonexistent/lindar/\nConnType=0\n");
    ini.close();
    m_dialogs->warnings.clear();
    TfReinstDB14 missing;
    missing.PrepareDirectories();
    QVERIFY(!missing.ButtonImport->isEnabled());
    QCOMPARE(m_dialogs->warnings,
             QStringList{QStringLiteral("POZOR ! Hlavný adresár databáz modulu Kavendra \"/nonexistent/lindar/\" nenájdený !")});
}

void tst_ReinstDB14::closing()
{
    writeIni({});
    // Set before the window exists, so the first close request is answered No.
    m_dialogs->answer = QMessageBox::No;
    TfReinstDB14 window;
    QFile::remove(TfReinstDB14::logFilePath());
    QFile log(TfReinstDB14::logFilePath());
    QDir().mkpath(QFileInfo(log).path());
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("Predošlý záznam\n");
    log.close();
    window.show();   // the saved log: no run
    // With the answer No, close() returns false, the window stays visible and the question is
    // asked exactly once.
    QVERIFY(!window.close());
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Ukončiť program ?")});
    // The box carries the window's own title, which is its caption alone.
    QCOMPARE(m_dialogs->titles, QStringList{window.windowTitle()});
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarvo - Kavendra: Reinštalácia databázy a prevod údajov v1.3 -> v1.4"));
    QVERIFY(window.isVisible());
    m_dialogs->answer = QMessageBox::Yes;
    window.ListBoxLogAdd(QStringLiteral("Nový riadok"));
    // After Yes, the close succeeds. The log file then holds the earlier line followed by the
    // added one, each ending in a newline, and the settings file stores a form width of at least
    // 700.
    QVERIFY(window.close());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()), QStringLiteral("Predošlý záznam\nNový riadok\n"));
    IniFile settings(TfReinstDB14::iniFilePath());
    QVERIFY(settings.load());
    QVERIFY(settings.intValue(QStringLiteral("Form"), QStringLiteral("Width"), 0) >= 700);
}

void tst_ReinstDB14::lineColours_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QColor>("colour");
    // The rows give the colour rules: [OK] takes precedence over [Chyba] on the same line (blue),
    // errors and interruptions are red, test lines are green (0,128,0), database and transfer
    // headings are (128,0,0), and anything else is black.
    QTest::newRow("ok wins over an error") << "Tabuľka ...[OK] [Chyba]" << QColor(0, 0, 255);
    QTest::newRow("error") << "[Chyba]: Súbor nenájdený" << QColor(255, 0, 0);
    QTest::newRow("interrupted") << "Databáza X nenájdená ! Reinštalácia prerušená." << QColor(255, 0, 0);
    QTest::newRow("testing") << "Testujem: (Obce)..." << QColor(0, 128, 0);
    QTest::newRow("database") << "Databáza: Kodrix v1.4" << QColor(128, 0, 0);
    QTest::newRow("transfer") << "PREVOD ÚDAJOV:" << QColor(128, 0, 0);
    QTest::newRow("other") << "ORGANIZÁCIA : [523500] Testovo" << QColor(0, 0, 0);
}

void tst_ReinstDB14::lineColours()
{
    QFETCH(QString, line);
    QFETCH(QColor, colour);
    // Only the Conversion palette is checked here, and refusedRowRollsBackTheMunicipality uses the
    // same palette for a refused table line.
    QCOMPARE(LogModel::lineColor(line, LogModel::Palette::Conversion), colour);
}

// Creates the application and runs every private slot as a test. The moc include is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ReinstDB14)
#include "tst_ReinstDB14.moc"
