/*
 * Reads a list's rows from one REPEATABLE READ READ ONLY snapshot. begin() takes a connection (the
 * caller's when shared, else a spare from ListConnections or a new copy), then starts the snapshot
 * and its settings in one round trip. declare() only stores the statement, which fetch() declares
 * as a scroll cursor on first use and then moves through. openStream() reads the full list either
 * through a second cursor on the shared connection or on an "_export" connection that imports the
 * snapshot. close() ends the streams and the transaction; disconnect() also hands the connection
 * back.
 */
#include "SnapshotCursor.h"

#include "DbConnection.h"
#include "DbError.h"
#include "ListConnections.h"
#include "PgExec.h"
#include "PgRows.h"
#include "SqlQuote.h"

#include <QSqlError>

namespace {

// Fixed names are enough because a transaction holds at most one of each: begin() first rolls back
// the previous transaction, and closeStream() closes the shared stream cursor before another is
// declared.
constexpr auto CursorName = "lindar_list";
constexpr auto SharedStreamName = "lindar_stream";

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

} // namespace

SnapshotCursor::SnapshotCursor(QString connectionName) : m_ownName(std::move(connectionName)) {}

SnapshotCursor::~SnapshotCursor()
{
    disconnect();
}

// In shared mode, rows are read on the caller's connection, found by name. Otherwise they are read
// on this cursor's own named connection, or there is an invalid database until one is set. Passing
// false never opens a closed connection.
QSqlDatabase SnapshotCursor::database() const
{
    if (m_shared)
        return QSqlDatabase::database(m_sourceName, false);
    return m_name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(m_name, false);
}

// Rewrites each bound :name into $1, $2… in order of first use and appends it to names; a repeated
// name reuses its number. E.g. "a = :x or b = :y or c = :x" with x and y bound gives "a = $1 or b
// = $2 or c = $1", with names [":x", ":y"]. Literals, quoted names, comments, dollar-quoted
// bodies, :: casts and unbound names are copied unchanged.
QString SnapshotCursor::positional(const QString &sql, const QVariantMap &values, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        out += sql.mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // In an E'...' string (where the E is not the end of a longer name), a backslash
            // escapes the next character, so in E'it\'s' the escaped quote does not end the
            // literal.
            const bool backslashes = c == QLatin1Char('\'') && i > 0 && sql.at(i - 1).toLower() == QLatin1Char('e')
                                     && (i < 2 || !isNameChar(sql.at(i - 2)));
            qsizetype j = i + 1;
            while (j < n) {
                if (backslashes && sql.at(j) == QLatin1Char('\\')) {
                    j += 2;
                    continue;
                }
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // qMin stops an unterminated literal from copying past the end of the text.
            copyUntil(qMin(n, j + 1));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(end < 0 ? n : end);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(sql.at(i - 1)))
                   && i + 1 < n && (isNameStart(sql.at(i + 1)) || sql.at(i + 1) == QLatin1Char('$'))) {
            // A dollar quote is $$ or $tag$ not preceded by a name character, and its body runs to
            // the same tag; a $ followed by a name with no closing $ is copied as it is.
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            if (j < n && sql.at(j) == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype end = sql.indexOf(tag, j + 1);
                copyUntil(end < 0 ? n : end + tag.size());
            } else {
                copyUntil(j);
            }
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            // A :: cast is copied whole, so in x::text the type name is never read as a
            // placeholder.
            copyUntil(i + 2);
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i, j - i);
            // Keys in values carry the leading colon, as name does; a name with no value stays in
            // the text as written.
            if (values.contains(name)) {
                qsizetype number = names->indexOf(name);
                if (number < 0) {
                    names->append(name);
                    number = names->size() - 1;
                }
                out += QLatin1Char('$') + QString::number(number + 1);
                i = j;
            } else {
                copyUntil(j);
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Converts the error while database() still names the connection, then marks the cursor closed.
// Until begin() runs again, every later fetch, query or declare fails with "the list is closed".
void SnapshotCursor::fail(const QSqlError &error)
{
    const DbError e = DbError::fromSqlError(error, database());
    m_open = false;
    throw DbException(e);
}

void SnapshotCursor::exec(const QString &sql)
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        fail(q.lastError());
}

