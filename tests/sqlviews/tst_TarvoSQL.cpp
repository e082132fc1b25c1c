/*
 * Runs the query window against a real municipality dictionary and checks that it only reads. The
 * tests cover the guard's refusals and what they select, statements on a separate read-only
 * session that ends with the result, the statement timeout, the reading role, and a clerk's writes
 * and locks that are never held up. They also cover result columns, export through a replaced
 * ExportShell, enabled commands, file encoding and titles, PDF printing, stored settings and the
 * connection dialog. init gives each test a fresh root, a recorder and a window; cleanup removes
 * the window, hook and shell before the recorder.
 */
#include "DbConnection.h"
#include "ExportShell.h"
#include "LoginRoles.h"
#include "GridView.h"
#include "IniFile.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "SchemaTestSupport.h"
#include "Secrets.h"
#include "TfExport.h"
#include "TfSynEditConnect.h"
#include "TfSynEditSQL.h"
#include "TEditDadoz.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDirIterator>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTest>

#include <Qsci/qsciscintilla.h>

namespace {
// The municipality's code; its dictionary and the obec_ schema used by the admin checks are named
// after it.
const QString kKod = QStringLiteral("946046");

// The export's desktop: a fixed file, no program registered for it.
class FixedExportShell : public ExportShell
{
public:
    // The file that every export writes to, whatever name was suggested.
    QString path;
    Lookup associatedProgram(const QString &, QString &) override { return Lookup::NoProgram; }
    // Keeps the suggested name so a test can see what the export proposed, then returns the fixed
    // path.
    QString saveFileName(QWidget *, const QString &suggested, const QString &) override
    {
        proposed = suggested;
        return path;
    }
    QString proposed;
};
}

// The query window against a real municipality dictionary: the guard, the read-only run and its
// limits, files, printing, export and the connection with its settings.
class tst_TarvoSQL : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void runShowsRegisterTitles();
    void typedColumnsHoldTheirValues_data();
    void typedColumnsHoldTheirValues();
    void keywordScanSelectsTheWord_data();
    void keywordScanSelectsTheWord();
    void writesNeverHappen_data();
    void writesNeverHappen();
    void sessionAndServerStayUntouched_data();
    void sessionAndServerStayUntouched();
    void statementRunsOnASessionOfItsOwn();
    void timeoutCancelsAndSessionStaysUsable();
    void administratorReadsAsViewGroup();
    void viewerBlocksNoRegistration();
    void statementGoesAsWritten_data();
    void statementGoesAsWritten();
    void syntaxErrorPointsAtTheText_data();
    void syntaxErrorPointsAtTheText();
    void shownResultHoldsNothing();
    void editClosesResultAndExportStreamsAllRows();
    void commandStates();
    void filesAndCaption();
    void printShowsPageCount();
    void firstStartSettings();
    void connectionDialog();

private:
    // Path of the municipality dictionary under the test data.
    QString dictionaryPath() const { return DictionaryLocator::municipalityPath(TestSupport::dataPath(), kKod); }
    // The Admin login with an empty password and connection type 0, as most tests use it.
    void connectAdmin() { m_w->connectTo(dictionaryPath(), 0, QStringLiteral("Admin"), QString()); }
    void run(const QString &text);
    QString adminValue(const QString &sql);
    // A clerk's session on the dictionary (the Admin login), as the main program opens it.
    QSqlDatabase clerk();
    // Checks that no advisory lock is held by the tool's sessions and that a clerk adds an address
    // (its trigger takes an advisory lock) without waiting.
    void checkClerkWrites();

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfSynEditSQL> m_w;
};

void tst_TarvoSQL::initTestCase()
{
    SchemaTestSupport::createMunicipality(kKod);
    QSqlDatabase db = TestSupport::adminConnection(QStringLiteral("tarvo_setup"), QStringLiteral("lindar14"),
                                                   QStringLiteral("obec_") + kKod);
    QSqlQuery q(db);
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO osoby (rc1, rc2, priezv, meno) VALUES "
                                   "('800101', '1234', 'Novák', 'Ján'), ('855202', '5678', 'Malá', 'Eva')")),
             qPrintable(q.lastError().text()));
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO ocu (kodobce, vobci) VALUES ('%1', 'v Obci')").arg(kKod)),
             qPrintable(q.lastError().text()));
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO castiobc (idcobce, nazcobce) VALUES ('0001', 'Stred')")),
             qPrintable(q.lastError().text()));
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO adresy (idobce, idcobce, cisdomu) VALUES ('%1', '0001', 10)").arg(kKod)),
             qPrintable(q.lastError().text()));
}

void tst_TarvoSQL::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    TestSupport::useFreshRoot(*m_root);
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TfSynEditSQL>();
    m_w->show();
}

void tst_TarvoSQL::cleanup()
{
    m_w.reset();
    ModalRunner::setHook({});
    ExportShell::install(nullptr);
    m_dialogs.reset();
}

void tst_TarvoSQL::run(const QString &text)
{
    m_w->SynEdit1->setText(text);
    m_w->actRunExecute();
}

QString tst_TarvoSQL::adminValue(const QString &sql)
{
    // A separate admin connection, so checks see the database directly and not through the tool's
    // read-only sessions.
    QSqlDatabase db = TestSupport::adminConnection(QStringLiteral("tarvo_check"), QStringLiteral("lindar14"),
                                                   QStringLiteral("obec_") + kKod);
    return SchemaTestSupport::value(db, sql);
}

