#pragma once

#include <QApplication>

// The application object of the suite's main program. An exception that escapes an event
// handler is shown in an error box instead of ending the program.
class LindarApplication : public QApplication
{
    Q_OBJECT
public:
    LindarApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
