/*
 * Runs programs of the suite from the installation's programs folder and blocks the caller until
 * they end, while a nested event loop keeps the application's events flowing. ShellExecute_AndWait
 * checks that the file exists, starts it directly with an argument list and forwarded standard
 * channels, and reports a missing or unstartable program through DialogService before returning an
 * Outcome. runAndWait wraps it with the caller window's disabling, re-enabling and raising.
 */
#include "ProgramLauncher.h"

#include "DialogService.h"
#include "Installation.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QWidget>

namespace ProgramLauncher {

QString programPath(const QString &name)
{
    return QDir(Installation::programDir()).filePath(name);
}

Outcome ShellExecute_AndWait(const QString &fileName, const QStringList &params)
{
    // The error boxes take their title from the window that was active when the call began.
    const QString title = DialogService::titleOf(QApplication::activeWindow());
    const QFileInfo info(fileName);
    // isFile is false both for a path that does not exist and for a folder, so either is reported
    // as Missing with no start attempt.
    if (!info.isFile()) {
        DialogService::instance().error(QApplication::activeWindow(), title,
                                        QStringLiteral("Súbor %1 nenájdený !\nPravdepodobne nekompletná inštalácia programu !")
                                            .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        return Outcome::Missing;
    }

    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(params);
    // With forwarded channels the child writes straight to this process's stdout and stderr and
    // reads its stdin, so no pipe is left filling with output that nothing reads.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);

    // The loop ends when the program has ended, and also when it could not be started, when no
    // "finished" ever follows: the wait never outlives the process.
    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    process.start();
    // A start that already failed while inside start() skips the loop entirely, since no signal
    // would come later to quit it.
    if (!failedToStart && process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::AllEvents);

    // failedToStart covers a failure reported through the signal; process.error() covers one
    // recorded before the loop was entered.
    if (failedToStart || process.error() == QProcess::FailedToStart) {
        DialogService::instance().error(QApplication::activeWindow(), title, process.errorString());
        return Outcome::NotStarted;
    }
    // Waits with no timeout for a process still running when the loop has returned.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    return process.exitStatus() == QProcess::CrashExit ? Outcome::Crashed : Outcome::Finished;
}

Outcome runAndWait(QWidget *caller, const QString &fileName, const QStringList &params)
{
    // The QPointer becomes null if the caller window is destroyed while the nested loop runs, so
    // the re-enable steps are skipped rather than touching a deleted widget.
    QPointer<QWidget> window = caller;
    if (window)
        window->setEnabled(false);
    const Outcome outcome = ShellExecute_AndWait(fileName, params);
    if (window) {
        window->setEnabled(true);
        window->raise();
        window->activateWindow();
    }
    return outcome;
}

} // namespace ProgramLauncher
