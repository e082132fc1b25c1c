/*
 * Runs the data module TfDM against a real database. initTestCase builds the code-list and
 * municipality dictionaries, seeds fixed rows through a separate admin connection, writes the
 * database paths to the ads ini and logs in as adssys. Every later slot shares that connection,
 * the main form, the data module and the dialog recorder. Error-text slots check GetAdsErrorText
 * for plain codes and for errors caught from failing statements. Look-up and picker slots read
 * back the seeded rows, and the maintenance slots run Udrzba_RA without and with the edit right,
 * and with a table held by another session. Slots run in declaration order and depend on what
 * earlier ones leave behind, such as the administrator being logged in again.
 */
#include "DbCall.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DictionaryCreator.h"
#include "GridModel.h"
#include "IniFile.h"
#include "ListFormDialog.h"
#include "LogModel.h"
#include "LoginRoles.h"
#include "ModalRunner.h"
#include "Secrets.h"
#include "Sestava.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfrSMDBGrid.h"
#include "ZqFunctions.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using ZqFunctions::GetAdsErrorText;

// The data module against a municipality made by the creators' own run, logged in as the
// database administrator (a view-only user for the rights): parameters, look-ups, the picker, error
// texts and maintenance.
class tst_TfDM : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first slot; every slot depends on the connection, fixtures and objects
    // it leaves.
    void initTestCase();
    void cleanupTestCase();
    // Each _data slot fills rows that QTest feeds, one run per row, to the slot of the same name
    // without the suffix.
    void errorTable_data();
    void errorTable();
    void statementErrors_data();
    void statementErrors();
    void parameters();
    void lookups();
    void residenceTests();
    void pickerAndCurrentRecord();
    void versionBlock();
    void maintenanceNeedsEditRight();
    void maintenance();
    void disconnectClearsRights();

private:
    // Schema of the municipality's register; it is dropped both before the run and after it.
    static QString schema() { return QStringLiteral("obec_524200"); }
    // Runs each statement on the data module's current connection and records a failure at the
    // first error.
    void exec(const QStringList &statements);
    // Returns the first column of the first row as text, or the driver's error in angle brackets,
    // so a failure shows as a QCOMPARE mismatch instead of aborting.
    QString value(const QString &sql);
    // Log lines from row from onward, so a slot compares only what its own calls logged.
    QStringList logLines(int from) const;
    // Used to tell rebuilt indexes from kept ones, since a rebuilt index gets a new file.
    QStringList indexFiles();   // "table:file" of every index of the register's tables

    // Root directory handed to useFreshRoot; it lives as long as the test object.
    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    // Records error dialogs instead of showing them; slots clear its errors before the calls they
    // check.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// Code lists (rows of earlier runs removed first): region 5, district 512, municipality 524200 "Dolná Ves" without a postal code of
// its own (two postal codes in IdObcPSC), two cadastral areas; municipality 524201 nearby.
const QStringList kCodeLists{
    "DELETE FROM kraje WHERE idkraj = '5'",
    "DELETE FROM okresy WHERE idokres = '512'",
    "DELETE FROM velkobce WHERE id2303 = '3'",
    // Other tests leave municipalities of their own in the shared code list; this test needs only its two.
    "DELETE FROM obce",
    "DELETE FROM katuz WHERE idku IN ('833001', '833002', '833010')",
    "DELETE FROM posty WHERE psc IN ('03608', '03601')",
    "DELETE FROM idobcpsc WHERE idobcepsc IN ('524200', '524201')",
    "INSERT INTO kraje(idkraj, nazkraj, nazsks, akr) VALUES ('5', 'Žilinský kraj', 'Žilinský', 'ZA')",
    "INSERT INTO okresy(idokres, nazsks, nazpls, akr) VALUES ('512', 'Martin', 'Martin', 'MT')",
    "INSERT INTO velkobce(id2303, popis) VALUES ('3', 'Obec od 500 do 999 obyvateľov')",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1, id2303, idmatr, psc) VALUES"
    " ('524200', 'Dolná Ves', '512', '5', '0', '3', '524200', ''),"
    " ('524201', 'Horná Ves', '512', '5', '1', '3', '524200', '03601')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833002', 'Dolná Ves II', '524200'), ('833001', 'Dolná Ves', '524200'),"
    " ('833010', 'Horná Ves', '524201')",
    "INSERT INTO posty(psc, dposta) VALUES ('03608', 'Martin 8'), ('03601', 'Martin 1')",
    "INSERT INTO idobcpsc(idobcepsc, psc) VALUES ('524200', '03608'), ('524200', '03609'), ('524201', '03601')",
};

// The register, written with the triggers off: the office at address 1 with minority names it
// does not use; two parts, two streets, three addresses; 850101/1234 resident at address 1
// flat " 12 "; a foreigner 905101/2222 only in cTP; a person only in the death register and one
// in no register at all, both with school attendance.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, vobci, idadresa, mensiny, nazovmen, vobcimen, starosta, udrzba, okrskydef)"
    " VALUES ('524200', 'v Dolnej Vsi', 1, false, 'Alsófalu', 'Alsófaluban', 'Ján Starý', true, 1)",
    "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0002', 'Záhumnie'), ('0001', 'Dolná Ves')",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0003', 'Hlavná', '0002'), ('0004', 'Krátka', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd, okrsok) VALUES"
    " (1, '524200', '0001', 12, '0004', NULL, NULL, '03608', '1', 1),"
    " (2, '524200', '0001', 13, '0004', 5, 'a', '03608', '2', 1),"
    " (70000, '524200', '0002', 40, '0003', NULL, NULL, '03608', '3', 2)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, tp) VALUES"
    " ('850101', '1234', 'Novák  ', 'Ján', '1985-01-01', true, true),"
    " ('905101', '2222', 'Schmidt', 'Anna', '1990-01-01', false, false)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl) VALUES ('850101', '1234', 1, ' 12 ', NULL, '2000-01-01')",
    "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('850101', '1234', 70000, NULL, '2020-01-01')",
    "INSERT INTO ctp(rc1, rc2, idadresa, cisbyt, tp_bez) VALUES ('905101', '2222', 2, '3', false)",
    "INSERT INTO vyradum(rc1, rc2, priezv, meno, datumr) VALUES ('400101', '111', 'Starý', 'Peter', '2010-05-05')",
    "INSERT INTO psd(rc1, rc2, obdod) VALUES ('400101', '111', '1950-09-01'), ('010101', '9999', '2007-09-01'),"
    " ('850101', '1234', '1991-09-01')",
    "CREATE TABLE v_stary_prehlad (x integer)",
    "SET session_replication_role = DEFAULT",
};

} // namespace

