/*
 * Checks the connection with DbConnection::ensureLive, then prepares, binds and runs one
 * statement, throwing DbException when the statement fails.
 */
#include "DbQuery.h"

#include "DbConnection.h"
#include "DbError.h"

#include <QSqlError>

namespace DbQuery {

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    DbConnection::ensureLive(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Both failures pass db, so an error without SQLSTATE on a broken connection is reported as
    // NoServer.
    if (!q.prepare(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q;
}

} // namespace DbQuery
