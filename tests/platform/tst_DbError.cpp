/*
 * Runs the error translator, the call builder, transactions and the SCRAM verifier against a live
 * PostgreSQL server. initTestCase builds a throwaway schema that holds a rule table, two
 * constrained tables and two functions, then opens m_db scoped to that schema. Every later slot
 * works through m_db, and cleanupTestCase releases it before dropping the schema. Error checks
 * compare both the numeric code and the message DbError derives, which ends in [Kód: n]. Rows one
 * slot inserts into okrsky stay for later slots, which is why the queries filter or seed with ON
 * CONFLICT.
 */
#include "DbCall.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DbTransaction.h"
#include "IniFile.h"
#include "Installation.h"
#include "Scram.h"
#include "TestSupport.h"

#include <QSqlQuery>
#include <QTest>

// The translator against a real server: connection failures, PostgreSQL's own states, the
// dictionary's own codes and field-rule messages.
class tst_DbError : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void connectionFailures_data();
    void connectionFailures();
    void statementErrors_data();
    void statementErrors();
    void lostConnection_data();
    void lostConnection();
    void callBindsOnlyWhatIsSet();
    void runSendsValuesAndErrorsAsExec();
    void transactionRollsBackUnlessCommitted();
    void scramVerifierLogsIn();

private:
    QTemporaryDir m_root;
    // Shared by every slot; it is reset in cleanupTestCase before its named connection is closed.
    QSqlDatabase m_db;
    // Dropped both before setup and after the run, so leftovers from a run that stopped early do
    // not make CREATE SCHEMA fail.
    const QString m_schema = QStringLiteral("dberr_test");
};

void tst_DbError::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    // Clears what an interrupted earlier run may have left, because the setup below uses CREATE
    // SCHEMA without IF NOT EXISTS.
    TestSupport::dropSchema(m_schema);
    {
        // A separate admin connection builds the fixtures; the block ends its handles before
        // DbConnection::close removes the connection named setup.
        QSqlDatabase admin = TestSupport::adminConnection(QStringLiteral("setup"));
        QSqlQuery q(admin);
        // dict_rules maps a table and field to the text shown when that field breaks a rule.
        // okrsky has texts for okrsok and nazvolm but none for plain, which gives the
        // rule-without-message case. echo returns its arguments so bound values can be read back.
        // store inserts its arguments into stored, or raises code L2513 when a is refuse.
        const QStringList setup{
            "CREATE SCHEMA dberr_test",
            "CREATE TABLE dberr_test.dict_rules(table_name text, field_name text, message text, PRIMARY KEY(table_name, field_name))",
            "CREATE TABLE dberr_test.okrsky(okrsok smallint NOT NULL CONSTRAINT okrsky_okrsok_rule CHECK (okrsok BETWEEN 1 AND 99),"
            " nazvolm char(60) NOT NULL, plain smallint CONSTRAINT okrsky_plain_rule CHECK (plain > 0), PRIMARY KEY (okrsok))",
            "CREATE TABLE dberr_test.child(okrsok smallint REFERENCES dberr_test.okrsky(okrsok))",
            "INSERT INTO dberr_test.dict_rules VALUES ('okrsky', 'okrsok', 'Neplatné číslo okrsku'),"
            " ('okrsky', 'nazvolm', 'Neplatný názov volebnej miestnosti')",
            "CREATE FUNCTION dberr_test.echo(a text DEFAULT NULL, b integer DEFAULT NULL, c text DEFAULT 'default')"
            " RETURNS TABLE(ra text, rb integer, rc text) LANGUAGE sql AS $$ SELECT a, b, c $$",
            "CREATE TABLE dberr_test.stored(n integer GENERATED ALWAYS AS IDENTITY, a text, b integer, c boolean, d date,"
            " e smallint, f text)",
            "CREATE FUNCTION dberr_test.store(a text DEFAULT NULL, b integer DEFAULT NULL, c boolean DEFAULT NULL,"
            " d date DEFAULT NULL, e smallint DEFAULT NULL, f text DEFAULT 'default') RETURNS void LANGUAGE plpgsql AS $$"
            " BEGIN IF a = 'refuse' THEN RAISE EXCEPTION 'Občan na aktuálnej adrese je prihlásený na prechodný pobyt'"
            " USING ERRCODE = 'L2513'; END IF; INSERT INTO dberr_test.stored (a, b, c, d, e, f) VALUES (a, b, c, d, e, f);"
            " END $$",
        };
        for (const QString &s : setup)
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
    }
    DbConnection::close(QStringLiteral("setup"));
    // Opened on database lindar14 with the test schema, so the unqualified names okrsky, child,
    // echo, store and stored below resolve to the fixtures.
    m_db = TestSupport::adminConnection(QStringLiteral("dberr"), QStringLiteral("lindar14"), m_schema);
}