void tst_TarvoSQL::runShowsRegisterTitles()
{
    connectAdmin();
    run(QStringLiteral("select * from Osoby order by rc1"));
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    // The result model is the window's AdsQuerySynEdit; it stays the same object across runs.
    ReadOnlyRun *m = m_w->AdsQuerySynEdit;
    QVERIFY(m->isOpen());
    QCOMPARE(m->rowCount(), 2);
    // Headers use the register's spelling, RC1 and Priezv, and not the lower-case names the server
    // returns.
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("RC1"));
    const int priezv = m->columnIndex(QStringLiteral("Priezv"));
    // Priezv is not the first column, so its index is looked up rather than assumed.
    QVERIFY(priezv > 0);
    QCOMPARE(m->headerData(priezv, Qt::Horizontal).toString(), QStringLiteral("Priezv"));
    QCOMPARE(m->text(1, priezv), QStringLiteral("Malá"));
    QVERIFY(m_w->actExport->isEnabled());

    // The same name twice keeps two columns; a name the register does not know stays.
    run(QStringLiteral("SELECT o.RC1, p.rc1, 'x:y' AS Poznamka_Vlastna FROM Osoby o JOIN Osoby p USING (rc2) "
                       "WHERE o.rc1 = '800101'"));
    QCOMPARE(m->columnCount(), 3);
    // The second rc1 becomes RC1_2; an alias the register does not know stays in the server's
    // lower case.
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("RC1_2"));
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("poznamka_vlastna"));
    QCOMPARE(m->text(0, 2), QStringLiteral("x:y"));

    // Clicking a column title does not sort; it only shows an info box.
    m_w->smdbgrid2TitleClick(0);
    QCOMPARE(m_dialogs->infos.value(0), QStringLiteral("Triedenie sa nastavuje priamo v SQL skripte"));
}

void tst_TarvoSQL::typedColumnsHoldTheirValues_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("shown");
    // Dates are shown as dd.MM.yyyy and timestamps with the time added; decimals use a comma.
    QTest::newRow("date") << "SELECT DATE '2026-12-31' AS d" << "31.12.2026";
    QTest::newRow("timestamp") << "SELECT TIMESTAMP '2026-12-31 23:59:59' AS t" << "31.12.2026 23:59:59";
    // The widest value of the three rows, -8888888888888, is the one measured against the column
    // width.
    QTest::newRow("longest number of the rows") << "SELECT n FROM (VALUES (7), (-8888888888888), (99)) v(n)"
                                                << "-8888888888888";
    QTest::newRow("decimal") << "SELECT 123456789.25::numeric AS s" << "123456789,25";
}

// A column whose title is shorter than its values still shows them whole in the grid's own font.
void tst_TarvoSQL::typedColumnsHoldTheirValues()
{
    QFETCH(QString, statement);
    QFETCH(QString, shown);
    connectAdmin();
    run(statement);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    ReadOnlyRun *m = m_w->AdsQuerySynEdit;
    QStringList texts;
    for (int r = 0; r < m->rowCount(); ++r)
        texts << m->data(m->index(r, 0)).toString();
    QVERIFY2(texts.contains(shown), qPrintable(texts.join(QLatin1Char('|'))));
    const GridView *grid = m_w->smdbgrid2;
    // The width needed is the text's advance in the grid's font plus, on each side, the focus
    // frame margin and one pixel.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int needed = QFontMetrics(grid->font()).horizontalAdvance(shown) + margins;
    QVERIFY2(grid->columnWidth(0) >= needed, qPrintable(QStringLiteral("%1 < %2").arg(grid->columnWidth(0)).arg(needed)));
}

void tst_TarvoSQL::keywordScanSelectsTheWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("selected");
    // Each row pairs the info box text with the editor's selection. The selection is the matched
    // word in its own case, as with 'Delete' inside the string.
    QTest::newRow("word in a string") << "SELECT * FROM Osoby WHERE Priezv = 'Delete'" << "Nepovolený príkaz \"DELETE\""
                                      << "Delete";
    QTest::newRow("update before insert") << "SELECT 1 -- update, then insert" << "Nepovolený príkaz \"INSERT\"" << "insert";
    // With no SELECT the info box is shown, but nothing is selected.
    QTest::newRow("no select") << "TABLE Osoby" << "Nenašiel som kľúčové slovo \"SELECT\"" << "";
    // A text that passes the scan goes on to the lexer, whose finding is selected in the same way.
    QTest::newRow("after the scan, the lexer") << "SELECT 1; DROP TABLE Okrsky" << "Nepovolený príkaz \"DROP\"" << "DROP";
    // Accented letters take more than one byte in the editor, yet the selection must still land on
    // COPY.
    QTest::newRow("accented text before the word") << "SELECT 'čšť'; COPY x TO STDOUT" << "Nepovolený príkaz \"COPY\""
                                                    << "COPY";
}

void tst_TarvoSQL::keywordScanSelectsTheWord()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, selected);
    connectAdmin();
    run(text);
    QCOMPARE(m_dialogs->infos, QStringList{message});
    QCOMPARE(m_w->SynEdit1->selectedText(), selected);
    QVERIFY(!m_w->AdsQuerySynEdit->isOpen());
}

void tst_TarvoSQL::writesNeverHappen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");   // the info box of the guard; empty: the server's error box
    QTest::newRow("second statement") << "SELECT 1; DROP TABLE Okrsky" << "Nepovolený príkaz \"DROP\"";
    // %1 becomes a marker path inside the test's root; if the statement ran, that file would
    // exist.
    QTest::newRow("copy to program") << "COPY (SELECT 1) TO PROGRAM 'touch %1'" << "Nepovolený príkaz \"COPY\"";
    // Rows with an empty refusal pass the guard and fail on the server in the read-only session,
    // leaving exactly one error box.
    QTest::newRow("select into") << "SELECT * INTO tarvo_kopia FROM Osoby" << "";
    QTest::newRow("event procedure") << "SELECT sp_RA_Umrtie(RC1 => '800101', RC2 => '1234', DatUmr => '01.02.2024')" << "";
    QTest::newRow("sequence") << "SELECT nextval(pg_get_serial_sequence('budovy', 'idcisdomu'))" << "";
}

