/*
 * Creates a dictionary on a PostgreSQL server as the admin user. createDatabase makes the database
 * on a maintenance connection when it is missing. connect then opens the named connection, starts
 * a transaction and creates the schema inside it; runStep runs each step's scripts with
 * placeholders filled in, and finish writes the version rows and commits. Until finish, abandon,
 * which the destructor also calls, drops the transaction and closes the connection, so a failed
 * run's schema work is rolled back.
 */
#include "DictionaryCreator.h"

#include "DbError.h"
#include "DbTransaction.h"
#include "DictionaryInfo.h"
#include "LoginRoles.h"
#include "ScriptRunner.h"
#include "SqlQuote.h"

#include <QSqlQuery>

namespace {

const QString kAdminUser = QStringLiteral("adssys");

// Runs one statement and turns any failure into a DbException carrying the server's error, so
// callers stop at the first failing statement.
void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}

} // namespace

DictionaryCreator::DictionaryCreator(CreatorConfig config, DictionaryLocation location, int connType, Secrets secrets)
    : m_config(std::move(config)), m_location(std::move(location)), m_connType(connType), m_secrets(std::move(secrets))
{
}

DictionaryCreator::~DictionaryCreator()
{
    abandon();
}

ConnectionSettings DictionaryCreator::adminSettings() const
{
    // Every connection this class opens uses the admin user and the admin password from the
    // secrets.
    ConnectionSettings s = ConnectionSettings::forDictionary(m_location, m_connType, kAdminUser, m_secrets.adminPassword);
    s.schema.clear();   // the schema does not exist yet
    return s;
}

bool DictionaryCreator::dictionaryExists()
{
    // A separate probe connection name keeps the check apart from the main connection. Any
    // DbException counts as not found, and the probe is closed in every case because the close
    // comes after the try.
    const QString name = m_config.connectionName + QStringLiteral("_probe");
    bool found = false;
    try {
        QSqlDatabase db = DbConnection::open(adminSettings(), name);
        found = DictionaryInfo::exists(db, m_location.schema);
    } catch (const DbException &) {
        found = false;
    }
    DbConnection::close(name);
    return found;
}

void DictionaryCreator::createDatabase()
{
    const QString name = m_config.connectionName + QStringLiteral("_folder");
    // The guard closes the maintenance connection on every exit, including the throws below.
    struct Closer { QString n; ~Closer() { DbConnection::close(n); } } closer{name};
    QSqlDatabase db = DbConnection::open(adminSettings().forMaintenance(), name);

    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = :name"));
    q.bindValue(QStringLiteral(":name"), m_location.database);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    // An existing database is left as it is and nothing below runs, so its rights and settings are
    // not touched.
    if (q.next())
        return;
    // PostgreSQL does not run CREATE DATABASE inside a transaction block, so the database stays
    // even when a later step fails and abandon rolls back.
    const QString database = SqlQuote::identifier(m_location.database);
    QSqlQuery create(db);
    // Slovak sorting for every dictionary, whatever the server's default.
    if (!create.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                    "LOCALE_PROVIDER icu ICU_LOCALE 'sk-SK' LOCALE 'C.UTF-8'").arg(database))) {
        const DbError e = DbError::fromSqlError(create.lastError(), db);
        if (e.sqlState != QLatin1String("42P04"))   // created at the same moment by another creator
            throw DbException(e);
    }
    // This removes the default connect, temporary and create rights that PUBLIC holds on a new
    // database.
    exec(db, QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(database));
    QSqlQuery super(db);
    // Setting lc_messages per database needs superuser rights, so it is tried only when the
    // current user is a superuser; otherwise the server default stays.
    if (super.exec(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")) && super.next()
        && super.value(0).toBool()) {
        // The error translator reads the server's messages in English.
        exec(db, QStringLiteral("ALTER DATABASE %1 SET lc_messages = 'C'").arg(database));
    }
}

void DictionaryCreator::connect()
{
    ConnectionSettings s = adminSettings();
    m_db = DbConnection::open(s, m_config.connectionName);
    // The transaction begins before the schema is created, so finish commits, or abandon rolls
    // back, the schema together with every object the steps make.
    m_transaction = std::make_unique<DbTransaction>(m_db);
    beginSchema(m_db);
}

void DictionaryCreator::beginSchema(const QSqlDatabase &db)
{
    exec(db, QStringLiteral("CREATE SCHEMA %1").arg(SqlQuote::identifier(m_location.schema)));
    // SET LOCAL lasts only until the transaction ends, so the search path and the relaxed body
    // checks apply to the steps' scripts and not beyond the commit.
    exec(db, QStringLiteral("SET LOCAL search_path TO %1").arg(DbConnection::searchPath(m_location.schema)));
    // Triggers refer to functions that later steps create.
    exec(db, QStringLiteral("SET LOCAL check_function_bodies = off"));
}