void tst_DbError::cleanupTestCase()
{
    // The handle is dropped first so that closing the named connection does not find it still in
    // use.
    m_db = QSqlDatabase();
    DbConnection::close(QStringLiteral("dberr"));
    TestSupport::dropSchema(m_schema);
}

void tst_DbError::connectionFailures_data()
{
    // connType 1 sends the connection to the server host named in the ini, 0 to the local one;
    // each row expects sqlCode 0 and its own aceMessage text.
    QTest::addColumn<int>("connType");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("message");

    QTest::newRow("no server") << 1 << "adssys" << "wum-3815" << "lindar14"
                               << "Databázový server nenájdený ! [Kód: 6420]";
    QTest::newRow("wrong password") << 0 << "adssys" << "zle" << "lindar14"
                                    << "Pri prihlásení používateľa došlo k chybe. Meno používateľa alebo heslo nie je správne ! [Kód: 7078]";
    QTest::newRow("unknown user") << 0 << "nikto" << "x" << "lindar14"
                                  << "Pri prihlásení používateľa došlo k chybe. Meno používateľa alebo heslo nie je správne ! [Kód: 7078]";
    QTest::newRow("no database") << 0 << "adssys" << "wum-3815" << "lindar99"
                                 << "Databáza neexistuje, resp. nemáte dostatočné prístupové práva pre prístup do databázy. "
                                    "Definičný súbor databázy nenájdený ! [Kód: 5004]";
}

void tst_DbError::connectionFailures()
{
    QFETCH(int, connType);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, database);
    QFETCH(QString, message);

    // A remote server that is not there: a socket folder nobody listens in.
    IniFile ini(Installation::lindarIni());
    ini.load();
    // Saved before the open below, so that open sees a host where nobody answers.
    ini.setValue(QStringLiteral("Params"), QStringLiteral("ServerHost"), QStringLiteral("/tmp/lindar-nobody-listens"));
    QVERIFY(ini.save());

    ConnectionSettings s;
    s.connType = connType;
    s.dataPath = TestSupport::dataPath();
    // For connType 1 the settings are rebuilt from a code-list dictionary location, which discards
    // dataPath set above; database, user and password are then set again for both kinds.
    if (connType == 1)
        s = ConnectionSettings::forDictionary(DictionaryLocator::locate(DictionaryLocator::codeListPath("/x")), 1, user, password);
    s.database = database;
    s.user = user;
    s.password = password;
    try {
        DbConnection::open(s, QStringLiteral("failing"));
        // Reached only if the open did not throw, which fails the row.
        QFAIL("connection succeeded");
    } catch (const DbException &e) {
        // A connection failure has no statement code; only the aceMessage text tells the cases
        // apart.
        QCOMPARE(e.error().sqlCode, 0);
        QCOMPARE(e.error().aceMessage(), message);
    }
    // A failed open must not leave the connection name registered.
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("failing")));
}

