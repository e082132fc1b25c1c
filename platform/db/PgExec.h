#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <libpq-fe.h>

// Statements on the server handle of an open Qt PostgreSQL connection, for the classes of this
// library that do work the Qt driver does slowly or not at all. Only for use inside the library
// (it exposes libpq).
namespace PgExec {

// The handle of an open PostgreSQL connection; nullptr for any other.
PGconn *handle(const QSqlDatabase &db);

// Runs a statement whose ":name" placeholders take the bound values, each sent as text with the
// type an unquoted literal of the Qt driver would have, so that the server resolves functions and
// operators as for the driver's own binding. The caller clears the result (it may be null).
PGresult *execBound(PGconn *conn, const QString &sql, const QVariantMap &values);

// The columns of a statement's result as the server describes it after parsing, without planning
// or running it (the unnamed prepared statement, values' types as execBound sends them): names,
// the types the Qt driver would give and the server's type as typeID(). Fails as execBound.
PGresult *describe(PGconn *conn, const QString &sql, const QVariantMap &values, QSqlRecord &record);

// The columns of a result: names, the types the Qt driver would give and the server's type.
QSqlRecord recordOf(const PGresult *result);

// The type the Qt driver gives a column of the server's type.
int metaTypeOf(Oid type);
// A value the server wrote as text (not NULL), of the type metaTypeOf() gives its column.
QVariant valueOf(int type, const char *s, int length);

bool succeeded(const PGresult *result);

// The failure of a result, or of the connection when there is no result, as the Qt driver
// reports it: the server's message, its SQLSTATE, a connection error when the link is lost.
QSqlError errorOf(PGconn *conn, const PGresult *result, const QString &driverText);

} // namespace PgExec
