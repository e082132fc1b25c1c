/*
 * Runs Qt Test checks of the SQL functions and views that the creator puts into municipality
 * 524200's schema, through one admin connection named "views" whose schema is obec_524200.
 * initTestCase prepares the root, the municipality and that connection once. init then opens a
 * transaction and loads kFixture before every test function and every data row, and cleanup rolls
 * the transaction back, so each case starts from the same rows and the code lists are restored
 * too. The test functions write extra rows only inside that transaction and read results through
 * value and rows, where SQL NULL shows as "<null>". serialNumbersUnderConcurrency is the one
 * exception: it ends the transaction early, commits on two connections of its own and deletes its
 * committed row again.
 */
#include "DbConnection.h"
#include "DbError.h"
#include "SchemaTestSupport.h"
#include "TestSupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// The SQL functions and views of the inhabitants dictionary, on a dictionary made by the creator's
// own run. Every test function starts from one small municipality (below) written with the
// triggers off, and rolls everything back at its end, code lists included.
class tst_DictionaryViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before any test function, so the municipality and the connection are shared by all
    // of them.
    void initTestCase();
    // Qt Test calls this before each test function and again before each data row, so data-driven
    // tests get a fresh fixture per row.
    void init();
    // Called after each test function and data row; it pairs with init's BEGIN.
    void cleanup();
    void viewColumns();
    void pureFunctions_data();
    void pureFunctions();
    void electoralDistricts_data();
    void electoralDistricts();
    void tableFunctions_data();
    void tableFunctions();
    void serialNumbers();
    // Leaves the shared transaction and works on two extra connections that really commit.
    void serialNumbersUnderConcurrency();
    void birthRegistration_data();
    void birthRegistration();
    void residentLists();
    void archiveViews();
    void printViews();
    void codeListViews();
    void migrationReport();
    void voters();
    void officeAndUsers();

private:
    // Must name the same municipality code that initTestCase passes to createMunicipality; views,
    // the user prefix and the column lookup all depend on it.
    static QString schema() { return QStringLiteral("obec_524200"); }
    // Looks up the connection registered under "views" by initTestCase; it holds the open
    // transaction of the current test.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("views")); }
    // A failing statement fails the current test with the SQL and the server's error text, but the
    // QVERIFY2 only returns from this helper, so the calling test keeps running.
    void exec(const QString &sql);
    QString value(const QString &sql);       // the first column of the first row, "<null>" for NULL
    QStringList rows(const QString &sql);    // each row's columns joined by "|"

    // Kept for the whole test object so the root directory handed to useFreshRoot exists until the
    // run ends.
    QTemporaryDir m_root;
};

namespace {

// Fixture loaded by init in one transaction. The first statement turns ordinary triggers off, and
// because it is SET LOCAL the setting holds for the whole transaction, including the statements
// the tests run afterwards. init splits this text on ";\n", so each statement must end with a
// semicolon at the end of its line, and no string literal may contain that pair. The code lists
// mix current rows with cancelled ones (datkp set) and catch-all codes such as '9', '999',
// '999999' and '899999', which codeListViews expects to be filtered out.
const char *const kFixture = R"SQL(
SET LOCAL session_replication_role = replica;
INSERT INTO linktokodrix.kraje (idkraj, datkp, nazkraj, nazsks, akr) VALUES
    ('1', NULL, 'Bratislavský kraj', 'Bratislavský', 'BA'), ('9', NULL, 'Cudzina', 'Cudzina', 'XX'),
    ('2', '01.01.2000', 'Zrušený kraj', 'Zrušený', 'ZZ');
INSERT INTO linktokodrix.okresy (idokres, datkp, nazsks, akr) VALUES
    ('101', NULL, 'Prvý', 'P1'), ('102', NULL, 'Druhý', 'P2'), ('999', NULL, 'Neznámy', 'NN'),
    ('103', '31.12.2010', 'Zrušený', 'ZO');
INSERT INTO linktokodrix.obce (idobce, datkp, nazpls, nazpln, idokres, idkraj, psc, mesto1, id2303, idmatr) VALUES
    ('524200', NULL, 'Dolná Obec', 'Unterdorf', '101', '1', '90001', '0', '3', '524200'),
    ('524300', NULL, 'Horná Obec', NULL, '101', '1', '90002', '1', '3', NULL),
    ('524400', NULL, 'Iná Obec', NULL, '102', '1', '90003', '0', NULL, NULL),
    ('999999', NULL, 'Cudzina', NULL, '999', '9', NULL, '0', NULL, NULL),
    ('524500', '01.01.2002', 'Zlúčená Obec', NULL, '101', '1', NULL, '0', NULL, NULL);
INSERT INTO linktokodrix.posty (psc, dposta) VALUES ('90001', 'Dolná Obec');
INSERT INTO linktokodrix.velkobce (id2303, popis) VALUES ('3', 'obec 500 - 999');
INSERT INTO linktokodrix.katuz (idku, datkp, nazsks, idobce) VALUES
    ('800001', NULL, 'Dolná Obec KÚ', '524200'), ('999999', NULL, 'Neznáme', NULL),
    ('899999', NULL, 'Cudzina', NULL), ('800002', '01.01.2001', 'Zrušené KÚ', '524200');
INSERT INTO linktokodrix.statyosn (idstat, datkp, nazpls, nazsks, pozn, datzp) VALUES
    ('703', NULL, 'Slovenská republika', 'Slovensko', NULL, '01.01.1993'),
    ('200', '31.12.1992', 'Česká a Slovenská Federatívna Republika', 'ČSFR', NULL, NULL);
INSERT INTO linktokodrix.skoly (kodsko, snazov, nazov) VALUES
    ('000333444', 'ZŠ Dolná Obec', 'Základná škola, Hlavná 5, Dolná Obec');

INSERT INTO castiobc (idcobce, nazcobce, trpor, cku, nazcobcemen) VALUES
    ('0001', 'Dolná Ves', 1, '800001', 'Alsófalu'), ('0002', '', 2, NULL, NULL);
INSERT INTO ulice (idulica, nazulica, idcobce, nazulicamen) VALUES ('0001', 'Hlavná', '0001', 'Fő utca');
INSERT INTO adresy (idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd, okrsok, idku) VALUES
    (1, '524200', '0001', 12, '0001', 5, 'a', '90001', '0000000012', 3, '800001'),
    (2, '524200', '0002', 7, NULL, NULL, NULL, '90001', NULL, 2, NULL),
    (3, '524200', '0001', 13, '0001', NULL, NULL, '90001', NULL, 3, '800001'),
    (4, '524200', '0001', 12, '0001', 9, NULL, '90001', NULL, 3, '800001');
INSERT INTO ocu (kodobce, vobci, idadresa, okrskydef, kodskoz, skonazt, mensiny, nazovmen) VALUES
    ('524200', 'v Dolnej Obci', 1, 0, '000333444', 0, true, 'Alsófalva');
INSERT INTO okrsky (okrsok, nazvolm, nazvolmmen, idadresa) VALUES (3, 'Kultúrny dom', NULL, 1);
INSERT INTO budovy (idobce, idcobce, cisdomu, drstavby) VALUES ('524200', '0001', 12, 'bytový dom');

INSERT INTO osoby (rc1, rc2, titulpred, titulza, priezv, meno, datnar, zahrnar, obcansr, kodzastupca, zastupca,
                   otecrc1, otecrc2, tp, pp, zp, ctp) VALUES
    ('800101', '1234', 'Ing.', 'PhD.', 'Novák', 'Ján', '1980-01-01', false, true, 0, NULL, NULL, NULL, true, true, false, false),
    ('855505', '0007', NULL, NULL, 'Nováková', 'Mária', '1985-05-05', false, NULL, 0, NULL, NULL, NULL, true, false, false, false),
    ('900101', '1111', NULL, NULL, 'Kováč', 'Peter', '1990-01-01', false, true, 0, NULL, NULL, NULL, false, true, false, false),
    ('700101', '2222', NULL, NULL, 'Smith', 'John', '1970-01-01', false, false, 0, NULL, NULL, NULL, false, false, false, true),
    ('750101', '3333', NULL, NULL, 'Horváth', 'Jozef', '1975-01-01', false, true, 0, NULL, NULL, NULL, true, false, false, false),
    ('200101', '0001', NULL, NULL, 'Novák', 'Filip', '2020-01-01', true, true, 1, 'uložený text', '800101', '1234', true, false, false, false);
INSERT INTO tp (rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp, prtp_obec, prtp_okres, prtp_zahr, porcis) VALUES
    ('800101', '1234', 1, '02', false, '2019-06-01', false, 'Dolná Obec', 'Prvý', false, 3),
    ('855505', '0007', 1, NULL, true, '2018-02-01', false, NULL, NULL, NULL, NULL),
    ('750101', '3333', 3, NULL, false, '2020-03-15', false, 'Horná Obec', 'Prvý', false, 4),
    ('200101', '0001', 1, '02', false, '2020-01-05', true, NULL, NULL, NULL, 1);
INSERT INTO pp (rc1, rc2, idadresa, cisbyt, datprihl, pp_do, tp_obec, tp_cisdomu, tp_cisorien) VALUES
    ('800101', '1234', 3, NULL, '2021-01-01', '2099-12-31', NULL, NULL, NULL),
    ('900101', '1111', 2, '1', '2020-01-01', '2000-01-01', 'Iná Obec', '44', '17b');
INSERT INTO ctp (rc1, rc2, idadresa, tp_bez, volby, volbyep, prvevolbyep) VALUES
    ('700101', '2222', 3, false, true, true, '2009');
INSERT INTO vyradtp (rc1, rc2, priezv, meno, datnar, tp_datprihl, tp_datskonc, tp_bez, tp_obec, tp_cast, tp_ulica,
                     tp_cisdomu, tp_cisorien, tp_cisorienzn, tp_okres, prvetp, nvtp_obec, nvtp_stat, nvtp_zahr,
                     porcis_prist, porcis_odst) VALUES
    ('600101', '5555', 'Starý', 'Karol', '1960-01-01', '2010-01-01', '2015-01-01', false, 'Dolná Obec', 'Dolná Ves',
     'Hlavná', 12, 5, 'a', 'Prvý', false, 'Wien', 'Rakúsko', true, 1, 2),
    ('600101', '5555', 'Starý', 'Karol', '1960-01-01', '2005-01-01', '2009-12-31', false, 'Dolná Obec', 'Stará Ves',
     NULL, 40, NULL, NULL, 'Prvý', false, 'Dolná Obec', NULL, false, NULL, NULL);
INSERT INTO vyradum (rc1, rc2, priezv, meno, datnar, datumr, tp_datprihl, tp_bez, tp_obec, tp_cast, tp_cisdomu,
                     tp_okres, prvetp, prtp_obec, prtp_okres, porcis) VALUES
    ('500101', '666', 'Mŕtvy', 'Ondrej', '1950-01-01', '2020-02-02', '2018-01-01', false, 'Dolná Obec', '', 7,
     'Prvý', false, 'Iná Obec', 'Druhý', 7);
)SQL";