void tst_TarvoSQL::writesNeverHappen()
{
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    const QString marker = QDir(m_root->path()).filePath(QStringLiteral("touched"));
    connectAdmin();
    run(text.contains(QLatin1String("%1")) ? text.arg(marker) : text);
    if (refusal.isEmpty()) {
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(m_dialogs->infos.isEmpty());
    } else {
        QCOMPARE(m_dialogs->infos, QStringList{refusal});
        QVERIFY(m_dialogs->errors.isEmpty());
    }
    QVERIFY(!m_w->AdsQuerySynEdit->isOpen());
    QVERIFY(!QFile::exists(marker));
    // The admin checks show nothing changed: still two persons, no rows in vyradum, okrsky still
    // there and no tarvo_kopia.
    QCOMPARE(adminValue(QStringLiteral("SELECT count(*) FROM osoby")), QStringLiteral("2"));
    QCOMPARE(adminValue(QStringLiteral("SELECT count(*) FROM vyradum")), QStringLiteral("0"));
    QCOMPARE(adminValue(QStringLiteral("SELECT to_regclass('okrsky') IS NOT NULL AND to_regclass('tarvo_kopia') IS NULL")),
             QStringLiteral("true"));
    // The session is still usable.
    run(QStringLiteral("SELECT 1 AS a"));
    QVERIFY(m_w->AdsQuerySynEdit->isOpen());
}

QSqlDatabase tst_TarvoSQL::clerk()
{
    const QString name = QStringLiteral("tarvo_clerk");
    if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen())
        return QSqlDatabase::database(name, false);
    // Reuses the named connection while it is open, so a test keeps one clerk session and one
    // backend pid across calls; otherwise it opens one with the Admin login's role.
    return DbConnection::open(LoginRoles::forLogin(DictionaryLocator::locate(dictionaryPath()), 0, QStringLiteral("Admin"),
                                                   QString(), Secrets::load()),
                              name);
}

void tst_TarvoSQL::checkClerkWrites()
{
    QSqlQuery tool(m_w->conSynEdit());
    // The tool's application_name identifies its backends in pg_stat_activity.
    QVERIFY(tool.exec(QStringLiteral("SELECT current_setting('application_name')")) && tool.next());
    const QString app = tool.value(0).toString();
    QVERIFY(!app.isEmpty());
    QSqlDatabase db = clerk();
    QSqlQuery q(db);
    // Advisory locks held by any backend with that application name must number zero.
    QVERIFY(q.prepare(QStringLiteral("SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a USING (pid) "
                                     "WHERE l.locktype = 'advisory' AND a.application_name = :app")));
    q.bindValue(QStringLiteral(":app"), app);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    // The 2 s lock_timeout turns a wait on a held lock into a failed insert rather than a hung
    // test.
    QVERIFY(q.exec(QStringLiteral("SET lock_timeout = '2s'")));
    QVERIFY(db.transaction());
    const bool inserted = q.exec(QStringLiteral("INSERT INTO adresy (idobce, idcobce, cisdomu) VALUES ('%1', '0001', 77)").arg(kKod));
    const QString error = q.lastError().text();
    // Rolling back before the verify leaves no open transaction on the shared clerk connection,
    // even when the insert failed; the seeded address count also stays the same.
    db.rollback();
    QVERIFY2(inserted, qPrintable(error));
}

void tst_TarvoSQL::sessionAndServerStayUntouched_data()
{
    // %1: the table Adresy (its trigger's advisory lock key), %2: the clerk's server process.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");   // the word the refusal names
    QTest::newRow("session lock") << "SELECT pg_try_advisory_lock(%1)" << "PG_TRY_ADVISORY_LOCK";
    QTest::newRow("shared session lock") << "SELECT * FROM pg_catalog.pg_advisory_lock_shared(%1)"
                                         << "PG_ADVISORY_LOCK_SHARED";
    QTest::newRow("transaction lock held by the open result") << "SELECT \"pg_advisory_xact_lock\" (%1)"
                                                              << "PG_ADVISORY_XACT_LOCK";
    QTest::newRow("lock in a statement given as text")
        << "SELECT query_to_xml('SELECT pg_advisory_lock(%1)', true, false, '')" << "QUERY_TO_XML";
    QTest::newRow("lock behind unicode escapes") << "SELECT U&\"pg\\005fadvisory_lock\"(%1)" << "U&";
    QTest::newRow("end a clerk's session") << "SELECT pg_terminate_backend(%2)" << "PG_TERMINATE_BACKEND";
    QTest::newRow("cancel a clerk's statement") << "SELECT pg_cancel_backend(%2)" << "PG_CANCEL_BACKEND";
    QTest::newRow("large object") << "SELECT lo_import('/etc/hostname')" << "LO_IMPORT";
    QTest::newRow("notification") << "SELECT pg_notify('lindar', 'x')" << "PG_NOTIFY";
    QTest::newRow("server configuration") << "SELECT pg_reload_conf()" << "PG_RELOAD_CONF";
}

void tst_TarvoSQL::sessionAndServerStayUntouched()
{
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QSqlQuery pid(clerk());
    QVERIFY(pid.exec(QStringLiteral("SELECT pg_backend_pid(), 'adresy'::regclass::oid")) && pid.next());
    // The clerk's pid is read now and compared at the end, to show that none of the statements
    // ended that session.
    const QString clerkPid = pid.value(0).toString();
    const QString adresy = pid.value(1).toString();
    // Each statement is tried as Admin and as AdsSys, the latter with the administrator password;
    // the info box must name the same refused word for both.
    for (const QString &user : {QStringLiteral("Admin"), QStringLiteral("AdsSys")}) {
        m_dialogs->infos.clear();
        m_w->connectTo(dictionaryPath(), 0, user, user == QLatin1String("Admin") ? QString() : Secrets::load().adminPassword);
        // arg(adresy, clerkPid) fills %1 and %2; rows without % run as written.
        run(text.contains(QLatin1Char('%')) ? text.arg(adresy, clerkPid) : text);
        QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Nepovolený príkaz \"%1\"").arg(refused)});
        QVERIFY(!m_w->AdsQuerySynEdit->isOpen());
        QVERIFY(m_dialogs->errors.isEmpty());
        // After each refusal no advisory lock is left, and a clerk still inserts within 2 s.
        checkClerkWrites();
        // Disconnecting before the next login, so each user gets a connection of its own.
        m_w->actDisconnetcOnlyExecute();
    }
    QSqlQuery alive(clerk());
    QVERIFY(alive.exec(QStringLiteral("SELECT pg_backend_pid()")) && alive.next());
    // The same pid shows the clerk session survived every attempt.
    QCOMPARE(alive.value(0).toString(), clerkPid);
}

