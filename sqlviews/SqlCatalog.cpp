/*
 * Reads the current schema's catalog and returns names in the register's spelling from
 * DictionaryNames. Every query goes through run, which prepares, binds and executes on the given
 * connection and turns any failure into a DbException. viewsSelect only builds SQL text for a
 * caller to run, with the register spelling carried inline.
 */
#include "SqlCatalog.h"

#include "DbError.h"
#include "DictionaryNames.h"
#include "SqlQuote.h"

#include <QSqlError>
#include <QSqlQuery>

namespace SqlCatalog {

namespace {
// A subquery for the oid of current_schema(). It is spliced in as %1 so every catalog query looks
// at the same schema.
const QString kSchema = QStringLiteral("(SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema())");

QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q;
}
}

QStringList tables(const QSqlDatabase &db)
{
    // Kinds r and p take ordinary and partitioned tables. The escaped underscore makes dict_ a
    // literal prefix, so a table named dictx stays in.
    QSqlQuery q = run(db, QStringLiteral("SELECT c.relname FROM pg_class c WHERE c.relnamespace = %1 "
                                         "AND c.relkind IN ('r', 'p') AND c.relname NOT LIKE 'dict\\_%' "
                                         "ORDER BY c.relname").arg(kSchema));
    QStringList out;
    while (q.next())
        out << DictionaryNames::tableName(q.value(0).toString());
    // Sorted again because the register spelling can order names differently from the server's
    // names.
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return out;
}

QStringList fields(const QSqlDatabase &db, const QString &table)
{
    // The table is matched by its lowered name. attnum > 0 drops system columns, and an unknown
    // table yields no rows.
    QSqlQuery q = run(db, QStringLiteral("SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                         "WHERE c.relnamespace = %1 AND c.relname = lower(:t) "
                                         "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum").arg(kSchema),
                      {{QStringLiteral(":t"), table}});
    QStringList out;
    while (q.next())
        out << DictionaryNames::fieldName(q.value(0).toString());
    return out;
}

QString viewsSelect()
{
    // The register's spelling of the names comes along as a list of pairs.
    QStringList spelled;
    for (const QString &name : DictionaryNames::viewNames())
        spelled << QStringLiteral("(%1, %2)").arg(SqlQuote::literal(name.toLower()), SqlQuote::literal(name));
    return QStringLiteral("SELECT coalesce(s.spelled, c.relname::text) AS Name, pg_get_viewdef(c.oid, true) AS View_Stmt, "
                          "obj_description(c.oid, 'pg_class') AS Comment FROM pg_class c "
                          "LEFT JOIN (VALUES %2) AS s(server, spelled) ON s.server = c.relname::text "
                          "WHERE c.relnamespace = %1 AND c.relkind = 'v'\nORDER BY lower(c.relname::text)")
        .arg(kSchema, spelled.join(QStringLiteral(", ")));
}

}
