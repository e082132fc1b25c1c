/*
 * Exercises the register's stored procedures through the typed calls in Procs and the generic
 * DbCall, on one municipality schema created in initTestCase and dropped in cleanupTestCase. init
 * opens a transaction and inserts the kBase rows, and cleanup rolls it back, so no test function
 * sees another's writes. The helpers in the anonymous namespace replay the calls a registration
 * makes: the person upsert, the residence upsert, then the refresh of the copied address and of
 * the flags. Results are read with value and joined, which turn one row into a "|"-joined text.
 * attempt runs a step under a savepoint so a failing procedure can be checked without aborting the
 * outer transaction, and digest fingerprints the register tables so a test can show that a refused
 * write left them unchanged.
 */
#include "DbError.h"
#include "Procs.h"
#include "SchemaTestSupport.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <functional>

// The inhabitants dictionary's residence-state rule, upserts, archiving and read procedures, called
// through the client's typed calls on a dictionary made by the creator's own run. Every test
// function starts from one office (municipality 524110 "Dolany", district "Trnava"), part 0001
// "Dolná Ves", street 0001 "Hlavná" and three addresses, and rolls everything back at its end.
class tst_DictionaryProcedures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void lastResidence_data();
    void lastResidence();
    void keepPerson();
    void permanentAddressCopies();
    void personUpsert();
    void temporaryEnd_data();
    void temporaryEnd();
    void archiveKeys();
    void departureSerialNumber();
    void missingRecords_data();
    void missingRecords();
    void readsOfLiveRecords();
    void representative();
    void counts();
    void taxpayer_data();
    void taxpayer();
    void userRights();
    void officeAddressFollows();
    void failedWriteChangesNothing();
    void flagsFollowRowsUnderRandomWrites();

private:
    // Matches the municipality code passed to createMunicipality in initTestCase.
    static QString schema() { return QStringLiteral("obec_524110"); }
    // The named connection opened by adminConnection in initTestCase; every helper and typed call
    // goes through it, so they all share init's transaction.
    static QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("procs")); }
    // Reports a failed statement through QFAIL together with the server's text, so a broken
    // fixture names the statement that failed.
    static void sql(const QString &statement);
    // Unlike sql, a failure surfaces as a DbException, which is what attempt catches and rolls
    // back; the random test needs this for raw statements inside an operation.
    static void run(const QString &statement);   // throws DbException
    // Returns the first column of the first row. It returns "NULL" for an SQL null, and the error
    // text in angle brackets when the query fails or yields no row, so a comparison shows the
    // cause instead of throwing.
    static QString value(const QString &query);
    // Runs f under a savepoint; a failure is undone and returned.
    static DbError attempt(const std::function<void()> &f);
    static QString digest();
    // SELECT of the given values joined by "|" as text (no blanks padding Char values).
    static QString joined(const QString &values, const QString &from);

    // Kept for the whole test case and handed to useFreshRoot.
    QTemporaryDir m_root;
};

namespace {

// The tests use the three addresses as 1, 2 and 3 in insertion order: house 12 with a postcode,
// house 13 with orientation number 5a, and a bare house 14. The office points at the third, which
// is where an address-less permanent residence lies.
const QStringList kBase{
    "INSERT INTO linktokodrix.okresy(idokres, nazsks) VALUES ('105', 'Trnava')",
    "INSERT INTO linktokodrix.obce(idobce, nazpls, idokres) VALUES ('524110', 'Dolany', '105')",
    "INSERT INTO ocu(kodobce, vobci) VALUES ('524110', 'v Dolanoch')",
    "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Dolná Ves')",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, psc) VALUES ('524110', '0001', 12, '0001', '91901')",
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn) VALUES ('524110', '0001', 13, '0001', 5, 'a')",
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice) VALUES ('524110', '0001', 14, '0001')",
    "UPDATE ocu SET idadresa = 3",
};

// Taken once when the program starts; temporaryEnd's expiry dates and several end dates are
// counted from it.
const QDate kToday = QDate::currentDate();

// A stored or new person: RC1_Orig names the stored one.
void person(const QString &rc1, const QString &rc2, const QString &priezv, bool citizen = true, bool stored = false)
{
    // RC1_Orig and RC2_Orig are set only for a stored person, so the upsert updates the row found
    // by them instead of inserting. Without them the same number inserts again and fails as a
    // duplicate (see personUpsert). The first name and birth date are fixed for every call.
    Procs::sp_RA_UPSERT_Osoby::In p;
    p.RC1 = rc1;
    p.RC2 = rc2;
    p.Priezv = priezv;
    p.Meno = QStringLiteral("Ján");
    p.DatNar = QDate(1985, 1, 1);
    p.ObcanSR = citizen;
    if (stored) {
        p.RC1_Orig = rc1;
        p.RC2_Orig = rc2;
    }
    Procs::sp_RA_UPSERT_Osoby::call(QSqlDatabase::database(QStringLiteral("procs")), p);
}

// What a permanent registration writes: the person, the residence, the copy kept with a temporary
// residence and the flags.
void registerTP(const QString &rc1, const QString &rc2, int idAdresa, const QDate &since = QDate(2000, 1, 1),
                bool withoutAddress = false, bool stored = false)
{
    // The order follows the events: person first, because the residence refers to it. Then the
    // residence, where PorCis 7 later shows up as porcis_prist and PorCis. Then sp_RA_PP_PrTP
    // copies the new permanent address into a temporary-residence row, and sp_RA_Pobyty recomputes
    // the person's flags. withoutAddress sets TP_Bez, which places the residence in the office's
    // municipality (see readsOfLiveRecords).
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("procs"));
    person(rc1, rc2, QStringLiteral("Novák"), true, stored);
    Procs::sp_RA_UPSERT_TP::In t;
    t.RC1 = rc1;
    t.RC2 = rc2;
    t.IdAdresa = idAdresa;
    t.TP_Bez = withoutAddress;
    t.CisByt = QStringLiteral("1");
    t.DatPrihl = since;
    t.PorCis = 7;
    Procs::sp_RA_UPSERT_TP::call(db, t);
    Procs::sp_RA_PP_PrTP::call(db, {rc1, rc2});
    Procs::sp_RA_Pobyty::call(db, {rc1, rc2});
}

