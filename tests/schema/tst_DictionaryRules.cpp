/*
 * Exercises the database rules of a municipality's inhabitants dictionary in PostgreSQL: archive
 * table layouts and checks, address code numbering, building cards, referential refusals, birth
 * number propagation and office maintenance flags. initTestCase builds the dictionary once and
 * adds stand-alone versions of functions its triggers call, then every test runs inside the
 * transaction that init opens and cleanup rolls back. Tests send statements through exec, which
 * puts each under a savepoint so a refused statement leaves the transaction usable, and read
 * results back through value and rows as trimmed, pipe-joined text. concurrentAddressCodes alone
 * commits data, uses a second session on another thread and deletes its committed rows itself.
 */
#include "DbConnection.h"
#include "DbError.h"
#include "DictionaryCreator.h"
#include "DictionaryInfo.h"
#include "SchemaTestSupport.h"
#include "TestSupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>

// The inhabitants dictionary's archive tables, referential rules and triggers, on a dictionary
// made by the creator's own run. Every test function starts from an empty register with one
// office, one part, one street and two addresses, and rolls everything back at its end.
class tst_DictionaryRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void archiveLayout();
    void archiveTables_data();
    void archiveTables();
    void addressCodes();
    void concurrentAddressCodes();
    void buildingCards_data();
    void buildingCards();
    void references_data();
    void references();
    void birthNumberChange();
    void refusals_data();
    void refusals();
    void officeRecord();
    void archiveCorrections();
    void streetsAndParts();

private:
    // Dictionary schema used by every query; it matches the municipality code created in
    // initTestCase, and the connection opened there is set to it.
    static QString schema() { return QStringLiteral("obec_524100"); }
    // The named connection opened in initTestCase; init, cleanup and all helpers share it, so they
    // all work inside one open transaction.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("rules")); }
    // Runs each statement under a savepoint; the first failure is returned and undone.
    DbError exec(const QStringList &statements);
    // Returns the first column of the first row as trimmed text, "NULL" for a null value, or the
    // error text in angle brackets when the query fails or returns no row, so a comparison fails
    // with a readable value.
    QString value(const QString &sql);
    // Returns every row as its cells joined by '|', with "NULL" for nulls, or a single "<error>"
    // entry when the query fails; an empty result gives an empty list.
    QStringList rows(const QString &sql);
    void stepTable();
    void runSteps();

    // Temporary directory handed to TestSupport::useFreshRoot; as a member it lives for the whole
    // run.
    QTemporaryDir m_root;
};

namespace {

// The residence tests, the district function and the residence-state procedures come with the
// dictionary's later steps. Until a dictionary carries them, the tests give it minimal
// versions that behave as those steps describe, so that the triggers calling them can run.
struct LaterObject { const char *name; const char *kind; const char *sql; };
// Each entry is created in initTestCase only when neither pg_proc nor pg_class already has that
// name in the dictionary schema, so a dictionary that carries its own version keeps it. The
// residence stubs treat a NULL flat number as equal to an empty one through coalesce.
const LaterObject kLaterObjects[] = {
    {"udf_okrsok", "f",
     "CREATE FUNCTION udf_okrsok(idcobce char(4), cisdomu integer, idulica char(4), cisorien integer, okrsok smallint)"
     " RETURNS smallint LANGUAGE sql AS $$ SELECT okrsok $$"},
    {"udf_idadresatp_pp", "f",
     "CREATE FUNCTION udf_idadresatp_pp(rc1 char(6), rc2 char(4), idadresa integer, cisbyt char(3)) RETURNS boolean"
     " LANGUAGE sql AS $$ SELECT true FROM pp p WHERE p.rc1 = $1 AND p.rc2 = $2 AND p.idadresa = $3"
     " AND coalesce(p.cisbyt, '') = coalesce($4, '') $$"},
    {"udf_idadresapp_tp", "f",
     "CREATE FUNCTION udf_idadresapp_tp(rc1 char(6), rc2 char(4), idadresa integer, cisbyt char(3)) RETURNS boolean"
     " LANGUAGE sql AS $$ SELECT NOT coalesce(t.tp_bez, false) FROM tp t WHERE t.rc1 = $1 AND t.rc2 = $2"
     " AND t.idadresa = $3 AND coalesce(t.cisbyt, '') = coalesce($4, '') $$"},
    {"udf_tp_pp", "f",
     "CREATE FUNCTION udf_tp_pp(rc1 char(6), rc2 char(4)) RETURNS boolean LANGUAGE sql AS"
     " $$ SELECT true FROM osoby o WHERE o.rc1 = $1 AND o.rc2 = $2 AND (o.tp OR o.pp) $$"},
    {"v_ctp", "v", "CREATE VIEW v_ctp AS SELECT rc1, rc2 FROM ctp"},
    {"sp_ra_pobyty", "f",
     "CREATE FUNCTION sp_ra_pobyty(rc1 char(6) DEFAULT NULL, rc2 char(4) DEFAULT NULL) RETURNS void"
     " LANGUAGE plpgsql AS $$ DECLARE r1 char(6) := rc1; r2 char(4) := rc2; a boolean; b boolean; c boolean; d boolean;"
     " BEGIN IF NOT EXISTS (SELECT 1 FROM osoby o WHERE o.rc1 = r1 AND o.rc2 = r2) THEN RETURN; END IF;"
     " a := EXISTS (SELECT 1 FROM tp t WHERE t.rc1 = r1 AND t.rc2 = r2);"
     " b := EXISTS (SELECT 1 FROM pp t WHERE t.rc1 = r1 AND t.rc2 = r2);"
     " c := EXISTS (SELECT 1 FROM zp t WHERE t.rc1 = r1 AND t.rc2 = r2);"
     " d := EXISTS (SELECT 1 FROM ctp t WHERE t.rc1 = r1 AND t.rc2 = r2);"
     " UPDATE osoby o SET tp = a, pp = b, zp = c, ctp = d WHERE o.rc1 = r1 AND o.rc2 = r2;"
     " IF NOT (a OR b OR c OR d) THEN DELETE FROM osoby o WHERE o.rc1 = r1 AND o.rc2 = r2; END IF; END $$"},
    {"sp_deletepsd", "f",
     "CREATE FUNCTION sp_deletepsd(rc1 char(6) DEFAULT NULL, rc2 char(4) DEFAULT NULL) RETURNS void"
     " LANGUAGE plpgsql AS $$ DECLARE r1 char(6) := rc1; r2 char(4) := rc2; BEGIN"
     " IF EXISTS (SELECT 1 FROM osoby t WHERE t.rc1 = r1 AND t.rc2 = r2)"
     " OR EXISTS (SELECT 1 FROM vyradum t WHERE t.rc1 = r1 AND t.rc2 = r2)"
     " OR EXISTS (SELECT 1 FROM vyradtp t WHERE t.rc1 = r1 AND t.rc2 = r2)"
     " OR EXISTS (SELECT 1 FROM vyradpp t WHERE t.rc1 = r1 AND t.rc2 = r2)"
     " OR EXISTS (SELECT 1 FROM vyradzp t WHERE t.rc1 = r1 AND t.rc2 = r2) THEN RETURN; END IF;"
     " DELETE FROM psd t WHERE t.rc1 = r1 AND t.rc2 = r2; END $$"},
    {"sp_ra_idtpbez", "f",
     "CREATE FUNCTION sp_ra_idtpbez(id_old integer DEFAULT NULL, id_new integer DEFAULT NULL) RETURNS void"
     " LANGUAGE sql AS $$ UPDATE tp SET idadresa = coalesce($2, 0)"
     " WHERE tp_bez AND coalesce($1, 0) <> coalesce($2, 0) $$"},
};

// One office (524100), part 0001 "Dolná Ves", street 0001 "Hlavná" in it, addresses 1 (house 12)
// and 2 (house 13, orientation 5).
const QStringList kBase{
    "INSERT INTO ocu(kodobce, vobci) VALUES ('524100', 'v Obci')",
    "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Dolná Ves')",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice) VALUES ('524100', '0001', 12, '0001')",
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, cisorien) VALUES ('524100', '0001', 13, '0001', 5)",
};