void tst_TfDM::initTestCase()
{
    // The schema is dropped before the creators and the seed run, so no register rows from an
    // earlier run remain.
    TestSupport::useFreshRoot(m_root);
    TestSupport::ensureDatabase();
    TestSupport::dropSchema(schema());

    const QString kodrixPath = DictionaryLocator::codeListPath(TestSupport::dataPath());
    const QString obecPath = DictionaryLocator::municipalityPath(TestSupport::dataPath(), QStringLiteral("524200"));
    // The code lists are handled before the municipality; for each one, a creator whose dictionary
    // is missing creates the database, connects, runs every step of its config in order and
    // finishes.
    for (const auto &[config, path] : {qMakePair(CreatorConfig::codeLists(), kodrixPath),
                                       qMakePair(CreatorConfig::municipality(), obecPath)}) {
        DictionaryCreator creator(config, DictionaryLocator::locate(path), 0, Secrets::load());
        if (creator.dictionaryExists())
            continue;   // the code lists other tests made serve as well
        creator.createDatabase();
        creator.connect();
        for (const CreatorStep &step : config.steps)
            creator.runStep(step);
        creator.finish();
    }
    {
        // A separate admin connection named seed writes the fixtures before the data module logs
        // in at all.
        QSqlDatabase admin = TestSupport::adminConnection(QStringLiteral("seed"), QStringLiteral("lindar14"), schema());
        QSqlQuery q(admin);
        // Code-list rows go into linktokodrix alone; the search path then puts the municipality
        // schema first so kRegister's unqualified tables resolve there.
        QVERIFY(q.exec(QStringLiteral("SET search_path = linktokodrix")));
        for (const QString &sql : kCodeLists)
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("SET search_path = %1, linktokodrix").arg(schema())));
        // A failing register statement reports the statement itself along with the driver text.
        for (const QString &sql : kRegister)
            QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1Char(' ') + q.lastError().text()));
    }
    // Closed after the block, so no QSqlDatabase or QSqlQuery still refers to the connection when
    // it is removed.
    DbConnection::close(QStringLiteral("seed"));

    // Maps the names Lindar and Kodrix to the dictionary paths, each with a ;D suffix; saved
    // before the data module is built and connects.
    IniFile ads(TfDM::adsIniPath());
    ads.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"), obecPath + QStringLiteral(";D"));
    ads.setValue(QStringLiteral("Databases"), QStringLiteral("Kodrix"), kodrixPath + QStringLiteral(";D"));
    QVERIFY(ads.save());

    // The recorder and the main form exist before TfDM is built, and ConnType is set before
    // connecting.
    m_dialogs = new RecordingDialogs;
    m_form = new TMainForm;
    m_form->ConnType = 0;
    m_dm = new TfDM;
    // The user name is passed with blanks around it; the check below expects adssys without them.
    m_dm->RAConnect(QStringLiteral(" adssys "), Secrets::load().adminPassword);
    QCOMPARE(m_form->Current_User, QStringLiteral("adssys"));
}

void tst_TfDM::cleanupTestCase()
{
    // The data module goes before the form whose log it writes to, then the recorder.
    delete m_dm;
    delete m_form;
    delete m_dialogs;
    TestSupport::dropSchema(schema());
    // The code lists stay for other tests, without this test's rows.
    {
        QSqlDatabase admin = TestSupport::adminConnection(QStringLiteral("unseed"), QStringLiteral("lindar14"),
                                                          QStringLiteral("linktokodrix"));
        QSqlQuery q(admin);
        // Only the DELETE statements of kCodeLists are replayed; their results are not checked, so
        // cleanup never stops part way.
        for (const QString &sql : kCodeLists)
            if (sql.startsWith(QLatin1String("DELETE")))
                q.exec(sql);
    }
    DbConnection::close(QStringLiteral("unseed"));
}

