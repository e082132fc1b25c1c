#pragma once

#include "DbError.h"

#include <QString>

class QSqlQuery;

// A record a form reads, lets the clerk change and writes back carries the version it was read
// with: the row's xmin as text, which every write of the row changes. The write is refused when
// the row's version is no longer the one read, so a change another session made meanwhile is
// never overwritten: a stored procedure locks the row and calls check_row_version() in its own
// transaction (dictionary error 2590); a plain UPDATE or DELETE carries the version in its WHERE
// clause and a write that touched no row is the same refusal. An empty version (a new record)
// checks nothing.
namespace RowVersion {

// The name of the column that carries the version in a record's read.
inline QString field() { return QStringLiteral("row_ver"); }
// The select-list item that reads a row's version: "xmin::text AS row_ver", or with the table's
// alias "a.xmin::text AS row_ver".
QString select(const QString &alias = {});
// The condition a guarded UPDATE or DELETE adds to its key: " AND xmin::text = coalesce(...)",
// bound to `placeholder`; an empty or null bound version matches any row.
QString guard(const QString &placeholder = QStringLiteral(":row_ver"), const QString &alias = {});

// The refusal of a record changed by another session, as the server raises it.
DbError changed();
// Throws DbException(changed()) when the guarded statement wrote no row.
void requireWritten(const QSqlQuery &query);

} // namespace RowVersion
