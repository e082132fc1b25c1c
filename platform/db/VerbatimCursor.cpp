/*
 * Runs a typed statement through a NO SCROLL cursor in a read-only REPEATABLE READ transaction, on
 * a connection opened for each reading. Rows are kept as one text buffer with per-cell ends and
 * null flags. open() creates the connection and transaction and reads the first batch; readMore()
 * fetches further batches, each under the time still left. Once a batch comes back short, finish()
 * rolls back and closes the connection while the rows stay. Failures close the connection before
 * they are thrown.
 */
#include "VerbatimCursor.h"

#include "DbConnection.h"
#include "DbError.h"
#include "PgExec.h"
#include "PgRows.h"
#include "SnapshotCursor.h"

#include <QDateTime>
#include <QSqlError>

namespace {

// The cursor's statement is this text followed by the person's statement as it stands.
constexpr char DeclarePrefix[] = "DECLARE lindar_typed NO SCROLL CURSOR FOR ";
// The name each FETCH reads; it must match the one DeclarePrefix declares.
constexpr char CursorName[] = "lindar_typed";
// Cursors are read with a plan for the first rows (as the lists' are), so that the first page
// is on the screen at once; the rest follow in the same plan.
constexpr double CursorTupleFraction = 0.01;

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

// Built like the server's own statement-timeout error, so a reading that uses up its limit between
// fetches fails the same way as one cancelled by the server.
DbException timeout()
{
    return DbException(DbError::fromSqlError(QSqlError(QStringLiteral("Unable to read the rows"),
                                                       QStringLiteral("canceling statement due to statement timeout"),
                                                       QSqlError::StatementError, QStringLiteral("57014"))));
}

} // namespace

// The name is only a prefix: each open() adds a counter to it.
VerbatimCursor::VerbatimCursor(QString connectionName) : m_ownName(std::move(connectionName)) {}

VerbatimCursor::~VerbatimCursor()
{
    close();
}

pg_conn *VerbatimCursor::conn() const
{
    // Asks for the connection without opening it; with no connection name in use the handle is
    // null, which callers turn into a failure.
    return m_name.isEmpty() ? nullptr : PgExec::handle(QSqlDatabase::database(m_name, false));
}

void VerbatimCursor::fail(const QString &driverText, pg_result *result)
{
    // The error is built from the connection and the result before the result is freed and the
    // connection closed, since its text needs both.
    PGconn *c = conn();
    const QSqlError error = PgExec::errorOf(c, result, driverText);
    PQclear(result);
    close();
    throw DbException(DbError::fromSqlError(error));
}

void VerbatimCursor::clear()
{
    m_rows = 0;
    m_names.clear();
    m_oids.clear();
    m_types.clear();
    m_text.clear();
    m_ends.clear();
    m_nulls.clear();
}

