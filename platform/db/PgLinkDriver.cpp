#include "PgLinkDriver.h"

#include "PgExec.h"

#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <memory>

namespace {

// A database on Qt's own PostgreSQL driver that no name registers: the link of one opening.
class ServerLink : public QSqlDatabase
{
public:
    ServerLink() : QSqlDatabase(QStringLiteral("QPSQL")) {}
};

// A query of the suite's driver: a query of the current link's Qt driver, made again on the link
// after it when the connection was opened again meanwhile.
class PgLinkResult final : public QSqlResult
{
public:
    explicit PgLinkResult(const PgLinkDriver *driver) : QSqlResult(driver) {}

    QVariant handle() const override { return m_query ? m_query->result()->handle() : QVariant(); }

protected:
    bool reset(const QString &sql) override;
    bool prepare(const QString &sql) override;
    bool exec() override;
    bool fetch(int i) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    bool fetchNext() override;
    bool fetchPrevious() override;
    bool nextResult() override;
    QVariant data(int i) override { return m_query ? m_query->value(i) : QVariant(); }
    bool isNull(int i) override { return !m_query || m_query->isNull(i); }
    int size() override { return m_query ? m_query->size() : -1; }
    int numRowsAffected() override { return m_query ? m_query->numRowsAffected() : -1; }
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;
    void detachFromResultSet() override;
    void setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy policy) override;

private:
    const PgLinkDriver *link() const { return static_cast<const PgLinkDriver *>(driver()); }
    // Made on a link that has been closed since: its Qt driver is gone with the link.
    bool stale() const { return m_query && (!link() || m_made != link()->link()); }
    // The query on the current link; one made on a link that is gone is dropped first.
    QSqlQuery &current();
    // Rows still to come from a link that is gone cannot come: the reading ends with an error.
    bool readable();
    bool settle(bool ok);
    bool moved(bool ok);
    // The connection the query was made on is gone (closed and removed): a failure with its cause.
    bool closedConnection();

    std::unique_ptr<QSqlQuery> m_query;
    quint64 m_made = 0;
    QString m_statement;   // as prepared (positional placeholders)
    bool m_prepared = false;
};

QSqlQuery &PgLinkResult::current()
{
    if (!m_query || stale()) {
        // The Qt driver of a stale query is gone: destroying it sends nothing to any server.
        m_query.reset();
        m_query = std::make_unique<QSqlQuery>(link()->linkDriver()->createResult());
        m_made = link()->link();
    }
    m_query->setForwardOnly(isForwardOnly());
    m_query->setNumericalPrecisionPolicy(numericalPrecisionPolicy());
    return *m_query;
}

bool PgLinkResult::readable()
{
    if (!m_query)
        return false;
    if (stale() && m_query->isForwardOnly() && m_query->isActive()) {
        setLastError(QSqlError(QStringLiteral("QPSQL: Unable to get result"),
                               QStringLiteral("server closed the connection unexpectedly"),
                               QSqlError::ConnectionError));
        setAt(QSql::AfterLastRow);
        return false;
    }
    return true;
}

bool PgLinkResult::closedConnection()
{
    setLastError(QSqlError(QStringLiteral("QPSQL: Unable to create query"), QStringLiteral("connection closed"),
                           QSqlError::ConnectionError));
    return false;
}

bool PgLinkResult::settle(bool ok)
{
    QSqlResult::setForwardOnly(m_query->isForwardOnly());
    setSelect(m_query->isSelect());
    setActive(m_query->isActive());
    setAt(m_query->at());
    setLastError(m_query->lastError());
    return ok;
}

bool PgLinkResult::moved(bool ok)
{
    setAt(m_query->at());
    // A row read says nothing new: only a failed move may carry an error (a row of a forward-only
    // result that did not come).
    if (!ok && m_query->lastError().isValid())
        setLastError(m_query->lastError());
    return ok;
}

bool PgLinkResult::reset(const QString &sql)
{
    m_prepared = false;
    if (!link())
        return closedConnection();
    QSqlQuery &q = current();
    return settle(q.exec(sql));
}

bool PgLinkResult::prepare(const QString &sql)
{
    m_prepared = false;
    if (!link())
        return closedConnection();
    QSqlQuery &q = current();
    m_statement = sql;
    m_prepared = q.prepare(sql);
    return settle(m_prepared);
}

bool PgLinkResult::exec()
{
    if (!link())
        return closedConnection();
    // Prepared on a link that is gone: prepared again on this one, under a new name.
    if (m_prepared && stale() && !current().prepare(m_statement))
        return settle(false);
    QSqlQuery &q = current();
    const QList<QVariant> &values = boundValues();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i), bindValueType(i));
    return settle(q.exec());
}

bool PgLinkResult::fetch(int i)
{
    return readable() && moved(m_query->seek(i));
}

bool PgLinkResult::fetchFirst()
{
    return readable() && moved(m_query->first());
}

bool PgLinkResult::fetchLast()
{
    return readable() && moved(m_query->last());
}

bool PgLinkResult::fetchNext()
{
    return readable() && moved(m_query->next());
}

