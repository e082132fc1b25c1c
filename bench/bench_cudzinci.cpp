// Times the foreigners list and the person search on a generated municipality: the list's first
// rows, and a surname-part search over all eight registers with its result shown and re-sorted.
//   bench_cudzinci [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "GridModel.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfKtoToJe.h"
#include "TfcTP.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using BenchDialogs::timed;

QString mark(double ms, double goal)
{
    return QStringLiteral("%1 ms (goal %2 ms)%3").arg(ms, 0, 'f', 1).arg(goal).arg(ms < goal ? "" : "  SLOWER");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_cudzinci [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        BenchDialogs::QuietDialogs dialogs;
        DialogService::install(&dialogs);
        TfDM dm;
        fDM = &dm;
        dm.DetailEdit = true;
        const int rounds = 5;

        std::vector<double> list;
        int foreigners = 0;
        for (int i = 0; i < rounds; ++i) {
            std::unique_ptr<TfcTP> form;
            list.push_back(timed([&] {
                form = std::make_unique<TfcTP>();
                form->show();
                QCoreApplication::processEvents();
            }));
            foreigners = form->frSMDBGrid1->SMDBGridDataSource->recordCount();
        }
        if (foreigners == 0)
            throw std::runtime_error("no foreigners");
        out << "Foreigners list: " << foreigners << " rows, " << rounds << " rounds\n";
        out << "  first rows          " << mark(BenchDialogs::median(list), 500) << '\n';

        // The most common surname's first letters: a part that matches many rows in every register.
        QSqlQuery common(db);
        common.exec(QStringLiteral("SELECT left(btrim(priezv), 3) FROM osoby GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"));
        const QString part = common.next() ? common.value(0).toString() : QStringLiteral("Nov");
        std::vector<double> search, resort;
        int rows = 0;
        for (int i = 0; i < rounds; ++i) {
            TfKtoToJe form;
            form.show();
            QCoreApplication::processEvents();
            form.chkPriezv->click();
            form.EditDadozPriezv->setText(part);
            search.push_back(timed([&] {
                form.btnFindClick();
                QCoreApplication::processEvents();
            }));
            rows = form.frSMDBGrid1->SMDBGridDataSource->recordCount();
            resort.push_back(timed([&] {
                form.titleClick(4);
                QCoreApplication::processEvents();
            }));
        }
        out << "Person search \"" << part << "\": " << rows << " rows over eight registers, " << rounds << " rounds\n";
        out << "  result shown        " << mark(BenchDialogs::median(search), 1000) << '\n';
        out << "  by address          " << mark(BenchDialogs::median(resort), 1000) << '\n';
        fDM = nullptr;
        DialogService::install(nullptr);
    }, TfDM::raConnectionName());
}
