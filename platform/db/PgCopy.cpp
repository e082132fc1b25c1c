/*
 * Runs statements and COPY streams directly through libpq on the PGconn taken from an open Qt
 * PostgreSQL connection. The constructor extracts the handle once. exec(), rows() and
 * execPrepared() send text parameters built by Params, and copyOut() and copyIn() pair beginCopy()
 * with endCopy(), which reads the copy's own result and drains the rest. Every failure goes
 * through fail(), which turns libpq's message and SQLSTATE into a thrown DbException. A
 * process-wide table, guarded by a mutex, remembers which statement texts each server session has
 * prepared.
 */
#include "PgCopy.h"

#include "DbConnection.h"
#include "DbError.h"

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <libpq-fe.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

PGconn *connOf(void *p)
{
    return static_cast<PGconn *>(p);
}

struct ResultDeleter
{
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Reads the results left after a copy so that the connection is ready for the next statement.
void drain(PGconn *conn)
{
    while (PGresult *r = PQgetResult(conn))
        PQclear(r);
}

// PQcmdTuples gives the count as text, "1500" for a copy that reported COPY 1500; an empty text
// converts to 0.
qint64 tuples(const PGresult *r)
{
    return QByteArray(PQcmdTuples(const_cast<PGresult *>(r))).toLongLong();
}

} // namespace

PgCopy::PgCopy(const QSqlDatabase &db)
    : m_db(db)
{
    DbConnection::ensureLive(db);
    // A connection that is closed, has no driver or hands over another handle type leaves m_conn
    // null and throws below.
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    // libpq's PGconn is a typedef of struct pg_conn; the driver hands it over under either name.
    if (handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        m_conn = *static_cast<PGconn *const *>(handle.data());
    if (!m_conn)
        throw DbException(DbError::connectionFailure(QStringLiteral("no open PostgreSQL connection")));
}

void PgCopy::fail(const void *result, const QString &fallback)
{
    const auto *r = static_cast<const PGresult *>(result);
    const char *state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    // The message comes from the result first, then from the connection, then from the fallback,
    // which callers pass as the SQL text.
    QString text = r ? QString::fromUtf8(PQresultErrorMessage(r)) : QString();
    if (text.trimmed().isEmpty())
        text = QString::fromUtf8(PQerrorMessage(connOf(m_conn)));
    if (text.trimmed().isEmpty())
        text = fallback;
    // A lost connection without an SQLSTATE is reported as a connection failure; any other failure
    // becomes a statement error with its SQLSTATE, or XX000 when there is none.
    if (PQstatus(connOf(m_conn)) != CONNECTION_OK && !state)
        throw DbException(DbError::connectionFailure(text));
    const QSqlError error(QString(), text, QSqlError::StatementError, QString::fromLatin1(state ? state : "XX000"));
    throw DbException(DbError::fromSqlError(error, m_db));
}

namespace {

// Parameters as libpq wants them: UTF-8 texts kept alive for the call, NULL for an empty QString.
struct Params
{
    explicit Params(const QStringList &params)
    {
        for (const QString &p : params)
            texts.push_back(p.isNull() ? QByteArray() : p.toUtf8());
        // Pointers are taken only after texts is complete. A null QString becomes a null
        // QByteArray and so a null pointer, which libpq sends as SQL NULL. A Params must outlive
        // the libpq call that reads values.
        for (const QByteArray &t : texts)
            values.push_back(t.isNull() ? nullptr : t.constData());
    }
    std::vector<QByteArray> texts;
    std::vector<const char *> values;
};

} // namespace

namespace {

// The statements prepared on each server session: a session is its connection handle with the
// server process behind it (a handle freed and made again for another session differs in the
// process). Names are never reused, so a name always means one text.
struct PreparedStatements
{
    QMutex mutex;
    // Keyed by the handle's address and the server process ID; each value maps a statement text to
    // its server-side name.
    std::map<std::pair<const void *, int>, QHash<QString, QByteArray>> bySession;
    quint64 next = 0;
};

PreparedStatements &prepared()
{
    static PreparedStatements statements;
    return statements;
}

constexpr const char *kNoSuchStatement = "26000";

} // namespace

void PgCopy::execPrepared(const QString &sql, const QStringList &params)
{
    PGconn *conn = connOf(m_conn);
    // The backend PID tells apart sessions that reuse a freed handle's address.
    const std::pair<const void *, int> session{m_conn, PQbackendPID(conn)};
    const Params p(params);
    for (int attempt = 0; attempt < 2; ++attempt) {
        QByteArray name;
        {
            QMutexLocker lock(&prepared().mutex);
            name = prepared().bySession[session].value(sql);
        }
        // Preparing runs outside the lock, which guards only the map and the counter. A failed
        // prepare throws before the name is stored, so the next call tries again.
        if (name.isEmpty()) {
            {
                QMutexLocker lock(&prepared().mutex);
                name = "lindar_stmt_" + QByteArray::number(++prepared().next);
            }
            Result r(PQprepare(conn, name.constData(), sql.toUtf8().constData(), int(p.values.size()), nullptr));
            if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK)
                fail(r.get(), sql);
            QMutexLocker lock(&prepared().mutex);
            prepared().bySession[session].insert(sql, name);
        }
        Result r(PQexecPrepared(conn, name.constData(), int(p.values.size()), p.values.data(), nullptr, nullptr, 0));
        const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return;
        // A session whose statements were discarded prepares the statement again.
        const char *state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        // SQLSTATE 26000 on the first attempt means the server no longer knows the name, so the
        // text is forgotten and the second pass prepares it under a new name; any other failure,
        // or 26000 again, throws.
        if (attempt == 0 && state && qstrcmp(state, kNoSuchStatement) == 0) {
            QMutexLocker lock(&prepared().mutex);
            prepared().bySession[session].remove(sql);
            continue;
        }
        fail(r.get(), sql);
    }
}