void DictionaryCreator::createIn(const QSqlDatabase &db)
{
    // Does on a given connection what connect followed by runStep for each step does: creates the
    // schema, runs every step's scripts in order, then turns function body checks back on. SET
    // LOCAL only has effect inside a transaction, so the caller must already have one open.
    beginSchema(db);
    const QHash<QString, QString> values = placeholders();
    for (const CreatorStep &step : m_config.steps)
        for (const QString &script : step.scripts)
            ScriptRunner::run(db, ScriptRunner::readResource(script), values, script);
    exec(db, QStringLiteral("SET LOCAL check_function_bodies = on"));
}

bool DictionaryCreator::isConnected() const
{
    return m_db.isValid() && m_db.isOpen() && m_transaction && m_transaction->isActive();
}

QHash<QString, QString> DictionaryCreator::placeholders() const
{
    const QString publicRole = LoginRoles::role(m_location, QStringLiteral("Public"));
    // Names used as SQL identifiers are quoted with identifier() and values used as strings with
    // literal(), so scripts insert them as given. KEEP_ROLES is inserted as a bare true or false.
    return {
        {QStringLiteral("SCHEMA"), SqlQuote::identifier(m_location.schema)},
        {QStringLiteral("KODRIX"), SqlQuote::identifier(QStringLiteral("linktokodrix"))},
        {QStringLiteral("DATABASE"), SqlQuote::identifier(m_location.database)},
        {QStringLiteral("KODOBCE"), SqlQuote::literal(m_location.kodObce)},
        {QStringLiteral("SCHEMA_NAME"), SqlQuote::literal(m_location.schema)},
        {QStringLiteral("ROLE_PREFIX"), SqlQuote::literal(LoginRoles::rolePrefix(m_location))},
        {QStringLiteral("PUBLIC_ROLE"), SqlQuote::identifier(publicRole)},
        {QStringLiteral("PUBLIC_ROLE_NAME"), SqlQuote::literal(publicRole)},
        {QStringLiteral("PUBLIC_VERIFIER"), SqlQuote::literal(LoginRoles::verifier(m_secrets.publicPassword, m_secrets))},
        {QStringLiteral("ADMIN_VERIFIER"),
         SqlQuote::literal(LoginRoles::verifier(m_secrets.adminInitialPassword, m_secrets))},
        {QStringLiteral("KEEP_ROLES"), m_keepRoles ? QStringLiteral("true") : QStringLiteral("false")},
    };
}

void DictionaryCreator::runStep(const CreatorStep &step)
{
    // Placeholders are built afresh for each step. Each script is read from its path and run on
    // the transaction's connection in the listed order.
    const QHash<QString, QString> values = placeholders();
    for (const QString &script : step.scripts)
        ScriptRunner::run(m_db, ScriptRunner::readResource(script), values, script);
}

void DictionaryCreator::finish()
{
    QSqlQuery q(m_db);
    // The statement is prepared once and executed for each version row. A failed insert throws
    // before the commit, so nothing is kept.
    q.prepare(QStringLiteral("INSERT INTO dict_properties(name, value, seq) VALUES (:name, :value, :seq)"));
    const QList<std::tuple<QString, QString, int>> version{
        {QStringLiteral("Version_Major"), QStringLiteral("1"), 1},
        {QStringLiteral("Version_Minor"), QStringLiteral("4"), 2},
    };
    for (const auto &[name, value, seq] : version) {
        q.bindValue(QStringLiteral(":name"), name);
        q.bindValue(QStringLiteral(":value"), value);
        q.bindValue(QStringLiteral(":seq"), seq);
        if (!q.exec())
            throw DbException(DbError::fromSqlError(q.lastError(), m_db));
    }
    // After the commit, the transaction and connection handles are dropped and the named
    // connection is closed, so a later abandon finds nothing to roll back.
    m_transaction->commit();
    m_transaction.reset();
    m_db = QSqlDatabase();
    DbConnection::close(m_config.connectionName);
}

void DictionaryCreator::abandon()
{
    m_transaction.reset();   // rolls back
    // The connection is closed only while it is still held. After finish or an earlier abandon,
    // this call only resets an empty transaction pointer.
    if (m_db.isValid()) {
        m_db = QSqlDatabase();
        DbConnection::close(m_config.connectionName);
    }
}
