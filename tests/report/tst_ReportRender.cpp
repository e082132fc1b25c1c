/*
 * Renders templates end to end into PDF files and reads them back through PdfCheck, either as text
 * per page or as a page image. Each test builds a RowSetData and passes the template XML, data and
 * parameters to the pdf helper, which parses, lays out and exports. It then compares the flattened
 * text or sampled pixel colours with values worked out from the template geometry. The cases cover
 * groups with totals and forced page breaks, several records per sheet with backgrounds and a
 * parameter picture, and calculated fields and RTF notes.
 */
#include "PdfCheck.h"
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportTemplate.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_ReportRender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listWithGroupsTotalsAndPages();
    void formOnSheets_data();
    void formOnSheets();
    void calcAndRichText();

private:
    QString pdf(const QByteArray &xml, std::shared_ptr<ReportData> data, const QStringList &params,
                const QString &background = {}, int *pages = nullptr);
    // Holds every PDF and picture of one test run; pdf() passes it as the template folder, so bare
    // file names resolve here.
    QTemporaryDir m_dir;
};

// Parses, lays out and exports one report, returning the PDF path and, if asked, the page count of
// the finished layout. A parse failure aborts the run with the first issue's line and message;
// errors.value(0) gives an empty issue if none was recorded.
QString tst_ReportRender::pdf(const QByteArray &xml, std::shared_ptr<ReportData> data, const QStringList &params,
                              const QString &background, int *pages)
{
    QList<TemplateIssue> errors;
    ReportInput input;
    input.tpl = ReportTemplate::parse(xml, &errors);
    if (!input.tpl)
        qFatal("template: %d %s", errors.value(0).line, qPrintable(errors.value(0).message));
    input.data = std::move(data);
    input.params = params;
    input.folder = m_dir.path();
    input.background = background;
    ReportLayout layout(input);
    // run() completes the layout, so pageCount() below is final before the export.
    layout.run();
    if (pages)
        *pages = layout.pageCount();
    // The counter is shared by all calls in the process, so each export gets a new file name and
    // earlier PDFs stay readable.
    static int n = 0;
    const QString path = m_dir.filePath(QStringLiteral("out%1.pdf").arg(++n));
    ReportPainter::exportPdf(layout, path);
    return path;
}

void tst_ReportRender::listWithGroupsTotalsAndPages()
{
    // District 1 fits on the first page, district 2 starts a new page and runs over to a third.
    auto data = std::make_shared<RowSetData>(QStringList{"Okrsok", "Priezv", "Vek"});
    data->appendRow({1, "Adamec", 30});
    data->appendRow({1, "Bartoš", 40});
    data->appendRow({1, "Cibula", 50});
    for (int i = 0; i < 40; ++i)
        data->appendRow({2, QStringLiteral("Volič%1").arg(i, 2, 10, QLatin1Char('0')), 20});
    // A5 leaves 190 mm between its 10 mm margins. District 1 (10 mm report header, 6 mm page
    // header, 7 mm group header, 3 × 6 mm rows, 7 mm footer) fits on page 1. new-page forces
    // district 2 onto page 2, and its 40 rows of 6 mm (240 mm) run over onto page 3.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Zoznam">
  <page size="A5" left="10" top="10" right="10" bottom="10"/>
  <section kind="report-header" index="0" height="10"><text x="0" y="0" w="120" h="8">{P:1} {P:2}</text></section>
  <section kind="page-header" index="1" height="6"><text x="0" y="0" w="120" h="6">Priezvisko</text></section>
  <group key="Okrsok" new-page="yes">
    <section kind="group-header" index="2" height="7"><text x="0" y="0" w="120" h="7">Okrsok č. {F:Okrsok}</text></section>
    <section kind="group-footer" index="4" height="7">
      <text x="0" y="0" w="40" h="7">Voličov:</text><aggregate x="40" y="0" w="20" h="7" function="count"/>
      <text x="60" y="0" w="30" h="7">Vek spolu:</text><aggregate x="90" y="0" w="20" h="7" function="sum" field="Vek"/>
    </section>
  </group>
  <section kind="detail" index="3" height="6"><field x="0" y="0" w="80" h="6" field="Priezv"/></section>
  <section kind="report-footer" index="5" height="7">
    <text x="0" y="0" w="40" h="7">Spolu:</text><aggregate x="40" y="0" w="20" h="7" function="count"/>
    <text x="60" y="0" w="30" h="7">Priemer:</text><aggregate x="90" y="0" w="20" h="7" function="avg" field="Vek" format="0.0"/>
  </section>
  <section kind="page-footer" index="6" height="6"><text x="0" y="0" w="120" h="6" align="right">Strana {PAGE} z {PAGES}</text></section>
</report>)";
    int pages = 0;
    const QString file = pdf(xml, data, {"Obec", "Lúčky"}, {}, &pages);
    QCOMPARE(pages, 3);
    QCOMPARE(PdfCheck::pageCount(file), 3);

    const QString p1 = PdfCheck::flat(file, 1), p2 = PdfCheck::flat(file, 2), p3 = PdfCheck::flat(file, 3);
    QVERIFY2(p1.startsWith("Obec Lúčky Priezvisko Okrsok č. 1 Adamec Bartoš Cibula Voličov: 3 Vek spolu: 120"), qPrintable(p1));
    QVERIFY2(p1.endsWith("Strana 1 z 3"), qPrintable(p1));
    QVERIFY2(p2.startsWith("Priezvisko Okrsok č. 2 Volič00"), qPrintable(p2));
    // District 2's group footer follows its last row, so it appears only on page 3.
    QVERIFY(!p2.contains("Voličov:"));
    // Ages sum to 30 + 40 + 50 + 40 × 20 = 920 over 43 voters. 920 / 43 = 21.39…, which format 0.0
    // rounds to 21,4 with a decimal comma.
    QVERIFY2(p3.contains("Volič39 Voličov: 40 Vek spolu: 800 Spolu: 43 Priemer: 21,4"), qPrintable(p3));
    QVERIFY(p3.endsWith("Strana 3 z 3"));
    // The group header is not repeated on the continuation page.
    QVERIFY(!p3.contains("Okrsok č."));
}

