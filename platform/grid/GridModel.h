#pragma once

#include "ExportSource.h"
#include "GridQuery.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

// The rows of a list: runs its GridQuery and serves the result. PostgreSQL hands the whole result
// over at once, so the model reads a cell only when the view asks for it; a result of 100,000
// rows is on the screen as soon as the server has answered. Optional ticks mark rows; with key
// fields they are kept by key across re-queries.
class GridModel : public QAbstractTableModel, public ExportSource
{
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);

    void setDatabase(const QSqlDatabase &db) { m_db = db; }
    QSqlDatabase database() const { return m_db; }
    GridQuery &query() { return m_query; }
    const GridQuery &query() const { return m_query; }

    void setKeyFields(const QStringList &fields) { m_keyFields = fields; }
    const QStringList &keyFields() const { return m_keyFields; }

    // Runs the query again (throws DbException; the model is then closed).
    void open();
    void close();
    bool isOpen() const { return m_open; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &fieldName) const;
    QString text(int row, int column) const;        // as shown and exported; empty for NULL
    bool isBoolean(int column) const;
    bool isNumeric(int column) const;

    // The row's key (the key fields' values); a row number when the list has no key fields.
    QString rowKey(int row) const;
    int findKey(const QString &key) const;          // -1 when the key is not in the result
    // First row whose field begins with the text, case-insensitive; -1 when none.
    int locatePrefix(const QString &fieldName, const QString &text) const;

    void setBoldTitle(int column) { m_boldTitle = column; Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }
    int boldTitle() const { return m_boldTitle; }

    // Ticks.
    void setTickable(bool on) { m_tickable = on; }
    bool isTickable() const { return m_tickable; }
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void tickAll();
    void untickAll();
    void invertTicks();
    int tickedCount() const;
    QList<int> tickedRows() const;
    QStringList tickedKeys() const;

    // The text colour of a row (lists that mark rows, such as disabled accounts); an invalid
    // colour, or no function, leaves the view's own.
    using RowColor = std::function<QColor(const GridModel &model, int row)>;
    void setRowColor(RowColor color) { m_rowColor = std::move(color); }

    // ExportSource
    QList<Column> exportColumns() const override;
    qint64 exportRowCount() const override { return rowCount(); }
    QVariant exportValue(qint64 row, int column) const override { return value(int(row), column); }
    QString exportText(qint64 row, int column) const override { return text(int(row), column); }

Q_SIGNALS:
    void ticksChanged();
    void opened();

private:
    bool seek(int row) const;
    int oid(int column) const;

    QSqlDatabase m_db;
    GridQuery m_query;
    mutable QSqlQuery m_result;
    bool m_open = false;
    int m_rows = 0;
    QList<int> m_resultColumn;    // list column -> result column (-1: not in the result)
    QList<int> m_oids;
    QStringList m_keyFields;
    int m_boldTitle = -1;
    bool m_tickable = false;
    QSet<QString> m_ticks;
    RowColor m_rowColor;
};
