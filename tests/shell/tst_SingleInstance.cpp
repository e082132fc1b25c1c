/*
 * Runs the built program under a temporary root and checks its single-instance guard from outside.
 * While this test holds the guard, a second start must exit normally with code 0 and write no
 * settings file. A lock file left behind by a killed instance must not stop the next guard from
 * acquiring.
 */
#include "SingleInstance.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program's single-instance guard, exercised on the real program.
class tst_SingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondInstanceEndsAtOnce();
    void killedInstanceDoesNotBlock();

private:
    // Each child gets the temporary root and the offscreen platform, so it needs no display.
    QProcessEnvironment environment(const QTemporaryDir &root) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LINDAR_ROOT"), root.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
};

void tst_SingleInstance::secondInstanceEndsAtOnce()
{
    QTemporaryDir root;
    // The same root is set in this process's environment, matching what the child receives.
    qputenv("LINDAR_ROOT", root.path().toUtf8());
    SingleInstance running(QStringLiteral("tarvo32_civan"));
    QVERIFY(running.tryAcquire());

    QProcess second;
    second.setProcessEnvironment(environment(root));
    QElapsedTimer t;
    t.start();
    second.start(QStringLiteral(LINDAR_BIN), {});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("Lindar.ini"))));   // no window ran
}

void tst_SingleInstance::killedInstanceDoesNotBlock()
{
    QTemporaryDir root;
    qputenv("LINDAR_ROOT", root.path().toUtf8());
    const QString lock = SingleInstance::lockPathFor(QStringLiteral("tarvo32_civan"));
    // Removes any lock from an earlier run, so the file appearing below comes from the started
    // program.
    QFile::remove(lock);
    // Settings that need neither the connection wizard nor a server, so the killed instance
    // leaves no program of its own running.
    QFile ini(root.filePath(QStringLiteral("Lindar.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Params]\nDataPath=/nonexistent/\nConnType=1\n");
    ini.close();

    QProcess first;
    first.setProcessEnvironment(environment(root));
    first.start(QStringLiteral(LINDAR_BIN), {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 15000);
    SingleInstance meanwhile(QStringLiteral("tarvo32_civan"));
    QVERIFY(!meanwhile.tryAcquire());

    first.kill();
    QVERIFY(first.waitForFinished());
    // The file still exists, yet the next guard acquires: being held depends on more than the file
    // being present.
    QVERIFY(QFileInfo::exists(lock));   // left behind by the killed process
    SingleInstance next(QStringLiteral("tarvo32_civan"));
    QVERIFY(next.tryAcquire());
}

QTEST_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"
