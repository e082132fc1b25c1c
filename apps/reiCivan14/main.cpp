#include "AppSetup.h"
#include "TdmReinstDB14.h"
#include "TfReinstDB14.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("reiCivan14"));
    AppSetup::start(app);
    // The window first, the data module second; the window converts by itself when it first shows
    // without a saved log.
    TfReinstDB14 window;
    TdmReinstDB14 dm(window);
    window.setDataModule(&dm);
    window.show();
    return app.exec();
}