// Returns a relation's visible columns as a comma-separated list in column order, or "<missing>"
// when the query fails, for example when the ::regclass cast finds no relation of that name.
QString columns(const QSqlDatabase &db, const QString &schema, const QString &view)
{
    // The query runs on whatever connection is passed in, so inside a test it sees that test's
    // transaction.
    QSqlQuery q(db);
    // attnum > 0 drops the system columns and attisdropped drops deleted ones, so only the columns
    // a SELECT * would return are listed.
    q.prepare(QStringLiteral("SELECT string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_attribute a "
                             "WHERE a.attrelid = (quote_ident(:s) || '.' || quote_ident(:v))::regclass "
                             "AND a.attnum > 0 AND NOT a.attisdropped"));
    // quote_ident keeps the schema and view name exactly as given, so no case folding happens on
    // the server side.
    q.bindValue(QStringLiteral(":s"), schema);
    // The lookup needs the view name in lower case because unquoted identifiers are stored that
    // way in PostgreSQL; the manifest spells views in mixed case.
    q.bindValue(QStringLiteral(":v"), view.toLower());
    // The error text is not kept; the caller's QCOMPARE then shows "<missing>" against the
    // expected column list.
    if (!q.exec() || !q.next())
        return QStringLiteral("<missing>");
    // With no matching column string_agg yields NULL, which comes back here as an empty string
    // rather than "<missing>".
    return q.value(0).toString();
}

} // namespace

// The order matters: the root must exist before the municipality is created, and the schema must
// exist before a connection uses it as its schema.
void tst_DictionaryViews::initTestCase()
{
    // m_root is kept as a member so the root stays on disk for every test function.
    TestSupport::useFreshRoot(m_root);
    // This builds the dictionary with the creator's own run, so the views tested here are the ones
    // a real municipality gets.
    SchemaTestSupport::createMunicipality(QStringLiteral("524200"));
    // The returned handle is discarded; the connection stays registered by name, and db() fetches
    // it again each time.
    TestSupport::adminConnection(QStringLiteral("views"), QStringLiteral("lindar14"), schema());
}

void tst_DictionaryViews::init()
{
    // Opened through exec so a failing BEGIN is reported. Every fixture row and test change then
    // stays uncommitted until cleanup.
    exec(QStringLiteral("BEGIN"));
    // One query object serves all statements, so lastError in the message belongs to the statement
    // that just failed.
    QSqlQuery q(db());
    // The raw string begins with a newline and has blank lines between groups, so some parts begin
    // with newlines; SkipEmptyParts only drops parts that are truly empty, such as the one after
    // the last ";\n".
    for (const QString &statement : QString::fromUtf8(kFixture).split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
        // Parts that hold only whitespace would reach the server as empty statements, so they are
        // skipped here.
        if (statement.trimmed().isEmpty())
            continue;
        // Stops init at the first failing statement. After a failed statement PostgreSQL refuses
        // further statements in the transaction anyway, until cleanup's ROLLBACK.
        QVERIFY2(q.exec(statement), qPrintable(statement + QLatin1Char('\n') + q.lastError().text()));
    }
}

void tst_DictionaryViews::cleanup()
{
    // Undoes the fixture, every change a test made and the replica setting. The result is ignored,
    // so the call at the end of serialNumbersUnderConcurrency, which finds no open transaction,
    // does not fail the test.
    QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
}

void tst_DictionaryViews::exec(const QString &sql)
{
    // A new query per call, so errors from earlier statements cannot leak into this message.
    QSqlQuery q(db());
    QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1Char('\n') + q.lastError().text()));
}


QString tst_DictionaryViews::value(const QString &sql)
{
    // Uses the convention given above, so expected values can write "<null>" to tell NULL apart
    // from an empty string.
    return SchemaTestSupport::value(db(), sql);
}

QStringList tst_DictionaryViews::rows(const QString &sql)
{
    // Returns one string per row, in the order the SQL gives, so callers that need a stable order
    // say ORDER BY.
    return SchemaTestSupport::rows(db(), sql);
}

