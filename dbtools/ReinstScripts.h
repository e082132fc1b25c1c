#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// The conversion tool's SQL scripts. A line "\include <script>" of a script stands for a script
// of the dictionary creator, so that an object the conversion adds has the creator's definition.
namespace ReinstScripts {

struct Script
{
    QString name;
    QString text;   // includes expanded
};

Script layout13();        // a version 1.4 dictionary laid out as version 1.3
Script upgrade13to14();   // raises a dictionary from 1.3 to 1.4, the version last

QString expandIncludes(const QString &text);

// Runs the script on the connection's search path inside the caller's transaction, with the
// creator's placeholders. Throws DbException.
void run(const QSqlDatabase &db, const Script &script, const QHash<QString, QString> &placeholders);

// Creates a municipality's dictionary on a "Lindar-13" path (database lindar13) with the
// creator's run code and lays it out as version 1.3, the form older installations have. Serves
// the tests and the benchmark of the conversion. The code lists of that database must exist.
// Throws DbException.
void createVersion13(const QString &dictionaryPath, int connType);

}
