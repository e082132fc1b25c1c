// Times the residents-list views and the address view over a generated municipality.
//   bench_views [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Each view is read whole, every column of every row fetched by the client; the best of five runs
// counts. The server's own execution time is shown beside it.
#include "BenchData.h"
#include "DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <stdexcept>

namespace {

struct Timing { qint64 bestMs; int rows; double serverMs; };

// The server's own execution time of the whole view, without the transfer to the client.
double serverTime(const QSqlDatabase &db, const QString &view)
{
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < 5; ++run) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) SELECT * FROM %1").arg(view)))
            throw DbException(DbError::fromSqlError(q.lastError(), db));
        while (q.next()) {
            const QString line = q.value(0).toString();
            if (line.startsWith(QLatin1String("Execution Time:")))
                best = qMin(best, line.section(QLatin1Char(' '), 2, 2).toDouble());
        }
    }
    return best;
}

Timing readWhole(const QSqlDatabase &db, const QString &view)
{
    Timing t{std::numeric_limits<qint64>::max(), 0, serverTime(db, view)};
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT * FROM %1").arg(view)))
            throw DbException(DbError::fromSqlError(q.lastError(), db));
        int rows = 0;
        const int columns = q.record().count();
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                q.value(c);
            ++rows;
        }
        t.bestMs = qMin(t.bestMs, timer.elapsed());
        t.rows = rows;
    }
    return t;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_views [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        const QList<QPair<QString, qint64>> views{{"v_TP", 500}, {"v_PP", 500}, {"v_TP_PP_cTP_Dist", 500}, {"v_Adresy", 200}};
        for (const auto &[view, goalMs] : views) {
            const Timing t = readWhole(db, view);
            out << qSetFieldWidth(18) << Qt::left << view << qSetFieldWidth(0) << t.rows << " rows  " << t.bestMs
                << " ms, on the server " << qRound(t.serverMs) << " ms  (goal " << goalMs << " ms)" << (t.bestMs <= goalMs ? "" : "  SLOWER") << '\n';
        }
    });
}