// Checks two things: each view has exactly the listed columns in that order, and the schema has
// exactly the views in the manifest, no more and no fewer.
void tst_DictionaryViews::viewColumns()
{
    // The person columns of the print rows, with the extra columns some of them insert.
    const QString person = QStringLiteral("Priezv,Meno,Rodeny,TitulPred,TitulZa,Titul,DatNar,MiestoNar,OkresNar,StatNar,"
                                          "Pohlavie,RodStav,Narodnost,COP,VydalOP,KodZastupca,Zastupca,DatUmr,MiestoUmr,"
                                          "RC1,RC2,RC,");
    // Example: "...OkresNar,StatNar,Pohlavie..." becomes
    // "...OkresNar,StatNar,ZahrNar,Pohlavie...". Each replaced fragment occurs once in person, so
    // only one column is inserted.
    QString personZahrNar = person;
    personZahrNar.replace(QStringLiteral("StatNar,"), QStringLiteral("StatNar,ZahrNar,"));
    // The archived permanent residence puts ZahrNar after MiestoNar and ObcanSR after Pohlavie;
    // replace works in place, so the two calls are chained.
    QString personArchiveTP = person;
    personArchiveTP.replace(QStringLiteral("MiestoNar,"), QStringLiteral("MiestoNar,ZahrNar,"))
        .replace(QStringLiteral("Pohlavie,"), QStringLiteral("Pohlavie,ObcanSR,"));
    // The archived deceased get only the ZahrNar insertion, without ObcanSR.
    QString personArchiveUM = person;
    personArchiveUM.replace(QStringLiteral("MiestoNar,"), QStringLiteral("MiestoNar,ZahrNar,"));
    // Fragments that end in a comma are meant to be followed directly by more columns.
    const QString prTP = QStringLiteral("PrTP_Obec,PrTP_Cast,PrTP_Ulica,PrTP_CisDomu,PrTP_CisOrien,PrTP_CisByt,PrTP_Okres,"
                                        "PrTP_Stat,PrTP_PSC,PrTP_Zahr,");
    const QString tpText = QStringLiteral("TP_Obec,TP_Cast,TP_Ulica,TP_CisDomu,TP_CisOrien,TP_CisByt,TP_Okres,TP_Stat,"
                                          "TP_PSC,TP_Zahr,");
    const QString nvTP = QStringLiteral("NvTP_Obec,NvTP_Cast,NvTP_Ulica,NvTP_CisDomu,NvTP_CisOrien,NvTP_CisByt,NvTP_Okres,"
                                        "NvTP_Stat,NvTP_Zahr,");
    // Column list shared by the four resident-list views; each one appends its own tail.
    const QString zoznam = QStringLiteral("Priezv,Meno,Rodeny,TitulPred,TitulZa,DatNar,MiestoNar,OkresNar,StatNar,Narodnost,"
                                          "Pohlavie,RodStav,DatZmRodStav,Trest,Svojpravny,COP,VydalOP,Vek,RC1,RC2,IdCObce,"
                                          "NazCObce,TrPor,CisDomu,NazUlica,CisOrien,CisOrienZn,CisByt,CisBytI,PCD,PSC,Obec,"
                                          "IdKU,KUNazov,DatPrihl,DatSkonc,");
    // The distinct variant has no part code; "IdCObce," occurs once in zoznam, so only that column
    // goes.
    QString zoznamDist = zoznam;
    zoznamDist.remove(QStringLiteral("IdCObce,"));
    // Column head shared by the four voter views.
    const QString voter = QStringLiteral("Pr_Meno,RC1,RC2,RC,TP_Bez,CObce_Obec,CisDomu,Adresa,TrPor,NazUlica,CisOrien,"
                                         "CisOrienZn,NazCObce,IdCObce,IdUlice,CisByt,CisBytI,IdAdresa,PSC,PCD,Obec,Okres,"
                                         "AdresaTlac,Priezv,Meno,TitulPred,TitulZa,Rodeny,DatNar,Svojpravny,Trest,ObcanSR,ObcanEU,");
    // obyv has no trailing comma, so its users add "," before anything they append.
    const QString obyv = QStringLiteral("Priezv,Meno,TitulPred,TitulZa,DatNar,MiestoNar,OkresNar,StatNar,ZahrNar,Pohlavie,"
                                        "RodStav,Narodnost,RC1,RC2,RC,ObyvDatPrihl,PrveTP,PrTP_Obec,PrTP_Okres,PrTP_Stat,"
                                        "PrTP_Zahr,NvTP_Obec,NvTP_Okres,NvTP_Stat,NvTP_Zahr,Vzdel,Dovod,PorCis,Kartoteka,"
                                        "MM,YYYY,DatPrihl");
    // Head of the archive lists; the v_Vyrad entries append their own date and age columns.
    const QString archiveList = QStringLiteral("Pr_Meno,RC1,RC2,RC,CObce_Obec,CisDomu,Adresa,TrPor,Ulica,CisOrien,CisOrienZn,"
                                               "CisByt,CisBytI,");
    // The temporary stay abroad has no home address, yet its print views keep these columns in
    // this order.
    const QString empty7 = QStringLiteral("NazCObce,CisDomu,NazUlica,CisOrien,CisByt,PCD,Okres,");
    const QString texts = QStringLiteral("PohlavieText,RodStavText");   // the texts of the coded fields

    // Names and expected columns are spelled in mixed case; both sides are lowercased before
    // comparing, so only the spelling and order of the columns count.
    const QList<QPair<QString, QString>> manifest{
        {"v_Kodrix_Kraje", "idKraj,NazKraj,Akr"},
        {"v_Kodrix_Okresy", "idOkres,NazSkS,Akr,IdKraj,NazKraj"},
        {"v_Kodrix_Obce", "idObce,Obec,PSC,IdOkres,Okres"},
        {"v_Kodrix_Obce_Detail", "IdObce,Obec,NazPlN,PSC,IdOkres,Okres,IdKraj,Kraj,Statut,Id2303,IdMatr,Popis,DPosta"},
        {"v_Kodrix_KatUz", "idKU,NazSkS,idObce,Obec,IdOkres,Okres"},
        {"v_Kodrix_KatUz_idKU", "idKU,IdObce"},
        {"v_Kodrix_Posty", "PSC,DPOSTA"},
        {"v_Kodrix_IdObcPSC", "IdObcePSC,PSC"},
        {"v_Kodrix_StatyOSN", "idStat,NazPlS,NazSkS,Pozn,DatZP"},
        {"v_Casti_Obce", "IdCObce,NazCObce,TrPor,cKU,NazSkS,LenAKU,Mensiny,NazCObceMen"},
        {"v_Ulice_CObce", "IdUlica,NazUlica,LenACO,NazCObce"},
        {"v_Adresy", "IdAdresa,IdObce,IdCObce,NazCObce,TrPor,CisDomu,IdUlice,NazUlica,CisOrien,CisOrienZn,PCD,PSC,Adresa,"
                     "Obec,Posta,Okres,CObce_Obec,Okrsok,IdKU,KUNazov"},
        {"v_Adresy_IdAdr", "IdAdresa,PCD,IdCObce,IdUlice,cSup,cOrien,cOrienZn,IdObce"},
        {"v_Adresy_exist", "IdAdresa,IdObce,IdCObce,PCD,NazCObce,CisDomu,IdUlice,NazUlica,CisOrien,CisOrienZn,PSC,Obec"},
        {"v_Adresy_WithKU", "IdCObce,CisDomu,cSup,cOrien,cOrienZn,IdKU,KUNazov"},
        {"v_Adresy_Pocty", "IdAdresa,IdObce,Obec,IdCObce,NazCObce,TrPor,CisDomu,IdUlice,NazUlica,CisOrien,CisOrienZn,PCD,PSC,"
                           "PocetTP,PocetPP"},
        {"v_Karta_Budovy", "IdOkres,Okres,IdKraj,Kraj,Obec,NazCObce,IdObce,IdCObce,CisDomu,NazUlica,CisOrien,DrStavby,"
                           "VlastnikR1,VlastnikR2,VlastnikR3,D_Ozn,KUNazov,Parcely,C_Rozhod,D_Rozhod,V_Rozhod,Zm_CisDomu,"
                           "CisDomuPrev,C_Kolaud,D_Kolaud,V_Kolaud,Pozn"},
        {"v_LD_Osoby", "RC1,RC2,TitulPred,Meno,Priezv,TitulZa,Rodeny,Pr_Meno,DatNar,TP,PP,ZP"},
        {"v_TP", "Pr_Meno,RC1,RC2,RC,TP_Bez,CObce_Obec,CisDomu,Adresa,TrPor,NazUlica,CisOrien,CisOrienZn,NazCObce,IdCObce,"
                 "IdUlice,CisByt,CisBytI,IdAdresa,Obec,PSC,Priezv,Meno,TitulPred,TitulZa,DatNar,IdKU,KUNazov,Vek,TP,PP,ZP"},
        {"v_PP", "Pr_Meno,RC1,RC2,RC,CObce_Obec,CisDomu,Adresa,TrPor,NazUlica,CisOrien,CisOrienZn,PP_Do,Nepl,NazCObce,"
                 "IdCObce,IdUlice,CisByt,CisBytI,IdAdresa,Obec,PSC,Priezv,Meno,TitulPred,TitulZa,DatNar,IdKU,KUNazov,Vek,"
                 "TP,PP,ZP"},
        {"v_ZP", "Pr_Meno,RC1,RC2,RC,Obec,Stat,PobytOd,PobytDo,TP,Nepl,PP,ZP,TitulPred,Meno,Priezv,TitulZa,Vek"},
        {"v_cTP", "Pr_Meno,RC1,RC2,RC,TP_Bez,CObce_Obec,CisDomu,Adresa,TrPor,NazUlica,CisOrien,CisOrienZn,NazCObce,IdCObce,"
                  "IdUlice,CisByt,CisBytI,IdAdresa,Obec,PSC,Priezv,Meno,TitulPred,TitulZa,Rodeny,DatNar,Vek,Volby,VolbyEP,"
                  "VolObvSt,ZiadostDna,PrveVolbyEP"},
        {"v_TP_PP", "Pr_Meno,RC1,RC2,RC,CObce_Obec,CisDomu,Adresa,TrPor,NazUlica,CisOrien,CisOrienZn,NazCObce,CisByt,"
                    "IdAdresa,Obec,PSC,Priezv,Meno,TitulPred,TitulZa,DatNar,TP,PP,ZP"},
        {"v_TP_PP_Dist", "Pr_Meno,RC1,RC2,RC,CObce_Obec,CisDomu,Adresa,TrPor,NazUlica,CisOrien,CisOrienZn,NazCObce,Obec,PSC,"
                         "Priezv,Meno,TitulPred,TitulZa,TP,PP,ZP"},
        {"v_TP_PP_NoTP_Bez", "Pr_Meno,RC1,RC2,RC,CObce_Obec,CisDomu,Adresa,TrPor,NazUlica,CisOrien,CisOrienZn,NazCObce,"
                             "CisByt,CisBytI,IdAdresa,Obec,PSC,Priezv,Meno,TitulPred,TitulZa,DatNar,TP,PP,ZP"},
        {"v_TP_PP_cTP_Dist", "Pr_Meno,RC1,RC2,RC,CObce_Obec,CisDomu,Adresa,TrPor,NazUlica,CisOrien,CisOrienZn,CisByt,"
                             "CisBytI,NazCObce,Obec,PSC,Priezv,Meno,TitulPred,TitulZa,Vek,TP,PP,ZP"},
        {"v_TP_PP_ZP_Je", "RC1,RC2,Priezv,Meno,TitulPred,TitulZa,DatNar,OtecRC1,OtecRC2,MatkaRC1,MatkaRC2,ManzRC1,ManzRC2,"
                          "TP_Je,PP_Je,ZP_Je,cTP_Je"},
        {"v_RC_Pobyt", "RC1,RC2,Pobyt"},
        {"v_PP_Hromadne", "Pr_Meno,RC1,RC2,RC,CObce_Obec,CisDomu,TrPor,NazUlica,CisOrien,CisOrienZn,DatPrihl,PP_Do,Nepl,"
                          "CastUl_cDomu,TitulPred,Meno,Priezv,TitulZa"},
        {"v_Osoby_Adresy", "RC1,RC2,DatNar,Priezv,Meno,TitulPred,TitulZa,Pr_Meno,Vek,TP_Bez,TP_Obec,TP_Cast,TP_CisDomu,"
                           "TP_Ulica,TP_CisOrienInt,TP_CisOrienZnak,TP_CisOrien,TP_CisByt,TP_CisBytInt,TP_PSC,PP_Obec,"
                           "PP_Cast,PP_CisDomu,PP_Ulica,PP_CisOrienInt,PP_CisOrienZnak,PP_CisOrien,PP_CisByt,PP_CisBytInt,"
                           "PP_PSC,PP_Do,TP,PP,cTP,ManzRC1,ManzRC2"},
        {"v_VyradTP", archiveList + "DatPrihl,DatSkonc,Vek,NvTP_Obec,NvTP_Cast,NvTP_CisDomu,NvTP_Ulica,NvTP_CisOrien"},
        {"v_VyradPP", archiveList + "Vek,DatPrihl,DatSkonc"},
        {"v_VyradZP", "Pr_Meno,RC1,RC2,RC,Obec,Stat,Vek,DatPrihl,DatSkonc"},
        {"v_VyradUM", archiveList + "Vek,DatPrihl,DatSkonc"},
        {"v_TlacTP", personZahrNar + "TP_Bez,Obec,NazCObce,CisDomu,NazUlica,CisOrien,CisByt,PCD,PSC,Okres,Stat,Zahr,"
                                     "DatPrihl,ObyvDatPrihl,DatSkonc,PotvrdDatSkonc,PrveTP," + prTP + nvTP
                         + "Vzdel,Dovod,PorCis,MM,YYYY,Suhlas,ZaznamO," + texts + ",VzdelText,DovodText"},
        {"v_TlacPP", person + "Obec,NazCObce,CisDomu,NazUlica,CisOrien,CisByt,PCD,Okres,Stat,Zahr,DatPrihl,PP_Do,DatSkonc,"
                              "PotvrdDatSkonc," + tpText + "Suhlas,ZaznamO,PSC," + texts},
        {"v_TlacZP", person + "Obec," + empty7 + "Stat,Zahr,DatPrihl,PP_Do,DatSkonc,PotvrdDatSkonc," + tpText
                         + "Suhlas,ZaznamO,PSC," + texts},
        {"v_TlacVyradTP", personArchiveTP + "Obec,NazCObce,CisDomu,NazUlica,CisOrien,CisByt,PCD,PSC,Okres,Stat,Zahr,DatPrihl,"
                                            "ObyvDatPrihl,DatSkonc,PotvrdDatSkonc,PrveTP,PrveTPIdx," + prTP + nvTP
                              + "Vzdel,Dovod,PorCis,MM,YYYY,Adopcia,Suhlas,ZaznamO," + texts + ",VzdelText,DovodText"},
        {"v_TlacVyradPP", person + "Obec,NazCObce,CisDomu,NazUlica,CisOrien,CisByt,PCD,Okres,Stat,Zahr,DatPrihl,PP_Do,"
                                   "DatSkonc,PotvrdDatSkonc," + tpText + "Suhlas,ZaznamO,PSC," + texts},
        {"v_TlacVyradZP", person + "Obec," + empty7 + "Stat,Zahr,DatPrihl,PP_Do,ZP_DatSkonc,PotvrdDatSkonc," + tpText
                              + "Suhlas,ZaznamO,PSC,DatSkonc," + texts},
        {"v_TlacVyradUM", personArchiveUM + "Obec,NazCObce,CisDomu,NazUlica,CisOrien,CisByt,PCD,Okres,Stat,Zahr,DatPrihl,"
                                            "ObyvDatPrihl,DatSkonc,PotvrdDatSkonc,PrveTP,PrveTPIdx," + prTP
                              + "Vzdel,Dovod,PorCis,MM,YYYY,Suhlas,ZaznamO,PSC," + texts + ",VzdelText,DovodText"},
        {"v_TlacZozn_TP", zoznam + "TP_Bez,TP,PP"},
        {"v_TlacZozn_PP", zoznam + "Nepl,TP,PP"},
        {"v_TlacZozn_TPP", zoznam + "TP,PP,Pobyt"},
        {"v_TlacZozn_TPP_Dist", zoznamDist + "TP,PP"},
        {"v_Hlasenie", "Priezv,Meno,Rodeny,TitulPred,TitulZa,DatNar,ZahrNar,MiestoNar,OkresNar,StatNar,Vek,RC1,RC2,PrveTP,"
                       "PrveTPIdx,NazCObce,CisDomu,NazUlica,CisOrien,CisByt,Obec,Okres,DatPrihl,DatSkonc," + prTP + "Tabulka"},
        {"v_Obyv512_TP", QString(obyv).replace(QStringLiteral("Meno,TitulPred"), QStringLiteral("Meno,Rodeny,TitulPred"))},
        {"v_TlacObyv512_All", obyv + "," + texts + ",VzdelText,DovodText"},
        {"v_Volici_SR", voter + "Okrsok,Karta,NevoliEP"},
        {"v_Volici_Cudz", voter + "Volby,VolbyEP,PrveVolbyEP,Okrsok,Karta"},
        {"v_Volici_Komun", voter + "Okrsok,Karta"},
        {"v_Volici_EU", voter + "Okrsok,PrveVolbyEP,Karta,NevoliEP"},
        {"v_Okrsky", "Okrsok,NazVolM,NazVolMMen,CObce_Obec,CisDomu,Adresa,TrPor,NazUlica,CisOrien,CisOrienZn,NazCObce,IdCObce,"
                     "IdUlice,Obec,PSC,PCD,Okres,IdAdresa"},
        {"v_Okrsky_Men", "Okrsok,NazVolM,NazVolM_Men,CisDomu,IdUlice,NazUlica,NazUlica_Men,CisOrien,CisOrienZn,IdCObce,"
                         "NazCObce,NazCObce_Men,Obec,Obec_Men,PSC,PCD,IdAdresa"},
        {"v_VPreukaz", "Pr_Meno,RC1,RC2,RC,CObce_Obec,CisDomu,Adresa,TrPor,TP_Bez,TP_Obec,Ulica,CisOrien,CisOrienZn,TP_Cast,"
                       "TP_CisByt,TP_CisBytI,TP_PSC,TP_PCD,TP_Okres,Okrsok,DruhVolby,DatumVolby,CisloPreukazu,DatumVydania,"
                       "Priezv,Meno,Rodeny,TitulPred,TitulZa,DatNar,ObcanSR,ROWID"},
        {"v_OcU", "KodObce,vObci,OkrskyDef,Obyv512_Od,Obyv512Deti_Od,Mensiny,NazovMen,vObciMen,Starosta,Vybavuje,SkoCis,"
                  "SkoNazT,KodSkoZ,SkoCudzB,ZS,AdrExist,IdAdresa,IdCObce,NazCObce,CisDomu,IdUlice,NazUlica,CisOrien,"
                  "CisOrienZn,PSC,Posta,PCD,BytCislo,Obec,IdOkres,Okres,IdKraj,Kraj,Statut,Id2303,IdMatr,Popis,ObecPSC"},
        {"v_Users", "Name,Logins_Disabled,IsAdmin,IsBackup,IsPower,IsPublic"},
    };
    // Guards the manifest itself: adding or dropping an entry without changing this count fails
    // here first.
    QCOMPARE(manifest.size(), 57);
    QStringList names;
    // Each lookup is a separate query, so a missing view fails only its own comparison and the
    // loop goes on.
    for (const auto &[view, expected] : manifest) {
        names << view.toLower();
        // The column names come back in lower case because unquoted identifiers are stored that
        // way, hence expected.toLower().
        QCOMPARE(columns(db(), schema(), view), expected.toLower());
    }
    // Both lists are sorted with QString's ordering, because the server's ORDER BY follows the
    // database collation, which can order names differently.
    names.sort();
    // pg_views lists only views, so the tables of the schema do not appear; the schema name goes
    // straight into the SQL text.
    QStringList created = rows(QStringLiteral("SELECT viewname FROM pg_views WHERE schemaname = '%1' ORDER BY 1").arg(schema()));
    created.sort();
    // Fails for a view that exists but has no manifest entry, as well as for one that is listed
    // but not created.
    QCOMPARE(created, names);
}

