#pragma once

#include "CreatorConfig.h"
#include "DbConnection.h"
#include "DictionaryLocator.h"
#include "Secrets.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class DbTransaction;

// The creation run without its window. The database of the installation is created when it is
// missing; everything of the dictionary then happens in one transaction on the creator's
// connection, so a failed step leaves nothing and a later run starts again. Each call throws
// DbException on a database failure.
class DictionaryCreator
{
public:
    DictionaryCreator(CreatorConfig config, DictionaryLocation location, int connType, Secrets secrets);
    ~DictionaryCreator();

    // The dictionary exists when its schema carries its version. A server that cannot be reached
    // counts as "not existing": creating the database then reports the failure.
    bool dictionaryExists();

    void createDatabase();              // the dictionary row
    void connect();                     // the connection row: opens the connection, begins the transaction
    bool isConnected() const;
    void runStep(const CreatorStep &step);
    void finish();                      // writes the version and commits
    void abandon();                     // rolls back and closes

    // Every step on a connection the caller holds, inside the caller's transaction: the schema,
    // its objects and the municipality's roles, without the version properties. Throws
    // DbException; the caller's rollback undoes everything.
    void createIn(const QSqlDatabase &db);

    // Roles of the municipality that exist already are kept as they are, and none is dropped
    // (a dictionary of an earlier version shares them).
    void setKeepRoles(bool keep) { m_keepRoles = keep; }

    const QString &connectionName() const { return m_config.connectionName; }
    QHash<QString, QString> placeholders() const;

private:
    ConnectionSettings adminSettings() const;
    void beginSchema(const QSqlDatabase &db);

    CreatorConfig m_config;
    DictionaryLocation m_location;
    int m_connType;
    Secrets m_secrets;
    bool m_keepRoles = false;
    QSqlDatabase m_db;
    std::unique_ptr<DbTransaction> m_transaction;
};
