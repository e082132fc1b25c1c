#include "AppSetup.h"

#include "Installation.h"
#include "StandardButtonTranslator.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace AppSetup {

void installSlovak(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_sk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    // Installed last, so asked first: the standard buttons' captions Qt's translation lacks.
    app.installTranslator(new StandardButtonTranslator(&app));
}

void start(QApplication &app)
{
    installSlovak(app);
    Installation::createDefaultFolders();
}

} // namespace AppSetup
