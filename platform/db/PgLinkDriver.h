#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>

// The driver of the suite's connections: Qt's PostgreSQL driver behind one handle that outlives
// its link to the server. DbConnection opens every connection with it, so a connection opened
// again after the server went away (DbConnection::reopen) keeps the same QSqlDatabase, and every
// copy of it reaches the new link.
//
// Each opening of the link is a new session of the server, on a new Qt driver: what a query had
// on the old link never reaches the new one. A statement prepared on a link that is gone is
// prepared again on the new one the next time it is executed; one that is no longer used is
// dropped with its link, so no statement runs or is deallocated on the new link under a name it
// was given on the old one. Rows a query had already received stay readable; rows still to come
// from a link that is gone end the reading with a lost-connection error.
//
// Everything else (statements, transactions, the server handle PgExec reads, errors) is the Qt
// driver's own.
class PgLinkDriver : public QSqlDriver
{
    Q_OBJECT
public:
    // The name the driver is registered under (QSqlDatabase::addDatabase).
    static QString name();
    // Registers the driver once; DbConnection calls it before opening a connection.
    static void registerDriver();

    explicit PgLinkDriver(QObject *parent = nullptr);
    ~PgLinkDriver() override;

    // Counts the links: a result made on an earlier one is stale.
    quint64 link() const { return m_link; }
    QSqlDriver *linkDriver() const { return m_server.driver(); }

    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &options) override;
    void close() override;
    bool isOpen() const override;
    QSqlResult *createResult() const override;
    bool hasFeature(DriverFeature feature) const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlIndex primaryIndex(const QString &tableName) const override;
    QSqlRecord record(const QString &tableName) const override;
    QString formatValue(const QSqlField &field, bool trimStrings = false) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    bool isIdentifierEscaped(const QString &identifier, IdentifierType type) const override;
    QString stripDelimiters(const QString &identifier, IdentifierType type) const override;
    QString sqlStatement(StatementType type, const QString &tableName, const QSqlRecord &rec,
                         bool preparedStatement) const override;
    int maximumIdentifierLength(IdentifierType type) const override;
    QVariant handle() const override;
    bool cancelQuery() override;

private:
    bool passOn(bool ok);
    // A new Qt driver for the next link; the one before goes, and with it what its queries held.
    void renew();

    QSqlDatabase m_server;   // unregistered: the Qt driver of the current link
    quint64 m_link = 0;
};
