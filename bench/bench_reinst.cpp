// Times the conversion of a version 1.3 municipality into version 1.4.
//   bench_reinst [inhabitants] [DataPath]
// Builds the generated municipality (default 100,000 inhabitants) as a version 1.3 dictionary,
// runs the conversion tool's whole run on it and reports the run's time (goal: under 60 s) and,
// per table, its rows and rows per second. Without a data path it makes a private server in a
// temporary folder and removes it afterwards.
#include "BenchData.h"
#include "CreatorConfig.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DictionaryLocator.h"
#include "Installation.h"
#include "LogListView.h"
#include "ReinstScripts.h"
#include "Secrets.h"
#include "TdmReinstDB14.h"
#include "TfReinstDB14.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// Runs one statement and turns a failure into a DbException built from the connection's last
// error. main catches it and prints the server text.
void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}

// Opens a connection under the given name as adssys, using the admin password from Secrets. The
// drop passes an empty schema.
QSqlDatabase admin(const QString &dataPath, const QString &database, const QString &schema, const QString &name)
{
    ConnectionSettings s;
    s.dataPath = dataPath;
    s.database = database;
    s.schema = schema;
    s.user = QStringLiteral("adssys");
    s.password = Secrets::load().adminPassword;
    return DbConnection::open(s, name);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout), err(stderr);
    BenchData::Counts counts;
    // The first argument is read with toInt(), so a non-number gives 0, which the check below
    // rejects.
    if (args.size() > 1)
        counts.inhabitants = args.at(1).toInt();
    // Exits with status 2 for a count that is not positive or for more than two arguments.
    if (counts.inhabitants <= 0 || args.size() > 3) {
        err << "usage: bench_reinst [inhabitants] [DataPath]\n";
        return 2;
    }
    BenchData::Workspace workspace(args.size() > 2 ? args.at(2) : QString());
    const QString dataPath = workspace.dataPath();
    // The municipality code is fixed, which makes the schema "obec_599999".
    const QString kodObce = QStringLiteral("599999");
    const QString schema = QStringLiteral("obec_") + kodObce;
    int status = 0;
    try {
        BenchData::startServer(dataPath);
        BenchData::createDictionary(CreatorConfig::codeLists(), DictionaryLocator::codeListPath(dataPath, 1, 4));
        BenchData::createDictionary(CreatorConfig::codeLists(), DictionaryLocator::codeListPath(dataPath, 1, 3));
        // Drops the schema in both databases so a repeated run starts without old data. The "drop"
        // connection is closed in each pass before its name is reused.
        for (const QString &database : {QStringLiteral("lindar13"), QStringLiteral("lindar14")}) {
            exec(admin(dataPath, database, {}, QStringLiteral("drop")), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
            DbConnection::close(QStringLiteral("drop"));
        }
        // This clock covers only building the version 1.3 data: creating the dictionary and
        // generating the inhabitants.
        QElapsedTimer timer;
        timer.start();
        ReinstScripts::createVersion13(DictionaryLocator::municipalityPath(dataPath, kodObce, 1, 3), 0);
        BenchData::generate(admin(dataPath, QStringLiteral("lindar13"), schema, QStringLiteral("old")), kodObce, counts);
        DbConnection::close(QStringLiteral("old"));
        out << "built version 1.3 with " << counts.inhabitants << " inhabitants in " << timer.elapsed() << " ms\n";

        // Overwrites Lindar.ini with the data path (given a trailing slash), ConnType=0 and a
        // single municipality entry for the fixed code.
        QFile ini(Installation::lindarIni());
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write Lindar.ini");
        ini.write(QStringLiteral("[Params]\nDataPath=%1/\nConnType=0\n[ZoznamObci]\n%2=Bench;00000000\n")
                      .arg(dataPath, kodObce)
                      .toUtf8());
        ini.close();

        TfReinstDB14 window;
        TdmReinstDB14 dm(window);
        window.setDataModule(&dm);
        window.PrepareDirectories();
        // Each table's line is added when its copy starts and completed when it ends.
        QList<qint64> added;
        // Holds the time each log line was last changed, indexed by row, next to the time it was
        // added.
        QList<qint64> changed;
        QElapsedTimer clock;
        clock.start();
        QAbstractItemModel *model = window.ListBoxLog->model();
        // A new log line at row first grows both lists to first+1 entries and stamps both with the
        // current time. A line that never changes therefore counts 0 ms.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int) {
            added.resize(first + 1);
            changed.resize(first + 1);
            added[first] = changed[first] = clock.nsecsElapsed();
        });
        // Only rows already recorded are updated, and only the top-left row of the changed range
        // is read.
        QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &index, const QModelIndex &) {
            if (index.row() < changed.size())
                changed[index.row()] = clock.nsecsElapsed();
        });
        // Restarting here makes every stamp relative to the start of Import(), and the total
        // measures Import() alone.
        clock.restart();
        dm.Import();
        const qint64 totalMs = clock.elapsed();

        // Captures the table name, the source count, the target count and the trailing status. For
        // example, "Osoby ( 500 zázn.) -> x ( 500 zázn.)...[OK]" yields Osoby, 500, 500 and [OK].
        static const QRegularExpression tableLine(QStringLiteral("^(\\S+)\\s+\\(\\s*(\\d+) zázn\\.\\) -> .*\\(\\s*(\\d+) zázn\\.\\)\\.\\.\\.(.*)$"));
        const QStringList lines = window.logLines();
        int tables = 0;
        bool allOk = true;
        // A line's index in logLines() is used as its row in the two time lists.
        for (int i = 0; i < lines.size(); ++i) {
            const auto m = tableLine.match(lines.at(i));
            if (!m.hasMatch())
                continue;
            ++tables;
            // Rows are taken from the target count, the third capture.
            const qint64 rows = m.captured(3).toLongLong();
            // value(i) gives 0 for an index that was never stamped, so such a table shows 0 ms and
            // 0 rows per second.
            const double ms = (changed.value(i) - added.value(i)) / 1e6;
            allOk = allOk && m.captured(4) == QLatin1String("[OK]");
            // Rows per second are rows × 1000 / ms: 50,000 rows in 2,500 ms prints 20000.
            out << qSetFieldWidth(10) << Qt::left << m.captured(1) << qSetFieldWidth(8) << Qt::right << rows
                << qSetFieldWidth(0) << " rows " << qSetFieldWidth(9) << qRound(ms) << qSetFieldWidth(0) << " ms "
                << qSetFieldWidth(10) << (ms > 0 ? qRound64(rows * 1000.0 / ms) : 0) << qSetFieldWidth(0) << " rows/s  "
                << m.captured(4) << '\n';
        }
        // Besides every status being [OK], the number of matched table lines must equal the number
        // of tables in the copy order.
        allOk = allOk && tables == TdmReinstDB14::copyOrder().size();
        // This goal is strict (under 60000 ms), while the other benches accept a time equal to the
        // goal.
        out << "conversion run " << totalMs << " ms (goal 60000 ms)" << (totalMs < 60000 ? "" : "  SLOWER")
            << (allOk ? "" : "  NOT EVERY TABLE [OK]") << '\n';
        // On failure, prints the whole log to stderr and exits with status 1.
        if (!allOk) {
            for (const QString &line : lines)
                err << line << '\n';
            status = 1;
        }
    } catch (const DbException &e) {
        err << e.error().serverText << '\n';
        status = 1;
    } catch (const std::exception &e) {
        err << e.what() << '\n';
        status = 1;
    }
    return status;
}