// A citizen 850101/1234 with permanent residence at address 1, flat 1.
QString person(const QString &rc1, const QString &rc2, const QString &priezv, const QString &citizen = QStringLiteral("true"))
{
    // The citizenship flag is spliced in as SQL text, so callers can pass "false" or "NULL" as
    // well as the default "true"; the first name is always 'Ján'.
    return QStringLiteral("INSERT INTO osoby(rc1, rc2, priezv, meno, obcansr) VALUES ('%1', '%2', '%3', 'Ján', %4)")
        .arg(rc1, rc2, priezv, citizen);
}

} // namespace

void tst_DictionaryRules::initTestCase()
{
    // Prepares a fresh working root for the run before any schema is created.
    TestSupport::useFreshRoot(m_root);
    // Removes a neighbouring municipality schema a previous run may have left, so only the
    // dictionary under test exists.
    TestSupport::dropSchema(QStringLiteral("obec_524101"));
    // Creates the municipality's dictionary by the creator's own run; all tests rely on its tables
    // and triggers.
    SchemaTestSupport::createMunicipality(QStringLiteral("524100"));

    // Opens the "rules" connection with the dictionary schema; db() returns it by that name for
    // the rest of the run.
    QSqlDatabase conn = TestSupport::adminConnection(QStringLiteral("rules"), QStringLiteral("lindar14"), schema());
    QSqlQuery q(conn);
    for (const LaterObject &o : kLaterObjects) {
        // Counts matching functions and matching relations (views such as v_ctp) in two rows that
        // are summed below; the schema name is cast to regnamespace so only the dictionary schema
        // is searched.
        q.prepare(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = :n AND pronamespace = :s::regnamespace "
                                 "UNION ALL SELECT count(*) FROM pg_class WHERE relname = :n AND relnamespace = :s::regnamespace"));
        q.bindValue(QStringLiteral(":n"), QLatin1String(o.name));
        q.bindValue(QStringLiteral(":s"), schema());
        QVERIFY(q.exec());
        int found = 0;
        while (q.next())
            found += q.value(0).toInt();
        // Created only when absent; a failing CREATE stops the whole test case, as later tests
        // could not run their triggers.
        if (found == 0)
            QVERIFY2(q.exec(QLatin1String(o.sql)), qPrintable(q.lastError().text()));
    }
}

void tst_DictionaryRules::init()
{
    // Each test function gets one transaction: it opens here and cleanup rolls it back, so no test
    // sees another's rows.
    QSqlQuery q(db());
    QVERIFY(q.exec(QStringLiteral("BEGIN")));
    // Base rows go through exec, so a refused base row is reported with the server's text instead
    // of leaving a half-built base.
    const DbError e = exec(kBase);
    QVERIFY2(!e.isValid(), qPrintable(e.serverText));
}

void tst_DictionaryRules::cleanup()
{
    QSqlQuery q(db());
    // Throws away everything the test did, including the base rows; the result is not checked
    // because a failed test may have left the transaction in any state.
    q.exec(QStringLiteral("ROLLBACK"));
}

DbError tst_DictionaryRules::exec(const QStringList &statements)
{
    QSqlQuery q(db());
    for (const QString &sql : statements) {
        // A savepoint is needed because a failed statement aborts the PostgreSQL transaction;
        // rolling back to it undoes only that statement and keeps the earlier ones of the list.
        q.exec(QStringLiteral("SAVEPOINT step"));
        if (!q.exec(sql)) {
            // The error is taken before the rollback, which would replace the query's last error.
            const DbError e = DbError::fromSqlError(q.lastError(), db());
            QSqlQuery(db()).exec(QStringLiteral("ROLLBACK TO SAVEPOINT step"));
            // Statements after the failing one are not run; callers check the returned code and
            // text.
            return e;
        }
        // Releasing after success keeps the statement's effect and avoids piling up savepoints
        // over long lists.
        q.exec(QStringLiteral("RELEASE SAVEPOINT step"));
    }
    // A default DbError means every statement was accepted; callers test it with isValid().
    return {};
}

QString tst_DictionaryRules::value(const QString &sql)
{
    QSqlQuery q(db());
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<%1>").arg(q.lastError().text());
    // Trimming removes the blank padding of fixed-width character columns, so a char column
    // compares as its plain text.
    return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString().trimmed();
}

QStringList tst_DictionaryRules::rows(const QString &sql)
{
    QStringList out;
    QSqlQuery q(db());
    if (!q.exec(sql))
        return {QStringLiteral("<%1>").arg(q.lastError().text())};
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString().trimmed());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

void tst_DictionaryRules::archiveLayout()
{
    // The four tables start with the same person block, in the same order, and every field has
    // its comment.
    const QString columns = QStringLiteral(
        "SELECT string_agg(a.attname || ' ' || format_type(a.atttypid, a.atttypmod), ',' ORDER BY a.attnum), count(*), "
        "count(col_description(a.attrelid, a.attnum)) FROM pg_attribute a "
        "WHERE a.attrelid = '%1'::regclass AND a.attnum > 0 AND NOT a.attisdropped AND a.attnum <= %2");
    // The first 46 columns of vyradum give the reference block: one row of "name type" pairs
    // joined by commas, then the column count and the count of columns with a comment, e.g.
    // "...|46|46".
    const QStringList block = rows(columns.arg("vyradum").arg(46));
    QCOMPARE(block.size(), 1);
    // Checks the start, a middle stretch and the end of the shared person block, and that all 46
    // fields have a comment.
    QVERIFY(block.first().startsWith(QStringLiteral("rc1 character(6),rc2 character(4),titulpred character(10)")));
    QVERIFY(block.first().contains(QStringLiteral("rodstav character(1),datumr date,miestoumr character(50),svojpravny boolean,"
                                                  "trest smallint,obcansr boolean")));
    QVERIFY(block.first().endsWith(QStringLiteral("kodzastupca smallint,zastupca character(100)|46|46")));
    // Full column count of each archive table; the limit of 1000 below takes every column.
    const QList<QPair<const char *, int>> tables{{"vyradtp", 94}, {"vyradpp", 75}, {"vyradzp", 67}, {"vyradum", 80}};
    for (const auto &[table, count] : tables) {
        // Every archive table must repeat vyradum's first 46 columns exactly, names, types and
        // order.
        QCOMPARE(rows(columns.arg(table).arg(46)), block);
        // section(...,1) drops the column list and keeps "count|comments", e.g. "94|94" for
        // vyradtp, so every column of every table must be commented.
        QCOMPARE(rows(columns.arg(table).arg(1000)).first().section(QLatin1Char('|'), 1),
                 QStringLiteral("%1|%1").arg(count));
    }
    // The person block is repeated in each archive table, with no separate shared person table.
    QVERIFY(!TestSupport::tables(schema()).contains(QStringLiteral("vyrad_osoba")));
}