// Each row sets how the template background is printed, which file parameter 3 names as the stamp
// and which own background the caller passes. It also gives the colour expected at the page corner
// and whether the stamp shows. The pictures are plain colour fills, so the colour sampled at a
// point tells which image covers it.
void tst_ReportRender::formOnSheets_data()
{
    QTest::addColumn<QString>("backgroundPrint");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("ownBackground");
    QTest::addColumn<QColor>("corner");
    QTest::addColumn<bool>("stamped");
    QTest::newRow("data only: guide not printed") << "no" << "peciatka.png" << "" << QColor(Qt::white) << true;
    QTest::newRow("plain paper: background printed") << "yes" << "peciatka.png" << "" << QColor(Qt::yellow) << true;
    QTest::newRow("no stamp") << "no" << "" << "" << QColor(Qt::white) << false;
    // The path resolves to the real stamp file because sub is created below, so the refusal comes
    // from the form of the name and not from a missing file.
    QTest::newRow("stamp named with a path is ignored") << "no" << "sub/../peciatka.png" << "" << QColor(Qt::white) << false;
    // The caller's own background is printed even though the template says print="no".
    QTest::newRow("report's own background") << "no" << "" << "vlastne.png" << QColor(Qt::green) << false;
}

void tst_ReportRender::formOnSheets()
{
    QFETCH(QString, backgroundPrint);
    QFETCH(QString, stamp);
    QFETCH(QString, ownBackground);
    QFETCH(QColor, corner);
    QFETCH(bool, stamped);
    PdfCheck::picture(m_dir.filePath("pozadie.png"), Qt::yellow);
    PdfCheck::picture(m_dir.filePath("peciatka.png"), Qt::blue);
    PdfCheck::picture(m_dir.filePath("vlastne.png"), Qt::green);
    QDir(m_dir.path()).mkpath("sub");

    // Two certificates per sheet: three records give two sheets.
    auto data = std::make_shared<RowSetData>(QStringList{"RC1", "RC2", "Priezv", "ObcanSR", "DatNar"});
    data->appendRow({"785101", "1234", "Kováčová", true, QDate(1978, 1, 1)});
    data->appendRow({"800202", "4321", "Horák", false, QDate(1980, 2, 2)});
    data->appendRow({"010303", "111", "Malý", true, QDate(2001, 3, 3)});
    // Two 148 mm detail sections fill one A4 sheet, so three records make two pages and the lower
    // half of the second page stays empty.
    const QByteArray xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Preukaz">
  <page size="A4" left="0" top="0" right="0" bottom="0"/>
  <background file="pozadie.png" print="%1"/>
  <section kind="detail" index="5" height="148" per-sheet="2">
    <text x="20" y="20" w="100" h="8">Obec {P:2}</text>
    <boxes x="20" y="40" w="60" h="8" count="6" field="RC1"/>
    <boxes x="85" y="40" w="40" h="8" count="4" field="RC2"/>
    <field x="20" y="55" w="100" h="8" field="Priezv"/>
    <field x="20" y="65" w="100" h="8" field="DatNar" format="d. M. yyyy"/>
    <check x="20" y="75" w="5" h="5" field="ObcanSR"/>
    <picture x="150" y="100" w="30" h="30" param="3"/>
  </section>
</report>)").arg(backgroundPrint).toUtf8();
    int pages = 0;
    const QString file = pdf(xml, data, {"Obec", "Lúčky", stamp}, ownBackground, &pages);
    QCOMPARE(pages, 2);
    const QImage sheet = PdfCheck::pageImage(file, 2);   // one record, the lower half empty
    // Converts millimetres to pixels of the page image at 30 dots per inch, e.g. 165 mm → 194 px.
    auto at = [&](double xMm, double yMm) { return sheet.pixelColor(int(xMm / 25.4 * 30), int(yMm / 25.4 * 30)); };
    // A tolerance of 16 per channel absorbs small colour shifts from rendering.
    auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16;
    };
    // The point (5, 5) mm lies outside every element, so only a background can colour it.
    QVERIFY2(near(at(5, 5), corner), qPrintable(at(5, 5).name()));
    // (165, 115) is the centre of the 30 × 30 mm picture placed at (150, 100); 148 mm lower is the
    // same point in the unused second half.
    QVERIFY2(near(at(165, 115), stamped ? QColor(Qt::blue) : corner), qPrintable(at(165, 115).name()));
    QVERIFY2(near(at(165, 115 + 148), corner), qPrintable(at(165, 263).name()));
    const QString p1 = PdfCheck::flat(file, 1);
    // Each box gets one character, so 785101 reads as 7 8 5 1 0 1; with four boxes, 111 still
    // gives only three characters.
    QVERIFY2(p1.contains("Obec Lúčky 7 8 5 1 0 1 1 2 3 4 Kováčová 1. 1. 1978"), qPrintable(p1));
    QVERIFY2(p1.contains("8 0 0 2 0 2 4 3 2 1 Horák"), qPrintable(p1));
    QVERIFY2(PdfCheck::flat(file, 2).contains("0 1 0 3 0 3 1 1 1 Malý"), qPrintable(PdfCheck::flat(file, 2)));
}