bool PgLinkResult::fetchPrevious()
{
    return readable() && moved(m_query->previous());
}

bool PgLinkResult::nextResult()
{
    return readable() && settle(m_query->nextResult());
}

QSqlRecord PgLinkResult::record() const
{
    if (!m_query)
        return QSqlRecord();
    if (!stale())
        return m_query->record();
    // The Qt driver is gone with the link: the columns as the server described them.
    if (!m_query->isActive() || !m_query->isSelect())
        return QSqlRecord();
    const QVariant result = m_query->result()->handle();
    // libpq's PGresult is a typedef of struct pg_result; the driver hands it over under either name.
    if (!result.isValid()
        || (qstrcmp(result.typeName(), "PGresult*") != 0 && qstrcmp(result.typeName(), "pg_result*") != 0))
        return QSqlRecord();
    return PgExec::recordOf(*static_cast<PGresult *const *>(result.constData()));
}

QVariant PgLinkResult::lastInsertId() const
{
    return m_query && !stale() ? m_query->lastInsertId() : QVariant();
}

void PgLinkResult::detachFromResultSet()
{
    if (!m_query)
        return;
    if (stale())
        m_query.reset();
    else
        m_query->finish();
}

void PgLinkResult::setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy policy)
{
    QSqlResult::setNumericalPrecisionPolicy(policy);
    if (m_query)
        m_query->setNumericalPrecisionPolicy(policy);
}

} // namespace

QString PgLinkDriver::name()
{
    return QStringLiteral("LINDAR_PG");
}

void PgLinkDriver::registerDriver()
{
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(name(), new QSqlDriverCreator<PgLinkDriver>);
        return true;
    }();
    Q_UNUSED(registered);
}

PgLinkDriver::PgLinkDriver(QObject *parent) : QSqlDriver(parent), m_server(ServerLink()) {}

PgLinkDriver::~PgLinkDriver() = default;

void PgLinkDriver::renew()
{
    m_server = ServerLink();
    ++m_link;
}

bool PgLinkDriver::open(const QString &db, const QString &user, const QString &password, const QString &host,
                        int port, const QString &options)
{
    if (isOpen())
        close();
    else if (m_server.isOpenError())
        renew();
    m_server.setDatabaseName(db);
    m_server.setUserName(user);
    m_server.setPassword(password);
    m_server.setHostName(host);
    m_server.setPort(port);
    m_server.setConnectOptions(options);
    const bool ok = m_server.open();
    setOpen(ok);
    setOpenError(!ok);
    setLastError(ok ? QSqlError() : m_server.lastError());
    return ok;
}

void PgLinkDriver::close()
{
    m_server.close();
    renew();
    setOpen(false);
    setOpenError(false);
}

bool PgLinkDriver::isOpen() const
{
    return QSqlDriver::isOpen();
}

QSqlResult *PgLinkDriver::createResult() const
{
    return new PgLinkResult(this);
}

bool PgLinkDriver::passOn(bool ok)
{
    setLastError(linkDriver()->lastError());
    return ok;
}

bool PgLinkDriver::hasFeature(DriverFeature feature) const
{
    return linkDriver()->hasFeature(feature);
}

bool PgLinkDriver::beginTransaction()
{
    return passOn(linkDriver()->beginTransaction());
}

bool PgLinkDriver::commitTransaction()
{
    return passOn(linkDriver()->commitTransaction());
}

bool PgLinkDriver::rollbackTransaction()
{
    return passOn(linkDriver()->rollbackTransaction());
}

QStringList PgLinkDriver::tables(QSql::TableType type) const
{
    return linkDriver()->tables(type);
}

QSqlIndex PgLinkDriver::primaryIndex(const QString &tableName) const
{
    return linkDriver()->primaryIndex(tableName);
}

QSqlRecord PgLinkDriver::record(const QString &tableName) const
{
    return linkDriver()->record(tableName);
}

QString PgLinkDriver::formatValue(const QSqlField &field, bool trimStrings) const
{
    return linkDriver()->formatValue(field, trimStrings);
}

QString PgLinkDriver::escapeIdentifier(const QString &identifier, IdentifierType type) const
{
    return linkDriver()->escapeIdentifier(identifier, type);
}

bool PgLinkDriver::isIdentifierEscaped(const QString &identifier, IdentifierType type) const
{
    return linkDriver()->isIdentifierEscaped(identifier, type);
}

QString PgLinkDriver::stripDelimiters(const QString &identifier, IdentifierType type) const
{
    return linkDriver()->stripDelimiters(identifier, type);
}

QString PgLinkDriver::sqlStatement(StatementType type, const QString &tableName, const QSqlRecord &rec,
                                   bool preparedStatement) const
{
    return linkDriver()->sqlStatement(type, tableName, rec, preparedStatement);
}

int PgLinkDriver::maximumIdentifierLength(IdentifierType type) const
{
    return linkDriver()->maximumIdentifierLength(type);
}

QVariant PgLinkDriver::handle() const
{
    return linkDriver()->handle();
}

bool PgLinkDriver::cancelQuery()
{
    return linkDriver()->cancelQuery();
}
