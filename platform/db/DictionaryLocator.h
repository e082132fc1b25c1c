#pragma once

#include <QString>

// A dictionary path names one dictionary of an installation:
//   <DataPath>/Lindar-14/<KodObce>/Lindar.add   inhabitants of one municipality
//   <DataPath>/Lindar-14/Kodrix.add             the shared code lists
// (only the part before the first ";" counts, so an alias value ending in ";D" works too).
// Every dictionary of one data path and version is a schema of one database.
struct DictionaryLocation
{
    enum class Kind { Invalid, Municipality, CodeLists };
    Kind kind = Kind::Invalid;
    QString dataPath;     // the folder that holds "Lindar-14"
    QString versionDir;   // "Lindar-14"
    QString kodObce;      // six digits, municipalities only
    QString database;     // "lindar14"
    QString schema;       // "obec_523500" or "linktokodrix"

    bool isValid() const { return kind != Kind::Invalid; }
};

namespace DictionaryLocator {
DictionaryLocation locate(const QString &dictionaryPath);
QString pathBeforeSemicolon(const QString &text);
QString municipalityPath(const QString &dataPath, const QString &kodObce, int major = 1, int minor = 4);
QString codeListPath(const QString &dataPath, int major = 1, int minor = 4);
bool isMunicipalityCode(const QString &code);
}
