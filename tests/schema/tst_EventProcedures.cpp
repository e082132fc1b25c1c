/*
 * Drives the register's stored procedures of one municipality schema through DbCall with named
 * parameters, then checks the person, residence, archive and certificate tables with plain SQL.
 * initTestCase creates the schema and the "events" connection once. Before each test, init opens a
 * transaction and loads the code lists and the municipality with triggers switched off; cleanup
 * rolls all of it back, so every test starts from the same rows. call wraps each procedure in a
 * savepoint, so a refused call leaves the transaction usable and undoes what the procedure wrote.
 * The concurrency test is the only one that commits data, because its worker connections cannot
 * see another connection's open transaction; it deletes that data itself.
 */
#include "DbCall.h"
#include "DbConnection.h"
#include "DbError.h"
#include "Procs.h"
#include "SchemaTestSupport.h"
#include "TestSupport.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

// The event procedures of the inhabitants dictionary (registrations, birth, endings, death,
// family, voting certificates) called as the clients call them: named parameters bound through
// DbCall. Every test starts from one small municipality (below) and rolls everything back at
// its end; a failed call is rolled back to the savepoint before it, as its own statement would be.
class tst_EventProcedures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Runs before every test function and opens the transaction that cleanup ends.
    void init();
    void cleanup();
    void firstRegistrationAndTemporaryAtSameFlat();
    void serialNumbers();
    void serialNumbersThroughAYear();
    void correctionAndMoveInsideMunicipality_data();
    void correctionAndMoveInsideMunicipality();
    void failedMoveLeavesNothing_data();
    void failedMoveLeavesNothing();
    void renamedPerson();
    void foreignerAcquiresCitizenship_data();
    void foreignerAcquiresCitizenship();
    void temporaryResidence_data();
    void temporaryResidence();
    void residenceAbroad();
    void foreigner();
    void birth_data();
    void birth();
    void deregistrationOfPermanentResidence();
    void deregistrationOfTemporaryResidence_data();
    void deregistrationOfTemporaryResidence();
    void death();
    void cancellationOfPermanentAddress();
    void lossOfCitizenshipAndAdoption_data();
    void lossOfCitizenshipAndAdoption();
    void marriageAndDivorce();
    void votingCertificate_data();
    void votingCertificate();
    void certificateUpsert();
    // Works with committed data and worker threads; for this test init loads only the code lists.
    void serialNumbersUnderConcurrentRegistrations();

private:
    // The schema the connection is pointed at; it pairs with the municipality code 524600 that
    // initTestCase passes to createMunicipality.
    static QString schema() { return QStringLiteral("obec_524600"); }
    // Looks the connection up by name on every use; the "events" connection itself is opened once,
    // in initTestCase.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("events")); }
    void exec(const QString &sql);
    QString value(const QString &sql);       // first column of the first row, "<null>" for NULL
    QStringList rows(const QString &sql);    // each row's columns joined by "|"
    // Does not fail the test by itself. A refused procedure comes back as its nonzero SQL code,
    // for tests that expect a refusal.
    int call(const QString &procedure, const QVariantMap &parameters, QString *text = nullptr);
    // Fails the current test when call returns anything but 0.
    void callOk(const QString &procedure, const QVariantMap &parameters);
    // Registers a citizen with sp_RA_TP at address 3 from 2020-05-01; keys in extra replace those
    // defaults and any of the person values.
    void registerTP(const QString &rc1, const QString &rc2, const QVariantMap &extra = {});

    // Lives as long as the test object, so the fresh root it backs stays on disk for every test
    // function.
    QTemporaryDir m_root;
};

namespace {

// Code-list rows that the municipality data refers to. The SET LOCAL turns ordinary triggers off
// for the inserts, and they stay off in the transaction until kMunicipality or the rollback
// restores them.
const char *const kCodeLists = R"SQL(
SET LOCAL session_replication_role = replica;
INSERT INTO linktokodrix.kraje (idkraj, datkp, nazkraj, nazsks, akr) VALUES ('1', NULL, 'Bratislavský kraj', 'Bratislavský', 'BA');
INSERT INTO linktokodrix.okresy (idokres, datkp, nazsks, akr) VALUES ('101', NULL, 'Prvý', 'P1');
INSERT INTO linktokodrix.obce (idobce, datkp, nazpls, nazpln, idokres, idkraj, psc, mesto1, id2303, idmatr) VALUES
    ('524600', NULL, 'Dolná Obec', NULL, '101', '1', '90001', '0', '3', '524600');
)SQL";

// The municipality: two parts, one street, four addresses (1 is the office's), districts 3 and 0.
const char *const kMunicipality = R"SQL(
SET LOCAL session_replication_role = replica;
INSERT INTO castiobc (idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1), ('0002', '', 2);
INSERT INTO ulice (idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001');
INSERT INTO ocu (kodobce, vobci, idadresa, okrskydef) VALUES ('524600', 'v Dolnej Obci', 1, 2);
INSERT INTO adresy (idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd, okrsok) VALUES
    (1, '524600', '0001', 12, '0001', 5, 'a', '90001', '0000000012', 3),
    (2, '524600', '0002', 7, NULL, NULL, NULL, '90001', NULL, NULL),
    (3, '524600', '0001', 13, '0001', NULL, NULL, '90001', NULL, 3),
    (4, '524600', '0001', 12, '0001', 9, NULL, '90001', NULL, 3);
SET LOCAL session_replication_role = origin;
)SQL";

// Sends a script one statement at a time, splitting at a semicolon followed by a newline. No
// statement may therefore contain that pair, and the empty piece after the final semicolon is
// dropped. The first refused statement fails the test with its own text and the server error.
void runScript(QSqlQuery &q, const char *script)
{
    for (const QString &statement : QString::fromUtf8(script).split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
        // A piece made only of whitespace is not sent to the server.
        if (!statement.trimmed().isEmpty() && !q.exec(statement))
            QFAIL(qPrintable(statement + QLatin1Char('\n') + q.lastError().text()));
    }
}

// The person values every registration of a citizen carries.
QVariantMap citizen(const QString &rc1, const QString &rc2, const QString &priezv = QStringLiteral("Novák"))
{
    // RC1_Orig and RC2_Orig repeat the new number, so the call addresses the person under an
    // unchanged key; renamedPerson overrides RC2_Orig to change it.
    return {{QStringLiteral("RC1"), rc1}, {QStringLiteral("RC2"), rc2}, {QStringLiteral("Priezv"), priezv},
            {QStringLiteral("Meno"), QStringLiteral("Ján")}, {QStringLiteral("DatNar"), QDate(1985, 1, 1)},
            {QStringLiteral("Pohlavie"), QStringLiteral("M")}, {QStringLiteral("ObcanSR"), true},
            {QStringLiteral("RC1_Orig"), rc1}, {QStringLiteral("RC2_Orig"), rc2}};
}

// Takes base by value, so the caller's map stays untouched. On a shared key, extra wins:
// registerTP's default IdAdresa 3 becomes 1 when extra holds IdAdresa 1.
QVariantMap with(QVariantMap base, const QVariantMap &extra)
{
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

} // namespace

// Runs once, in this order: a fresh root, then the municipality schema 524600, then the admin
// connection named "events" on that schema, which db() uses from here on.
void tst_EventProcedures::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    SchemaTestSupport::createMunicipality(QStringLiteral("524600"));
    TestSupport::adminConnection(QStringLiteral("events"), QStringLiteral("lindar14"), schema());
}

void tst_EventProcedures::init()
{
    // Everything a test writes stays inside this transaction, and the ROLLBACK in cleanup discards
    // it, so no test sees another test's rows.
    exec(QStringLiteral("BEGIN"));
    QSqlQuery q(db());
    runScript(q, kCodeLists);
    // The concurrency test gets only the code lists here. Its workers use other connections, which
    // cannot see rows of this open transaction, so it commits the municipality itself.
    if (QByteArray(QTest::currentTestFunction()) != "serialNumbersUnderConcurrentRegistrations")
        runScript(q, kMunicipality);
}

void tst_EventProcedures::cleanup()
{
    // Runs after every test function, a failed one too; the result is not checked.
    QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
}

void tst_EventProcedures::exec(const QString &sql)
{
    QSqlQuery q(db());
    // Fails the test with the statement and the server error when the server refuses the
    // statement.
    QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1Char('\n') + q.lastError().text()));
}

QString tst_EventProcedures::value(const QString &sql)
{
    return SchemaTestSupport::value(db(), sql);
}

QStringList tst_EventProcedures::rows(const QString &sql)
{
    return SchemaTestSupport::rows(db(), sql);
}

