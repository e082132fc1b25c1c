#include "DbConnection.h"

#include "DbError.h"
#include "IniFile.h"
#include "Installation.h"
#include "ListConnections.h"
#include "LocalServer.h"
#include "Secrets.h"
#include "SqlQuote.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <libpq-fe.h>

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

// The settings each open connection was made with, for reopening it after the server went away.
struct Opened
{
    QMutex mutex;
    QHash<QString, ConnectionSettings> byName;
};

Opened &opened()
{
    static Opened o;
    return o;
}

void ensureLocalServer(const ConnectionSettings &settings)
{
    LocalServer server(LocalServerConfig::fromSettings(settings.dataPath, Secrets::load().adminPassword));
    QString error;
    if (!server.ensureRunning(&error)) {
        DbError e = DbError::connectionFailure(error);
        e.aceCode = DbError::NoServer;
        throw DbException(e);
    }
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
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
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

bool isBroken(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return false;
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isOpen())
        return true;
    const QVariant handle = db.driver()->handle();
    auto *conn = handle.isValid() ? *static_cast<PGconn *const *>(handle.data()) : nullptr;
    return !conn || PQstatus(conn) == CONNECTION_BAD;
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
        ensureLocalServer(settings);
    if (!db.open())
        throw DbException(DbError::fromSqlError(db.lastError()));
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
