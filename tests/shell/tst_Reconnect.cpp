#include "CreatorConfig.h"
#include "DbCall.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DbTransaction.h"
#include "DictionaryCreator.h"
#include "IniFile.h"
#include "LocalServer.h"
#include "LogModel.h"
#include "Secrets.h"
#include "TMainForm.h"
#include "PrivateServerFixture.h"
#include "TestSupport.h"
#include "TfDM.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

// A logged-in data module whose private server goes away: restarted or stopped while the module
// is idle (its next statement reconnects and runs), restarted inside a transaction, or the
// module's connection terminated while a registration waits on a lock (neither is repeated). The module has a private server of
// its own in a temporary data path, so that restarting it disturbs no other test.
class tst_Reconnect : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void restartedServer();
    void stoppedServer();
    void transactionNotRepeated();
    void terminatedDuringRegistration();
    void queriesOfTheLostLink();

private:
    static QString kodObce() { return QStringLiteral("524300"); }
    LocalServer server() const { return PrivateServerFixture::server(m_data); }
    // GetPocty on the module's connection: the persons with permanent residence, or the error's text.
    QString counts();
    int renewedLines() const;
    void nextAction();   // the clerk presses a key in the main window

    QTemporaryDir m_root;
    QTemporaryDir m_data{QStringLiteral("/tmp/lindar-reconnect-XXXXXX")};
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_Reconnect::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    PrivateServerFixture::start(m_data, kodObce());
    if (QTest::currentTestFailed())
        return;

    m_dialogs = new RecordingDialogs;
    m_form = new TMainForm;
    m_form->ConnType = 0;
    m_dm = new TfDM;
    m_dm->RAConnect(QStringLiteral("adssys"), Secrets::load().adminPassword);
    m_dm->KodrixConnect();
    m_dm->DetailId = kodObce();
    QCOMPARE(counts(), QStringLiteral("0"));
}

void tst_Reconnect::cleanupTestCase()
{
    delete m_dm;
    delete m_form;
    delete m_dialogs;
    QString error;
    server().stop(&error);
}

QString tst_Reconnect::counts()
{
    try {
        QSqlQuery q = DbCall(m_dm->RAConnection(), QStringLiteral("GetPocty")).exec();
        return q.next() ? q.value(QStringLiteral("tp")).toString() : QStringLiteral("no row");
    } catch (const DbException &e) {
        return e.error().sqlMessage();
    }
}

int tst_Reconnect::renewedLines() const
{
    int n = 0;
    for (int i = 0; i < m_form->logModel()->rowCount(); ++i)
        n += m_form->logModel()->index(i, 0).data().toString().contains(QStringLiteral("Spojenie s databázovým serverom bolo obnovené"));
    return n;
}

void tst_Reconnect::nextAction()
{
    QTest::keyClick(m_form, Qt::Key_Shift);
}

void tst_Reconnect::restartedServer()
{
    const int before = renewedLines();
    const int errors = m_dialogs->errors.size();
    QString error;
    QVERIFY2(server().stop(&error), qPrintable(error));
    QVERIFY2(server().ensureRunning(&error), qPrintable(error));

    // The server closed both links; the first statement after the restart finds that before it
    // sends anything, opens the module's connections again and runs: no error, one log line.
    QCOMPARE(counts(), QStringLiteral("0"));
    QVERIFY(!m_dm->hasBrokenConnection());
    QCOMPARE(renewedLines(), before + 1);
    QSqlQuery q(m_dm->KodrixConnection());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM linktokodrix.kraje")) && q.next());
    QCOMPARE(m_dialogs->errors.size(), errors);
    nextAction();   // nothing broken: nothing renewed
    QCOMPARE(renewedLines(), before + 1);

    // A statement a form runs itself on the module's connection, right after the next restart.
    QVERIFY2(server().stop(&error), qPrintable(error));
    QVERIFY2(server().ensureRunning(&error), qPrintable(error));
    QSqlQuery direct(m_dm->RAConnection());
    QVERIFY2(direct.exec(QStringLiteral("SELECT count(*) FROM osoby")) && direct.next(), qPrintable(direct.lastError().text()));
    QCOMPARE(renewedLines(), before + 2);

    // The clerk's next action finds the closed links itself, before the action reads anything.
    QVERIFY2(server().stop(&error), qPrintable(error));
    QVERIFY2(server().ensureRunning(&error), qPrintable(error));
    nextAction();
    QVERIFY(!m_dm->hasBrokenConnection());
    QCOMPARE(m_form->Current_User, QStringLiteral("adssys"));
    QCOMPARE(renewedLines(), before + 3);
    QCOMPARE(m_dialogs->errors.size(), errors);
}

