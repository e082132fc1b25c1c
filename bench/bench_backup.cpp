// Times the backup and the restore of a generated municipality against pg_dump / pg_restore.
//   bench_backup [inhabitants] [DataPath]
// Backup: every table copied as CSV from one snapshot, then zipped with AES-256 and read back
// (what "Spustiť zálohovanie" does). Restore: the archive unzipped and checked, then the register
// replaced in one transaction (what "Spustiť obnovu" does). The same run times pg_dump -Fc of the
// municipality's schema and pg_restore --data-only of that dump into the emptied tables. Goals:
// each under 10 s for 100,000 inhabitants and within 3x of its pg_ counterpart.
#include "BackupStore.h"
#include "BenchData.h"
#include "DbConnection.h"
#include "DbError.h"
#include "LocalServer.h"
#include "Secrets.h"
#include "ZipArchive.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <stdexcept>

namespace {

// Lists the ordinary tables (relkind 'r') of the current schema in name order, leaving out names
// that begin with "dict_". The underscore is escaped because LIKE would otherwise let it match any
// character. A failing query throws DbException.
QStringList tables(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace "
                               "AND relkind = 'r' AND relname NOT LIKE 'dict\\_%' ORDER BY relname")))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Runs a PostgreSQL tool on the private server; the password goes through the environment.
qint64 runTool(const QString &dataPath, const QString &tool, const QStringList &arguments)
{
    // The server configuration is read only to learn the tool folder and the socket directory. The
    // timer starts just before the process, so the setup is not counted.
    const Secrets secrets = Secrets::load();
    LocalServerConfig config = LocalServerConfig::fromSettings(dataPath, secrets.adminPassword);
    LocalServer server(config);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), secrets.adminPassword);
    p.setProcessEnvironment(env);
    QStringList args{QStringLiteral("-h"), server.socketDir(), QStringLiteral("-U"), QStringLiteral("adssys")};
    args << arguments;
    QElapsedTimer timer;
    timer.start();
    p.start(QDir(config.binDir).filePath(tool), args);
    // The wait allows 600000 ms, which is ten minutes. A timeout, a crash or a nonzero exit code
    // throws with the tool's standard error text.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error((tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError()))
                                     .toStdString());
    return timer.elapsed();
}

