/*
 * Parses, compares and stores program version stamps. ProgramIdentity::fromVersion pads a dotted
 * version to four numbers. The VersionInfo functions compare versions number by number and parse
 * dates with a fixed fallback. VersionRecord keeps one stamp either in an INI file in the data
 * path or in a table of the installation's PostgreSQL database, and it picks the place by whether
 * a connection name was set. read and write branch on that same test, so a record made by file()
 * never touches the database.
 */
#include "VersionInfo.h"

#include "DbError.h"
#include "IniFile.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

ProgramIdentity ProgramIdentity::fromVersion(const QString &version, const QString &buildDate)
{
    QStringList parts = version.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    ProgramIdentity id;
    id.fileVersion = parts.mid(0, 4).join(QLatin1Char('.'));
    id.buildDate = buildDate;
    id.major = parts.at(0).toInt();
    id.minor = parts.at(1).toInt();
    return id;
}

namespace VersionInfo {

namespace {
QList<qlonglong> numbers(const QString &version, int limit)
{
    QList<qlonglong> out;
    // Unlike fromVersion, empty parts are kept here and read as 0, so "1..4" gives 1, 0, 4.
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    for (const QString &p : parts) {
        if (out.size() == limit)
            break;
        out << p.trimmed().toLongLong();   // a part that is not a number counts as 0
    }
    return out;
}

int compareNumbers(const QString &a, const QString &b, int limit)
{
    const QList<qlonglong> x = numbers(a, limit), y = numbers(b, limit);
    const qsizetype n = std::max(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qlonglong l = x.value(i), r = y.value(i);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}
} // namespace

int compareVersions(const QString &a, const QString &b)
{
    return compareNumbers(a, b, 4);
}

int compareMajorMinor(const QString &a, const QString &b)
{
    return compareNumbers(a, b, 2);
}

QString majorMinor(const QString &version)
{
    const QList<qlonglong> n = numbers(version, 2);
    // "1.4.7" gives "1.4"; "7" gives "7.0" because the missing second number reads as 0.
    return QStringLiteral("%1.%2").arg(n.value(0)).arg(n.value(1));
}

QDate parseDate(const QString &text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
    // A missing or malformed date still orders, and it sorts before any date that parses.
    return d.isValid() ? d : QDate(1899, 12, 30);
}

bool isOlder(const VersionStamp &program, const VersionStamp &record)
{
    const int c = compareVersions(program.version, record.version);
    return c < 0 || (c == 0 && parseDate(program.date) < parseDate(record.date));
}

} // namespace VersionInfo

namespace {
const QString kSection = QStringLiteral("Lindar");
}

VersionRecord VersionRecord::file(const QString &dataPath)
{
    VersionRecord r;
    // Only the file path is set. m_connection stays empty, and read and write take that as the
    // file case.
    r.m_file = QDir(dataPath).filePath(QStringLiteral("versioninfo.inf"));
    return r;
}

VersionRecord VersionRecord::database(const QSqlDatabase &db)
{
    VersionRecord r;
    // Only the connection name is kept. read and write look the connection up by name each time,
    // so it must still be registered then.
    r.m_connection = db.connectionName();
    return r;
}

VersionStamp VersionRecord::read() const
{
    VersionStamp s;
    if (m_connection.isEmpty()) {
        IniFile ini(m_file);
        ini.load();
        s.version = ini.value(kSection, QStringLiteral("Version"), s.version);
        s.date = ini.value(kSection, QStringLiteral("Date"), s.date);
        return s;
    }
    // The second argument, false, asks Qt not to open the connection; the connection it finds is
    // used as it is.
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery probe(db);
    // to_regclass yields NULL rather than an error when the table is missing, so a database that
    // was never written reads as the default stamp instead of throwing.
    if (!probe.exec(QStringLiteral("SELECT to_regclass('lindar_sys.version_info') IS NOT NULL")))
        throw DbException(DbError::fromSqlError(probe.lastError(), db));
    if (!probe.next() || !probe.value(0).toBool())
        return s;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT version, date FROM lindar_sys.version_info WHERE section = :section"));
    q.bindValue(QStringLiteral(":section"), kSection);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    // section is the primary key, so at most one row comes back. A blank column keeps its default.
    if (q.next()) {
        if (!q.value(0).toString().trimmed().isEmpty())
            s.version = q.value(0).toString().trimmed();
        if (!q.value(1).toString().trimmed().isEmpty())
            s.date = q.value(1).toString().trimmed();
    }
    return s;
}

bool VersionRecord::write(const VersionStamp &stamp) const
{
    if (m_connection.isEmpty()) {
        IniFile ini(m_file);
        ini.load();
        ini.setValue(kSection, QStringLiteral("Version"), stamp.version);
        ini.setValue(kSection, QStringLiteral("Date"), stamp.date);
        return ini.save();
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // These run before every upsert, so the first write to a fresh database creates the schema and
    // the table. IF NOT EXISTS makes the repeats harmless.
    const QStringList statements{
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS lindar_sys"),
        QStringLiteral("REVOKE ALL ON SCHEMA lindar_sys FROM PUBLIC"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS lindar_sys.version_info ("
                       "section text PRIMARY KEY, version text NOT NULL, date text NOT NULL)"),
    };
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            throw DbException(DbError::fromSqlError(q.lastError(), db));
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO lindar_sys.version_info (section, version, date) "
                             "VALUES (:section, :version, :date) "
                             "ON CONFLICT (section) DO UPDATE SET version = EXCLUDED.version, date = EXCLUDED.date"));
    q.bindValue(QStringLiteral(":section"), kSection);
    q.bindValue(QStringLiteral(":version"), stamp.version);
    q.bindValue(QStringLiteral(":date"), stamp.date);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    // On the database side a failure always throws, so only the file branch can return false.
    return true;
}
