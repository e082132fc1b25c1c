// Renders a 100,000-row list to PDF and measures rows per second, then the time until the
// preview window shows its first page. Run: QT_QPA_PLATFORM=offscreen bench_report [rows]
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportPreviewDialog.h"
#include "ReportTemplate.h"
#include "ReportView.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

// An inline template: a title line, a page header with column titles and a rule, a group on Ulica
// with a count in its footer, five-millimetre detail rows, and a report footer with the total
// count and the average of Vek. Each page ends with its page footer.
static const char *kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Zoznam obyvateľov">
  <page size="A4" left="15" top="15" right="15" bottom="15"/>
  <section kind="report-header" index="0" height="12">
    <text x="0" y="0" w="180" h="8" size="14" bold="yes">{P:1} {P:2} - zoznam obyvateľov</text>
  </section>
  <section kind="page-header" index="1" height="7">
    <text x="0" y="0" w="70" h="6" bold="yes">Priezvisko a meno</text>
    <text x="70" y="0" w="25" h="6" bold="yes">Dátum nar.</text>
    <text x="95" y="0" w="65" h="6" bold="yes">Adresa</text>
    <text x="160" y="0" w="20" h="6" bold="yes" align="right">Vek</text>
    <line x1="0" y1="6.5" x2="180" y2="6.5"/>
  </section>
  <group key="Ulica">
    <section kind="group-header" index="2" height="7">
      <field x="0" y="0" w="180" h="7" bold="yes" field="Ulica"/>
    </section>
    <section kind="group-footer" index="4" height="6">
      <text x="100" y="0" w="40" h="6" italic="yes">Počet na ulici:</text>
      <aggregate x="140" y="0" w="40" h="6" italic="yes" align="right" function="count"/>
    </section>
  </group>
  <section kind="detail" index="3" height="5">
    <field x="0" y="0" w="70" h="5" size="9" field="Meno"/>
    <field x="70" y="0" w="25" h="5" size="9" field="DatNar"/>
    <text x="95" y="0" w="65" h="5" size="9">{F:Ulica} {F:CisDomu}</text>
    <field x="160" y="0" w="20" h="5" size="9" align="right" field="Vek"/>
  </section>
  <section kind="report-footer" index="5" height="8">
    <text x="0" y="1" w="60" h="6" bold="yes">Spolu:</text>
    <aggregate x="60" y="1" w="30" h="6" bold="yes" function="count"/>
    <text x="100" y="1" w="40" h="6">Priemerný vek:</text>
    <aggregate x="140" y="1" w="40" h="6" align="right" function="avg" field="Vek" format="0.0"/>
  </section>
  <section kind="page-footer" index="6" height="6">
    <text x="0" y="1" w="180" h="5" size="8" align="right">Strana {PAGE} z {PAGES}</text>
  </section>
</report>)";

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // With --show anywhere among the arguments, the first argument is not read as a count, so the
    // run uses 100,000 rows.
    const bool show = QCoreApplication::arguments().contains(QStringLiteral("--show"));
    // atoi gives 0 for text that is not a number, which means no rows. "bench_report 5000" gives
    // 5,000 rows.
    const int rows = argc > 1 && !show ? atoi(argv[1]) : 100000;

    auto data = std::make_shared<RowSetData>(QStringList{"Meno", "DatNar", "Ulica", "CisDomu", "Vek"});
    // Reserving space up front keeps appending from regrowing the storage.
    data->reserve(rows);
    const QStringList streets = {"Hlavná", "Školská", "Záhradná", "Nová", "Krátka", "Mlynská", "Poľná"};
    // Tracing row 301: street index (301/300)%7 = 1, which is "Školská"; house number 1+301%250 =
    // 52; age 18+301%70 = 39. Each street runs for 300 consecutive rows, and the dates repeat
    // every 25,000 rows.
    for (int i = 0; i < rows; ++i)
        data->appendRow({QStringLiteral("Novák%1 Ján").arg(i), QDate(1940, 1, 1).addDays(i % 25000),
                         streets[(i / 300) % streets.size()], 1 + i % 250, 18 + i % 70});

    QList<TemplateIssue> errors;
    std::shared_ptr<const ReportTemplate> tpl = ReportTemplate::parse(kTemplate, &errors);
    if (!tpl) {
        // errors.value(0) returns a default issue if the list is empty.
        fprintf(stderr, "template: line %d %s\n", errors.value(0).line, qPrintable(errors.value(0).message));
        return 1;
    }
    ReportInput input;
    input.tpl = tpl;
    input.data = data;
    input.params = {"Obec", "Skúšobná"};

    QTemporaryDir dir;
    const QString pdf = dir.filePath("bench.pdf");
    QElapsedTimer t;
    // One clock spans the layout and the PDF export. The layout's own time is read in between.
    t.start();
    ReportLayout layout(input);
    layout.run();
    const qint64 laidOut = t.elapsed();
    ReportPainter::exportPdf(layout, pdf);
    const qint64 total = t.elapsed();
    // qMax with 1 keeps the division away from zero. 100,000 rows in 4,000 ms prints 25000 rows/s.
    printf("rows: %d, pages: %d, layout: %lld ms, layout+PDF: %lld ms, %.0f rows/s, PDF %lld kB\n", rows,
           layout.pageCount(), laidOut, total, rows * 1000.0 / qMax<qint64>(1, total),
           QFileInfo(pdf).size() / 1024);

    t.restart();
    // The preview gets a new layout from the same input, so it lays out from scratch instead of
    // reusing the finished one.
    ReportPreviewDialog preview(std::make_shared<ReportLayout>(input));
    preview.show();
    QApplication::processEvents();
    const qint64 first = t.elapsed();
    // page() is zero-based, hence the +1. The page count shows how far the layout has got at that
    // moment.
    printf("preview: first page shown after %lld ms (page %d of %d laid out so far)\n", first, preview.view()->page() + 1,
           preview.pageCount());
    if (show)
        return preview.exec();   // to look at the window
    return 0;
}
