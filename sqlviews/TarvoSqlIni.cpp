/*
 * Reads and writes the query tool's settings file as a TarvoSqlIni value through IniFile, with
 * window keys in the Form section and connection keys in Params. load fills a default-constructed
 * object, while each save method loads the file, overwrites only its own keys and saves it again.
 */
#include "TarvoSqlIni.h"

#include "IniFile.h"
#include "Installation.h"

namespace {
const QString kForm = QStringLiteral("Form");
const QString kParams = QStringLiteral("Params");
}

QString TarvoSqlIni::file()
{
    return Installation::filePath(QStringLiteral("tarvoSQL.ini"));
}

TarvoSqlIni TarvoSqlIni::load(const QString &file)
{
    // Each read passes the member's in-class default as its fallback, so a key missing from the
    // file leaves that default in place.
    TarvoSqlIni s;
    IniFile ini(file);
    ini.load();
    s.top = ini.intValue(kForm, QStringLiteral("Top"), s.top);
    s.left = ini.intValue(kForm, QStringLiteral("Left"), s.left);
    s.height = ini.intValue(kForm, QStringLiteral("Height"), s.height);
    s.width = ini.intValue(kForm, QStringLiteral("Width"), s.width);
    s.logHeight = ini.intValue(kForm, QStringLiteral("LogHeight"), s.logHeight);
    s.maximized = ini.boolValue(kForm, QStringLiteral("Maximized"), s.maximized);
    s.dataPath = ini.value(kParams, QStringLiteral("DataPath"), s.dataPath);
    s.connType = ini.intValue(kParams, QStringLiteral("ConnType"), s.connType);
    s.userName = ini.value(kParams, QStringLiteral("UserName"), s.userName);
    // StatementTimeout and Vydavatel are only read here; neither save method writes them.
    s.statementTimeout = ini.intValue(kParams, QStringLiteral("StatementTimeout"), s.statementTimeout);
    s.vydavatel = ini.value(kParams, QStringLiteral("Vydavatel"), s.vydavatel);
    return s;
}

bool TarvoSqlIni::saveForm(const QString &file) const
{
    // The file is loaded before any key is set, so the save starts from its current contents;
    // DataPath and ConnType are not set by this method.
    IniFile ini(file);
    ini.load();
    ini.setInt(kForm, QStringLiteral("Top"), top);
    ini.setInt(kForm, QStringLiteral("Left"), left);
    ini.setInt(kForm, QStringLiteral("Height"), height);
    ini.setInt(kForm, QStringLiteral("Width"), width);
    ini.setInt(kForm, QStringLiteral("LogHeight"), logHeight);
    ini.setBool(kForm, QStringLiteral("Maximized"), maximized);
    ini.setValue(kParams, QStringLiteral("UserName"), userName);
    return ini.save();
}

bool TarvoSqlIni::saveConnection(const QString &file) const
{
    IniFile ini(file);
    ini.load();
    // A blank path, or a ConnType outside 0 and 1 such as the unset 99, is skipped, so the value
    // already stored stays.
    if (!dataPath.trimmed().isEmpty())
        ini.setValue(kParams, QStringLiteral("DataPath"), dataPath);
    if (connType >= 0 && connType < 2)
        ini.setInt(kParams, QStringLiteral("ConnType"), connType);
    ini.setValue(kParams, QStringLiteral("UserName"), userName);
    return ini.save();
}