void tst_DictionaryRules::archiveTables_data()
{
    // Each row lists statements run in order; the expected code is the one exec returns for the
    // first refused statement.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("code");   // 0: every statement accepted

    // Template for an ended permanent residence of one person; %1 is the registration date as SQL
    // text, so "NULL" can be passed.
    const QString tp = QStringLiteral("INSERT INTO vyradtp(rc1, rc2, priezv, meno, datnar, tp_datprihl, tp_datskonc) "
                                      "VALUES ('850101', '1234', 'Nový', 'Ján', '1985-01-01', %1, '2020-01-01')");
    QTest::newRow("two ended residences") << QStringList{tp.arg("'2001-01-01'"), tp.arg("'2002-01-01'")} << 0;
    // The same person with the same registration date twice is refused with 7057, while two
    // different dates above are accepted.
    QTest::newRow("same registration date") << QStringList{tp.arg("'2001-01-01'"), tp.arg("'2001-01-01'")} << 7057;
    QTest::newRow("permanent without registration date") << QStringList{tp.arg("NULL")} << 5147;
    QTest::newRow("permanent without birth date")
        << QStringList{"INSERT INTO vyradtp(rc1, rc2, tp_datprihl, tp_datskonc) VALUES ('850101', '1234', '2001-01-01', '2002-01-01')"}
        << 5147;
    QTest::newRow("sentence 3") << QStringList{"INSERT INTO vyradpp(pp_datskonc, trest) VALUES ('2020-01-01', 3)"} << 5148;
    // Adds the vzdel_odst column to the template by string replacement: "tp_datskonc)" becomes
    // "tp_datskonc, vzdel_odst)" and the closing value "'2020-01-01')" becomes "'2020-01-01', 5)",
    // so the row carries the value 5.
    QTest::newRow("education 5") << QStringList{tp.arg("'2001-01-01'").replace("tp_datskonc)", "tp_datskonc, vzdel_odst)")
                                                    .replace("'2020-01-01')", "'2020-01-01', 5)")} << 5148;
    QTest::newRow("negative serial number")
        << QStringList{"INSERT INTO vyradum(rc1, rc2, priezv, meno, datumr, porcis) VALUES ('850101', '1234', 'A', 'B', '2020-01-01', -1)"}
        << 5148;

    // %3 takes both dates at once, e.g. "'2001-01-01', NULL" gives a registration date and no end
    // date.
    const QString pp = QStringLiteral("INSERT INTO vyradpp(rc1, rc2, pp_datprihl, pp_datskonc) VALUES (%1, %2, %3)");
    // A temporary residence archive row is accepted without a birth number as long as both dates
    // are given.
    QTest::newRow("temporary without birth number") << QStringList{pp.arg("NULL", "NULL", "'2001-01-01', '2002-01-01'")} << 0;
    QTest::newRow("temporary without end") << QStringList{pp.arg("'850101'", "'1234'", "'2001-01-01', NULL")} << 5147;
    // Two rows with no birth number and no registration date are refused with 7057 even though
    // their end dates differ.
    QTest::newRow("temporary key with empty parts twice")
        << QStringList{pp.arg("NULL", "NULL", "NULL, '2002-01-01'"), pp.arg("NULL", "NULL", "NULL, '2003-01-01'")} << 7057;
    // The same person may appear twice when the registration dates differ, one of them being NULL.
    QTest::newRow("temporary same person other dates")
        << QStringList{pp.arg("'850101'", "'1234'", "'2001-01-01', '2002-01-01'"),
                       pp.arg("'850101'", "'1234'", "NULL, '2003-01-01'")} << 0;

    const QString zp = QStringLiteral("INSERT INTO vyradzp(rc1, rc2, zp_pobytod, zp_datskonc) VALUES ('850101', '1234', %1, %2)");
    QTest::newRow("abroad twice same start") << QStringList{zp.arg("'2001-01-01'", "'2002-01-01'"), zp.arg("'2001-01-01'", "'2003-01-01'")} << 7057;
    QTest::newRow("abroad without end") << QStringList{zp.arg("'2001-01-01'", "NULL")} << 5147;
    // As with temporary residence, two rows with an empty start for the same person are refused
    // with 7057.
    QTest::newRow("abroad without start twice") << QStringList{zp.arg("NULL", "'2002-01-01'"), zp.arg("NULL", "'2003-01-01'")} << 7057;

    const QString um = QStringLiteral("INSERT INTO vyradum(rc1, rc2, priezv, meno, datumr) VALUES ('850101', '1234', %1, 'Ján', %2)");
    QTest::newRow("deceased") << QStringList{um.arg("'Starý'", "'2020-01-01'")} << 0;
    QTest::newRow("deceased without date of death") << QStringList{um.arg("'Starý'", "NULL")} << 5147;
    QTest::newRow("deceased without surname") << QStringList{um.arg("NULL", "'2020-01-01'")} << 5147;
    // A second row for the same deceased person is refused with 7057 even with another surname and
    // date of death.
    QTest::newRow("deceased twice") << QStringList{um.arg("'Starý'", "'2020-01-01'"), um.arg("'Iný'", "'2021-01-01'")} << 7057;
}

