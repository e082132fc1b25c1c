#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

// One table of a backup as its manifest describes it.
struct BackupTable
{
    QString table;        // the register's spelling: "Osoby", "cTP"
    QString entry;        // the archive entry: "Osoby_14.csv"
    QStringList columns;  // as the server names them, in the file's order
    qint64 rows = 0;
    QByteArray sha256;
};

// manifest.json of a backup archive: what was archived, from which municipality and version.
struct BackupManifest
{
    static constexpr int kFormat = 1;
    int format = kFormat;
    QString kodObce;
    QString dictionaryVersion;   // "1.4"
    QString programVersion;
    QDateTime created;
    QList<BackupTable> tables;

    static QString fileName() { return QStringLiteral("manifest.json"); }
    QByteArray toJson() const;
    // Throws std::runtime_error when the text is no manifest.
    static BackupManifest fromJson(const QByteArray &json);
    const BackupTable *find(const QString &table) const;
};

// The archived office row: what the restore checks before anything is deleted.
struct ArchivedOcu
{
    bool hasRow = false;
    std::optional<int> versionMajor, versionMinor;
    QString kodObce;   // empty when NULL
};

// Reading the municipality's tables into CSV files and writing them back, on the connection's own
// server handle. No UI: failures are thrown (DbException from the server, std::runtime_error for
// files).
namespace BackupStore {

// The archive entry of a table: its register spelling, "_", major and minor, ".csv".
QString entryName(const QString &table, int major, int minor);
// The tables a restore writes, parents first.
const QStringList &restoreOrder();

// The columns a copy carries (in the table's order, without generated ones), as the server names them.
QStringList columnsOf(const QSqlDatabase &db, const QString &table);
// The size of the municipality's tables on the server, indexes included.
qint64 dictionarySize(const QSqlDatabase &db);

// Copies the tables (server names) into workFolder, each to entryName(), all from one
// consistent snapshot (one REPEATABLE READ READ ONLY transaction). before(i) runs before table i
// is read, after(i, file) after it was written. Returns the manifest's tables.
QList<BackupTable> copyOut(const QSqlDatabase &db, const QStringList &tables, const QString &workFolder, int major,
                           int minor, const std::function<void(int)> &before,
                           const std::function<void(int, const QString &)> &after);

// Reads the header and the first row of the archived OcU copy; nullopt when the file is missing.
// Throws std::runtime_error when it cannot be read as CSV.
std::optional<ArchivedOcu> readOcu(const QString &file);

// What the restore reports while it runs.
struct RestoreProgress
{
    std::function<void()> emptying;                            // before the emptying
    std::function<void(bool ok)> emptied;                      // EmptyTables answered
    std::function<void(int index, const QString &table)> tableStarted;
    std::function<void(int index, double fraction)> tableBytes;
    std::function<void(int index, qint64 rows)> tableDone;
    std::function<void()> checking;                            // before the references are checked
    std::function<void()> checked;
};

// Replaces the register by the extracted copies, in one transaction: triggers off, every table
// emptied, the tables of the manifest copied back in restoreOrder(), each row count compared with
// the manifest, every reference checked over all rows at once (not row by row while copying), the
// building cards' numbering moved past the restored ones, triggers on, commit.
// Any failure rolls everything back and is thrown (DbException, or std::runtime_error for a
// count unlike the manifest's or an unreadable file). lockWaitMs bounds the wait for a table
// another workstation holds.
void restore(const QSqlDatabase &db, const BackupManifest &manifest, const QString &workFolder,
             const RestoreProgress &progress, int lockWaitMs = 10000);

}