// Each row is an SQL expression and its expected text after the ::text cast in pureFunctions;
// "<null>" stands for SQL NULL.
void tst_DictionaryViews::pureFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    // Row names and expressions contain accented letters, so they are decoded as UTF-8.
    auto row = [](const char *name, const char *expression, const QString &expected) {
        QTest::newRow(name) << QString::fromUtf8(expression) << expected;
    };
    // Ages around 29 February and the birthday.
    row("Vek leap day, day before", "Vek('2000-02-29', '2001-02-28')", "0");
    // Someone born on 29 February reaches a full year on 1 March of a non-leap year and not on 28
    // February.
    row("Vek leap day, 1 March", "Vek('2000-02-29', '2001-03-01')", "1");
    row("Vek same dates", "Vek('1990-06-15', '1990-06-15')", "0");
    row("Vek day before birthday", "Vek('1990-06-15', '2020-06-14')", "29");
    row("Vek on birthday", "Vek('1990-06-15', '2020-06-15')", "30");
    // A NULL date gives NULL, not 0.
    row("Vek missing date", "Vek(NULL, '2020-06-15')", "<null>");
    // Full names in every form, with and without titles and parts.
    row("CeleMeno 0", "CeleMeno('Novák ', 'Ján', 'Ing.', 'PhD.', 0)", "Ing. Ján Novák, PhD.");
    row("CeleMeno 0 no titles", "CeleMeno('Novák', 'Ján', NULL, '', 0)", "Ján Novák");
    row("CeleMeno 1", "CeleMeno('Novák', 'Ján', 'Ing.', 'PhD.', 1)", "Ing. Novák Ján, PhD.");
    row("CeleMeno 1 title after only", "CeleMeno('Novák', 'Ján', NULL, 'CSc.', 1)", "Novák Ján, CSc.");
    // Forms 2 and 3 move both titles behind the name, separated by a comma.
    row("CeleMeno 2", "CeleMeno('Novák', 'Ján', 'Ing.', 'PhD.', 2)", "Ján Novák, Ing. PhD.");
    row("CeleMeno 2 title before only", "CeleMeno('Novák', 'Ján', 'Mgr.', NULL, 2)", "Ján Novák, Mgr.");
    row("CeleMeno 3", "CeleMeno('Novák', 'Ján', 'Ing.', 'PhD.', 3)", "Novák Ján, Ing. PhD.");
    row("CeleMeno 3 no titles", "CeleMeno('Novák', 'Ján', NULL, NULL, 3)", "Novák Ján");
    row("CeleMeno 3 no first name", "CeleMeno('Novák', NULL, NULL, NULL, 3)", "Novák");
    // An unknown form code returns a message as the result; it raises no error.
    row("CeleMeno 7", "CeleMeno('Novák', 'Ján', NULL, NULL, 7)", "Neplatný kód (7) pre funkciu \"CeleMeno\"");
    row("Titul", "Titul(' Ing. ', 'PhD.')", "Ing. PhD.");
    // Two missing titles give an empty string, not NULL.
    row("Titul none", "Titul(NULL, NULL)", "");
    // Birth numbers.
    row("RC", "RC('800101', '1234 ')", "800101/1234");
    row("RC three digits", "RC('500101', '666')", "500101/666");
    // A missing first part is replaced by six blanks, so the slash stays at position 7.
    row("RC without first part", "RC(NULL, '1234')", "      /1234");
    // The second part is trimmed in the row above ('1234 ' gives '1234'); when it is missing, the
    // text ends at the slash.
    row("RC without second part", "RC('800101', NULL)", "800101/");
    // Address texts.
    row("cOr_Zn", "cOr_Zn(12, 'a')", "12a");
    row("cOr_Zn no letter", "cOr_Zn(12, NULL)", "12");
    // A letter without a number gives an empty string.
    row("cOr_Zn no number", "cOr_Zn(NULL, 'a')", "");
    row("UlCOb street", "UlCOb_cDomu_cOrien('Dolná Ves', 'Hlavná', 12, 5, 'a')", "Hlavná 12/5a");
    // An empty street name falls back to the part's name; a missing orientation number drops the
    // "/..." suffix.
    row("UlCOb part", "UlCOb_cDomu_cOrien('Dolná Ves', '', 12, NULL, NULL)", "Dolná Ves 12");
    // Without a house number only the orientation number follows the street.
    row("UlCOb orientation only", "UlCOb_cDomu_cOrien('Dolná Ves', 'Hlavná', NULL, 5, NULL)", "Hlavná 5");
    row("Ul_cOr", "Ul_cOr('Hlavná', '5a')", "Hlavná 5a");
    row("Ul_cOr no street", "Ul_cOr(NULL, '5a')", "5a");
    row("Ul_cDomu_cOrien", "Ul_cDomu_cOrien('Hlavná', 12, '5a')", "Hlavná 12/5a");
    // An empty orientation text counts as missing, so no slash is added.
    row("Ul_cDomu_cOrien no orientation", "Ul_cDomu_cOrien('Hlavná', 12, '')", "Hlavná 12");
    // The leading blank of the part's name is trimmed away.
    row("CastObce_Obec part", "CastObce_Obec('Dolná Obec', ' Dolná Ves')", "Dolná Ves");
    row("CastObce_Obec municipality", "CastObce_Obec('Dolná Obec', '')", "ObecDolná Obec");
    row("CastObce_Obec nothing", "CastObce_Obec(NULL, NULL)", "Názov obce / časti obce");
    row("udf_UlicaCastObce street", "udf_UlicaCastObce('Hlavná', 'Dolná Ves')", "Hlavná");
    // A street of blanks only counts as missing, so the part's name is used.
    row("udf_UlicaCastObce part", "udf_UlicaCastObce(' ', 'Dolná Ves')", "Dolná Ves");
    row("udf_UlicaCastObce none", "udf_UlicaCastObce(NULL, NULL)", "");
    // The electoral district is appended in brackets and the postcode is kept exactly as passed,
    // here with its blank.
    row("udf_Adresa full", "udf_Adresa('Dolná Obec', 'Dolná Ves', 'Hlavná', 12, 5, 'a', '3', '900 01')",
        "Hlavná 12/5a[3], Dolná Obec, 900 01");
    row("udf_Adresa part, no orientation", "udf_Adresa('Dolná Obec', 'Dolná Ves', '', 12, 0, NULL, NULL, NULL)",
        "Dolná Ves 12, Dolná Obec");
    // A house number of 0 counts as missing, so the orientation number 5 stands alone; an empty
    // district adds no brackets.
    row("udf_Adresa orientation only", "udf_Adresa('Dolná Obec', NULL, 'Hlavná', 0, 5, NULL, '', '90001')",
        "Hlavná 5, Dolná Obec, 90001");
    // With neither street nor part the house number follows the municipality.
    row("udf_Adresa municipality only", "udf_Adresa('Dolná Obec', NULL, NULL, 7, NULL, NULL, NULL, '90001')",
        "Dolná Obec 7, 90001");
    // Numbers from text.
    row("udf_StrToInt 12a", "udf_StrToInt('12a')", "12");
    row("udf_StrToInt a12", "udf_StrToInt('a12')", "0");
    row("udf_StrToInt blanks", "udf_StrToInt('   ')", "0");
    row("udf_StrToInt padded", "udf_StrToInt(' 7 ')", "7");
    row("udf_StrToInt missing", "udf_StrToInt(NULL)", "0");
    // A value beyond the int range is clamped to 2147483647 rather than raising an error.
    row("udf_StrToInt too long", "udf_StrToInt('9999999999')", "2147483647");
    row("udf_CisBytInt 012", "udf_CisBytInt('012')", "12");
    // Unlike udf_StrToInt this keeps every digit of the text, so '1a2' gives 12 and '012' gives
    // 12.
    row("udf_CisBytInt 1a2", "udf_CisBytInt('1a2')", "12");
    row("udf_CisBytInt a", "udf_CisBytInt('a')", "0");
    row("udf_CisBytInt empty", "udf_CisBytInt('')", "0");
    row("udf_CisOrienInt", "udf_CisOrienInt('17b')", "17");
    row("udf_CisOrienZn 12a", "udf_CisOrienZn('12a')", "a");
    row("udf_CisOrienZn digits", "udf_CisOrienZn('12')", "");
    // Returns what follows the leading digits, trimmed: '12 bis' gives 'bis'.
    row("udf_CisOrienZn rest", "udf_CisOrienZn('12 bis')", "bis");
    // Helpers of the client's SQL.
    row("year", "year('2024-03-15')", "2024");
    row("month", "month('2024-03-15')", "3");
    row("dayofmonth", "dayofmonth('2024-03-15')", "15");
    row("curdate", "curdate() = current_date", "true");
    row("iif true", "iif(1 < 2, 'áno', 'nie')", "áno");
    // A NULL condition takes the else branch.
    row("iif false", "iif(NULL, 1, 2)", "2");
}