void tst_TfDM::exec(const QStringList &statements)
{
    // Uses whatever connection the module holds now, so after a reconnect statements run as the
    // user logged in then. A failing QVERIFY2 returns only from this helper: the failure is
    // recorded and the calling slot goes on.
    QSqlQuery q(m_dm->RAConnection());
    for (const QString &sql : statements)
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

QString tst_TfDM::value(const QString &sql)
{
    QSqlQuery q(m_dm->RAConnection());
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<%1>").arg(q.lastError().text());
    // A null becomes the word NULL, so a null and an empty string compare differently.
    return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
}

QStringList tst_TfDM::logLines(int from) const
{
    QStringList lines;
    // Reads column 0 of each row of the main form's log model, from the given row to the current
    // end.
    for (int i = from; i < m_form->logModel()->rowCount(); ++i)
        lines << m_form->logModel()->index(i, 0).data().toString();
    return lines;
}

// ---- Error texts ----

void tst_TfDM::errorTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QList<QPair<int, const char *>> table{
        {2008, "ISAM Memory allocation failure !"},
        {2121, "Stĺpec nenájdený !"},
        {2122, "Tabuľka nenájdená !"},
        {2125, "Chybný názov tabuľky !"},
        {2141, "Chýba parameter uloženej procedúry !"},
        {2208, "Vstupný parameter uloženej procedúry bol skrátený !"},
        {2511, "Rodné číslo 850101/123 už existuje v tabuľke Osoby !"},
        {2512, "Rodné číslo 850101/123 už existuje v tabuľke TP !"},
        {2513, "Neplatný interný identifikačný kód adresy: 0!"},
        {5004, "Databáza neexistuje, resp. nemáte dostatočné prístupové práva pre prístup do databázy. Definičný súbor databázy nenájdený !"},
        {5033, "Chyba pri otváraní definičného súboru databázy !"},
        {5054, "Nemáte dostatočné prístupové práva pre vykonanie príkazu !"},
        {5067, "Tabuľka musí byť otvorená v exkluzívnom móde !"},
        {5132, "Neplatný názov databázového objektu !"},
        {5141, "Aktuálny záznam má podriadené vety !"},
        {5146, "Obmedzenie referenčnej integrity zabránilo dokončeniu procesu!"},
        {5147, "Údaj nemôže mať hodnotu NULL!"},
        {5148, "Údaj nemôže byť aktualizovaný na nižšiu hodnotu ako je preddefinovaná minimálna hodnota!"},
        {5154, "Uložená procedúra skončila s chybou !"},
        {5175, "Indexy sú nekonzistentné !"},
        {5177, "Automatické operácie /TRIGGER/ boli prerušené !"},
        {6415, "Systém nie je pripravený na sieťovú komunikáciu !"},
        {6420, "Databázový server nenájdený !"},
        {6423, "Authentication failed !"},
        {7008, "Nepodarilo sa otvoriť tabuľku, indexový súbor !"},
        {7057, "Pri aktualizácii záznamu došlo k chybe ! /Očakávam jednoznačný údaj/"},
        {7076, "Pre aktuálny záznam chýba veta v nadriadenej tabuľke !"},
        {7077, "Nepodarilo sa otvoriť definičný súbor databázy !"},
        {7078, "Pri prihlásení používateľa došlo k chybe. Meno používateľa alebo heslo nie je správne !"},
        {7079, "Aktuálny používateľ nemá právo čítať aktuálnu tabuľku !"},
        {7087, "Permission not granted for the requested operation !"},
        {7113, "Prihlásenie používateľa do databázy bolo zablokované správcom !"},
        {7200, "Chyba SQL !"},
    };
    // Each listed code expects its text followed by " [Kód: n]". For example, 2121 expects "Stĺpec
    // nenájdený ! [Kód: 2121]". Rows are named by the code.
    for (const auto &[code, text] : table)
        QTest::addRow("%d", code) << code << QString::fromUtf8(text) + QStringLiteral(" [Kód: %1]").arg(code);
    // 9999 expects a text with no code suffix.
    QTest::newRow("cancelled") << 9999 << QStringLiteral("Prerušené používateľom !");
    // Zero and an unknown code expect the suffix alone, with no leading blank.
    QTest::newRow("zero") << 0 << QStringLiteral("[Kód: 0]");
    QTest::newRow("unknown") << 4242 << QStringLiteral("[Kód: 4242]");
}

void tst_TfDM::errorTable()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    // The person's parts are trimmed and joined without blanks.
    const TfDMCurrentValues before = m_dm->currentValues();
    // The 2511 and 2512 texts expect "850101/123", so the parts set here with trailing blanks end
    // up trimmed around a slash.
    m_dm->Current_RC1 = QStringLiteral("850101 ");
    m_dm->Current_RC2 = QStringLiteral("123 ");
    // Address 0 is what the 2513 row expects: "...kód adresy: 0!".
    m_dm->Current_IdAdr = 0;
    QCOMPARE(GetAdsErrorText(code), text);
    // Assigning to what currentValues() returns puts the saved values back.
    m_dm->currentValues() = before;
}

void tst_TfDM::statementErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    // Most rows use the Sql kind; the last two use Ace and SqlOrServerText, so the same failure
    // can map to a different text depending on the kind.
    const int sql = int(ZqFunctions::AdsCode::Sql);
    // Part '0001' already exists in castiobc, so this insert breaks uniqueness and maps to 7057.
    QTest::newRow("unique") << "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Iná')" << sql
                            << "Pri aktualizácii záznamu došlo k chybe ! /Očakávam jednoznačný údaj/ [Kód: 7057]";
    // A street and two addresses refer to part '0001', so the delete breaks a foreign key and maps
    // to 5146.
    QTest::newRow("foreign key") << "DELETE FROM castiobc WHERE idcobce = '0001'" << sql
                                 << "Obmedzenie referenčnej integrity zabránilo dokončeniu procesu! [Kód: 5146]";
    // The expected 2522 text carries the person's number 010101/9999.
    QTest::newRow("dictionary code without text")
        << "INSERT INTO zp(rc1, rc2) VALUES ('010101', '9999')" << sql
        << "Občan s RČ 010101/9999 nie je prihlásený na TP v obci [Kód: 2522]";
    // 850101/1234 has permanent residence at address 1, so a temporary one there is refused with
    // 2513 and the trigger's own text.
    QTest::newRow("2513 of a trigger") << "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES"
                                          " ('850101', '1234', 1, '12', '2020-01-01')"
                                       << sql << "Občan na aktuálnej adrese je prihlásený na trvalý pobyt [Kód: 2513]";
    // When the raised text is the dictionary's own, the expected text ends with Current_IdAdr,
    // which statementErrors sets to 70000.
    QTest::newRow("2513 of an unknown address")
        << "SELECT raise_dict_error(2513, 'Neplatný interný identifikačný kód adresy')" << sql
        << "Neplatný interný identifikačný kód adresy: 70000! [Kód: 2513]";
    // statementErrors sets a 500 ms statement timeout, so a two-second sleep is cancelled and maps
    // to a timeout text with 7200.
    QTest::newRow("statement timeout") << "SELECT pg_sleep(2)" << sql
                                       << "Príkaz trval dlhšie, ako je povolené, a bol prerušený ! [Kód: 7200]";
    // A missing table under the Ace kind maps to 7008.
    QTest::newRow("engine code of a failed table") << "SELECT * FROM nieje" << int(ZqFunctions::AdsCode::Ace)
                                                   << "Nepodarilo sa otvoriť tabuľku, indexový súbor ! [Kód: 7008]";
    // Under SqlOrServerText a plain SQL error yields the server's message alone, with no code
    // suffix.
    QTest::newRow("office record: server text for 7200") << "SELECT 1/0" << int(ZqFunctions::AdsCode::SqlOrServerText)
                                                         << "division by zero";
}