// Runs a statement with bound values directly on the libpq handle and returns the first column of
// the first row as text. It returns an empty string for a statement without rows, such as DECLARE
// or SET.
QString SnapshotCursor::execBound(const QString &sql, const QVariantMap &values)
{
    PGconn *conn = PgExec::handle(database());
    if (!conn)
        fail(QSqlError(QStringLiteral("no connection"), {}, QSqlError::ConnectionError));
    PGresult *result = PgExec::execBound(conn, sql, values);
    if (PgExec::succeeded(result)) {
        QString first;
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0 && PQnfields(result) > 0)
            first = QString::fromUtf8(PQgetvalue(result, 0, 0));
        PQclear(result);
        return first;
    }
    const QSqlError error = PgExec::errorOf(conn, result, QStringLiteral("Unable to run the statement"));
    PQclear(result);
    fail(error);
}

void SnapshotCursor::open(const QSqlDatabase &source, const QString &statement, const QVariantMap &values,
                          double cursorTupleFraction)
{
    begin(source, cursorTupleFraction);
    declare(statement, values);
}

void SnapshotCursor::begin(const QSqlDatabase &source, double cursorTupleFraction)
{
    // Ends any earlier snapshot first, so no cursor, stream or transaction of a previous list
    // carries over.
    close();
    // Shared mode works on the caller's own open connection; terse verbosity keeps server errors
    // to the primary message.
    if (m_shared) {
        m_sourceName = source.connectionName();
        if (!source.isOpen())
            fail(QSqlError(QStringLiteral("the connection is closed"), {}, QSqlError::ConnectionError));
        if (PGconn *conn = PgExec::handle(source))
            PQsetErrorVerbosity(conn, PQERRORS_TERSE);
    }
    QSqlDatabase db = database();
    // A connection kept from before is given up when it belongs to another source, is closed, has
    // no live libpq link, or DbConnection reports its link gone.
    if (!m_shared && db.isValid() && (m_sourceName != source.connectionName() || !db.isOpen() || !PgExec::handle(db)
                                      || PQstatus(PgExec::handle(db)) != CONNECTION_OK || DbConnection::isLinkGone(db))) {
        disconnect();
        db = QSqlDatabase();
    }
    bool spare = false;
    if (!db.isValid()) {
        m_sourceName = source.connectionName();
        // A disposable cursor never takes a spare; otherwise ListConnections may hand over a spare
        // for this source, and an empty name means there was none.
        m_name = m_disposable ? QString() : ListConnections::take(source);
        spare = !m_name.isEmpty();
    }
    if (!db.isValid() && spare) {
        db = database();
    } else if (!db.isValid()) {
        // A name of its own each time: a copy handed to the spares keeps its name.
        m_name = QStringLiteral("%1_%2").arg(m_ownName).arg(++m_copies);
        // On failure the name is cleared, so close() and disconnect() do not look for a connection
        // that never opened.
        try {
            db = DbConnection::openCopy(source, m_name);
        } catch (...) {
            m_name.clear();
            throw;
        }
        if (PGconn *conn = PgExec::handle(db))
            PQsetErrorVerbosity(conn, PQERRORS_TERSE);
    }
    // Per-snapshot state starts over; the statement is declared again on the next fetch().
    m_record = QSqlRecord();
    m_position = 0;
    m_reached = 0;
    m_streaming = false;
    m_declared = false;
    // The snapshot, its settings and what it sees in one round trip: the program's own statements
    // only (the simple protocol runs several; a list's statement never goes this way).
    QStringList start{QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")};
    // BEGIN comes first, so every SET LOCAL binds to this transaction. m_settings follows
    // plannerSettings(), so for the same setting the caller's value is the one in force. The
    // fraction is written with four decimals (0.1 gives 0.1000). The closing SELECT returns the
    // snapshot and the server's current date as one text, kept in m_snapshot.
    start << plannerSettings() << m_settings
          << QStringLiteral("SET LOCAL cursor_tuple_fraction = %1").arg(cursorTupleFraction, 0, 'f', 4)
          << PgRows::wholeResultSettings()
          << QStringLiteral("SELECT pg_current_snapshot()::text || ' ' || current_date::text");
    m_open = true;
    m_snapshot.clear();
    PGconn *conn = PgExec::handle(db);
    if (!conn)
        fail(QSqlError(QStringLiteral("no connection"), {}, QSqlError::ConnectionError));
    PGresult *result = PQexec(conn, start.join(QStringLiteral("; ")).toUtf8().constData());
    if (!PgExec::succeeded(result) && spare && PQstatus(conn) != CONNECTION_OK) {
        // A spare whose session ended meanwhile (the server restarted): a new copy instead.
        PQclear(result);
        m_open = false;
        db = QSqlDatabase();
        disconnect();
        begin(source, cursorTupleFraction);
        return;
    }
    if (!PgExec::succeeded(result)) {
        const QSqlError error = PgExec::errorOf(conn, result, QStringLiteral("Unable to start the snapshot"));
        PQclear(result);
        // Rolls back whatever part of the transaction had started before the error is thrown.
        close();
        fail(error);
    }
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0)
        m_snapshot = QString::fromUtf8(PQgetvalue(result, 0, 0));
    PQclear(result);
}

