#include "ReportData.h"

#include "DbError.h"
#include "ExportSource.h"
#include "PgRows.h"
#include "ReportError.h"
#include "SqlQuote.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

int ReportData::column(const QString &name) const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (columnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QStringList ReportData::columnNames() const
{
    QStringList names;
    for (int c = 0; c < columnCount(); ++c)
        names << columnName(c);
    return names;
}

void RowSetData::appendRow(const QVariantList &values)
{
    for (int c = 0; c < m_names.size(); ++c)
        m_cells.push_back(values.value(c));
}

std::shared_ptr<ReportData> ReportData::fromQuery(QSqlQuery &query)
{
    const QSqlRecord rec = query.record();
    QStringList names;
    for (int c = 0; c < rec.count(); ++c)
        names << rec.fieldName(c);
    auto data = std::make_shared<RowSetData>(names);
    if (query.size() > 0)
        data->reserve(query.size());
    if (query.at() != QSql::BeforeFirstRow && query.isValid())
        query.seek(QSql::BeforeFirstRow);
    QVariantList row;
    while (query.next()) {
        row.clear();
        for (int c = 0; c < names.size(); ++c)
            row << query.value(c);
        data->appendRow(row);
    }
    return data;
}

namespace {

// The rows of a whole result as the server sent them; each value is made when the report asks.
class ResultData : public ReportData
{
public:
    explicit ResultData(std::shared_ptr<PgRows> rows) : m_rows(std::move(rows)) {}
    int rowCount() const override { return m_rows->rowCount(); }
    int columnCount() const override { return m_rows->columnCount(); }
    QString columnName(int column) const override { return m_rows->columnName(column); }
    QVariant value(int row, int column) const override { return m_rows->value(row, column); }
    bool trimmedText(int row, int column, QString &text) const override
    {
        return m_rows->trimmedText(row, column, text);
    }

private:
    std::shared_ptr<PgRows> m_rows;
};

} // namespace

std::shared_ptr<ReportData> ReportData::fromSql(const QSqlDatabase &db, const QString &sql, const QVariantMap &bound)
{
    try {
        return std::make_shared<ResultData>(PgRows::query(db, sql, bound));
    } catch (const DbException &e) {
        throw ReportError(e.error().serverText);
    }
}

std::shared_ptr<ReportData> ReportData::fromTable(const QSqlDatabase &db, const QString &table, const QString &orderBy)
{
    QString sql = QStringLiteral("SELECT * FROM %1").arg(SqlQuote::identifier(table));
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY %1").arg(SqlQuote::identifier(orderBy));
    return fromSql(db, sql);
}

namespace {

// A model's rows under their field names. A model that is also an ExportSource (the lists' grid
// model) names its fields and gives its full row count that way; any other model names them under
// FieldNameRole, else by the record of a query model behind its proxies, else by its header text.
// Values are the models' raw values (Qt::EditRole).
class ModelData : public ReportData
{
public:
    explicit ModelData(const QAbstractItemModel *model) : m_model(model)
    {
        const QAbstractItemModel *base = model;
        while (auto proxy = qobject_cast<const QAbstractProxyModel *>(base))
            base = proxy->sourceModel();
        const auto *source = dynamic_cast<const ExportSource *>(base);
        QList<ExportSource::Column> sourceColumns;
        if (source) {
            try {
                source->exportRowCount();   // the list's count: every row is printed, not the first page
                sourceColumns = source->exportColumns();
            } catch (const DbException &e) {
                throw ReportError(e.error().serverText);
            }
        }
        // A query model reads its rows in chunks; the print needs them all.
        auto *fetching = const_cast<QAbstractItemModel *>(model);
        while (fetching->canFetchMore(QModelIndex()))
            fetching->fetchMore(QModelIndex());
        const auto sqlModel = qobject_cast<const QSqlQueryModel *>(base);
        const bool sameColumns = base->columnCount() == model->columnCount();
        for (int c = 0; c < model->columnCount(); ++c) {
            QString name = model->headerData(c, Qt::Horizontal, FieldNameRole).toString();
            if (name.isEmpty() && source && sameColumns)
                name = sourceColumns.value(c).fieldName;
            else if (name.isEmpty() && sqlModel && sameColumns)
                name = sqlModel->record().fieldName(c);
            if (name.isEmpty() && !source)
                name = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            m_names << name;
        }
    }
    int rowCount() const override { return m_model->rowCount(); }
    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int column) const override { return m_names.value(column); }
    QVariant value(int row, int column) const override
    {
        return m_model->data(m_model->index(row, column), Qt::EditRole);
    }

private:
    const QAbstractItemModel *m_model;
    QStringList m_names;
};

} // namespace

std::shared_ptr<ReportData> ReportData::fromModel(const QAbstractItemModel *model)
{
    return std::make_shared<ModelData>(model);
}