// Registration always starts on 2010-01-01. PP_Do stays unset when until is invalid, which gives
// the open-ended case in temporaryEnd.
void registerPP(const QString &rc1, const QString &rc2, int idAdresa, const QDate &until = {}, bool stored = false)
{
    person(rc1, rc2, QStringLiteral("Novák"), true, stored);
    Procs::sp_RA_UPSERT_PP::In p;
    p.RC1 = rc1;
    p.RC2 = rc2;
    p.IdAdresa = idAdresa;
    p.DatPrihl = QDate(2010, 1, 1);
    if (until.isValid())
        p.PP_Do = until;
    Procs::sp_RA_UPSERT_PP::call(QSqlDatabase::database(QStringLiteral("procs")), p);
}

} // namespace

// The schema is created once; each test function's writes are rolled back instead of rebuilding
// it.
void tst_DictionaryProcedures::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    SchemaTestSupport::createMunicipality(QStringLiteral("524110"));
    TestSupport::adminConnection(QStringLiteral("procs"), QStringLiteral("lindar14"), schema());
}

void tst_DictionaryProcedures::cleanupTestCase()
{
    TestSupport::dropSchema(schema());
}

void tst_DictionaryProcedures::init()
{
    // Every fixture row and every test write belong to this one transaction. attempt's savepoints
    // also need it to be open.
    sql(QStringLiteral("BEGIN"));
    for (const QString &s : kBase)
        sql(s);
}

void tst_DictionaryProcedures::cleanup()
{
    // Executed without sql so that its outcome never fails a test. ROLLBACK also ends a
    // transaction that a failed statement left aborted.
    QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
}

void tst_DictionaryProcedures::sql(const QString &statement)
{
    QSqlQuery q(db());
    if (!q.exec(statement))
        QFAIL(qPrintable(statement + QStringLiteral(": ") + q.lastError().text()));
}

void tst_DictionaryProcedures::run(const QString &statement)
{
    QSqlQuery q(db());
    // fromSqlError also gets the connection, so the DbError can carry what the checks read later,
    // such as sqlCode and serverText.
    if (!q.exec(statement))
        throw DbException(DbError::fromSqlError(q.lastError(), db()));
}

QString tst_DictionaryProcedures::value(const QString &query)
{
    QSqlQuery q(db());
    // A query that succeeds but returns no row also lands here, with whatever lastError holds.
    if (!q.exec(query) || !q.next())
        return QStringLiteral("<%1>").arg(q.lastError().text());
    // trimmed drops the blanks that pad fixed-width char columns, so values compare with plain
    // literals.
    return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString().trimmed();
}

// After a failed statement PostgreSQL refuses every further statement in the transaction. Rolling
// back to the savepoint lifts that state and also undoes whatever f wrote before the failure. Only
// DbException is caught. A default DbError, whose isValid is false, means f succeeded.
DbError tst_DictionaryProcedures::attempt(const std::function<void()> &f)
{
    QSqlQuery q(db());
    q.exec(QStringLiteral("SAVEPOINT step"));
    try {
        f();
    } catch (const DbException &e) {
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT step"));
        return e.error();
    }
    q.exec(QStringLiteral("RELEASE SAVEPOINT step"));
    return {};
}