void tst_DictionaryRules::archiveTables()
{
    QFETCH(QStringList, statements);
    QFETCH(int, code);
    // Runs the row's statements; earlier statements stay applied when a later one is refused.
    const DbError e = exec(statements);
    // Code 0 expects exec to report no failure at all; the message carries the server's text to
    // show which statement broke.
    QVERIFY2(e.sqlCode == code, qPrintable(QString::number(e.sqlCode) + QLatin1Char(' ') + e.serverText));
    // The sentence starts at "none" wherever a row does not say otherwise.
    if (code == 0)
        QCOMPARE(value("SELECT string_agg(DISTINCT trest::text, ',') FROM "
                       "(SELECT trest FROM vyradtp UNION ALL SELECT trest FROM vyradpp "
                       "UNION ALL SELECT trest FROM vyradzp UNION ALL SELECT trest FROM vyradum) t"),
                 QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------------

void tst_DictionaryRules::addressCodes()
{
    // Empties the addresses so numbering starts from an empty table.
    QVERIFY(!exec({"DELETE FROM adresy"}).isValid());
    const QString insert = QStringLiteral("INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu) VALUES (500, '524100', '0001', 20)");
    // Each insert names code 500, yet the three rows get 1, 2 and 3: the code given on insert is
    // replaced by the next one.
    QVERIFY(!exec({insert, insert, insert}).isValid());
    QCOMPARE(rows("SELECT idadresa FROM adresy ORDER BY 1"), (QStringList{"1", "2", "3"}));
    // After deleting code 3, the next insert again gets 3, as the highest remaining code is 2.
    QVERIFY(!exec({"DELETE FROM adresy WHERE idadresa = 3", insert}).isValid());
    QCOMPARE(rows("SELECT idadresa FROM adresy ORDER BY 1"), (QStringList{"1", "2", "3"}));

    // The code never changes; an empty code is refused.
    QVERIFY(!exec({"UPDATE adresy SET idadresa = 700, cisdomu = 21 WHERE idadresa = 2"}).isValid());
    // Address 2 keeps its code while the other column of the same update is applied.
    QCOMPARE(rows("SELECT idadresa, cisdomu FROM adresy ORDER BY 1"), (QStringList{"1|20", "2|21", "3|20"}));
    // Codes go beyond 16 bits.
    QVERIFY(!exec({"ALTER TABLE adresy DISABLE TRIGGER adresy_insteadofinsert",
                   "INSERT INTO adresy(idadresa, idobce) VALUES (70000, '524100')",
                   "ALTER TABLE adresy ENABLE TRIGGER adresy_insteadofinsert", insert}).isValid());
    QCOMPARE(value("SELECT max(idadresa) FROM adresy"), QStringLiteral("70001"));
    // With districts typed on each address, a district out of range is refused.
    QCOMPARE(exec({"UPDATE ocu SET okrskydef = 2", "INSERT INTO adresy(idobce, okrsok) VALUES ('524100', 100)"}).sqlMessage(),
             QStringLiteral("Nesprávne číslo okrsku [Kód: 5148]"));

    // Trying to empty the code refuses the whole update, so the house number stays 21 instead of
    // becoming 22.
    const DbError e = exec({"UPDATE adresy SET idadresa = NULL, cisdomu = 22 WHERE idadresa = 2"});
    QCOMPARE(e.sqlCode, 2571);
    QCOMPARE(e.serverText, QStringLiteral("Interny kod adresy nesmie byt NULL"));
    // sqlMessage() adds the code in brackets after the server's text.
    QCOMPARE(e.sqlMessage(), QStringLiteral("Interny kod adresy nesmie byt NULL [Kód: 2571]"));
    QCOMPARE(value("SELECT cisdomu FROM adresy WHERE idadresa = 2"), QStringLiteral("21"));

    // The triggers find the dictionary's objects whatever the caller's search path.
    const DbError other = exec({"SET LOCAL search_path TO public",
                                "INSERT INTO obec_524100.adresy(idobce, cisdomu) VALUES ('524100', 30)",
                                "UPDATE obec_524100.adresy SET cisdomu = 31 WHERE cisdomu = 30",
                                "SET LOCAL search_path TO obec_524100, linktokodrix"});
    QVERIFY2(!other.isValid(), qPrintable(other.serverText));
}

void tst_DictionaryRules::concurrentAddressCodes()
{
    // Two sessions insert at once: the second waits for the first and takes the next code.
    cleanup();
    // No code is given, so both sessions ask the insert trigger for one.
    const QString insert = QStringLiteral("INSERT INTO adresy(idobce, idcobce, cisdomu) VALUES ('524100', '0001', 40)");
    QSqlQuery q(db());
    QVERIFY(q.exec(QStringLiteral("BEGIN")));
    // Commits the office and the part only (the first two base rows), so the table starts with no
    // addresses and the two inserts get codes 1 and 2.
    QVERIFY(!exec(kBase.mid(0, 2)).isValid());
    QVERIFY(q.exec(QStringLiteral("COMMIT")));
    QVERIFY(q.exec(QStringLiteral("BEGIN")));
    // This insert stays uncommitted, so its session keeps holding the lock that the second session
    // must wait for.
    QVERIFY2(q.exec(insert), qPrintable(q.lastError().text()));

    QString otherError;
    // The connection is made inside the thread because a QSqlDatabase connection is used from the
    // thread that created it; otherError is read only after wait() returns.
    QThread *other = QThread::create([&] {
        {
            // Opens its own session named "other", separate from "rules", so its insert can block
            // on the first session's lock.
            QSqlDatabase conn = TestSupport::adminConnection(QStringLiteral("other"), QStringLiteral("lindar14"), schema());
            QSqlQuery o(conn);
            if (!o.exec(insert))
                otherError = o.lastError().text();
        }
        // Removed after the inner block has ended, so no query or handle of that connection is
        // still alive.
        DbConnection::close(QStringLiteral("other"));
    });
    other->start();
    // The second session waits for the first one's lock on the codes.
    bool waiting = false;
    // A third session watches pg_locks because the "rules" session is busy holding its transaction
    // open.
    QSqlQuery w(TestSupport::adminConnection(QStringLiteral("watch")));
    // Polls every 50 ms for at most 200 rounds, about ten seconds, until some advisory lock is not
    // yet granted.
    for (int i = 0; i < 200 && !waiting; ++i) {
        QTest::qWait(50);
        waiting = w.exec(QStringLiteral("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND NOT granted")) && w.next();
    }
    QVERIFY(waiting);
    // Committing frees the lock, so the waiting insert can take the next code.
    QVERIFY(q.exec(QStringLiteral("COMMIT")));
    // The other thread gets up to 30 seconds to finish its insert after the commit.
    QVERIFY(other->wait(30000));
    delete other;
    QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
    // Codes 1 and 2 prove the second session saw the first's committed code instead of taking code
    // 1 as well.
    QCOMPARE(rows("SELECT idadresa FROM adresy ORDER BY 1"), (QStringList{"1", "2"}));

    // These rows were committed, so rollback cannot remove them; addresses go first, then parts,
    // then the office, because rows still in use refuse deletion.
    QVERIFY(q.exec(QStringLiteral("DELETE FROM adresy")));
    QVERIFY(q.exec(QStringLiteral("DELETE FROM castiobc")));
    QVERIFY(q.exec(QStringLiteral("DELETE FROM ocu")));
    // The watch query is dropped before its connection is closed.
    w = QSqlQuery();
    DbConnection::close(QStringLiteral("watch"));
    // Opens a transaction so that cleanup's ROLLBACK has one to end.
    QVERIFY(q.exec(QStringLiteral("BEGIN")));   // for cleanup()
}

// ---------------------------------------------------------------------------------------------

void tst_DictionaryRules::buildingCards_data()
{
    QTest::addColumn<QStringList>("statements");
    // Expected cards as "house number|previous numbers", ordered by part and house number; an
    // empty list means no card is left.
    QTest::addColumn<QStringList>("cards");   // house number | previous numbers, by house number

    // A card for a house number in part 0001; base address 1 has house 12 and address 2 has house
    // 13.
    const QString card = QStringLiteral("INSERT INTO budovy(idobce, idcobce, cisdomu) VALUES ('524100', '0001', %1)");
    // The address code comes first: move.arg(1).arg(15) gives "UPDATE adresy SET cisdomu = 15
    // WHERE idadresa = 1".
    const QString move = QStringLiteral("UPDATE adresy SET cisdomu = %2 WHERE idadresa = %1");
    QTest::newRow("card follows the only address")
        << QStringList{card.arg(12), move.arg(1).arg(15)} << QStringList{"15|12"};
    // Moving 12 to 15 then to 17 keeps one card, now 17, whose previous numbers read "12, 15".
    QTest::newRow("and on again")
        << QStringList{card.arg(12), move.arg(1).arg(15), move.arg(1).arg(17)} << QStringList{"17|12, 15"};
    // When the new number already has a card, neither card changes.
    QTest::newRow("new house has a card")
        << QStringList{card.arg(12), card.arg(15), move.arg(1).arg(15)} << QStringList{"12|NULL", "15|NULL"};
    // Address 2 moves away from 13 while the newly inserted address still has house 13, so card 13
    // stays unchanged.
    QTest::newRow("another address is left")
        << QStringList{card.arg(13), "INSERT INTO adresy(idobce, idcobce, cisdomu) VALUES ('524100', '0001', 13)",
                       move.arg(2).arg(15)} << QStringList{"13|NULL"};
    // The address moves to another part under the same number; the card follows it, which
    // buildingCards checks by its part code.
    QTest::newRow("other part, same number")
        << QStringList{card.arg(12), "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0002', 'Horná Ves')",
                       "UPDATE adresy SET idcobce = '0002' WHERE idadresa = 1"} << QStringList{"12|NULL"};
    QTest::newRow("address without house number keeps the card")
        << QStringList{card.arg(12), "UPDATE adresy SET cisdomu = NULL WHERE idadresa = 1"} << QStringList{"12|NULL"};
    QTest::newRow("street change only")
        << QStringList{card.arg(12), "UPDATE adresy SET cisorien = 3 WHERE idadresa = 1"} << QStringList{"12|NULL"};
    // Deleting the only address of house 12 removes its card.
    QTest::newRow("last address deleted")
        << QStringList{card.arg(12), "DELETE FROM adresy WHERE idadresa = 1"} << QStringList{};
    QTest::newRow("one of two deleted")
        << QStringList{card.arg(13), "INSERT INTO adresy(idobce, idcobce, cisdomu) VALUES ('524100', '0001', 13)",
                       "DELETE FROM adresy WHERE idadresa = 2"} << QStringList{"13|NULL"};
}

void tst_DictionaryRules::buildingCards()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, cards);
    // Every statement must be accepted; only the resulting cards are compared.
    const DbError e = exec(statements);
    QVERIFY2(!e.isValid(), qPrintable(e.serverText));
    QCOMPARE(rows("SELECT cisdomu, cisdomuprev FROM budovy ORDER BY idcobce, cisdomu"), cards);
    // Only this row changes the part, so only here is the card's part checked to have become 0002.
    if (QByteArray(QTest::currentDataTag()) == "other part, same number")
        QCOMPARE(value("SELECT idcobce FROM budovy"), QStringLiteral("0002"));
}

