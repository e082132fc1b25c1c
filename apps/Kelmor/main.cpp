/*
 * Names the application, runs the shared setup, shows a TfDBWizard window and runs the Qt event
 * loop.
 */
#include "AppSetup.h"
#include "TfDBWizard.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelmor"));
    AppSetup::start(app);
    TfDBWizard wizard;
    wizard.show();
    return app.exec();
}
