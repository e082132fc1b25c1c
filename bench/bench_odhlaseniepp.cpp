// Times the bulk page of the temporary-residence ending wizard on a generated municipality:
// opening the list of expired stays and of all stays, sorting it by each column (the address in
// its four orders), and ending 1,000 ticked stays spread over the list, one call each.
//   bench_odhlaseniepp [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "DialogService.h"
#include "GridModel.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfOdhlaseniePP.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTextStream>

#include <stdexcept>
#include <vector>

namespace {

using BenchDialogs::QuietDialogs;
using BenchDialogs::median;

QString figure(const QString &what, double ms, double goal)
{
    return QStringLiteral("%1 %2 ms (goal %3 ms)%4\n")
        .arg(what, -52)
        .arg(ms, 0, 'f', 1)
        .arg(goal)
        .arg(ms <= goal ? QString() : QStringLiteral("  SLOWER"));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_odhlaseniepp [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        TfDM dm;
        fDM = &dm;
        QuietDialogs dialogs;
        DialogService::install(&dialogs);
        const int rounds = 11;

        TfOdhlaseniePP w;
        w.show();
        w.rgOdhlPP->setItemIndex(1);
        GridModel *model = w.frSMDBGrid1->SMDBGridDataSource;
        const int bulk = w.indexOf(w.JvWzrdIntrPageHromadne);

        // Opening: the page entered from the welcome page until its first rows are there.
        std::vector<double> expired, all;
        for (int i = 0; i < rounds; ++i) {
            for (bool only : {true, false}) {
                w.setCurrentIndex(0);
                w.chk1->setChecked(only);
                QElapsedTimer timer;
                timer.start();
                w.button(WizardBase::NextButton)->click();
                const double ms = timer.nsecsElapsed() / 1e6;
                if (w.currentIndex() != bulk || model->rowCount() == 0)
                    throw std::runtime_error("the bulk list did not open");
                (only ? expired : all).push_back(ms);
            }
        }
        QSqlQuery count(db);
        count.exec(QStringLiteral("SELECT count(*) FILTER (WHERE Nepl) FROM v_PP_Hromadne"));
        count.next();
        out << QStringLiteral("%1 stays listed, %2 of them expired\n").arg(model->recordCount()).arg(count.value(0).toInt());
        out << figure(QStringLiteral("open \"Len neplatné\" (median)"), median(expired), 500);
        out << figure(QStringLiteral("open all stays (median)"), median(all), 500);

        // Sorting the list of all stays: every title click until the first rows are there; the
        // sequence (name twice, number, the address's four orders, the expected end) three times.
        const int sequence[] = {TfOdhlaseniePP::ColMeno,   TfOdhlaseniePP::ColMeno,   TfOdhlaseniePP::ColRC,
                                TfOdhlaseniePP::ColTreti,  TfOdhlaseniePP::ColTreti,  TfOdhlaseniePP::ColTreti,
                                TfOdhlaseniePP::ColTreti,  TfOdhlaseniePP::ColDo};
        const int clicks = int(std::size(sequence));
        std::vector<std::vector<double>> times(clicks);
        QStringList orders(clicks);
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < clicks; ++i) {
                QElapsedTimer timer;
                timer.start();
                w.frSMDBGrid1SMDBGridTitleClick(sequence[i]);
                times[i].push_back(timer.nsecsElapsed() / 1e6);
                orders[i] = w.Triedit + (w.SortType == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
            }
        }
        double worst = 0;
        for (int i = 0; i < clicks; ++i) {
            const double ms = median(times[i]);
            worst = std::max(worst, ms);
            out << figure(QStringLiteral("sort by %1 (median)").arg(orders[i]), ms, 1000);
        }
        out << figure(QStringLiteral("slowest sort"), worst, 1000);

        // Ending 1,000 stays ticked over the whole list (the date in use for all of them).
        w.frSMDBGrid1SMDBGridTitleClick(TfOdhlaseniePP::ColMeno);
        const int rows = model->recordCount();
        if (rows < 2000)
            throw std::runtime_error("not enough temporary residences");
        model->untickAll();
        QRandomGenerator random(33);
        while (model->tickedKeyCount() < 1000)
            model->setTicked(int(random.bounded(rows)), true);
        w.chk2->setChecked(true);
        w.NastavDatumHromadne();
        dialogs.shown.clear();
        QElapsedTimer timer;
        timer.start();
        w.button(WizardBase::NextButton)->click();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (w.Pocet != 1000)
            throw std::runtime_error(("written " + QString::number(w.Pocet) + ": " + dialogs.shown.join('\n')).toStdString());
        out << figure(QStringLiteral("end 1,000 ticked stays"), ms, 10000);
        DialogService::install(nullptr);
        fDM = nullptr;
    }, TfDM::raConnectionName());
}
