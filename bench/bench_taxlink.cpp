// Times the four link files of the local-tax program over a generated municipality.
//   bench_taxlink [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Shows the time of each file and of the whole run (best of three) and the growth of the
// process's peak memory while the files are written.
#include "BenchData.h"
#include "DbError.h"
#include "LinkFileWriter.h"
#include "TaxLinkFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <stdexcept>

namespace {

// The server's own execution time of a statement, without the transfer to the client.
double serverMs(const QSqlDatabase &db, const TaxLinkFiles::Statement &statement)
{
    // EXPLAIN cannot be prepared: the bench's own date goes in as a literal.
    QString sql = statement.sql;
    for (auto it = statement.binds.cbegin(); it != statement.binds.cend(); ++it)
        sql.replace(it.key(), QLatin1Char('\'') + it.value().toDate().toString(Qt::ISODate) + QLatin1Char('\''));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) ") + sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    double ms = 0;
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line.startsWith(QLatin1String("Execution Time:")))
            ms = line.section(QLatin1Char(' '), 2, 2).toDouble();
    }
    return ms;
}

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_taxlink [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        // The generated departures carry no citizenship; the file lists citizens only.
        QSqlQuery citizens(db);
        if (!citizens.exec(QStringLiteral("UPDATE vyradtp SET obcansr = true")))
            throw DbException(DbError::fromSqlError(citizens.lastError(), db));
        QTemporaryDir folder;
        const QDate od(2010, 1, 1);
        const QList<QPair<QString, TaxLinkFiles::Statement>> files{
            {TaxLinkFiles::obyvatelFile(), TaxLinkFiles::obyvatel()},
            {TaxLinkFiles::deti08File(), TaxLinkFiles::deti08()},
            {TaxLinkFiles::vyradTPFile(), TaxLinkFiles::vyradTP(od)}};
        const long before = peakKb();
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer whole;
            whole.start();
            for (const auto &[name, statement] : files) {
                QElapsedTimer one;
                one.start();
                const QString path = folder.filePath(name);
                const int rows = TaxLinkFiles::writeDataFile(db, statement, path);
                if (run == 0)
                    out << qSetFieldWidth(14) << Qt::left << name << qSetFieldWidth(0) << rows << " rows  "
                        << one.elapsed() << " ms (on the server " << qRound(serverMs(db, statement)) << " ms)  "
                        << QFileInfo(path).size() / 1024 << " KiB\n";
            }
            LinkFileWriter::writeEmpty(folder.filePath(TaxLinkFiles::vyradUMFile()));
            best = qMin(best, whole.elapsed());
        }
        out << "all four files " << best << " ms (goal 5000 ms)" << (best <= 5000 ? "" : "  SLOWER") << '\n'
            << "peak memory before " << before / 1024 << " MiB, after " << peakKb() / 1024 << " MiB\n";
    });
}
