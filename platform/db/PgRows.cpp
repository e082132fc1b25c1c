/*
 * Runs one statement through libpq on the Qt connection's server handle and keeps the whole
 * PGresult, making values from it only on request. query() checks the link, wraps the statement in
 * a BEGIN/SET LOCAL/COMMIT of its own when the session is idle, and records the row count and each
 * column's name and metatype. value(), trimmedText(), isNull() and raw() then read straight from
 * the kept result, which the destructor frees.
 */
#include "PgRows.h"

#include "DbError.h"
#include "PgExec.h"

namespace {

// Runs a control statement (BEGIN, SET LOCAL, COMMIT) and turns a failure into a DbException; the
// result is cleared on both paths, so nothing is left allocated before the throw.
void exec(PGconn *conn, const char *sql)
{
    PGresult *result = PQexec(conn, sql);
    if (PgExec::succeeded(result)) {
        PQclear(result);
        return;
    }
    const QSqlError error = PgExec::errorOf(conn, result, QStringLiteral("Unable to read the rows"));
    PQclear(result);
    throw DbException(DbError::fromSqlError(error));
}

// Rolls back only when a transaction is open and the link is alive, and discards the result: this
// runs inside a catch, and it must not replace the exception that is about to be rethrown.
void rollbackQuietly(PGconn *conn)
{
    if (PQtransactionStatus(conn) != PQTRANS_IDLE && PQstatus(conn) == CONNECTION_OK)
        PQclear(PQexec(conn, "ROLLBACK"));
}

} // namespace

PgRows::~PgRows()
{
    PQclear(m_result);
}

QStringList PgRows::wholeResultSettings()
{
    return {QStringLiteral("SET LOCAL jit = off"), QStringLiteral("SET LOCAL work_mem = '64MB'")};
}

std::shared_ptr<PgRows> PgRows::query(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    PGconn *conn = PgExec::handle(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        throw DbException(DbError::fromSqlError(
            QSqlError(QStringLiteral("no connection"), {}, QSqlError::ConnectionError), db));
    // Only an idle session gets a transaction of its own. Inside the caller's transaction, this
    // COMMIT would end the caller's work, and the SET LOCAL settings would stay in force for the
    // rest of it.
    const bool own = PQtransactionStatus(conn) == PQTRANS_IDLE;
    // Created before the try, so if the statement fails after m_result is set, dropping this
    // pointer frees the result through the destructor.
    std::shared_ptr<PgRows> rows(new PgRows);
    try {
        if (own) {
            exec(conn, "BEGIN");
            for (const QString &setting : wholeResultSettings())
                exec(conn, setting.toLatin1().constData());
        }
        rows->m_result = PgExec::execBound(conn, sql, values);
        if (!PgExec::succeeded(rows->m_result))
            throw DbException(DbError::fromSqlError(
                PgExec::errorOf(conn, rows->m_result, QStringLiteral("Unable to create query")), db));
        // The whole result is already on the client, so COMMIT can follow straight away; a failing
        // COMMIT still goes through the rollback below.
        if (own)
            exec(conn, "COMMIT");
    } catch (...) {
        if (own)
            rollbackQuietly(conn);
        throw;
    }
    const PGresult *r = rows->m_result;
    rows->m_rows = PQntuples(r);
    const int columns = PQnfields(r);
    for (int c = 0; c < columns; ++c) {
        rows->m_names << QString::fromUtf8(PQfname(r, c));
        rows->m_types.push_back(PgExec::metaTypeOf(PQftype(r, c)));
    }
    return rows;
}

QVariant PgRows::value(int row, int column) const
{
    const int type = m_types[size_t(column)];
    // A NULL keeps its column's type: a null QVariant of that metatype, not an invalid one.
    if (PQgetisnull(m_result, row, column))
        return QVariant(QMetaType(type));
    return PgExec::valueOf(type, PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
}

bool PgRows::isNull(int row, int column) const
{
    return PQgetisnull(m_result, row, column);
}

QByteArrayView PgRows::raw(int row, int column) const
{
    return QByteArrayView(PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
}

bool PgRows::trimmedText(int row, int column, QString &text) const
{
    // Only columns mapped to QString are read this way; for any other type, nothing is written to
    // text.
    if (m_types[size_t(column)] != QMetaType::QString)
        return false;
    if (PQgetisnull(m_result, row, column)) {
        text = QString();
        return true;
    }
    const char *s = PQgetvalue(m_result, row, column);
    int begin = 0, end = PQgetlength(m_result, row, column);
    // ASCII blanks are space and tab through carriage return. They are cut on the raw bytes, so
    // padding is never decoded: 'AB   ' of length 5 ends at 2 and gives "AB".
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (end > begin && blank(s[end - 1]))
        --end;
    while (begin < end && blank(s[begin]))
        ++begin;
    text = QString::fromUtf8(s + begin, end - begin);
    // Other blanks (a no-break space) go as QString::trimmed() takes them.
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        text = std::move(text).trimmed();
    return true;
}
