#pragma once

#include <QString>
#include <QStringList>

// The built-in secrets of the suite, kept as settings in <root>/secrets.ini, a file only its owner
// can read. Every value has the default the existing dictionaries were made with; the connection
// wizard sets the installation's own passwords of a remote server. The values are never logged,
// shown, or passed on a command line.
class Secrets
{
public:
    static Secrets load();                 // from the installation root; defaults where unset
    static Secrets load(const QString &file);
    // The built-in values, the same on every installation.
    static Secrets defaults();

    QString adminPassword;                 // password of the database administrator AdsSys
    QString publicPassword;                // password of the dictionaries' user Public
    QString adminInitialPassword;          // initial password of the dictionary user Admin
    QString archivePassword;               // password of backup archives (default as AdsSys's)
    // PostgreSQL keeps no empty passwords: an empty password is set and sent as this stand-in,
    // the same on every computer of the installation, so that an empty password keeps working.
    QString emptyPasswordStandIn;

    // The passwords a restore tries, in order: the installation's archive password, then the
    // built-in one, so that archives made before the password was changed still open.
    QStringList archivePasswords() const;

    // Writes the file atomically, owner-only from the start; false when that is not possible.
    bool save(const QString &file) const;
    static QString defaultFile();
};