void tst_TfDM::statementErrors()
{
    QFETCH(QString, sql);
    QFETCH(int, which);
    QFETCH(QString, text);
    // The current address is saved and set to 70000 for the unknown-address row, then restored at
    // the end.
    const qint32 idAdr = m_dm->Current_IdAdr;
    m_dm->Current_IdAdr = 70000;
    QSqlDatabase db = m_dm->RAConnection();
    QSqlQuery q(db);
    // Inside a transaction, SET LOCAL limits the timeout to this block, and the rollback ends the
    // failed transaction so the shared connection works again.
    QVERIFY(q.exec(QStringLiteral("BEGIN")));
    QVERIFY(q.exec(QStringLiteral("SET LOCAL statement_timeout = 500")));
    QVERIFY(!q.exec(sql));
    const DbError e = DbError::fromSqlError(q.lastError(), db);
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    // Both overloads, the plain DbError and the same error wrapped in DbException, must give the
    // same text.
    QCOMPARE(GetAdsErrorText(e, ZqFunctions::AdsCode(which)), text);
    QCOMPARE(GetAdsErrorText(DbException(e), ZqFunctions::AdsCode(which)), text);
    m_dm->Current_IdAdr = idAdr;
}

// ---- Parameters and look-ups ----

void tst_TfDM::parameters()
{
    // Before the version test has passed nothing is read.
    m_dm->TestDBVer = false;
    // A marker value shows whether GetObecSpolParams touched the fields at all.
    m_dm->DetailNazov = QStringLiteral("nezmenené");
    m_dm->GetObecSpolParams();
    QCOMPARE(m_dm->DetailNazov, QStringLiteral("nezmenené"));
    QVERIFY(!m_dm->isMunicipalityLoggedIn());

    m_dm->TestDBVer = true;
    m_dm->GetObecSpolParams();
    // Values come from the seeded ocu, obce, okresy, kraje, velkobce, adresy and posty rows. For
    // example, the office's address 1 is house 12 on street 0004 Krátka, postal code 03608, post
    // office Martin 8.
    QCOMPARE(m_dm->DetailId, QStringLiteral("524200"));
    QCOMPARE(m_dm->DetailNazov, QStringLiteral("Dolná Ves"));
    QCOMPARE(m_dm->DetailNazovSkl, QStringLiteral("v Dolnej Vsi"));
    QCOMPARE(m_dm->DetailStatut, QStringLiteral("Obec"));
    QCOMPARE(m_dm->DetailOkres, QStringLiteral("Martin"));
    QCOMPARE(m_dm->DetailKraj, QStringLiteral("Žilinský"));
    QCOMPARE(m_dm->DetailVObce, QStringLiteral("Obec od 500 do 999 obyvateľov"));
    // The seed gives 524200 an idmatr equal to its own code, and MatrikaAN is expected to be true.
    QVERIFY(m_dm->MatrikaAN);
    QCOMPARE(m_dm->DetailIdAdresa, 1);
    QVERIFY(m_dm->DetailIdAdresaOK);
    QCOMPARE(m_dm->DetailNazUlica, QStringLiteral("Krátka"));
    QCOMPARE(m_dm->DetailCisDomu, QStringLiteral("12"));
    QCOMPARE(m_dm->DetailPSC_OcU, QStringLiteral("03608"));
    QCOMPARE(m_dm->DetailPosta_OcU, QStringLiteral("Martin 8"));
    QCOMPARE(m_dm->OkrskyDef, 1);
    QCOMPARE(m_dm->Starosta, QStringLiteral("Ján Starý"));
    // Minority names only with Mensiny.
    QVERIFY(!m_dm->Mensiny);
    QCOMPARE(m_dm->DetailNazMen, QString());
    QCOMPARE(m_dm->DetailNazMenSkl, QString());
    // Two areas; the first by code. No postal code of its own: every code of IdObcPSC.
    QCOMPARE(m_dm->DetailKUCount, 2);
    QCOMPARE(m_dm->DetailKU, QStringLiteral("833001"));
    QCOMPARE(m_dm->PSC_StringList, QStringList({"03608", "03609"}));
    // Setting DetailPSC and calling GetDetailPSC narrows the list to that one code.
    m_dm->DetailPSC = QStringLiteral("03601");
    m_dm->GetDetailPSC();
    QCOMPARE(m_dm->PSC_StringList, QStringList({"03601"}));
    // The seed has mesto1 '0' for 524200, and ObceMesta gives "obce".
    QCOMPARE(m_dm->ObceMesta(), QStringLiteral("obce"));

    m_dm->GetLocalParams();
    // Udrzba follows the ocu row's udrzba, seeded true; the maintenance slot later expects it to
    // be false.
    QVERIFY(m_dm->Udrzba);
    QCOMPARE(m_dm->Obyv512_Od, QStringLiteral("2012"));
    QCOMPARE(m_dm->Ocu_IdAdresa(), 1);

    // The office address for prints, and the standard parameters.
    m_dm->SetSestavaStandardParam();
    m_dm->SestavaAppendOcuAdresa();
    // The parameters start with the statute and the name, then the office address; there are
    // eleven in all.
    QCOMPARE(m_dm->sestava()->Parametry.mid(0, 6),
             QStringList({"Obec", "Dolná Ves", "Dolná Ves", "Dolná Ves", "Krátka", "12"}));
    QCOMPARE(m_dm->sestava()->Parametry.size(), 11);
}

