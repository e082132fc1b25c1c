#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Starts another program of the suite and waits for it while the caller's windows keep painting.
// A program is always started by its absolute path in the programs' folder with an argument list;
// no shell ever sees the arguments.
namespace ProgramLauncher {

enum class Outcome {
    Missing,      // no such program file: the error box was shown
    NotStarted,   // the system refused to start it: the error box was shown
    Finished,     // it ran and ended normally
    Crashed,      // it ran and was ended by a signal
};

// The full path of a program of the suite: the programs' folder + name.
QString programPath(const QString &name);

// Runs fileName with params and returns when the program has ended. The application's events are
// processed meanwhile (windows repaint, timers and queued calls run). A missing file or a program
// that cannot be started shows an error box and returns at once.
Outcome ShellExecute_AndWait(const QString &fileName, const QStringList &params);

// The caller's side of a start: the caller's window is disabled during the run, then enabled and
// brought back to the front.
Outcome runAndWait(QWidget *caller, const QString &fileName, const QStringList &params);

}