// ---------------------------------------------------------------------------------------------

void tst_DictionaryRules::references_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("code");
    // The expected code alone is checked for rows with an empty text; otherwise the server's text
    // must match too.
    QTest::addColumn<QString>("serverText");   // empty: not compared

    // Each base row is in use by the next one, so deleting any of them is refused with 5146.
    QTest::newRow("street in use") << QStringList{"DELETE FROM ulice"} << 5146 << "";
    QTest::newRow("part in use") << QStringList{"DELETE FROM castiobc"} << 5146 << "";
    QTest::newRow("office in use") << QStringList{"DELETE FROM ocu"} << 5146 << "";
    QTest::newRow("address of a residence")
        << QStringList{person("850101", "1234", "Nový"), "INSERT INTO tp(rc1, rc2, idadresa) VALUES ('850101', '1234', 2)",
                       "DELETE FROM adresy WHERE idadresa = 2"} << 5146 << "";
    QTest::newRow("address of a polling station")
        << QStringList{"INSERT INTO okrsky(okrsok, nazvolm, idadresa) VALUES (1, 'Škola', 1)", "DELETE FROM adresy WHERE idadresa = 1"}
        << 5146 << "";
    QTest::newRow("part of a district rule")
        << QStringList{"INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0002', 'Horná Ves')",
                       "INSERT INTO okr_def(pc, idcobce) VALUES ('01', '0002')", "DELETE FROM castiobc WHERE idcobce = '0002'"}
        << 5146 << "";
    QTest::newRow("person with a residence")
        << QStringList{person("850101", "1234", "Nový"), "INSERT INTO pp(rc1, rc2, idadresa, datprihl) VALUES ('850101', '1234', 1, '2020-01-01')",
                       "DELETE FROM osoby"} << 5146 << "";
    QTest::newRow("unused street") << QStringList{"INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0002', 'Krátka', '0001')",
                                                  "DELETE FROM ulice WHERE idulica = '0002'"} << 0 << "";

    // Inserting or updating a row whose parent is missing is refused with 7076, here with the part
    // 0009 that does not exist.
    QTest::newRow("street of an unknown part")
        << QStringList{"INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0002', 'Krátka', '0009')"}
        << 7076 << "Ulice_CastiObc: Chyba (Primary Key Violation)";
    QTest::newRow("address of an unknown street")
        << QStringList{"INSERT INTO adresy(idobce, idcobce, idulice) VALUES ('524100', '0001', '0009')"}
        << 7076 << "Adresy_Ulice: Chyba (Primary Key Violation)";
    QTest::newRow("address of an unknown part")
        << QStringList{"UPDATE adresy SET idcobce = '0009' WHERE idadresa = 1"}
        << 7076 << "Adresy_CastiObc: Chyba (Primary Key Violation)";
    // The address names municipality 524199, while the office row is 524100.
    QTest::newRow("address of another municipality")
        << QStringList{"INSERT INTO adresy(idobce, idcobce) VALUES ('524199', '0001')"} << 7076 << "";
    QTest::newRow("temporary residence of an unknown person")
        << QStringList{"INSERT INTO pp(rc1, rc2, idadresa, datprihl) VALUES ('850101', '1234', 1, '2020-01-01')"}
        << 7076 << "PP_Osoby: Chyba (Primary Key Violation)";
    QTest::newRow("residence at an unknown address")
        << QStringList{person("850101", "1234", "Nový"), "INSERT INTO tp(rc1, rc2, idadresa) VALUES ('850101', '1234', 99)"}
        << 7076 << "";
    // No person 850101/1234 exists for the foreigner row.
    QTest::newRow("foreigner of an unknown person")
        << QStringList{"INSERT INTO ctp(rc1, rc2, idadresa) VALUES ('850101', '1234', 1)"} << 7076 << "";
}

