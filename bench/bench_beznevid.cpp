// Times the population list over a generated municipality: the unfiltered list to its first
// preview page, the table of the register on a past date, and the export of the whole list to
// CSV and XLS with every column.
//   QT_QPA_PLATFORM=offscreen bench_beznevid [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
#include "BenchData.h"
#include "BeznEvidSql.h"
#include "DbError.h"
#include "GridExport.h"
#include "PgRows.h"
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportPreviewDialog.h"
#include "ReportTemplate.h"
#include "TfExportWizard.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <stdexcept>

namespace {
// Runs a statement and turns a failure into a DbException with the server's error.
void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}

// Prints a time against its goal and marks it SLOWER when the time is over the goal.
void report(QTextStream &out, const char *what, qint64 ms, qint64 goal)
{
    out << what << ' ' << ms << " ms (goal " << goal << " ms)" << (ms <= goal ? "" : "  SLOWER") << '\n';
}
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // runGenerated parses the arguments, provides the generated database, runs the lambda and
    // returns the exit status. The usage text is its second argument.
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_beznevid [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        QList<TemplateIssue> errors;
        std::shared_ptr<const ReportTemplate> tpl =
            ReportTemplate::load(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/zozn-obyv-rc.pts"), &errors);
        // A template that fails to load ends the run; the issues found are left in `errors`.
        if (!tpl)
            throw std::runtime_error("template");
        const QString sql = BeznEvidSql::baseSelect(BeznEvidSql::Vsetky, false) + QStringLiteral("\n\n")
                            + BeznEvidSql::orderBy(0, 0, false);
        QElapsedTimer t;
        // The timed span covers the query, the layout, showing the preview and one pass of the
        // event loop.
        t.start();
        auto data = ReportData::fromSql(db, sql);
        ReportInput in;
        in.tpl = tpl;
        in.data = data;
        in.params = {QStringLiteral("Obec"), QStringLiteral("Skúšobná"), QStringLiteral("Zoznam"),
                     QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))};
        ReportPreviewDialog preview(std::make_shared<ReportLayout>(in));
        preview.show();
        QApplication::processEvents();
        out << data->rowCount() << " rows; ";
        report(out, "unfiltered list to its first preview page", t.elapsed(), 2000);

        // The past date is one year before today.
        const QDate past = QDate::currentDate().addYears(-1);
        t.restart();
        // Any earlier tmp_be is dropped before it is built again for the past date.
        exec(db, BeznEvidSql::dropTmpTable());
        PgRows::query(db, BeznEvidSql::createTmpTable(BeznEvidSql::Vsetky), {{QStringLiteral(":Datum"), past}});
        // The build time is taken before the count, so the count query is not included.
        const qint64 built = t.elapsed();
        QSqlQuery n(db);
        n.exec(QStringLiteral("SELECT count(*) FROM tmp_be"));
        n.next();
        out << n.value(0).toInt() << " rows on " << past.toString(QStringLiteral("dd.MM.yyyy")) << "; ";
        report(out, "table for a past date", built, 1500);

        QTemporaryDir dir;
        // One column source with every column feeds both exports, so CSV and XLS are timed over
        // the same data.
        const ReportDataColumns source(*data, data->columnNames());
        t.restart();
        // The CSV uses ";" as separator and a double quote for quoting.
        GridExport::toCsv(source, dir.filePath(QStringLiteral("o.csv")), QStringLiteral(";"), QStringLiteral("\""));
        report(out, "CSV of every column", t.elapsed(), 2000);
        t.restart();
        GridExport::toXls(source, dir.filePath(QStringLiteral("o.xls")));
        report(out, "XLS of every column", t.elapsed(), 2000);
    });
}
