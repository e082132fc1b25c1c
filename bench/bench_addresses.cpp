// Times the address dialog's save with all its checks and the opening of a building card over a
// generated municipality.
//   bench_addresses [inhabitants] [DataPath]
// Times in milliseconds unless marked µs.
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Twenty new addresses are saved one by one through the dialog (its checks, the address lock and
// the insert); twenty building cards are opened. The median and the slowest are shown.
#include "BenchData.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "DictionaryLocator.h"
#include "IniFile.h"
#include "Secrets.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfAdresyDetail.h"
#include "TfDM.h"
#include "TfAdresyZozn.h"
#include "TfKartaBudovy.h"
#include "TfrAdresa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>

namespace {

// Stands in for the message boxes so nothing waits for a user. Warnings and errors are kept as
// text so that a failed save can say why. Information is dropped.
class CountingDialogs : public DialogService
{
public:
    void information(QWidget *, const QString &, const QString &) override {}
    void warning(QWidget *, const QString &, const QString &text) override { messages << text; }
    void error(QWidget *, const QString &, const QString &text) override { messages << text; }
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &, QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) override
    {
        // Every question the save asks is answered Yes, so the save goes on past any confirmation
        // instead of stopping there.
        return QMessageBox::Yes;
    }
    // This list is never cleared, so a failure message carries every warning and error from all
    // earlier rounds as well.
    QStringList messages;
};

// The times are taken by value and sorted, so the caller's list stays in order. The median is the
// element at size/2: for 20 times that is index 10, the upper of the two middle values, and for 5
// it is index 2, the true middle. Each caller passes a list filled by a loop of 5 or 20 rounds.
QString summary(QList<qint64> times, qint64 goal)
{
    std::sort(times.begin(), times.end());
    return QStringLiteral("median %1, slowest %2 (goal %3)%4")
        .arg(times.at(times.size() / 2))
        .arg(times.last())
        .arg(goal)
        .arg(times.at(times.size() / 2) <= goal ? QString() : QStringLiteral("  SLOWER"));
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform is set before QApplication is built so the dialogs can be shown without a
    // display. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout), err(stderr);
    BenchData::Counts counts;
    // A non-numeric first argument gives 0 from toInt, so the check below rejects it with exit
    // code 2, just as it rejects more than two arguments.
    if (args.size() > 1)
        counts.inhabitants = args.at(1).toInt();
    if (counts.inhabitants <= 0 || args.size() > 3) {
        err << "usage: bench_addresses [inhabitants] [DataPath]\n";
        return 2;
    }
    // An empty path lets the workspace make and later remove a private server.
    BenchData::Workspace workspace(args.size() > 2 ? args.at(2) : QString());
    const QString kodObce = QStringLiteral("599999");
    int status = 0;
    try {
        {
            QSqlDatabase db = workspace.open(kodObce, QStringLiteral("bench"));
            BenchData::generate(db, kodObce, counts);
        }
        DbConnection::close(QStringLiteral("bench"));
        // The "Lindar" database entry of the ini file is pointed at the generated municipality's
        // folder, with ";D" appended. The entry is written and saved before the data module below
        // connects.
        IniFile ads(TfDM::adsIniPath());
        ads.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"),
                     DictionaryLocator::municipalityPath(workspace.dataPath(), kodObce) + QStringLiteral(";D"));
        ads.save();
        CountingDialogs dialogs;
        DialogService::install(&dialogs);
        TMainForm form;
        form.ConnType = 0;
        TfDM dm;
        dm.RAConnect(QStringLiteral("adssys"), Secrets::load().adminPassword);
        dm.DetailId = kodObce;
        dm.DetailNazov = QStringLiteral("Dolná Obec");
        dm.DetailEdit = true;
        dm.GetLocalParams();
        dm.GetParamCountIdKU();

        // The house with the most addresses and a street address to copy part, street and area from.
        QSqlQuery house = DbQuery::exec(dm.RAConnection(),
                                        QStringLiteral("SELECT a.IdCObce, a.CisDomu, u.NazUlica, c.NazCObce, count(*) OVER "
                                                       "(PARTITION BY a.IdCObce, a.CisDomu) AS n FROM Adresy a "
                                                       "JOIN Ulice u ON u.IdUlica = a.IdUlice JOIN CastiObc c ON c.IdCObce = a.IdCObce "
                                                       "WHERE btrim(u.NazUlica) <> '' ORDER BY n DESC LIMIT 1"));
        // The per-house count is ordered descending, so the busiest house with a non-blank street
        // is the one picked. If there is no such address, the run stops.
        if (!house.next())
            throw std::runtime_error("no address with a street");
        // The values are trimmed because they are later matched as exact combo texts by findText.
        const QString idCObce = house.value(0).toString().trimmed();
        const int cisDomu = house.value(1).toInt();
        const QString ulica = house.value(2).toString().trimmed();
        const QString castObce = house.value(3).toString().trimmed();
        // The generated area's code is one the valid list leaves out; the new addresses take a valid one.
        const QString idKU = QStringLiteral("899998");
        // ON CONFLICT DO NOTHING lets a second run on the same data path go on when the area row
        // is already there.
        DbQuery::exec(dm.RAConnection(),
                      QStringLiteral("INSERT INTO linktokodrix.KatUz (IdKU, NazSkS, IdObce) VALUES (:ku, 'Dolná Obec II', :obec) "
                                     "ON CONFLICT DO NOTHING"),
                      {{QStringLiteral(":ku"), idKU}, {QStringLiteral(":obec"), kodObce}});

        QList<qint64> saves;
        // Each round uses a fresh dialog with a house number and PČD of its own, so every save is
        // a new address. For example, round 3 saves house 90003 with PČD 8000003.
        for (int i = 0; i < 20; ++i) {
            TfAdresyDetail d;
            d.setPSCList({QStringLiteral("90001")});
            d.SetidAdrPrev(0);
            d.show();
            d.AComboBoxNazUlica->setCurrentIndex(d.AComboBoxNazUlica->findText(ulica));
            // setCurrentIndex does not emit activated, which Qt sends only on a user's choice. The
            // signal is emitted by hand so the dialog reacts as it would to a user picking the
            // street.
            emit d.AComboBoxNazUlica->activated(d.AComboBoxNazUlica->currentIndex());
            d.AComboBoxCObce->setCurrentIndex(d.AComboBoxCObce->findText(castObce));
            d.EditDadozCisDomu->setText(QString::number(90000 + i));
            d.EditDadozKUId->setText(idKU);
            d.EditDadozPCD->setText(QString::number(8000000 + i));
            // Only the save button's handler is timed. Building and filling the dialog are left
            // out.
            QElapsedTimer timer;
            timer.start();
            d.btnUlozitClick();
            saves << timer.elapsed();
            // A save that does not accept the dialog ends the run, and the message carries the
            // dialog texts collected so far.
            if (d.result() != QDialog::Accepted)
                throw std::runtime_error(("not saved: " + dialogs.messages.join(QStringLiteral("; "))).toStdString());
        }
        out << "new address with all checks: " << summary(saves, 50) << '\n';

        QList<qint64> cards;
        // The timer starts before the card is constructed, so its construction and its show are
        // both counted.
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer timer;
            timer.start();
            TfKartaBudovy k;
            k.IdObce = kodObce;
            k.IdCObce = idCObce;
            k.CisDomu = cisDomu;
            k.show();
            cards << timer.elapsed();
        }
        out << "building card opens: " << summary(cards, 100) << '\n';

        // The address list: opening it, and a title click that sorts it again.
        QList<qint64> opens, sorts;
        // Five rounds. Opening and the sort by column 2 are timed separately, and the row count is
        // printed only in the first round.
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            TfAdresyZozn list;
            list.show();
            opens << timer.elapsed();
            timer.restart();
            list.titleClick(2);
            sorts << timer.elapsed();
            if (i == 0)
                out << "address list: " << list.recordCount() << " addresses\n";
        }
        out << "address list opens: " << summary(opens, 500) << '\n' << "address list sorts again: " << summary(sorts, 500) << '\n';

        // The frame's whole-address test and its PČD look-up on an address of the house above.
        QSqlQuery address = DbQuery::exec(dm.RAConnection(),
                                          QStringLiteral("SELECT NazCObce, NazUlica, CisDomu, CisOrien, CisOrienZn, PCD "
                                                         "FROM v_Adresy_exist WHERE IdCObce = :cobce AND CisDomu = :domu LIMIT 1"),
                                          {{QStringLiteral(":cobce"), idCObce}, {QStringLiteral(":domu"), QString::number(cisDomu)}});
        if (!address.next())
            throw std::runtime_error("no address of the house");
        TfrAdresa frame;
        frame.setup(TfrAdresa::Host::PrihlasenieTP);
        // The frame's street-part and street combos are filled by the data module before their
        // texts can be selected.
        dm.AComboBoxCObce_NaplnDadoz(frame.AComboBoxCObce, frame.IdCObce, frame.Cast_obce);
        dm.AComboBoxNazUlica_NaplnDadoz(frame.AComboBoxNazUlica, frame.IdUlica, frame.Ulica);
        frame.AComboBoxCObce->setCurrentIndex(frame.AComboBoxCObce->findText(address.value(0).toString()));
        frame.AComboBoxNazUlica->setCurrentIndex(frame.AComboBoxNazUlica->findText(address.value(1).toString()));
        frame.EditDadozCisDomu->setText(address.value(2).toString());
        frame.EditDadozCisOrien->setText(address.value(3).toString());
        frame.EditDadozCisOrienZn->setText(address.value(4).toString());
        QList<qint64> tests, lookups;
        // The PČD edit is cleared each round so the look-up has to fill it again. Times are in
        // microseconds: for example, 2,345,000 ns divided by 1000 gives 2345.
        for (int i = 0; i < 20; ++i) {
            frame.EditDadozPCD->clear();
            QElapsedTimer timer;
            timer.start();
            frame.SetPCDByAdresa(frame.EditDadozPCD);
            lookups << timer.nsecsElapsed() / 1000;
            timer.restart();
            bool ok = false;
            // The test reports through ok. If it is false, the run stops with the collected dialog
            // texts.
            frame.frAdresaTest(ok);
            tests << timer.nsecsElapsed() / 1000;
            if (!ok)
                throw std::runtime_error(("frame test failed: " + dialogs.messages.join(QStringLiteral("; "))).toStdString());
        }
        out << "frame's address test (µs): " << summary(tests, 10000) << '\n'
            << "frame's PČD look-up (µs): " << summary(lookups, 10000) << '\n';
        // The service is uninstalled before `dialogs` goes out of scope at the end of the try
        // block.
        DialogService::install(nullptr);
    } catch (const DbException &e) {
        err << e.error().serverText << '\n';
        status = 1;
    } catch (const std::exception &e) {
        err << e.what() << '\n';
        status = 1;
    }
    return status;
}