void tst_DictionaryRules::references()
{
    QFETCH(QStringList, statements);
    QFETCH(int, code);
    QFETCH(QString, serverText);
    const DbError e = exec(statements);
    // Code 0 rows expect no failure at all from exec.
    QCOMPARE(e.sqlCode, code);
    // Both codes have one fixed message for all rows, so it is checked whenever the code is
    // expected.
    if (code == 5146)
        QCOMPARE(e.sqlMessage(), QStringLiteral("Obmedzenie referenčnej integrity zabránilo dokončeniu procesu! [Kód: 5146]"));
    if (code == 7076)
        QCOMPARE(e.sqlMessage(), QStringLiteral("Pre aktuálny záznam chýba veta v nadriadenej tabuľke ! [Kód: 7076]"));
    if (!serverText.isEmpty())
        QCOMPARE(e.serverText, serverText);
}

void tst_DictionaryRules::birthNumberChange()
{
    // A citizen with every residence, his child, his wife with school attendance of the child.
    const DbError setup = exec({
        person("600101", "1234", "Otec"),
        "UPDATE osoby SET rodeny = 'Rod', titulpred = 'Ing.' WHERE rc1 = '600101'",
        "INSERT INTO tp(rc1, rc2, idadresa, cisbyt) VALUES ('600101', '1234', 1, '1')",
        "INSERT INTO pp(rc1, rc2, idadresa, datprihl) VALUES ('600101', '1234', 2, '2020-01-01')",
        "INSERT INTO zp(rc1, rc2, obec, pobytod) VALUES ('600101', '1234', 'Wien', '2021-01-01')",
        "INSERT INTO osoby(rc1, rc2, priezv, meno, obcansr, otecrc1, otecrc2, otecpriezv) "
        "VALUES ('100101', '111', 'Dieťa', 'Eva', true, '600101', '1234', 'Stará')",
        "INSERT INTO osoby(rc1, rc2, priezv, meno, obcansr, manzrc1, manzrc2) "
        "VALUES ('655101', '2222', 'Manželka', 'Mária', true, '600101', '1234')",
        "INSERT INTO psd(rc1, rc2, obdod) VALUES ('600101', '1234', '2020-09-01')",
        "ALTER TABLE osoby DISABLE TRIGGER tr_osoby_insteadofupdate",
        "UPDATE osoby SET datzmeny = '2000-01-01'",
        "ALTER TABLE osoby ENABLE TRIGGER tr_osoby_insteadofupdate",
    });
    QVERIFY2(!setup.isValid(), qPrintable(setup.serverText));

    // Changes both birth number parts and the surname of the father in a single update.
    const DbError e = exec({"UPDATE osoby SET rc1 = '600102', rc2 = '4321', priezv = 'Nový' WHERE rc1 = '600101'"});
    QVERIFY2(!e.isValid(), qPrintable(e.serverText));
    // The pattern matches both the old 600101 and the new 600102, so a row left under the old
    // number would appear in the aggregate and fail the comparison.
    for (const char *table : {"osoby", "tp", "pp", "zp", "psd"})
        QCOMPARE(value(QStringLiteral("SELECT string_agg(rc1 || '/' || rc2, ',') FROM %1 WHERE rc1 LIKE '6001%'").arg(table)),
                 QStringLiteral("600102/4321"));
    // The child's father fields take the new number and surname, and the maiden name and title are
    // copied from the father's row.
    QCOMPARE(rows("SELECT otecrc1, otecrc2, otecpriezv, otecrodeny, otectitulpred FROM osoby WHERE rc1 = '100101'"),
             QStringList{"600102|4321|Nový|Rod|Ing."});
    QCOMPARE(rows("SELECT manzrc1, manzrc2, manzpriezv FROM osoby WHERE rc1 = '655101'"), QStringList{"600102|4321|Nový"});
    // The renamed person's change date is today; the rewritten references leave the others' dates.
    QCOMPARE(rows("SELECT rc1, datzmeny = current_date FROM osoby ORDER BY rc1"),
             (QStringList{"100101|false", "600102|true", "655101|false"}));
    QCOMPARE(value("SELECT datzmeny = current_date FROM tp"), QStringLiteral("true"));

    // A foreigner's birth number reaches cTP.
    QVERIFY(!exec({person("700101", "5555", "Cudzinec", "false"),
                   "INSERT INTO ctp(rc1, rc2, idadresa) VALUES ('700101', '5555', 2)",
                   "UPDATE osoby SET rc2 = '5556' WHERE rc1 = '700101'"}).isValid());
    QCOMPARE(value("SELECT rc2 FROM ctp"), QStringLiteral("5556"));

    // A new person takes his place in the references of others.
    QVERIFY(!exec({"INSERT INTO osoby(rc1, rc2, priezv, meno, obcansr, matkarc1, matkarc2) "
                   "VALUES ('100102', '222', 'Syn', 'Peter', true, '705101', '3333')",
                   "INSERT INTO osoby(rc1, rc2, priezv, meno, rodeny, obcansr) VALUES ('705101', '3333', 'Matka', 'Anna', 'Prvá', true)"})
                 .isValid());
    QCOMPARE(rows("SELECT matkapriezv, matkameno, matkarodena FROM osoby WHERE rc1 = '100102'"), QStringList{"Matka|Anna|Prvá"});
}

// ---------------------------------------------------------------------------------------------