// Calls the procedure; returns 0 on success, else the error's SQL code (its text in *text).
int tst_EventProcedures::call(const QString &procedure, const QVariantMap &parameters, QString *text)
{
    // Marks where a refused call rolls back to. Without it, PostgreSQL would leave the whole
    // transaction aborted after an error, and every later statement of the test would be refused.
    QSqlQuery(db()).exec(QStringLiteral("SAVEPOINT before_call"));
    DbCall c(db(), procedure);
    // Each entry of the map is set as a named parameter of the call.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        c.set(it.key(), it.value());
    try {
        c.exec();
    } catch (const DbException &e) {
        // Undoes whatever the procedure wrote before it failed and clears the aborted state;
        // failedMoveLeavesNothing depends on this.
        QSqlQuery(db()).exec(QStringLiteral("ROLLBACK TO SAVEPOINT before_call"));
        if (text)
            *text = e.error().serverText;
        // Tests compare this code with the one they expect, for example 2513 in
        // firstRegistrationAndTemporaryAtSameFlat.
        return e.error().sqlCode;
    }
    // On success the savepoint is released, and the call's writes stay in the test transaction
    // until cleanup.
    QSqlQuery(db()).exec(QStringLiteral("RELEASE SAVEPOINT before_call"));
    return 0;
}

void tst_EventProcedures::callOk(const QString &procedure, const QVariantMap &parameters)
{
    QString text;
    const int code = call(procedure, parameters, &text);
    // On failure the message carries the procedure, the code and the server text, so a refusal
    // reads as "sp_RA_TP: 2513 …".
    QVERIFY2(code == 0, qPrintable(procedure + QStringLiteral(": ") + QString::number(code) + QLatin1Char(' ') + text));
}

void tst_EventProcedures::registerTP(const QString &rc1, const QString &rc2, const QVariantMap &extra)
{
    // Merged in two steps: first the address and date defaults over the citizen values, then extra
    // over both. extra can therefore replace any of them, IdAdresa and RC2_Orig included.
    callOk(QStringLiteral("sp_RA_TP"),
           with(with(citizen(rc1, rc2), {{QStringLiteral("IdAdresa"), 3}, {QStringLiteral("DatPrihl"), QDate(2020, 5, 1)}}),
                extra));
}

void tst_EventProcedures::firstRegistrationAndTemporaryAtSameFlat()
{
    // Through the typed calls the cards and wizards use.
    Procs::sp_RA_TP::In tp;
    // Typed input for sp_RA_TP: a citizen at address 1, flat 1, registered on 2024-01-01.
    tp.RC1 = QStringLiteral("850101");
    tp.RC2 = QStringLiteral("1234");
    tp.Priezv = QStringLiteral("Novák");
    tp.Meno = QStringLiteral("Ján");
    tp.ObcanSR = true;
    tp.IdAdresa = 1;
    tp.CisByt = QStringLiteral("1");
    tp.DatPrihl = QDate(2024, 1, 1);
    // SetPorCis is true, so the 77 given below is not what gets stored: the row checked below
    // holds 1, the first number drawn for 2024.
    tp.SetPorCis = true;
    tp.PorCis = 77;
    tp.TP_Pozn = QStringLiteral("pozn");
    // A null string, which the check below reads back as <null>.
    tp.Suhlas = QString();
    tp.PrveTP = true;
    tp.PrveTPIdx = 0;
    tp.RC1_Orig = tp.RC1;
    tp.RC2_Orig = tp.RC2;
    try {
        // The typed call reports a refusal by throwing DbException rather than returning a code;
        // the catch turns that into a failure showing the server text.
        Procs::sp_RA_TP::call(db(), tp);
    } catch (const DbException &e) {
        QFAIL(qPrintable(e.error().serverText));
    }
    QCOMPARE(rows(QStringLiteral("SELECT idadresa, cisbyt, datprihl, porcis, pozn, suhlas, prvetp, prvetpidx FROM tp")),
             QStringList{QStringLiteral("1|1|2024-01-01|1|pozn|<null>|true|0")});
    QCOMPARE(rows(QStringLiteral("SELECT priezv, obcansr, tp, pp, zp, ctp FROM osoby")),
             QStringList{QStringLiteral("Novák|true|true|false|false|false")});

    QString text;
    // Same person, same address and flat, now through sp_RA_PP with a new surname: refused with
    // 2513 and the text compared next.
    QCOMPARE(call(QStringLiteral("sp_RA_PP"),
                  with(citizen(QStringLiteral("850101"), QStringLiteral("1234"), QStringLiteral("Iný")),
                       {{QStringLiteral("IdAdresa"), 1}, {QStringLiteral("CisByt"), QStringLiteral("1")},
                        {QStringLiteral("DatPrihl"), QDate(2024, 2, 1)}}),
                  &text),
             2513);
    QCOMPARE(text, QStringLiteral("Občan na aktuálnej adrese je prihlásený na trvalý pobyt"));
    // The refusal leaves no pp row and the person row untouched: surname still Novák, pp still
    // false.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM pp")), QStringLiteral("0"));
    QCOMPARE(rows(QStringLiteral("SELECT priezv, tp, pp FROM osoby")), QStringList{QStringLiteral("Novák|true|false")});
}

void tst_EventProcedures::serialNumbers()
{
    // Numbers run per year of the registration, across arrivals and departures; a typed number
    // is taken as it is.
    exec(QStringLiteral("SET LOCAL session_replication_role = replica"));
    // A departure archived with triggers off: registered in 2010, left on 2023-06-01 with
    // departure number 4. The two 2023 registrations below draw 5 and 6, after that number.
    exec(QStringLiteral("INSERT INTO vyradtp (rc1, rc2, priezv, meno, datnar, tp_datprihl, tp_datskonc, porcis_prist, "
                        "porcis_odst) VALUES ('600101', '5555', 'Starý', 'Karol', '1960-01-01', '2010-01-01', '2023-06-01', 1, 4)"));
    exec(QStringLiteral("SET LOCAL session_replication_role = origin"));
    const QVariantMap automatic{{QStringLiteral("SetPorCis"), true}, {QStringLiteral("DatPrihl"), QDate(2023, 12, 31)}};
    // Two draws in 2023 get 5 and 6. The 2024 draw starts that year at 1. A number given with
    // SetPorCis false is stored as it is, 40.
    registerTP(QStringLiteral("850101"), QStringLiteral("1111"), automatic);
    registerTP(QStringLiteral("850101"), QStringLiteral("2222"), automatic);
    registerTP(QStringLiteral("850101"), QStringLiteral("3333"),
               {{QStringLiteral("SetPorCis"), true}, {QStringLiteral("DatPrihl"), QDate(2024, 1, 1)}});
    registerTP(QStringLiteral("850101"), QStringLiteral("4444"),
               {{QStringLiteral("SetPorCis"), false}, {QStringLiteral("PorCis"), 40}, {QStringLiteral("DatPrihl"), QDate(2024, 1, 2)}});
    // ORDER BY rc2 fixes the order of the compared list.
    QCOMPARE(rows(QStringLiteral("SELECT rc2, porcis FROM tp ORDER BY rc2")),
             (QStringList{QStringLiteral("1111|5"), QStringLiteral("2222|6"), QStringLiteral("3333|1"),
                          QStringLiteral("4444|40")}));
}

