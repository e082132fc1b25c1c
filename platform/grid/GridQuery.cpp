/*
 * Turns the list's select into the SQL the grid runs: the select is wrapped as the subquery `lst`,
 * its result shape is described once and cached, column filters become ILIKE conditions over each
 * column's displayed text, and the sort column, its sort fields and the tie-break fields become
 * one ORDER BY. Filter placeholders and their values are rebuilt by every statement that carries
 * the filters, and boundValues() returns the values of the last one built, so the SQL has to be
 * built before the query is bound. run() builds, prepares, binds and executes the statement in
 * that order.
 */
#include "GridQuery.h"

#include "DbError.h"
#include "SnapshotCursor.h"
#include "SqlQuote.h"

#include <QHash>
#include <QSqlError>
#include <QSqlField>

namespace {
// Server type ids that the SQL text conversion below writes as the grid shows them; every other
// type is cast to text.
constexpr int DateOid = 1082;
constexpr int TimestampOid = 1114;
constexpr int TimestampTzOid = 1184;
constexpr int BoolOid = 16;

// The result's own spelling of a field, matched case-insensitively with the first match winning;
// empty means the field is not in the result, and every caller skips or falls back on that.
QString resultName(const QSqlRecord &shape, const QString &fieldName)
{
    for (int i = 0; i < shape.count(); ++i)
        if (shape.fieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return shape.fieldName(i);
    return {};
}
}

// Trailing semicolons are cut because the select is later placed inside "FROM (...) AS lst", where
// a semicolon would end the statement: "SELECT a FROM t;;" becomes "SELECT a FROM t".
void GridQuery::setSelect(const QString &sql)
{
    m_select = sql.trimmed();
    while (m_select.endsWith(QLatin1Char(';')))
        m_select.chop(1);
    m_sortSelect.clear();
}

void GridQuery::bindValue(const QString &placeholder, const QVariant &value)
{
    m_bindings.insert(placeholder, value);
}

// Filters are keyed by column index, so new columns drop them; the order field survives only if a
// column of that name remains.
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

// Stores the column's own spelling, so later lookups in the shape use that name.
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
    // An empty value removes the filter instead of matching every row with '%%'.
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

// A select binding is passed only when its placeholder occurs in the select text, so a prepared
// statement gets no value it has no place for. Filter bindings are always added, and they are
// those of the last filterConditions() call.
QVariantMap GridQuery::boundValues() const
{
    QVariantMap values;
    for (auto it = m_bindings.cbegin(); it != m_bindings.cend(); ++it)
        if (m_select.contains(it.key()))
            values.insert(it.key(), it.value());
    for (auto it = m_filterBindings.cbegin(); it != m_filterBindings.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

void GridQuery::bindAll(QSqlQuery &q) const
{
    const QVariantMap values = boundValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(it.key(), it.value());
}

// Two caches: this query's own shape for an unchanged select, and a program-wide one shared
// between queries on the same server, database, user and options, for the same select and the same
// types of bound values. A verbatim select is never shared.
QSqlRecord GridQuery::shape(const QSqlDatabase &db)
{
    if (m_shapeOf == m_select && !m_shape.isEmpty())
        return m_shape;
    // Described selects of the program run, by the server, dictionary, user and the select with
    // the types of its bound values.
    static QHash<QString, QSqlRecord> described;
    QString key;
    if (m_shapeShared && !m_verbatim) {
        QStringList parts{db.hostName(), QString::number(db.port()), db.databaseName(), db.userName(), db.connectOptions()};
        for (auto it = m_bindings.cbegin(); it != m_bindings.cend(); ++it)
            if (m_select.contains(it.key()))
                parts << it.key() + QLatin1Char('=') + QLatin1String(it.value().typeName());
        parts << m_select;
        key = parts.join(QChar(0x1F));
        if (const auto it = described.constFind(key); it != described.cend()) {
            m_shape = *it;
            m_shapeOf = m_select;
            return m_shape;
        }
    }
    // Cleared so that boundValues() passes only the select's own bindings to the describing
    // statement, which carries no filter placeholders.
    m_filterBindings.clear();
    // LIMIT 0 gives the result's columns and types without reading any row.
    const QString sql = QStringLiteral("SELECT * FROM (%1) AS lst LIMIT 0").arg(m_select);
    if (m_verbatim) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            throw DbException(DbError::fromSqlError(q.lastError(), db));
        m_shape = q.record();
    } else {
        // Described by the server after parsing: no plan is made for it (the views of a
        // register's lists cost a few milliseconds to plan).
        m_shape = SnapshotCursor::describe(db, sql, boundValues());
    }
    m_shapeOf = m_select;
    if (!key.isEmpty())
        described.insert(key, m_shape);
    return m_shape;
}

namespace {
// SQL giving a column's text as the grid shows it. The boolean CASE has no ELSE, so NULL stays
// NULL and matches no ILIKE filter.
QString textOf(const QString &column, int oid)
{
    if (oid == DateOid)
        return QStringLiteral("to_char(%1, 'DD.MM.YYYY')").arg(column);
    if (oid == TimestampOid || oid == TimestampTzOid)
        return QStringLiteral("to_char(%1, 'DD.MM.YYYY HH24:MI:SS')").arg(column);
    if (oid == BoolOid)
        return QStringLiteral("CASE WHEN %1 THEN 'True' WHEN NOT %1 THEN 'False' END").arg(column);
    return column + QStringLiteral("::text");
}
}

QString GridQuery::columnSql(const QSqlDatabase &db, const QString &fieldName)
{
    const QString name = resultName(shape(db), fieldName);
    return name.isEmpty() ? QString() : QStringLiteral("lst.") + SqlQuote::identifier(name);
}

// 0 when the field is not in the result; textOf then falls back to a plain ::text cast.
int GridQuery::fieldType(const QSqlDatabase &db, const QString &fieldName)
{
    const QSqlRecord rec = shape(db);
    const QString name = resultName(rec, fieldName);
    return name.isEmpty() ? 0 : rec.field(name).typeID();
}

QString GridQuery::textSql(const QSqlDatabase &db, const QString &fieldName)
{
    const QString column = columnSql(db, fieldName);
    return column.isEmpty() ? QString() : textOf(column, fieldType(db, fieldName));
}

// Placeholders are numbered in column order, and a filter on a field missing from the result takes
// no number: filters on columns 1 and 3 become :lindar_filter0 and :lindar_filter1. A value "ab"
// is bound as "%ab%", matched against the column's text form.
QString GridQuery::filterConditions(const QSqlRecord &rec)
{
    m_filterBindings.clear();
    QStringList conditions;
    int n = 0;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const QString name = resultName(rec, m_columns.at(it.key()).fieldName);
        if (name.isEmpty())
            continue;
        const QString column = QStringLiteral("lst.") + SqlQuote::identifier(name);
        const QString placeholder = QStringLiteral(":lindar_filter%1").arg(n++);
        conditions << QStringLiteral("%1 ILIKE %2 ESCAPE ''").arg(textOf(column, rec.field(name).typeID()), placeholder);
        // The filter matches anywhere in the value; "%" typed by the user is a wildcard too.
        m_filterBindings.insert(placeholder, QLatin1Char('%') + it.value() + QLatin1Char('%'));
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString GridQuery::filteredFrom(const QSqlDatabase &db, const QStringList &conditions)
{
    return fromSelect(db, m_select, conditions);
}

QString GridQuery::sortedFrom(const QSqlDatabase &db)
{
    // The sort select, when one is set, takes the place of the select here, while the filters
    // still apply.
    return fromSelect(db, m_sortSelect.isEmpty() ? m_select : m_sortSelect, {});
}

// The filters come before the caller's conditions: a filter and "x > :v" give "FROM (select) AS
// lst WHERE <filter> AND x > :v". Calling this rebuilds the filter bindings.
QString GridQuery::fromSelect(const QSqlDatabase &db, const QString &select, const QStringList &conditions)
{
    const QSqlRecord rec = shape(db);
    QStringList where = conditions;
    const QString filters = filterConditions(rec);
    if (!filters.isEmpty())
        where.prepend(filters);
    QString sql = QStringLiteral("FROM (%1) AS lst").arg(select);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql;
}

// The sort fields, or the order field itself, followed by the tie-break fields, each kept once and
// only where the result has it. With no sort fields, order "Name" and tie-break "id", this gives
// lst."Name", lst."id". It is empty when the order field is not in the result.
QStringList GridQuery::orderColumns(const QSqlDatabase &db)
{
    const QSqlRecord rec = shape(db);
    const QString orderName = resultName(rec, m_orderField);
    if (orderName.isEmpty())
        return {};
    // A column may sort by several fields of the list's own select, each in the chosen direction.
    QStringList fields = m_columns.at(columnIndex(m_orderField)).sortFields;
    if (fields.isEmpty())
        fields << m_orderField;
    QStringList used;
    for (const QString &field : fields + m_tieBreak) {
        const QString name = resultName(rec, field);
        if (!name.isEmpty() && !used.contains(name))
            used << name;
    }
    if (used.isEmpty())
        used << orderName;
    QStringList columns;
    for (const QString &name : used)
        columns << QStringLiteral("lst.") + SqlQuote::identifier(name);
    return columns;
}

QString GridQuery::orderClause(const QSqlDatabase &db)
{
    const QStringList columns = orderColumns(db);
    if (columns.isEmpty())
        return {};
    // Ties go the same way as the sort column, so that one index serves both directions.
    const QString direction = m_order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Two columns descending give " ORDER BY lst.a DESC, lst.b DESC".
    return QStringLiteral(" ORDER BY ") + columns.join(direction + QStringLiteral(", ")) + direction;
}

// True when the sort fields name several result columns, or one column other than the order
// field's own.
bool GridQuery::isCompoundOrder(const QSqlDatabase &db)
{
    const int c = columnIndex(m_orderField);
    if (c < 0)
        return false;
    const QSqlRecord rec = shape(db);
    QStringList used;
    for (const QString &field : m_columns.at(c).sortFields) {
        const QString name = resultName(rec, field);
        if (!name.isEmpty() && !used.contains(name))
            used << name;
    }
    return used.size() > 1 || (used.size() == 1 && used.first() != resultName(rec, m_orderField));
}

QString GridQuery::statement(const QSqlDatabase &db)
{
    const QString from = filteredFrom(db);
    return QStringLiteral("SELECT * ") + from + orderClause(db);
}

// The query is scrollable so that it can be moved back as well as forward. The statement is built
// before binding, because building it sets the filter bindings bindAll() passes. Every failure
// throws DbException.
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