void VerbatimCursor::open(const QSqlDatabase &source, const QString &statement, int firstRows)
{
    // A new reading starts from nothing: the previous connection is rolled back and closed, and
    // its rows are dropped.
    close();
    clear();
    m_errorPosition = 0;
    m_tooLarge = false;
    m_started = now();
    // Each opening gets a fresh name, so prefix typed gives typed_1 and then typed_2, and a new
    // connection does not take a closed one's name.
    m_name = QStringLiteral("%1_%2").arg(m_ownName).arg(++m_copies);
    try {
        DbConnection::openCopy(source, m_name);
    } catch (...) {
        // Clears the name so that close() does not roll back or close a connection that was never
        // opened.
        m_name.clear();
        throw;
    }
    m_open = true;
    m_atEnd = false;
    PGconn *c = conn();
    if (!c)
        fail(QStringLiteral("no connection"), nullptr);
    // The transaction and its settings: the program's own statements, in one round trip.
    QStringList start{QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")};
    // A later SET LOCAL on the same setting wins over an earlier one, so the session settings come
    // after the planner defaults, and the statement timeout, when set, comes last.
    start << SnapshotCursor::plannerSettings() << m_settings
          << QStringLiteral("SET LOCAL cursor_tuple_fraction = %1").arg(CursorTupleFraction, 0, 'f', 4)
          << PgRows::wholeResultSettings();
    if (m_timeLimit > 0)
        start << QStringLiteral("SET LOCAL statement_timeout = %1").arg(m_timeLimit);
    // The simple protocol takes the statements joined by "; " in one round trip; an error stops
    // the rest and is the result that comes back.
    PGresult *result = PQexec(c, start.join(QStringLiteral("; ")).toUtf8().constData());
    if (!PgExec::succeeded(result))
        fail(QStringLiteral("Unable to start the transaction"), result);
    PQclear(result);

    // The statement goes as it stands, alone, with no value bound: the extended protocol takes
    // exactly one statement and processes no placeholder.
    const QByteArray declare = QByteArray(DeclarePrefix) + statement.toUtf8();
    result = PQexecParams(c, declare.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (!PgExec::succeeded(result)) {
        // The server counts characters of the whole text; the prefix is plain ASCII.
        const char *position = PQresultErrorField(result, PG_DIAG_STATEMENT_POSITION);
        // The prefix is 42 characters, so a server position of 45 becomes 3 in the person's text;
        // a position inside the prefix gives 0 or less and is reported as 0.
        const int at = position ? QByteArray(position).toInt() - int(sizeof(DeclarePrefix) - 1) : 0;
        m_errorPosition = at > 0 ? at : 0;
        fail(QStringLiteral("Unable to create query"), result);
    }
    PQclear(result);
    // The first batch; a short one ends the reading at once.
    readMore(firstRows);
}

bool VerbatimCursor::readMore(int count)
{
    // After the end or a close there is nothing to read; the rows already kept stay.
    if (!m_open || m_atEnd)
        return false;
    PGconn *c = conn();
    if (!c)
        fail(QStringLiteral("no connection"), nullptr);
    // A count below 1 still fetches one row.
    QString sql = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(qMax(1, count)).arg(QLatin1String(CursorName));
    if (m_timeLimit > 0) {
        // The limit covers the whole reading: with 30000 ms and 12000 already spent, this fetch
        // runs under 18000; with nothing left, the reading fails without asking the server.
        const qint64 left = m_timeLimit - (now() - m_started);
        if (left <= 0) {
            close();
            throw timeout();
        }
        // Sent in the same round trip as the FETCH, whose result is the last one and the one
        // checked.
        sql = QStringLiteral("SET LOCAL statement_timeout = %1; ").arg(left) + sql;
    }
    PGresult *result = PQexec(c, sql.toUtf8().constData());
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        fail(QStringLiteral("Unable to fetch row"), result);
    const int read = PQntuples(result);
    store(result);
    PQclear(result);
    // Checked on the kept text after the batch is stored, so the buffer may pass the limit by one
    // batch. Unlike other failures, this one drops the rows read.
    if (m_byteLimit > 0 && m_text.size() > m_byteLimit) {
        m_tooLarge = true;
        close();
        clear();
        DbError e = DbError::fromSqlError(QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("result too large"),
                                                    QSqlError::StatementError, QStringLiteral("54000")));
        throw DbException(e);
    }
    // A batch shorter than asked means the cursor has no more rows.
    if (read < count)
        finish();
    return !m_atEnd;
}

void VerbatimCursor::readAll()
{
    // 5000 rows per round trip until a short batch ends the reading.
    while (readMore(5000)) {
    }
}

void VerbatimCursor::store(pg_result *result)
{
    const int columns = PQnfields(result);
    // Column names and types come from the first batch only; later batches of the same cursor have
    // the same columns.
    if (m_names.isEmpty() && m_oids.empty()) {
        for (int col = 0; col < columns; ++col) {
            m_names << QString::fromUtf8(PQfname(result, col));
            m_oids.push_back(int(PQftype(result, col)));
            m_types.push_back(PgExec::metaTypeOf(PQftype(result, col)));
        }
    }
    const int rows = PQntuples(result);
    m_ends.reserve(m_ends.size() + size_t(rows) * size_t(columns));
    m_nulls.reserve(m_nulls.size() + size_t(rows) * size_t(columns));
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < columns; ++col) {
            const bool null = PQgetisnull(result, r, col);
            if (!null)
                m_text.append(PQgetvalue(result, r, col), PQgetlength(result, r, col));
            // Every cell, NULL included, is followed by a NUL and records its end, so cells are
            // found by index: "ab", NULL, "c" give the text ab\0\0c\0 and ends 3, 4, 6.
            m_text.append('\0');
            m_ends.push_back(quint32(m_text.size()));
            m_nulls.push_back(null);
        }
    }
    m_rows += rows;
}

void VerbatimCursor::finish()
{
    // Set before close() so that atEnd() and readMore() report the end; the rows kept stay.
    m_atEnd = true;
    close();
}

void VerbatimCursor::close()
{
    if (!m_name.isEmpty()) {
        // ROLLBACK is sent only while the connection is sound and inside a transaction; a lost
        // connection is just closed.
        if (PGconn *c = conn(); c && PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) != PQTRANS_IDLE)
            PQclear(PQexec(c, "ROLLBACK"));
        DbConnection::close(m_name);
        m_name.clear();
    }
    m_open = false;
}

bool VerbatimCursor::isNull(int row, int column) const
{
    // Cells are stored row by row, so cell (row, column) sits at row × columns + column.
    return m_nulls[size_t(row) * m_names.size() + size_t(column)];
}

QVariant VerbatimCursor::value(int row, int column) const
{
    const size_t cell = size_t(row) * size_t(m_names.size()) + size_t(column);
    const int type = m_types[size_t(column)];
    // A NULL keeps the column's type.
    if (m_nulls[cell])
        return QVariant(QMetaType(type));
    // A cell's text starts where the previous one ended, and its length leaves out the trailing
    // NUL: with ends 3, 4, 6, cell 2 starts at 4 and is 1 byte long.
    const quint32 begin = cell == 0 ? 0 : m_ends[cell - 1];
    return PgExec::valueOf(type, m_text.constData() + begin, int(m_ends[cell] - begin - 1));
}