void tst_DictionaryViews::pureFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    // The parentheses let a whole comparison such as "curdate() = current_date" be cast, and the
    // cast to text turns booleans into 'true'/'false' and numbers into plain digits.
    QCOMPARE(value(QStringLiteral("SELECT (%1)::text").arg(expression)), expected);
}

// definition is written into ocu.okrskydef before the call; the argument text is pasted into
// udf_Okrsok's call as it stands.
void tst_DictionaryViews::electoralDistricts_data()
{
    QTest::addColumn<int>("definition");
    QTest::addColumn<QString>("arguments");   // IdCObce, CisDomu, IdUlica, CisOrien, Okrsok
    QTest::addColumn<QString>("expected");
    // Rules: 01 part 0001 houses 1-100 (1); 02 part 0001 even houses 10-20 (2); 03 street 0001 odd
    // orientation numbers up to 50 (3); 04 the whole street 0002 (4); 05 street 0003 houses 200-300 (5).
    QTest::newRow("one district") << 0 << "'0009', 5, NULL, NULL, 7" << "1";
    // Definitions 2 and 3 return the district typed on the address, here 7 and 8.
    QTest::newRow("typed on the address") << 2 << "'0001', 12, NULL, NULL, 7" << "7";
    QTest::newRow("typed, definition 3") << 3 << "'0001', 12, NULL, NULL, 8" << "8";
    QTest::newRow("part, odd house") << 1 << "'0001', 15, NULL, NULL, NULL" << "1";
    // House 12 of part 0001 fits rule 01 (1-100) and rule 02 (even 10-20), and 2 is expected. The
    // insert in electoralDistricts lists '02' before '01', so this row does not depend on
    // insertion order.
    QTest::newRow("part, later rule wins") << 1 << "'0001', 12, NULL, NULL, NULL" << "2";
    QTest::newRow("part, lower bound") << 1 << "'0001', 1, NULL, NULL, NULL" << "1";
    QTest::newRow("part, upper bound") << 1 << "'0001', 100, NULL, NULL, NULL" << "1";
    QTest::newRow("part, above the bound") << 1 << "'0001', 101, NULL, NULL, NULL" << "<null>";
    QTest::newRow("orientation, odd") << 1 << "'0009', 500, '0001', 7, NULL" << "3";
    // Rule 03 takes odd orientation numbers only, so 8 matches nothing and the result is NULL.
    QTest::newRow("orientation, even refused") << 1 << "'0009', 500, '0001', 8, NULL" << "<null>";
    QTest::newRow("orientation, upper bound") << 1 << "'0009', 500, '0001', 49, NULL" << "3";
    QTest::newRow("orientation, above the bound") << 1 << "'0009', 500, '0001', 51, NULL" << "<null>";
    QTest::newRow("whole street") << 1 << "'0009', 500, '0002', NULL, NULL" << "4";
    // Rule 04 has no bounds, yet an address with orientation number 3 on street 0002 gets NULL.
    QTest::newRow("whole street, address with orientation") << 1 << "'0009', 500, '0002', 3, NULL" << "<null>";
    QTest::newRow("street and house") << 1 << "'0009', 250, '0003', NULL, NULL" << "5";
    QTest::newRow("street and house, outside") << 1 << "'0009', 301, '0003', NULL, NULL" << "<null>";
    // Under definition 1 the typed district 9 is ignored when no rule fits.
    QTest::newRow("no rule matches") << 1 << "'0008', 5, '0008', 5, 9" << "<null>";
}

void tst_DictionaryViews::electoralDistricts()
{
    QFETCH(int, definition);
    QFETCH(QString, arguments);
    QFETCH(QString, expected);
    // ocu holds the one office row written by the fixture, so this sets the definition for the
    // whole call.
    exec(QStringLiteral("UPDATE ocu SET okrskydef = %1").arg(definition));
    // identul picks what a rule matches on: 0 a part and house numbers, 1 a street and orientation
    // numbers, 2 a street and house numbers. cisdomu_p and cisdomu_n allow even and odd numbers.
    // The rows exist only in this data row's transaction.
    exec(QStringLiteral(
        "INSERT INTO okr_def (pc, identul, idcobce, idulica, cisdomu_od, cisdomu_do, cisdomu_p, cisdomu_n, okrsok) VALUES "
        "('02', 0, '0001', NULL, 10, 20, true, false, 2), ('01', 0, '0001', NULL, 1, 100, true, true, 1), "
        "('03', 1, NULL, '0001', NULL, 50, NULL, true, 3), ('04', 1, NULL, '0002', NULL, NULL, true, true, 4), "
        "('05', 2, NULL, '0003', 200, 300, true, true, 5)"));
    QCOMPARE(value(QStringLiteral("SELECT udf_Okrsok(%1)").arg(arguments)), expected);
}

// Expressions for functions that read tables, so their results follow the fixture rows; "<null>"
// marks SQL NULL.
void tst_DictionaryViews::tableFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    auto row = [](const char *name, const char *expression, const QString &expected) {
        QTest::newRow(name) << QString::fromUtf8(expression) << expected;
    };
    // The office functions read the single ocu row: address 1 lies in 524200, whose district code
    // 101 is named 'Prvý'.
    row("OcU_IdAdresa", "OcU_IdAdresa()", "1");
    row("OcU_Obec", "OcU_Obec()", "Dolná Obec");
    row("OcU_Okres", "OcU_Okres()", "Prvý");
    row("AktObec", "AktObec()", "Dolná Obec");
    row("AktOkres", "AktOkres()", "Prvý");
    row("OcU_Mensiny", "OcU_Mensiny()", "true");
    row("Obec_Men", "Obec_Men()", "Alsófalva");
    // The triggers' residence tests: no value means "another address or flat".
    row("PP_TP same flat", "udf_IdAdresaPP_TP('800101', '1234', 1, '02 ')", "true");
    row("PP_TP other flat", "udf_IdAdresaPP_TP('800101', '1234', 1, '03')", "<null>");
    row("PP_TP other address", "udf_IdAdresaPP_TP('800101', '1234', 3, '02')", "<null>");
    // 855505's permanent residence is marked as without address, which gives false rather than
    // NULL.
    row("PP_TP without address", "udf_IdAdresaPP_TP('855505', '0007', 1, NULL)", "false");
    row("PP_TP no permanent residence", "udf_IdAdresaPP_TP('900101', '1111', 2, '1')", "<null>");
    // 800101's temporary residence at address 3 has no flat, and an empty flat text counts as a
    // match.
    row("TP_PP missing flat is empty", "udf_IdAdresaTP_PP('800101', '1234', 3, '')", "true");
    row("TP_PP no temporary residence", "udf_IdAdresaTP_PP('750101', '3333', 3, NULL)", "<null>");
    row("TP_PP resident", "udf_TP_PP('800101', '1234')", "true");
    // 700101 has only the foreigner's residence, which these residence tests do not count.
    row("TP_PP foreigner", "udf_TP_PP('700101', '2222')", "<null>");
    // Representatives: with a street, by part or municipality only, a foreigner, no address.
    row("Zastupca street", "udf_Zastupca('800101', '1234')", "Ing. Ján Novák, PhD., Hlavná 12/5a, 90001  Dolná Obec");
    // 900101 has only a temporary residence at address 2, which has neither street nor part name,
    // so the municipality and house number are used and the postcode follows after a bare comma.
    row("Zastupca municipality", "udf_Zastupca('900101', '1111')", "Peter Kováč, Dolná Obec 7,90001");
    // The foreigner's residence is the address source for 700101: address 3 has no orientation
    // number, so only house 13 is given.
    row("Zastupca foreigner", "udf_Zastupca('700101', '2222')", "John Smith, Hlavná 13, 90001  Dolná Obec");
    row("Zastupca without address", "udf_Zastupca('855505', '0007')", "Mária Nováková, Dolná Obec");
    // An unknown person gives an empty string, not NULL.
    row("Zastupca unknown", "udf_Zastupca('010101', '0000')", "");
    // Buildings.
    row("Vchody", "Vchody('0001', '12')", " 5a, 9");
    row("Vchody none", "Vchody('0001', '13')", "");
    row("Budova_Ulica", "Budova_Ulica('0001', 12)", "Hlavná");
    // Address 2 has no street, which gives an empty string.
    row("Budova_Ulica no street", "Budova_Ulica('0002', 7)", "");
    row("Budova_Ulica no address", "Budova_Ulica('0001', 99)", "");
    // The name comes from the cadastral area 800001 of the building's address.
    row("Budova_KatUz", "Budova_KatUz('0001', 12)", "Dolná Obec KÚ");
    // Oldest resident of a flat.
    row("Najstarsi_TP", "udf_Najstarsi_TP(1, '02')", "Novák Ján, Ing. PhD.");
    row("Najstarsi_TP other flat", "udf_Najstarsi_TP(1, '05')", "");
    row("Najstarsi_PP", "udf_Najstarsi_PP(2, '1')", "Kováč Peter");
    // At address 3 the permanent resident 750101 (born 1975) is older than the temporary resident
    // 800101 (born 1980), so both kinds of residence are searched.
    row("Najstarsi_TP_PP", "udf_Najstarsi_TP_PP(3, NULL)", "Horváth Jozef");
    // Serial numbers: arrivals, departures and the deceased of the year count as used.
    row("PorCis arrivals", "Get_New_Stahov_PorCis('2020-07-01')", "5");
    // The archived departure of 2015 used number 2 (porcis_odst, counted by its end date), so 3
    // follows.
    row("PorCis archived departure", "Get_New_Stahov_PorCis('2015-12-31')", "3");
    // The same archived row's arrival of 2010 used porcis_prist 1, counted by its arrival date.
    row("PorCis archived arrival", "Get_New_Stahov_PorCis('2010-01-01')", "2");
    // The deceased's number 7 counts in 2018, the year of their registration, not in 2020, the
    // year of death; 2020 still gives 5.
    row("PorCis deceased", "Get_New_Stahov_PorCis('2018-05-05')", "8");
    row("PorCis empty year", "Get_New_Stahov_PorCis('2030-01-01')", "1");
    // A missing date gives 1, like a year with no numbers.
    row("PorCis no date", "Get_New_Stahov_PorCis(NULL)", "1");
}

void tst_DictionaryViews::tableFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    // Same form as pureFunctions: the expression is wrapped in parentheses and cast to text.
    QCOMPARE(value(QStringLiteral("SELECT (%1)::text").arg(expression)), expected);
}

// The replica setting from the fixture is still on, so the inserts below run without triggers.
void tst_DictionaryViews::serialNumbers()
{
    // A registration of the year takes the next number; a second call in the same transaction
    // after the row is written sees it.
    QCOMPARE(value(QStringLiteral("SELECT Get_New_Stahov_PorCis('2020-01-01')")), QStringLiteral("5"));
    // Only the year of datprihl counts: a row dated 2020-12-31 raises the number for a query dated
    // 2020-01-01.
    exec(QStringLiteral("INSERT INTO tp (rc1, rc2, idadresa, datprihl, porcis) VALUES ('010101', '0101', 3, '2020-12-31', 5)"));
    QCOMPARE(value(QStringLiteral("SELECT Get_New_Stahov_PorCis('2020-01-01')")), QStringLiteral("6"));
    // Each year counts separately, so 2021 still starts at 1.
    QCOMPARE(value(QStringLiteral("SELECT Get_New_Stahov_PorCis('2021-01-01')")), QStringLiteral("1"));
}

