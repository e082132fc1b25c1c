/*
 * Copies one table between two PostgreSQL connections by using libpq's COPY protocol on the raw
 * handles behind the Qt connections. copy reads both column lists from the catalog and matches
 * fields by name. It builds a temporary staging table in the old types, and pump streams rows from
 * a COPY TO STDOUT on the source into a COPY FROM STDIN of that table. A single INSERT ... SELECT
 * then casts the rows into the target and fills gaps with defaults, identity values or overrides.
 * Errors from either side become DbException, and each COPY is read to its end before throwing, so
 * both connections can take further commands.
 */
#include "TableCopy.h"

#include "DbError.h"
#include "SqlQuote.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <libpq-fe.h>

#include <optional>

namespace TableCopy {

namespace {

// One catalog column. type is the server's formatted type text, such as "character varying(40)".
// defaultExpression is empty when the column has no default.
struct Column
{
    QString name;
    QString type;
    QString defaultExpression;
    bool identity = false;
    bool generated = false;
};

// Only the table name is lower-cased, so "Osoby" refers to osoby. The schema is used exactly as
// given.
QString qualified(const QString &schema, const QString &table)
{
    return SqlQuote::identifier(schema) + QLatin1Char('.') + SqlQuote::identifier(table.toLower());
}

void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}

// Returns the live columns in attribute order. attnum > 0 skips system columns, and attisdropped
// skips dropped ones.
QList<Column> columns(const QSqlDatabase &db, const QString &schema, const QString &table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), pg_get_expr(d.adbin, d.adrelid), "
        "       a.attidentity <> '', a.attgenerated <> '' "
        "  FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
        " WHERE a.attrelid = to_regclass(:t) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"));
    // to_regclass returns NULL for an unknown name instead of failing. An unknown table therefore
    // yields no rows and is reported below as TableNotFound.
    q.bindValue(QStringLiteral(":t"), qualified(schema, table));
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    QList<Column> result;
    while (q.next())
        result.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toBool(),
                       q.value(4).toBool()});
    if (result.isEmpty()) {
        DbError e;
        e.aceCode = DbError::TableNotFound;
        e.serverText = QStringLiteral("relation \"%1\" does not exist").arg(table);
        throw DbException(e);
    }
    return result;
}

