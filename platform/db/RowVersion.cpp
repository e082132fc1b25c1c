/*
 * Builds the SQL pieces for an optimistic check on a row's xmin: the select-list item, the WHERE
 * guard, the refusal error, and the test that turns a guarded write that touched no row into that
 * refusal.
 */
#include "RowVersion.h"

#include <QSqlQuery>

namespace RowVersion {

QString select(const QString &alias)
{
    return (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("xmin::text AS row_ver");
}

QString guard(const QString &placeholder, const QString &alias)
{
    const QString column = (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("xmin::text");
    // With '123' bound, the guard compares xmin::text with '123'. With NULL or '', nullif and
    // coalesce compare the column with itself, so every row matches.
    return QStringLiteral(" AND %1 = coalesce(nullif(CAST(%2 AS text), ''), %1)").arg(column, placeholder);
}

DbError changed()
{
    DbError e;
    e.aceCode = DbError::SqlError;
    e.sqlCode = DbError::RowChanged;
    e.sqlState = QStringLiteral("L2590");
    e.serverText = QStringLiteral("Záznam medzičasom zmenil iný používateľ");
    return e;
}

void requireWritten(const QSqlQuery &query)
{
    if (query.numRowsAffected() == 0)
        throw DbException(changed());
}

} // namespace RowVersion