void tst_DictionaryViews::serialNumbersUnderConcurrency()
{
    // After this rollback the fixture is gone for the rest of this test, and the new connections
    // see only committed data, which is why 2024 starts at 1. The cleanup that Qt Test runs
    // afterwards finds no open transaction.
    cleanup();   // this test commits on two connections of its own
    QSqlDatabase first = TestSupport::adminConnection(QStringLiteral("first"), QStringLiteral("lindar14"), schema());
    QSqlDatabase second = TestSupport::adminConnection(QStringLiteral("second"), QStringLiteral("lindar14"), schema());
    QSqlQuery a(first), b(second);
    // Returns the first column, or "<error> " and the error text, so a failed call shows its
    // reason in the QCOMPARE output.
    auto scalar = [](QSqlQuery &q, const QString &sql) {
        return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<error> ") + q.lastError().text();
    };
    QVERIFY(a.exec(QStringLiteral("BEGIN")));
    // Triggers are off for a's transaction only, so the inserted row gets no trigger checks.
    QVERIFY(a.exec(QStringLiteral("SET LOCAL session_replication_role = replica")));
    // Asking for a number of 2024 inside an open transaction holds something the second connection
    // must wait for, as the next steps show.
    QCOMPARE(scalar(a, QStringLiteral("SELECT Get_New_Stahov_PorCis('2024-03-01')")), QStringLiteral("1"));

    // While the first registration of 2024 is not committed, another one of 2024 waits for it
    // (here: gives up after a short lock timeout); one of another year does not wait.
    QVERIFY(b.exec(QStringLiteral("SET lock_timeout = '300ms'")));
    QVERIFY(!b.exec(QStringLiteral("SELECT Get_New_Stahov_PorCis('2024-11-30')")));
    // 55P03 is PostgreSQL's code for a lock that could not be taken, so the call failed on the
    // lock and not on an error in the function.
    QCOMPARE(b.lastError().nativeErrorCode(), QStringLiteral("55P03"));
    // b runs each statement in its own transaction, so the failed call above leaves nothing that
    // blocks this one; another year is not locked by a.
    QCOMPARE(scalar(b, QStringLiteral("SELECT Get_New_Stahov_PorCis('2023-11-30')")), QStringLiteral("1"));

    QVERIFY(a.exec(QStringLiteral("INSERT INTO tp (rc1, rc2, idadresa, datprihl, porcis) "
                                  "VALUES ('010101', '0102', 1, '2024-03-01', 1)")));
    QVERIFY(a.exec(QStringLiteral("COMMIT")));
    // After a commits number 1, b's call no longer waits and returns 2.
    QCOMPARE(scalar(b, QStringLiteral("SELECT Get_New_Stahov_PorCis('2024-11-30')")), QStringLiteral("2"));

    // The committed row would stay after the test, so it is deleted in a committed transaction of
    // its own, again without triggers.
    QVERIFY(a.exec(QStringLiteral("BEGIN")));
    QVERIFY(a.exec(QStringLiteral("SET LOCAL session_replication_role = replica")));
    QVERIFY(a.exec(QStringLiteral("DELETE FROM tp WHERE rc1 = '010101' AND rc2 = '0102'")));
    QVERIFY(a.exec(QStringLiteral("COMMIT")));
    // Every query and database handle is dropped before the connections are closed, so none of
    // them still refers to a connection when it goes.
    a = QSqlQuery();
    b = QSqlQuery();
    first = second = QSqlDatabase();
    DbConnection::close(QStringLiteral("first"));
    DbConnection::close(QStringLiteral("second"));
}

// Each row calls the birth registration with PostgreSQL named arguments and expects a result code;
// written says whether the child 210101 must then exist in osoby and in tp.
void tst_DictionaryViews::birthRegistration_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("written");
    const QString child = QStringLiteral("RC1 => '210101', RC2 => '0011', Priezv => 'Nový', Meno => 'Adam', "
                                         "DatPrihl => '2021-01-05', ");
    // Person 800101 exists already, so 2511 comes back and nothing is written.
    QTest::newRow("person exists") << "RC1 => '800101', RC2 => '1234', Priezv => 'X', Meno => 'Y', IdAdresa => 1" << "2511" << false;
    // 010101/0001 has no person row, but birthRegistration gives it a permanent residence before
    // the call, so the residence check returns 2512.
    QTest::newRow("residence exists") << "RC1 => '010101', RC2 => '0001', Priezv => 'X', Meno => 'Y', IdAdresa => 1" << "2512" << false;
    // Address 2 has no permanent resident, which returns 2513.
    QTest::newRow("nobody at the address") << child + "IdAdresa => 2" << "2513" << false;
    QTest::newRow("registered") << child + "IdAdresa => 1, CisByt => '02', PrveTP => true" << "0" << true;
    // The person is written, the residence without an address is refused: both are undone.
    QTest::newRow("write fails") << child + "Pohlavie => 'M'" << "5154" << false;
}

// Every row runs in its own transaction, so the pre-inserted residence and any child written are
// gone before the next row.
void tst_DictionaryViews::birthRegistration()
{
    QFETCH(QString, arguments);
    QFETCH(QString, expected);
    QFETCH(bool, written);
    exec(QStringLiteral("INSERT INTO tp (rc1, rc2, idadresa) VALUES ('010101', '0001', 3)"));
    // The argument text is pasted into the call as it stands.
    QCOMPARE(value(QStringLiteral("SELECT fc_RA_Narodenie(%1)").arg(arguments)), expected);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM osoby WHERE rc1 = '210101'")), written ? "1" : "0");
    // Both counts are checked, so a result code of 5154 must leave no person row behind.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM tp WHERE rc1 = '210101'")), written ? "1" : "0");
}

void tst_DictionaryViews::residentLists()
{
    // A permanent resident without address: the office's municipality, no address columns, and
    // not among the residents who live at an address.
    QCOMPARE(rows(QStringLiteral("SELECT CObce_Obec, Obec, CisDomu, Adresa, NazUlica, IdAdresa, CisByt, CisBytI "
                                 "FROM v_TP WHERE RC1 = '855505'")),
             QStringList{"Dolná Obec|Dolná Obec|<null>|<null>|<null>|<null>|<null>|<null>"});
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM v_TP_PP_NoTP_Bez WHERE RC1 = '855505'")), QStringLiteral("0"));
    // Five rows: the permanent residences of 800101, 750101 and 200101 and the temporary
    // residences of 800101 and 900101; 855505 and the foreigner's residence are not included.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM v_TP_PP_NoTP_Bez")), QStringLiteral("5"));

    // Permanent and temporary residence: once in the lists of residents, twice in the lists of residences.
    QCOMPARE(rows(QStringLiteral("SELECT CisDomu, CisByt, CisBytI, TP, PP FROM v_TP_PP_cTP_Dist WHERE RC1 = '800101'")),
             QStringList{"12|02|2|true|true"});
    QCOMPARE(rows(QStringLiteral("SELECT CisDomu FROM v_TlacZozn_TPP_Dist WHERE RC1 = '800101'")), QStringList{"12"});
    QCOMPARE(rows(QStringLiteral("SELECT CisDomu FROM v_TP_PP WHERE RC1 = '800101' ORDER BY 1")), (QStringList{"12", "13"}));
    // The same person shows once per residence, marked TP at house 12 and PP at house 13.
    QCOMPARE(rows(QStringLiteral("SELECT Pobyt, CisDomu FROM v_TlacZozn_TPP WHERE RC1 = '800101' ORDER BY 1")),
             (QStringList{"PP|13", "TP|12"}));
    // The foreigner 700101 is listed with all three flags false, so this view takes the
    // foreigner's residence as well.
    QCOMPARE(rows(QStringLiteral("SELECT RC, TP, PP, ZP FROM v_TP_PP_cTP_Dist ORDER BY 1")),
             (QStringList{"200101/0001|true|false|false", "700101/2222|false|false|false", "750101/3333|true|false|false",
                          "800101/1234|true|true|false", "855505/0007|true|false|false", "900101/1111|false|true|false"}));
    // Five distinct persons with a permanent or temporary residence; the foreigner is left out.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM v_TP_PP_Dist")), QStringLiteral("5"));

    // Addresses: without street, with a part of empty name, with orientation number and letter.
    QCOMPARE(rows(QStringLiteral("SELECT IdAdresa, Adresa, NazUlica, NazCObce, CObce_Obec, TrPor, Obec, Posta, Okres, KUNazov "
                                 "FROM v_Adresy ORDER BY 1")),
             (QStringList{"1|Hlavná 5a|Hlavná|Dolná Ves|Dolná Ves|1|Dolná Obec|Dolná Obec|Prvý|Dolná Obec KÚ",
                          "2||||Dolná Obec|2|Dolná Obec|Dolná Obec|Prvý|<null>",
                          "3|Hlavná|Hlavná|Dolná Ves|Dolná Ves|1|Dolná Obec|Dolná Obec|Prvý|Dolná Obec KÚ",
                          "4|Hlavná 9|Hlavná|Dolná Ves|Dolná Ves|1|Dolná Obec|Dolná Obec|Prvý|Dolná Obec KÚ"}));
    // A missing orientation number and letter become empty strings, but the missing street stays
    // NULL.
    QCOMPARE(rows(QStringLiteral("SELECT cSup, cOrien, cOrienZn, IdUlice FROM v_Adresy_IdAdr WHERE IdAdresa = 2")),
             QStringList{"7|||<null>"});
    // In this view every missing part of the address becomes an empty string.
    QCOMPARE(rows(QStringLiteral("SELECT CisDomu, CisOrien, CisOrienZn, IdUlice, PCD FROM v_Adresy_exist WHERE IdAdresa = 2")),
             QStringList{"7||||"});
    // Address 1 counts 2 permanent residents and not 3, because 855505's residence without address
    // is left out; the foreigner's residence at address 3 is not counted either.
    QCOMPARE(rows(QStringLiteral("SELECT IdAdresa, PocetTP, PocetPP FROM v_Adresy_Pocty ORDER BY 1")),
             (QStringList{"1|2|0", "2|0|1", "3|1|1", "4|0|0"}));
    // CisOrien lists the entrances as Vchody does, leading blank included, and Kraj is the short
    // region name.
    QCOMPARE(rows(QStringLiteral("SELECT Obec, Okres, Kraj, NazUlica, CisOrien, KUNazov FROM v_Karta_Budovy")),
             QStringList{"Dolná Obec|Prvý|Bratislavský|Hlavná| 5a, 9|Dolná Obec KÚ"});
    // The second part has an empty name and no cadastral area, so its area name is NULL; Mensiny
    // comes from the office row for every part.
    QCOMPARE(rows(QStringLiteral("SELECT NazCObce, NazCObceMen, Mensiny, NazSkS FROM v_Casti_Obce ORDER BY TrPor")),
             (QStringList{"Dolná Ves|Alsófalu|true|Dolná Obec KÚ", "||true|<null>"}));

    // Temporary residences: expiry, the address text of the multi-person end.
    QCOMPARE(rows(QStringLiteral("SELECT RC1, Nepl, CisBytI FROM v_PP ORDER BY 1")),
             (QStringList{"800101|false|0", "900101|true|1"}));
    // Address 2 has neither street nor part name, so the municipality and house number are used.
    QCOMPARE(rows(QStringLiteral("SELECT RC1, CastUl_cDomu, Nepl FROM v_PP_Hromadne ORDER BY 1")),
             (QStringList{"800101|Hlavná 13|false", "900101|Dolná Obec 7|true"}));
    QCOMPARE(rows(QStringLiteral("SELECT TP_Je, PP_Je, ZP_Je, cTP_Je FROM v_TP_PP_ZP_Je WHERE RC1 = '800101'")),
             QStringList{"true|true|false|false"});
    QCOMPARE(rows(QStringLiteral("SELECT Pobyt FROM v_RC_Pobyt WHERE RC1 = '800101' ORDER BY 1")), (QStringList{"PP", "TP"}));

    // The permanent address from its first source: the residence, the copy kept with a temporary
    // residence, the foreigner's residence; the office's municipality for a residence without address.
    QCOMPARE(rows(QStringLiteral("SELECT RC1, TP_Bez, TP_Obec, TP_Cast, TP_CisDomu, TP_Ulica, TP_CisOrienInt, TP_CisOrienZnak, "
                                 "TP_CisOrien, TP_CisByt, TP_CisBytInt, TP_PSC, PP_Obec, PP_CisDomu, PP_CisBytInt "
                                 "FROM v_Osoby_Adresy ORDER BY 1")),
             (QStringList{"200101|false|Dolná Obec|Dolná Ves|12|Hlavná|5|a|5a|02|2|90001|<null>|<null>|<null>",
                          "700101|false|Dolná Obec|Dolná Ves|13|Hlavná|<null>||||0|90001|<null>|<null>|<null>",
                          "750101|false|Dolná Obec|Dolná Ves|13|Hlavná|<null>||||0|90001|<null>|<null>|<null>",
                          "800101|false|Dolná Obec|Dolná Ves|12|Hlavná|5|a|5a|02|2|90001|Dolná Obec|13|0",
                          "855505|true|Dolná Obec||<null>||<null>||||0||<null>|<null>|<null>",
                          "900101|false|Iná Obec||44||17|b|17b||0||Dolná Obec|7|1"}));
}

