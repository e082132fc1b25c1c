// Times the overviews and statistics over a generated municipality on today's date: count and
// age, nationality, a year's Obyv 5-12 list, school age and a year of each change tab (goal 1 s
// each); households and cancelled residences to their first preview page (goal 2 s).
//   QT_QPA_PLATFORM=offscreen bench_prehlady [inhabitants] [DataPath]
#include "BenchData.h"
#include "PrehladySql.h"
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportPreviewDialog.h"
#include "ReportTemplate.h"
#include "TfTlacObyv.h"
#include "TfTlacZrusenieTP.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

#include <stdexcept>

namespace {

// Prints one result line and appends "  SLOWER" only when the time is over the goal: 1000 ms
// against a goal of 1000 ms gets no mark, 1001 ms does.
void report(QTextStream &out, const QString &what, int rows, qint64 ms, qint64 goal)
{
    out << what << ": " << rows << " rows in " << ms << " ms (goal " << goal << " ms)"
        << (ms <= goal ? "" : "  SLOWER") << '\n';
}

// The best of three runs of a statement.
void timeStatement(const QSqlDatabase &db, QTextStream &out, const QString &what, const PrehladySql::Statement &s)
{
    // Starting at the largest qint64 means the first run's time always replaces it through qMin.
    qint64 best = std::numeric_limits<qint64>::max();
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        // The clock covers both the read and the row count. The row count is overwritten on each
        // run, so the one printed comes from the last run.
        rows = PrehladySql::citaj(db, s)->rowCount();
        best = qMin(best, t.elapsed());
    }
    // Every statement here has the same goal of 1 s.
    report(out, what, rows, best, 1000);
}

// Unlike timeStatement, this measures a single run. The clock covers reading the data, building
// the layout and showing the preview, and the goal is 2 s.
void firstPage(QTextStream &out, const QString &what, const QString &templateFile, const QStringList &params,
               const std::function<std::shared_ptr<ReportData>()> &read)
{
    QList<TemplateIssue> errors;
    std::shared_ptr<const ReportTemplate> tpl =
        ReportTemplate::load(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/") + templateFile, &errors);
    // When the template fails to load, the bench stops here and the collected issues are not
    // printed.
    if (!tpl)
        throw std::runtime_error("template");
    // The clock starts after the template has loaded, so loading is not part of the figure.
    QElapsedTimer t;
    t.start();
    ReportInput in;
    in.tpl = tpl;
    in.data = read();
    in.params = params;
    ReportPreviewDialog preview(std::make_shared<ReportLayout>(in));
    preview.show();
    // Lets the shown dialog handle its pending events, such as its first paint, before the clock
    // is read.
    QApplication::processEvents();
    report(out, what + QStringLiteral(" to the first preview page"), in.data->rowCount(), t.elapsed(), 2000);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_prehlady [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        // The date is read once, so every statement in this run uses the same day.
        const QDate today = QDate::currentDate();
        timeStatement(db, out, QStringLiteral("count and age"), PrehladySql::pocetVek(today));
        timeStatement(db, out, QStringLiteral("nationality"),
                      PrehladySql::narodnost(PrehladySql::Pobyt::TPaPP, today));
        // A year of the generated arrivals (registrations from 2000 on, reported from 2012 on).
        const int year = 2020;
        // The statement is built in place from the list's SQL and one bound value, with :Rok set
        // to 2020.
        timeStatement(db, out, QStringLiteral("Obyv 5-12 of %1").arg(year),
                      {TfTlacObyv::zoznamSql(false), {{QStringLiteral(":Rok"), year}}});
        PrehladySql::ZiaciVolby volby;
        volby.datum = today;
        timeStatement(db, out, QStringLiteral("school age"), PrehladySql::ziaci(volby));
        // Runs one timing for each change tab over the whole year, from 1 January to 31 December.
        // The number of timings follows the size of zmenyTabs().
        for (int tab = 0; tab < PrehladySql::zmenyTabs().size(); ++tab)
            timeStatement(db, out, QStringLiteral("changes \"%1\" of %2").arg(PrehladySql::zmenyTabs().at(tab).caption).arg(year),
                          PrehladySql::zmeny(tab, QDate(year, 1, 1), QDate(year, 12, 31), 0));

        // The three strings become the report's parameters. The rows are sorted by Meno before the
        // report gets them.
        firstPage(out, QStringLiteral("households"), QStringLiteral("jedno-meno.pts"),
                  {QStringLiteral("Obec"), QStringLiteral("Skúšobná"), QStringLiteral("Zoznam")}, [&db] {
            const auto s = PrehladySql::jednoMeno(PrehladySql::Pobyt::TPaPP);
            const auto rows = PrehladySql::citaj(db, s);
            // The sorted result is wrapped in a shared_ptr, which then owns it.
            return std::shared_ptr<ReportData>(PrehladySql::zoradJednoMeno(*rows, PrehladySql::JednoMenoPoradie::Meno, false));
        });
        // QStringList(12) passes twelve empty strings as the template's parameters.
        firstPage(out, QStringLiteral("cancelled residences"), QStringLiteral("zrusenie-tp.pts"), QStringList(12), [&db] {
            return PrehladySql::citaj(db, {TfTlacZrusenieTP::zoznamSql(false), {{QStringLiteral(":Dnes"), QDate::currentDate()}}});
        });
    });
}