// Fetches a statement's column record from the server without running it; it needs no open
// snapshot, only a libpq handle on db.
QSqlRecord SnapshotCursor::describe(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    PGconn *conn = PgExec::handle(db);
    if (!conn)
        throw DbException(DbError::fromSqlError(QSqlError(QStringLiteral("no connection"), {}, QSqlError::ConnectionError), db));
    QSqlRecord record;
    PGresult *result = PgExec::describe(conn, sql, values, record);
    if (!PgExec::succeeded(result)) {
        const QSqlError error = PgExec::errorOf(conn, result, QStringLiteral("Unable to prepare statement"));
        PQclear(result);
        throw DbException(DbError::fromSqlError(error, db));
    }
    PQclear(result);
    return record;
}

QStringList SnapshotCursor::plannerSettings()
{
    // A list's statements wrap views of nine or ten tables (residents with their addresses) in a
    // query of their own: planned as one join problem, the server drives them from a handful of
    // keys or an index range instead of joining the whole register first. The register lives in
    // memory: an index read costs little more than a sequential one.
    return {QStringLiteral("SET LOCAL from_collapse_limit = 10"), QStringLiteral("SET LOCAL join_collapse_limit = 10"),
            QStringLiteral("SET LOCAL random_page_cost = 1.1")};
}

// Only stores the statement and its values: the DECLARE runs on the first fetch(), so an error in
// the statement surfaces there.
void SnapshotCursor::declare(const QString &statement, const QVariantMap &values)
{
    if (!m_open)
        fail(QSqlError(QStringLiteral("the list is closed"), {}, QSqlError::StatementError));
    m_statement = statement;
    m_values = values;
    m_declared = false;
}

void SnapshotCursor::close()
{
    // The stream is closed first because in shared mode its CLOSE needs the transaction that is
    // about to be rolled back.
    closeStream();
    {
        QSqlDatabase db = database();
        if (db.isOpen()) {
            PGconn *conn = PgExec::handle(db);
            // ROLLBACK runs only with a transaction open on a live link; it ends the snapshot and
            // drops the list's cursor with it.
            if (conn && PQtransactionStatus(conn) != PQTRANS_IDLE && PQstatus(conn) == CONNECTION_OK)
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        }
    }
    m_open = false;
    // A disposable cursor closes its own connections rather than keeping them for another list.
    if (m_disposable && !m_shared)
        dropConnections();
}