void tst_DictionaryRules::refusals_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // The person 850101/1234 as a citizen; most rows start with it.
    const QString citizen = person("850101", "1234", "Nový");
    // %1 address code, %2 flat number, %3 tp_bez, all as SQL text; tp.arg(1).arg("'1'", "false")
    // fills %1 first, then the two remaining markers, giving address 1, flat '1', tp_bez false.
    const QString tp = QStringLiteral("INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez) VALUES ('850101', '1234', %1, %2, %3)");
    const QString pp = QStringLiteral("INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('850101', '1234', %1, %2, '2020-01-01')");
    // Calls the residence-state stub, which sets the person's tp, pp, zp and ctp flags from the
    // residence tables.
    const QString flags = QStringLiteral("SELECT sp_ra_pobyty('850101', '1234')");

    QTest::newRow("permanent at the temporary flat")
        << QStringList{citizen, pp.arg(1).arg("'1'"), tp.arg(1).arg("'1'", "false")}
        << 2513 << "Občan na aktuálnej adrese je prihlásený na prechodný pobyt";
    // A NULL flat on the temporary residence and an empty flat on the permanent one are the same
    // flat, as the stubs compare them through coalesce.
    QTest::newRow("permanent at the temporary flat, no flats")
        << QStringList{citizen, pp.arg(1).arg("NULL"), tp.arg(1).arg("''", "NULL")}
        << 2513 << "Občan na aktuálnej adrese je prihlásený na prechodný pobyt";
    QTest::newRow("permanent in another flat") << QStringList{citizen, pp.arg(1).arg("'1'"), tp.arg(1).arg("'2'", "false")} << 0 << "";
    // With tp_bez true the permanent residence has no address, so the temporary residence at the
    // same flat is accepted.
    QTest::newRow("permanent without address") << QStringList{citizen, pp.arg(1).arg("'1'"), tp.arg(1).arg("'1'", "true")} << 0 << "";
    // The permanent residence starts at address 2, so the insert is accepted and the update moving
    // it onto the temporary flat is refused.
    QTest::newRow("permanent moved to the temporary flat")
        << QStringList{citizen, pp.arg(1).arg("'1'"), tp.arg(2).arg("'1'", "false"), "UPDATE tp SET idadresa = 1"}
        << 2513 << "Občan na aktuálnej adrese je prihlásený na prechodný pobyt";
    QTest::newRow("temporary at the permanent flat")
        << QStringList{citizen, tp.arg(1).arg("'1'", "false"), pp.arg(1).arg("'1'")}
        << 2513 << "Občan na aktuálnej adrese je prihlásený na trvalý pobyt";
    QTest::newRow("temporary moved to the permanent flat")
        << QStringList{citizen, tp.arg(1).arg("'1'", "false"), pp.arg(2).arg("'1'"), "UPDATE pp SET idadresa = 1"}
        << 2513 << "Občan na aktuálnej adrese je prihlásený na trvalý pobyt";
    QTest::newRow("temporary where permanent is without address")
        << QStringList{citizen, tp.arg(1).arg("'1'", "true"), pp.arg(1).arg("'1'")} << 0 << "";
    QTest::newRow("permanent of a foreigner")
        << QStringList{person("850101", "1234", "Nový", "false"), "INSERT INTO ctp(rc1, rc2, idadresa) VALUES ('850101', '1234', 1)",
                       tp.arg(2).arg("NULL", "false")}
        << 2543 << "Osoba je evidovaná ako cudzinec";
    // The flags call runs before the foreigner row is inserted, so the person already has the
    // permanent residence flag set when ctp is checked.
    QTest::newRow("foreigner with permanent residence")
        << QStringList{citizen, tp.arg(1).arg("NULL", "false"), flags, "INSERT INTO ctp(rc1, rc2, idadresa) VALUES ('850101', '1234', 2)"}
        << 2553 << "Občan je prihlásený na trvalý alebo prechodný pobyt";
    QTest::newRow("foreigner with temporary residence")
        << QStringList{citizen, pp.arg(1).arg("NULL"), "INSERT INTO ctp(rc1, rc2, idadresa) VALUES ('850101', '1234', 2)"}
        << 2553 << "Občan je prihlásený na trvalý alebo prechodný pobyt";
    // The abroad row's rc2 '123 ' does not match the person's '1234', so no permanent residence is
    // found for it.
    QTest::newRow("abroad without permanent residence")
        << QStringList{citizen, "INSERT INTO zp(rc1, rc2, obec) VALUES ('850101', '123 ', 'Wien')"}
        << 2522 << "Občan s RČ 850101/123 nie je prihlásený na TP v obci";
    // The abroad row is accepted for the resident and refused once moved to a birth number that
    // has no permanent residence.
    QTest::newRow("abroad moved to another person")
        << QStringList{citizen, tp.arg(1).arg("NULL", "false"), "INSERT INTO zp(rc1, rc2, obec) VALUES ('850101', '1234', 'Wien')",
                       "UPDATE zp SET rc2 = '9999'"}
        << 2522 << "Občan s RČ 850101/9999 nie je prihlásený na TP v obci";
    QTest::newRow("deceased comes back")
        << QStringList{"INSERT INTO vyradum(rc1, rc2, priezv, meno, datumr) VALUES ('850101', '1234', 'Nový', 'Ján', '2020-01-01')",
                       citizen}
        << 2531 << "Rodné číslo 850101/1234 už existuje v evidencii zomrelých";
    QTest::newRow("renamed to a deceased")
        << QStringList{"INSERT INTO vyradum(rc1, rc2, priezv, meno, datumr) VALUES ('850101', '999', 'Nový', 'Ján', '2020-01-01')",
                       citizen, "UPDATE osoby SET rc2 = '999'"}
        << 2531 << "Rodné číslo 850101/999 už existuje v evidencii zomrelých";
    // Two living persons share 850101; renaming one to the other's number is refused with 2521.
    QTest::newRow("renamed to another living person")
        << QStringList{citizen, person("850101", "999", "Iný"), "UPDATE osoby SET rc2 = '999' WHERE rc2 = '1234'"}
        << 2521 << "Rodné číslo 850101/999 už existuje v tabuľke Osoby";
    // A citizen with a permanent residence cannot lose citizenship; setting it to NULL with a
    // temporary residence is refused too, with 2523.
    QTest::newRow("citizen in permanent residence made a foreigner")
        << QStringList{citizen, tp.arg(1).arg("NULL", "false"), "UPDATE osoby SET obcansr = false"}
        << 2522 << "Rodné číslo 850101/1234 už existuje v tabuľke TP";
    QTest::newRow("citizen in temporary residence made a foreigner")
        << QStringList{citizen, pp.arg(1).arg("NULL"), "UPDATE osoby SET obcansr = NULL"}
        << 2523 << "Rodné číslo 850101/1234 už existuje v tabuľke PP";
    QTest::newRow("foreigner made a citizen")
        << QStringList{person("850101", "1234", "Nový", "false"), "INSERT INTO ctp(rc1, rc2, idadresa) VALUES ('850101', '1234', 1)",
                       "UPDATE osoby SET obcansr = true"}
        << 2531 << "Rodné číslo 850101/1234 už existuje v tabuľke cTP";
    // An update that keeps citizenship and birth number passes all of these checks.
    QTest::newRow("citizen edited") << QStringList{citizen, tp.arg(1).arg("NULL", "false"), "UPDATE osoby SET meno = 'Jozef'"} << 0 << "";
    QTest::newRow("address code emptied")
        << QStringList{"UPDATE adresy SET idadresa = NULL WHERE idadresa = 1"} << 2571 << "Interny kod adresy nesmie byt NULL";
}

void tst_DictionaryRules::refusals()
{
    QFETCH(QStringList, statements);
    QFETCH(int, code);
    QFETCH(QString, text);
    // Both code and text are compared, including rows expecting success, where the text is empty.
    const DbError e = exec(statements);
    QCOMPARE(e.sqlCode, code);
    QCOMPARE(e.serverText, text);
}

// ---------------------------------------------------------------------------------------------

