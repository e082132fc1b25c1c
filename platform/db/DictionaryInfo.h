#pragma once

#include <QSqlDatabase>
#include <QString>

// What the programs ask of a dictionary as a whole: does it exist (its schema carries its
// version), and which version is it.
namespace DictionaryInfo {
bool exists(const QSqlDatabase &db, const QString &schema);
// Version_Major and Version_Minor; {-1, -1} when the dictionary has none.
QPair<int, int> version(const QSqlDatabase &db, const QString &schema);
QString property(const QSqlDatabase &db, const QString &schema, const QString &name);
}
