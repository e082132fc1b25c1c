/*
 * Drives both creator wizards, TfcrKodrix14 for the code lists and TfCreateCivan14 for a
 * municipality, through their windows against the test cluster. The slots depend on their order.
 * codeLists creates linktokodrix, which codeListRules, codeListUserOnlyReads and
 * secondRunDoesNothing then use. municipality creates obec_523500, which municipalityRules writes
 * into. initTestCase drops every schema these tests create, so each first run starts empty. run()
 * is the common driver: it shows the wizard, presses Next, waits for runFinished, then collects
 * the progress memo and closes the window through Finish. The failure tests swap a step's scripts
 * through CreatorConfig, or point the server settings at nothing, and check that no schema is left
 * behind.
 */
#include "CreatorArgs.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DictionaryInfo.h"
#include "IniFile.h"
#include "Installation.h"
#include "LocalServer.h"
#include "Secrets.h"
#include "TestSupport.h"
#include "TfCreateCivan14.h"
#include "TfcrKodrix14.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

// Both creator programs driven through their windows against the run's cluster.
class tst_Creator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void codeLists();
    void codeListRules_data();
    void codeListRules();
    void codeListUserOnlyReads();
    void secondRunDoesNothing();
    void municipality();
    void municipalityRules_data();
    void municipalityRules();
    void failedStepLeavesNothing();
    void serverFailures_data();
    void serverFailures();
    void killedServer();

private:
    // ok is the runFinished result; memo holds the non-empty lines of the progress box.
    struct Run { bool ok; QStringList memo; };
    Run run(CreatorWizard &wizard);
    // Any pixmap counts as ticked, including the error cross, so the failure tests compare against
    // img_Error to tell them apart.
    static bool ticked(const QLabel *image) { return image && !image->pixmap().isNull(); }
    static QString kodrixPath() { return DictionaryLocator::codeListPath(TestSupport::dataPath()) + QStringLiteral(";D"); }
    static QString municipalityPath(const QString &code)
    {
        return DictionaryLocator::municipalityPath(TestSupport::dataPath(), code);
    }
    // The arguments are parsed as the program would get them: the path, a type that defaults to
    // "0", and "Lindar". The kind chooses between the municipality and code-list rules.
    static CreatorArgs args(const QString &path, bool municipality, const QString &type = QStringLiteral("0"))
    {
        return CreatorArgs::parse({path, type, QStringLiteral("Lindar")},
                                  municipality ? DictionaryLocation::Kind::Municipality : DictionaryLocation::Kind::CodeLists);
    }
    // This returns one admin connection named "check", opened on first use and reused by every
    // later call.
    QSqlDatabase db();

    QTemporaryDir m_root;
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_Creator::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    TestSupport::ensureDatabase();
    TestSupport::dropSchema(QStringLiteral("linktokodrix"));
    for (const char *code : {"523500", "523501", "523502"})
        TestSupport::dropSchema(QStringLiteral("obec_") + QLatin1String(code));
}

QSqlDatabase tst_Creator::db()
{
    if (QSqlDatabase::contains(QStringLiteral("check")))
        return QSqlDatabase::database(QStringLiteral("check"));
    return TestSupport::adminConnection(QStringLiteral("check"));
}

tst_Creator::Run tst_Creator::run(CreatorWizard &wizard)
{
    wizard.show();
    // The test macros end with a bare return on failure, which cannot compile in a function
    // returning Run. Each check sits in a lambda, so a failure is recorded and run() still
    // returns.
    [&] { QCOMPARE(wizard.currentIndex(), wizard.welcomePage()); }();
    QSignalSpy finished(&wizard, &CreatorWizard::runFinished);
    wizard.button(WizardBase::NextButton)->click();
    // Waits up to 120,000 ms. If no signal comes, ok stays false because the spy is empty.
    [&] { QVERIFY(finished.wait(120000)); }();
    Run r;
    r.ok = !finished.isEmpty() && finished.first().first().toBool();
    r.memo = wizard.MemoPriebeh->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Whatever the outcome, only Finish is offered and it closes the window.
    [&] {
        QVERIFY(wizard.button(WizardBase::FinishButton)->isVisible());
        QVERIFY(!wizard.button(WizardBase::NextButton)->isVisible());
        QVERIFY(!wizard.button(WizardBase::CancelButton)->isVisible());
        wizard.button(WizardBase::FinishButton)->click();
        QVERIFY(!wizard.isVisible());
    }();
    return r;
}

