#pragma once

#include "DbError.h"
#include "PgRows.h"
#include "SnapshotCursor.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <limits>

// The server's own time of a list's statement, as the list benchmarks print it beside their own.
namespace BenchServer {

struct ServerCost { double ms = 0; double planning = 0; QString plan; };

// The server's time for a statement (best of the runs): its planning and its execution, both as
// EXPLAIN (ANALYZE) gives them, under the settings a list's snapshot runs with; and its top plan
// nodes.
inline ServerCost explain(const QSqlDatabase &db, const QString &sql, int runs = 3)
{
    ServerCost cost{std::numeric_limits<double>::max(), 0, {}};
    for (int run = 0; run < runs; ++run) {
        QSqlQuery q(db);
        const QStringList settings = SnapshotCursor::plannerSettings() + PgRows::wholeResultSettings();
        if (!q.exec(QStringLiteral("BEGIN READ ONLY; ") + settings.join(QStringLiteral("; "))))
            throw DbException(DbError::fromSqlError(q.lastError(), db));
        const bool ran = q.exec(QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) ") + sql);
        const QSqlError error = q.lastError();
        QStringList nodes;
        double planning = 0, execution = 0;
        while (ran && q.next()) {
            const QString line = q.value(0).toString();
            if (line.startsWith(QLatin1String("Planning Time:")))
                planning = line.section(QLatin1Char(' '), 2, 2).toDouble();
            if (line.startsWith(QLatin1String("Execution Time:")))
                execution = line.section(QLatin1Char(' '), 2, 2).toDouble();
            static const QRegularExpression node(QStringLiteral("^\\s*(->\\s*)?([A-Za-z][A-Za-z -]+?)\\s+(on|using|\\(cost)"));
            if (const auto m = node.match(line); m.hasMatch() && nodes.size() < 4)
                nodes << m.captured(2).trimmed();
        }
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        if (!ran)
            throw DbException(DbError::fromSqlError(error, db));
        if (execution < cost.ms) {
            cost.ms = execution;
            cost.planning = planning;
        }
        cost.plan = nodes.join(QStringLiteral(" > "));
    }
    return cost;
}

} // namespace BenchServer
