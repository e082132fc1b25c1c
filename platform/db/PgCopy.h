#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// Statements and bulk copies on the server handle of an open connection, for work the Qt driver
// cannot do: COPY to and from CSV streamed in blocks, and explicit transactions around them.
// Nothing runs through the Qt driver on the same connection meanwhile. Every failure is thrown as
// DbException, translated from the server's SQLSTATE like any other statement's.
class PgCopy
{
public:
    // Throws DbException when the connection is not an open PostgreSQL connection.
    explicit PgCopy(const QSqlDatabase &db);

    // Runs a statement with text parameters ($1, $2 ...; an empty QString goes as NULL).
    void exec(const QString &sql, const QStringList &params = {});
    // The rows of a query, each value as text (NULL as a null QString).
    QList<QStringList> rows(const QString &sql, const QStringList &params = {});
    // Runs a statement the connection runs again and again: it is prepared on the server the
    // first time and then only executed, so the server neither parses nor plans it again.
    void execPrepared(const QString &sql, const QStringList &params);

    // Runs "COPY ... TO STDOUT" and hands every received block to the sink; returns the rows
    // copied. An exception of the sink ends the copy and passes on.
    using Sink = std::function<void(const char *data, int size)>;
    qint64 copyOut(const QString &copySql, const Sink &sink);
    // Runs "COPY ... FROM STDIN" and sends what the source fills in (0: the end); returns the rows
    // the server stored. An exception of the source aborts the copy and passes on.
    using Source = std::function<qint64(char *buffer, qint64 capacity)>;
    qint64 copyIn(const QString &copySql, const Source &source);

    // Rolls back an open transaction of the connection; never throws.
    void rollbackQuietly() noexcept;

    // The connection is up and no statement of the Qt driver is still handing over its rows, so a
    // statement may run here.
    bool idle() const;

private:
    [[noreturn]] void fail(const void *result, const QString &fallback);
    void beginCopy(const QString &copySql, bool out);
    qint64 endCopy(const QString &copySql, bool sent);
    void *m_conn = nullptr;   // PGconn
    QSqlDatabase m_db;
};
