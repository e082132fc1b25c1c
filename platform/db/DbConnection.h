#pragma once

#include "DictionaryLocator.h"

#include <QSqlDatabase>
#include <QString>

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
// the server away, or reopening it failed.
bool isBroken(const QString &connectionName);
// Opens a registered connection again with the settings it was opened with, keeping the same
// QSqlDatabase, so every holder of a copy sees the new link; the private server of the data path
// is started first when it is not running. Throws DbException.
void reopen(const QString &connectionName);
QString searchPath(const QString &schema);
}
