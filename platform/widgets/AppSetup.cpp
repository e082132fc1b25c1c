#include "AppSetup.h"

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
}

} // namespace AppSetup
