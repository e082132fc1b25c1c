/*
 * Reads named values from a schema's dict_properties table, and from two of them decides whether a
 * dictionary exists and which version it is. property() first asks whether the table is there, so
 * a schema still without it reads as an empty value, not as an error.
 */
#include "DictionaryInfo.h"

#include "DbError.h"
#include "SqlQuote.h"

#include <QSqlQuery>

namespace DictionaryInfo {

QString property(const QSqlDatabase &db, const QString &schema, const QString &name)
{
    // A schema that is not a plain name is never put into SQL; it reads as having no property.
    if (!SqlQuote::isPlainName(schema))
        return {};
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT to_regclass(%1) IS NOT NULL")
                        .arg(SqlQuote::literal(schema + QStringLiteral(".dict_properties")))))
        throw DbException(DbError::fromSqlError(probe.lastError(), db));
    if (!probe.next() || !probe.value(0).toBool())
        return {};
    QSqlQuery q(db);
    // The name is matched case-insensitively, so "version_major" finds Version_Major.
    q.prepare(QStringLiteral("SELECT value FROM %1.dict_properties WHERE lower(name) = lower(:name)")
                  .arg(SqlQuote::identifier(schema)));
    q.bindValue(QStringLiteral(":name"), name);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q.next() ? q.value(0).toString() : QString();
}

bool exists(const QSqlDatabase &db, const QString &schema)
{
    return !property(db, schema, QStringLiteral("Version_Major")).isEmpty();
}

QPair<int, int> version(const QSqlDatabase &db, const QString &schema)
{
    bool okMajor = false, okMinor = false;
    const int major = property(db, schema, QStringLiteral("Version_Major")).toInt(&okMajor);
    const int minor = property(db, schema, QStringLiteral("Version_Minor")).toInt(&okMinor);
    // A missing or non-numeric value on either side, for example "" or "1a", gives {-1, -1}.
    if (!okMajor || !okMinor)
        return {-1, -1};
    return {major, minor};
}

} // namespace DictionaryInfo