void tst_TfDM::lookups()
{
    // The outputs are preset to "x" so the test sees each one overwritten.
    QString posta = QStringLiteral("x"), message = QStringLiteral("x");
    bool valid = false;
    m_dm->TestPostaValidity(QStringLiteral("03608"), posta, valid, message);
    QVERIFY(valid);
    QCOMPARE(posta, QStringLiteral("Martin 8"));
    QCOMPARE(message, QString());
    // An unknown code clears posta, sets valid to false and sets the message.
    m_dm->TestPostaValidity(QStringLiteral("99999"), posta, valid, message);
    QVERIFY(!valid);
    QCOMPARE(posta, QString());
    QCOMPARE(message, QStringLiteral("Pošta neexistuje"));

    // Address id from its parts, above 32767; an unknown address leaves the current one.
    m_dm->Current_IdAdr = 5;
    // Part 0002, house 40 and street 0003 match the seeded address 70000.
    m_dm->SaveCurrentIdAdrByAdr(QStringLiteral("0002"), QStringLiteral("40"), QStringLiteral("0003"), QString(), QString());
    QCOMPARE(m_dm->Current_IdAdr, 70000);
    m_dm->SaveCurrentIdAdrByAdr(QStringLiteral("0001"), QStringLiteral("13"), QStringLiteral("0004"), QStringLiteral("5"),
                                QStringLiteral("a"));
    QCOMPARE(m_dm->Current_IdAdr, 2);
    // A quoted orientation letter matches no address, so the previous id 2 stays.
    m_dm->SaveCurrentIdAdrByAdr(QStringLiteral("0001"), QStringLiteral("13"), QStringLiteral("0004"), QStringLiteral("5"),
                                QStringLiteral("x' OR '1'='1"));
    QCOMPARE(m_dm->Current_IdAdr, 2);

    QString ulica, cast;
    // Returns street 0003 Hlavná with its part 0002.
    m_dm->FirstIdUlicaCO(ulica, cast);
    QCOMPARE(ulica, QStringLiteral("0003"));
    QCOMPARE(cast, QStringLiteral("0002"));

    QComboBox combo;
    QString name = QStringLiteral("bez zmeny");
    // Both parts are listed; the preset code 0002 selects Záhumnie and returns its name.
    m_dm->AComboBoxCObce_NaplnDadoz(&combo, QStringLiteral("0002"), name);
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.currentText(), QStringLiteral("Záhumnie"));
    QCOMPARE(name, QStringLiteral("Záhumnie"));
    name = QStringLiteral("bez zmeny");
    // With unknown street code 9999 the list is still filled, nothing is selected and the name is
    // left unchanged.
    m_dm->AComboBoxNazUlica_NaplnDadoz(&combo, QStringLiteral("9999"), name);
    QCOMPARE(combo.itemText(0), QStringLiteral("Hlavná"));
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(name, QStringLiteral("bez zmeny"));

    // Districts of voters: kind 0 closes; kind 1 lists the citizens' districts.
    bool close = false;
    m_form->Druh_Volieb = 0;
    m_dm->AComboBoxOkrsok_Napln(&combo, close);
    QVERIFY(close);
    close = false;
    m_form->Druh_Volieb = 1;
    // Address 70000 in district 2 has only a temporary residence, and the list holds district 1
    // alone.
    m_form->Datum_Volieb = QStringLiteral("01.06.2030");
    m_dm->AComboBoxOkrsok_Napln(&combo, close);
    QVERIFY(!close);
    QCOMPARE(combo.count(), 1);
    QCOMPARE(combo.itemText(0), QStringLiteral("1"));

    // The login list: the administrator and no PUBLIC; the line ends with the count.
    const int from = m_form->logModel()->rowCount();
    combo.clear();
    // An item present before filling stays selected afterwards.
    combo.addItem(QStringLiteral("AdsSys"));
    close = false;
    m_dm->AComboBoxUName_Napln(&combo, close);
    QVERIFY(!close);
    QVERIFY(combo.findText(QStringLiteral("AdsSys")) >= 0);
    QCOMPARE(combo.currentText(), QStringLiteral("AdsSys"));
    // Exactly one log line, ending with the item count in brackets.
    QCOMPARE(logLines(from), QStringList({QStringLiteral("Zisťujem zoznam používateľov...(%1)").arg(combo.count())}));
    // The separate administrator connection used for the listing is not left open.
    QVERIFY(!TfDM::isConnected(TfDM::adsSysConnectionName()));
}

void tst_TfDM::residenceTests()
{
    // found false, tpBez true and byt "x" are preset so each change to an output is visible.
    bool found = false, tpBez = true;
    QString byt = QStringLiteral("x");
    // A foreigner only in cTP: found through the union, with that row's address.
    m_dm->TP_Exist(QStringLiteral("905101"), QStringLiteral("2222"), found, tpBez, byt);
    // TP_Exist searches permanent residence alone, so the foreigner is not found; it still sets
    // tpBez false and clears byt.
    QVERIFY(!found);
    QVERIFY(!tpBez);
    QCOMPARE(byt, QString());
    // The address is cleared so the value read back must come from TPcTP_Exist.
    m_dm->Current_IdAdr = 0;
    m_dm->TPcTP_Exist(QStringLiteral("905101"), QStringLiteral("2222"), found, tpBez, byt);
    QVERIFY(found);
    QCOMPARE(m_dm->Current_IdAdr, 2);
    // byt is the cTP row's flat "3".
    QCOMPARE(byt, QStringLiteral("3"));
    // TP_Bez NULL leaves the flag as it was.
    tpBez = true;
    m_dm->TP_Exist(QStringLiteral("850101"), QStringLiteral("1234"), found, tpBez, byt);
    QVERIFY(found);
    QVERIFY(tpBez);
    QCOMPARE(m_dm->Current_IdAdr, 1);

    found = false;
    // "PP" selects the temporary-residence table, where 850101/1234 is at address 70000.
    m_dm->TPP_ExistOld(QStringLiteral("PP"), QStringLiteral("850101"), QStringLiteral("1234"), found);
    QVERIFY(found);
    QCOMPARE(m_dm->Current_IdAdr, 70000);
    // There is no zp row for 850101/1234.
    m_dm->ZP_Exist(QStringLiteral("850101"), QStringLiteral("1234"), found);
    QVERIFY(!found);
    // An empty part: nothing happens.
    found = true;
    m_dm->ZP_Exist(QStringLiteral("850101"), QString(), found);
    QVERIFY(found);

    // A default-constructed query that RC_Osoby_Exist fills; next() moves it to the first row.
    QSqlQuery q;
    m_dm->RC_Osoby_Exist(QStringLiteral("850101"), QStringLiteral("1234"), q);
    QVERIFY(q.next());
    // Trimmed, so any padding of the stored name does not matter.
    QCOMPARE(q.value(QStringLiteral("Meno")).toString().trimmed(), QStringLiteral("Ján"));
}

// ---- Picker and current record ----