void tst_TarvoSQL::statementRunsOnASessionOfItsOwn()
{
    connectAdmin();
    QSqlQuery tool(m_w->conSynEdit());
    QVERIFY(tool.exec(QStringLiteral("SELECT pg_backend_pid()")) && tool.next());
    const QString toolPid = tool.value(0).toString();
    // Whatever a statement leaves in its session ends with the result: each run has a session of
    // its own, and the tool's session never runs a statement.
    QSet<QString> seen;
    // Two runs show that each one gets a new backend, different from the tool's and from the run
    // before.
    for (int i = 0; i < 2; ++i) {
        run(QStringLiteral("SELECT pg_backend_pid() AS pid, current_setting('transaction_read_only') AS ro"));
        QVERIFY(m_w->AdsQuerySynEdit->isOpen());
        const QString runPid = m_w->AdsQuerySynEdit->text(0, 0);
        QVERIFY(runPid != toolPid);
        QVERIFY(!seen.contains(runPid));
        seen.insert(runPid);
        // transaction_read_only is on inside the run's session.
        QCOMPARE(m_w->AdsQuerySynEdit->text(0, 1), QStringLiteral("on"));
        checkClerkWrites();
        m_w->closeResult();
        // After closeResult the run's backend must disappear from pg_stat_activity; QTRY polls,
        // because the session does not end at once.
        QTRY_COMPARE(adminValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(runPid)),
                     QStringLiteral("0"));
    }
    QVERIFY(m_dialogs->errors.isEmpty());
}

void tst_TarvoSQL::timeoutCancelsAndSessionStaysUsable()
{
    // The limit is set before connecting; a limit of 1 must cut pg_sleep(5) off well within the
    // 4000 ms bound below.
    m_w->settings.statementTimeout = 1;
    connectAdmin();
    QElapsedTimer t;
    t.start();
    run(QStringLiteral("SELECT pg_sleep(5)"));
    QVERIFY(t.elapsed() < 4000);
    QCOMPARE(m_dialogs->errors.size(), 1);
    QCOMPARE(m_dialogs->errors.first(), QStringLiteral("Príkaz trval dlhšie, ako je povolené, a bol prerušený !"));
    // After the cancel the tool still runs statements, and they are still read-only.
    run(QStringLiteral("SELECT current_setting('transaction_read_only') AS ro"));
    QVERIFY(m_w->AdsQuerySynEdit->isOpen());
    QCOMPARE(m_w->AdsQuerySynEdit->text(0, 0), QStringLiteral("on"));

    // Rows past the first page are read later (the count, scrolling) under the same limit: the
    // result is then closed with the message, and the export is off.
    run(QStringLiteral("SELECT g, CASE WHEN g > 300 THEN pg_sleep(2) END AS s FROM generate_series(1, 400) g"));
    // The first rows arrive at once, so the result opens with no new error; each row above 300
    // sleeps 2 s, so reading further hits the limit.
    QVERIFY(m_w->AdsQuerySynEdit->isOpen());
    QCOMPARE(m_dialogs->errors.size(), 1);
    // Within 4 s the result closes, and a second message identical to the first is recorded.
    QTRY_VERIFY_WITH_TIMEOUT(!m_w->AdsQuerySynEdit->isOpen(), 4000);
    QCOMPARE(m_dialogs->errors.size(), 2);
    QCOMPARE(m_dialogs->errors.last(), m_dialogs->errors.first());
    QVERIFY(!m_w->actExport->isEnabled());
}

void tst_TarvoSQL::administratorReadsAsViewGroup()
{
    // AdsSys is the administrator login, yet its run uses the view group's role: pg_read_file is
    // denied and current_user reads obec_<code>:public.
    m_w->connectTo(dictionaryPath(), 0, QStringLiteral("AdsSys"), Secrets::load().adminPassword);
    run(QStringLiteral("SELECT pg_read_file('/etc/hostname')"));
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().contains(QLatin1String("permission denied")), qPrintable(m_dialogs->errors.first()));
    run(QStringLiteral("SELECT current_user AS u, count(*) AS n FROM Osoby"));
    QVERIFY(m_w->AdsQuerySynEdit->isOpen());
    QCOMPARE(m_w->AdsQuerySynEdit->text(0, 0), QStringLiteral("obec_") + kKod + QStringLiteral(":public"));
    QCOMPARE(m_w->AdsQuerySynEdit->text(0, 1), QStringLiteral("2"));
    // The role lives only as long as the result: the connection is the administrator's again.
    m_w->closeResult();
    // Once the result is closed, the tool's own connection reports the administrator's user again.
    QSqlQuery q(m_w->conSynEdit());
    QVERIFY(q.exec(QStringLiteral("SELECT current_user")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("adssys"));
}

