#pragma once

#include "ReportData.h"

class GridModel;

// A list's rows as the grid holds them (its filter and order), under the query's field names,
// read by the grid's pages while the report is laid out: the first page of a long list prints
// before the rest is read. The model must outlive the report's use of the data.
class GridReportData : public ReportData
{
public:
    explicit GridReportData(const GridModel *model) : m_model(model) {}
    int rowCount() const override;          // waits for the list's count
    int columnCount() const override;
    QString columnName(int column) const override;
    QVariant value(int row, int column) const override;

private:
    const GridModel *m_model;
};
