// Times the labour-office confirmation's list of the residents at one address over a generated
// municipality (goal: 0.3 s).
//   bench_upsvar [inhabitants] [DataPath]
// The address with the most residents is listed with the statement and bound values the form
// uses; the best of five runs counts.
#include "BenchData.h"
#include "DbError.h"
#include "ReportData.h"
#include "TfUPSVaR.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <stdexcept>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_upsvar [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT coalesce(btrim(NazCObce), ''), coalesce(btrim(CisDomu::text), ''), "
                                   "coalesce(btrim(NazUlica), ''), coalesce(btrim(CisOrien::text), ''), "
                                   "coalesce(btrim(CisOrienZn), ''), coalesce(btrim(CisByt), ''), count(*) "
                                   "FROM v_TlacZozn_TPP GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 7 DESC LIMIT 1")))
            throw DbException(DbError::fromSqlError(q.lastError(), db));
        if (!q.next())
            throw std::runtime_error("no residents");
        const QVariantMap values{{QStringLiteral(":NazCObce"), q.value(0)}, {QStringLiteral(":CisDomu"), q.value(1)},
                                 {QStringLiteral(":NazUlica"), q.value(2)}, {QStringLiteral(":CisOrien"), q.value(3)},
                                 {QStringLiteral(":CisOrienZn"), q.value(4)}, {QStringLiteral(":CisByt"), q.value(5)}};
        qint64 best = std::numeric_limits<qint64>::max();
        int rows = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            rows = ReportData::fromSql(db, TfUPSVaR::zoznamSql(), values)->rowCount();
            best = qMin(best, timer.elapsed());
        }
        out << "residents at the fullest address: " << rows << " rows in " << best
            << " ms (best of 5; goal 300 ms)" << (best <= 300 ? "" : "  SLOWER") << '\n';
    });
}
