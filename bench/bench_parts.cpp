// Times a change of the code of the part of the municipality with the most addresses, as the
// part's dialog saves it: the rename cascades to its streets, addresses and district rules, and
// the address trigger recomputes every moved address's electoral district.
//   bench_parts [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
#include "BenchData.h"
#include "DbError.h"
#include "TfCastiObceDetail.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <stdexcept>

namespace {

QSqlQuery run(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q;
}

// Saves the part under a new code; returns the time taken in ms.
qint64 changeCode(const QSqlDatabase &db, const QString &from, const QString &to)
{
    QSqlQuery part = run(db, QStringLiteral("SELECT NazCObce, TrPor, cKU, LenAKU FROM CastiObc WHERE IdCObce = '%1'").arg(from));
    if (!part.next())
        throw std::runtime_error("part not found");
    QSqlQuery q(db);
    q.prepare(TfCastiObceDetail::mergeStatement(true));
    q.bindValue(QStringLiteral(":ParOrig"), from);
    q.bindValue(QStringLiteral(":IdCObce"), to);
    q.bindValue(QStringLiteral(":NazCObce"), part.value(0));
    q.bindValue(QStringLiteral(":TrPor"), part.value(1));
    q.bindValue(QStringLiteral(":cKU"), part.value(2));
    q.bindValue(QStringLiteral(":LenAKU"), part.value(3));
    q.bindValue(QStringLiteral(":NazCObceMen"), QVariant(QMetaType(QMetaType::QString)));
    QElapsedTimer timer;
    timer.start();
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return timer.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_parts [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        // Districts by rules, so that every moved address is recomputed.
        run(db, QStringLiteral("UPDATE OcU SET OkrskyDef = 1"));
        QSqlQuery biggest = run(db, QStringLiteral("SELECT IdCObce, count(*) FROM Adresy GROUP BY IdCObce "
                                                   "ORDER BY count(*) DESC LIMIT 1"));
        if (!biggest.next())
            throw std::runtime_error("no addresses");
        const QString part = biggest.value(0).toString().trimmed();
        const int addresses = biggest.value(1).toInt();
        QSqlQuery free = run(db, QStringLiteral("SELECT lpad((max(IdCObce::int) + 1)::text, 4, '0') FROM CastiObc"));
        free.next();
        const QString spare = free.value(0).toString();
        qint64 best = std::numeric_limits<qint64>::max();
        QString current = part;
        for (int i = 0; i < 5; ++i) {
            const QString next = current == part ? spare : part;
            best = qMin(best, changeCode(db, current, next));
            current = next;
        }
        out << "part " << part << " with " << addresses << " addresses renamed in " << best
            << " ms (best of 5; goal 2000 ms)" << (best <= 2000 ? "" : "  SLOWER") << '\n';
    });
}