void PgCopy::exec(const QString &sql, const QStringList &params)
{
    rows(sql, params);
}

QList<QStringList> PgCopy::rows(const QString &sql, const QStringList &params)
{
    const Params p(params);
    Result r(PQexecParams(connOf(m_conn), sql.toUtf8().constData(), int(p.values.size()), nullptr, p.values.data(),
                          nullptr, nullptr, 0));
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(r.get(), sql);
    QList<QStringList> result;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        QStringList values;
        for (int col = 0; col < PQnfields(r.get()); ++col)
            values << (PQgetisnull(r.get(), row, col) ? QString() : QString::fromUtf8(PQgetvalue(r.get(), row, col)));
        result << values;
    }
    return result;
}

void PgCopy::beginCopy(const QString &copySql, bool out)
{
    Result r(PQexec(connOf(m_conn), copySql.toUtf8().constData()));
    // The server must answer with the copy state of the requested direction; any other result, a
    // plain statement's included, throws.
    if (!r || PQresultStatus(r.get()) != (out ? PGRES_COPY_OUT : PGRES_COPY_IN))
        fail(r.get(), copySql);
}

// The copy's own result: the rows it moved, or its failure.
qint64 PgCopy::endCopy(const QString &copySql, bool sent)
{
    PGconn *conn = connOf(m_conn);
    Result r(PQgetResult(conn));
    const bool ok = sent && r && PQresultStatus(r.get()) == PGRES_COMMAND_OK;
    // After the copy data, PQgetResult gives the copy's own command result; the copy succeeded
    // only if its data was sent and that result is COMMAND_OK.
    const qint64 count = ok ? tuples(r.get()) : 0;
    // Drained before failing, so the connection is ready for the next statement even when this
    // throws; r still holds the result fail() reads.
    drain(conn);
    if (!ok)
        fail(r.get(), copySql);
    return count;
}

qint64 PgCopy::copyOut(const QString &copySql, const Sink &sink)
{
    PGconn *conn = connOf(m_conn);
    beginCopy(copySql, true);
    for (;;) {
        char *buffer = nullptr;
        // Blocking read (async 0): a positive size is one data block, -1 is the end of the copy,
        // and -2 is an error.
        const int size = PQgetCopyData(conn, &buffer, 0);
        if (size == -1)
            break;
        if (size < 0)
            endCopy(copySql, false);   // throws the server's error
        try {
            sink(buffer, size);
        } catch (...) {
            PQfreemem(buffer);
            // The rest of the copy is read and dropped so that the connection stays usable.
            char *rest = nullptr;
            int n;
            while ((n = PQgetCopyData(conn, &rest, 0)) > 0)
                PQfreemem(rest);
            drain(conn);
            throw;
        }
        PQfreemem(buffer);
    }
    return endCopy(copySql, true);
}

qint64 PgCopy::copyIn(const QString &copySql, const Source &source)
{
    PGconn *conn = connOf(m_conn);
    beginCopy(copySql, false);
    // Blocks of 256 KiB, so int(n) fits as long as the source fills no more than the capacity.
    std::vector<char> buffer(256 * 1024);
    bool sent = true;
    try {
        for (;;) {
            const qint64 n = source(buffer.data(), qint64(buffer.size()));
            if (n <= 0)
                break;
            if (PQputCopyData(conn, buffer.data(), int(n)) != 1) {
                sent = false;   // the server's error follows as the copy's result
                break;
            }
        }
    } catch (...) {
        // An error message in PQputCopyEnd makes the server fail the copy, so none of its rows are
        // stored.
        PQputCopyEnd(conn, "copy aborted by the client");
        drain(conn);
        throw;
    }
    // After a failed PQputCopyData the copy is not ended here; endCopy() throws the server's
    // error.
    if (sent)
        PQputCopyEnd(conn, nullptr);
    return endCopy(copySql, sent);
}

void PgCopy::rollbackQuietly() noexcept
{
    PGconn *conn = connOf(m_conn);
    // Nothing is done outside a transaction or on a dropped connection; the ROLLBACK's result, a
    // failure included, is discarded.
    if (PQtransactionStatus(conn) == PQTRANS_IDLE || PQstatus(conn) != CONNECTION_OK)
        return;
    if (PGresult *r = PQexec(conn, "ROLLBACK"))
        PQclear(r);
}

bool PgCopy::idle() const
{
    PGconn *conn = connOf(m_conn);
    // PQTRANS_ACTIVE means a command is still in progress on the connection.
    return PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) != PQTRANS_ACTIVE;
}
