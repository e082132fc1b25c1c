#pragma once

#include <QString>
#include <QStringList>

// Where an installation of the suite lives. The root holds Lindar.ini, ads.ini, DEFAULT/, REPORT/,
// LOGS/ and the rest; by default it is the programs' own folder. The environment variable
// LINDAR_ROOT overrides it (tests always do). Programs are started from programDir(), never
// from the current folder.
namespace Installation {
QString root();
QString programDir();
QString filePath(const QString &relative);   // root() + "/" + relative
QString lindarIni();
// The folders of the root the programs propose or write to by default: Archiv (backups), Export,
// LOGS, SQL (query files), TEMP and XML.
QStringList defaultFolders();
// Creates those of them that are missing (a program's start); a root the user cannot write to
// keeps what it has.
void createDefaultFolders();
}
