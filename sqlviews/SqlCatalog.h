#pragma once

#include <QSqlDatabase>
#include <QStringList>

// What the query wizard reads of the connected dictionary (the first schema of the connection's
// search path), with names in the register's spelling. Errors throw DbException.
namespace SqlCatalog {
// The dictionary's tables; its own bookkeeping tables (dict_*) are left out.
QStringList tables(const QSqlDatabase &db);
// A table's fields in column order; empty when the table is unknown.
QStringList fields(const QSqlDatabase &db, const QString &table);
// The list of the dictionary's views: Name, View_Stmt and Comment, ordered by name.
QString viewsSelect();
}
