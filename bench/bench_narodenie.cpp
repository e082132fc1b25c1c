// Times the birth registration wizard on a generated municipality: leaving the child's page with
// a birth number nobody has (the person, residence and deceased checks) and leaving the parents
// page with a mother who has permanent residence (her residence and the address panels).
//   bench_narodenie [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "DialogService.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfNarodenie.h"
#include "TfrMiestoNar.h"
#include "TfrRCDadoz.h"
#include "TfrRodicia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextStream>

#include <stdexcept>
#include <vector>

namespace {

using BenchDialogs::QuietDialogs;
using BenchDialogs::median;

// Women with permanent residence at an address of the register.
QList<QPair<QString, QString>> mothers(const QSqlDatabase &db, int count)
{
    QList<QPair<QString, QString>> found;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT t.rc1, t.rc2 FROM tp t JOIN adresy a ON a.idadresa = t.idadresa"
                             " WHERE substr(t.rc1, 3, 1) IN ('5', '6') AND length(t.rc2) = 4 LIMIT :n"));
    q.bindValue(QStringLiteral(":n"), count);
    if (!q.exec())
        throw std::runtime_error("mothers not read");
    while (q.next())
        found << qMakePair(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    return found;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_narodenie [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        TfDM dm;
        fDM = &dm;
        dm.DetailEdit = true;
        QuietDialogs dialogs;
        DialogService::install(&dialogs);
        const int rounds = 101;
        const auto children = BenchData::absentBirthNumbers(db, QStringLiteral("2401"), rounds);
        const auto women = mothers(db, rounds);
        if (children.size() < rounds || women.size() < rounds)
            throw std::runtime_error("not enough birth numbers");

        TfNarodenie w;
        w.show();
        const int person = w.indexOf(w.JvWizardRCMeno);
        const int parents = w.indexOf(w.JvWizardRodicia);
        std::vector<double> personPage, parentsPage;
        for (int i = 0; i < rounds; ++i) {
            w.setCurrentIndex(person);
            w.EditDadozMeno->setText(QStringLiteral("Peter"));
            w.EditDadozPriezv->setText(QStringLiteral("Skúšobný"));
            w.frRC1->EditDadozRC1->setText(children.at(i).first);
            w.frRC1->EditDadozRC2->setText(children.at(i).second);
            w.frRC1->SetDatNar();
            w.frMiestoNar1->EditDadozMiestoNar->setText(QStringLiteral("Lúčky"));
            w.frMiestoNar1->EditDadozOkresNar->setText(QStringLiteral("Ružomberok"));
            QElapsedTimer timer;
            timer.start();
            w.button(WizardBase::NextButton)->click();
            personPage.push_back(timer.nsecsElapsed() / 1e6);
            if (w.currentIndex() != parents)
                throw std::runtime_error(("person page kept: " + dialogs.shown.join(QLatin1Char('\n'))).toStdString());
            w.frRodicia2->EditDadozRC1->setText(women.at(i).first);
            w.frRodicia2->EditDadozRC2->setText(women.at(i).second);
            timer.restart();
            w.button(WizardBase::NextButton)->click();
            parentsPage.push_back(timer.nsecsElapsed() / 1e6);
            if (w.currentIndex() == parents)
                throw std::runtime_error(("parents page kept: " + dialogs.shown.join(QLatin1Char('\n'))).toStdString());
        }
        DialogService::install(nullptr);
        fDM = nullptr;

        const double p = median(personPage), r = median(parentsPage);
        out << rounds << " rounds\n";
        out << "leaving the child's page    median " << QString::number(p, 'f', 2) << " ms (goal 20 ms)"
            << (p <= 20 ? "" : "  SLOWER") << '\n';
        out << "leaving the parents page    median " << QString::number(r, 'f', 2) << " ms (goal 20 ms)"
            << (r <= 20 ? "" : "  SLOWER") << '\n';
    }, TfDM::raConnectionName());
}