void tst_DbError::statementErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("sqlCode");
    QTest::addColumn<QString>("message");

    // Each row runs after okrsky holds key 1 and child refers to it, so that one key gives both
    // the duplicate case and the referenced-parent case.
    QTest::newRow("duplicate key") << "INSERT INTO okrsky VALUES (1, 'Škola')" << 7057
                                   << "Pri aktualizácii záznamu došlo k chybe ! /Očakávam jednoznačný údaj/ [Kód: 7057]";
    // okrsok 0 breaks BETWEEN 1 AND 99, and dict_rules has a text for okrsky.okrsok, so that text
    // is shown with code 5148.
    QTest::newRow("rule with message") << "INSERT INTO okrsky VALUES (0, 'x')" << 5148 << "Neplatné číslo okrsku [Kód: 5148]";
    // NULL in nazvolm breaks NOT NULL; the dict_rules text for that field is used, with code 5147
    // rather than 5148.
    QTest::newRow("not null with message") << "INSERT INTO okrsky VALUES (5, NULL)" << 5147
                                           << "Neplatný názov volebnej miestnosti [Kód: 5147]";
    // plain -1 breaks okrsky_plain_rule on a field with no dict_rules entry, so the general rule
    // text is shown instead.
    QTest::newRow("rule without message") << "INSERT INTO okrsky VALUES (6, 'x', -1)" << 5148
                                          << "Údaj nemôže byť aktualizovaný na nižšiu hodnotu ako je preddefinovaná minimálna hodnota! [Kód: 5148]";
    QTest::newRow("missing parent") << "INSERT INTO child VALUES (42)" << 7076
                                    << "Pre aktuálny záznam chýba veta v nadriadenej tabuľke ! [Kód: 7076]";
    QTest::newRow("referenced parent") << "DELETE FROM okrsky WHERE okrsok = 1" << 5146
                                       << "Obmedzenie referenčnej integrity zabránilo dokončeniu procesu! [Kód: 5146]";
    // A state of L followed by four digits is a dictionary code: L2571 becomes 2571, and the
    // server's own text is kept.
    QTest::newRow("dictionary code") << "DO $$ BEGIN RAISE EXCEPTION 'Interny kod adresy nesmie byt NULL' USING ERRCODE = 'L2571'; END $$"
                                     << 2571 << "Interny kod adresy nesmie byt NULL [Kód: 2571]";
    QTest::newRow("missing table") << "SELECT * FROM nieje" << 2122 << "Tabuľka nenájdená ! [Kód: 2122]";
    // A state with no mapping of its own falls back to code 7200 with the server's text.
    QTest::newRow("other server error") << "SELECT 1/0" << 7200 << "division by zero [Kód: 7200]";
}

void tst_DbError::statementErrors()
{
    QFETCH(QString, sql);
    QFETCH(int, sqlCode);
    QFETCH(QString, message);
    QSqlQuery q(m_db);
    // Both seeds ignore their result: after the first row, key 1 already exists, and another child
    // row with 1 changes no case.
    q.exec(QStringLiteral("INSERT INTO okrsky VALUES (1, 'Škola') ON CONFLICT DO NOTHING"));
    q.exec(QStringLiteral("INSERT INTO child VALUES (1)"));
    QVERIFY(!q.exec(sql));
    // The connection is passed along because the field texts expected above exist only in
    // dict_rules on this connection's schema.
    const DbError e = DbError::fromSqlError(q.lastError(), m_db);
    QCOMPARE(e.sqlCode, sqlCode);
    QCOMPARE(e.sqlMessage(), message);
    // Row details (personal data) never reach the text shown or logged.
    QVERIFY(!e.serverText.contains(QLatin1String("Failing row")));
    QVERIFY(!e.serverText.contains(QLatin1String("DETAIL")));
}

