/*
 * Fills empty code-list tables from seed CSV files. fillEmptyTables skips names starting with v_
 * and tables that already hold records, finds each remaining table's file with seedFile and its
 * column order with ZqFunctions::TableCsvFieldDef, then calls fill. fill parses the file with
 * parse, inserts every record through one prepared statement inside one transaction and returns
 * recordCount. Each table processed gets a log line completed with its count, or an error line.
 */
#include "KodrixSeeder.h"

#include "LogLines.h"
#include "ZqFunctions.h"

#include "Cp1250.h"
#include "DbError.h"
#include "DbTransaction.h"
#include "SqlQuote.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace KodrixSeeder {

QList<QStringList> parse(const QByteArray &cp1250)
{
    const QString text = Cp1250::decode(cp1250);
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;        // inside a quoted field
    // Set once the current line has produced any character, quote or separator; it keeps blank
    // lines and the LF of a CR LF pair from yielding empty records.
    bool lineHasData = false;
    auto endField = [&] {
        fields << field;
        field.clear();
    };
    // Trace of a;"b;c" followed by CR LF: a fills the field, ; closes it, the quotes protect b;c,
    // the CR closes the record as [a, b;c], and the LF then adds nothing.
    auto endRecord = [&] {
        if (lineHasData) {
            endField();
            records << fields;
        }
        fields.clear();
        field.clear();
        lineHasData = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside a quoted field is one literal quote; ++i skips its second
                // half.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            lineHasData = true;
        } else if (c == QLatin1Char(';')) {
            endField();
            lineHasData = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            endRecord();
        } else {
            field += c;
            lineHasData = true;
        }
    }
    // Closes a last line that has no line break; a trailing break has already reset lineHasData,
    // so no empty record follows.
    endRecord();
    return records;
}

QString seedFile(const QString &folder, const QString &table)
{
    const QDir dir(folder);
    const QString wanted = table + QStringLiteral(".csv");
    const QStringList files = dir.entryList(QDir::Files);
    // Matching ignores letter case, so KRAJE.csv serves table kraje; of several matches the first
    // listed wins.
    for (const QString &name : files)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

qint64 recordCount(const QSqlDatabase &db, const QString &schema, const QString &table)
{
    QSqlQuery q(db);
    // The table name is lower-cased before quoting, as in fill, so both address the same table;
    // the schema is quoted as given.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1.%2")
                    .arg(SqlQuote::identifier(schema), SqlQuote::identifier(table.toLower()))))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q.next() ? q.value(0).toLongLong() : 0;
}

qint64 fill(const QSqlDatabase &db, const QString &schema, const QString &table,
            const QStringList &columns, const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        // An unopenable file becomes a DbException carrying OpenTableFailed and the system's
        // reason, so callers handle it like a database failure.
        DbError e;
        e.aceCode = DbError::OpenTableFailed;
        e.serverText = in.errorString();
        throw DbException(e);
    }
    const QList<QStringList> records = parse(in.readAll());

    QStringList names, params;
    // Column i binds to placeholder :p<i>; columns Kod and Nazov give the names kod and nazov with
    // placeholders :p0 and :p1.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        names << SqlQuote::identifier(columns.at(i).toLower());
        params << QStringLiteral(":p%1").arg(i);
    }
    // The statement outlives the transaction, so that it is released after a rollback.
    QSqlQuery insert(db);
    DbTransaction transaction(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                            .arg(SqlQuote::identifier(schema), SqlQuote::identifier(table.toLower()),
                                 names.join(QLatin1Char(',')), params.join(QLatin1Char(',')))))
        throw DbException(DbError::fromSqlError(insert.lastError(), db));
    // A string-typed null variant, bound for empty fields so the column receives NULL instead of
    // an empty string.
    const QVariant null(QMetaType::fromType<QString>());
    for (const QStringList &record : records) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // value(i) yields an empty string past a record's end, so a short line leaves its
            // trailing columns NULL; fields beyond the column count are ignored.
            const QString value = record.value(i);
            insert.bindValue(params.at(i), value.isEmpty() ? null : QVariant(value));
        }
        if (!insert.exec())
            throw DbException(DbError::fromSqlError(insert.lastError(), db));
    }
    transaction.commit();
    return recordCount(db, schema, table);
}

void fillEmptyTables(LogLines &log, const QSqlDatabase &db, const QString &schema, const QStringList &tables,
                     const QString &folder, const std::function<QString(const QString &)> &place)
{
    for (const QString &table : tables) {
        if (table.startsWith(QLatin1String("v_"), Qt::CaseInsensitive))
            continue;
        // recordCount is not caught here, so a table that cannot be counted ends the whole run
        // with DbException.
        if (recordCount(db, schema, table) != 0)
            continue;
        const QString file = seedFile(folder, table);
        if (file.isEmpty()) {
            log.ListBoxLogAdd(QStringLiteral("[Chyba]: Súbor %1 nenájdený...")
                                  .arg(QDir::toNativeSeparators(QDir(folder).filePath(table + QStringLiteral(".csv")))));
            continue;
        }
        const int line = log.ListBoxLogAdd(QStringLiteral("Tabuľka %1...").arg(place(table)));
        const QString definition = ZqFunctions::TableCsvFieldDef(db, table);
        if (definition.isEmpty()) {
            log.ListBoxLogUpdLineEnd(line, QStringLiteral("[Chyba]: tabuľka nebola naplnená"));
            continue;
        }
        QStringList columns;
        // Each comma-separated entry contributes its text before the first colon as a column name,
        // in the order the entries appear.
        for (const QString &field : definition.split(QLatin1Char(',')))
            columns << field.section(QLatin1Char(':'), 0, 0);
        try {
            const qint64 count = fill(db, schema, table, columns, file);
            log.ListBoxLogUpdLineEnd(line, QStringLiteral("%1 %2").arg(count).arg(ZqFunctions::SklonujZaznam(count)));
        } catch (const DbException &e) {
            const DbError &error = e.error();
            // The error goes on a new line naming the table, with the ace text when aceCode is
            // set, else the SQL text; the started line stays without an ending.
            log.ListBoxLogAdd(place(table) + QStringLiteral("...")
                              + (error.aceCode ? error.aceMessage() : error.sqlMessage()));
        }
        // Lets the log repaint between tables while ignoring keyboard and mouse input.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace KodrixSeeder