void tst_TfDM::pickerAndCurrentRecord()
{
    // A list of cadastral areas sorted by idKU at first: 833001, 833002, 833010.
    ListFormConfig config;
    config.caption = QStringLiteral("Katastrálne územia");
    config.select = TfDM::kuSelect();
    config.columns = {{QStringLiteral("idKU")}, {QStringLiteral("NazSkS")}, {QStringLiteral("Okres")},
                      {QStringLiteral("idObce")}, {QStringLiteral("Obec")}};
    config.initialSort = QStringLiteral("idKU");

    // showList(ok) builds the callable handed to Pick. It opens the list dialog and sets a
    // ModalRunner hook that, in place of a modal loop, moves to area 833010, re-sorts by column 1,
    // then rejects or presses OK.
    auto showList = [&](bool ok) {
        return [&, ok] {
            ListFormDialog list;
            list.frSMDBGrid1->SMDBGridDataSource->setDatabase(m_dm->RAConnection());
            list.configure(config);
            list.btn_OK = m_dm->btn_OK;
            // The callbacks go through the global fDM, since these lambdas capture nothing.
            list.saveCurrent = [](GridModel &model, int row) { fDM->SaveCurrentKU(model, row); };
            list.locateCurrent = [](GridModel &model) { return fDM->LocateCurrentKU(model); };
            ModalRunner::setHook([ok](QDialog *d) {
                auto *l = static_cast<ListFormDialog *>(d);
                l->show();
                GridModel &model = *l->frSMDBGrid1->SMDBGridDataSource;
                // With idKU ascending, 833010 is the third row, index 2.
                l->frSMDBGrid1->SMDBGrid->setCurrentRow(TfDM::locate(model, {QStringLiteral("idKU")}, {QStringLiteral("833010")}, false));
                l->titleClick(1);          // re-sorting stores the row to find it again
                if (!ok)
                    return int(QDialog::Rejected);
                l->btnOKClick();
                return l->result();
            });
            // The hook is cleared right after use, so no later dialog in the process is driven by
            // it.
            const int result = ModalRunner::exec(&list);
            ModalRunner::setHook({});
            return result;
        };
    };

    // Preset on the second area; Cancel leaves every current value as the caller set it.
    m_dm->Current_KU = QStringLiteral("833002");
    m_dm->Current_KUNaz = QStringLiteral("predvolené");
    m_dm->Current_RC1 = QStringLiteral("111111");
    // The hook returns Rejected, Pick passes it on, and btn_OK still reads true afterwards.
    QCOMPARE(m_dm->Pick(showList(false)), int(QDialog::Rejected));
    QVERIFY(m_dm->btn_OK);
    QCOMPARE(m_dm->Current_KU, QStringLiteral("833002"));
    QCOMPARE(m_dm->Current_KUNaz, QStringLiteral("predvolené"));
    QCOMPARE(m_dm->Current_RC1, QStringLiteral("111111"));
    // OK stores the chosen row.
    QCOMPARE(m_dm->Pick(showList(true)), int(QDialog::Accepted));
    QCOMPARE(m_dm->Current_KU, QStringLiteral("833010"));
    QCOMPARE(m_dm->Current_KUNaz, QStringLiteral("Horná Ves"));

    // Current record of a person list: by the composed number, or by the first part alone.
    GridModel persons;
    persons.setDatabase(m_dm->RAConnection());
    // RC(RC1, RC2) composes the number in SQL; ordered by RC1, 850101 is row 0 and 905101 is row
    // 1.
    persons.query().setSelect(QStringLiteral("SELECT RC1, RC2, RC(RC1, RC2) AS RC, Priezv FROM Osoby"));
    persons.query().setColumns({{QStringLiteral("RC1")}, {QStringLiteral("RC2")}, {QStringLiteral("RC")},
                                {QStringLiteral("Priezv")}});
    persons.query().setOrder(QStringLiteral("RC1"), Qt::AscendingOrder);
    persons.open();
    m_dm->Current_RC1 = QStringLiteral("905101");
    m_dm->Current_RC2 = QStringLiteral("2222");
    QCOMPARE(m_dm->LocateCurrentRC(persons), 1);
    // A blank second part falls back to the first part alone, which is still row 1.
    m_dm->Current_RC2 = QStringLiteral("   ");
    QCOMPARE(m_dm->LocateCurrentRC(persons), 1);
    m_dm->Current_RC1 = QStringLiteral("000000");
    // An unknown number gives -1.
    QCOMPARE(m_dm->LocateCurrentRC(persons), -1);
    // Row 0 stores both parts of 850101/1234.
    m_dm->SaveCurrentRC(persons, 0);
    QCOMPARE(m_dm->Current_RC1 + QLatin1Char('/') + m_dm->Current_RC2, QStringLiteral("850101/1234"));
    m_dm->SaveCurrentRC(persons, -1);   // no current row: kept
    QCOMPARE(m_dm->Current_RC1, QStringLiteral("850101"));

    // A municipality by the start of its name when neither code nor district is given.
    GridModel obce;
    obce.setDatabase(m_dm->RAConnection());
    obce.query().setSelect(TfDM::obceSelect());
    obce.query().setColumns({{QStringLiteral("idObce")}, {QStringLiteral("Obec")}, {QStringLiteral("PSC")},
                             {QStringLiteral("idOkres")}, {QStringLiteral("Okres")}});
    obce.query().setOrder(QStringLiteral("idObce"), Qt::AscendingOrder);
    obce.open();
    m_dm->Current_Obec.clear();
    m_dm->Current_OkrNaz.clear();
    // Lower-case "hor" finds Horná Ves at row 1, after 524200 at row 0, so the name match ignores
    // case.
    m_dm->Current_ObecNaz = QStringLiteral("hor");
    QCOMPARE(m_dm->LocateCurrentObec(obce), 1);
    // Saving the row sets the district's code and name from its idOkres and Okres columns.
    m_dm->SaveCurrentObec(obce, 1);
    QCOMPARE(m_dm->Current_Okr, QStringLiteral("512"));
    QCOMPARE(m_dm->Current_OkrNaz, QStringLiteral("Martin"));
}

void tst_TfDM::versionBlock()
{
    // The version record is returned by reference.
    const TSMVersionInfo &v = m_dm->SMVersionInfo1();
    // Key 11 is FileDatum; index 12 is past the keys and yields no name.
    QCOMPARE(TSMVersionInfo::VersionKeyByIndex(11), QStringLiteral("FileDatum"));
    QCOMPARE(TSMVersionInfo::VersionKeyByIndex(12), QString());
    // The file version has four dot-separated parts and starts with 1.4, in line with majorVersion
    // 1 and minorVersion 4.
    QVERIFY(v.FileVersion().startsWith(QLatin1String("1.4.")));
    QCOMPARE(v.FileVersion().count(QLatin1Char('.')), 3);
    QCOMPARE(v.majorVersion(), 1);
    QCOMPARE(v.minorVersion(), 4);
    // FileDatum is a date in dd.MM.yyyy form.
    QVERIFY(QDate::fromString(v.FileDatum(), QStringLiteral("dd.MM.yyyy")).isValid());
    QCOMPARE(v.value(4), QStringLiteral("Lindar"));
}

