/*
 * Passes the report's reads to the grid's model: row and column counts, field names from the
 * query's columns, and cell values.
 */
#include "GridReportData.h"

#include "GridModel.h"

int GridReportData::rowCount() const
{
    return m_model->recordCount();
}

int GridReportData::columnCount() const
{
    return m_model->columnCount();
}

QString GridReportData::columnName(int column) const
{
    const auto &columns = m_model->query().columns();
    // A column outside the query's columns gets an empty name.
    return column >= 0 && column < columns.size() ? columns.at(column).fieldName : QString();
}

QVariant GridReportData::value(int row, int column) const
{
    return m_model->value(row, column);
}