void tst_DictionaryViews::archiveViews()
{
    // A part renamed since the residence ended has no order number any more; an empty part name
    // matches the part with the empty name.
    QCOMPARE(rows(QStringLiteral("SELECT DatPrihl, CObce_Obec, Adresa, TrPor, CisDomu, Vek, NvTP_Obec FROM v_VyradTP ORDER BY 1")),
             (QStringList{QStringLiteral("2005-01-01|Stará Ves||0|40|%1|Dolná Obec").arg(value("SELECT Vek('1960-01-01', current_date)")),
                          QStringLiteral("2010-01-01|Dolná Ves|Hlavná 5a|1|12|%1|Wien").arg(value("SELECT Vek('1960-01-01', current_date)"))}));
    // The empty stored part name matches part 0002, which has order 2 and an empty name, so the
    // municipality is shown. Age 70 runs from birth in 1950 to death on 2020-02-02.
    QCOMPARE(rows(QStringLiteral("SELECT Pr_Meno, RC, CObce_Obec, TrPor, Vek, DatPrihl, DatSkonc FROM v_VyradUM")),
             QStringList{"Mŕtvy Ondrej|500101/666|Dolná Obec|2|70|2018-01-01|2020-02-02"});

    // Without address: the place only.
    exec(QStringLiteral("UPDATE vyradtp SET tp_bez = true WHERE tp_datprihl = '2010-01-01'"));
    // With the residence marked as without address, every address column is NULL and only the
    // municipality remains.
    QCOMPARE(rows(QStringLiteral("SELECT CObce_Obec, CisDomu, Adresa, TrPor, Ulica, CisByt FROM v_VyradTP WHERE DatPrihl = '2010-01-01'")),
             QStringList{"Dolná Obec|<null>|<null>|<null>|<null>|<null>"});
    // The stored part 'DOLNÁ VES' is upper case, yet it matches part 'Dolná Ves', as TrPor 1 below
    // shows.
    exec(QStringLiteral("INSERT INTO vyradpp (rc1, rc2, priezv, meno, pp_datprihl, pp_datskonc, pp_obec, pp_cast, pp_ulica, "
                        "pp_cisdomu, pp_cisorien, pp_cisbyt) VALUES ('900101', '1111', 'Kováč', 'Peter', '2019-01-01', "
                        "'2019-12-31', 'Dolná Obec', 'DOLNÁ VES', 'Hlavná', 13, 2, '12b')"));
    // The stored text is kept as written in CObce_Obec, the orientation number 2 forms Adresa, and
    // flat '12b' gives CisBytI 12.
    QCOMPARE(rows(QStringLiteral("SELECT CObce_Obec, Adresa, TrPor, CisBytI, DatPrihl, DatSkonc FROM v_VyradPP")),
             QStringList{"DOLNÁ VES|Hlavná 2|1|12|2019-01-01|2019-12-31"});
    exec(QStringLiteral("INSERT INTO vyradzp (rc1, rc2, priezv, meno, zp_pobytod, zp_datskonc, zp_obec, zp_stat) "
                        "VALUES ('750101', '3333', 'Horváth', 'Jozef', '2016-01-01', '2017-01-01', 'Praha', 'Česko')"));
    // The stay's start and end fill DatPrihl and DatSkonc.
    QCOMPARE(rows(QStringLiteral("SELECT Obec, Stat, DatPrihl, DatSkonc FROM v_VyradZP")),
             QStringList{"Praha|Česko|2016-01-01|2017-01-01"});
}

void tst_DictionaryViews::printViews()
{
    // A child's representative is the father's name and address; others keep the stored text.
    QCOMPARE(rows(QStringLiteral("SELECT KodZastupca, Zastupca FROM v_TlacTP WHERE RC1 = '200101'")),
             QStringList{"1|Ing. Ján Novák, PhD., Hlavná 12/5a, 90001  Dolná Obec"});
    // MM and YYYY come from the registration date 2019-06-01, and Stat is the current name of
    // state 703 from the code list.
    QCOMPARE(rows(QStringLiteral("SELECT TitulPred, TitulZa, Titul, RC, CisOrien, MM, YYYY, Stat, Zahr, NvTP_Obec, "
                                 "NvTP_CisOrien, NvTP_Zahr FROM v_TlacTP WHERE RC1 = '800101'")),
             QStringList{"Ing.|PhD.|Ing. PhD.|800101/1234|5a|06|2019|Slovenská republika|false|Dolná Obec|5a|false"});
    // A residence without address still gets the municipality and its district.
    QCOMPARE(rows(QStringLiteral("SELECT TP_Bez, Obec, NazCObce, CisDomu, CisByt, PSC, Okres FROM v_TlacTP WHERE RC1 = '855505'")),
             QStringList{"true|Dolná Obec|<null>|<null>|<null>|<null>|Prvý"});
    // The temporary stay's end date also serves as PotvrdDatSkonc, and the permanent address comes
    // from the copy kept with the stay.
    QCOMPARE(rows(QStringLiteral("SELECT Obec, CisOrien, DatPrihl, PP_Do, PotvrdDatSkonc, TP_Obec, TP_CisDomu FROM v_TlacPP "
                                 "WHERE RC1 = '900101'")),
             QStringList{"Dolná Obec||2020-01-01|2000-01-01|2000-01-01|Iná Obec|44"});

    // 750101 now has a stay abroad that ended; the print view adds the person's permanent
    // residence at address 3.
    exec(QStringLiteral("INSERT INTO zp (rc1, rc2, obec, stat, pobytod, pobytdo) "
                        "VALUES ('750101', '3333', 'Praha', 'Česko', '2022-01-01', '2022-06-30')"));
    // The home address columns are empty, Zahr is true, and Suhlas is an empty string.
    QCOMPARE(rows(QStringLiteral("SELECT Obec, NazCObce, Okres, Stat, Zahr, PotvrdDatSkonc, TP_Obec, TP_CisDomu, TP_Stat, "
                                 "TP_Zahr, Suhlas FROM v_TlacZP")),
             QStringList{"Praha|||Česko|true|2022-06-30|Dolná Obec|13|Slovenská republika|false|"});

    // Ended residences print their departure: the end date as the report's date, the departure's statistics.
    QCOMPARE(rows(QStringLiteral("SELECT KodZastupca, ObcanSR, Obec, NazCObce, CisOrien, DatPrihl, ObyvDatPrihl, PotvrdDatSkonc, "
                                 "PorCis, MM, YYYY, NvTP_Obec, NvTP_Zahr FROM v_TlacVyradTP WHERE DatPrihl = '2010-01-01'")),
             QStringList{"0|false|Dolná Obec|Dolná Ves|5a|2010-01-01|2015-01-01|2015-01-01|2|01|2015|Wien|true"});
    // For the deceased the report date stays at the arrival, 2018-01-01, with their number 7.
    QCOMPARE(rows(QStringLiteral("SELECT DatPrihl, ObyvDatPrihl, DatSkonc, PotvrdDatSkonc, PorCis, MM, YYYY FROM v_TlacVyradUM")),
             QStringList{"2018-01-01|2018-01-01|2020-02-02|2020-02-02|7|01|2018"});
    // The rows come from three sources: all four permanent residences, both archived departures
    // and the one deceased, whose previous municipality is kept.
    QCOMPARE(rows(QStringLiteral("SELECT Tabulka, count(*), min(PrTP_Obec) FROM v_Hlasenie GROUP BY 1 ORDER BY 1")),
             (QStringList{"TP|4|", "VyradTP|2|", "VyradUM|1|Iná Obec"}));
    // A residence without address gives a Trest of 0 and NULL postcode and end date.
    QCOMPARE(rows(QStringLiteral("SELECT Trest, Obec, PSC, DatSkonc FROM v_TlacZozn_TP WHERE RC1 = '855505'")),
             QStringList{"0|Dolná Obec|<null>|<null>"});
    // For a temporary stay DatSkonc is its end date, which lies in the past here.
    QCOMPARE(rows(QStringLiteral("SELECT DatSkonc, Nepl FROM v_TlacZozn_PP WHERE RC1 = '900101'")),
             QStringList{"2000-01-01|true"});
}

