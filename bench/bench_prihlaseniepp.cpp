// Times the temporary-residence registration wizard on a generated municipality, continuing the
// stays of temporary residents: leaving the person page (the stay check, the register of the
// deceased, the permanent residence and the current stay with its address and notes), and the
// write from the recapitulation to the end page (the current stay archived, the new one stored).
//   bench_prihlaseniepp [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "DbError.h"
#include "DialogService.h"
#include "TEditDadoz.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfPrihlaseniePP.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"

#include <QApplication>
#include <QDate>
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

// Temporary residents whose stay began before today, with a person record.
QList<QPair<QString, QString>> stayingPersons(const QSqlDatabase &db, int count)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT p.rc1, p.rc2 FROM pp p JOIN osoby o USING (rc1, rc2)"
                               " WHERE p.datprihl < current_date AND o.datnar < p.datprihl AND o.obcansr"
                               " ORDER BY p.rc1, p.rc2 LIMIT %1").arg(count)))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    QList<QPair<QString, QString>> persons;
    while (q.next())
        persons << qMakePair(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    return persons;
}

void typePerson(TfPrihlaseniePP &w, const QPair<QString, QString> &rc)
{
    TfrRCDadoz *frame = w.frPrihl1->frRCPrihl1->frRC1;
    frame->EditDadozRC1->setText(rc.first);
    frame->EditDadozRC2->setText(rc.second);
    frame->SetDatNar();
    w.frPrihl1->frRCPrihl1->frRC1EditDadozRC1Exit();
    w.frRCPrihl1GroupBoxRCExit();
    w.frDatumPP1->frDatum1->EditDadozDatum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    w.frDatumPP1->frDatum2->EditDadozDatum->clear();
}

QString figure(const char *what, double ms, double goal)
{
    return QStringLiteral("%1 median %2 ms (goal %3 ms)%4\n")
        .arg(QString::fromLatin1(what), -44)
        .arg(ms, 0, 'f', 2)
        .arg(goal)
        .arg(ms <= goal ? QString() : QStringLiteral("  SLOWER"));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_prihlaseniepp [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        TfDM dm;
        fDM = &dm;
        dm.DetailEdit = true;
        QuietDialogs dialogs;
        DialogService::install(&dialogs);
        const int rounds = 101;
        const auto persons = stayingPersons(db, rounds * 2);
        if (persons.size() < rounds * 2)
            throw std::runtime_error("not enough temporary residents");

        TfPrihlaseniePP w;
        w.show();
        w.rgDruhPrihl->setItemIndex(1);
        bool stop = false;
        w.JvWizardUvodNextButtonClick(nullptr, stop);
        const int osoba = w.indexOf(w.JvWzrdIntrPageRCMeno);
        const int rekap = w.indexOf(w.JvWzrdIntrPageRekap);
        const int koniec = w.indexOf(w.JvWzrdIntrPageKoniec);
        auto leavePersonPage = [&](const QPair<QString, QString> &rc) {
            w.setCurrentIndex(osoba);
            typePerson(w, rc);
            QElapsedTimer timer;
            timer.start();
            w.button(WizardBase::NextButton)->click();
            const double ms = timer.nsecsElapsed() / 1e6;
            if (w.currentIndex() == osoba)
                throw std::runtime_error(("page 1 kept: " + dialogs.shown.join(QLatin1Char('\n'))).toStdString());
            return ms;
        };

        std::vector<double> page1, writes;
        for (int i = 0; i < rounds; ++i)
            page1.push_back(leavePersonPage(persons.at(i)));
        for (int i = 0; i < rounds; ++i) {
            leavePersonPage(persons.at(rounds + i));
            w.setCurrentIndex(rekap);
            QElapsedTimer timer;
            timer.start();
            w.button(WizardBase::NextButton)->click();
            writes.push_back(timer.nsecsElapsed() / 1e6);
            if (w.currentIndex() != koniec)
                throw std::runtime_error(("not written: " + dialogs.shown.join(QLatin1Char('\n'))).toStdString());
        }
        DialogService::install(nullptr);
        fDM = nullptr;

        out << rounds << " rounds\n";
        out << figure("leaving page 1 of a continuation", median(page1), 30);
        out << figure("write from the recapitulation to end", median(writes), 50);
    }, TfDM::raConnectionName());
}