void tst_EventProcedures::serialNumbersThroughAYear()
{
    // Fifty registrations around one year, with typed and missing numbers and moves inside the
    // municipality, then departures with drawn and typed numbers, deaths, and a correction that
    // takes a registration out of the year, followed by registrations that draw again. The numbers
    // every row ends with are fixed: each is the one the register has always handed out.
    exec(QStringLiteral("SET LOCAL session_replication_role = replica"));
    // Seed rows written with triggers off: an archived registration, arrival 7 in 2023 and
    // departure 3 in 2024, and a death whose 2024 registration carries number 2.
    exec(QStringLiteral("INSERT INTO vyradtp (rc1, rc2, priezv, meno, datnar, tp_datprihl, tp_datskonc, porcis_prist, porcis_odst) "
                        "VALUES ('600101', '5555', 'Starý', 'Karol', '1960-01-01', '2023-03-01', '2024-02-01', 7, 3)"));
    exec(QStringLiteral("INSERT INTO vyradum (rc1, rc2, priezv, meno, datnar, datumr, tp_datprihl, porcis) "
                        "VALUES ('400101', '6666', 'Mŕtvy', 'Jozef', '1940-01-01', '2024-08-01', '2024-06-01', 2)"));
    exec(QStringLiteral("SET LOCAL session_replication_role = origin"));

    // Person i has RC2 1000+i, so i=7 is 850101/1007.
    const auto rc2 = [](int i) { return QString::number(1000 + i); };
    // Dates by i: an i ending in 0 registers on 2023-12-31, an i ending in 9 on 2025-01-01, and
    // any other weekly from 2024-01-01. For example, i=1 gives 2024-01-08 and i=48 gives
    // 2024-12-02, still in 2024.
    const auto registered = [](int i) {
        return i % 10 == 0 ? QDate(2023, 12, 31) : i % 10 == 9 ? QDate(2025, 1, 1) : QDate(2024, 1, 1).addDays(i * 7);
    };
    for (int i = 0; i < 50; ++i) {
        QVariantMap extra{{QStringLiteral("IdAdresa"), 1 + i % 4}, {QStringLiteral("DatPrihl"), registered(i)},
                          {QStringLiteral("SetPorCis"), true}};
        // i with i%7==3 (3, 10, 17, 24, 31, 38, 45) gives the number 30+i with SetPorCis false. Of
        // the rest, those with i%13==5 (5, 18, 44) register with no number, shown as "-" below; 31
        // matches both rules and takes the first.
        if (i % 7 == 3)
            extra.insert({{QStringLiteral("SetPorCis"), false}, {QStringLiteral("PorCis"), 30 + i}});
        else if (i % 13 == 5)
            extra.insert(QStringLiteral("SetPorCis"), false);
        registerTP(QStringLiteral("850101"), rc2(i), extra);
        // i = 15, 26, 37, 48 move persons 10, 21, 32, 43 to address 2 with StahVObci, a day after
        // their own date, which archives the old registration. For example, 1010 leaves a 2023
        // archive row numbered 40 and draws 43 for its 2024 move.
        if (i > 10 && i % 11 == 4)   // an earlier person moves to another flat
            registerTP(QStringLiteral("850101"), rc2(i - 5),
                       {{QStringLiteral("IdAdresa"), 2}, {QStringLiteral("DatPrihl"), registered(i).addDays(1)},
                        {QStringLiteral("SetPorCis"), true}, {QStringLiteral("StahVObci"), true}});
    }
    // Every third person leaves (0, 3, …, 48). Those with i%6==0 draw a departure number; the rest
    // give i. Up to 24 they leave on 2024-12-31, from 27 on on 2025-01-15. So 1003 leaves with 3,
    // while 1006 draws 81.
    for (int i = 0; i < 50; i += 3) {
        QVariantMap leave{{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), rc2(i)},
                          {QStringLiteral("NvTP_Obec"), QStringLiteral("Horná Obec")},
                          {QStringLiteral("DatSkonc"), i < 25 ? QDate(2024, 12, 31) : QDate(2025, 1, 15)}};
        // Only the key SetPorCis_Odst true is sent here; no departure number is given.
        if (i % 6 == 0)
            leave.insert(QStringLiteral("SetPorCis_Odst"), true);
        else
            leave.insert({{QStringLiteral("SetPorCis_Odst"), false}, {QStringLiteral("PorCis_Odst"), i}});
        callOk(QStringLiteral("sp_RA_OdhlasenieTP"), leave);
    }
    // Deaths on 2024-11-01 of persons 1, 17, 25, 41 and 49; i%3 skips 9 and 33, who already left
    // above.
    for (int i = 1; i < 50; i += 8) {
        if (i % 3 != 0)
            callOk(QStringLiteral("sp_RA_Umrtie"), {{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), rc2(i)},
                                                    {QStringLiteral("DatUmr"), QDate(2024, 11, 1)}});
    }
    // A registration that drew the year's highest number is corrected into another year: its
    // number is free again and the next registration of the year draws it once more.
    const QVariantMap december{{QStringLiteral("DatPrihl"), QDate(2024, 12, 1)}, {QStringLiteral("SetPorCis"), true}};
    // Person 1050 draws a December 2024 number. The next call, same key and no StahVObci, moves
    // the registration to 2022 and gives back the number it drew, read from tp. The expected rows
    // then show 1050:2022:85 with 1051 drawing 85 again.
    registerTP(QStringLiteral("850101"), rc2(50), december);
    registerTP(QStringLiteral("850101"), rc2(50),
               {{QStringLiteral("DatPrihl"), QDate(2022, 5, 5)}, {QStringLiteral("SetPorCis"), false},
                {QStringLiteral("PorCis"), value(QStringLiteral("SELECT porcis FROM tp WHERE rc2 = '1050'")).toInt()}});
    registerTP(QStringLiteral("850101"), rc2(51), december);
    // A 2025 registration after all of the above, drawing 47 in that year.
    registerTP(QStringLiteral("850101"), rc2(52), {{QStringLiteral("DatPrihl"), QDate(2025, 3, 1)}, {QStringLiteral("SetPorCis"), true}});
    // Asks the number function for the next draw in 2024, 2025, 2023 and 2026 and for a NULL date.
    // The expected answer is 86/48/44/1/1; for example, 2026 has no numbers yet and starts at 1.
    const QString drawnAfterAll = value(QStringLiteral("SELECT Get_New_Stahov_PorCis('2024-07-01') || '/' || "
                                                       "Get_New_Stahov_PorCis('2025-07-01') || '/' || Get_New_Stahov_PorCis('2023-07-01') || '/' || "
                                                       "Get_New_Stahov_PorCis('2026-07-01') || '/' || Get_New_Stahov_PorCis(NULL)"));

    // One row per table: a label, then rc2:year:number entries in rc2 order, with "-" for a
    // missing number. vyradtp entries add the year and number of the departure, and ordering by
    // tp_datprihl as well fixes the order of person 1021's two archive rows (its move and its
    // departure).
    const QStringList numbers = rows(QStringLiteral(
        "SELECT 'tp', string_agg(rc2 || ':' || extract(year FROM datprihl) || ':' || coalesce(porcis::text, '-'), ' ' ORDER BY rc2) FROM tp "
        "UNION ALL SELECT 'vyradtp', string_agg(rc2 || ':' || extract(year FROM tp_datprihl) || ':' || coalesce(porcis_prist::text, '-') "
        "  || ':' || coalesce(extract(year FROM tp_datskonc)::text, '-') || ':' || coalesce(porcis_odst::text, '-'), ' ' "
        "  ORDER BY rc2, tp_datprihl) FROM vyradtp "
        "UNION ALL SELECT 'vyradum', string_agg(rc2 || ':' || extract(year FROM tp_datprihl) || ':' || coalesce(porcis::text, '-'), ' ' "
        "  ORDER BY rc2) FROM vyradum"));
    QCOMPARE(drawnAfterAll, QStringLiteral("86/48/44/1/1"));
    QCOMPARE(numbers, (QStringList{
        QStringLiteral("tp|1002:2024:5 1004:2024:34 1005:2024:- 1007:2024:36 1008:2024:37 1010:2024:43 1011:2024:38 "
                       "1013:2024:40 1014:2024:41 1016:2024:44 1019:2025:2 1020:2023:41 1022:2024:49 1023:2024:50 "
                       "1026:2024:56 1028:2024:59 1029:2025:3 1031:2024:61 1032:2024:68 1034:2024:64 1035:2024:65 "
                       "1037:2024:67 1038:2024:68 1040:2023:43 1043:2024:79 1044:2024:- 1046:2024:76 1047:2024:77 "
                       "1050:2022:85 1051:2024:85 1052:2025:47"),
        QStringLiteral("vyradtp|1000:2023:8:2024:80 1003:2024:33:2024:3 1006:2024:35:2024:81 1009:2025:1:2024:9 "
                       "1010:2023:40:2024:- 1012:2024:39:2024:82 1015:2024:42:2024:15 1018:2024:-:2024:83 "
                       "1021:2024:48:2024:- 1021:2024:57:2024:21 1024:2024:54:2024:84 1027:2024:58:2025:27 "
                       "1030:2023:42:2025:28 1032:2024:62:2024:- 1033:2024:63:2025:33 1036:2024:66:2025:34 "
                       "1039:2025:4:2025:39 1042:2024:70:2025:40 1043:2024:71:2024:- 1045:2024:75:2025:45 "
                       "1048:2024:78:2025:46 5555:2023:7:2024:3"),
        QStringLiteral("vyradum|1001:2024:4 1017:2024:47 1025:2024:55 1041:2024:69 1049:2025:5 6666:2024:2")}));
}

void tst_EventProcedures::correctionAndMoveInsideMunicipality_data()
{
    QTest::addColumn<QVariantMap>("move");
    QTest::addColumn<QStringList>("archive");
    QTest::addColumn<QString>("live");

    // Same key without StahVObci: the live row is changed in place, to address 4 and 2020-05-02,
    // and nothing is archived.
    QTest::newRow("correction") << QVariantMap{{QStringLiteral("IdAdresa"), 4}, {QStringLiteral("DatPrihl"), QDate(2020, 5, 2)}}
                                << QStringList{} << QStringLiteral("4|<null>|false|2020-05-02");
    // With StahVObci, the 2020-05-01 registration is archived as ending on the move date, with the
    // new place written out: house 12, cisorien 9, flat 7 from address 4. The live row then points
    // there.
    QTest::newRow("move to an address")
        << QVariantMap{{QStringLiteral("StahVObci"), true}, {QStringLiteral("IdAdresa"), 4},
                       {QStringLiteral("CisByt"), QStringLiteral("7")}, {QStringLiteral("DatPrihl"), QDate(2024, 3, 1)}}
        << QStringList{QStringLiteral("2020-05-01|2024-03-01|Dolná Obec|Dolná Ves|Hlavná|12|9|7|Prvý|Slovenská republika|90001|false")}
        << QStringLiteral("4|7|false|2024-03-01");
    // With TP_Bez the archive keeps only the municipality, okres and stat of the new place, and
    // the live row points at address 1 with tp_bez true.
    QTest::newRow("move without address")
        << QVariantMap{{QStringLiteral("StahVObci"), true}, {QStringLiteral("TP_Bez"), true}, {QStringLiteral("IdAdresa"), 1},
                       {QStringLiteral("CisByt"), QStringLiteral("7")}, {QStringLiteral("DatPrihl"), QDate(2024, 3, 1)}}
        << QStringList{QStringLiteral("2020-05-01|2024-03-01|Dolná Obec|<null>|<null>|<null>|<null>|<null>|Prvý|Slovenská republika|<null>|false")}
        << QStringLiteral("1|7|true|2024-03-01");
}

