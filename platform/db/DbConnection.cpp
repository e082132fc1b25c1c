#include "DbConnection.h"

#include "DbError.h"
#include "IniFile.h"
#include "Installation.h"
#include "ListConnections.h"
#include "LocalServer.h"
#include "PgExec.h"
#include "PgLinkDriver.h"
#include "Secrets.h"
#include "SqlQuote.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <libpq-fe.h>
#include <poll.h>

ConnectionSettings ConnectionSettings::forDictionary(const DictionaryLocation &location, int connType,
                                                     const QString &user, const QString &password)
{
    ConnectionSettings s;
    s.connType = connType;
    s.dataPath = location.dataPath;
    s.database = location.database;
    s.schema = location.schema;
    s.user = user;
    s.password = password;
    if (connType == 1) {
        IniFile ini(Installation::lindarIni());
        ini.load();
        const QString params = QStringLiteral("Params");
        s.host = ini.value(params, QStringLiteral("ServerHost"));
        s.port = ini.intValue(params, QStringLiteral("ServerPort"), 5432);
        const QString mode = ini.value(params, QStringLiteral("ServerSslMode"), QStringLiteral("require")).trimmed();
        static const QStringList secure{QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
        s.sslMode = secure.contains(mode) ? mode : QStringLiteral("require");
    }
    return s;
}

ConnectionSettings ConnectionSettings::forMaintenance() const
{
    ConnectionSettings s = *this;
    s.database = QStringLiteral("postgres");
    s.schema.clear();
    return s;
}

namespace {

// The settings each open connection was made with, for reopening it after the server went away,
// and the connections the statement paths reopen by themselves.
struct Opened
{
    QMutex mutex;
    QHash<QString, ConnectionSettings> byName;
    QSet<QString> recoverable;
    std::function<void(const QString &)> reopened;
};

Opened &opened()
{
    static Opened o;
    return o;
}

// The private server of the data path; `create` makes a new one where the data folder has none.
void ensureLocalServer(const ConnectionSettings &settings, bool create = true)
{
    LocalServer server(LocalServerConfig::fromSettings(settings.dataPath, Secrets::load().adminPassword));
    QString error;
    if (!(create ? server.ensureRunning(&error) : server.startExisting(&error))) {
        DbError e = DbError::connectionFailure(error);
        e.aceCode = DbError::NoServer;
        // A data folder the program or the server cannot use is told as it is.
        if (server.lastFailure() == LocalServer::Failure::Folder)
            e.ownText = error;
        throw DbException(e);
    }
}

// An idle link whose server has closed its end: what arrived meanwhile (the server's goodbye, its
// notices) is read without waiting; the end of the stream marks the link bad.
bool closedWhileIdle(PGconn *conn)
{
    if (PQstatus(conn) == CONNECTION_BAD)
        return true;
    if (PQtransactionStatus(conn) != PQTRANS_IDLE || PQisBusy(conn))
        return false;
    for (int round = 0; round < 8; ++round) {
        pollfd p{PQsocket(conn), POLLIN, 0};
        if (p.fd < 0)
            return true;
        if (::poll(&p, 1, 0) <= 0)
            return false;
        if (!PQconsumeInput(conn))
            return true;
        while (PGnotify *n = PQnotifies(conn))
            PQfreemem(n);
        if (PQstatus(conn) == CONNECTION_BAD)
            return true;
    }
    return PQstatus(conn) == CONNECTION_BAD;
}

} // namespace

namespace DbConnection {

QString searchPath(const QString &schema)
{
    if (schema.isEmpty())
        return QStringLiteral("pg_catalog");
    if (schema == QLatin1String("linktokodrix"))
        return schema;
    return schema + QStringLiteral(",linktokodrix");
}

QSqlDatabase open(const ConnectionSettings &settings, const QString &connectionName)
{
    if (!settings.schema.isEmpty() && !SqlQuote::isPlainName(settings.schema))
        throw DbException(DbError::connectionFailure(QStringLiteral("invalid schema")));
    if (settings.user.isEmpty())
        throw DbException(DbError::connectionFailure(QStringLiteral("password authentication failed: no user")));

    QString host = settings.host;
    QStringList options;
    if (settings.connType == 0) {
        if (settings.dataPath.isEmpty())
            throw DbException(DbError::connectionFailure(QStringLiteral("no data path")));
        ensureLocalServer(settings);
        host = LocalServer(LocalServerConfig::fromSettings(settings.dataPath, Secrets::load().adminPassword)).socketDir();
    } else {
        options << QStringLiteral("sslmode=") + settings.sslMode;
    }
    const QString app = settings.applicationName.isEmpty()
        ? QFileInfo(QCoreApplication::applicationFilePath()).baseName()
        : settings.applicationName;
    if (SqlQuote::isPlainName(app))
        options << QStringLiteral("application_name=") + app;
    options << QStringLiteral("connect_timeout=10");
    options << QStringLiteral("options='-c search_path=%1 -c datestyle=ISO,DMY'")
                   .arg(searchPath(settings.schema));

    if (QSqlDatabase::contains(connectionName))
        close(connectionName);
    PgLinkDriver::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(PgLinkDriver::name(), connectionName);
    db.setHostName(host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!db.open()) {
        const DbError e = DbError::fromSqlError(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DbException(e);
    }
    if (!settings.schema.isEmpty()) {
        // A dictionary whose schema this login may not use is not his: refuse the login.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = :s) "
                                 "OR has_schema_privilege(:s2, 'USAGE')"));
        q.bindValue(QStringLiteral(":s"), settings.schema);
        q.bindValue(QStringLiteral(":s2"), settings.schema);
        if (!q.exec() || !q.next() || !q.value(0).toBool()) {
            DbError e = q.lastError().isValid() ? DbError::fromSqlError(q.lastError(), db)
                                                : DbError::connectionFailure(QStringLiteral("permission denied for schema"));
            e.aceCode = DbError::NoRight;
            q = QSqlQuery();
            db = QSqlDatabase();
            close(connectionName);
            throw DbException(e);
        }
        DbRules::load(db, settings.schema);
    }
    QMutexLocker lock(&opened().mutex);
    opened().byName.insert(connectionName, settings);
    return db;
}

bool isLinkGone(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return true;
    PGconn *conn = PgExec::handle(db);
    return conn && closedWhileIdle(conn);
}

bool isBusy(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return false;
    PGconn *conn = PgExec::handle(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(conn);
    return status == PQTRANS_ACTIVE || status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

bool isBroken(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return false;
    return isLinkGone(QSqlDatabase::database(connectionName, false));
}

void setRecoverable(const QString &connectionName, bool on)
{
    QMutexLocker lock(&opened().mutex);
    if (on)
        opened().recoverable.insert(connectionName);
    else
        opened().recoverable.remove(connectionName);
}

void setReopenedHandler(std::function<void(const QString &)> handler)
{
    QMutexLocker lock(&opened().mutex);
    opened().reopened = std::move(handler);
}

bool ensureLive(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return false;
    PGconn *conn = PgExec::handle(db);
    // Only a link that was sound and idle when this statement came: had it broken under an earlier
    // statement or inside a transaction, opening it again here would let the rest of that work run
    // without what went before.
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return true;
    const QString name = db.connectionName();
    std::function<void(const QString &)> handler;
    {
        QMutexLocker lock(&opened().mutex);
        // The session's connections belong to the main thread.
        if (!opened().recoverable.contains(name) || !QCoreApplication::instance()
            || QThread::currentThread() != QCoreApplication::instance()->thread())
            return true;
        handler = opened().reopened;
    }
    if (!closedWhileIdle(conn))
        return true;
    try {
        reopen(name);
    } catch (const DbException &) {
        return false;   // the statement fails on the closed connection as on a lost server
    }
    if (handler)
        handler(name);
    return true;
}

void reopen(const QString &connectionName)
{
    ConnectionSettings settings;
    {
        QMutexLocker lock(&opened().mutex);
        if (!opened().byName.contains(connectionName) || !QSqlDatabase::contains(connectionName))
            throw DbException(DbError::connectionFailure(QStringLiteral("connection not open")));
        settings = opened().byName.value(connectionName);
    }
    ListConnections::release(connectionName);   // their sessions went with the server as well
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    db.close();
    if (settings.connType == 0)
        ensureLocalServer(settings, false);
    // A server that is being started (by another program of the suite, or an administrator)
    // refuses connections until it is ready (57P03); that failure came on connecting, so trying
    // again sends nothing twice.
    for (int attempt = 0; !db.open(); ++attempt) {
        const QSqlError error = db.lastError();
        if (attempt >= 20 || !error.databaseText().contains(QLatin1String("starting up")))
            throw DbException(DbError::fromSqlError(error));
        QThread::msleep(250);
    }
    if (!settings.schema.isEmpty())
        DbRules::load(db, settings.schema);
}

QSqlDatabase openCopy(const QSqlDatabase &source, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(source, connectionName);
    if (!db.open()) {
        const DbError e = DbError::fromSqlError(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DbException(e);
    }
    return db;
}

void close(const QString &connectionName)
{
    ListConnections::release(connectionName);
    DbRules::forget(connectionName);
    {
        QMutexLocker lock(&opened().mutex);
        opened().byName.remove(connectionName);
    }
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace DbConnection