// The values are split at commas outside parentheses, and each part is cast to text. For example,
// "rc2, coalesce(rodeny, 'NULL')" gives "(rc2)::text" and "(coalesce(rodeny, 'NULL'))::text",
// because depth is 1 at the inner comma.
QString tst_DictionaryProcedures::joined(const QString &values, const QString &from)
{
    QStringList parts;
    int depth = 0, start = 0;
    for (int i = 0; i <= values.size(); ++i) {
        // One position past the end is read as a comma, so the last part is flushed like the
        // others.
        const QChar c = i < values.size() ? values.at(i) : QLatin1Char(',');
        depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        if (c == QLatin1Char(',') && depth == 0) {
            parts << QStringLiteral("(%1)::text").arg(values.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    // concat_ws skips NULL arguments, which is why the expected texts in permanentAddressCopies
    // have fewer fields when parts of the copied address are empty. value reads only the first row
    // this yields.
    return QStringLiteral("SELECT concat_ws('|', %1) %2").arg(parts.join(QLatin1String(", ")), from);
}

// Every row of every table of the register, as one text.
QString tst_DictionaryProcedures::digest()
{
    // Rows are aggregated in text order, so the physical order of the rows does not change the
    // hash, and coalesce gives an empty table a value too. Comparing two digests shows whether any
    // listed table changed, addresses included.
    QStringList parts;
    for (const char *t : {"osoby", "tp", "pp", "zp", "ctp", "vyradtp", "vyradpp", "vyradzp", "vyradum", "psd", "adresy"})
        parts << value(QStringLiteral("SELECT md5(coalesce(string_agg(x::text, '|' ORDER BY x::text), '')) FROM %1 x")
                           .arg(QLatin1String(t)));
    return parts.join(QLatin1Char(','));
}

// ---------------------------------------------------------------------------------------------

void tst_DictionaryProcedures::lastResidence_data()
{
    // person is the flag text after the PP row is deleted, or empty when the person's row is gone;
    // schooling is the count of school-attendance rows.
    QTest::addColumn<bool>("withTP");
    QTest::addColumn<bool>("archived");
    QTest::addColumn<QString>("person");   // the person's row after the temporary residence is gone
    QTest::addColumn<QString>("schooling");

    QTest::newRow("only PP, never archived: person and school attendance go") << false << false << "" << "0";
    QTest::newRow("only PP, in the archive: school attendance stays") << false << true << "" << "1";
    QTest::newRow("PP beside TP: flags follow") << true << false << "true|false|false|false" << "1";
}

void tst_DictionaryProcedures::lastResidence()
{
    QFETCH(bool, withTP);
    QFETCH(bool, archived);
    QFETCH(QString, person);
    QFETCH(QString, schooling);

    // With TP the person already exists, so registerPP must pass stored to update rather than
    // insert.
    if (withTP)
        registerTP(QStringLiteral("850101"), QStringLiteral("1234"), 1);
    registerPP(QStringLiteral("850101"), QStringLiteral("1234"), 2, {}, withTP);
    // Before the deletion, the flags reflect exactly the rows just written.
    QCOMPARE(value(joined("tp, pp, zp, ctp", "FROM osoby")),
             withTP ? QStringLiteral("true|true|false|false") : QStringLiteral("false|true|false|false"));
    sql("INSERT INTO psd(rc1, rc2, obdod) VALUES ('850101', '1234', '1991-09-01')");
    // Archiving the temporary residence first must succeed; the three trailing arguments are left
    // empty.
    if (archived)
        QVERIFY(!attempt([] {
            Procs::sp_PP_VyradPP::call(db(), {QStringLiteral("850101"), QStringLiteral("1234"), kToday, {}, {}, {}});
        }).isValid());
    // The live row is removed directly, and the database's reaction is what gets checked.
    sql("DELETE FROM pp");
    // When the person's row is gone the inner select yields no row, so coalesce turns it into the
    // empty text the data rows expect.
    QCOMPARE(value(QStringLiteral("SELECT coalesce((%1), '')").arg(joined("tp, pp, zp, ctp", "FROM osoby"))), person);
    QCOMPARE(value("SELECT count(*) FROM psd"), schooling);

    // A birth number nobody has is no error.
    QVERIFY(!attempt([] { Procs::sp_RA_Pobyty::call(db(), {QStringLiteral("999999"), QStringLiteral("9999")}); }).isValid());
}

// set_config with true lasts until the end of the transaction. Naming the number in
// lindar.keep_person keeps the person stored, with every flag false, after the last residence
// goes. Once it is cleared, sp_RA_Pobyty removes the same person.
void tst_DictionaryProcedures::keepPerson()
{
    registerPP(QStringLiteral("850101"), QStringLiteral("1234"), 2);
    sql("SELECT set_config('lindar.keep_person', '850101/1234', true)");
    sql("DELETE FROM pp");
    QCOMPARE(value(joined("tp, pp, zp, ctp", "FROM osoby")), QStringLiteral("false|false|false|false"));
    sql("SELECT set_config('lindar.keep_person', '', true)");
    Procs::sp_RA_Pobyty::call(db(), {QStringLiteral("850101"), QStringLiteral("1234")});
    QCOMPARE(value("SELECT count(*) FROM osoby"), QStringLiteral("0"));
}

// A temporary resident keeps a copy of his permanent address: after a registration it follows the
// new residence, after a deregistration it holds the new address given then.
void tst_DictionaryProcedures::permanentAddressCopies()
{
    // The permanent address as copied onto the temporary-residence row.
    const QString copy = joined(QStringLiteral("tp_obec, tp_cast, tp_ulica, tp_cisdomu, tp_cisorien, tp_cisbyt, tp_psc, "
                                                "tp_okres, tp_stat, tp_zahr"), QStringLiteral("FROM pp"));
    registerPP(QStringLiteral("850101"), QStringLiteral("1234"), 1);
    // PP first, then TP at address 2, so the copy is made by registerTP's sp_RA_PP_PrTP step. "5a"
    // joins the orientation number and its letter, and "1" is the flat number registerTP sends.
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"), 2, QDate(2000, 1, 1), false, true);
    QCOMPARE(value(copy), QStringLiteral("Dolany|Dolná Ves|Hlavná|13|5a|1|Trnava|Slovenská republika|false"));
    // Re-registered without address, only the municipality, district, state and foreign flag
    // remain; the empty parts drop out of concat_ws.
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"), 2, QDate(2000, 1, 1), true, true);
    QCOMPARE(value(copy), QStringLiteral("Dolany|Trnava|Slovenská republika|false"));

    // Deregistration: archive with the new address, delete the live row, pass the address on.
    Procs::sp_TP_VyradTP::In v;
    v.RC1 = QStringLiteral("850101");
    v.RC2 = QStringLiteral("1234");
    v.NvTP_Obec = QStringLiteral("Bratislava");
    v.NvTP_Ulica = QStringLiteral("Dlhá");
    v.NvTP_CisDomu = QStringLiteral("7");
    v.NvTP_Stat = QStringLiteral("Slovenská republika");
    v.NvTP_Zahr = false;
    v.DatSkonc = QDate(2020, 5, 5);
    // sp_TP_VyradTP only writes the archive; the live row is deleted separately, as the events do.
    Procs::sp_TP_VyradTP::call(db(), v);
    sql("DELETE FROM tp");
    Procs::sp_RA_PP_NvTP::In n;
    n.RC1 = v.RC1;
    n.RC2 = v.RC2;
    n.NvTP_Obec = v.NvTP_Obec;
    n.NvTP_Ulica = v.NvTP_Ulica;
    n.NvTP_CisDomu = v.NvTP_CisDomu;
    n.NvTP_Stat = v.NvTP_Stat;
    n.NvTP_Zahr = false;
    // Passes the new address, given at deregistration, to the temporary-residence row in place of
    // the old copy.
    Procs::sp_RA_PP_NvTP::call(db(), n);
    QCOMPARE(value(joined("tp, pp", "FROM osoby")), QStringLiteral("false|true"));
    QCOMPARE(value(copy), QStringLiteral("Bratislava|Dlhá|7|Slovenská republika|false"));
    // The archive keeps the address-less residence as it was, with the office's municipality and
    // district, next to the new address and the end date.
    QCOMPARE(value(joined("tp_bez, tp_obec, tp_okres, nvtp_obec, nvtp_ulica, tp_datskonc", "FROM vyradtp")),
             QStringLiteral("true|Dolany|Trnava|Bratislava|Dlhá|2020-05-05"));
}

void tst_DictionaryProcedures::personUpsert()
{
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"), 1);
    sql("INSERT INTO psd(rc1, rc2, obdod) VALUES ('850101', '1234', '1991-09-01')");
    // Set directly so the upsert below can be seen clearing it.
    sql("UPDATE osoby SET rodeny = 'Kováč'");

    // A stored person under a corrected number: renamed, his residence and school attendance follow,
    // and what the call did not mention is cleared.
    Procs::sp_RA_UPSERT_Osoby::In p;
    p.RC1 = QStringLiteral("850101");
    p.RC2 = QStringLiteral("1235");
    p.RC1_Orig = QStringLiteral("850101");
    p.RC2_Orig = QStringLiteral("1234");
    p.Priezv = QStringLiteral("Nováková");
    p.Meno = QStringLiteral("Jana");
    p.ObcanSR = true;
    Procs::sp_RA_UPSERT_Osoby::call(db(), p);
    // Neither Rodeny nor DatNar was given in this call, so both come back empty.
    QCOMPARE(value(joined("rc2, priezv, coalesce(rodeny, 'NULL'), coalesce(datnar::text, 'NULL')", "FROM osoby")),
             QStringLiteral("1235|Nováková|NULL|NULL"));
    // The number change cascades to the residence and school-attendance rows.
    QCOMPARE(value("SELECT rc2 FROM tp"), QStringLiteral("1235"));
    QCOMPARE(value("SELECT rc2 FROM psd"), QStringLiteral("1235"));

    // Without the stored number it always inserts: the same person again is a duplicate.
    p.RC1_Orig.reset();
    p.RC2_Orig.reset();
    // The duplicate is refused, and attempt's rollback leaves exactly one person.
    const DbError e = attempt([&] { Procs::sp_RA_UPSERT_Osoby::call(db(), p); });
    QVERIFY(e.isValid());
    QCOMPARE(value("SELECT count(*) FROM osoby"), QStringLiteral("1"));
    p.RC2 = QStringLiteral("1236");
    Procs::sp_RA_UPSERT_Osoby::call(db(), p);
    QCOMPARE(value("SELECT count(*) FROM osoby"), QStringLiteral("2"));
}

void tst_DictionaryProcedures::temporaryEnd_data()
{
    QTest::addColumn<QDate>("until");
    QTest::addColumn<bool>("ajNepl");
    QTest::addColumn<QDate>("ended");
    // The date later passed to sp_PP_VyradPP. An expired residence ends on its own PP_Do unless
    // ajNepl asks for the given date. A valid or open-ended one always ends on the given date.
    const QDate given = kToday.addDays(3);
    QTest::newRow("expired yesterday: its own end") << kToday.addDays(-1) << false << kToday.addDays(-1);
    QTest::newRow("expired, the given date asked for") << kToday.addDays(-1) << true << given;
    QTest::newRow("still valid") << kToday.addDays(1) << false << given;
    QTest::newRow("open-ended") << QDate() << false << given;
}

void tst_DictionaryProcedures::temporaryEnd()
{
    QFETCH(QDate, until);
    QFETCH(bool, ajNepl);
    QFETCH(QDate, ended);
    registerPP(QStringLiteral("850101"), QStringLiteral("1234"), 2, until);
    // The archived row also carries data from address 2, "Dolná Ves" and 5a, together with obcansr
    // false and adopcia true.
    Procs::sp_PP_VyradPP::call(db(), {QStringLiteral("850101"), QStringLiteral("1234"), kToday.addDays(3), ajNepl, true, true});
    QCOMPARE(value(joined("pp_datskonc, pp_cast, pp_cisorien, pp_cisorienzn, obcansr, adopcia", "FROM vyradpp")),
             QStringLiteral("%1|Dolná Ves|5|a|false|true").arg(ended.toString(Qt::ISODate)));
}

void tst_DictionaryProcedures::archiveKeys()
{
    const QString rc1 = QStringLiteral("850101"), rc2 = QStringLiteral("1234");
    // The person is stored after the first round, because archiving leaves the live residence and
    // the person in place, so later rounds pass stored as true.
    auto archive = [&](const QDate &since, const QDate &ended) {
        registerTP(rc1, rc2, 1, since, false, value("SELECT count(*) FROM osoby") == QLatin1String("1"));
        Procs::sp_TP_VyradTP::In v;
        v.RC1 = rc1;
        v.RC2 = rc2;
        v.DatSkonc = ended;
        Procs::sp_TP_VyradTP::call(db(), v);
    };
    archive(QDate(2000, 1, 1), QDate(2005, 1, 1));
    archive(QDate(2010, 1, 1), QDate(2015, 1, 1));
    // Same start date as the round before: the result shows this archive replaced that one, so an
    // archived TP is keyed by number and start date.
    archive(QDate(2010, 1, 1), QDate(2016, 1, 1));
    QCOMPARE(value("SELECT string_agg(tp_datprihl || '>' || tp_datskonc, ',' ORDER BY tp_datprihl) FROM vyradtp"),
             QStringLiteral("2000-01-01>2005-01-01,2010-01-01>2016-01-01"));

    // A correction found by its stored key renames the archived record.
    Procs::GetVyradTP::In key{rc1, rc2, QDate(2010, 1, 1), false};
    const auto old = Procs::GetVyradTP::call(db(), key);
    QVERIFY(old);
    QCOMPARE(old->TP_Cast, QStringLiteral("Dolná Ves"));
    Procs::sp_RA_UPSERT_VyradTP::In c;
    c.RC1 = rc1;
    c.RC2 = QStringLiteral("1299");
    c.Priezv = old->Priezv;
    c.Meno = old->Meno;
    c.DatNar = old->DatNar;
    c.TP_DatPrihl = QDate(2011, 2, 2);
    c.TP_DatSkonc = old->TP_DatSkonc;
    c.RC1_Orig = rc1;
    c.RC2_Orig = rc2;
    c.Datum_Orig = QDate(2010, 1, 1);
    // The original number and date locate the archived row, which takes the new rc2 and start
    // date.
    Procs::sp_RA_UPSERT_VyradTP::call(db(), c);
    QCOMPARE(value("SELECT string_agg(rc2 || ' ' || tp_datprihl, ',' ORDER BY tp_datprihl) FROM vyradtp"),
             QStringLiteral("1234 2000-01-01,1299 2011-02-02"));
    key.Silent = true;
    // The old key no longer matches, and with Silent true this gives an empty result instead of an
    // error.
    QVERIFY(!Procs::GetVyradTP::call(db(), key));

    // Keys with an empty part match each other.
    Procs::sp_RA_UPSERT_VyradPP::In p;
    p.RC1 = rc1;
    p.RC2 = rc2;
    p.Priezv = QStringLiteral("Novák");
    p.PP_DatSkonc = QDate(2001, 1, 1);
    // No PP_DatPrihl is given, so both calls have the same key with an empty part; the second call
    // replaces the first instead of adding a row.
    Procs::sp_RA_UPSERT_VyradPP::call(db(), p);
    p.PP_DatSkonc = QDate(2002, 2, 2);
    Procs::sp_RA_UPSERT_VyradPP::call(db(), p);
    QCOMPARE(value("SELECT string_agg(pp_datskonc::text, ',') FROM vyradpp"), QStringLiteral("2002-02-02"));
    // An empty date in the key finds that row.
    const auto pp = Procs::GetVyradPP::call(db(), {rc1, rc2, {}, false});
    QVERIFY(pp);
    QCOMPARE(pp->PP_DatSkonc, QDate(2002, 2, 2));
}

// The serial number of a departure is the next one of the year it ends in.
void tst_DictionaryProcedures::departureSerialNumber()
{
    // An earlier departure in 2021 already holds number 3.
    sql("INSERT INTO vyradtp(rc1, rc2, datnar, tp_datprihl, tp_datskonc, porcis_odst) "
        "VALUES ('700101', '111', '1970-01-01', '1990-01-01', '2021-03-03', 3)");
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"), 1, QDate(2019, 6, 1));
    Procs::sp_TP_VyradTP::In v;
    v.RC1 = QStringLiteral("850101");
    v.RC2 = QStringLiteral("1234");
    v.DatSkonc = QDate(2021, 7, 7);
    v.SetPorCis_Odst = true;
    v.PorCis_Odst = 99;
    v.Vzdel_Odst = 2;
    // The expected 4 is 3 plus one for 2021, although 99 was given with SetPorCis_Odst; 7 is the
    // arrival number registerTP wrote, and Vzdel_Odst is stored as given.
    Procs::sp_TP_VyradTP::call(db(), v);
    QCOMPARE(value(joined("porcis_prist, porcis_odst, vzdel_odst", "FROM vyradtp WHERE rc1 = '850101'")),
             QStringLiteral("7|4|2"));
}

void tst_DictionaryProcedures::missingRecords_data()
{
    QTest::addColumn<QString>("setup");   // what is stored of 850101/1234
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // 2501 is used for a person or archive row not found, 2502 for a missing residence of the
    // asked kind, and 2503 for a missing residence abroad.
    const QString who = QStringLiteral("Osoba s rodným číslom 850101/1234");
    QTest::newRow("GetObcan") << "" << "GetObcan" << 2501 << who + " v databáze nenájdená";
    QTest::newRow("GetObcanTP") << "PP" << "GetObcanTP" << 2502 << who + " nie je prihlásená na trvalý pobyt v obci";
    QTest::newRow("GetObcanPP") << "TP" << "GetObcanPP" << 2502 << who + " nie je prihlásená na prechodný pobyt v obci";
    // The permanent residence is checked before the one abroad, so without TP the TP error comes
    // first.
    QTest::newRow("GetObcanZP without TP") << "PP" << "GetObcanZP" << 2502 << who + " nie je prihlásená na trvalý pobyt v obci";
    QTest::newRow("GetObcanZP with TP") << "TP" << "GetObcanZP" << 2503 << who + " nemá ohlásený prechodný pobyt v zahraničí";
    QTest::newRow("GetObcanCTP") << "TP" << "GetObcanCTP" << 2502 << who + " nie je prihlásená na trvalý pobyt v obci";
    QTest::newRow("GetVyradUM") << "TP" << "GetVyradUM" << 2501 << who + " v tabuľke nenájdená";
    QTest::newRow("GetVyradTP") << "TP" << "GetVyradTP" << 2501 << who + " v tabuľke nenájdená";
    QTest::newRow("sp_TP_VyradTP, no person") << "" << "sp_TP_VyradTP" << 2501 << who + " v databáze nenájdená";
    QTest::newRow("sp_TP_VyradTP, no TP") << "PP" << "sp_TP_VyradTP" << 2502 << who + " nie je prihlásená na trvalý pobyt v obci";
    QTest::newRow("sp_PP_VyradPP") << "TP" << "sp_PP_VyradPP" << 2502 << who + " nie je prihlásená na prechodný pobyt v obci";
    QTest::newRow("sp_ZP_VyradZP") << "TP" << "sp_ZP_VyradZP" << 2503 << who + " nemá ohlásený prechodný pobyt v zahraničí";
    QTest::newRow("sp_TP_VyradUM") << "PP" << "sp_TP_VyradUM" << 2502 << who + " nie je prihlásená na trvalý pobyt v obci";
}

// Not silent, a missing record fails with the code and text; silent (true or not given) it is no row.
void tst_DictionaryProcedures::missingRecords()
{
    QFETCH(QString, setup);
    QFETCH(QString, procedure);
    QFETCH(int, code);
    QFETCH(QString, text);
    if (setup == QLatin1String("TP"))
        registerTP(QStringLiteral("850101"), QStringLiteral("1234"), 1);
    else if (setup == QLatin1String("PP"))
        registerPP(QStringLiteral("850101"), QStringLiteral("1234"), 1);

    // Only reads take Silent, so writes run just the pass where it is not given.
    const bool reads = procedure.startsWith(QLatin1String("Get"));
    for (const QVariant &silent : {QVariant(false), QVariant(true), QVariant()}) {
        if (!reads && !silent.isNull())
            continue;
        // Parameters go by name, so one loop can drive every procedure in the data rows.
        DbCall call(db(), procedure);
        call.set(QStringLiteral("RC1"), QStringLiteral("850101")).set(QStringLiteral("RC2"), QStringLiteral("1234"));
        // The archived TP is keyed by its start date, which the read needs as well.
        if (reads && procedure == QLatin1String("GetVyradTP"))
            call.set(QStringLiteral("TP_DatPrihl"), QDate(2000, 1, 1));
        if (reads && !silent.isNull())
            call.set(QStringLiteral("Silent"), silent);
        // sp_PP_VyradPP takes its date as Datum; sp_TP_VyradUM takes no date.
        if (procedure == QLatin1String("sp_PP_VyradPP"))
            call.set(QStringLiteral("Datum"), kToday);
        else if (!reads && procedure != QLatin1String("sp_TP_VyradUM"))
            call.set(QStringLiteral("DatSkonc"), kToday);
        // Stays -1 if exec throws, and becomes 0 only after the call returned.
        int rows = -1;
        const DbError e = attempt([&] {
            QSqlQuery q = call.exec();
            rows = 0;
            while (q.next())
                ++rows;
        });
        // A write always fails with the code and text, and a read only with Silent false.
        // Otherwise the call must succeed and return no row.
        if (!reads || silent == QVariant(false)) {
            QCOMPARE(e.sqlCode, code);
            QCOMPARE(e.serverText, text);
        } else {
            QVERIFY2(!e.isValid(), qPrintable(e.serverText));
            QCOMPARE(rows, 0);
        }
    }
}

void tst_DictionaryProcedures::readsOfLiveRecords()
{
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"), 2);
    Procs::sp_RA_UPSERT_ZP::In z;
    z.RC1 = QStringLiteral("850101");
    z.RC2 = QStringLiteral("1234");
    z.PobytOd = QDate(2015, 1, 1);
    z.Stat = QStringLiteral("Rakúsko");
    // The residence abroad sets zp and leaves the TP flag in place.
    Procs::sp_RA_UPSERT_ZP::call(db(), z);
    QCOMPARE(value(joined("tp, pp, zp, ctp", "FROM osoby")), QStringLiteral("true|false|true|false"));

    const auto tp = Procs::GetObcanTP::call(db(), {QStringLiteral("850101"), QStringLiteral("1234"), false});
    QVERIFY(tp);
    // GetObcanTP resolves address 2 into names: its part, street, numbers and district, plus the
    // flat number registerTP sent.
    QCOMPARE(QStringList({tp->TP_Obec, tp->TP_NazCObce, QString::number(*tp->TP_CisDomu), tp->TP_NazUlica,
                          QString::number(*tp->TP_CisOrien), tp->TP_CisOrienZn, tp->TP_CisByt, tp->TP_Okres, tp->TP_Stat}),
             QStringList({"Dolany", "Dolná Ves", "13", "Hlavná", "5", "a", "1", "Trnava", "Slovenská republika"}));
    QCOMPARE(tp->TP_Zahr, std::optional<bool>(false));
    QCOMPARE(tp->PorCis, std::optional<int>(7));

    const auto zp = Procs::GetObcanZP::call(db(), {QStringLiteral("850101"), QStringLiteral("1234"), false});
    QVERIFY(zp);
    QCOMPARE(zp->ZP_Stat, QStringLiteral("Rakúsko"));
    // The residence-abroad read also carries the permanent street.
    QCOMPARE(zp->TP_NazUlica, QStringLiteral("Hlavná"));

    // Without address the residence lies in the office's municipality.
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"), 3, QDate(2000, 1, 1), true, true);
    const auto bez = Procs::GetObcanTP::call(db(), {QStringLiteral("850101"), QStringLiteral("1234"), {}});
    QVERIFY(bez);
    QCOMPARE(QStringList({bez->TP_Obec, bez->TP_Okres, bez->TP_NazUlica, bez->TP_CisByt}),
             QStringList({"Dolany", "Trnava", "", ""}));
    QVERIFY(!bez->TP_CisDomu);

    const auto a = Procs::GetAdresa::call(db(), {2});
    QVERIFY(a);
    QCOMPARE(QStringList({a->Obec, a->Cast, a->Ulica, a->CisOrienZn, a->Okres, a->Stat}),
             QStringList({"Dolany", "Dolná Ves", "Hlavná", "a", "Trnava", "Slovenská republika"}));
    // An unknown address id gives an empty result, not an error.
    QVERIFY(!Procs::GetAdresa::call(db(), {99}));
}

void tst_DictionaryProcedures::representative()
{
    registerTP(QStringLiteral("600101"), QStringLiteral("111"), 1);   // the mother, a resident
    // Only the mother is stored at this point, so the update names her alone.
    sql("UPDATE osoby SET priezv = 'Nováková', meno = 'Mária'");
    registerTP(QStringLiteral("100101"), QStringLiteral("1234"), 1);
    sql("UPDATE osoby SET kodzastupca = 2, matkarc1 = '600101', matkarc2 = '111', zastupca = 'uložený text' "
        "WHERE rc1 = '100101'");
    auto zastupca = [] {
        return Procs::GetObcan::call(db(), {QStringLiteral("100101"), QStringLiteral("1234"), false})->Zastupca;
    };
    // Code 2 builds the text from the mother's row and her permanent address 1: house 12 and
    // postcode 91901, with two blanks before the municipality.
    QCOMPARE(zastupca(), QStringLiteral("Mária Nováková, Hlavná 12, 91901  Dolany"));
    // A mother's number with no stored row gives an empty text.
    sql("UPDATE osoby SET matkarc1 = '610101' WHERE rc1 = '100101'");
    QCOMPARE(zastupca(), QString());
    // Code 3 returns the text stored on the row.
    sql("UPDATE osoby SET kodzastupca = 3 WHERE rc1 = '100101'");
    QCOMPARE(zastupca(), QStringLiteral("uložený text"));
}

void tst_DictionaryProcedures::counts()
{
    registerTP(QStringLiteral("800101"), QStringLiteral("1111"), 1);   // permanent only
    registerTP(QStringLiteral("800102"), QStringLiteral("1112"), 1);   // both
    // The person already exists from the line above, so stored is passed.
    registerPP(QStringLiteral("800102"), QStringLiteral("1112"), 2, {}, true);
    registerPP(QStringLiteral("800103"), QStringLiteral("1113"), 2);   // temporary only
    person(QStringLiteral("800104"), QStringLiteral("1114"), QStringLiteral("Smith"), false);
    // Inserted directly; no procedure for this residence is called here.
    sql("INSERT INTO ctp(rc1, rc2, idadresa) VALUES ('800104', '1114', 1)");
    const auto c = Procs::GetPocty::call(db());
    QVERIFY(c);
    // TP counts the two permanent residents, PP the two temporary ones, TPP 3 matches the three
    // people with either kind of residence, and cTP counts the single ctp row.
    QCOMPARE(QList<int>({*c->TP, *c->PP, *c->TPP, *c->cTP}), QList<int>({2, 2, 3, 1}));
}

void tst_DictionaryProcedures::taxpayer_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("updAdr");
    QTest::addColumn<QString>("expected");   // DBT|TP_Obec|TP_NazUlica|TP_CisDomu|TP_CisOrien|TP_Zahr
    // DBT names the table the data came from, and the remaining fields are the address taken from
    // there.
    QTest::newRow("nobody") << "" << true << "|||||";
    QTest::newRow("resident, no address asked") << "TP" << false << "Osoby|||||";
    QTest::newRow("permanent resident") << "TP" << true << "TP|Dolany|Hlavná|13|5a|false";
    QTest::newRow("temporary resident") << "PP" << true << "PP|Trnava|Dlhá|4||true";
    QTest::newRow("deceased") << "UM" << true << "VyradUM|Dolany|Hlavná|13|5a|false";
    // The two archive rows differ in their dates, and the expected address is the one on the later
    // row.
    QTest::newRow("moved away") << "VTP" << true << "VyradTP|Senec|Nová|8||false";
}

void tst_DictionaryProcedures::taxpayer()
{
    QFETCH(QString, setup);
    QFETCH(bool, updAdr);
    QFETCH(QString, expected);
    const QString rc1 = QStringLiteral("850101"), rc2 = QStringLiteral("1234");
    // The deceased is first registered as a permanent resident at address 2 so that there is
    // something to archive.
    if (setup == QLatin1String("TP") || setup == QLatin1String("UM")) {
        registerTP(rc1, rc2, 2);
    } else if (setup == QLatin1String("PP")) {
        registerPP(rc1, rc2, 1);
        sql("UPDATE pp SET tp_obec = 'Trnava', tp_ulica = 'Dlhá', tp_cisdomu = '4', tp_zahr = true");
    } else if (setup == QLatin1String("VTP")) {
        sql("INSERT INTO vyradtp(rc1, rc2, datnar, tp_datprihl, tp_datskonc, nvtp_obec, nvtp_ulica, nvtp_cisdomu, nvtp_zahr) VALUES "
            "('850101', '1234', '1985-01-01', '1990-01-01', '2000-01-01', 'Trnava', 'Stará', '1', false),"
            "('850101', '1234', '1985-01-01', '2001-01-01', '2010-01-01', 'Senec', 'Nová', '8', false)");
    }
    if (setup == QLatin1String("UM")) {
        sql("UPDATE osoby SET datumr = '2020-01-01'");
        // The death date is set before archiving. After the live residence is deleted the person's
        // row goes too, so GetDanovnik can only find the archive.
        Procs::sp_TP_VyradUM::call(db(), {rc1, rc2});
        sql("DELETE FROM tp");
        QCOMPARE(value("SELECT count(*) FROM osoby"), QStringLiteral("0"));
    }
    const auto d = Procs::GetDanovnik::call(db(), {rc1, rc2, updAdr});
    QVERIFY(d);
    // TP_Zahr is written as "true" or "false" through QVariant, and as an empty field when absent,
    // to match the data rows.
    QCOMPARE(QStringList({d->DBT, d->TP_Obec, d->TP_NazUlica, d->TP_CisDomu, d->TP_CisOrien,
                          d->TP_Zahr ? QVariant(*d->TP_Zahr).toString() : QString()})
                 .join(QLatin1Char('|')),
             expected);
}

// The connected user's rights come from his groups; the administrator has all, a disabled user none.
void tst_DictionaryProcedures::userRights()
{
    auto rights = [] {
        const auto u = Procs::GetUser::call(db());
        QString flags;
        // The order is admin, backup, public, power; an absent right counts as false.
        for (const std::optional<bool> &b : {u->IsAdmin, u->IsBackup, u->IsPublic, u->IsPower})
            flags += QVariant(b.value_or(false)).toString();
        return u->UserName + QLatin1Char('|') + flags;
    };
    // The administrator connection has every right.
    QCOMPARE(rights(), QStringLiteral("AdsSys|truetruetruetrue"));

    // Groups are roles named after the schema with a ":" suffix. CREATE ROLE takes part in the
    // transaction, so cleanup's ROLLBACK removes these roles too.
    sql("CREATE ROLE \"obec_524110:power\" NOLOGIN");
    sql("CREATE ROLE \"obec_524110:public\" NOLOGIN");
    sql("CREATE ROLE obec_524110_jan LOGIN IN ROLE \"obec_524110:power\", \"obec_524110:public\"");
    // The comment on the role becomes the user name; eva has none and shows the part after the
    // schema prefix, while a role of another municipality shows its full name.
    sql("COMMENT ON ROLE obec_524110_jan IS 'Ján'");
    sql("CREATE ROLE obec_524110_eva NOLOGIN IN ROLE \"obec_524110:power\"");
    sql("CREATE ROLE obec_999999_ina LOGIN");
    for (const char *role : {"obec_524110_jan", "obec_524110_eva", "obec_999999_ina"}) {
        // SET LOCAL ROLE checks privileges as that role, so each role needs to reach both schemas
        // and v_users.
        sql(QStringLiteral("GRANT USAGE ON SCHEMA obec_524110, linktokodrix TO %1").arg(QLatin1String(role)));
        sql(QStringLiteral("GRANT SELECT ON v_users TO %1").arg(QLatin1String(role)));
    }
    sql("SET LOCAL ROLE obec_524110_jan");
    QCOMPARE(rights(), QStringLiteral("Ján|falsefalsetruetrue"));
    sql("SET LOCAL ROLE obec_524110_eva");
    // eva belongs to the power group but is NOLOGIN, and gets no rights.
    QCOMPARE(rights(), QStringLiteral("eva|falsefalsefalsefalse"));
    sql("SET LOCAL ROLE obec_999999_ina");
    QCOMPARE(rights(), QStringLiteral("obec_999999_ina|falsefalsefalsefalse"));
    // Returns to the admin role so the rest of the transaction and the rollback run as before.
    sql("RESET ROLE");
}

void tst_DictionaryProcedures::officeAddressFollows()
{
    // Without address at the office's address 3.
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"), 3, QDate(2000, 1, 1), true);
    registerTP(QStringLiteral("850102"), QStringLiteral("1234"), 1);
    // Moving the office moves the address-less residence with it, while the residence at address 1
    // stays.
    sql("UPDATE ocu SET idadresa = 2");
    QCOMPARE(value("SELECT string_agg(rc1 || ':' || idadresa, ',' ORDER BY rc1) FROM tp"),
             QStringLiteral("850101:2,850102:1"));
    // This repeated call leaves the rows as they were.
    Procs::sp_RA_IdTPBez::call(db(), {std::nullopt, 2});   // a missing old address counts as 0
    QCOMPARE(value("SELECT string_agg(rc1 || ':' || idadresa, ',' ORDER BY rc1) FROM tp"),
             QStringLiteral("850101:2,850102:1"));
}

// A write that fails half-way leaves every table as it was.
void tst_DictionaryProcedures::failedWriteChangesNothing()
{
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"), 1);
    Procs::sp_RA_UPSERT_ZP::In z;
    z.RC1 = QStringLiteral("850101");
    z.RC2 = QStringLiteral("1234");
    z.PobytOd = QDate(2015, 1, 1);
    // The residence abroad refers to the permanent residence, which is what makes the archiving
    // below fail.
    Procs::sp_RA_UPSERT_ZP::call(db(), z);
    const QString before = digest();

    // The older death archiving writes VyradUM first, then cannot delete the residence the
    // residence abroad still refers to.
    Procs::sp_RA_VyradUM::In um;
    um.RC1 = QStringLiteral("850101");
    um.RC2 = QStringLiteral("1234");
    um.Priezv = QStringLiteral("Novák");
    um.Meno = QStringLiteral("Ján");
    um.DatUmr = QDate(2020, 1, 1);
    um.Trest = true;
    const DbError e = attempt([&] { Procs::sp_RA_VyradUM::call(db(), um); });
    // The digest is compared after the failure: the rollback to attempt's savepoint must undo the
    // archive row written before the error.
    QCOMPARE(e.sqlCode, int(DbError::ReferencedParent));
    QCOMPARE(digest(), before);

    sql("DELETE FROM zp");
    // Without the residence abroad the same call succeeds, archives address 1 and removes the
    // person.
    Procs::sp_RA_VyradUM::call(db(), um);
    QCOMPARE(value(joined("priezv, trest, datumr, tp_cast, tp_cisdomu", "FROM vyradum")),
             QStringLiteral("Novák|1|2020-01-01|Dolná Ves|12"));
    QCOMPARE(value("SELECT count(*) FROM osoby"), QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------------

// Random sequences of the writes the events make, over a generated municipality of 40 addresses
// and 30 birth numbers. Writes that the rules refuse must change nothing; after every write each
// stored person's flags equal his rows, and nobody without a residence stays stored.
void tst_DictionaryProcedures::flagsFollowRowsUnderRandomWrites()
{
    // Together with the three kBase addresses this makes 40, the range drawn for address below.
    sql("INSERT INTO adresy(idobce, idcobce, cisdomu, idulice) "
        "SELECT '524110', '0001', 100 + g, '0001' FROM generate_series(1, 37) g");
    // Counts persons whose flags differ from the rows that exist, or who have no flag set at all.
    // IS DISTINCT FROM also counts a NULL flag as a mismatch.
    const QString mismatches = QStringLiteral(
        "SELECT count(*) FROM osoby o WHERE (o.tp, o.pp, o.zp, o.ctp) IS DISTINCT FROM ("
        " EXISTS (SELECT 1 FROM tp t WHERE t.rc1 = o.rc1 AND t.rc2 = o.rc2),"
        " EXISTS (SELECT 1 FROM pp t WHERE t.rc1 = o.rc1 AND t.rc2 = o.rc2),"
        " EXISTS (SELECT 1 FROM zp t WHERE t.rc1 = o.rc1 AND t.rc2 = o.rc2),"
        " EXISTS (SELECT 1 FROM ctp t WHERE t.rc1 = o.rc1 AND t.rc2 = o.rc2))"
        " OR NOT (o.tp OR o.pp OR o.zp OR o.ctp)");

    // A fixed seed makes every run take the same 400 steps, so a failing step number can be
    // reproduced.
    QRandomGenerator rng(20241);
    int failures = 0, successes = 0;
    for (int step = 0; step < 400; ++step) {
        // The draw n picks the pair rc1 800101+n and rc2 1000+n; for example, n 4 gives
        // 800105/1004, so each rc1 always goes with one rc2.
        const int n = int(rng.bounded(30));
        const QString rc1 = QStringLiteral("%1").arg(800101 + n);
        const QString rc2 = QStringLiteral("%1").arg(1000 + n);
        const int address = 1 + int(rng.bounded(40));
        // Read before the operation so the helpers either update or insert the person as they
        // should.
        const bool stored = value(QStringLiteral("SELECT count(*) FROM osoby WHERE rc1 = '%1'").arg(rc1)) == QLatin1String("1");
        const int op = int(rng.bounded(9));
        const QString before = digest();
        const DbError e = attempt([&] {
            switch (op) {
            // A random start year from 2000 to 2019, and about one registration in five is without
            // address.
            case 0: registerTP(rc1, rc2, address, QDate(2000 + int(rng.bounded(20)), 1, 1), rng.bounded(5) == 0, stored); break;
            case 1: registerPP(rc1, rc2, address, {}, stored); break;
            case 2: {
                Procs::sp_RA_UPSERT_ZP::In z;
                z.RC1 = rc1;
                z.RC2 = rc2;
                z.PobytOd = QDate(2015, 1, 1);
                Procs::sp_RA_UPSERT_ZP::call(db(), z);
                break;
            }
            case 3:
                person(rc1, rc2, QStringLiteral("Cudzinec"), false, stored);
                // run throws on failure, for example a second row for the same person, so attempt
                // undoes the person upsert as well.
                run(QStringLiteral("INSERT INTO ctp(rc1, rc2, idadresa) VALUES ('%1', '%2', %3)").arg(rc1, rc2).arg(address));
                Procs::sp_RA_Pobyty::call(db(), {rc1, rc2});
                break;
            case 4: {
                Procs::sp_TP_VyradTP::In v;
                v.RC1 = rc1;
                v.RC2 = rc2;
                v.DatSkonc = QDate(2021, 1, 1);
                Procs::sp_TP_VyradTP::call(db(), v);
                // Archive, then delete the live row, as the deregistration events do; a person
                // without TP makes the first call fail.
                run(QStringLiteral("DELETE FROM tp WHERE rc1 = '%1' AND rc2 = '%2'").arg(rc1, rc2));
                break;
            }
            case 5:
                Procs::sp_PP_VyradPP::call(db(), {rc1, rc2, kToday, false, false, false});
                run(QStringLiteral("DELETE FROM pp WHERE rc1 = '%1' AND rc2 = '%2'").arg(rc1, rc2));
                break;
            case 6:
                Procs::sp_ZP_VyradZP::call(db(), {rc1, rc2, kToday, false, false});
                run(QStringLiteral("DELETE FROM zp WHERE rc1 = '%1' AND rc2 = '%2'").arg(rc1, rc2));
                break;
            case 7:
                run(QStringLiteral("DELETE FROM ctp WHERE rc1 = '%1' AND rc2 = '%2'").arg(rc1, rc2));
                break;
            case 8: {
                // Nothing to correct for an unstored number; the step counts as a success.
                if (!stored)
                    break;
                // A corrected birth number: the person and his residences move to a free number.
                const QString newRc2 = QStringLiteral("%1").arg(5000 + step);
                Procs::sp_RA_UPSERT_Osoby::In p;
                p.RC1 = rc1;
                p.RC2 = newRc2;
                p.RC1_Orig = rc1;
                p.RC2_Orig = rc2;
                p.Priezv = QStringLiteral("Opravený");
                p.Meno = QStringLiteral("Ján");
                // Keeps the stored citizenship, since the upsert clears what it is not given.
                p.ObcanSR = value(QStringLiteral("SELECT coalesce(obcansr, false) FROM osoby WHERE rc1 = '%1'").arg(rc1)) == QLatin1String("true");
                Procs::sp_RA_UPSERT_Osoby::call(db(), p);
                // ... and back, so the numbers of the run stay the same 30.
                p.RC2 = rc2;
                p.RC2_Orig = newRc2;
                Procs::sp_RA_UPSERT_Osoby::call(db(), p);
                break;
            }
            }
        });
        if (e.isValid()) {
            ++failures;
            // Only a refused write has to leave the digest as it was; after every step the flags
            // must match the rows.
            QVERIFY2(digest() == before, qPrintable(QStringLiteral("step %1: %2").arg(step).arg(e.serverText)));
        } else {
            ++successes;
        }
        QVERIFY2(value(mismatches) == QLatin1String("0"), qPrintable(QStringLiteral("after step %1, operation %2").arg(step).arg(op)));
    }
    // Both kinds of outcome were exercised.
    QVERIFY(failures > 20);
    QVERIFY(successes > 100);
}

// Runs without a GUI; the moc include is needed because the test class is declared in this file.
QTEST_GUILESS_MAIN(tst_DictionaryProcedures)
#include "tst_DictionaryProcedures.moc"
