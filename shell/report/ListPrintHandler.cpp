/*
 * Runs one list print on the report object and installs that routine as the lists' print handler.
 * The source gives a fresh context for every request.
 */
#include "ListPrintHandler.h"

#include "GridModel.h"
#include "ListPrinter.h"
#include "ReportData.h"
#include "ReportError.h"

#include <QCoreApplication>

namespace {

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
    // Clears the data source when print leaves, even by exception, so the report stops holding the
    // grid's rows after this call.
    DataRelease release(sestava);
    sestava.SetReportName(request.templateFile);
    sestava.SetDataSource(ReportData::fromModel(request.data));
    sestava.SetSestavaStandardParam(context.standard);
    // The list's own parameters are appended after the standard ones.
    sestava.Parametry << request.params;
    // The context's owner takes precedence over the list's.
    TfDadozForm::run(sestava, context.rights, request.title, context.owner ? context.owner : request.owner,
                     context.position);
}

void install(ContextSource source)
{
    if (!source) {
        // An empty function removes the handler.
        ListPrinter::install({});
        return;
    }
    ListPrinter::install([source = std::move(source)](const ListPrintRequest &request) {
        print(source(), request);
    });
}

} // namespace ListPrintHandler