void tst_DictionaryViews::codeListViews()
{
    // Cancelled entries and the placeholder codes are left out.
    QCOMPARE(rows(QStringLiteral("SELECT IdKraj, NazKraj FROM v_Kodrix_Kraje WHERE IdKraj IN ('1', '2', '9')")),
             QStringList{"1|Bratislavský kraj"});
    QCOMPARE(rows(QStringLiteral("SELECT IdOkres, NazKraj FROM v_Kodrix_Okresy WHERE IdOkres IN ('101', '102', '103', '999') "
                                 "ORDER BY 1")),
             (QStringList{"101|Bratislavský kraj", "102|Bratislavský kraj"}));
    // 524500 is cancelled and 999999 is a catch-all code; both are left out of this list.
    QCOMPARE(rows(QStringLiteral("SELECT IdObce, Obec, Okres FROM v_Kodrix_Obce WHERE IdObce IN "
                                 "('524200', '524300', '524400', '524500', '999999') ORDER BY 1")),
             (QStringList{"524200|Dolná Obec|Prvý", "524300|Horná Obec|Prvý", "524400|Iná Obec|Druhý"}));
    // The detail view also shows the cancelled 524500. Statut is 'Mesto' when mesto1 is '1', else
    // 'Obec'; the post office name and the other name exist only for 524200.
    QCOMPARE(rows(QStringLiteral("SELECT IdObce, Statut, Kraj, Popis, DPosta, NazPlN FROM v_Kodrix_Obce_Detail WHERE IdObce IN "
                                 "('524200', '524300', '524500') ORDER BY 1")),
             (QStringList{"524200|Obec|Bratislavský|obec 500 - 999|Dolná Obec|Unterdorf",
                          "524300|Mesto|Bratislavský|obec 500 - 999|<null>|<null>",
                          "524500|Obec|Bratislavský|<null>|<null>|<null>"}));
    QCOMPARE(rows(QStringLiteral("SELECT IdKU, Obec, Okres FROM v_Kodrix_KatUz WHERE IdKU IN ('800001', '800002', '899999', "
                                 "'999999')")),
             QStringList{"800001|Dolná Obec|Prvý"});
    // This view keeps all four areas, cancelled and catch-all ones included.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM v_Kodrix_KatUz_idKU WHERE IdKU IN ('800001', '800002', '899999', "
                                  "'999999')")),
             QStringLiteral("4"));
    // State 200 has an end date and is left out.
    QCOMPARE(rows(QStringLiteral("SELECT IdStat FROM v_Kodrix_StatyOSN WHERE IdStat IN ('703', '200')")), QStringList{"703"});
    QCOMPARE(rows(QStringLiteral("SELECT DPosta FROM v_Kodrix_Posty WHERE PSC = '90001'")), QStringList{"Dolná Obec"});
}

void tst_DictionaryViews::migrationReport()
{
    // Not reported: a move within the municipality and district (800101), arrivals before the
    // first reporting year (the archived arrival of 2010), an ended residence that did not go abroad.
    // Reported: from another municipality of the district (750101), a child born abroad (200101),
    // a first registration's empty previous address (855505), a deceased arrival from another
    // district (500101), a departure abroad (600101).
    const QString sql = QStringLiteral("SELECT RC1, Kartoteka, YYYY, PrTP_Obec, NvTP_Obec FROM v_TlacObyv512_All ORDER BY 1");
    QCOMPARE(rows(sql), (QStringList{"200101|TP|2020|<null>|Dolná Obec", "500101|UM|2018|Iná Obec|Dolná Obec",
                                     "600101|VO|2015|Dolná Obec|Wien", "750101|TP|2020|Horná Obec|Dolná Obec",
                                     "855505|TP|2018|<null>|Dolná Obec"}));
    // Counts only the rows this view gives for permanent residences.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM v_Obyv512_TP")), QStringLiteral("4"));

    // The first reporting years move the limits.
    exec(QStringLiteral("UPDATE ocu SET obyv512_od = '2019', obyv512deti_od = '2021'"));
    QCOMPARE(rows(QStringLiteral("SELECT RC1 FROM v_TlacObyv512_All ORDER BY 1")), QStringList{"750101"});

    // An archived arrival from abroad in a reported year.
    exec(QStringLiteral("UPDATE vyradtp SET tp_datprihl = '2019-05-01', prtp_zahr = true, prtp_obec = 'Dolná Obec', "
                        "prtp_okres = 'Prvý', vzdel_prist = 2, dovod_prist = 3 WHERE tp_datprihl = '2010-01-01'"));
    // The record is marked VP, with the arrival's month and year and its number porcis_prist 1.
    QCOMPARE(rows(QStringLiteral("SELECT RC1, Kartoteka, MM, YYYY, Vzdel, Dovod, PorCis FROM v_TlacObyv512_All "
                                 "WHERE Kartoteka = 'VP'")),
             QStringList{"600101|VP|05|2019|2|3|1"});
}

void tst_DictionaryViews::voters()
{
    // Permanent residents get 2004 as first European election year; the foreigner keeps the stored
    // '2009'.
    QCOMPARE(rows(QStringLiteral("SELECT RC1, Karta, PrveVolbyEP, NevoliEP FROM v_Volici_EU ORDER BY 1")),
             (QStringList{"200101|TP|2004|false", "700101|cTP|2009|false", "750101|TP|2004|false", "800101|TP|2004|false",
                          "855505|TP|2004|false"}));
    // 855505's residence is without address, yet the row has district 3; its ObcanSR is true
    // although its stored value is NULL, with default Svojpravny true and Trest 0.
    QCOMPARE(rows(QStringLiteral("SELECT CObce_Obec, NazUlica, NazCObce, CisDomu, IdAdresa, Obec, Okres, Okrsok, ObcanSR, "
                                 "Svojpravny, Trest FROM v_Volici_SR WHERE RC1 = '855505'")),
             QStringList{"Dolná Obec|||<null>|<null>|Dolná Obec|Prvý|3|true|true|0"});
    QCOMPARE(rows(QStringLiteral("SELECT RC1, Karta FROM v_Volici_Komun WHERE Karta = 'cTP'")), QStringList{"700101|cTP"});
    // The foreigner drops out of the municipal list once volby is false, leaving the four
    // permanent residents.
    exec(QStringLiteral("UPDATE ctp SET volby = false"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM v_Volici_Komun")), QStringLiteral("4"));
    // The row stays here because VolbyEP is still true.
    QCOMPARE(rows(QStringLiteral("SELECT ObcanSR, ObcanEU, Volby, VolbyEP, Karta FROM v_Volici_Cudz")),
             QStringList{"false|false|false|true|cTP"});

    // Only district 3 has a polling place, at address 1.
    QCOMPARE(rows(QStringLiteral("SELECT Okrsok, CObce_Obec, Adresa, NazUlica, Obec, IdAdresa FROM v_Okrsky")),
             QStringList{"3|Dolná Ves|Hlavná 5a|Hlavná|Dolná Obec|1"});
    // A missing minority name of the polling place falls back to the Slovak one; the street, part
    // and municipality names come from the minority fields and the office row.
    QCOMPARE(rows(QStringLiteral("SELECT NazVolM_Men, NazUlica_Men, NazCObce_Men, Obec, Obec_Men FROM v_Okrsky_Men")),
             QStringList{"Kultúrny dom|Fő utca|Alsófalu|Dolná Obec|Alsófalva"});

    // Two certificates: one with a full address and tp_bez NULL, one marked without address.
    exec(QStringLiteral("INSERT INTO vpreukaz (druhvolby, datumvolby, rc1, rc2, priezv, meno, tp_bez, tp_obec, tp_cast, "
                        "tp_ulica, tp_cisdomu, tp_cisorien, tp_cisorienzn, tp_cisbyt, okrsok, datumvydania) VALUES "
                        "(1, '2023-09-30', '800101', '1234', 'Novák', 'Ján', NULL, 'Dolná Obec', 'Dolná Ves', 'Hlavná', "
                        "12, 5, 'a', '02', 3, '2023-09-01'), "
                        "(1, '2023-09-30', '855505', '0007', 'Nováková', 'Mária', true, 'Dolná Obec', 'Dolná Ves', NULL, "
                        "NULL, NULL, NULL, NULL, 3, '2023-09-01')"));
    // A NULL tp_bez shows as false; a residence without address gives the municipality and NULL
    // address columns. TP_CisBytI turns '02' into 2.
    QCOMPARE(rows(QStringLiteral("SELECT RC1, TP_Bez, CObce_Obec, Adresa, TrPor, TP_Cast, TP_CisBytI FROM v_VPreukaz ORDER BY 1")),
             (QStringList{"800101|false|Dolná Ves|Hlavná 5a|1|Dolná Ves|2", "855505|true|Dolná Obec|<null>|<null>|<null>|<null>"}));
    // ROWID finds the row for editing.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM vpreukaz WHERE ctid = "
                                  "(SELECT ROWID FROM v_VPreukaz WHERE RC1 = '855505')::tid AND rc1 = '855505'")),
             QStringLiteral("1"));
}

void tst_DictionaryViews::officeAndUsers()
{
    // With skonazt 0 ZS is the school's short name, AdrExist is true because address 1 exists, and
    // the reporting years default to 2012 and 2016.
    QCOMPARE(rows(QStringLiteral("SELECT KodObce, OkrskyDef, Obyv512_Od, Obyv512Deti_Od, Mensiny, ZS, AdrExist, NazUlica, "
                                 "CisOrien, Posta, BytCislo, Obec, Okres, Kraj, Statut, Popis, ObecPSC, KodSkoZ FROM v_OcU")),
             QStringList{"524200|0|2012|2016|true|ZŠ Dolná Obec|true|Hlavná|5|Dolná Obec|false|Dolná Obec|Prvý|"
                         "Bratislavský|Obec|obec 500 - 999|90001|000333444"});
    // Points the office at an address that does not exist and clears the school and the stored
    // settings.
    exec(QStringLiteral("UPDATE ocu SET skonazt = 1, idadresa = 99, kodskoz = NULL, obyv512_od = NULL, mensiny = NULL"));
    // A missing school gives ZS NULL and KodSkoZ an empty string, a missing address gives AdrExist
    // false and NULL address columns, NULL Obyv512_Od falls back to 2012, and NULL Mensiny to
    // false.
    QCOMPARE(rows(QStringLiteral("SELECT ZS, AdrExist, NazUlica, KodSkoZ, Obyv512_Od, Mensiny FROM v_OcU")),
             QStringList{"<null>|false|<null>||2012|false"});

    // Users of this municipality with their groups (Admin and Public come with the dictionary);
    // the administrator has every right.
    exec(QStringLiteral("CREATE ROLE obec_524200_referent LOGIN IN ROLE \"obec_524200:power\", \"obec_524200:public\""));
    // The role comment is the user name shown; host has none, so the rest of its role name is
    // used.
    exec(QStringLiteral("COMMENT ON ROLE obec_524200_referent IS 'Referent'"));
    exec(QStringLiteral("CREATE ROLE obec_524200_host NOLOGIN"));
    exec(QStringLiteral("CREATE ROLE obec_524300_cudzi LOGIN"));
    // Only roles of this municipality appear, so obec_524300_cudzi is missing. The NOLOGIN role
    // shows Logins_Disabled true, and the group roles give Referent IsPower and IsPublic.
    QCOMPARE(rows(QStringLiteral("SELECT * FROM v_Users ORDER BY lower(Name)")),
             (QStringList{"Admin|false|true|true|true|true", "AdsSys|false|true|true|true|true",
                          "host|true|false|false|false|false", "Public|false|false|false|false|true",
                          "Referent|false|false|false|true|true"}));
}

// The class is declared in this .cpp file with Q_OBJECT, so the moc output is included below it.
QTEST_MAIN(tst_DictionaryViews)
#include "tst_DictionaryViews.moc"
