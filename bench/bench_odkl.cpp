// Times the archive lists on a generated municipality: each list's first rows (dialog, cursor,
// first page) and its sorts by "Priezvisko a meno" descending and by "Súp.".
//   bench_odkl [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "GridModel.h"
#include "GridQuery.h"
#include "TfDM.h"
#include "TfOdklGridTPP.h"
#include "TfOdklGridUM.h"
#include "TfOdklGridZP.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using BenchDialogs::median;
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
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_odkl [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        // The generated register archives no stays abroad: the ended temporary stays stand in for them.
        QSqlQuery(db).exec(QStringLiteral(
            "INSERT INTO vyradzp (rc1, rc2, priezv, meno, titulpred, titulza, datnar, zp_pobytod, zp_datskonc, "
            "zp_obec, zp_stat) SELECT rc1, rc2, priezv, meno, titulpred, titulza, datnar, pp_datprihl, pp_datskonc, "
            "'Wien', 'Rakúsko' FROM vyradpp WHERE NOT EXISTS (SELECT 1 FROM vyradzp) AND pp_datprihl IS NOT NULL"));
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        TfDM dm;
        fDM = &dm;
        dm.DetailEdit = true;
        const QList<QPair<QString, std::function<ArchiveListDialog *()>>> lists{
            {QStringLiteral("VyradTP"), [] { auto *l = new TfOdklGridTPP; l->DruhPob = QStringLiteral("TP"); return l; }},
            {QStringLiteral("VyradPP"), [] { auto *l = new TfOdklGridTPP; l->DruhPob = QStringLiteral("PP"); return l; }},
            {QStringLiteral("VyradUM"), [] { return new TfOdklGridUM; }},
            {QStringLiteral("VyradZP"), [] { return new TfOdklGridZP; }},
        };
        const int rounds = 5;
        for (const auto &[name, make] : lists) {
            std::vector<double> first, byName, bySup;
            int rows = 0;
            for (int i = 0; i < rounds; ++i) {
                std::unique_ptr<ArchiveListDialog> list;
                first.push_back(timed([&] {
                    list.reset(make());
                    list->show();
                    QCoreApplication::processEvents();
                }));
                GridModel *model = list->frSMDBGrid1->SMDBGridDataSource;
                if (model->rowCount() == 0)
                    throw std::runtime_error(("no rows in " + name).toStdString());
                rows = model->recordCount();
                const int meno = list->frSMDBGrid1->SMDBGridAdsQuery->columnIndex(QStringLiteral("Pr_Meno"));
                // The list opens sorted by name ascending: one click sorts it descending.
                byName.push_back(timed([&] { list->titleClick(meno); }));
                const int sup = list->frSMDBGrid1->SMDBGridAdsQuery->columnIndex(QStringLiteral("CisDomu"));
                if (sup >= 0)
                    bySup.push_back(timed([&] { list->titleClick(sup); }));
            }
            out << name << ": " << rows << " rows, " << rounds << " rounds\n";
            out << "  first rows          " << mark(median(first), 500) << '\n';
            out << "  name descending     " << mark(median(byName), 1000) << '\n';
            if (!bySup.empty())
                out << "  Súp. ascending      " << mark(median(bySup), 1000) << '\n';
        }
        fDM = nullptr;
    }, TfDM::raConnectionName());
}
