// Times the deregistration of permanent residence on a generated municipality: reading a person
// and the stays (UkazAdresy), and each of the five writes from the page that writes to the end
// page (moving abroad from the migration report, death, cancellation, loss of citizenship,
// adoption), every round on another permanent resident.
//   bench_odhlasenie [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "DateText.h"
#include "DbError.h"
#include "DialogService.h"
#include "TEditDadoz.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfOdhlasenieTP.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrObyv512.h"
#include "TfrRodicia.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <stdexcept>
#include <vector>

namespace {

using BenchDialogs::QuietDialogs;
using BenchDialogs::median;

// Citizens with permanent residence registered before 2020, in a random order.
QList<QPair<QString, QString>> residents(const QSqlDatabase &db, int count)
{
    // Query for residents whose permanent residence is still in force.
    QSqlQuery q(db);
    // Keeps only living citizens whose stay is not marked tp_bez and was registered before 2020.
    // Ordering by the md5 of the birth number spreads the picks over the whole register, and the
    // order is the same on every run over the same data.
    q.prepare(QStringLiteral("SELECT t.rc1, t.rc2 FROM tp t JOIN osoby o ON o.rc1 = t.rc1 AND o.rc2 = t.rc2"
                             " WHERE NOT t.tp_bez AND o.obcansr AND o.datumr IS NULL AND t.datprihl < DATE '2020-01-01'"
                             " ORDER BY md5(t.rc1 || t.rc2) LIMIT :n"));
    q.bindValue(QStringLiteral(":n"), count);
    // A failed query throws the driver's error as a DbException instead of returning an empty
    // list.
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    // Both halves are trimmed because they are typed straight into the birth-number fields of the
    // wizard.
    QList<QPair<QString, QString>> rows;
    while (q.next())
        rows << qMakePair(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    return rows;
}

// Runs one statement whose result is not needed and throws DbException when it fails.
void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_odhlasenie [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        // The office needs an address for the cancellation.
        exec(db, QStringLiteral("UPDATE ocu SET idadresa = (SELECT min(idadresa) FROM adresy)"));
        // Gathers fresh statistics after the data is generated and the office is changed, so that
        // the timed queries get their usual plans.
        exec(db, QStringLiteral("ANALYZE"));
        TfDM dm;
        fDM = &dm;
        dm.DetailEdit = true;
        dm.DetailIdAdresaOK = true;
        QuietDialogs dialogs;
        DialogService::install(&dialogs);
        const int rounds = 101;
        // Each of the five writes deregisters its person, so no write round can reuse one: 101
        // people for the reads plus 5 × 101 for the writes makes 606.
        const auto people = residents(db, rounds * 6);
        if (people.size() < rounds * 6)
            throw std::runtime_error("not enough permanent residents");

        TfOdhlasenieTP w;
        w.show();
        // Types a birth number into the person frame, which is how each round picks its resident.
        auto type = [&w](const QPair<QString, QString> &rc) {
            w.frRodicia1->EditDadozRC1->setText(rc.first);
            w.frRodicia1->EditDadozRC2->setText(rc.second);
        };

        std::vector<double> reads;
        w.rgOdhlTP->setItemIndex(TfOdhlasenieTP::Umrtie);
        bool stop = false;
        // Passes the welcome page once with death chosen, so that the read loop calls UkazAdresy
        // in that mode. The handler may set stop, and its value is ignored.
        w.JvWizardUvodNextButtonClick(nullptr, stop);
        for (int i = 0; i < rounds; ++i) {
            type(people.at(i));
            QElapsedTimer timer;
            timer.start();
            w.UkazAdresy();
            reads.push_back(timer.nsecsElapsed() / 1e6);
            // Every chosen person has a stay with tp_bez false, so a read that does not set jeTP
            // means UkazAdresy did not find it.
            if (!w.jeTP)
                throw std::runtime_error("a permanent resident was read without his residence");
        }

        const QString today = DateText::formatDate(QDate::currentDate());
        const int osoba = w.indexOf(w.JvWzrdIntrPageRCMeno);
        const int dovodPage = w.indexOf(w.JvWzrdIntrPageDovod);
        const int koniec = w.indexOf(w.JvWzrdIntrPageKoniec);
        struct Kind
        {
            const char *name;
            int dovod;
            std::vector<double> times;
        };
        std::vector<Kind> kinds{{"moving abroad", TfOdhlasenieTP::StahZObce, {}},
                                {"death", TfOdhlasenieTP::Umrtie, {}},
                                {"cancellation", TfOdhlasenieTP::ZrusenieTP, {}},
                                {"loss of citizenship", TfOdhlasenieTP::Obcianstvo, {}},
                                {"adoption", TfOdhlasenieTP::Adopcia, {}}};
        // Write rounds take people from index 101 onward, after those used by the reads, and each
        // one gets a new person.
        int next = rounds;
        for (Kind &kind : kinds) {
            for (int i = 0; i < rounds; ++i) {
                // Every round goes back to the welcome page, sets the reason and the person, and
                // runs the welcome page's handler before jumping to the person page. The later
                // pages depend on that reason.
                w.setCurrentIndex(0);
                w.rgOdhlTP->setItemIndex(kind.dovod);
                type(people.at(next++));
                w.JvWizardUvodNextButtonClick(nullptr, stop);
                w.setCurrentIndex(osoba);
                // Both date fields are filled in every round, whatever the reason, so that a
                // page's check never stops on an empty date.
                w.frDatumOdhl->EditDadozDatum->setText(today);
                w.frDatumUmr->EditDadozDatum->setText(today);
                // A child's adoption is dated on his birth: the age check passes for everybody.
                w.frDatumObcianstvo->EditDadozDatum->setText(kind.dovod == TfOdhlasenieTP::Adopcia
                                                                 ? w.frDatumNar->EditDadozDatum->text()
                                                                 : today);
                // Moving abroad writes from the reason page. The previous address is marked as
                // abroad and the page is enabled and made current, so that the timed click starts
                // there.
                if (kind.dovod == TfOdhlasenieTP::StahZObce) {
                    w.frAdresaPred1->CheckBoxZahr->setChecked(true);
                    w.frAdresaPred1->EditDadozObec->setText(QStringLiteral("Wien"));
                    w.frAdresaPred1->EditDadozStat->setText(QStringLiteral("Rakúsko"));
                    w.setPageEnabled(dovodPage, true);
                    w.setCurrentIndex(dovodPage);
                }
                QElapsedTimer timer;
                timer.start();
                // Only this click is timed: the checks and the write of the page that leads to the
                // end page.
                w.button(WizardBase::NextButton)->click();
                kind.times.push_back(timer.nsecsElapsed() / 1e6);
                // Any page other than the end page means a check refused the write, and the quiet
                // dialogs' messages say why.
                if (w.currentIndex() != koniec)
                    throw std::runtime_error(
                        (QString::fromLatin1(kind.name) + QStringLiteral(" not written: ") + dialogs.shown.join(QLatin1Char('\n')))
                            .toStdString());
                // Clears the abroad mark so that rounds of the later reasons do not carry it.
                w.frAdresaPred1->CheckBoxZahr->setChecked(false);
            }
        }
        DialogService::install(nullptr);
        fDM = nullptr;

        out << rounds << " rounds\n";
        const double r = median(reads);
        out << "UkazAdresy (person and three stays)   median " << QString::number(r, 'f', 2) << " ms (goal 20 ms)"
            << (r <= 20 ? "" : "  SLOWER") << '\n';
        for (const Kind &kind : kinds) {
            const double m = median(kind.times);
            // Pads the names to 20 characters so that the medians line up; the longest name, "loss
            // of citizenship", has 19.
            out << "write to the end page, " << QString::fromLatin1(kind.name).leftJustified(20) << " median "
                << QString::number(m, 'f', 2) << " ms (goal 50 ms)" << (m <= 50 ? "" : "  SLOWER") << '\n';
        }
    }, TfDM::raConnectionName());
}
