#include "AppSetup.h"
#include "EventsWiring.h"
#include "Installation.h"
#include "LindarIni.h"
#include "LindarApplication.h"
#include "MainMenu.h"
#include "MenuCommands.h"
#include "MeninyPanel.h"
#include "PrintsWiring.h"
#include "SingleInstance.h"
#include "StartupWiring.h"
#include "StartupChecks.h"
#include "TMainForm.h"
#include "TfOhlasTP.h"
#include "TfTP.h"
#include "TfTlacBeznEvid.h"
#include "TfDM.h"

int main(int argc, char *argv[])
{
    LindarApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lindar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LINDAR_VERSION));

    // A second copy ends at once, without a window or a message.
    SingleInstance guard(QStringLiteral("tarvo32_civan"));
    if (!guard.tryAcquire())
        return 0;

    AppSetup::start(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("Tarvo.Civan.Demo"));

    // The main window is visible before the data module runs the start-up checks and the login.
    TMainForm mainForm;
    mainForm.show();
    StartupChecks::SpustiKelmor(mainForm);
    TfDM dm;
    StartupWiring::installListPrinting();
    EventsWiring::install({[](QWidget *owner, const QString &rc1, const QString &rc2, const QString &druhPob) {
                               TfOhlasTP::open(owner, rc1, rc2, druhPob);
                           },
                           [](QWidget *owner, const QString &rc1, const QString &rc2, const QString &druhPob,
                              const QDate &datPrihl) { TfOhlasTP::open(owner, rc1, rc2, druhPob, datPrihl); }});
    PrintsWiring::install();
    // The frames' birth-number picker: the residents list of everybody.
    TfTP::installPicker();
    // "Meniny v obci" of the name-day panel opens the population list on the panel's day.
    mainForm.meniny->onMeninyVObci = &TfTlacBeznEvid::showMeninyVObci;
    QObject::connect(&dm, &TfDM::raConnectionClosed, &mainForm, [&mainForm] {
        mainForm.ClearRights();
        mainForm.SetMainMenu();
        mainForm.SetCaption();
    });
    StartupChecks checks(mainForm, ProgramIdentity::fromVersion(dm.SMVersionInfo1().FileVersion(),
                                                                dm.SMVersionInfo1().FileDatum()));
    checks.closeRAConnection = [&dm] { dm.RADisconnect(); };
    checks.SetPanelMeniny = [&mainForm] { mainForm.SetPanelMeniny(); };
    checks.meninyHost = LindarIni::load(Installation::lindarIni()).calendarServer;
    checks.DBOpen = [&mainForm] { mainForm.DBOpen(); };
    // "Prihlásenie do databázy" before the first login dialog runs the start-up chain again.
    MainMenu::instance()->startupChain = [&checks] { checks.LogIn(); };
    MenuCommands::install(*MainMenu::instance());
    checks.DataModuleCreate();
    return app.exec();
}
