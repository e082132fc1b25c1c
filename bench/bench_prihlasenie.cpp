// Times the permanent-residence registration wizard on a generated municipality: the person
// look-up of a birth number that is not in Osoby (GetObcan, then the spouse and parent records),
// raw and through the wizard's handler, and the write from the recapitulation to the end page.
//   bench_prihlasenie [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "DbError.h"
#include "DialogService.h"
#include "PersonLookup.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfPrihlasenieTP.h"
#include "TfrAdresa.h"
#include "TfrDatum.h"
#include "TfrPrMeno.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using BenchDialogs::QuietDialogs;
using BenchDialogs::median;

// Returns the smallest idadresa and throws only when the query fails or gives no row. On an empty
// table, min() still yields one row holding NULL, and toInt() turns that into 0.
int someAddress(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT min(idadresa) FROM adresy")) || !q.next())
        throw std::runtime_error("no address");
    return q.value(0).toInt();
}

// Returns the server's plan as text, one plan line per row. The lines are joined with a newline
// and four spaces to match the indentation of the printed block. On failure it returns the error
// text instead of throwing, so the bench goes on.
QString plan(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("EXPLAIN ") + sql))
        return q.lastError().text();
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines.join(QStringLiteral("\n    "));
}

// Fills both halves of the birth number and sets the date of birth from them. It then calls the
// first field's exit handler, as if focus had left it.
void typeNumber(TfPrihlasenieTP &w, const QPair<QString, QString> &rc)
{
    TfrRCDadoz *frame = w.frPrihl1->frRCPrihl1->frRC1;
    frame->EditDadozRC1->setText(rc.first);
    frame->EditDadozRC2->setText(rc.second);
    frame->SetDatNar();
    w.frPrihl1->frRCPrihl1->frRC1EditDadozRC1Exit();
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform is forced only when no platform has been chosen in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_prihlasenie [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        // Refreshes the planner's statistics on the generated data before anything is timed. The
        // result is not checked.
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        TfDM dm;
        // The global data module points at a local object. It is reset to nullptr before that
        // object goes out of scope at the end of the lambda.
        fDM = &dm;
        dm.DetailEdit = true;
        // The quiet dialogs collect the texts they would have shown in dialogs.shown, and the "not
        // written" error prints those texts.
        QuietDialogs dialogs;
        DialogService::install(&dialogs);
        // Three distinct sets of numbers are needed: the first third for the raw look-up, the
        // second for the handler and the last for the writes. That way no phase looks up a number
        // an earlier write has stored.
        const int rounds = 101;
        const auto numbers = BenchData::absentBirthNumbers(db, QStringLiteral("0101"), rounds * 3);
        if (numbers.size() < rounds * 3)
            throw std::runtime_error("not enough free birth numbers");

        // Prints the plan of the spouse look-up for one fixed pair of birth-number values.
        out << "spouse look-up plan:\n    "
            << plan(db, QStringLiteral("SELECT RC1 FROM Osoby WHERE ManzRC1 = '010101' AND ManzRC2 = '0005' LIMIT 1"))
            << '\n';

        std::vector<double> raw, handler, writes;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            // Every number here was chosen as absent, so a hit throws.
            const PersonLookup found = PersonLookup::find(db, numbers.at(i).first, numbers.at(i).second, QStringLiteral("M"));
            // nsecsElapsed() divided by 1e6 gives milliseconds with a fraction: 1,234,567 ns
            // becomes 1.234567 ms.
            raw.push_back(timer.nsecsElapsed() / 1e6);
            if (found.found())
                throw std::runtime_error("an absent number was found");
        }

        TfPrihlasenieTP w;
        w.Preskoc_ACombo = true;
        w.show();
        bool stop = false;
        // Leaves the introduction page. The stop flag is passed by reference and not checked
        // afterwards.
        w.JvWizardUvodNextButtonClick(nullptr, stop);
        for (int i = 0; i < rounds; ++i) {
            // The number is typed before the clock starts, so only the group box's exit handler is
            // timed.
            typeNumber(w, numbers.at(rounds + i));
            QElapsedTimer timer;
            timer.start();
            w.frRCPrihl1GroupBoxRCExit();
            handler.push_back(timer.nsecsElapsed() / 1e6);
        }

        // Every write uses this same address.
        const int idAdresa = someAddress(db);
        const int rekap = w.indexOf(w.JvWzrdIntrPageRekap);
        const int koniec = w.indexOf(w.JvWzrdIntrPageKoniec);
        for (int i = 0; i < rounds; ++i) {
            typeNumber(w, numbers.at(2 * rounds + i));
            w.frPrihl1->frPrMeno1->EditDadozPriezv->setText(QStringLiteral("Skúšobný"));
            w.frPrihl1->frPrMeno1->EditDadozMeno->setText(QStringLiteral("Peter"));
            w.frDatum1->EditDadozDatum->setText(QStringLiteral("02.03.2024"));
            w.frAdresa1->IdAdresa = idAdresa;
            w.frAdresa1->CheckBoxPrvyPobyt->setChecked(true);
            // Jumps straight to the recapitulation, so only the Next click that writes is timed.
            // It must land on the end page, otherwise the round throws with the collected dialog
            // texts.
            w.setCurrentIndex(rekap);
            QElapsedTimer timer;
            timer.start();
            w.button(WizardBase::NextButton)->click();
            writes.push_back(timer.nsecsElapsed() / 1e6);
            if (w.currentIndex() != koniec)
                throw std::runtime_error(("not written: " + dialogs.shown.join(QLatin1Char('\n'))).toStdString());
        }
        // Uninstalls the quiet dialogs and clears the global before both local objects are
        // destroyed.
        DialogService::install(nullptr);
        fDM = nullptr;

        // Takes the median of each sample and compares it with its goal: 20 ms for each look-up
        // and 50 ms for the write.
        const double r = median(raw), h = median(handler), s = median(writes);
        out << rounds << " rounds\n";
        out << "look-up of an absent number, raw      median " << QString::number(r, 'f', 2) << " ms (goal 20 ms)"
            << (r <= 20 ? "" : "  SLOWER") << '\n';
        out << "look-up of an absent number, wizard   median " << QString::number(h, 'f', 2) << " ms (goal 20 ms)"
            << (h <= 20 ? "" : "  SLOWER") << '\n';
        out << "write from the recapitulation to end  median " << QString::number(s, 'f', 2) << " ms (goal 50 ms)"
            << (s <= 50 ? "" : "  SLOWER") << '\n';
    }, TfDM::raConnectionName());
}
