#pragma once

#include "GridColumn.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

// The query object of a list: the list's own select with its bound values, its column table,
// the filters typed into the filter bar and the sort column. It wraps the select as a sub-query
// and adds the conditions and the order itself: a filter value is always a bound parameter, and
// only a column of the list's own table can become the sort column.
class GridQuery
{
public:
    void setSelect(const QString &sql);   // drops the sort select
    const QString &select() const { return m_select; }
    // A select of the same rows with the same columns and values, which the server reads faster
    // where it sorts every row for an order (no index gives it): the list then reads that order
    // from it. It binds the same placeholders as the select; empty: the select itself.
    void setSortSelect(const QString &sql) { m_sortSelect = sql; }
    const QString &sortSelect() const { return m_sortSelect; }
    void bindValue(const QString &placeholder, const QVariant &value);   // ":name"
    void clearBindings() { m_bindings.clear(); }
    // A select typed by a person runs as written: sent without placeholder processing, so that
    // ":" and "?" inside it stay what they are. Nothing can be bound to it.
    void setVerbatim(bool on) { m_verbatim = on; }
    bool isVerbatim() const { return m_verbatim; }
    // The select's columns, once described, serve every list of the program run with the same
    // select on the same dictionary as the same user, so that opening such a list again does
    // not describe it again. Off for a list that may read temporary tables, whose columns can
    // change under the same select; a verbatim select is never kept.
    void setShapeShared(bool on) { m_shapeShared = on; }

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    int columnIndex(const QString &fieldName) const;   // -1 when the list has no such column

    // False (and nothing changes) when the field is not a column of the list.
    bool setOrder(const QString &fieldName, Qt::SortOrder order);
    void clearOrder() { m_orderField.clear(); }
    const QString &orderField() const { return m_orderField; }
    Qt::SortOrder order() const { return m_order; }

    // Filter values by column; an empty value removes the column's filter. Values of columns
    // the list does not have are ignored.
    void setFilter(const QString &fieldName, const QString &value);
    void clearFilters() { m_filters.clear(); }
    bool isFiltered() const { return !m_filters.isEmpty(); }
    // The filtered columns left to right with their values.
    QList<QPair<QString, QString>> filters() const;

    // Fields that break ties of the sort column (the list's key fields), so that every run of
    // the statement and every count over it put the rows in the same order.
    void setTieBreak(const QStringList &fields) { m_tieBreak = fields; }

    // Runs the query on the connection; throws DbException with the translated error.
    QSqlQuery run(const QSqlDatabase &db);
    // The statement run() executes (for error messages that show the list's SQL).
    QString statement(const QSqlDatabase &db);

    // Pieces for other statements over the same rows (counts, sums, searches). Each throws
    // DbException when the list's select cannot be described.
    // "FROM (select) AS lst WHERE filters", with further conditions joined by AND.
    QString filteredFrom(const QSqlDatabase &db, const QStringList &conditions = {});
    // The same over the sort select where the list has one.
    QString sortedFrom(const QSqlDatabase &db);
    // " ORDER BY ..." of the statement; empty without a sort column.
    QString orderClause(const QSqlDatabase &db);
    // The columns the statement orders by, as SQL (lst."name"): the sort fields, then the
    // tie-breaking keys; empty without a sort column.
    QStringList orderColumns(const QSqlDatabase &db);
    // Whether the sort column orders by more than its own field (GridColumn::sortFields).
    bool isCompoundOrder(const QSqlDatabase &db);
    // The result column as SQL (lst."name"); empty when the select has no such field.
    QString columnSql(const QSqlDatabase &db, const QString &fieldName);
    // The field's value as the list shows it (dates as dd.MM.yyyy, Booleans as True/False).
    QString textSql(const QSqlDatabase &db, const QString &fieldName);
    // The result's type of the field (PostgreSQL type oid); 0 when the select has no such field.
    int fieldType(const QSqlDatabase &db, const QString &fieldName);
    // The list's bound values that its select uses, and those of the filters.
    QVariantMap boundValues() const;

private:
    QSqlRecord shape(const QSqlDatabase &db);
    void bindAll(QSqlQuery &q) const;
    QString filterConditions(const QSqlRecord &rec);
    QString fromSelect(const QSqlDatabase &db, const QString &select, const QStringList &conditions);

    QString m_select;
    QString m_sortSelect;
    QVariantMap m_bindings;
    QList<GridColumn> m_columns;
    QString m_orderField;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    QMap<int, QString> m_filters;   // column index -> value
    QSqlRecord m_shape;
    QString m_shapeOf;
    QVariantMap m_filterBindings;
    bool m_verbatim = false;
    bool m_shapeShared = false;
    QStringList m_tieBreak;
};
