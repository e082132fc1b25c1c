#pragma once

#include <QString>

// The built-in secrets of the suite, kept as settings in <root>/secrets.ini, a file only its owner
// can read. Every value has the default the existing dictionaries were made with. The values are
// never logged, shown, or passed on a command line.
class Secrets
{
public:
    static Secrets load();                 // from the installation root; defaults where unset
    static Secrets load(const QString &file);

    QString adminPassword;                 // password of the database administrator AdsSys
    QString publicPassword;                // password of the dictionaries' user Public
    QString adminInitialPassword;          // initial password of the dictionary user Admin
    QString archivePassword;               // password of backup archives (default as AdsSys's)
    // PostgreSQL keeps no empty passwords: an empty password is set and sent as this stand-in,
    // the same on every computer of the installation, so that an empty password keeps working.
    QString emptyPasswordStandIn;

    // Writes the file with owner-only permissions; false when that is not possible.
    bool save(const QString &file) const;
    static QString defaultFile();
};