void tst_EventProcedures::correctionAndMoveInsideMunicipality()
{
    QFETCH(QVariantMap, move);
    QFETCH(QStringList, archive);
    QFETCH(QString, live);
    // Baseline from registerTP's defaults, address 3 from 2020-05-01; the second call carries the
    // row's change.
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"));
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"), move);
    QCOMPARE(rows(QStringLiteral("SELECT tp_datprihl, tp_datskonc, nvtp_obec, nvtp_cast, nvtp_ulica, nvtp_cisdomu, "
                                 "nvtp_cisorien, nvtp_cisbyt, nvtp_okres, nvtp_stat, nvtp_psc, nvtp_zahr FROM vyradtp")),
             archive);
    QCOMPARE(rows(QStringLiteral("SELECT idadresa, cisbyt, tp_bez, datprihl FROM tp")), QStringList{live});
}

void tst_EventProcedures::failedMoveLeavesNothing_data()
{
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("text");
    // The archive row is written before the new residence is refused: it must go too.
    QTest::newRow("into the flat of his temporary residence") << QStringLiteral("1111") << 2513
                                                              << QStringLiteral("Občan na aktuálnej adrese je prihlásený na prechodný pobyt");
    QTest::newRow("no permanent residence to move") << QStringLiteral("2222") << 2502
                                                    << QStringLiteral("Osoba s rodným číslom 850101/2222 nie je prihlásená na trvalý pobyt v obci");
    QTest::newRow("nobody") << QStringLiteral("3333") << 2501 << QStringLiteral("Osoba s rodným číslom 850101/3333 v databáze nenájdená");
}

void tst_EventProcedures::failedMoveLeavesNothing()
{
    QFETCH(QString, rc2);
    QFETCH(int, expected);
    QFETCH(QString, text);
    // 1111 gets a tp row at address 3 plus the pp row at address 4, flat 2 below; 2222 gets only a
    // pp row at address 2; 3333 is unknown. The move under test targets address 4, flat 2.
    registerTP(QStringLiteral("850101"), QStringLiteral("1111"));
    callOk(QStringLiteral("sp_RA_PP"), with(citizen(QStringLiteral("850101"), QStringLiteral("1111")),
                                            {{QStringLiteral("IdAdresa"), 4}, {QStringLiteral("CisByt"), QStringLiteral("2")},
                                             {QStringLiteral("DatPrihl"), QDate(2021, 1, 1)}}));
    callOk(QStringLiteral("sp_RA_PP"), with(citizen(QStringLiteral("850101"), QStringLiteral("2222")),
                                            {{QStringLiteral("IdAdresa"), 2}, {QStringLiteral("DatPrihl"), QDate(2021, 1, 1)}}));
    // Snapshot of both residence tables, compared once the move has been refused.
    const QString before = rows(QStringLiteral("SELECT rc2, idadresa, cisbyt, datprihl FROM tp UNION ALL "
                                               "SELECT rc2, idadresa, cisbyt, datprihl FROM pp ORDER BY 1, 2")).join(QLatin1Char(','));
    QString actual;
    // The surname Iný lets a later check see whether the person row was touched.
    QCOMPARE(call(QStringLiteral("sp_RA_TP"), with(citizen(QStringLiteral("850101"), rc2, QStringLiteral("Iný")),
                                                   {{QStringLiteral("StahVObci"), true}, {QStringLiteral("IdAdresa"), 4},
                                                    {QStringLiteral("CisByt"), QStringLiteral("2")},
                                                    {QStringLiteral("DatPrihl"), QDate(2024, 3, 1)}}),
                  &actual),
             expected);
    QCOMPARE(actual, text);
    // No archive row may survive the refusal.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM vyradtp")), QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM osoby WHERE priezv = 'Iný'")), QStringLiteral("0"));
    QCOMPARE(rows(QStringLiteral("SELECT rc2, idadresa, cisbyt, datprihl FROM tp UNION ALL "
                                 "SELECT rc2, idadresa, cisbyt, datprihl FROM pp ORDER BY 1, 2")).join(QLatin1Char(',')),
             before);
}

void tst_EventProcedures::renamedPerson()
{
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"));
    // RC2 4321 with RC2_Orig 1234 changes the key of the existing person. The join by rc1 returns
    // one row, with 4321 in both osoby and tp.
    QVariantMap renamed = citizen(QStringLiteral("850101"), QStringLiteral("4321"));
    renamed.insert(QStringLiteral("RC2_Orig"), QStringLiteral("1234"));
    renamed.insert(QStringLiteral("IdAdresa"), 3);
    renamed.insert(QStringLiteral("DatPrihl"), QDate(2020, 5, 1));
    callOk(QStringLiteral("sp_RA_TP"), renamed);
    QCOMPARE(rows(QStringLiteral("SELECT o.rc2, t.rc2, o.tp FROM osoby o JOIN tp t USING (rc1)")),
             QStringList{QStringLiteral("4321|4321|true")});
}

void tst_EventProcedures::foreignerAcquiresCitizenship_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("expected");
    QTest::newRow("acquired citizenship") << 1 << 0;
    QTest::newRow("first residence from birth") << 0 << 2543;
}

void tst_EventProcedures::foreignerAcquiresCitizenship()
{
    QFETCH(int, reason);
    QFETCH(int, expected);
    // The person starts as a non-citizen, registered through sp_RA_cTP at address 3.
    callOk(QStringLiteral("sp_RA_cTP"), {{QStringLiteral("RC1"), QStringLiteral("120101")}, {QStringLiteral("RC2"), QStringLiteral("2222")},
                                          {QStringLiteral("Priezv"), QStringLiteral("Smith")}, {QStringLiteral("Meno"), QStringLiteral("John")},
                                          {QStringLiteral("ObcanSR"), false}, {QStringLiteral("IdAdresa"), 3}});
    // Two psd rows of that person; they are counted after the call to show that they survive
    // either outcome.
    exec(QStringLiteral("INSERT INTO psd (rc1, rc2, obdod, druh) VALUES ('120101', '2222', '2019-09-01', 0), "
                        "('120101', '2222', '2020-09-01', 0)"));

    QString text;
    // Same key, now ObcanSR true with PrveTP. PrveTPIdx comes from the data row: 1 is accepted, 0
    // is refused with 2543.
    const int code = call(QStringLiteral("sp_RA_TP"),
                          with(citizen(QStringLiteral("120101"), QStringLiteral("2222"), QStringLiteral("Smith")),
                               {{QStringLiteral("IdAdresa"), 3}, {QStringLiteral("DatPrihl"), QDate(2024, 4, 1)},
                                {QStringLiteral("PrveTP"), true}, {QStringLiteral("PrveTPIdx"), reason}}),
                          &text);
    QVERIFY2(code == expected, qPrintable(QString::number(code) + QLatin1Char(' ') + text));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM psd")), QStringLiteral("2"));
    if (expected == 0) {
        // Success makes the person a citizen with a tp row, removes the ctp row and stores
        // PrveTPIdx 1.
        QCOMPARE(rows(QStringLiteral("SELECT obcansr, tp, ctp FROM osoby")), QStringList{QStringLiteral("true|true|false")});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ctp")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT prvetpidx FROM tp")), QStringLiteral("1"));
    } else {
        QCOMPARE(text, QStringLiteral("Osoba je evidovaná ako cudzinec"));
        // The refusal leaves the non-citizen state as it was.
        QCOMPARE(rows(QStringLiteral("SELECT obcansr, tp, ctp FROM osoby")), QStringList{QStringLiteral("false|false|true")});
    }
    // Expects the custom setting to read back as empty; value() would return <null> had it never
    // been set in the session.
    QCOMPARE(value(QStringLiteral("SELECT current_setting('lindar.keep_person', true)")), QString());
}

void tst_EventProcedures::temporaryResidence_data()
{
    QTest::addColumn<QDate>("expectedEnd");
    QTest::addColumn<QString>("archivedEnd");
    // The still-valid row depends on the day the test runs: its end lies a year ahead of today. In
    // that case the extension on 2024-06-01 closes the old record on that date, while the expired
    // row keeps 2023-12-31 as its archived end.
    const QDate today = QDate::currentDate();
    QTest::newRow("still valid") << today.addYears(1) << QStringLiteral("2024-06-01");
    QTest::newRow("already expired") << QDate(2023, 12, 31) << QStringLiteral("2023-12-31");
}