void tst_Creator::codeLists()
{
    RecordingDialogs dialogs;
    TfcrKodrix14 wizard(args(kodrixPath(), false));
    QCOMPARE(wizard.PanelCesta->text(), kodrixPath());
    QCOMPARE(wizard.LabelCesta->text(), QStringLiteral("Databáza: ") + kodrixPath());
    // Before the run, the database step's label is disabled.
    QVERIFY(!wizard.LabelPopis_crDB->isEnabled());
    QCOMPARE(wizard.LabelPopis_crTables->text(), QStringLiteral("Vytvorenie tabuliek databázy"));
    // The code-list wizard has no function, view or stored procedure steps, so those labels are
    // null.
    QVERIFY(!wizard.LabelPopis_crFunc && !wizard.LabelPopis_crViews && !wizard.LabelPopis_crSP);

    const Run r = run(wizard);
    QVERIFY2(r.ok, qPrintable(r.memo.join(QLatin1Char('|'))));
    QCOMPARE(r.memo, (QStringList{"Databáza štatistických číselníkov úspešne vytvorená.",
                                  "Kliknutím na tlačidlo \"Dokončiť\" zatvoríte okno sprievodcu."}));
    for (const QLabel *image : {wizard.img_crDB, wizard.img_conn, wizard.img_crTables, wizard.img_crUsers})
        QVERIFY(ticked(image));
    // The users step keeps its in-progress text after a successful run.
    QCOMPARE(wizard.LabelPopis_crUsers->text(), QStringLiteral("Vytváram používateľov databázy... "));
    QVERIFY(dialogs.errors.isEmpty());

    QCOMPARE(DictionaryInfo::version(db(), QStringLiteral("linktokodrix")), qMakePair(1, 4));
    // Apart from the two dict_ tables, 16 code-list tables are created, and the loop checks that
    // each is empty.
    QStringList codeLists = TestSupport::tables(QStringLiteral("linktokodrix"));
    codeLists.removeAll(QStringLiteral("dict_properties"));
    codeLists.removeAll(QStringLiteral("dict_rules"));
    QCOMPARE(codeLists.size(), 16);
    QSqlQuery q(db());
    for (const QString &t : codeLists) {
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM linktokodrix.%1").arg(t)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
    // The table password property exists, without its secret.
    QVERIFY(q.exec(QStringLiteral("SELECT count(*), count(value) FROM linktokodrix.dict_properties")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 23);
    QCOMPARE(q.value(1).toInt(), 22);
    QVERIFY(DictionaryInfo::property(db(), QStringLiteral("linktokodrix"), QStringLiteral("Encrypt_Table_Password")).isEmpty());
}

void tst_Creator::codeListRules_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("accepted");
    // The rows run in order against the same schema, so each "again" row meets the row before it.
    // A second school with the same code is refused, while postal and street codes accept
    // duplicates. Cadastral code '500000' is refused and '600010' is accepted.
    QTest::newRow("cadastral area too low") << "INSERT INTO linktokodrix.katuz(idku) VALUES ('500000')" << false;
    QTest::newRow("cadastral area lowest") << "INSERT INTO linktokodrix.katuz(idku) VALUES ('600010')" << true;
    QTest::newRow("school") << "INSERT INTO linktokodrix.skoly(kodsko) VALUES ('000111222')" << true;
    QTest::newRow("school again") << "INSERT INTO linktokodrix.skoly(kodsko) VALUES ('000111222')" << false;
    QTest::newRow("postal code") << "INSERT INTO linktokodrix.psc_obce VALUES ('101', 'Obec', '811 01')" << true;
    QTest::newRow("postal code again") << "INSERT INTO linktokodrix.psc_obce VALUES ('101', 'Obec', '811 01')" << true;
    QTest::newRow("street code") << "INSERT INTO linktokodrix.psc_ulice VALUES ('1', 'O', 'U', '811 01')" << true;
    QTest::newRow("street code again") << "INSERT INTO linktokodrix.psc_ulice VALUES ('1', 'O', 'U', '811 01')" << true;
}

void tst_Creator::codeListRules()
{
    QFETCH(QString, sql);
    QFETCH(bool, accepted);
    QSqlQuery q(db());
    QCOMPARE(q.exec(sql), accepted);
}

void tst_Creator::codeListUserOnlyReads()
{
    // Opens the code-list dictionary as kodrix_public, whose unqualified table names resolve into
    // the dictionary's schema.
    ConnectionSettings s = ConnectionSettings::forDictionary(DictionaryLocator::locate(kodrixPath()), 0,
                                                             QStringLiteral("kodrix_public"), QStringLiteral("Tomrel"));
    {
        QSqlDatabase pub = DbConnection::open(s, QStringLiteral("public"));
        QSqlQuery q(pub);
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM katuz")));
        QVERIFY(!q.exec(QStringLiteral("INSERT INTO katuz(idku) VALUES ('700000')")));
        // DbError turns the refused insert into sqlCode 5054.
        QCOMPARE(DbError::fromSqlError(q.lastError(), pub).sqlCode, 5054);
        QVERIFY(!q.exec(QStringLiteral("CREATE TABLE linktokodrix.x(a int)")));
    }
    // The inner block has already destroyed pub and q, so no handle to the connection is left when
    // it is closed.
    DbConnection::close(QStringLiteral("public"));
}

void tst_Creator::secondRunDoesNothing()
{
    RecordingDialogs dialogs;
    TfcrKodrix14 wizard(args(kodrixPath(), false));
    const Run r = run(wizard);
    QVERIFY2(r.ok, qPrintable(r.memo.join(QLatin1Char('|'))));
    // The second run finds the dictionary in place. It succeeds with an empty memo, ticks nothing
    // and leaves the database step disabled.
    QVERIFY(r.memo.isEmpty());
    QVERIFY(!ticked(wizard.img_crDB));
    QVERIFY(!wizard.LabelPopis_crDB->isEnabled());
    QVERIFY(dialogs.errors.isEmpty() && dialogs.infos.isEmpty());
}

void tst_Creator::municipality()
{
    RecordingDialogs dialogs;
    TfCreateCivan14 wizard(args(municipalityPath(QStringLiteral("523500")), true));
    const Run r = run(wizard);
    QVERIFY2(r.ok, qPrintable(r.memo.join(QLatin1Char('|'))));
    QCOMPARE(r.memo, (QStringList{"Vazuzavo zevidadava programu Tarvo - Kavendra úspešne vytvorená.",
                                  "Kliknutím na tlačidlo \"Dokončiť\" zatvoríte okno sprievodcu."}));
    for (const QLabel *image : {wizard.img_crDB, wizard.img_conn, wizard.img_crTables, wizard.img_crFunc,
                                wizard.img_crViews, wizard.img_crSP, wizard.img_crUsers})
        QVERIFY(ticked(image));
    // The new municipality schema reports version (1, 4), the same as the code lists.
    QCOMPARE(DictionaryInfo::version(db(), QStringLiteral("obec_523500")), qMakePair(1, 4));
    const QStringList expected{"adresy", "budovy", "castiobc", "ctp", "dict_properties", "dict_references", "dict_rules",
                               "ocu", "okr_def", "okrsky", "osoby", "pp", "psd", "tp", "ulice", "vpreukaz", "vyradpp",
                               "vyradtp", "vyradum", "vyradzp", "zp"};
    QCOMPARE(TestSupport::tables(QStringLiteral("obec_523500")), expected);
}

void tst_Creator::municipalityRules_data()
{
    QTest::addColumn<QString>("sql");
    // The expected text is sqlMessage: the mapped message followed by "[Kód: n]".
    QTest::addColumn<QString>("error");   // empty: accepted

    QTest::newRow("district 0") << "INSERT INTO okrsky(okrsok, nazvolm, idadresa) VALUES (0, 'Škola', 1)"
                                << "Neplatné číslo okrsku [Kód: 5148]";
    QTest::newRow("district 1 without its address") << "INSERT INTO okrsky(okrsok, nazvolm, idadresa) VALUES (1, 'Škola', 1)"
                                                    << "Pre aktuálny záznam chýba veta v nadriadenej tabuľke ! [Kód: 7076]";
    QTest::newRow("polling room missing") << "INSERT INTO okrsky(okrsok, idadresa) VALUES (2, 1)"
                                          << "Neplatný názov volebnej miestnosti [Kód: 5147]";
    QTest::newRow("office without code") << "INSERT INTO ocu(vobci) VALUES ('v Obci')"
                                         << "'Zadajte platný kód obce' [Kód: 5147]";
    // This part '0001' is the parent that the street rows below refer to.
    QTest::newRow("part") << "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Dolná Ves')" << "";
    QTest::newRow("street 0000") << "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0000', 'A', '0001')"
                                 << "Neplatná hodnota údaja IdUlica [Kód: 5148]";
    QTest::newRow("street A001") << "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('A001', 'A', '0001')"
                                 << "Neplatná hodnota údaja IdUlica [Kód: 5148]";
    QTest::newRow("street 0001") << "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')" << "";
    QTest::newRow("street 9999") << "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('9999', 'Krátka', '0001')" << "";
    // "HLAVNÁ" is refused against "Hlavná" under the same part, so street names are compared
    // without regard to case.
    QTest::newRow("same street name") << "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0002', 'HLAVNÁ', '0001')"
                                      << "Pri aktualizácii záznamu došlo k chybe ! /Očakávam jednoznačný údaj/ [Kód: 7057]";
    QTest::newRow("same part name") << "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0002', 'Dolná Ves')"
                                    << "Pri aktualizácii záznamu došlo k chybe ! /Očakávam jednoznačný údaj/ [Kód: 7057]";
    QTest::newRow("certificate") << "INSERT INTO vpreukaz(druhvolby, datumvolby, rc1, rc2, tp_obec, okrsok, datumvydania)"
                                    " VALUES (1, '30.09.2023', '850101', '1234', 'Obec', 1, '01.09.2023')" << "";
    QTest::newRow("certificate again") << "INSERT INTO vpreukaz(druhvolby, datumvolby, rc1, rc2, tp_obec, okrsok, datumvydania)"
                                          " VALUES (1, '30.09.2023', '850101', '1234', 'Obec', 1, '02.09.2023')"
                                       << "Pri aktualizácii záznamu došlo k chybe ! /Očakávam jednoznačný údaj/ [Kód: 7057]";
    QTest::newRow("building") << "INSERT INTO budovy(idobce, idcobce, cisdomu) VALUES ('523500', '0001', 12)" << "";
    // Part '0002' was refused two rows earlier, yet a building in it is accepted, with the same
    // house number as in part '0001'.
    QTest::newRow("building other part") << "INSERT INTO budovy(idobce, idcobce, cisdomu) VALUES ('523500', '0002', 12)" << "";
    QTest::newRow("building again") << "INSERT INTO budovy(idobce, idcobce, cisdomu) VALUES ('523500', '0001', 12)"
                                    << "Pri aktualizácii záznamu došlo k chybe ! /Očakávam jednoznačný údaj/ [Kód: 7057]";
    QTest::newRow("abroad without key") << "INSERT INTO zp(obec) VALUES ('A')"
                                        << "Občan s RČ / nie je prihlásený na TP v obci [Kód: 2522]";
}

void tst_Creator::municipalityRules()
{
    QFETCH(QString, sql);
    QFETCH(QString, error);
    const QString name = QStringLiteral("rules");
    // One "rules" connection on obec_523500 is opened by the first data row and reused by the
    // rest, so earlier inserts stay visible to later rows.
    QSqlDatabase conn = QSqlDatabase::contains(name)
        ? QSqlDatabase::database(name)
        : TestSupport::adminConnection(name, QStringLiteral("lindar14"), QStringLiteral("obec_523500"));
    QSqlQuery q(conn);
    const bool ok = q.exec(sql);
    if (error.isEmpty()) {
        QVERIFY2(ok, qPrintable(q.lastError().text()));
    } else {
        QVERIFY(!ok);
        QCOMPARE(DbError::fromSqlError(q.lastError(), conn).sqlMessage(), error);
    }
}

void tst_Creator::failedStepLeavesNothing()
{
    QTemporaryDir scripts;
    const QString failing = scripts.filePath(QStringLiteral("views.sql"));
    {
        QFile f(failing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The view is created, then the next statement fails, so the views step fails part-way.
        f.write("CREATE VIEW v_ok AS SELECT 1 AS a;\nSELECT 1/0;\n");
    }
    CreatorConfig config = CreatorConfig::municipality();
    // Only the step keyed "views" gets the failing script; every other step keeps its shipped
    // scripts.
    for (CreatorStep &step : config.steps)
        if (step.key == QLatin1String("views"))
            step.scripts = {failing};

    RecordingDialogs dialogs;
    {
        TfCreateCivan14 wizard(args(municipalityPath(QStringLiteral("523501")), true), Secrets::load(), config);
        const Run r = run(wizard);
        QVERIFY(!r.ok);
        // The memo holds only the server's error in mapped form, and the same text went to the
        // single error box.
        QCOMPARE(r.memo, QStringList{"division by zero [Kód: 7200]"});
        QCOMPARE(dialogs.errors, r.memo);
        for (const QLabel *image : {wizard.img_crDB, wizard.img_conn, wizard.img_crTables, wizard.img_crFunc})
            QVERIFY(ticked(image));
        QVERIFY(ticked(wizard.img_crViews));   // the cross
        QCOMPARE(wizard.img_crViews->pixmap().toImage(), wizard.img_Error->pixmap().toImage());
        // The steps after the failed one are neither run nor marked.
        QVERIFY(!ticked(wizard.img_crSP) && !ticked(wizard.img_crUsers));
        QVERIFY(!wizard.LabelPopis_crSP->isEnabled() && !wizard.LabelPopis_crUsers->isEnabled());
    }
    // The schema is gone although four steps had succeeded, so the whole creation was undone.
    QVERIFY(!TestSupport::schemaExists(QStringLiteral("obec_523501")));

    // Nothing was left behind, so the next run creates the dictionary.
    TfCreateCivan14 again(args(municipalityPath(QStringLiteral("523501")), true));
    QVERIFY(run(again).ok);
    QVERIFY(DictionaryInfo::exists(db(), QStringLiteral("obec_523501")));
}

void tst_Creator::serverFailures_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("no server") << "1" << "wum-3815" << "Databázový server nenájdený ! [Kód: 6420]";
    QTest::newRow("wrong password") << "0" << "zle-heslo"
                                    << "Pri prihlásení používateľa došlo k chybe. Meno používateľa alebo heslo nie je správne ! [Kód: 7078]";
}

void tst_Creator::serverFailures()
{
    QFETCH(QString, type);
    QFETCH(QString, password);
    QFETCH(QString, message);
    IniFile ini(Installation::lindarIni());
    ini.load();
    // ServerHost is saved in the installation's ini as a socket path where nothing listens.
    ini.setValue(QStringLiteral("Params"), QStringLiteral("ServerHost"), QStringLiteral("/tmp/lindar-nobody-listens"));
    QVERIFY(ini.save());
    Secrets secrets = Secrets::load();
    secrets.adminPassword = password;

    RecordingDialogs dialogs;
    // The two rows differ in the type argument and the admin password, and each leads to its own
    // message.
    TfCreateCivan14 wizard(args(municipalityPath(QStringLiteral("523502")), true, type), secrets);
    const Run r = run(wizard);
    QVERIFY(!r.ok);
    QCOMPARE(r.memo, QStringList{message});
    QCOMPARE(dialogs.errors, QStringList{message});
    // The first step, creating the database, carries the error cross, and the connection step is
    // never marked.
    QCOMPARE(wizard.img_crDB->pixmap().toImage(), wizard.img_Error->pixmap().toImage());
    QVERIFY(!ticked(wizard.img_conn));
    QVERIFY(!TestSupport::schemaExists(QStringLiteral("obec_523502")));
}

void tst_Creator::killedServer()
{
    // A private server of its own whose main process dies while the code lists' tables are made.
    QTemporaryDir data(QStringLiteral("/tmp/lindar-killed-XXXXXX"));
    // The owner has full access to the data directory; group and others may read it and enter it.
    QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                           | QFileDevice::ExeGroup);
    QTemporaryDir scripts;
    const QString killing = scripts.filePath(QStringLiteral("tables.sql"));
    {
        QFile f(killing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script creates one table, then uses COPY TO PROGRAM to kill the server's main
        // process, whose pid is read from postmaster.pid in the data directory. It sleeps while
        // the kill lands, so the statement after it never runs.
        f.write("CREATE TABLE before_kill (a integer);\n"
                "DO $$ BEGIN EXECUTE format('COPY (SELECT 1) TO PROGRAM %L', 'kill -KILL $(head -n 1 '"
                " || current_setting('data_directory') || '/postmaster.pid)'); END $$;\n"
                "SELECT pg_sleep(2);\n"
                "CREATE TABLE after_kill (a integer);\n");
    }
    CreatorConfig config = CreatorConfig::codeLists();
    config.steps.first().scripts = {killing};
    // The dictionary path lies inside the private data directory, so the wizard runs its own
    // server there rather than the shared one.
    const QString path = DictionaryLocator::codeListPath(data.path()) + QStringLiteral(";D");
    const QString noServer = QStringLiteral("Databázový server nenájdený ! [Kód: 6420]");
    {
        RecordingDialogs dialogs;
        TfcrKodrix14 wizard(args(path, false), Secrets::load(), config);
        const Run r = run(wizard);
        QVERIFY(!r.ok);
        // Losing the server mid-script is reported with the same message as a server that cannot
        // be found.
        QCOMPARE(r.memo, QStringList{noServer});
        QCOMPARE(dialogs.errors, QStringList{noServer});
        QCOMPARE(wizard.img_crTables->pixmap().toImage(), wizard.img_Error->pixmap().toImage());
    }

    // The next run starts the server again and creates the dictionary whole.
    {
        RecordingDialogs dialogs;
        TfcrKodrix14 again(args(path, false));
        const Run r = run(again);
        QVERIFY2(r.ok, qPrintable(r.memo.join(QLatin1Char('|'))));
    }
    {
        // Checks as adssys on the private server that the code-list schema now exists.
        QSqlDatabase check = DbConnection::open(ConnectionSettings::forDictionary(DictionaryLocator::locate(path), 0,
                                                                                  QStringLiteral("adssys"),
                                                                                  Secrets::load().adminPassword),
                                                QStringLiteral("killedcheck"));
        QVERIFY(DictionaryInfo::exists(check, QStringLiteral("linktokodrix")));
    }
    DbConnection::close(QStringLiteral("killedcheck"));
    QString error;
    // Stops the private server, so it is not left running after the QTemporaryDir removes its data
    // directory.
    LocalServer(LocalServerConfig::fromSettings(data.path(), Secrets::load().adminPassword)).stop(&error);
}

QTEST_MAIN(tst_Creator)
#include "tst_Creator.moc"
