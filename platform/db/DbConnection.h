#pragma once

#include "DictionaryLocator.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

// How to reach the server of an installation.
// Type 0: the private cluster in <DataPath>/pgsql, over its Unix socket only.
// Type 1: a PostgreSQL server elsewhere; host, port and SSL mode come from [Params] of Lindar.ini
//         (ServerHost, ServerPort, ServerSslMode); TLS is always required.
struct ConnectionSettings
{
    int connType = 0;
    QString dataPath;
    QString host;
    int port = 5432;
    QString sslMode = QStringLiteral("require");
    QString database;
    QString schema;        // first on the search path; "linktokodrix" follows a municipality's schema
    QString user;
    QString password;
    QString applicationName;

    static ConnectionSettings forDictionary(const DictionaryLocation &location, int connType,
                                            const QString &user, const QString &password);
    // The same server, its maintenance database (to create the installation's database).
    ConnectionSettings forMaintenance() const;
};

namespace DbConnection {
// Opens a connection registered under the name; throws DbException with the translated error.
// For type 0 the private cluster is created or started first.
QSqlDatabase open(const ConnectionSettings &settings, const QString &connectionName);
void close(const QString &connectionName);
// A second session of an open connection, as the same user on the same dictionary, registered
// under the name (a form's own temporary tables); throws DbException. Closed with close().
QSqlDatabase openCopy(const QSqlDatabase &source, const QString &connectionName);
// True when the connection is registered but its link to the server is gone: a statement found
// the server away, reopening it failed, or, while the connection is idle, the server has closed
// its end (a stopped, restarted or killed server says goodbye before any statement is sent).
bool isBroken(const QString &connectionName);
// The same for any open connection: its link is gone or, idle, the server closed it. Never
// blocks: it only reads what already arrived.
bool isLinkGone(const QSqlDatabase &db);
// True while a statement is under way on the connection (rows still to be read) or a transaction
// is open on it; false for an idle or a broken link.
bool isBusy(const QSqlDatabase &db);
// Opens a registered connection again with the settings it was opened with, keeping the same
// QSqlDatabase, so every holder of a copy sees the new link (queries of the old link are prepared
// again on the new one or dropped with the old, see PgLinkDriver); the private server of the data path
// is started first when it is not running (an existing one only: none is created here). A server
// still starting up is waited for a moment. Throws DbException.
void reopen(const QString &connectionName);

// The session's connections recover by themselves: before a statement is sent on a connection
// marked recoverable (DbQuery, DbCall, DbTransaction, PgCopy, and the data module's accessors
// call ensureLive), a link found gone while the connection is idle (no transaction open, no
// statement under way) is opened again, so the statement runs on the new link. Nothing has
// reached the server then, so nothing runs twice. A connection that broke during a statement or
// inside a transaction is left as it is (that statement failed with the lost-server error) until
// the user's next action reopens it (reopen). Returns false when the link is gone and could not
// be opened again (the statement then fails as on a lost server); never throws.
void setRecoverable(const QString &connectionName, bool on);
bool ensureLive(const QSqlDatabase &db);
// Called after ensureLive opened a connection again (on the main thread, before the statement).
void setReopenedHandler(std::function<void(const QString &connectionName)> handler);
QString searchPath(const QString &schema);
}
