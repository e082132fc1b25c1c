#include "ListPrintHandler.h"

#include "GridModel.h"
#include "ListPrinter.h"
#include "ReportData.h"
#include "ReportError.h"

#include <QCoreApplication>

namespace {

// The list's rows as the grid holds them (its filter and order), under the query's field names.
class GridReportData : public ReportData
{
public:
    explicit GridReportData(const GridModel *model) : m_model(model) {}
    int rowCount() const override { return m_model->recordCount(); }
    int columnCount() const override { return m_model->columnCount(); }
    QString columnName(int column) const override
    {
        const auto &columns = m_model->query().columns();
        return column >= 0 && column < columns.size() ? columns.at(column).fieldName : QString();
    }
    QVariant value(int row, int column) const override { return m_model->value(row, column); }

private:
    const GridModel *m_model;
};

// The report object reads the grid only while the print runs: it lets go of it afterwards,
// however the print ends.
struct DataRelease
{
    explicit DataRelease(Sestava &sestava) : sestava(sestava) {}
    ~DataRelease() { sestava.SetDataSource(nullptr); }
    Sestava &sestava;
};

} // namespace

namespace ListPrintHandler {

void print(const Context &context, const ListPrintRequest &request)
{
    if (!context.sestava || !request.data)
        throw ReportError(QCoreApplication::translate("ListPrintHandler", "Tlač zostáv nie je k dispozícii."));
    Sestava &sestava = *context.sestava;
    DataRelease release(sestava);
    sestava.SetReportName(request.templateFile);
    sestava.SetDataSource(std::make_shared<GridReportData>(request.data));
    sestava.SetSestavaStandardParam(context.standard);
    sestava.Parametry << request.params;
    TfDadozForm::run(sestava, context.rights, request.title, context.owner ? context.owner : request.owner,
                     context.position);
}

void install(ContextSource source)
{
    if (!source) {
        ListPrinter::install({});
        return;
    }
    ListPrinter::install([source = std::move(source)](const ListPrintRequest &request) {
        print(source(), request);
    });
}

} // namespace ListPrintHandler
