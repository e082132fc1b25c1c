#include "ReadOnlyRun.h"

#include "DbError.h"
#include "DictionaryNames.h"
#include "GridModel.h"
#include "SnapshotCursor.h"
#include "SqlQuote.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

ReadOnlyRun::ReadOnlyRun(GridModel *model) : m_model(model)
{
    m_model->setDisposableConnection(true);
}

void ReadOnlyRun::exec(const QString &sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), m_db));
}

bool ReadOnlyRun::isSuperuser(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = session_user")) && q.next()
           && q.value(0).toBool();
}

QStringList ReadOnlyRun::columnNames(const QStringList &serverNames)
{
    QStringList out;
    for (const QString &name : serverNames) {
        const QString spelled = DictionaryNames::fieldName(name);
        QString unique = spelled;
        for (int n = 2; out.contains(unique, Qt::CaseInsensitive); ++n)
            unique = spelled + QLatin1Char('_') + QString::number(n);
        out << unique;
    }
    return out;
}

QStringList ReadOnlyRun::sessionSettings() const
{
    QStringList settings;
    if (m_timeout > 0)
        settings << QStringLiteral("SET LOCAL statement_timeout = %1").arg(qint64(m_timeout) * 1000);
    if (!m_viewGroup.isEmpty())
        settings << QStringLiteral("SET LOCAL ROLE ") + SqlQuote::identifier(m_viewGroup);
    return settings;
}

void ReadOnlyRun::open(const QString &statement)
{
    close();
    try {
        // The statement's shape is described on the tool's connection (parsed, not run), in a short
        // read-only transaction under the same limits as the reading itself; it ends once the
        // model has opened.
        exec(QStringLiteral("BEGIN READ ONLY"));
        m_inTransaction = true;
        const QStringList settings = sessionSettings();
        for (const QString &setting : settings)
            exec(setting);

        // The result's own column names, renamed to the register's spelling and made unique, so
        // that every column of the grid is a column of its own.
        const QString body = QStringLiteral("(\n%1\n)").arg(statement);
        QStringList serverNames;
        const QSqlRecord rec = SnapshotCursor::describe(m_db, QStringLiteral("SELECT * FROM %1 AS q").arg(body), {});
        for (int i = 0; i < rec.count(); ++i)
            serverNames << rec.fieldName(i);
        const QStringList names = columnNames(serverNames);
        QStringList quoted;
        QList<GridColumn> columns;
        for (const QString &n : names) {
            quoted << SqlQuote::identifier(n);
            GridColumn c;
            c.fieldName = n;
            c.width = qBound(60, int(n.size()) * 9 + 16, 200);
            c.sortable = false;
            columns << c;
        }
        GridQuery &query = m_model->query();
        query.setVerbatim(true);
        query.clearBindings();
        query.clearOrder();
        query.clearFilters();
        query.setColumns(columns);
        query.setSelect(quoted.isEmpty() ? QStringLiteral("SELECT * FROM %1 AS q").arg(body)
                                         : QStringLiteral("SELECT * FROM %1 AS q(%2)").arg(body, quoted.join(QStringLiteral(", "))));
        m_model->setDatabase(m_db);
        // The rows are read by pages in a read-only snapshot of the model's own connection, which
        // every page, the count and an export run in under the same limits.
        m_model->setSessionSettings(settings);
        m_model->open();
        rollback();
    } catch (...) {
        close();
        throw;
    }
}

void ReadOnlyRun::rollback()
{
    if (m_inTransaction) {
        m_inTransaction = false;
        if (m_db.isOpen()) {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("ROLLBACK"));
        }
    }
}

void ReadOnlyRun::close()
{
    if (m_model->isOpen())
        m_model->close();
    rollback();
}

bool ReadOnlyRun::isOpen() const
{
    return m_model->isOpen();
}
