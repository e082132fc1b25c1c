#pragma once

#include <QString>

// Where an installation of the suite lives. The root holds Lindar.ini, ads.ini, DEFAULT/, REPORT/,
// LOGS/ and the rest; by default it is the programs' own folder. The environment variable
// LINDAR_ROOT overrides it (tests always do). Programs are started from programDir(), never
// from the current folder.
namespace Installation {
QString root();
QString programDir();
QString filePath(const QString &relative);   // root() + "/" + relative
QString lindarIni();
}
