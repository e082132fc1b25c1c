/*
 * Names the application, runs the shared setup, shows a TfSynEditSQL window and runs the Qt event
 * loop.
 */
#include "AppSetup.h"
#include "TfSynEditSQL.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvoSQL"));
    AppSetup::start(app);
    TfSynEditSQL window;
    window.show();
    return app.exec();
}