void tst_TarvoSQL::viewerBlocksNoRegistration()
{
    // As a viewer, every routine the view group may run, and the number draw of a registration,
    // is called through the tool; each result stays on the screen while a clerk registers a person
    // (the registration draws the year's serial number under its lock) with a 2 s lock timeout.
    const QString schema = QStringLiteral("obec_") + kKod;
    // The clerk builds one call for every function in the schema that the public group may
    // execute. Each argument gets a typed value: current_date for dates, false for booleans, 1 for
    // numbers, an empty string for texts and NULL for everything else.
    QSqlQuery list(clerk());
    QVERIFY2(list.exec(QStringLiteral(
                 "SELECT format('SELECT * FROM %I.%I(%s)', n.nspname, p.proname, "
                 "       coalesce((SELECT string_agg(CASE WHEN t = 'date'::regtype THEN 'current_date' "
                 "                                        WHEN t = 'boolean'::regtype THEN 'false' "
                 "                                        WHEN t IN ('smallint'::regtype, 'integer'::regtype, 'bigint'::regtype, "
                 "                                                   'numeric'::regtype) THEN '1' "
                 "                                        WHEN t IN ('text'::regtype, 'bpchar'::regtype, 'varchar'::regtype) THEN '''''' "
                 "                                        ELSE 'NULL' END || '::' || format_type(t, NULL), ', ' ORDER BY i) "
                 "                   FROM unnest(p.proargtypes::oid[]) WITH ORDINALITY AS a(t, i)), '')) "
                 "  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                 " WHERE n.nspname = '%1' AND p.prokind = 'f' "
                 "   AND has_function_privilege('%1:public', p.oid, 'EXECUTE') ORDER BY p.proname").arg(schema)),
             qPrintable(list.lastError().text()));
    // The number draw comes first even though a viewer may not run it, to show that a refused call
    // holds no lock either.
    QStringList calls{QStringLiteral("SELECT Get_New_Stahov_PorCis(current_date)")};
    while (list.next())
        calls << list.value(0).toString();
    // More than 60 calls show the list query really found the schema's functions.
    QVERIFY(calls.size() > 60);

    // The Public login with its password from Secrets makes the tool a viewer.
    m_w->connectTo(dictionaryPath(), 0, QStringLiteral("Public"), Secrets::load().publicPassword);
    QSqlDatabase db = clerk();
    QSqlQuery q(db);
    int n = 0;
    for (const QString &call : std::as_const(calls)) {
        run(call);
        // Each registration runs in its own transaction with a 2 s lock timeout and is rolled
        // back. The counter still keeps the RC1 values apart: n = 7 gives '900007'.
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QVERIFY(q.exec(QStringLiteral("SET LOCAL lock_timeout = '2s'")));
        const bool registered = q.exec(QStringLiteral(
            "SELECT sp_RA_TP(RC1 => '9%1', RC2 => '0001', Priezv => 'Nová', Meno => 'Anna', ObcanSR => true, "
            "Pohlavie => 'Z', DatNar => '1990-01-01', IdAdresa => (SELECT min(idadresa) FROM adresy), "
            "DatPrihl => current_date, SetPorCis => true)").arg(n++, 5, 10, QLatin1Char('0')));
        const QString error = q.lastError().text();
        // The rollback comes before the verify, so a failed registration leaves no transaction
        // open on the clerk.
        q.exec(QStringLiteral("ROLLBACK"));
        QVERIFY2(registered, qPrintable(call + QStringLiteral(": ") + error));
    }
    // The number draw is no viewer's: the server refuses it.
    run(QStringLiteral("SELECT Get_New_Stahov_PorCis(current_date)"));
    // The refusal now comes from the server as an error box, not from the guard.
    QVERIFY(m_dialogs->errors.last().contains(QLatin1String("permission denied")));
}

void tst_TarvoSQL::statementGoesAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("exported");   // the CSV's second line
    // These statements contain ?, :name and $1 marks, which must reach the server unchanged; the
    // second CSV line holds the single value.
    QTest::newRow("jsonb key operator") << "SELECT '{\"a\":1}'::jsonb ? 'a' AS ma" << "True";
    QTest::newRow("array slice") << "SELECT (ARRAY[1,2,3])[1:2] AS rez" << "{1,2}";
    // The escape string gives ':y and the dollar quote gives ?, so their concatenation is ':y?.
    QTest::newRow("marks in strings and comments") << "SELECT /* ? :x */ E'\\':y' || $q$?$q$ AS t -- $1" << "':y?";
}

void tst_TarvoSQL::statementGoesAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, exported);
    connectAdmin();
    run(text);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(m_w->AdsQuerySynEdit->exportRowCount(), 1);
    FixedExportShell shell;
    shell.path = QDir(m_root->path()).filePath(QStringLiteral("jeden.csv"));
    ExportShell::install(&shell);
    // The hook selects CSV, clears CheckBoxKvalif and confirms. It returns Rejected, yet the file
    // is read afterwards, so btnOKClick does the writing.
    ModalRunner::setHook([&](QDialog *d) {
        if (auto *e = qobject_cast<TfExport *>(d)) {
            e->load();
            e->rbCSV->setChecked(true);
            e->CheckBoxKvalif->setChecked(false);
            e->btnOKClick();
        }
        return int(QDialog::Rejected);
    });
    m_w->actExportExecute();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QFile f(shell.path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    QCOMPARE(QString::fromUtf8(lines.value(1)).trimmed(), exported);
}

void tst_TarvoSQL::syntaxErrorPointsAtTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("selected");   // empty: the cursor stands at the end of the text
    // An error at the end of input puts the cursor at the end with nothing selected; any other
    // error selects the word it names.
    QTest::newRow("end of the text") << "select * from osoby where" << "syntax error at end of input" << "";
    QTest::newRow("a word, after a comment") << "-- zoznam\r\nselect rc1 fro osoby" << "syntax error at or near \"osoby\""
                                           << "osoby";
    QTest::newRow("after accented letters") << "SELECT 'čšť' AS ž FORM osoby" << "syntax error at or near \"FORM\""
                                          << "FORM";
}