void tst_EventProcedures::temporaryResidence()
{
    QFETCH(QDate, expectedEnd);
    QFETCH(QString, archivedEnd);
    const QVariantMap person = citizen(QStringLiteral("900101"), QStringLiteral("1111"));
    // First pp record, from 2023-01-01 at address 2, flat 1, ending on expectedEnd; of tp and pp,
    // only pp is set on the person.
    callOk(QStringLiteral("sp_RA_PP"),
           with(person, {{QStringLiteral("IdAdresa"), 2}, {QStringLiteral("CisByt"), QStringLiteral("1")},
                         {QStringLiteral("DatPrihl"), QDate(2023, 1, 1)}, {QStringLiteral("PP_Do"), expectedEnd},
                         {QStringLiteral("TP_Obec"), QStringLiteral("Iná Obec")}, {QStringLiteral("PP_Pozn"), QStringLiteral("p")}}));
    QCOMPARE(rows(QStringLiteral("SELECT tp, pp FROM osoby")), QStringList{QStringLiteral("false|true")});

    // PredlzPP with a new start date: the old record goes to vyradpp and a new one runs from
    // 2024-06-01 to 2030-01-01.
    callOk(QStringLiteral("sp_RA_PP"),
           with(person, {{QStringLiteral("IdAdresa"), 2}, {QStringLiteral("CisByt"), QStringLiteral("1")},
                         {QStringLiteral("DatPrihl"), QDate(2024, 6, 1)}, {QStringLiteral("PP_Do"), QDate(2030, 1, 1)},
                         {QStringLiteral("PredlzPP"), true}}));
    QCOMPARE(rows(QStringLiteral("SELECT pp_datprihl, pp_datskonc FROM vyradpp")),
             QStringList{QStringLiteral("2023-01-01|") + archivedEnd});
    QCOMPARE(rows(QStringLiteral("SELECT datprihl, pp_do FROM pp")), QStringList{QStringLiteral("2024-06-01|2030-01-01")});
    QCOMPARE(rows(QStringLiteral("SELECT tp, pp FROM osoby")), QStringList{QStringLiteral("false|true")});
}

void tst_EventProcedures::residenceAbroad()
{
    const QVariantMap abroad{{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), QStringLiteral("1234")},
                             {QStringLiteral("PobytOd"), QDate(2024, 1, 1)}, {QStringLiteral("Obec"), QStringLiteral("Wien")},
                             {QStringLiteral("Stat"), QStringLiteral("Rakúsko")}};
    // Nobody is registered yet, so the call is refused with 2522; the savepoint in call keeps the
    // transaction usable for the rest of the test.
    QCOMPARE(call(QStringLiteral("sp_RA_ZP"), abroad), 2522);
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"));
    // With UpdOsoby the same call also rewrites the person's values, surname Nová and first name
    // Eva; RC1_Orig and RC2_Orig name the existing key.
    callOk(QStringLiteral("sp_RA_ZP"), with(abroad, {{QStringLiteral("UpdOsoby"), true}, {QStringLiteral("Priezv"), QStringLiteral("Nová")},
                                                     {QStringLiteral("Meno"), QStringLiteral("Eva")}, {QStringLiteral("ObcanSR"), true},
                                                     {QStringLiteral("RC1_Orig"), QStringLiteral("850101")},
                                                     {QStringLiteral("RC2_Orig"), QStringLiteral("1234")}}));
    QCOMPARE(rows(QStringLiteral("SELECT o.priezv, o.tp, o.zp, z.obec, z.stat FROM osoby o JOIN zp z USING (rc1, rc2)")),
             QStringList{QStringLiteral("Nová|true|true|Wien|Rakúsko")});
}

void tst_EventProcedures::foreigner()
{
    // A foreigner's person row keeps only the values of the foreigner's card.
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"));
    // Values a citizen's person row may carry; the final check finds them null.
    exec(QStringLiteral("UPDATE osoby SET narodnost = 'slovenská', otecpriezv = 'Otec'"));
    const QVariantMap card{{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), QStringLiteral("1234")},
                           {QStringLiteral("Priezv"), QStringLiteral("Novák")}, {QStringLiteral("Meno"), QStringLiteral("Ján")},
                           {QStringLiteral("ObcanSR"), false}, {QStringLiteral("IdAdresa"), 4},
                           {QStringLiteral("RC1_Orig"), QStringLiteral("850101")}, {QStringLiteral("RC2_Orig"), QStringLiteral("1234")}};
    QString text;
    // Refused with 2553 while the person has a tp row.
    QCOMPARE(call(QStringLiteral("sp_RA_cTP"), card, &text), 2553);

    // A pp row inserted directly, so the person keeps a residence after the tp record ends.
    exec(QStringLiteral("INSERT INTO pp (rc1, rc2, idadresa, datprihl) VALUES ('850101', '1234', 2, '2024-01-01')"));
    callOk(QStringLiteral("sp_RA_OdhlasenieTP"), {{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), QStringLiteral("1234")},
                                                  {QStringLiteral("DatSkonc"), QDate(2024, 2, 1)}});
    QCOMPARE(call(QStringLiteral("sp_RA_cTP"), card, &text), 2553);   // a temporary residence still stands in the way
    // Ends the pp record too, after which the card is accepted.
    callOk(QStringLiteral("sp_RA_OdhlaseniePP"), {{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), QStringLiteral("1234")},
                                                  {QStringLiteral("Datum"), QDate(2024, 2, 1)}});

    // The card registers the person at address 4, with its voting values stored in the ctp row.
    callOk(QStringLiteral("sp_RA_cTP"), with(card, {{QStringLiteral("Volby"), true}, {QStringLiteral("PrveVolbyEP"), QStringLiteral("2024")}}));
    QCOMPARE(rows(QStringLiteral("SELECT o.obcansr, o.ctp, o.narodnost, o.otecpriezv, c.idadresa, c.volby, c.prvevolbyep "
                                 "FROM osoby o JOIN ctp c USING (rc1, rc2)")),
             QStringList{QStringLiteral("false|true|<null>|<null>|4|true|2024")});
}

void tst_EventProcedures::birth_data()
{
    QTest::addColumn<QVariantMap>("child");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("text");
    // The child every data row starts from; the other rows replace its number or its address.
    const QVariantMap child{{QStringLiteral("RC1"), QStringLiteral("240101")}, {QStringLiteral("RC2"), QStringLiteral("0011")},
                            {QStringLiteral("Priezv"), QStringLiteral("Nový")}, {QStringLiteral("Meno"), QStringLiteral("Adam")},
                            {QStringLiteral("DatPrihl"), QDate(2024, 1, 5)}, {QStringLiteral("IdAdresa"), 3},
                            {QStringLiteral("PrveTP"), true}, {QStringLiteral("SetPorCis"), true}};
    QTest::newRow("born") << child << 0 << QString();
    // 850101/123 is registered in birth() before the call.
    QTest::newRow("person exists") << with(child, {{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), QStringLiteral("123")}})
                                   << 2511 << QStringLiteral("Rodné číslo 850101/123 už existuje v tabuľke Osoby");
    QTest::newRow("no such address") << with(child, {{QStringLiteral("IdAdresa"), 999}})
                                     << 2513 << QStringLiteral("Neplatný interný identifikačný kód adresy: 999");
    // 500101/666 is in vyradum, inserted in birth() before the call.
    QTest::newRow("deceased number") << with(child, {{QStringLiteral("RC1"), QStringLiteral("500101")}, {QStringLiteral("RC2"), QStringLiteral("666")}})
                                     << 2531 << QStringLiteral("Rodné číslo 500101/666 už existuje v evidencii zomrelých");
}

void tst_EventProcedures::birth()
{
    QFETCH(QVariantMap, child);
    QFETCH(int, expected);
    QFETCH(QString, text);
    registerTP(QStringLiteral("850101"), QStringLiteral("123"));
    exec(QStringLiteral("INSERT INTO vyradum (rc1, rc2, priezv, meno, datumr) VALUES ('500101', '666', 'Mŕtvy', 'Ondrej', '2020-02-02')"));
    // Snapshot of person and tp keys, compared when the call is refused.
    const QString before = rows(QStringLiteral("SELECT rc1, rc2 FROM osoby UNION ALL SELECT rc1, rc2 FROM tp")).join(QLatin1Char(','));

    QString actual;
    QCOMPARE(call(QStringLiteral("sp_RA_Narodenie"), child, &actual), expected);
    if (expected != 0) {
        QCOMPARE(actual, text);
        QCOMPARE(rows(QStringLiteral("SELECT rc1, rc2 FROM osoby UNION ALL SELECT rc1, rc2 FROM tp")).join(QLatin1Char(',')), before);
        return;
    }
    // Values the procedure fills in for a newborn without being given them.
    QCOMPARE(rows(QStringLiteral("SELECT obcansr, obcaneu, trest, svojpravny, tp FROM osoby WHERE rc1 = '240101'")),
             QStringList{QStringLiteral("true|false|0|true|true")});
    // porcis 1: SetPorCis draws the first number of 2024, because the only other registration is
    // dated 2020.
    QCOMPARE(rows(QStringLiteral("SELECT prvetp, prvetpidx, porcis, tp_bez FROM tp WHERE rc1 = '240101'")),
             QStringList{QStringLiteral("true|0|1|false")});
}

