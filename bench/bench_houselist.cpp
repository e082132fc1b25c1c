// Times the unfiltered house list over a generated municipality: the query with the first page of
// the preview, and the whole list laid out and written as PDF.
//   QT_QPA_PLATFORM=offscreen bench_houselist [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
#include "BenchData.h"
#include "PgRows.h"
#include "ReportData.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportPreviewDialog.h"
#include "ReportTemplate.h"
#include "Sestava.h"
#include "TfDomoveZoznamy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <stdexcept>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_houselist [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        QList<TemplateIssue> errors;
        std::shared_ptr<const ReportTemplate> tpl =
            ReportTemplate::load(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/domove-zoznamy.pts"), &errors);
        if (!tpl)
            throw std::runtime_error("template");
        Sestava sestava;   // its section hook
        sestava.ReportName = QStringLiteral("REPORT\\domove-zoznamy.pts");
        auto input = [&](std::shared_ptr<ReportData> data) {
            ReportInput in;
            in.tpl = tpl;
            in.data = std::move(data);
            in.params = {QStringLiteral("Obec"), QStringLiteral("Skúšobná")};
            in.hook = [&sestava](int section, const ReportData *d, int row, bool &print) {
                sestava.SestavaTiskOddilu(section, d, row, print);
            };
            return in;
        };

        // The server's own part: the statement executed without the transfer, under the settings
        // the report's read uses.
        double serverMs = 0;
        {
            auto plan = PgRows::query(db, QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) ") + TfDomoveZoznamy::statementFor({}));
            for (int r = 0; r < plan->rowCount(); ++r)
                if (plan->value(r, 0).toString().startsWith(QLatin1String("Execution Time:")))
                    serverMs = plan->value(r, 0).toString().section(QLatin1Char(' '), 2, 2).toDouble();
        }
        QElapsedTimer t;
        t.start();
        auto data = ReportData::fromSql(db, TfDomoveZoznamy::statementFor({}));
        const qint64 queried = t.elapsed();
        ReportPreviewDialog preview(std::make_shared<ReportLayout>(input(data)));
        preview.show();
        QApplication::processEvents();
        const qint64 first = t.elapsed();
        out << "query " << data->rowCount() << " rows in " << queried << " ms (on the server " << qRound(serverMs)
            << " ms); first preview page after " << first
            << " ms (goal 2000 ms)" << (first <= 2000 ? "" : "  SLOWER") << '\n';

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("domove.pdf"));
        t.restart();
        ReportLayout layout(input(data));
        layout.run();
        ReportPainter::exportPdf(layout, pdf);
        const qint64 total = t.elapsed();
        const double perSecond = data->rowCount() * 1000.0 / qMax<qint64>(1, total);
        out << "PDF: " << layout.pageCount() << " pages in " << total << " ms, " << qRound(perSecond)
            << " rows/s (goal 2000 rows/s)" << (perSecond >= 2000 ? "" : "  SLOWER") << ", "
            << QFileInfo(pdf).size() / 1024 << " kB\n";
    });
}
