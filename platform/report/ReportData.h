#pragma once

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QAbstractItemModel;
class QSqlDatabase;
class QSqlQuery;

// The rows a report prints: named columns and values. The renderer reads them by row and column;
// a column is found by name without regard to case.
class ReportData
{
public:
    // A model may give a column's field name under this header role (see fromModel).
    static constexpr int FieldNameRole = Qt::UserRole + 700;

    virtual ~ReportData() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int row, int column) const = 0;

    // A text column's value trimmed, for writers that want it so, when the data can give it
    // cheaper than value(): false when it cannot (or the column holds no text).
    virtual bool trimmedText(int /*row*/, int /*column*/, QString & /*text*/) const { return false; }

    int column(const QString &name) const;
    QStringList columnNames() const;

    // Reads every row of an executed query (bound values stay the caller's business).
    static std::shared_ptr<ReportData> fromQuery(QSqlQuery &query);
    // Runs a SELECT with named bound values and reads its whole result at once (values are made
    // as they are read, see PgRows); throws ReportError with the server's message on failure.
    static std::shared_ptr<ReportData> fromSql(const QSqlDatabase &db, const QString &sql,
                                               const QVariantMap &bound = {});
    // Every row of a (temporary) table, in the order of the given columns or of the table.
    static std::shared_ptr<ReportData> fromTable(const QSqlDatabase &db, const QString &table,
                                                 const QString &orderBy = {});
    // The rows a grid shows, in its order and filter, under their field names: every print fed from
    // a model reads it this way. A model that is an ExportSource (the lists' grid model, also
    // behind proxies) names its fields and counts all its rows through that interface; any other
    // model names them under FieldNameRole, else by the record of a query model behind it, else
    // by its header text. Values are read under Qt::EditRole while printing, so the model must
    // outlive the report. A list that cannot be counted throws ReportError.
    static std::shared_ptr<ReportData> fromModel(const QAbstractItemModel *model);
};

// Rows held in memory.
class RowSetData : public ReportData
{
public:
    explicit RowSetData(QStringList names) : m_names(std::move(names)) {}
    void reserve(int rows) { m_cells.reserve(size_t(rows) * size_t(m_names.size())); }
    void appendRow(const QVariantList &values);
    int rowCount() const override { return m_names.isEmpty() ? 0 : int(m_cells.size() / size_t(m_names.size())); }
    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int column) const override { return m_names.value(column); }
    QVariant value(int row, int column) const override
    {
        return m_cells[size_t(row) * size_t(m_names.size()) + size_t(column)];
    }

private:
    QStringList m_names;
    std::vector<QVariant> m_cells;
};