void tst_ReportRender::calcAndRichText()
{
    auto data = std::make_shared<RowSetData>(QStringList{"Deti_M_TP_Vek", "Deti_M_TP_Pocet", "Dosp_M_TP_Vek",
                                                         "Dosp_M_TP_Pocet", "PoznI"});
    // The note is RTF with an escaped character and bold control words; the rich element must show
    // it as plain text.
    data->appendRow({25, 4, 0, 0, QStringLiteral("{\\rtf1\\ansi Pozn\\'e1mka \\b tu\\b0}")});
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Vek">
  <section kind="detail" index="3" height="40">
    <text x="0" y="0" w="30" h="6">Deti:</text>
    <calc x="30" y="0" w="30" h="6" expr="Deti_M_TP_Vek / Deti_M_TP_Pocet" format="0.00"/>
    <text x="0" y="8" w="30" h="6">Dospelí:</text>
    <calc x="30" y="8" w="30" h="6" expr="Dosp_M_TP_Vek / Dosp_M_TP_Pocet" format="0.00"/>
    <text x="70" y="8" w="30" h="6">koniec</text>
    <rich x="0" y="20" w="100" h="15" field="PoznI"/>
  </section>
</report>)";
    // For Deti, 25 / 4 = 6.25 is shown as 6,25. For Dospelí, 0 / 0 gives no value, so its calc
    // prints nothing and the next text on that line, koniec at x = 70, follows directly.
    const QString text = PdfCheck::flat(pdf(xml, data, {}));
    // No adults: the average stays empty instead of failing on the division.
    QVERIFY2(text.contains("Deti: 6,25 Dospelí: koniec"), qPrintable(text));
    QVERIFY2(text.contains("Poznámka tu"), qPrintable(text));
}

QTEST_MAIN(tst_ReportRender)
#include "tst_ReportRender.moc"