void tst_EventProcedures::deregistrationOfPermanentResidence()
{
    // One person with a temporary residence, one with a residence abroad.
    registerTP(QStringLiteral("850101"), QStringLiteral("1111"));
    // 2222 registers in 2024, 1111 on registerTP's 2020 default.
    registerTP(QStringLiteral("850101"), QStringLiteral("2222"), {{QStringLiteral("DatPrihl"), QDate(2024, 1, 1)}});
    // A pp record for 1111 whose tp_obec, Stará, is replaced by the departure below.
    exec(QStringLiteral("INSERT INTO pp (rc1, rc2, idadresa, datprihl, tp_obec) VALUES ('850101', '1111', 2, '2021-01-01', 'Stará')"));
    exec(QStringLiteral("INSERT INTO zp (rc1, rc2, pobytod, obec, stat) VALUES ('850101', '2222', '2022-01-01', 'Wien', 'Rakúsko')"));
    const QVariantMap leave{{QStringLiteral("NvTP_Obec"), QStringLiteral("Horná Obec")}, {QStringLiteral("NvTP_Ulica"), QStringLiteral("Dlhá")},
                            {QStringLiteral("NvTP_CisDomu"), QStringLiteral("5")}, {QStringLiteral("NvTP_Okres"), QStringLiteral("Druhý")},
                            {QStringLiteral("NvTP_Stat"), QStringLiteral("Slovenská republika")}, {QStringLiteral("NvTP_PSC"), QStringLiteral("90002")},
                            {QStringLiteral("NvTP_Zahr"), false}, {QStringLiteral("Vzdel_Odst"), 2}, {QStringLiteral("Dovod_Odst"), 3},
                            {QStringLiteral("SetPorCis_Odst"), true}, {QStringLiteral("DatSkonc"), QDate(2024, 5, 1)}};
    // Both persons leave with the same data. The departure numbers are drawn in call order, 1 for
    // 1111 and then 2 for 2222, both in 2024.
    for (const QString &rc2 : {QStringLiteral("1111"), QStringLiteral("2222")})
        callOk(QStringLiteral("sp_RA_OdhlasenieTP"), with(leave, {{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), rc2}}));

    // 1111 keeps its person row because it still has pp; 2222 had only the abroad record besides
    // tp and is gone.
    QCOMPARE(rows(QStringLiteral("SELECT rc2, tp, pp, zp FROM osoby")), QStringList{QStringLiteral("1111|false|true|false")});
    // The pp row's tp_* fields now hold the NvTP_* place from the departure.
    QCOMPARE(rows(QStringLiteral("SELECT tp_obec, tp_ulica, tp_cisdomu, tp_okres, tp_stat, tp_psc, tp_zahr FROM pp")),
             QStringList{QStringLiteral("Horná Obec|Dlhá|5|Druhý|Slovenská republika|90002|false")});
    QCOMPARE(rows(QStringLiteral("SELECT rc2, tp_datskonc, nvtp_obec, vzdel_odst, dovod_odst, porcis_odst FROM vyradtp ORDER BY rc2")),
             (QStringList{QStringLiteral("1111|2024-05-01|Horná Obec|2|3|1"), QStringLiteral("2222|2024-05-01|Horná Obec|2|3|2")}));
    // The abroad record is archived as ending on DatSkonc.
    QCOMPARE(rows(QStringLiteral("SELECT rc2, zp_pobytod, zp_datskonc FROM vyradzp")),
             QStringList{QStringLiteral("2222|2022-01-01|2024-05-01")});
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM tp")), QStringLiteral("0"));
}

void tst_EventProcedures::deregistrationOfTemporaryResidence_data()
{
    QTest::addColumn<bool>("alsoExpired");
    QTest::addColumn<QString>("archivedEnd");
    QTest::newRow("expired ends on its own end") << false << QStringLiteral("2023-12-31");
    QTest::newRow("expired ends on the date") << true << QStringLiteral("2024-03-01");
}

void tst_EventProcedures::deregistrationOfTemporaryResidence()
{
    QFETCH(bool, alsoExpired);
    QFETCH(QString, archivedEnd);
    callOk(QStringLiteral("sp_RA_PP"), with(citizen(QStringLiteral("900101"), QStringLiteral("1111")),
                                            {{QStringLiteral("IdAdresa"), 2}, {QStringLiteral("DatPrihl"), QDate(2023, 1, 1)},
                                             {QStringLiteral("PP_Do"), QDate(2023, 12, 31)}}));
    // A psd row of the person, which must outlast the person row.
    exec(QStringLiteral("INSERT INTO psd (rc1, rc2, obdod) VALUES ('900101', '1111', '2015-09-01')"));
    const QVariantMap leave{{QStringLiteral("RC1"), QStringLiteral("900101")}, {QStringLiteral("RC2"), QStringLiteral("1111")},
                            {QStringLiteral("Datum"), QDate(2024, 3, 1)}, {QStringLiteral("AjNepl"), alsoExpired}};
    // The pp record expired on 2023-12-31, before the date 2024-03-01. AjNepl decides which of the
    // two becomes its archived end.
    callOk(QStringLiteral("sp_RA_OdhlaseniePP"), leave);
    QCOMPARE(rows(QStringLiteral("SELECT pp_datprihl, pp_datskonc, priezv FROM vyradpp")),
             QStringList{QStringLiteral("2023-01-01|") + archivedEnd + QStringLiteral("|Novák")});
    // The person had only pp, so the person row is gone as well.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM osoby")), QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM psd")), QStringLiteral("1"));   // the archive keeps him
    // The second call finds nothing to end; it succeeds and leaves vyradpp at one row.
    callOk(QStringLiteral("sp_RA_OdhlaseniePP"), leave);   // nothing left to end: nothing happens
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM vyradpp")), QStringLiteral("1"));
}

void tst_EventProcedures::death()
{
    registerTP(QStringLiteral("500101"), QStringLiteral("123"));
    registerTP(QStringLiteral("555101"), QStringLiteral("124"));
    registerTP(QStringLiteral("565101"), QStringLiteral("125"));
    // Two persons name 500101/123 as spouse, one with rodstav 2 and one with 3. Only the one with
    // 2 is changed by the death, to 4 with the date of death.
    exec(QStringLiteral("UPDATE osoby SET rodstav = '2', manzrc1 = '500101', manzrc2 = '123' WHERE rc1 = '555101'"));
    exec(QStringLiteral("UPDATE osoby SET rodstav = '3', manzrc1 = '500101', manzrc2 = '123' WHERE rc1 = '565101'"));
    // A pp record that ended in 2022 and an abroad record from 2023, both archived by the death.
    exec(QStringLiteral("INSERT INTO pp (rc1, rc2, idadresa, datprihl, pp_do) VALUES ('500101', '123', 2, '2021-01-01', '2022-01-01')"));
    exec(QStringLiteral("INSERT INTO zp (rc1, rc2, pobytod, obec) VALUES ('500101', '123', '2023-01-01', 'Wien')"));

    const QVariantMap dead{{QStringLiteral("RC1"), QStringLiteral("500101")}, {QStringLiteral("RC2"), QStringLiteral("123")},
                           {QStringLiteral("MiestoUmr"), QStringLiteral("Nemocnica")}};
    // Without DatUmr the call succeeds but changes nothing.
    callOk(QStringLiteral("sp_RA_Umrtie"), dead);   // no date of death: nothing happens
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM osoby WHERE rc1 = '500101'")), QStringLiteral("1"));

    callOk(QStringLiteral("sp_RA_Umrtie"), with(dead, {{QStringLiteral("DatUmr"), QDate(2024, 7, 1)}}));
    QCOMPARE(rows(QStringLiteral("SELECT rc1, rodstav, datzmrodstav FROM osoby ORDER BY rc1")),
             (QStringList{QStringLiteral("555101|4|2024-07-01"), QStringLiteral("565101|3|<null>")}));
    // The tp registration goes to vyradum with its start, 2020-05-01, and not to vyradtp.
    QCOMPARE(rows(QStringLiteral("SELECT datumr, miestoumr, tp_datprihl FROM vyradum")),
             QStringList{QStringLiteral("2024-07-01|Nemocnica|2020-05-01")});
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM vyradtp")), QStringLiteral("0"));
    // Both archives end on the date of death, even though the pp record itself had ended in 2022.
    QCOMPARE(rows(QStringLiteral("SELECT pp_datskonc, datumr FROM vyradpp")), QStringList{QStringLiteral("2024-07-01|2024-07-01")});
    QCOMPARE(rows(QStringLiteral("SELECT zp_datskonc, datumr FROM vyradzp")), QStringList{QStringLiteral("2024-07-01|2024-07-01")});

    QString text;
    // The number of a dead person can no longer register: refused with 2531.
    QCOMPARE(call(QStringLiteral("sp_RA_TP"), with(citizen(QStringLiteral("500101"), QStringLiteral("123")),
                                                   {{QStringLiteral("IdAdresa"), 3}, {QStringLiteral("DatPrihl"), QDate(2024, 8, 1)}}),
                  &text),
             2531);
    QCOMPARE(text, QStringLiteral("Rodné číslo 500101/123 už existuje v evidencii zomrelých"));
}