void tst_DbError::lostConnection_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    // Each row is an error as the driver might report a dropped link, either by SQLSTATE or with
    // an empty state and only the client's text. The type differs between rows, so recognising a
    // lost link cannot rest on the error type alone.
    QTest::newRow("server killed") << "57P01" << "FATAL:  terminating connection due to unexpected postmaster exit"
                                   << int(QSqlError::StatementError);
    QTest::newRow("restarted") << "57P01" << "FATAL:  terminating connection due to administrator command"
                               << int(QSqlError::StatementError);
    QTest::newRow("crash") << "57P02" << "terminating connection because of crash of another server process"
                           << int(QSqlError::StatementError);
    QTest::newRow("starting up") << "57P03" << "the database system is starting up" << int(QSqlError::ConnectionError);
    QTest::newRow("link failure") << "08006" << "could not receive data from server" << int(QSqlError::StatementError);
    QTest::newRow("closed without state") << "" << "server closed the connection unexpectedly\n\tThis probably means..."
                                          << int(QSqlError::StatementError);
    QTest::newRow("no connection any more") << "" << "no connection to the server\n" << int(QSqlError::StatementError);
}

void tst_DbError::lostConnection()
{
    QFETCH(QString, state);
    QFETCH(QString, text);
    QFETCH(int, type);
    // Built with no connection, since a lost link leaves none to query.
    const DbError e = DbError::fromSqlError(QSqlError(QString(), text, QSqlError::ErrorType(type), state));
    QVERIFY(e.isConnectionLost());
    // Whichever code a program shows, the suite's text for an unreachable server.
    const QString noServer = QStringLiteral("Databázový server nenájdený ! [Kód: 6420]");
    QCOMPARE(e.sqlMessage(), noServer);
    QCOMPARE(e.aceMessage(), noServer);
    QCOMPARE(e.message(0), noServer);
}

void tst_DbError::callBindsOnlyWhatIsSet()
{
    // echo has three optional parameters; only those set are bound, by name and in the order they
    // were set.
    DbCall call(m_db, QStringLiteral("echo"));
    // B is bound as b, so names are lowercased; the empty text for a must reach the server as
    // NULL.
    call.set(QStringLiteral("B"), 7).set(QStringLiteral("a"), QString());
    QCOMPARE(call.sql(), QStringLiteral("SELECT * FROM echo(b => :b, a => :a)"));
    QSqlQuery q = call.exec();
    QVERIFY(q.next());
    QVERIFY(q.value(0).isNull());                        // empty text went as NULL
    QCOMPARE(q.value(1).toInt(), 7);
    QCOMPARE(q.value(2).toString(), QStringLiteral("default"));   // not sent, so its default
    // A name that is not a plain identifier is refused when the call is constructed, before any
    // SQL exists.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DbCall(m_db, QStringLiteral("echo; DROP TABLE x")));
}