void SnapshotCursor::dropConnections()
{
    if (QSqlDatabase::contains(streamName()))
        DbConnection::close(streamName());
    if (!m_name.isEmpty() && QSqlDatabase::contains(m_name))
        DbConnection::close(m_name);
    m_name.clear();
}

// Unlike close(), hands the own connection back to ListConnections and closes the stream
// connection; in shared mode the connection belongs to the caller and is left as it is.
void SnapshotCursor::disconnect()
{
    close();
    if (QSqlDatabase::contains(streamName()))
        DbConnection::close(streamName());
    if (m_shared)
        return;
    if (!m_name.isEmpty() && QSqlDatabase::contains(m_name))
        ListConnections::giveBack(m_name, m_sourceName);
    m_name.clear();
}

// Reads count rows starting at 0-based row first, calls row for each, and returns how many it
// read. After rows 0–49, fetch(50, 50) continues with no MOVE. fetch(10, 5) first runs MOVE
// ABSOLUTE 10, which leaves the cursor on the tenth row, so FETCH FORWARD 5 returns rows 10–14.
int SnapshotCursor::fetch(qint64 first, int count, const std::function<void(const QSqlQuery &)> &row)
{
    if (!m_open)
        fail(QSqlError(QStringLiteral("the list is closed"), {}, QSqlError::StatementError));
    if (!m_declared) {
        try {
            // An error here aborts the snapshot's transaction, so the whole snapshot is closed
            // rather than just the cursor.
            execBound(QStringLiteral("DECLARE %1 SCROLL CURSOR FOR ").arg(QLatin1String(CursorName)) + m_statement, m_values);
        } catch (...) {
            close();
            throw;
        }
        m_declared = true;
        m_position = 0;
        m_reached = 0;
    }
    QSqlQuery q(database());
    if (first != m_position) {
        if (!q.exec(QStringLiteral("MOVE ABSOLUTE %1 FROM %2").arg(first).arg(QLatin1String(CursorName))))
            fail(q.lastError());
        m_position = first;
    }
    if (!q.exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(count).arg(QLatin1String(CursorName))))
        fail(q.lastError());
    // The column record is taken once, from the first FETCH, even when that FETCH returned no
    // rows.
    if (m_record.isEmpty())
        m_record = q.record();
    int read = 0;
    while (q.next()) {
        row(q);
        ++read;
    }
    m_position += read;
    // m_reached is the furthest row read so far, kept even when a later MOVE goes back.
    m_reached = qMax(m_reached, m_position);
    return read;
}

QString SnapshotCursor::streamName() const
{
    return m_name + QStringLiteral("_export");
}