void tst_EventProcedures::cancellationOfPermanentAddress()
{
    // Address 1, flat 3, with values that show which fields survive: pozn and NevoliEP stay, while
    // the given PorCis 9 and PoznI are gone afterwards.
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"),
               {{QStringLiteral("IdAdresa"), 1}, {QStringLiteral("CisByt"), QStringLiteral("3")},
                {QStringLiteral("TP_Pozn"), QStringLiteral("pozn")}, {QStringLiteral("NevoliEP"), true},
                {QStringLiteral("PorCis"), 9}, {QStringLiteral("PoznI"), QStringLiteral("{\\rtf1 x}")}});
    const QVariantMap cancel{{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), QStringLiteral("1234")},
                             {QStringLiteral("DatSkonc"), QDate(2024, 9, 1)}};
    callOk(QStringLiteral("sp_RA_ZrusenieTP"), cancel);
    // The live row is kept but turned into tp_bez at address 1, dated DatSkonc. Its prtp_* fields
    // keep the former place written out, for example 5a from address 1's cisorien 5 and cisorienzn
    // "a", with flat 3. porcis and pozni are cleared.
    QCOMPARE(rows(QStringLiteral("SELECT tp_bez, idadresa, cisbyt, datprihl, prvetp, prvetpidx, prtp_zahr, prtp_obec, prtp_cast, "
                                 "prtp_cisdomu, prtp_ulica, prtp_cisorien, prtp_cisbyt, prtp_okres, prtp_stat, prtp_psc, pozn, "
                                 "nevoliep, porcis, pozni FROM tp")),
             QStringList{QStringLiteral("true|1|<null>|2024-09-01|false|<null>|false|Dolná Obec|Dolná Ves|12|Hlavná|5a|3|Prvý|"
                                        "Slovenská republika|90001|pozn|true|<null>|<null>")});
    // The archive ends the 2020 registration on DatSkonc, with the own municipality as the new
    // place.
    QCOMPARE(rows(QStringLiteral("SELECT tp_datprihl, tp_datskonc, nvtp_obec, nvtp_okres, nvtp_stat, nvtp_zahr FROM vyradtp")),
             QStringList{QStringLiteral("2020-05-01|2024-09-01|Dolná Obec|Prvý|Slovenská republika|false")});
    // The person stays registered: tp is still true.
    QCOMPARE(value(QStringLiteral("SELECT tp FROM osoby")), QStringLiteral("true"));

    // An unknown number, 9999, is no error and writes no archive row.
    callOk(QStringLiteral("sp_RA_ZrusenieTP"), with(cancel, {{QStringLiteral("RC2"), QStringLiteral("9999")}}));   // nobody
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM vyradtp")), QStringLiteral("1"));
}

void tst_EventProcedures::lossOfCitizenshipAndAdoption_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("marks");
    QTest::newRow("loss of citizenship") << QStringLiteral("sp_RA_Obcianstvo") << QStringLiteral("false|false|false|false|false");
    QTest::newRow("adoption") << QStringLiteral("sp_RA_Adopcia") << QStringLiteral("true|true|true|true|true");
}

void tst_EventProcedures::lossOfCitizenshipAndAdoption()
{
    QFETCH(QString, procedure);
    QFETCH(QString, marks);
    // One person with tp, pp and zp records, all ended by the one call.
    registerTP(QStringLiteral("850101"), QStringLiteral("1234"));
    exec(QStringLiteral("INSERT INTO pp (rc1, rc2, idadresa, datprihl, pp_do) VALUES ('850101', '1234', 2, '2021-01-01', '2022-01-01')"));
    exec(QStringLiteral("INSERT INTO zp (rc1, rc2, pobytod, obec) VALUES ('850101', '1234', '2023-01-01', 'Wien')"));
    callOk(procedure, {{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), QStringLiteral("1234")},
                       {QStringLiteral("DatSkonc"), QDate(2024, 2, 2)}});
    // The person row is gone under either procedure.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM osoby")), QStringLiteral("0"));
    // Marks of the three archive rows: VyradTP ObcanSR and Adopcia, VyradPP ObcanSR and Adopcia, VyradZP ObcanSR.
    QCOMPARE(rows(QStringLiteral("SELECT t.obcansr, t.adopcia, p.obcansr, p.adopcia, z.obcansr "
                                 "FROM vyradtp t, vyradpp p, vyradzp z "
                                 "WHERE t.tp_datskonc = '2024-02-02' AND p.pp_datskonc = '2024-02-02' AND z.zp_datskonc = '2024-02-02'")),
             QStringList{marks});
}

void tst_EventProcedures::marriageAndDivorce()
{
    registerTP(QStringLiteral("855101"), QStringLiteral("1234"));
    // Values seeded to show what the call replaces: titulpred ends up null and manzpriezv takes
    // the new spouse's surname.
    exec(QStringLiteral("UPDATE osoby SET titulpred = 'Ing.', manzpriezv = 'Starý'"));
    callOk(QStringLiteral("sp_RA_Sobas_Rozvod"), {{QStringLiteral("RC1"), QStringLiteral("855101")}, {QStringLiteral("RC2"), QStringLiteral("1234")},
                                                  {QStringLiteral("Priezv"), QStringLiteral("Nová")}, {QStringLiteral("Meno"), QStringLiteral("Eva")},
                                                  {QStringLiteral("Rodeny"), QStringLiteral("Novák")}, {QStringLiteral("RodStav"), QStringLiteral("2")},
                                                  {QStringLiteral("DatZmRodStav"), QDate(2024, 6, 15)},
                                                  {QStringLiteral("ManzRC1"), QStringLiteral("800101")}, {QStringLiteral("ManzRC2"), QStringLiteral("1111")},
                                                  {QStringLiteral("ManzPriezv"), QStringLiteral("Nový")}, {QStringLiteral("ManzMeno"), QStringLiteral("Peter")}});
    QCOMPARE(rows(QStringLiteral("SELECT priezv, meno, rodeny, titulpred, rodstav, datzmrodstav, manzrc1, manzrc2, manzpriezv, manzmeno FROM osoby")),
             QStringList{QStringLiteral("Nová|Eva|Novák|<null>|2|2024-06-15|800101|1111|Nový|Peter")});
}

void tst_EventProcedures::votingCertificate_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("stored");
    QTest::newRow("citizen") << QStringLiteral("850101") << 0
                             << QStringLiteral("Novák|true|false|Dolná Obec|Dolná Ves|12|Hlavná|5|a|3|0000000012|90001|Prvý|3");
    QTest::newRow("citizen without address") << QStringLiteral("860101") << 0
                                             << QStringLiteral("Novák|true|true|Dolná Obec|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|Prvý|3");
    QTest::newRow("foreigner") << QStringLiteral("700101") << 0
                               << QStringLiteral("Smith|false|false|Dolná Obec|<null>|7|<null>|<null>|<null>|<null>|<null>|90001|Prvý|0");
    QTest::newRow("citizen with temporary residence only") << QStringLiteral("900101") << 2502
                                                           << QStringLiteral("Osoba s rodným číslom 900101/1111 nie je prihlásená na trvalý pobyt v obci");
    QTest::newRow("foreigner with temporary residence only") << QStringLiteral("910101") << 2502
                                                             << QStringLiteral("Osoba s rodným číslom 910101/1111 nie je evidovaná v evidencii cudzincov");
    QTest::newRow("nobody") << QStringLiteral("990101") << 2501
                            << QStringLiteral("Osoba s rodným číslom 990101/1111 v databáze nenájdená");
}