void tst_TarvoSQL::syntaxErrorPointsAtTheText()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, selected);
    connectAdmin();
    run(text);
    QCOMPARE(m_dialogs->errors, QStringList{message});
    QCOMPARE(m_w->SynEdit1->selectedText(), selected);
    // Scintilla counts positions in UTF-8 bytes, so the expected start is the byte length of the
    // text before the word. In the accented row, č, š, ť and ž take two bytes each.
    const qsizetype start = selected.isEmpty() ? text.size() : text.indexOf(selected);
    QCOMPARE(int(m_w->SynEdit1->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)),
             int(text.left(start).toUtf8().size()));
}

void tst_TarvoSQL::shownResultHoldsNothing()
{
    // A result on the screen keeps no transaction: a restore's emptying or a reindex (which
    // need the table alone) and a clerk go on at once.
    connectAdmin();
    run(QStringLiteral("SELECT o.*, g FROM Osoby o CROSS JOIN generate_series(1, 3000) g"));
    QVERIFY(m_w->AdsQuerySynEdit->isOpen());
    // Waiting until all 6000 rows (2 persons × 3000) are read means no statement of the result is
    // still running.
    QTRY_VERIFY(!m_w->AdsQuerySynEdit->isReading());
    QCOMPARE(m_w->AdsQuerySynEdit->rowCount(), 6000);
    QSqlDatabase db = clerk();
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("BEGIN")));
    QVERIFY(q.exec(QStringLiteral("SET LOCAL lock_timeout = '2s'")));
    // ACCESS EXCLUSIVE conflicts with any lock a transaction left open by the result would hold;
    // getting it within 2 s shows the result holds none.
    const bool locked = q.exec(QStringLiteral("LOCK TABLE osoby, tp IN ACCESS EXCLUSIVE MODE"));
    const QString error = q.lastError().text();
    q.exec(QStringLiteral("ROLLBACK"));
    QVERIFY2(locked, qPrintable(error));
    QVERIFY(m_w->AdsQuerySynEdit->isOpen());
    // The last row can still be read afterwards: row 5999 has g = 3000.
    QCOMPARE(m_w->AdsQuerySynEdit->text(5999, m_w->AdsQuerySynEdit->columnIndex(QStringLiteral("g"))), QStringLiteral("3000"));
}

