// Times the voting-certificate wizard on a generated municipality: the voter look-up in the
// election's voters view and one issue through sp_VPreukaz, each the median of 200 voters.
//   bench_vpreukaz [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "Procs.h"
#include "TEditDadoz.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfPreukazWizard.h"
#include "TfrDatum.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using BenchDialogs::median;
using BenchDialogs::timed;

// Uses a strict comparison, so 50.00 ms against a goal of 50 prints SLOWER.
QString mark(double ms, double goal)
{
    return QStringLiteral("%1 ms (goal %2 ms)%3").arg(ms, 0, 'f', 2).arg(goal).arg(ms < goal ? "" : "  SLOWER");
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform has to be set before QApplication is constructed; a value already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_vpreukaz [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        // Earlier certificates are deleted so that the final count shows only this run's
        // certificates, and ANALYZE refreshes the planner's statistics after the data was
        // generated.
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM VPreukaz"));
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        TfDM dm;
        // The wizard is given this data module through fDM; it is reset to null at the end of the
        // lambda, before dm is destroyed.
        fDM = &dm;
        const QDate volby = QDate::currentDate().addDays(30);
        // 200 voters spread over the register.
        QSqlQuery q(db);
        // Ordering by the hash picks the same 200 voters every time over the same data, spread
        // across the register rather than the first ones by number; age is taken on the election
        // date.
        q.prepare(QStringLiteral("SELECT RC1, RC2 FROM v_Volici_SR WHERE Vek(DatNar, :d) >= 18 ORDER BY md5(RC1 || RC2) "
                                 "LIMIT 200"));
        q.bindValue(QStringLiteral(":d"), volby);
        if (!q.exec())
            throw std::runtime_error("no voters");
        QList<QPair<QString, QString>> voters;
        while (q.next())
            voters << qMakePair(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
        if (voters.size() < 200)
            throw std::runtime_error("fewer than 200 voters");
        qint64 count = 0;
        {
            QSqlQuery c(db);
            c.exec(QStringLiteral("SELECT count(*) FROM Osoby"));
            c.next();
            count = c.value(0).toLongLong();
        }

        TfPreukazWizard wizard;
        wizard.rgDruhVolieb->setItemIndex(0);
        wizard.frDatumVolieb->EditDadozDatum->setText(volby.toString(QStringLiteral("dd.MM.yyyy")));
        std::vector<double> lookUp, issue;
        int found = 0;
        for (const auto &[rc1, rc2] : voters) {
            wizard.EditDadozRC1->setText(rc1);
            wizard.EditDadozRC2->setText(rc2);
            // timed returns the lambda's time in milliseconds, and a look-up that finds nobody is
            // still timed; found counts only the successful ones.
            lookUp.push_back(timed([&] { found += wizard.NajdiVolica(false) ? 1 : 0; }));
            Procs::sp_VPreukaz::In in;
            in.RC1 = rc1;
            in.RC2 = rc2;
            in.DruhVolby = 1;
            in.DatumVolby = volby;
            in.DatumVydania = QDate::currentDate();
            issue.push_back(timed([&] { Procs::sp_VPreukaz::call(db, in); }));
        }
        QSqlQuery c(db);
        c.exec(QStringLiteral("SELECT count(*) FROM VPreukaz"));
        c.next();
        out << count << " inhabitants, " << voters.size() << " voters (" << found << " found), "
            << c.value(0).toInt() << " certificates written\n";
        out << "  voter look-up        " << mark(median(lookUp), 50) << '\n';
        out << "  issue (sp_VPreukaz)  " << mark(median(issue), 50) << '\n';
        // The certificates are deleted again, leaving VPreukaz empty for the next run.
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM VPreukaz"));
        fDM = nullptr;
    }, TfDM::raConnectionName());
}
