/*
 * Reads and writes the export folder and the departures flag in one section of the installation's
 * ini file; after load, the folder always ends with a slash.
 */
#include "Exp4DaneSettings.h"

#include "IniFile.h"
#include "Installation.h"

#include <QFileInfo>

namespace {
const QString Section = QStringLiteral("Exp4Dane");
const QString KeyCesta = QStringLiteral("Cesta");
const QString KeyOdst = QStringLiteral("Odst");
}

QString Exp4DaneSettings::defaultFolder()
{
    return Installation::filePath(QStringLiteral("Export/"));
}

Exp4DaneSettings Exp4DaneSettings::load()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    Exp4DaneSettings s;
    s.cesta = ini.value(Section, KeyCesta).trimmed();
    // A blank folder, or one that no longer exists, falls back to the installation's Export
    // folder.
    if (s.cesta.isEmpty() || !QFileInfo(s.cesta).isDir())
        s.cesta = defaultFolder();
    // The trailing slash lets callers append a file name directly.
    if (!s.cesta.endsWith(QLatin1Char('/')))
        s.cesta += QLatin1Char('/');
    s.odst = ini.boolValue(Section, KeyOdst, false);
    return s;
}

bool Exp4DaneSettings::save(QString *error) const
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    ini.setValue(Section, KeyCesta, cesta);
    ini.setBool(Section, KeyOdst, odst);
    if (ini.save())
        return true;
    if (error)
        *error = ini.errorString();
    return false;
}