void tst_TarvoSQL::editClosesResultAndExportStreamsAllRows()
{
    connectAdmin();
    m_w->actExportExecute();
    // With nothing run yet, the export only shows an info box.
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Spojenie k databáze nie je aktívne")});

    run(QStringLiteral("SELECT RC1, Priezv, g AS Poradie FROM Osoby CROSS JOIN generate_series(1, 3000) g ORDER BY g, RC1"));
    // exportRowCount covers all 6000 rows the export will stream, not just those read into the
    // grid.
    QCOMPARE(m_w->AdsQuerySynEdit->exportRowCount(), 6000);
    FixedExportShell shell;
    shell.path = QDir(m_root->path()).filePath(QStringLiteral("vysledok.csv"));
    ExportShell::install(&shell);
    QString proposedName;
    ModalRunner::setHook([&](QDialog *d) {
        auto *e = qobject_cast<TfExport *>(d);
        if (!e)
            return int(QDialog::Rejected);
        proposedName = e->fName;
        e->load();
        e->rbCSV->setChecked(true);
        // Index 1 of AComboBoxZnak gives the ';' separator seen in the header line.
        e->AComboBoxZnak->setCurrentIndex(1);
        e->CheckBoxKvalif->setChecked(false);
        e->btnOKClick();
        return int(QDialog::Rejected);
    });
    // Saving as a.sql first makes the export propose 'a', the script name without its extension.
    QVERIFY(m_w->saveFile(QDir(m_root->path()).filePath(QStringLiteral("a.sql"))));
    m_w->actExportExecute();
    QCOMPARE(proposedName, QStringLiteral("a"));
    QFile f(shell.path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The header keeps the register titles and the alias in lower case; 6001 non-empty lines are
    // the header plus 6000 rows.
    QCOMPARE(lines.first().trimmed(), QByteArray("RC1;Priezv;poradie"));
    QCOMPARE(std::count_if(lines.cbegin(), lines.cend(), [](const QByteArray &l) { return !l.trimmed().isEmpty(); }), 6001);

    // Any edit empties the grid and disables the export.
    m_w->SynEdit1->append(QStringLiteral(" "));
    QVERIFY(!m_w->AdsQuerySynEdit->isOpen());
    QCOMPARE(m_w->AdsQuerySynEdit->rowCount(), 0);
    QVERIFY(!m_w->actExport->isEnabled());
}

void tst_TarvoSQL::commandStates()
{
    // Empty editor, not connected.
    QVERIFY(!m_w->actRun->isEnabled());
    // With an empty editor and no connection, run, save as, print and the wizard are all off, and
    // new does not ask.
    QVERIFY(!m_w->FileSaveAs1->isEnabled());
    QVERIFY(!m_w->actPrint->isEnabled());
    QVERIFY(!m_w->actWizard->isEnabled());
    m_w->actNewExecute();
    QVERIFY(m_dialogs->questions.isEmpty());
    QCOMPARE(m_w->statStavText->text(), QStringLiteral("Odpojený"));

    connectAdmin();
    QCOMPARE(m_w->statStavText->text(), QStringLiteral("Pripojený"));
    QVERIFY(m_w->actWizard->isEnabled());
    // Connecting enables the wizard; run also needs text in the editor.
    QVERIFY(!m_w->actRun->isEnabled());
    m_w->SynEdit1->setText(QStringLiteral("SELECT 1"));
    QVERIFY(m_w->actRun->isEnabled());
    QVERIFY(m_w->FileSaveAs1->isEnabled());
    // The command keys reach the window while the editor has the focus.
    QApplication::setActiveWindow(m_w.get());
    // The window must be active for Ctrl+R to reach it while the editor has the focus; the key
    // runs the text without typing into it.
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    m_w->SynEdit1->setFocus();
    QTest::keyClick(m_w->SynEdit1->viewport(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(m_w->AdsQuerySynEdit->isOpen());
    QCOMPARE(m_w->SynEdit1->text(), QStringLiteral("SELECT 1"));

    // Disconnecting asks first.
    m_dialogs->answer = QMessageBox::No;
    // The recorded answer decides: No keeps the connection, while Yes disconnects and disables
    // run.
    m_w->actConnectExecute();
    QCOMPARE(m_dialogs->questions.last(), QStringLiteral("Odpojiť aktuálnu databázu ?"));
    QVERIFY(m_w->isConnected());
    m_dialogs->answer = QMessageBox::Yes;
    m_w->actConnectExecute();
    QVERIFY(!m_w->isConnected());
    QVERIFY(!m_w->actRun->isEnabled());
}

void tst_TarvoSQL::filesAndCaption()
{
    // Before any file is opened, the title and FCurFile hold two different default names.
    QCOMPARE(m_w->windowTitle(), QStringLiteral("tarvoSQL - [Nový dotaz.sql]"));
    QCOMPARE(m_w->FCurFile, QStringLiteral("Nový skript.sql"));

    // A file of the former program in code page 1250 reads as such; saving writes UTF-8.
    const QString old = QDir(m_root->path()).filePath(QStringLiteral("stary.sql"));
    QFile f(old);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("SELECT Priezv FROM Osoby WHERE Priezv = '\x8a\x9d\xe1rik'");   // Šťárik
    f.close();
    // openFileName replaces the file dialog and returns the prepared file.
    m_w->openFileName = [&](const QString &folder, const QString &file) {
        Q_UNUSED(folder);
        Q_UNUSED(file);
        return old;
    };
    m_w->FileOpen1Execute();
    QCOMPARE(m_w->SynEdit1->text(), QStringLiteral("SELECT Priezv FROM Osoby WHERE Priezv = 'Šťárik'"));
    // After opening, the title shows the file's full path.
    QCOMPARE(m_w->windowTitle(), QStringLiteral("tarvoSQL - [%1]").arg(old));

    QString proposedFolder, proposedFile;
    const QString saved = QDir(m_root->path()).filePath(QStringLiteral("SQL/novy.sql"));
    // saveFileName replaces the save dialog and records what it is offered: the installation's SQL
    // folder and the current file's name.
    m_w->saveFileName = [&](const QString &folder, const QString &file) {
        proposedFolder = folder;
        proposedFile = file;
        return saved;
    };
    m_w->FileSaveAs1Execute();
    QCOMPARE(proposedFolder, Installation::filePath(QStringLiteral("SQL")));
    QCOMPARE(proposedFile, QStringLiteral("stary.sql"));
    QFile back(saved);
    QVERIFY(back.open(QIODevice::ReadOnly));
    // The saved bytes are the editor's text as UTF-8, and FCurFile follows the new path.
    QCOMPARE(QString::fromUtf8(back.readAll()), m_w->SynEdit1->text());
    QCOMPARE(m_w->FCurFile, saved);

    // A file that cannot be read: the error box, the current file stays.
    QVERIFY(!m_w->openFile(QDir(m_root->path()).filePath(QStringLiteral("chyba.sql"))));
    // A failed open raises one error box and keeps the current file.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QCOMPARE(m_w->FCurFile, saved);

    m_dialogs->answer = QMessageBox::No;
    // The recorded answer decides: No keeps the text, while Yes clears it and resets the title.
    m_w->actNewExecute();
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Vymazať dotaz ?")});
    QVERIFY(!m_w->SynEdit1->text().isEmpty());
    m_dialogs->answer = QMessageBox::Yes;
    m_w->actNewExecute();
    QVERIFY(m_w->SynEdit1->text().isEmpty());
    QCOMPARE(m_w->windowTitle(), QStringLiteral("tarvoSQL - [Nový dotaz.sql]"));
}

void tst_TarvoSQL::printShowsPageCount()
{
    QStringList lines;
    // 120 lines fill two pages, which the footer shows as 1/2 and 2/2.
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("SELECT %1 AS riadok_%1 -- riadok dotazu").arg(i);
    m_w->SynEdit1->setText(lines.join(QStringLiteral("\r\n")));
    m_w->settings.vydavatel = QStringLiteral("Obecný úrad Testovo");
    const QString pdf = QDir(m_root->path()).filePath(QStringLiteral("dotaz.pdf"));
    // printDialog replaces the print dialog and sends the output to a PDF file.
    m_w->printDialog = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    m_w->prntdlg1Accept();
    QProcess p;
    // pdftotext -layout writes the PDF's text to standard output, where the footer texts are
    // searched.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains(QLatin1String("Strana: 1/2")), qPrintable(text.left(400)));
    QVERIFY(text.contains(QLatin1String("Strana: 2/2")));
    QVERIFY2(text.contains(QStringLiteral("Nový skript.sql")), qPrintable(text.left(600)));
    QVERIFY(text.contains(QStringLiteral("Obecný úrad Testovo")));
    // The footer carries today's date as dd.MM.yyyy.
    QVERIFY(text.contains(QStringLiteral("Dátum: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
}

void tst_TarvoSQL::firstStartSettings()
{
    // The installation root's folder name is the alias key; the main program's file says remote.
    m_w.reset();
    // The old window is destroyed first, so the new one reads the files written below at start-up.
    const QString folder = QDir(m_root->path()).filePath(QStringLiteral("Lindar"));
    QDir().mkpath(folder);
    qputenv("LINDAR_ROOT", QFile::encodeName(folder));
    IniFile ads(Installation::filePath(QStringLiteral("ads.ini")));
    // The entry's ';D' suffix must be dropped, since DataPath below equals the bare dictionary
    // path.
    ads.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"), dictionaryPath() + QStringLiteral(";D"));
    QVERIFY(ads.save());
    IniFile main(Installation::lindarIni());
    main.setInt(QStringLiteral("Params"), QStringLiteral("ConnType"), 1);
    QVERIFY(main.save());

    m_w = std::make_unique<TfSynEditSQL>();
    m_w->show();
    // With no stored window keys, the window starts maximised with an 800×600 normal size, and the
    // two splitter parts differ by at most 8 pixels.
    QVERIFY(m_w->isMaximized());
    QCOMPARE(m_w->normalGeometry().size(), QSize(800, 600));
    QCOMPARE(m_w->Current_User, QStringLiteral("Admin"));
    QCOMPARE(m_w->DataPath, dictionaryPath());
    QCOMPARE(m_w->ConnType, 1);
    const QList<int> sizes = m_w->Splitter->sizes();
    QVERIFY2(qAbs(sizes.value(1) - sizes.value(0)) <= 8, qPrintable(QStringLiteral("%1 %2").arg(sizes.value(0)).arg(sizes.value(1))));

    // A successful connection stores path, type and user, never the password.
    const QString password = Secrets::load().adminPassword;
    // A successful connection writes the path, type 0 and user to the tool's own ini file.
    m_w->connectTo(dictionaryPath(), 0, QStringLiteral("AdsSys"), password);
    const TarvoSqlIni saved = TarvoSqlIni::load(TarvoSqlIni::file());
    QCOMPARE(saved.dataPath, dictionaryPath());
    QCOMPARE(saved.connType, 0);
    QCOMPARE(saved.userName, QStringLiteral("AdsSys"));
    // Closing asks; No keeps the window, Yes stores the window's keys.
    m_dialogs->answer = QMessageBox::No;
    // close() returns whether the window closed: No keeps it open, and Yes closes it and writes
    // the Form keys.
    QVERIFY(!m_w->close());
    QCOMPARE(m_dialogs->questions.last(), QStringLiteral("Naozaj chcete ukončiť program ?"));
    m_dialogs->answer = QMessageBox::Yes;
    QVERIFY(m_w->close());
    IniFile form(TarvoSqlIni::file());
    QVERIFY(form.load());
    QCOMPARE(form.value(QStringLiteral("Form"), QStringLiteral("Maximized")), QStringLiteral("1"));
    QVERIFY(form.intValue(QStringLiteral("Form"), QStringLiteral("LogHeight"), -1) > 100);
    // Every file under the installation folder is searched for the password's bytes.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(password.toUtf8()), qPrintable(file.fileName()));
    }
}

void tst_TarvoSQL::connectionDialog()
{
    IniFile lindar(Installation::lindarIni());
    lindar.setValue(QStringLiteral("Params"), QStringLiteral("DataPath"), TestSupport::dataPath());
    lindar.setValue(QStringLiteral("ZoznamObci"), kKod, QStringLiteral("Testovo;00123456"));
    QVERIFY(lindar.save());

    // An empty DataPath and ConnType 99 make the dialog start with no path and no type selected,
    // that is index -1.
    m_w->DataPath.clear();
    m_w->ConnType = 99;
    QStringList steps;
    ModalRunner::setHook([&](QDialog *d) {
        auto *c = qobject_cast<TfSynEditConnect *>(d);
        if (!c)
            return int(QDialog::Rejected);
        c->show();
        // Type 99 chooses no item; the password starts empty.
        steps << QString::number(c->connTypeIndex()) << c->EditDadozPassword->text();
        // OK without a path warns about the missing path; after a dictionary is chosen, it warns
        // about the missing type.
        c->btnOKClick();
        steps << m_dialogs->warnings.value(0);
        // The path button offers the code lists and the municipalities with their names.
        QList<TfSynEditConnect::Dictionary> offered;
        // chooseDictionary replaces the pick list; returning the last entry's path picks Testovo,
        // offered with its name and code from the ZoznamObci entry.
        c->chooseDictionary = [&](const QList<TfSynEditConnect::Dictionary> &list, const QString &) {
            offered = list;
            return list.last().path;
        };
        c->EditDadozDBPathClickButton();
        steps << offered.last().name;
        c->btnOKClick();
        steps << m_dialogs->warnings.value(1);
        c->rbLokalne->setChecked(true);
        c->EditDadozUser->setText(QStringLiteral("Admin"));
        c->EditDadozPassword->setText(QStringLiteral("zle heslo"));
        // A wrong password gives one error and the dialog stays open (1, 1); btnKoniecClick closes
        // it without another attempt (1, 0).
        c->btnOKClick();
        steps << QString::number(m_dialogs->errors.size()) << QString::number(c->isVisible());
        c->btnKoniecClick();   // no new attempt
        steps << QString::number(m_dialogs->errors.size()) << QString::number(c->isVisible());
        return c->result();
    });
    m_w->ShowConnectDialog();
    QCOMPARE(steps, (QStringList{QStringLiteral("-1"), QString(), QStringLiteral("Zadajte cestu k definičnému súboru databázy!"),
                                 QStringLiteral("Testovo (946046)"), QStringLiteral("Zadajte typ pripojenia!"),
                                 QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));
    QVERIFY(!m_w->isConnected());

    ModalRunner::setHook([&](QDialog *d) {
        auto *c = qobject_cast<TfSynEditConnect *>(d);
        c->show();
        // On the second opening the path field is empty after the failed attempt, and a lower-case
        // 'admin' with native separators connects.
        steps << c->EditDadozDBPath->text();
        c->EditDadozDBPath->setText(QDir::toNativeSeparators(dictionaryPath()));
        c->rbLokalne->setChecked(true);
        c->EditDadozUser->setText(QStringLiteral("admin"));
        c->btnOKClick();
        return c->result();
    });
    steps.clear();
    m_w->ShowConnectDialog();
    QCOMPARE(steps, QStringList{QString()});
    QVERIFY(m_w->isConnected());
    // The status bar shows the path with native separators.
    QCOMPARE(m_w->statDatabazaText->text(), QDir::toNativeSeparators(dictionaryPath()));
}

QTEST_MAIN(tst_TarvoSQL)
#include "tst_TarvoSQL.moc"
