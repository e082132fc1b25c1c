// Times the recomputation of every address's electoral district that a change of the district
// rules asks for: sp_Okrsky_Def, as the database maintenance calls it, with 50 rules over parts
// and streets of a generated municipality.
//   bench_okrsky_def [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
#include "BenchData.h"
#include "DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace {

QSqlQuery run(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_okrsky_def [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        run(db, QStringLiteral("UPDATE OcU SET OkrskyDef = 1"));
        run(db, QStringLiteral("DELETE FROM Okr_Def"));
        // 50 rules: every part's houses split into even and odd, then street rules of both
        // number kinds, cycling over the parts and streets the register has.
        run(db, QStringLiteral(
                    "INSERT INTO Okr_Def (Pc, IdentUl, IdCObce, IdUlica, CisDomu_Od, CisDomu_Do, CisDomu_P, CisDomu_N, Okrsok) "
                    "SELECT lpad(n::text, 2, '0'), n % 3, "
                    "CASE WHEN n % 3 = 0 THEN (SELECT IdCObce FROM CastiObc ORDER BY IdCObce "
                    "  OFFSET (n % (SELECT count(*) FROM CastiObc)) LIMIT 1) END, "
                    "CASE WHEN n % 3 <> 0 THEN (SELECT IdUlica FROM Ulice ORDER BY IdUlica "
                    "  OFFSET (n % (SELECT count(*) FROM Ulice)) LIMIT 1) END, "
                    "1 + (n % 5) * 10, 200 + n * 20, n % 2 = 0, true, 1 + n % 20 "
                    "FROM generate_series(1, 50) n"));
        QSqlQuery count = run(db, QStringLiteral("SELECT count(*) FROM Adresy"));
        count.next();
        const int addresses = count.value(0).toInt();
        qint64 best = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            run(db, QStringLiteral("SELECT sp_Okrsky_Def()"));
            best = qMin(best, timer.elapsed());
        }
        QSqlQuery assigned = run(db, QStringLiteral("SELECT count(*) FROM Adresy WHERE Okrsok IS NOT NULL"));
        assigned.next();
        out << addresses << " addresses recomputed by 50 rules in " << best << " ms (best of 3; goal 2000 ms), "
            << assigned.value(0).toInt() << " with a district" << (best <= 2000 ? "" : "  SLOWER") << '\n';
    });
}