// ---- Maintenance ----

void tst_TfDM::maintenanceNeedsEditRight()
{
    // A view-only user of the municipality, made as the users form makes him.
    DbCall(m_dm->RAConnection(), QStringLiteral("sp_CreateNewUser"))
        .set(QStringLiteral("UserName"), QStringLiteral("Citatel"))
        .set(QStringLiteral("Password"), LoginRoles::verifier(QStringLiteral("c1"), Secrets::load()))
        .set(QStringLiteral("isEdit"), false)
        .exec();
    // Logging in as the new user, with the name in lower case, replaces the administrator
    // connection.
    m_dm->RAConnect(QStringLiteral("citatel"), QStringLiteral("c1"));
    m_dm->DetailEdit = false;
    const int from = m_form->logModel()->rowCount();
    m_dm->Udrzba_RA();
    // Without the edit right Udrzba_RA does nothing: no log lines, and the seeded flat number
    // still has its leading blank.
    QCOMPARE(logLines(from), QStringList());
    QCOMPARE(value(QStringLiteral("SELECT cisbyt::text FROM tp")), QStringLiteral(" 12"));

    // Switching the triggers off or on without the right: the message and OK cleared, or the
    // error passed on; the triggers stay as they were.
    bool ok = true;
    m_dialogs->errors.clear();
    // DisableTriggers reports through the recorder and the ok flag, whereas EnableTriggers throws
    // a DbException whose sqlCode is NoRight.
    m_dm->DisableTriggers(ok);
    QVERIFY(!ok);
    QCOMPARE(m_dialogs->errors, QStringList({"Nemáte dostatočné prístupové práva pre vykonanie príkazu ! [Kód: 5054]"}));
    try {
        m_dm->EnableTriggers();
        QFAIL("a view-only user switched the triggers on");
    } catch (const DbException &e) {
        QCOMPARE(e.error().sqlCode, int(DbError::NoRight));
    }
    QCOMPARE(value(QStringLiteral("SELECT lindar_triggers_disabled()")), QStringLiteral("false"));

    // Back as the administrator, switching the triggers off and on works, and the database
    // function reports each state; the maintenance slot relies on this login.
    m_dm->RAConnect(QStringLiteral("adssys"), Secrets::load().adminPassword);
    ok = true;
    m_dm->DisableTriggers(ok);
    QVERIFY(ok);
    QCOMPARE(value(QStringLiteral("SELECT lindar_triggers_disabled()")), QStringLiteral("true"));
    m_dm->EnableTriggers();
    QCOMPARE(value(QStringLiteral("SELECT lindar_triggers_disabled()")), QStringLiteral("false"));
}

QStringList tst_TfDM::indexFiles()
{
    // Lists each index of the current schema's tables as table:relfilenode. PostgreSQL gives a
    // reindexed index a new relfilenode, so comparing lists shows which ones were rebuilt.
    QSqlQuery q(m_dm->RAConnection());
    // Tables named dict_ are left out; the backslash makes the underscore literal in LIKE.
    if (!q.exec(QStringLiteral("SELECT t.relname || ':' || c.relfilenode FROM pg_index i "
                               "JOIN pg_class c ON c.oid = i.indexrelid JOIN pg_class t ON t.oid = i.indrelid "
                               "WHERE t.relnamespace = current_schema()::regnamespace AND t.relname NOT LIKE 'dict\\_%'")))
        return {q.lastError().text()};
    QStringList files;
    while (q.next())
        files << q.value(0).toString();
    return files;
}