PGconn *handle(const QSqlDatabase &db)
{
    // The driver names the type after libpq's struct.
    const QVariant v = db.driver()->handle();
    // The driver's handle is only used when its type name is one of the two spellings of libpq's
    // connection pointer. Otherwise the caller gets nullptr and reports a connection failure.
    if (v.isValid() && (qstrcmp(v.typeName(), "PGconn*") == 0 || qstrcmp(v.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn *const *>(v.constData());
    return nullptr;
}

// Prefers the result's message and SQLSTATE. Without a result, it falls back to the connection's
// last message with an empty state.
DbException failure(PGconn *conn, PGresult *result, const QSqlDatabase &db)
{
    const QString state = result ? QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    const QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
    return DbException(DbError::fromSqlError(QSqlError(QString(), text, QSqlError::StatementError, state), db));
}

// Starts a COPY on the connection; throws when the server refuses it.
void startCopy(PGconn *conn, const QSqlDatabase &db, const QString &sql, ExecStatusType expected)
{
    // The statement is expected to switch the connection into COPY mode. A null result from PQexec
    // has a failing status, so it is reported through the connection's message.
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    if (PQresultStatus(r) != expected) {
        DbException e = failure(conn, r, db);
        PQclear(r);
        throw e;
    }
    PQclear(r);
}

// The outcome of the statement that just ended its COPY; throws its error.
void finishCopy(PGconn *conn, const QSqlDatabase &db)
{
    // libpq needs every pending result read until PQgetResult returns null before the connection
    // takes another command. All results are drained, but only the first error is kept.
    bool failed = false;
    std::optional<DbException> error;
    while (PGresult *r = PQgetResult(conn)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && !failed) {
            failed = true;
            error.emplace(failure(conn, r, db));
        }
        PQclear(r);
    }
    if (error)
        throw *error;
}

// Streams the rows of the old query's COPY into the new side's COPY.
void pump(const Source &source, PGconn *from, const QSqlDatabase &target, PGconn *to)
{
    char *buffer = nullptr;
    int size = 0;
    bool written = true;
    // In blocking mode, PQgetCopyData returns a row's length, -1 at the normal end, or -2 on an
    // error.
    while ((size = PQgetCopyData(from, &buffer, 0)) > 0) {
        // After the first failed write, rows are still read and freed, so the source side reaches
        // its end.
        if (written && PQputCopyData(to, buffer, size) != 1)
            written = false;   // the new side's error is read below
        PQfreemem(buffer);
    }
    std::optional<DbException> readError;
    if (size == -2)
        readError.emplace(failure(from, nullptr, source.db));
    try {
        finishCopy(from, source.db);
    } catch (const DbException &e) {
        if (!readError)
            readError.emplace(e);
    }
    // A non-null message makes the server abort the COPY into staging. This way, a source failure
    // leaves no partial rows behind.
    PQputCopyEnd(to, readError ? "the source failed" : nullptr);
    std::optional<DbException> writeError;
    try {
        finishCopy(to, target);
    } catch (const DbException &e) {
        writeError.emplace(e);
    }
    // The source's error is thrown first, because a target error after an aborted COPY follows
    // from it.
    if (readError)
        throw *readError;
    if (writeError)
        throw *writeError;
}

} // namespace

qint64 recordCount(const QSqlDatabase &db, const QString &schema, const QString &table)
{
    QSqlQuery q(db);
    // Failing to run the count or to fetch its row both count as an error.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(qualified(schema, table))) || !q.next())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q.value(0).toLongLong();
}

void copy(const Source &source, const QSqlDatabase &target, const QString &schema, const QString &table,
          const Overrides &overrides)
{
    // Both lookups throw TableNotFound when either side lacks the table.
    const QList<Column> oldColumns = columns(source.db, source.schema, table);
    const QList<Column> newColumns = columns(target, schema, table);
    auto oldColumn = [&](const QString &name) -> const Column * {
        for (const Column &c : oldColumns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };

    // The staging table holds the shared fields in the old table's types.
    QStringList shared, stagingFields, targetFields, values;
    for (const Column &c : newColumns) {
        // Generated columns are computed by the server and cannot take inserted values.
        if (c.generated)
            continue;
        QString value;
        // When a field has several overrides, the last one wins.
        for (const auto &[field, expression] : overrides)
            if (field.compare(c.name, Qt::CaseInsensitive) == 0)
                value = expression;
        const Column *old = oldColumn(c.name);
        // A new column with neither an old counterpart nor an override is left out of the INSERT,
        // so the server applies its default.
        if (value.isEmpty() && !old)
            continue;
        if (value.isEmpty()) {
            const QString name = SqlQuote::identifier(old->name);
            shared << name;
            stagingFields << name + QLatin1Char(' ') + old->type;
            // The old value is cast to the new type. For example, an old text field PSC that
            // became integer is read as s."PSC"::integer. The staging column keeps the old
            // spelling and type.
            value = QStringLiteral("s.%1::%2").arg(name, c.type);
            // An old NULL in an identity column takes the next sequence value. In any other column
            // with a default, a NULL takes that default expression.
            if (c.identity)
                value = QStringLiteral("coalesce(%1, nextval(pg_get_serial_sequence(%2, %3)))")
                            .arg(value, SqlQuote::literal(qualified(schema, table)), SqlQuote::literal(c.name));
            else if (!c.defaultExpression.isEmpty())
                value = QStringLiteral("coalesce(%1, %2)").arg(value, c.defaultExpression);
        }
        targetFields << SqlQuote::identifier(c.name);
        values << value;
    }

    // The staging table is named after the table. It is dropped explicitly below, so copying the
    // same table again in one transaction can create it anew.
    const QString staging = SqlQuote::identifier(QStringLiteral("lindar_copy_") + table.toLower());
    // With no shared field, the staging table gets no columns, which PostgreSQL allows.
    exec(target, QStringLiteral("CREATE TEMP TABLE %1 (%2) ON COMMIT DROP")
                     .arg(staging, stagingFields.isEmpty() ? QString() : stagingFields.join(QStringLiteral(", "))));
    if (!shared.isEmpty()) {
        PGconn *from = handle(source.db);
        PGconn *to = handle(target);
        if (!from || !to)
            throw DbException(DbError::connectionFailure(QStringLiteral("no connection")));
        startCopy(from, source.db,
                  QStringLiteral("COPY (SELECT %1 FROM %2) TO STDOUT")
                      .arg(shared.join(QStringLiteral(", ")), qualified(source.schema, table)),
                  PGRES_COPY_OUT);
        // At this point the source is already in COPY OUT mode, so a refusal by the target must
        // drain it before rethrowing.
        try {
            startCopy(to, target, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(staging, shared.join(QStringLiteral(", "))),
                      PGRES_COPY_IN);
        } catch (...) {
            // Drain the old side so that its connection can be used again.
            char *buffer = nullptr;
            while (PQgetCopyData(from, &buffer, 0) > 0)
                PQfreemem(buffer);
            while (PGresult *r = PQgetResult(from))
                PQclear(r);
            throw;
        }
        pump(source, from, target, to);
    } else {
        // No shared field: one row per old row, every field its default.
        const qint64 n = recordCount(source.db, source.schema, table);
        // Selecting an empty list from generate_series gives n rows without columns. For example,
        // three old rows become three staging rows, and then three new rows of defaults.
        exec(target, QStringLiteral("INSERT INTO %1 SELECT FROM generate_series(1, %2)").arg(staging).arg(n));
    }
    // When no field is named at all, each staging row inserts one row of defaults.
    if (targetFields.isEmpty())
        exec(target, QStringLiteral("INSERT INTO %1 SELECT FROM %2").arg(qualified(schema, table), staging));
    else
        exec(target, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 s")
                         .arg(qualified(schema, table), targetFields.join(QStringLiteral(", ")),
                              values.join(QStringLiteral(", ")), staging));
    exec(target, QStringLiteral("DROP TABLE %1").arg(staging));

    for (const Column &c : newColumns) {
        if (!c.identity)
            continue;
        // Moves the identity sequence past the data. With keys up to 57, setval(seq, 57, true)
        // makes the next value 58. An empty table gets setval(seq, 1, false), so the next value is
        // 1.
        exec(target, QStringLiteral("SELECT setval(pg_get_serial_sequence(%1, %2), coalesce(max(%3), 1), max(%3) IS NOT NULL) "
                                    "FROM %4")
                         .arg(SqlQuote::literal(qualified(schema, table)), SqlQuote::literal(c.name),
                              SqlQuote::identifier(c.name), qualified(schema, table)));
    }
}

} // namespace TableCopy
