#include "GridQuery.h"

#include "DbError.h"
#include "SqlQuote.h"

#include <QSqlError>
#include <QSqlField>

namespace {
constexpr int DateOid = 1082;
constexpr int TimestampOid = 1114;
constexpr int TimestampTzOid = 1184;

QString resultName(const QSqlRecord &shape, const QString &fieldName)
{
    for (int i = 0; i < shape.count(); ++i)
        if (shape.fieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return shape.fieldName(i);
    return {};
}
}

void GridQuery::setSelect(const QString &sql)
{
    m_select = sql.trimmed();
    while (m_select.endsWith(QLatin1Char(';')))
        m_select.chop(1);
}

void GridQuery::bindValue(const QString &placeholder, const QVariant &value)
{
    m_bindings.insert(placeholder, value);
}

void GridQuery::setColumns(const QList<GridColumn> &columns)
{
    m_columns = columns;
    m_filters.clear();
    if (columnIndex(m_orderField) < 0)
        m_orderField.clear();
}

int GridQuery::columnIndex(const QString &fieldName) const
{
    if (fieldName.isEmpty())
        return -1;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool GridQuery::setOrder(const QString &fieldName, Qt::SortOrder order)
{
    const int c = columnIndex(fieldName);
    if (c < 0)
        return false;
    m_orderField = m_columns.at(c).fieldName;
    m_order = order;
    return true;
}

void GridQuery::setFilter(const QString &fieldName, const QString &value)
{
    const int c = columnIndex(fieldName);
    if (c < 0)
        return;
    if (value.isEmpty())
        m_filters.remove(c);
    else
        m_filters.insert(c, value);
}

QList<QPair<QString, QString>> GridQuery::filters() const
{
    QList<QPair<QString, QString>> out;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        out.append({m_columns.at(it.key()).fieldName, it.value()});
    return out;
}

void GridQuery::bindAll(QSqlQuery &q) const
{
    for (auto it = m_bindings.cbegin(); it != m_bindings.cend(); ++it)
        if (m_select.contains(it.key()))
            q.bindValue(it.key(), it.value());
    for (auto it = m_filterBindings.cbegin(); it != m_filterBindings.cend(); ++it)
        q.bindValue(it.key(), it.value());
}

QSqlRecord GridQuery::shape(const QSqlDatabase &db)
{
    if (m_shapeOf == m_select && !m_shape.isEmpty())
        return m_shape;
    QSqlQuery q(db);
    m_filterBindings.clear();
    const QString sql = QStringLiteral("SELECT * FROM (%1) AS lst LIMIT 0").arg(m_select);
    if (m_verbatim) {
        if (!q.exec(sql))
            throw DbException(DbError::fromSqlError(q.lastError(), db));
    } else {
        if (!q.prepare(sql))
            throw DbException(DbError::fromSqlError(q.lastError(), db));
        bindAll(q);
        if (!q.exec())
            throw DbException(DbError::fromSqlError(q.lastError(), db));
    }
    m_shape = q.record();
    m_shapeOf = m_select;
    return m_shape;
}

QString GridQuery::statement(const QSqlDatabase &db)
{
    const QSqlRecord rec = shape(db);
    m_filterBindings.clear();
    QStringList conditions;
    int n = 0;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const QString name = resultName(rec, m_columns.at(it.key()).fieldName);
        if (name.isEmpty())
            continue;
        const QString column = QStringLiteral("lst.") + SqlQuote::identifier(name);
        const int oid = rec.field(name).typeID();
        const QString text = oid == DateOid ? QStringLiteral("to_char(%1, 'DD.MM.YYYY')").arg(column)
                             : (oid == TimestampOid || oid == TimestampTzOid)
                                 ? QStringLiteral("to_char(%1, 'DD.MM.YYYY HH24:MI:SS')").arg(column)
                                 : column + QStringLiteral("::text");
        const QString placeholder = QStringLiteral(":lindar_filter%1").arg(n++);
        conditions << QStringLiteral("%1 ILIKE %2 ESCAPE ''").arg(text, placeholder);
        // The filter matches anywhere in the value; "%" typed by the user is a wildcard too.
        m_filterBindings.insert(placeholder, QLatin1Char('%') + it.value() + QLatin1Char('%'));
    }
    QString sql = QStringLiteral("SELECT * FROM (%1) AS lst").arg(m_select);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    const QString orderName = resultName(rec, m_orderField);
    if (!orderName.isEmpty())
        sql += QStringLiteral(" ORDER BY lst.%1 %2")
                   .arg(SqlQuote::identifier(orderName),
                        m_order == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    return sql;
}

QSqlQuery GridQuery::run(const QSqlDatabase &db)
{
    const QString sql = statement(db);
    QSqlQuery q(db);
    q.setForwardOnly(false);
    if (m_verbatim) {
        // Filters would need bindings: a verbatim select is shown as it comes.
        if (!q.exec(QStringLiteral("SELECT * FROM (%1) AS lst").arg(m_select)))
            throw DbException(DbError::fromSqlError(q.lastError(), db));
        return q;
    }
    if (!q.prepare(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    bindAll(q);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q;
}