void tst_EventProcedures::votingCertificate()
{
    QFETCH(QString, rc1);
    QFETCH(int, expected);
    QFETCH(QString, stored);
    // 850101 is a citizen at address 1, flat 3; 860101 a citizen with TP_Bez; 700101 a non-citizen
    // via sp_RA_cTP at address 2; 900101 a citizen with only pp at address 2.
    registerTP(QStringLiteral("850101"), QStringLiteral("1111"), {{QStringLiteral("IdAdresa"), 1}, {QStringLiteral("CisByt"), QStringLiteral("3")}});
    registerTP(QStringLiteral("860101"), QStringLiteral("1111"), {{QStringLiteral("IdAdresa"), 1}, {QStringLiteral("TP_Bez"), true}});
    callOk(QStringLiteral("sp_RA_cTP"), {{QStringLiteral("RC1"), QStringLiteral("700101")}, {QStringLiteral("RC2"), QStringLiteral("1111")},
                                          {QStringLiteral("Priezv"), QStringLiteral("Smith")}, {QStringLiteral("Meno"), QStringLiteral("John")},
                                          {QStringLiteral("ObcanSR"), false}, {QStringLiteral("IdAdresa"), 2}});
    callOk(QStringLiteral("sp_RA_PP"), with(citizen(QStringLiteral("900101"), QStringLiteral("1111")),
                                            {{QStringLiteral("IdAdresa"), 2}, {QStringLiteral("DatPrihl"), QDate(2024, 1, 1)}}));
    // A non-citizen with only a temporary residence: the person triggers never let one in, older
    // data may hold one.
    exec(QStringLiteral("SET LOCAL session_replication_role = replica"));
    exec(QStringLiteral("INSERT INTO osoby (rc1, rc2, priezv, meno, obcansr, pp) VALUES ('910101', '1111', 'Weber', 'Hans', false, true)"));
    exec(QStringLiteral("INSERT INTO pp (rc1, rc2, idadresa, datprihl) VALUES ('910101', '1111', 2, '2024-01-01')"));
    exec(QStringLiteral("SET LOCAL session_replication_role = origin"));

    QString text;
    // For failing rows, the stored column holds the expected server text instead of a row.
    QCOMPARE(call(QStringLiteral("sp_VPreukaz"), {{QStringLiteral("RC1"), rc1}, {QStringLiteral("RC2"), QStringLiteral("1111")},
                                                  {QStringLiteral("DruhVolby"), 2}, {QStringLiteral("DatumVolby"), QDate(2024, 6, 8)},
                                                  {QStringLiteral("CisloPreukazu"), QStringLiteral("A-17")},
                                                  {QStringLiteral("DatumVydania"), QDate(2024, 5, 20)}},
                  &text),
             expected);
    if (expected != 0) {
        QCOMPARE(text, stored);
        // A refusal writes no certificate.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM vpreukaz")), QStringLiteral("0"));
        return;
    }
    // The certificate copies the person's and the address's values. For 850101 at address 1 these
    // are house 12, cisorien 5 with "a", flat 3, pcd, PSC, okres and okrsok 3.
    QCOMPARE(rows(QStringLiteral("SELECT priezv, obcansr, tp_bez, tp_obec, tp_cast, tp_cisdomu, tp_ulica, tp_cisorien, tp_cisorienzn, "
                                 "tp_cisbyt, tp_pcd, tp_psc, tp_okres, okrsok FROM vpreukaz")),
             QStringList{stored});
    QCOMPARE(rows(QStringLiteral("SELECT druhvolby, datumvolby, cislopreukazu, datumvydania FROM vpreukaz")),
             QStringList{QStringLiteral("2|2024-06-08|A-17|2024-05-20")});
}

void tst_EventProcedures::certificateUpsert()
{
    QVariantMap certificate{{QStringLiteral("RC1"), QStringLiteral("850101")}, {QStringLiteral("RC2"), QStringLiteral("1111")},
                            {QStringLiteral("Priezv"), QStringLiteral("Novák")}, {QStringLiteral("TP_Obec"), QStringLiteral("Dolná Obec")},
                            {QStringLiteral("Okrsok"), 3}, {QStringLiteral("DruhVolby"), 2},
                            {QStringLiteral("DatumVolby"), QDate(2024, 6, 8)}, {QStringLiteral("DatumVydania"), QDate(2024, 5, 20)}};
    callOk(QStringLiteral("sp_UPSERT_VPreukaz"), certificate);   // empty old key: a new certificate
    // Old key of the stored certificate: the person, DruhVolby 2 and its date. Sent with it, the
    // call updates that row instead of adding one.
    const QVariantMap oldKey{{QStringLiteral("RC1_Orig"), QStringLiteral("850101")}, {QStringLiteral("RC2_Orig"), QStringLiteral("1111")},
                             {QStringLiteral("DruhVolby_Orig"), 2}, {QStringLiteral("DatumVolby_Orig"), QDate(2024, 6, 8)}};
    callOk(QStringLiteral("sp_UPSERT_VPreukaz"), with(with(certificate, oldKey), {{QStringLiteral("CisloPreukazu"), QStringLiteral("B-2")}}));
    // Still one certificate, now numbered B-2.
    QCOMPARE(rows(QStringLiteral("SELECT druhvolby, cislopreukazu FROM vpreukaz")), QStringList{QStringLiteral("2|B-2")});

    // No old key and DruhVolby 5: a second certificate, without CisloPreukazu.
    callOk(QStringLiteral("sp_UPSERT_VPreukaz"), with(certificate, {{QStringLiteral("DruhVolby"), 5}}));
    QCOMPARE(rows(QStringLiteral("SELECT druhvolby, cislopreukazu FROM vpreukaz ORDER BY druhvolby")),
             (QStringList{QStringLiteral("2|B-2"), QStringLiteral("5|<null>")}));

    // The edit form may move a certificate to another election; onto an existing one it may not.
    callOk(QStringLiteral("sp_UPSERT_VPreukaz"), with(with(certificate, oldKey), {{QStringLiteral("DruhVolby"), 3}}));
    QCOMPARE(value(QStringLiteral("SELECT string_agg(druhvolby::text, ',' ORDER BY druhvolby) FROM vpreukaz")), QStringLiteral("3,5"));
    // Moving 3 onto the existing 5 is refused with the Duplicate code.
    QCOMPARE(call(QStringLiteral("sp_UPSERT_VPreukaz"),
                  with(with(certificate, oldKey), {{QStringLiteral("DruhVolby_Orig"), 3}, {QStringLiteral("DruhVolby"), 5}})),
             int(DbError::Duplicate));
}

void tst_EventProcedures::serialNumbersUnderConcurrentRegistrations()
{
    // Registrations committed at the same moment on four connections never share a number.
    cleanup();
    QSqlQuery setup(db());
    QVERIFY(setup.exec(QStringLiteral("BEGIN")));
    // kMunicipality switches triggers off and back on with SET LOCAL, so only inside this
    // transaction.
    runScript(setup, kMunicipality);
    QVERIFY(setup.exec(QStringLiteral("COMMIT")));

    constexpr int threads = 4;
    constexpr int perThread = 15;
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // Each worker registers 15 persons on its own connection; failures are counted and checked
        // on the test thread after the join.
        workers.emplace_back([t, &failures] {
            const QString name = QStringLiteral("worker%1").arg(t);
            {
                // Each thread opens its own connection, named worker0 to worker3.
                QSqlDatabase conn = TestSupport::adminConnection(name, QStringLiteral("lindar14"), schema());
                for (int i = 0; i < perThread; ++i) {
                    DbCall c(conn, QStringLiteral("sp_RA_TP"));
                    // RC1 is "85" followed by t and i as two digits each; t=2, i=7 gives 850207.
                    // That makes 60 different persons, all with RC2 1234.
                    for (const auto &[k, v] : citizen(QStringLiteral("85%1%2").arg(t, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0')),
                                                      QStringLiteral("1234"))
                                                  .toStdMap())
                        c.set(k, v);
                    // Every registration has the same date and SetPorCis, so all 60 draws compete
                    // for the 2024 numbers.
                    c.set(QStringLiteral("IdAdresa"), 3).set(QStringLiteral("DatPrihl"), QDate(2024, 2, 1)).set(QStringLiteral("SetPorCis"), true);
                    try {
                        c.exec();
                    } catch (const DbException &) {
                        ++failures;
                    }
                }
            }
            // Closed by name only after the block has ended conn, so no handle of the connection
            // is still alive when it is closed.
            DbConnection::close(name);
        });
    }
    for (auto &w : workers)
        w.join();

    // Read before the deletion: count of distinct numbers, rows and highest number.
    const QString numbers = value(QStringLiteral("SELECT count(DISTINCT porcis) || '/' || count(*) || '/' || max(porcis) FROM tp"));
    // The rows were committed, so the rollback in cleanup cannot remove them; they are deleted
    // with triggers off in a committed transaction of their own.
    QSqlQuery drop(db());
    drop.exec(QStringLiteral("BEGIN"));
    drop.exec(QStringLiteral("SET LOCAL session_replication_role = replica"));
    for (const char *table : {"tp", "osoby", "adresy", "ulice", "castiobc", "ocu"})
        drop.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    drop.exec(QStringLiteral("COMMIT"));
    // Reopened so that the ROLLBACK in cleanup has a transaction to end.
    exec(QStringLiteral("BEGIN"));   // for cleanup()

    // The checks come after the deletion: a failing QCOMPARE returns at once and would otherwise
    // leave the committed rows in place.
    QCOMPARE(failures.load(), 0);
    // 60 distinct numbers among 60 rows, the highest being 60: no number was shared and none lies
    // above the count.
    QCOMPARE(numbers, QStringLiteral("60/60/60"));
}

// Runs the test object with a core application only, no GUI.
QTEST_GUILESS_MAIN(tst_EventProcedures)
#include "tst_EventProcedures.moc"
