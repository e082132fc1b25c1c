#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

// A statement written by the program with named placeholders, run with its values bound. The
// query is forward-only: rows come from the server one at a time. Throws DbException.
namespace DbQuery {
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});
}
