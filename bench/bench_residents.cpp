// Times the residents list as the clerk opens and sorts it on a generated municipality: the
// permanent residents ("TP") and everybody (the birth-number picker's list): first rows on the
// screen, sort by name descending, sort by house number ("Súp.č."). Medians of several rounds.
//   bench_residents [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "GridModel.h"
#include "TfDM.h"
#include "TfTP.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0 : ms[ms.size() / 2];
}

void line(QTextStream &out, const QString &step, double ms, double goal)
{
    out << qSetFieldWidth(44) << Qt::left << step << qSetFieldWidth(8) << Qt::right << QString::number(ms, 'f', 0)
        << qSetFieldWidth(0) << " ms  (goal " << goal << " ms)" << (ms <= goal ? "" : "  SLOWER") << '\n';
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_residents [inhabitants] [DataPath]"),
                                   [&app](const QSqlDatabase &db, QTextStream &out) {
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        TfDM dm;
        fDM = &dm;
        dm.DetailEdit = true;
        const int rounds = 5;
        for (const QString &kind : {QStringLiteral("TP"), QString()}) {
            std::vector<double> first, onPerson, byName, byHouse;
            int rows = 0;
            for (int i = 0; i < rounds; ++i) {
                TfTP::setSortDirection(1);
                dm.btn_OK = kind.isEmpty();   // everybody: the picker's list
                dm.Current_RC1.clear();       // nobody chosen yet: the list opens at its top
                dm.Current_RC2.clear();
                QElapsedTimer t;
                t.start();
                TfTP list;
                list.DruhPob = kind;
                list.resize(1000, 700);
                list.show();
                list.frSMDBGrid1->SMDBGrid->viewport()->repaint();
                first.push_back(t.nsecsElapsed() / 1e6);
                GridModel *model = list.frSMDBGrid1->SMDBGridDataSource;
                while (!model->isCounted() && model->isOpen())
                    app.processEvents(QEventLoop::WaitForMoreEvents);
                rows = model->rowCount();
                list.frSMDBGrid1->SMDBGrid->setCurrentRow(rows / 3);
                t.restart();
                list.titleClick(0);   // "Priezvisko a meno", now descending
                list.frSMDBGrid1->SMDBGrid->viewport()->repaint();
                byName.push_back(t.nsecsElapsed() / 1e6);
                t.restart();
                list.titleClick(4);   // "Súp.č.": part order, house number, flat
                list.frSMDBGrid1->SMDBGrid->viewport()->repaint();
                byHouse.push_back(t.nsecsElapsed() / 1e6);
                // Opened again on the person chosen last (the data module's current person).
                TfTP::setSortDirection(1);
                t.restart();
                TfTP again;
                again.DruhPob = kind;
                again.resize(1000, 700);
                again.show();
                again.frSMDBGrid1->SMDBGrid->viewport()->repaint();
                onPerson.push_back(t.nsecsElapsed() / 1e6);
            }
            const QString name = kind.isEmpty() ? QStringLiteral("everybody") : QStringLiteral("\"TP\"");
            out << name << " list, " << rows << " rows, median of " << rounds << " rounds\n";
            line(out, QStringLiteral("  first rows shown"), median(first), 500);
            line(out, QStringLiteral("  first rows shown on the current person"), median(onPerson), 1000);
            line(out, QStringLiteral("  sort by name, descending (row kept)"), median(byName), 1000);
            line(out, QStringLiteral("  sort by house number (row kept)"), median(byHouse), 1000);
        }
        fDM = nullptr;
    }, TfDM::raConnectionName());
}