void tst_DictionaryRules::officeRecord()
{
    // A new office row asks for maintenance and carries the dictionary's version.
    QCOMPARE(rows("SELECT udrzba, version_major, version_minor FROM ocu"), QStringList{"true|1|4"});

    // Each case runs one statement and then expects
    // "udrzba|version_major|version_minor|okrskydef".
    struct Case { const char *sql; const char *expected; };
    // Cases run in order and each expectation follows from the state the cases before it left: the
    // version fields never take written values, setting okrskydef or any change to okr_def sets
    // udrzba again, and a NULL udrzba reads as false.
    const Case cases[] = {
        {"UPDATE ocu SET udrzba = false, version_major = 7, version_minor = 7", "false|1|4|0"},
        {"UPDATE ocu SET okrskydef = 1, udrzba = false", "true|1|4|1"},
        {"UPDATE ocu SET udrzba = false", "false|1|4|1"},
        {"UPDATE ocu SET udrzba = NULL", "false|1|4|1"},
        {"INSERT INTO okr_def(pc, idcobce) VALUES ('01', '0001')", "true|1|4|1"},
        {"UPDATE ocu SET udrzba = false", "false|1|4|1"},
        {"UPDATE okr_def SET okrsok = 2", "true|1|4|1"},
        {"UPDATE ocu SET udrzba = false", "false|1|4|1"},
        {"DELETE FROM okr_def", "true|1|4|1"},
    };
    for (const Case &c : cases) {
        const DbError e = exec({QLatin1String(c.sql)});
        QVERIFY2(!e.isValid(), qPrintable(e.serverText));
        QCOMPARE(rows("SELECT udrzba, version_major, version_minor, okrskydef FROM ocu"), QStringList{QLatin1String(c.expected)});
    }

    // Residences without address follow the office address.
    QVERIFY(!exec({person("850101", "1234", "Nový"),
                   "INSERT INTO tp(rc1, rc2, idadresa, tp_bez) VALUES ('850101', '1234', 1, true)",
                   "UPDATE ocu SET idadresa = 2"}).isValid());
    QCOMPARE(value("SELECT idadresa FROM tp"), QStringLiteral("2"));
}

void tst_DictionaryRules::archiveCorrections()
{
    // One archived person with an ended permanent and an ended temporary residence and a school
    // attendance row.
    const DbError setup = exec({
        "INSERT INTO vyradtp(rc1, rc2, datnar, tp_datprihl, tp_datskonc, datzmeny) "
        "VALUES ('850101', '1234', '1985-01-01', '2001-01-01', '2002-01-01', '2002-01-01')",
        "INSERT INTO vyradpp(rc1, rc2, pp_datskonc) VALUES ('850101', '1234', '2003-01-01')",
        "INSERT INTO psd(rc1, rc2, obdod) VALUES ('850101', '1234', '1991-09-01')",
    });
    QVERIFY2(!setup.isValid(), qPrintable(setup.serverText));

    // The key date may be corrected; a given change date is kept, an emptied one becomes today.
    QVERIFY(!exec({"UPDATE vyradtp SET tp_datprihl = '2001-02-01'"}).isValid());
    QCOMPARE(rows("SELECT tp_datprihl, datzmeny FROM vyradtp"), QStringList{"2001-02-01|2002-01-01"});
    QVERIFY(!exec({"UPDATE vyradtp SET datzmeny = NULL"}).isValid());
    QCOMPARE(value("SELECT datzmeny = current_date FROM vyradtp"), QStringLiteral("true"));

    // A corrected birth number reaches the school attendance.
    QVERIFY(!exec({"UPDATE vyradtp SET rc2 = '4321'", "UPDATE vyradpp SET rc2 = '4321'"}).isValid());
    QCOMPARE(value("SELECT rc2 FROM psd"), QStringLiteral("4321"));

    // The school attendance goes with the person's last archive row.
    QVERIFY(!exec({"DELETE FROM vyradtp"}).isValid());
    QCOMPARE(value("SELECT count(*) FROM psd"), QStringLiteral("1"));
    QVERIFY(!exec({"DELETE FROM vyradpp"}).isValid());
    QCOMPARE(value("SELECT count(*) FROM psd"), QStringLiteral("0"));

    // ... and with the person in the register.
    QVERIFY(!exec({person("850101", "1234", "Nový"), "INSERT INTO psd(rc1, rc2, obdod) VALUES ('850101', '1234', '1991-09-01')",
                   "INSERT INTO vyradum(rc1, rc2, priezv, meno, datumr) VALUES ('850101', '1234', 'Nový', 'Ján', '2020-01-01')",
                   "DELETE FROM osoby"}).isValid());
    QCOMPARE(value("SELECT count(*) FROM psd"), QStringLiteral("1"));
    QVERIFY(!exec({"DELETE FROM vyradum"}).isValid());
    QCOMPARE(value("SELECT count(*) FROM psd"), QStringLiteral("0"));
}

void tst_DictionaryRules::streetsAndParts()
{
    // Names default to empty text.
    QVERIFY(!exec({"INSERT INTO castiobc(idcobce) VALUES ('0002')", "INSERT INTO ulice(idulica, idcobce) VALUES ('0002', '0002')"})
                 .isValid());
    QCOMPARE(value("SELECT nazcobce = '' FROM castiobc WHERE idcobce = '0002'"), QStringLiteral("true"));
    QCOMPARE(value("SELECT nazulica = '' FROM ulice WHERE idulica = '0002'"), QStringLiteral("true"));

    // A street that lies in one part only takes its addresses to its new part.
    QVERIFY(!exec({"UPDATE ulice SET idcobce = '0002' WHERE idulica = '0001'"}).isValid());
    QCOMPARE(rows("SELECT DISTINCT idcobce FROM adresy"), QStringList{"0002"});
    QVERIFY(!exec({"UPDATE ulice SET lenaco = false, idcobce = '0001' WHERE idulica = '0001'"}).isValid());
    QCOMPARE(rows("SELECT DISTINCT idcobce FROM adresy"), QStringList{"0002"});

    // A part that lies in one cadastral area gives it to its addresses.
    QVERIFY(!exec({"UPDATE castiobc SET cku = '800001' WHERE idcobce = '0002'"}).isValid());
    QCOMPARE(rows("SELECT DISTINCT idku FROM adresy"), QStringList{"800001"});
    QVERIFY(!exec({"UPDATE castiobc SET lenaku = false, cku = '800002' WHERE idcobce = '0002'"}).isValid());
    QCOMPARE(rows("SELECT DISTINCT idku FROM adresy"), QStringList{"800001"});

    // A renamed part code is carried into its streets and addresses.
    QVERIFY(!exec({"UPDATE castiobc SET idcobce = '0003' WHERE idcobce = '0002'"}).isValid());
    QCOMPARE(rows("SELECT DISTINCT idcobce FROM adresy UNION SELECT idcobce FROM ulice ORDER BY 1"),
             (QStringList{"0001", "0003"}));
}

// Runs the test functions in declaration order, with init and cleanup around each function and
// each data row.
QTEST_MAIN(tst_DictionaryRules)
#include "tst_DictionaryRules.moc"