void tst_TfDM::maintenance()
{
    // A vyradpp row with a padded flat number, inserted with the triggers off, gives the trim step
    // something to change.
    exec({"SET session_replication_role = replica",
          "INSERT INTO vyradpp(rc1, rc2, priezv, meno, datnar, pp_cisbyt, pp_datprihl, pp_datskonc) VALUES"
          " ('700101', '333', 'Cestovný', 'Ivan', '1970-01-01', ' 7 ', '2019-01-01', '2019-06-30')",
          "SET session_replication_role = DEFAULT"});
    const QStringList filesBefore = indexFiles();
    // More than ten indexes must exist for the before-and-after comparison to mean anything.
    QVERIFY(filesBefore.size() > 10);

    // Another user holds the addresses: the districts and reindexing that table fail, the rest
    // of the run goes on.
    QSqlDatabase holder = TestSupport::adminConnection(QStringLiteral("holder"), QStringLiteral("lindar14"), schema());
    QSqlQuery hold(holder);
    QVERIFY(hold.exec(QStringLiteral("BEGIN")) && hold.exec(QStringLiteral("LOCK TABLE adresy IN EXCLUSIVE MODE")));
    // A 300 ms lock timeout on the module's connection, and the same reindex wait, make the
    // blocked steps fail instead of waiting for the holder.
    exec({"SET lock_timeout = '300ms'"});
    m_dm->ReindexLockWaitMs = 300;

    m_dm->DetailEdit = true;
    m_dialogs->errors.clear();
    int reindexed = 0;
    // Counts vypisUserName signals; the run is expected to send one.
    connect(m_dm, &TfDM::vypisUserName, this, [&reindexed] { ++reindexed; });
    const int from = m_form->logModel()->rowCount();
    m_dm->Udrzba_RA();
    // The lock is released and the holder's handles dropped before its connection is closed by
    // name.
    hold.exec(QStringLiteral("ROLLBACK"));
    hold = QSqlQuery();
    holder = QSqlDatabase();
    DbConnection::close(QStringLiteral("holder"));
    m_dm->ReindexLockWaitMs = 10000;

    QStringList lines = logLines(from);
    // Timestamps become <čas> so the lines compare exactly.
    for (QString &l : lines)
        l.replace(QRegularExpression(QStringLiteral("\\d+\\.\\d+\\.\\d{4} \\d+:\\d\\d:\\d\\d")), QStringLiteral("<čas>"));
    // The lock conflict on the districts step is reported with code 5067.
    const QString held = QStringLiteral("Tabuľka musí byť otvorená v exkluzívnom móde ! [Kód: 5067]");
    QStringList expected{
        "Začiatok údržby databázy <čas>",
        "Aktualizujem tabuľku Osoby... [OK]",
        "Aktualizujem tabuľku TP... [OK]",
        "Aktualizujem tabuľku PP... [OK]",
        "Aktualizujem tabuľku VyradTP... [OK]",
        "Aktualizujem tabuľku VyradUM... [OK]",
        "Aktualizujem tabuľku VyradPP... [OK]",
        "Aktualizujem tabuľku PSD... [OK]",
        "Aktualizujem číslo volebného okrsku v tabuľke Adresy... " + held,
        "Koniec údržby databázy <čas>",
        "Začiatok reindexácie <čas>",
    };
    // Each table step reports OK; the held adresy step reports the error, and the run still ends
    // and goes on to reindexing.
    QCOMPARE(lines.mid(0, expected.size()), expected);
    // Reindexing: every table but the v_ one, the held one reported, the loop going on.
    const QStringList reindexLines = lines.mid(expected.size());
    QVERIFY(!reindexLines.join(QLatin1Char('\n')).contains(QLatin1String("v_stary_prehlad")));
    QVERIFY2(reindexLines.contains(QStringLiteral("Indexujem: (Adresy)...Nepodarilo sa otvoriť tabuľku, indexový súbor ! [Kód: 7008]")),
             qPrintable(reindexLines.join(QLatin1Char('\n'))));
    // A rebuilt table's line names its new file path under base/.
    const QRegularExpression done(QStringLiteral("^Indexujem: \\(Osoby\\) base/\\d+/\\d+\\.\\.\\.\\[OK\\]$"));
    QVERIFY(!reindexLines.filter(done).isEmpty());
    // The main window then shows the logged-in user again on the reconnected link.
    QCOMPARE(reindexLines.value(reindexLines.size() - 2), QStringLiteral("Koniec reindexácie <čas>"));
    QVERIFY2(reindexLines.last().startsWith(QStringLiteral("Aktualizujem panel \"Prihlásený používateľ\"...")),
             qPrintable(reindexLines.last()));
    // Two dialogs, in this order: the districts error, then the failed reindex of Adresy.
    QCOMPARE(m_dialogs->errors, QStringList({held, "Pokus o reindexáciu tabuľky [Adresy] bol neúspešný !"}));
    QCOMPARE(reindexed, 1);
    // Tables holds the schema's tables but not the dict_ ones.
    QVERIFY(m_dm->Tables.contains(QStringLiteral("psd")));
    QVERIFY(!m_dm->Tables.contains(QStringLiteral("dict_properties")));
    // Every index was rebuilt (a new file) but those of the held table.
    QStringList kept;
    // A table counts as kept when any of its index files is unchanged; only adresy, held
    // throughout, should remain.
    for (const QString &f : indexFiles())
        if (filesBefore.contains(f))
            kept << f.section(QLatin1Char(':'), 0, 0);
    kept.removeDuplicates();
    QCOMPARE(kept, QStringList{QStringLiteral("adresy")});

    // Flat numbers trimmed, NULL kept; orphaned school attendance gone, the dead's kept.
    QCOMPARE(value(QStringLiteral("SELECT cisbyt::text FROM tp")), QStringLiteral("12"));
    QCOMPARE(value(QStringLiteral("SELECT cisbyt FROM pp")), QStringLiteral("NULL"));
    QCOMPARE(value(QStringLiteral("SELECT pp_cisbyt::text FROM vyradpp")), QStringLiteral("7"));
    // 010101/9999 has school attendance but no person or death record and is removed; 400101 is
    // only in the death register, and both it and the person 850101 are kept.
    QCOMPARE(value(QStringLiteral("SELECT string_agg(rc1, ',' ORDER BY rc1) FROM psd")), QStringLiteral("400101,850101"));
    // The ocu row's maintenance flag is false after the run.
    QCOMPARE(value(QStringLiteral("SELECT udrzba FROM ocu")), QStringLiteral("false"));
    // Reconnected: the rights are cleared until the main window reads them again.
    QVERIFY(m_dm->isRAConnected());
    QVERIFY(!m_dm->DetailEdit);

    // Nothing held: the districts step goes through.
    m_dm->DetailEdit = true;
    m_dialogs->errors.clear();
    m_dm->Udrzba_RA();
    QCOMPARE(m_dialogs->errors, QStringList());
    // The search starts at the first run's log position, and the OK line can only come from this
    // second run.
    QVERIFY(logLines(from).contains(QStringLiteral("Aktualizujem číslo volebného okrsku v tabuľke Adresy... [OK]")));
}

void tst_TfDM::disconnectClearsRights()
{
    // Every rights flag, the edit right and both user panels are set so that each reset made by
    // RADisconnect is visible.
    m_form->User_IsAdmin = m_form->User_isPower = m_form->User_isPublic = m_form->User_IsBackup = true;
    m_dm->DetailEdit = true;
    m_form->pnlUserHead->show();
    m_form->pnlUserName->show();
    const int from = m_form->logModel()->rowCount();
    m_dm->RADisconnect();
    // The only log line names the Lindar path being disconnected.
    QCOMPARE(logLines(from), QStringList({QStringLiteral("Odpájam databázu ") + TfDM::DataBasePath(QStringLiteral("Lindar"))}));
    QVERIFY(!m_dm->isRAConnected());
    QVERIFY(!m_form->User_IsAdmin && !m_form->User_isPower && !m_form->User_isPublic && !m_form->User_IsBackup);
    QVERIFY(!m_dm->DetailEdit);
    QVERIFY(m_dm->DetailId.isEmpty());
    QVERIFY(!m_dm->isMunicipalityLoggedIn());
    QVERIFY(m_form->pnlUserHead->isHidden() && m_form->pnlUserName->isHidden());
    // The title is the application title followed by ": " and nothing else.
    QCOMPARE(m_form->windowTitle(), TMainForm::applicationTitle() + QStringLiteral(": "));
}

QTEST_MAIN(tst_TfDM)
#include "tst_TfDM.moc"
