/*
 * Runs the print commands of the election forms against fDM's shared report. spusti prepares the
 * report and then runs an action such as ukazka or predloha, while obnov restores a template by
 * name. Both hold the form's busy flag through a guard for their whole run, so a second call made
 * meanwhile returns at once.
 */
#include "TlacAkcie.h"

#include "DialogService.h"
#include "PredlohaTlacidla.h"
#include "ReportData.h"
#include "ReportError.h"
#include "Sestava.h"
#include "TfDM.h"

#include <QCoreApplication>

namespace TlacAkcie {

void spusti(QWidget *form, bool &busy, const std::function<void(bool &stop)> &prepare,
            const std::function<void()> &action, const std::function<void()> &after)
{
    if (busy)
        return;
    PrintBusyFlag guard(busy);
    // stop starts true, so a prepare that returns without setting it to false blocks the action.
    bool stop = true;
    prepare(stop);
    if (stop)
        return;
    try {
        action();
    } catch (const ReportError &e) {
        DialogService::instance().error(form, QCoreApplication::translate("TlacAkcie", "Chyba"), e.message());
    }
    // Reached after the action ends normally and also after a ReportError was shown, so the report
    // never keeps this print's rows.
    fDM->sestava()->SetDataSource(nullptr);
    if (after)
        after();
}

void ukazka(QWidget *form)
{
    Sestava *sestava = fDM->sestava();
    // A missing data source is treated like one with no rows, so the preview opens only with at
    // least one row.
    if (!sestava->dataSource() || sestava->dataSource()->rowCount() == 0) {
        DialogService::instance().information(form, QCoreApplication::translate("TlacAkcie", "Informácia"),
                                              QCoreApplication::translate("TlacAkcie", "Zoznam je prázdny"));
        return;
    }
    sestava->PreviewWhere(form);
}

void predloha(QWidget *form)
{
    fDM->sestava()->EditWhere(form);
}

void obnov(QWidget *form, bool &busy, const QString &reportName)
{
    if (busy)
        return;
    PrintBusyFlag guard(busy);
    fDM->sestava()->SetReportName(reportName);
    fDM->sestava()->ObnovaSestava(form);
}

} // namespace TlacAkcie