void tst_Reconnect::stoppedServer()
{
    const int before = renewedLines();
    const int errors = m_dialogs->errors.size();
    QString error;
    QVERIFY2(server().stop(&error), qPrintable(error));
    // The statement starts the private server of the data path again, as at start-up, and runs.
    QCOMPARE(counts(), QStringLiteral("0"));
    QVERIFY(server().isRunning());
    QCOMPARE(renewedLines(), before + 1);
    QCOMPARE(m_dialogs->errors.size(), errors);
}

void tst_Reconnect::transactionNotRepeated()
{
    // A link lost inside a transaction: what the transaction wrote is gone with it, so neither its
    // next statement nor its commit may run on a new link as if nothing had happened.
    const int before = renewedLines();
    QSqlDatabase db = m_dm->RAConnection();
    QString failure;
    QString error;
    try {
        DbTransaction t(db);
        DbQuery::exec(db, QStringLiteral("INSERT INTO castiobc (idcobce, nazcobce, trpor) VALUES ('0009', 'Pred', 9)"));
        QVERIFY2(server().stop(&error), qPrintable(error));
        QVERIFY2(server().ensureRunning(&error), qPrintable(error));
        DbQuery::exec(db, QStringLiteral("INSERT INTO castiobc (idcobce, nazcobce, trpor) VALUES ('0010', 'Po', 10)"));
        t.commit();
    } catch (const DbException &e) {
        failure = e.error().sqlMessage();
    }
    QCOMPARE(failure, QStringLiteral("Databázový server nenájdený ! [Kód: 6420]"));
    QCOMPARE(renewedLines(), before);
    // The next action opens it again; nothing of the transaction was kept.
    nextAction();
    QCOMPARE(renewedLines(), before + 1);
    QSqlQuery q(m_dm->RAConnection());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM castiobc WHERE idcobce IN ('0009', '0010')")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void tst_Reconnect::terminatedDuringRegistration()
{
    // A second connection holds the serial-number lock of the year; the module's registration
    // waits on it and is terminated by the server meanwhile.
    ConnectionSettings s = ConnectionSettings::forDictionary(
        DictionaryLocator::locate(DictionaryLocator::municipalityPath(m_data.path(), kodObce())), 0,
        QStringLiteral("adssys"), Secrets::load().adminPassword);
    QSqlDatabase other = DbConnection::open(s, QStringLiteral("other"));
    QSqlQuery lock(other);
    for (const char *sql : {"SET session_replication_role = replica",
                            "INSERT INTO castiobc (idcobce, nazcobce, trpor) VALUES ('0001', 'Stred', 1)",
                            "INSERT INTO adresy (idadresa, idobce, idcobce, cisdomu) VALUES (1, '524300', '0001', 1)",
                            "SET session_replication_role = origin", "BEGIN"})
        QVERIFY2(lock.exec(QString::fromLatin1(sql)), qPrintable(lock.lastError().text()));
    QVERIFY(lock.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('Get_New_Stahov_PorCis:' || current_schema()), 2024)")));
    QSqlQuery pid(m_dm->RAConnection());
    QVERIFY(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
    const int backend = pid.value(0).toInt();
    pid.finish();

    std::atomic<bool> terminated{false};
    std::thread terminator([&] {
        {
            QSqlDatabase t = DbConnection::open(s, QStringLiteral("terminator"));
            for (int i = 0; i < 200 && !terminated; ++i) {
                QSqlQuery q(t);
                q.prepare(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                         "WHERE pid = :pid AND wait_event_type = 'Lock'"));
                q.bindValue(QStringLiteral(":pid"), backend);
                terminated = q.exec() && q.next() && q.value(0).toBool();
                if (!terminated)
                    QThread::msleep(50);
            }
        }
        DbConnection::close(QStringLiteral("terminator"));
    });
    const auto registration = [](const QString &rc2) {
        DbCall c(fDM->RAConnection(), QStringLiteral("sp_RA_TP"));
        c.set(QStringLiteral("RC1"), QStringLiteral("850101")).set(QStringLiteral("RC2"), rc2)
            .set(QStringLiteral("RC1_Orig"), QStringLiteral("850101")).set(QStringLiteral("RC2_Orig"), rc2)
            .set(QStringLiteral("Priezv"), QStringLiteral("Novák")).set(QStringLiteral("Meno"), QStringLiteral("Ján"))
            .set(QStringLiteral("ObcanSR"), true).set(QStringLiteral("IdAdresa"), 1)
            .set(QStringLiteral("DatPrihl"), QDate(2024, 2, 1)).set(QStringLiteral("SetPorCis"), true);
        c.exec();
    };
    QString failure;
    try {
        registration(QStringLiteral("1111"));
    } catch (const DbException &e) {
        failure = e.error().sqlMessage();
    }
    terminator.join();
    QVERIFY(terminated);
    QCOMPARE(failure, QStringLiteral("Databázový server nenájdený ! [Kód: 6420]"));
    QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
    QVERIFY(lock.exec(QStringLiteral("SELECT count(*) FROM osoby")) && lock.next());
    QCOMPARE(lock.value(0).toInt(), 0);   // nothing of the registration was written
    lock.finish();

    nextAction();
    try {
        registration(QStringLiteral("2222"));
    } catch (const DbException &e) {
        QFAIL(qPrintable(e.error().serverText));
    }
    QVERIFY(lock.exec(QStringLiteral("SELECT string_agg(rc2 || ':' || porcis, ',') FROM tp")) && lock.next());
    QCOMPARE(lock.value(0).toString(), QStringLiteral("2222:1"));
    lock = QSqlQuery();
    other = QSqlDatabase();
    DbConnection::close(QStringLiteral("other"));
}

// Queries a form prepared or ran before the server went away. One executed again is prepared
// again on the new link; one dropped inside a transaction on the new link sends nothing there (a
// DEALLOCATE of a name the new link never had fails and aborts the transaction); the rows a query
// had received stay readable.
void tst_Reconnect::queriesOfTheLostLink()
{
    QSqlDatabase db = m_dm->RAConnection();
    QSqlQuery again(db);
    QVERIFY(again.prepare(QStringLiteral("SELECT count(*) FROM osoby WHERE rc1 <> :rc1")));
    again.bindValue(QStringLiteral(":rc1"), QStringLiteral("x"));
    QVERIFY(again.exec() && again.next());
    const int persons = again.value(0).toInt();
    const QString residents = counts();
    auto dropped = std::make_unique<QSqlQuery>(db);
    QVERIFY(dropped->prepare(QStringLiteral("SELECT 1")) && dropped->exec());
    QSqlQuery rows(db);
    QVERIFY(rows.exec(QStringLiteral("SELECT g FROM generate_series(1, 3) AS g")) && rows.next());

    QString error;
    QVERIFY2(server().stop(&error), qPrintable(error));
    QVERIFY2(server().ensureRunning(&error), qPrintable(error));
    QCOMPARE(counts(), residents);

    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toInt(), 2);
    QCOMPARE(rows.record().fieldName(0), QStringLiteral("g"));
    try {
        DbTransaction t(m_dm->RAConnection());
        dropped.reset();
        QSqlQuery q(m_dm->RAConnection());
        QVERIFY2(q.exec(QStringLiteral("SELECT count(*) FROM osoby")) && q.next(), qPrintable(q.lastError().text()));
        t.commit();
    } catch (const DbException &e) {
        QFAIL(qPrintable(e.error().sqlMessage()));
    }
    again.bindValue(QStringLiteral(":rc1"), QStringLiteral("y"));
    QVERIFY2(again.exec() && again.next(), qPrintable(again.lastError().text()));
    QCOMPARE(again.value(0).toInt(), persons);
    // The new link holds the one statement prepared on it, under a name of its own.
    QSqlQuery held(m_dm->RAConnection());
    QVERIFY(held.exec(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE name LIKE 'qpsqlpstmt%'"))
            && held.next());
    QCOMPARE(held.value(0).toInt(), 1);
}

QTEST_MAIN(tst_Reconnect)
#include "tst_Reconnect.moc"
