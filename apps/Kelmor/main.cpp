#include "AppSetup.h"
#include "TfDBWizard.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelmor"));
    AppSetup::installSlovak(app);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Nastavenie pripojenia k databáze obyvateľov"));
    TfDBWizard wizard;
    wizard.show();
    return app.exec();
}
