/*
 * Keeps spare connections cloned from a source connection, listed under the source's name.
 * prepare() opens one spare only when the source is open and has none, take() hands out the latest
 * spare that is still idle, giveBack() returns it while the source is open and fewer than
 * MaxSpares are kept, and release() closes them all. A spare is checked for being idle each time
 * it changes hands, and one that fails is closed.
 */
#include "ListConnections.h"

#include "DbConnection.h"
#include "PgExec.h"

#include <QHash>

#include <libpq-fe.h>

namespace {

QHash<QString, QStringList> &spares()
{
    static QHash<QString, QStringList> bySource;
    return bySource;
}

// Open, connected and outside any transaction.
bool idle(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return false;
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    // The libpq handle is asked for only once the connection is open.
    PGconn *conn = db.isOpen() ? PgExec::handle(db) : nullptr;
    // A spare whose server went away since (stopped, restarted) is no spare.
    return conn && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE
           && !DbConnection::isLinkGone(db);
}

void drop(const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName))
        DbConnection::close(connectionName);
}

} // namespace

namespace ListConnections {

void prepare(const QSqlDatabase &source, const QStringList &warmUp)
{
    if (!source.isOpen() || spareCount(source.connectionName()) > 0)
        return;
    static int made = 0;
    // With source "main" the names run "main_list_1", "main_list_2"; the counter is shared by
    // every source.
    const QString name = QStringLiteral("%1_list_%2").arg(source.connectionName()).arg(++made);
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(source, name);
        PGconn *conn = db.open() ? PgExec::handle(db) : nullptr;
        if (!conn) {
            // The handle is dropped before removeDatabase, which otherwise warns that the
            // connection is still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return;
        }
        PQsetErrorVerbosity(conn, PQERRORS_TERSE);
        if (!warmUp.isEmpty()) {
            // The program's own statements without values: one round trip for all of them.
            const QString batch = QStringLiteral("BEGIN READ ONLY; ") + warmUp.join(QStringLiteral("; "));
            // Results are freed and errors ignored; the ROLLBACK ends the read-only transaction
            // even after a failed batch.
            PQclear(PQexec(conn, batch.toUtf8().constData()));
            PQclear(PQexec(conn, "ROLLBACK"));
        }
    }
    // A clone left inside a transaction or cut off is closed instead of kept.
    if (!idle(name)) {
        drop(name);
        return;
    }
    spares()[source.connectionName()].append(name);
}

QString take(const QSqlDatabase &source)
{
    auto it = spares().find(source.connectionName());
    if (it == spares().end())
        return {};
    while (!it->isEmpty()) {
        // Spares are taken from the end, newest first; any that are no longer idle are closed on
        // the way.
        const QString name = it->takeLast();
        if (idle(name))
            return name;
        drop(name);
    }
    return {};
}

void giveBack(const QString &connectionName, const QString &sourceName)
{
    const bool sourceOpen = QSqlDatabase::contains(sourceName) && QSqlDatabase::database(sourceName, false).isOpen();
    if (sourceOpen && spareCount(sourceName) < MaxSpares && idle(connectionName)) {
        spares()[sourceName].append(connectionName);
        return;
    }
    drop(connectionName);
}

void release(const QString &sourceName)
{
    // take() removes the source's entry, so a later spareCount() reads zero.
    const QStringList names = spares().take(sourceName);
    for (const QString &name : names)
        drop(name);
}

int spareCount(const QString &sourceName)
{
    return int(spares().value(sourceName).size());
}

} // namespace ListConnections