// Prints one result line. The ratio is ms divided by the reference, or 0 when the reference is 0.
// For example, 4200 ms against 1500 ms gives 2.80, which meets both goals. 4600 ms against 1500 ms
// gives 3.07, which is marked MISSED.
void line(QTextStream &out, const QString &what, qint64 ms, qint64 reference, const QString &referenceName)
{
    const double ratio = reference > 0 ? double(ms) / reference : 0;
    // The label is left-aligned in a field of 10 characters, and the width is reset to 0 before
    // the numbers.
    out << qSetFieldWidth(10) << Qt::left << what << qSetFieldWidth(0) << ms << " ms   " << referenceName << ' '
        << reference << " ms   ratio " << QString::number(ratio, 'f', 2) << "   (goal: under 10000 ms and 3x)"
        << (ms < 10000 && ratio <= 3.0 ? "" : "  MISSED") << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout), err(stderr);
    BenchData::Counts counts;
    if (args.size() > 1)
        counts.inhabitants = args.at(1).toInt();
    if (counts.inhabitants <= 0 || args.size() > 3) {
        err << "usage: bench_backup [inhabitants] [DataPath]\n";
        return 2;
    }
    // An empty path lets the workspace make a private server of its own.
    BenchData::Workspace workspace(args.size() > 2 ? args.at(2) : QString());
    const QString kodObce = QStringLiteral("599998");
    const QString schema = QStringLiteral("obec_") + kodObce;
    int status = 0;
    try {
        QSqlDatabase db = workspace.open(kodObce, QStringLiteral("bench"));
        QElapsedTimer timer;
        timer.start();
        BenchData::generate(db, kodObce, counts);
        // Statistics and space are refreshed after generation and before anything is timed. The
        // result of this statement is not checked.
        QSqlQuery(db).exec(QStringLiteral("VACUUM ANALYZE"));
        out << "generated " << counts.inhabitants << " inhabitants in " << timer.elapsed() << " ms, tables "
            << BackupStore::dictionarySize(db) << " bytes\n";

        QTemporaryDir work;
        QTemporaryDir target;
        const QString archive = target.filePath(QStringLiteral("arc.zip"));
        const QString password = Secrets::load().archivePassword;

        // Backup, as the form does it.
        timer.restart();
        BackupManifest manifest;
        manifest.kodObce = kodObce;
        manifest.dictionaryVersion = QStringLiteral("1.4");
        // Tables are copied into the work folder. The 1 and 4 passed here are the same ones given
        // to entryName at restore, so the extracted entry names match the copied ones.
        manifest.tables = BackupStore::copyOut(db, tables(db), work.path(), 1, 4, {}, {});
        // The copy time is kept separately; backupMs includes it, so the archive time is the
        // difference.
        const qint64 copiedMs = timer.elapsed();
        QList<ZipArchive::Entry> entries;
        for (const BackupTable &t : manifest.tables)
            entries << ZipArchive::Entry{t.entry, work.filePath(t.entry), t.sha256};
        const QByteArray json = manifest.toJson();
        // The manifest is written next to the table files. Its hash is computed from the JSON in
        // memory, not read back from the file.
        QFile m(work.filePath(BackupManifest::fileName()));
        if (!m.open(QIODevice::WriteOnly) || m.write(json) != json.size())
            throw std::runtime_error("manifest");
        m.close();
        entries << ZipArchive::Entry{BackupManifest::fileName(), m.fileName(),
                                     QCryptographicHash::hash(json, QCryptographicHash::Sha256)};
        ZipArchive::write(archive, entries, password);
        const qint64 backupMs = timer.elapsed();
        out << "backup: tables copied in " << copiedMs << " ms, archive written and verified in " << backupMs - copiedMs
            << " ms\n";
        // The work folder is emptied so that the restore reads only what comes out of the archive.
        for (const QFileInfo &f : QDir(work.path()).entryInfoList(QDir::Files))
            QFile::remove(f.absoluteFilePath());

        const QString dump = target.filePath(QStringLiteral("dump.fc"));
        // pg_dump writes the municipality's schema in custom format to dump.fc from database
        // lindar14.
        const qint64 dumpMs = runTool(workspace.dataPath(), QStringLiteral("pg_dump"),
                                      {QStringLiteral("-Fc"), QStringLiteral("-n"), schema, QStringLiteral("-f"), dump,
                                       QStringLiteral("lindar14")});

        // Restore, as the form does it.
        timer.restart();
        // The entries wanted are the manifest plus one per table, in restore order.
        QStringList names{BackupManifest::fileName()};
        for (const QString &t : BackupStore::restoreOrder())
            names << BackupStore::entryName(t, 1, 4);
        ZipArchive::extract(archive, names, work.path(), password);
        const qint64 extractedMs = timer.elapsed();
        QFile mf(work.filePath(BackupManifest::fileName()));
        if (!mf.open(QIODevice::ReadOnly))
            throw std::runtime_error("manifest missing");
        // Where the replacing goes: the emptying, then each table.
        BackupStore::RestoreProgress steps;
        QStringList stepTimes;
        qint64 mark = 0;
        // Each callback records the time since `mark` and then moves `mark` forward, so every step
        // shows its own duration. For example, a table done at 470 ms after a mark at 120 ms shows
        // 350.
        steps.emptying = [&] { mark = timer.elapsed(); };
        steps.emptied = [&](bool) { stepTimes << QStringLiteral("emptied %1").arg(timer.elapsed() - mark); mark = timer.elapsed(); };
        steps.tableDone = [&](int i, qint64 rows) {
            stepTimes << QStringLiteral("%1 %2 rows %3").arg(BackupStore::restoreOrder().at(i)).arg(rows).arg(timer.elapsed() - mark);
            mark = timer.elapsed();
        };
        BackupStore::restore(db, BackupManifest::fromJson(mf.readAll()), work.path(), steps);
        out << "restore steps (ms): " << stepTimes.join(QStringLiteral(", ")) << '\n';
        // restoreMs counts from the timer restart, so it includes the extraction. The replacing
        // time is the difference.
        const qint64 restoreMs = timer.elapsed();
        out << "restore: archive extracted and checked in " << extractedMs << " ms, register replaced in "
            << restoreMs - extractedMs << " ms\n";

        // The tables are emptied so that pg_restore --data-only loads into empty tables, like the
        // restore above.
        QSqlQuery(db).exec(QStringLiteral("SELECT OK FROM EmptyTables()"));
        QStringList restoreArgs{QStringLiteral("--data-only"), QStringLiteral("--disable-triggers"),
                                QStringLiteral("--single-transaction"), QStringLiteral("-n"), schema};
        // The table names are lower-cased for -t because PostgreSQL stores unquoted names folded
        // to lower case.
        for (const QString &t : BackupStore::restoreOrder())
            restoreArgs << QStringLiteral("-t") << t.toLower();
        restoreArgs << QStringLiteral("-d") << QStringLiteral("lindar14") << dump;
        const qint64 pgRestoreMs = runTool(workspace.dataPath(), QStringLiteral("pg_restore"), restoreArgs);

        out << "archive " << QFileInfo(archive).size() << " bytes (AES-256), pg_dump -Fc " << QFileInfo(dump).size()
            << " bytes\n";
        line(out, QStringLiteral("backup"), backupMs, dumpMs, QStringLiteral("pg_dump -Fc"));
        line(out, QStringLiteral("restore"), restoreMs, pgRestoreMs, QStringLiteral("pg_restore"));
    } catch (const std::exception &e) {
        err << "failed: " << e.what() << '\n';
        status = 1;
    }
    // The named connection is closed after both a success and a failure.
    DbConnection::close(QStringLiteral("bench"));
    return status;
}
