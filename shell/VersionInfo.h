#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// A program's identity as the start-up checks and the version record use it: the file version
// (four numbers with points), the build date ("dd.mm.yyyy") and the major and minor version.
struct ProgramIdentity
{
    QString fileVersion;
    QString buildDate;
    int major = 0;
    int minor = 0;

    // From a version of one to four numbers ("1.4.0" becomes "1.4.0.0") and a build date.
    static ProgramIdentity fromVersion(const QString &version, const QString &buildDate);
};

// The version and build date of the newest program that opened the databases of a data path.
struct VersionStamp
{
    QString version = QStringLiteral("0.0.0.0");
    QString date = QStringLiteral("31.12.1989");
};

namespace VersionInfo {
// Compares versions number by number ("1.10" is newer than "1.9"; a missing part counts as 0):
// negative, zero or positive.
int compareVersions(const QString &a, const QString &b);
// The first two numbers ("1.4.0.0" -> "1.4") compared the same way.
int compareMajorMinor(const QString &a, const QString &b);
QString majorMinor(const QString &version);
// "dd.mm.yyyy"; a date that does not parse counts as 30.12.1899.
QDate parseDate(const QString &text);
// True when program is older than the record: a smaller version, or the same with an earlier date.
bool isOlder(const VersionStamp &program, const VersionStamp &record);
}

// Where the version record of a data path lives: the file versioninfo.inf in the data path
// (private cluster), or the schema lindar_sys of the installation's database (remote server),
// which every workstation sees.
class VersionRecord
{
public:
    // The file record of a data path.
    static VersionRecord file(const QString &dataPath);
    // The database record, reached through an open connection to the installation's database.
    static VersionRecord database(const QSqlDatabase &db);

    // Missing values read as "0.0.0.0" and "31.12.1989".
    VersionStamp read() const;
    // Writes the stamp; throws DbException for a database failure, returns false when the file
    // cannot be written.
    bool write(const VersionStamp &stamp) const;

    const QString &filePath() const { return m_file; }

private:
    QString m_file;
    QString m_connection;
};
