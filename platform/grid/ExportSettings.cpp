/*
 * Reads and writes the export dialog's choices in export.ini under the installation, in the Params
 * and CSV sections. load() repairs each value it reads; save() reads the existing file first, then
 * sets its five keys and writes it back.
 */
#include "ExportSettings.h"

#include "IniFile.h"
#include "Installation.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString SectionParams = QStringLiteral("Params");
const QString SectionCsv = QStringLiteral("CSV");
}

QString ExportSettings::defaultFolder()
{
    return Installation::filePath(QStringLiteral("Export/"));
}

QString ExportSettings::filePath()
{
    return Installation::filePath(QStringLiteral("export.ini"));
}

ExportSettings ExportSettings::load()
{
    IniFile ini(filePath());
    ini.load();
    ExportSettings s;
    s.cesta = ini.value(SectionParams, QStringLiteral("Cesta"), defaultFolder());
    // A missing or non-folder path falls back to the default folder.
    if (s.cesta.isEmpty() || !QFileInfo(s.cesta).isDir())
        s.cesta = defaultFolder();
    // Example: "D:/Out" becomes "D:/Out/", keeping the rule that the folder ends with "/".
    if (!s.cesta.endsWith(QLatin1Char('/')))
        s.cesta += QLatin1Char('/');
    s.suborT = ini.intValue(SectionParams, QStringLiteral("SuborT"), Excel);
    // Example: SuborT=5 becomes Excel (0); csvId below gets the same treatment with 1.
    if (s.suborT < Excel || s.suborT > Csv)
        s.suborT = Excel;
    s.otvorS = ini.boolValue(SectionParams, QStringLiteral("OtvorS"), false);
    s.csvId = ini.intValue(SectionCsv, QStringLiteral("csvId"), 1);
    if (s.csvId < 0 || s.csvId > 1)
        s.csvId = 1;
    s.csvQStr = ini.boolValue(SectionCsv, QStringLiteral("csvQStr"), true);
    return s;
}

void ExportSettings::save() const
{
    IniFile ini(filePath());
    ini.load();
    ini.setValue(SectionParams, QStringLiteral("Cesta"), cesta);
    ini.setInt(SectionParams, QStringLiteral("SuborT"), suborT);
    ini.setBool(SectionParams, QStringLiteral("OtvorS"), otvorS);
    ini.setInt(SectionCsv, QStringLiteral("csvId"), csvId);
    ini.setBool(SectionCsv, QStringLiteral("csvQStr"), csvQStr);
    ini.save();
}
