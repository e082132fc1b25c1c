#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class LogLines;

// The shipped seed files of the code lists: DEFAULT/Kodrix/<Table>.csv, code page 1250, fields
// separated by ";", text in double quotes (a quote inside doubled), no header line.
namespace KodrixSeeder {

// The records of a seed file: one list of fields per line. Quoted fields may hold ";" and line
// breaks; an empty line gives no record.
QList<QStringList> parse(const QByteArray &cp1250);

// The seed file of a table in folder, matched without regard to letter case; empty when none.
QString seedFile(const QString &folder, const QString &table);

// Fills the table (schema-qualified through the connection's search path) from the file in one
// transaction: the fields of a line go to the table's columns by position, an empty field
// becomes NULL. Returns the table's record count afterwards. Throws DbException; a failure
// leaves the table as it was.
qint64 fill(const QSqlDatabase &db, const QString &schema, const QString &table,
            const QStringList &columns, const QString &file);

qint64 recordCount(const QSqlDatabase &db, const QString &schema, const QString &table);

// Fills every empty table of the code lists (views aside) from its seed file in folder, writing
// one line per table to the log: "Tabuľka <place>..." completed with the record count, or the
// error; a missing seed file gives "[Chyba]: Súbor <file> nenájdený...". place names a table as
// people see it. A table that cannot be read throws DbException.
void fillEmptyTables(LogLines &log, const QSqlDatabase &db, const QString &schema, const QStringList &tables,
                     const QString &folder, const std::function<QString(const QString &)> &place);

}