void SnapshotCursor::closeStream()
{
    m_stream.reset();
    // The shared stream is a cursor in the caller's transaction, so it is closed only while that
    // transaction is still open.
    if (m_shared && m_streaming && m_open) {
        m_streaming = false;
        QSqlQuery(database()).exec(QStringLiteral("CLOSE %1").arg(QLatin1String(SharedStreamName)));
        return;
    }
    m_streaming = false;
    // On the separate stream connection, only the transaction is rolled back; the connection stays
    // registered for the next stream.
    if (!QSqlDatabase::contains(streamName()))
        return;
    QSqlDatabase db = QSqlDatabase::database(streamName(), false);
    PGconn *conn = db.isOpen() ? PgExec::handle(db) : nullptr;
    if (conn && PQtransactionStatus(conn) != PQTRANS_IDLE && PQstatus(conn) == CONNECTION_OK)
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

void SnapshotCursor::openStream(const QString &statement, const QVariantMap &values)
{
    if (!m_open)
        fail(QSqlError(QStringLiteral("the list is closed"), {}, QSqlError::StatementError));
    closeStream();
    if (m_shared) {
        // Another connection cannot see the caller's temporary tables: a cursor of its own in
        // the same snapshot, planned for reading every row.
        exec(QStringLiteral("SET LOCAL cursor_tuple_fraction = 1"));
        execBound(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(QLatin1String(SharedStreamName)) + statement,
                  values);
        m_streaming = true;
        return;
    }
    // The list's snapshot, read on a connection of its own by a plain query: the server may
    // then use parallel workers (a cursor never does), the rows arrive one by one (memory stays
    // flat) and the list's pages can still be read meanwhile.
    const QString snapshot = execBound(QStringLiteral("SELECT pg_export_snapshot()"), {});
    // A stream connection left from before is reused only if its link is alive; otherwise it is
    // removed and opened again as a copy of the list's connection.
    QSqlDatabase db = QSqlDatabase::database(streamName(), false);
    if (db.isValid() && (!db.isOpen() || !PgExec::handle(db) || PQstatus(PgExec::handle(db)) != CONNECTION_OK)) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(streamName());
    }
    if (!db.isValid())
        db = DbConnection::openCopy(database(), streamName());
    // Converts the error against the stream connection and closes only the stream; the list's own
    // snapshot stays open.
    const auto failStream = [&](const QSqlError &error) {
        const DbError e = DbError::fromSqlError(error, db);
        closeStream();
        throw DbException(e);
    };
    QStringList begin{QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"),
                      QStringLiteral("SET TRANSACTION SNAPSHOT ") + SqlQuote::literal(snapshot)};
    begin << m_settings << PgRows::wholeResultSettings();
    for (const QString &sql : std::as_const(begin)) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            failStream(q.lastError());
    }
    m_stream = std::make_unique<QSqlQuery>(db);
    // Forward-only: each row is read once and then let go, so the query need not keep rows it has
    // passed.
    m_stream->setForwardOnly(true);
    if (!m_stream->prepare(statement))
        failStream(m_stream->lastError());
    QStringList used;
    // Only the list of used names matters here: a value is bound by name just for each placeholder
    // the statement contains.
    positional(statement, values, &used);
    for (const QString &name : std::as_const(used))
        m_stream->bindValue(name, values.value(name));
    if (!m_stream->exec())
        failStream(m_stream->lastError());
    m_streaming = true;
}

int SnapshotCursor::fetchStream(int count, const std::function<void(const QSqlQuery &)> &row)
{
    // The shared stream reads through FETCH on the caller's connection, count rows per call.
    if (m_shared && m_open && m_streaming) {
        QSqlQuery q(database());
        if (!q.exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(count).arg(QLatin1String(SharedStreamName))))
            fail(q.lastError());
        int read = 0;
        while (q.next()) {
            row(q);
            ++read;
        }
        return read;
    }
    if (!m_open || !m_streaming || !m_stream)
        fail(QSqlError(QStringLiteral("the list is closed"), {}, QSqlError::StatementError));
    int read = 0;
    while (read < count && m_stream->next()) {
        row(*m_stream);
        ++read;
    }
    // Fewer rows than asked means either the end or an error; an error, such as a link lost
    // mid-stream, closes only the stream and is thrown.
    if (read < count && m_stream->lastError().isValid()) {
        const DbError e = DbError::fromSqlError(m_stream->lastError(), QSqlDatabase::database(streamName(), false));
        closeStream();
        throw DbException(e);
    }
    return read;
}

// Runs another statement inside the list's open snapshot, with only the values it uses bound by
// name; any failure closes the list through fail().
QSqlQuery SnapshotCursor::query(const QString &sql, const QVariantMap &values, bool forwardOnly)
{
    if (!m_open)
        fail(QSqlError(QStringLiteral("the list is closed"), {}, QSqlError::StatementError));
    QSqlQuery q(database());
    q.setForwardOnly(forwardOnly);
    if (!q.prepare(sql))
        fail(q.lastError());
    QStringList used;
    positional(sql, values, &used);
    for (const QString &name : std::as_const(used))
        q.bindValue(name, values.value(name));
    if (!q.exec())
        fail(q.lastError());
    return q;
}
