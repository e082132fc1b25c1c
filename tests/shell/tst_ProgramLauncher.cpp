/*
 * Exercises the launcher's two waiting entry points against a helper program found through
 * programPath: a path that does not exist, a file that cannot start, a long run that keeps the
 * caller disabled while events still flow, arguments that must arrive unchanged, and a helper that
 * crashes. RecordingDialogs collects the boxes the launcher would show, so each case checks both
 * the outcome and the messages.
 */
#include "ProgramLauncher.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The launcher against small programs built for it next to the test.
class tst_ProgramLauncher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void missingProgram();
    void notExecutable();
    void callerKeepsRunningWhileDisabled();
    void argumentsArriveIntact();
    void crashReturns();

private:
    // The helper's mode is its first argument, sleep, args or crash, as the cases below pass it.
    static QString fake() { return ProgramLauncher::programPath(QStringLiteral("fakeprog")); }
};

void tst_ProgramLauncher::missingProgram()
{
    RecordingDialogs dialogs;
    const QString path = ProgramLauncher::programPath(QStringLiteral("Kelmor-missing"));
    QCOMPARE(ProgramLauncher::ShellExecute_AndWait(path, {}), ProgramLauncher::Outcome::Missing);
    QCOMPARE(dialogs.errors, QStringList{QStringLiteral("Súbor %1 nenájdený !\nPravdepodobne nekompletná "
                                                        "inštalácia programu !").arg(path)});
}

void tst_ProgramLauncher::notExecutable()
{
    RecordingDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("no program\n");
    f.close();
    QWidget caller;
    caller.show();
    // The text file exists but cannot start, so the outcome is NotStarted rather than Missing; the
    // message is only checked to be non-empty, and the caller must be enabled again afterwards.
    QCOMPARE(ProgramLauncher::runAndWait(&caller, path, {}), ProgramLauncher::Outcome::NotStarted);
    QCOMPARE(dialogs.errors.size(), 1);
    QVERIFY(!dialogs.errors.first().isEmpty());
    QVERIFY(caller.isEnabled());
}

void tst_ProgramLauncher::callerKeepsRunningWhileDisabled()
{
    QWidget caller;
    caller.show();
    int ticks = 0;
    int ticksWhileEnabled = 0;
    QTimer timer;
    timer.setInterval(20);
    // With a 20 ms interval the 500 ms sleep gives about 25 ticks; at least 10 proves events were
    // processed during the wait, and none while enabled proves the caller stayed disabled
    // throughout.
    connect(&timer, &QTimer::timeout, this, [&] {
        ++ticks;
        if (caller.isEnabled())
            ++ticksWhileEnabled;
    });
    timer.start();
    QCOMPARE(ProgramLauncher::runAndWait(&caller, fake(), {QStringLiteral("sleep"), QStringLiteral("500")}),
             ProgramLauncher::Outcome::Finished);
    timer.stop();
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QCOMPARE(ticksWhileEnabled, 0);
    QVERIFY(caller.isEnabled());
}

void tst_ProgramLauncher::argumentsArriveIntact()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.bin"));
    // Spaces, quotes, shell characters, an empty string, backslashes and non-ASCII text, any of
    // which a shell or a quoting step could alter or drop.
    const QStringList sent{QStringLiteral("/data path/Lindar-14/Kodrix.add;D"), QStringLiteral("0"),
                           QStringLiteral("\"Lindar\""), QStringLiteral("it's $HOME & `date`"),
                           QString(), QStringLiteral("C:\\Tarvo\\ \\\"x\\\""), QStringLiteral("Žilina – čučoriedka")};
    QCOMPARE(ProgramLauncher::ShellExecute_AndWait(fake(), QStringList{QStringLiteral("args"), out} + sent),
             ProgramLauncher::Outcome::Finished);
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // Each argument is written followed by a NUL, so the final NUL is removed before splitting;
    // the empty argument becomes an empty part between two NULs.
    QVERIFY(bytes.endsWith('\0'));
    bytes.chop(1);
    QStringList received;
    for (const QByteArray &part : bytes.split('\0'))
        received << QString::fromUtf8(part);
    QCOMPARE(received, sent);
}

void tst_ProgramLauncher::crashReturns()
{
    RecordingDialogs dialogs;
    QCOMPARE(ProgramLauncher::ShellExecute_AndWait(fake(), {QStringLiteral("crash")}),
             ProgramLauncher::Outcome::Crashed);
    QVERIFY(dialogs.errors.isEmpty());
}

QTEST_MAIN(tst_ProgramLauncher)
#include "tst_ProgramLauncher.moc"