// A call without result goes its own way to the server: the values and the errors must arrive
// as through the driver, also while another statement's rows are still being read.
void tst_DbError::runSendsValuesAndErrorsAsExec()
{
    // Fixed values for b to e and a variable a; f is never set, so every stored row must show the
    // function's default.
    const auto store = [this](const QVariant &a) {
        DbCall call(m_db, QStringLiteral("store"));
        call.set(QStringLiteral("a"), a).set(QStringLiteral("b"), -7).set(QStringLiteral("c"), false)
            .set(QStringLiteral("d"), QDate(2024, 2, 29)).set(QStringLiteral("e"), 3);
        return call;
    };
    // Quotes, a backslash, a semicolon and a comment marker must be stored unchanged, which holds
    // only if the value is bound rather than pasted into the SQL.
    store(QStringLiteral("Ďurčo 'x' \\ ; --")).run();
    store(QString()).set(QStringLiteral("d"), QDate()).run();   // empty text and an invalid date go as NULL
    {
        // The driver hands over a forward-only query's rows one by one; a call in between goes
        // the driver's way, which drops the rest of those rows as it always did.
        QSqlQuery open(m_db);
        open.setForwardOnly(true);
        // 50000 rows with only the first read, so this result is still pending on the connection
        // when run is called.
        QVERIFY(open.exec(QStringLiteral("SELECT g FROM generate_series(1, 50000) g")) && open.next());
        store(QStringLiteral("busy")).run();
    }
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral(
        "SELECT concat_ws('|', coalesce(a, 'NULL'), b, c, coalesce(d::text, 'NULL'), e, f) FROM stored ORDER BY n")));
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString();
    // Ordered by the identity n, so exactly one row per run above must exist, in call order.
    QCOMPARE(stored,
             QStringList({QStringLiteral("Ďurčo 'x' \\ ; --|-7|f|2024-02-29|3|default"),
                          QStringLiteral("NULL|-7|f|NULL|3|default"),
                          QStringLiteral("busy|-7|f|2024-02-29|3|default")}));

    // The same call again was only executed; a session that lost its statements prepares anew.
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE 'SELECT FROM store(%'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // Drops every prepared statement of the session; the next run must notice this and prepare
    // again rather than fail.
    QVERIFY(q.exec(QStringLiteral("DEALLOCATE ALL")));
    store(QStringLiteral("again")).run();
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM stored WHERE a = 'again'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);

    // The same refused call goes once through run and once through exec; code, state, server text
    // and message must all match.
    DbError viaRun, viaExec;
    try {
        store(QStringLiteral("refuse")).run();
    } catch (const DbException &e) {
        viaRun = e.error();
    }
    try {
        store(QStringLiteral("refuse")).exec();
    } catch (const DbException &e) {
        viaExec = e.error();
    }
    QCOMPARE(viaRun.sqlCode, 2513);
    QCOMPARE(viaRun.sqlState, viaExec.sqlState);
    QCOMPARE(viaRun.serverText, viaExec.serverText);
    QCOMPARE(viaRun.sqlMessage(), viaExec.sqlMessage());
    // Leaves stored empty for any later slot that reads it.
    QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM stored"));
}

void tst_DbError::transactionRollsBackUnlessCommitted()
{
    {
        // Destroyed without commit, so the insert of 77 must be rolled back.
        DbTransaction t(m_db);
        QSqlQuery(m_db).exec(QStringLiteral("INSERT INTO okrsky VALUES (77, 'a')"));
    }
    {
        DbTransaction t(m_db);
        QSqlQuery(m_db).exec(QStringLiteral("INSERT INTO okrsky VALUES (78, 'b')"));
        // Committed, so 78 stays; the check below expects 78 alone.
        t.commit();
    }
    QSqlQuery q(m_db);
    // Only keys above 70, to skip the rows statementErrors left in okrsky.
    QVERIFY(q.exec(QStringLiteral("SELECT string_agg(okrsok::text, ',' ORDER BY okrsok) FROM okrsky WHERE okrsok > 70")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("78"));
}

void tst_DbError::scramVerifierLogsIn()
{
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("DROP ROLE IF EXISTS dberr_user"));
    // The role stores the verifier, not the password, so a login with the plain text shows the
    // verifier matches what the server derives, accented letters included.
    QVERIFY(q.exec(QStringLiteral("CREATE ROLE dberr_user LOGIN PASSWORD '%1'").arg(Scram::verifier(QStringLiteral("tajné heslo")))));
    q.exec(QStringLiteral("GRANT CONNECT ON DATABASE lindar14 TO dberr_user"));
    ConnectionSettings s;
    s.dataPath = TestSupport::dataPath();
    s.database = QStringLiteral("lindar14");
    s.user = QStringLiteral("dberr_user");
    s.password = QStringLiteral("tajné heslo");
    DbConnection::open(s, QStringLiteral("scram"));
    DbConnection::close(QStringLiteral("scram"));
    // Differs only in one accent, so the login must fail if the verifier depends on the exact
    // text.
    s.password = QStringLiteral("tajne heslo");
    QVERIFY_THROWS_EXCEPTION(DbException, DbConnection::open(s, QStringLiteral("scram")));
    // Removes the role's grant and then the role, so the database is as it was before this slot.
    q.exec(QStringLiteral("REVOKE CONNECT ON DATABASE lindar14 FROM dberr_user"));
    q.exec(QStringLiteral("DROP ROLE dberr_user"));
}

QTEST_GUILESS_MAIN(tst_DbError)
#include "tst_DbError.moc"
