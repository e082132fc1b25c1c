/*
 * Tests the Sestava front end, which resolves a template under a root folder, fills parameters,
 * applies per-template section rules and opens the preview. init gives each test a fresh temporary
 * root and installs a ModalRunner hook that returns Rejected for every modal dialog at once and
 * counts preview dialogs; cleanup removes the hook. put writes working copies under REPORT and
 * shipped copies under DEFAULT/REPORT, while Sestava is given backslash names such as
 * REPORT\obce.pts. RecordingDialogs records message boxes and supplies the answers to questions.
 */
#include "ModalRunner.h"
#include "PdfCheck.h"
#include "ReportError.h"
#include "ReportPainter.h"
#include "ReportPreviewDialog.h"
#include "Sestava.h"
#include "TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_Sestava : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void parameters();
    void obceMesta_data();
    void obceMesta();
    void sectionHook_data();
    void sectionHook();
    void hookSuppressesBlankVotersList();
    void restoreAsks();
    void missingTemplateRestoredSilently();
    void linkedFileMustBeBare();
    void emptyDataShowsCallersMessage();
    void secondPreviewIgnored();

private:
    QString root() const { return m_root->path(); }
    void put(const QString &relative, const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_root;
    // Number of ReportPreviewDialog instances the modal hook has received in the current test.
    int m_previews = 0;
};

// Callers replace %1 in the title to tell copies apart through ReportTemplate::storedTitle. The
// background names obr.png, the linked file that a restore copies along with the template.
static const QByteArray kList = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Zoznam %1">
  <background file="obr.png" print="no"/>
  <section kind="report-header" index="0" height="8"><text x="0" y="0" w="100" h="8">{P:1} {P:2} {P:3}</text></section>
  <section kind="detail" index="2" height="6"><field x="0" y="0" w="80" h="6" field="Meno"/></section>
  <section kind="report-footer" index="3" height="6"><text x="0" y="0" w="80" h="6">Koniec</text></section>
</report>)";

// Creates missing parent folders first, so nested paths such as DEFAULT/REPORT/obce.pts can be
// written directly.
void tst_Sestava::put(const QString &relative, const QByteArray &bytes)
{
    const QString path = QDir(root()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    PdfCheck::write(path, bytes);
}

// Runs before each test function, so no files or preview counts carry over from one test to the
// next.
void tst_Sestava::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    m_previews = 0;
    ModalRunner::setHook([this](QDialog *d) {
        if (qobject_cast<ReportPreviewDialog *>(d))
            ++m_previews;
        return int(QDialog::Rejected);
    });
}

void tst_Sestava::cleanup()
{
    ModalRunner::setHook({});
}

void tst_Sestava::parameters()
{
    Sestava s;
    s.Parametry << "stale";
    s.SetBackground("x.jpg");
    s.SetSestavaStandardParam({"Mesto", "Nitra"});
    // SetSestavaStandardParam replaces the earlier parameters entirely and clears the background
    // set before it.
    QCOMPARE(s.Parametry, (QStringList{"Mesto", "Nitra"}));
    QVERIFY(s.background().isEmpty());

    s.SestavaAppendOcuAdresa(std::nullopt);
    // Without an address, nine empty entries are still appended, so the list has the same length
    // with or without one.
    QCOMPARE(s.Parametry.size(), 11);
    QCOMPARE(s.Parametry.mid(2), QStringList(9, QString()));

    s.SetSestavaStandardParam({"Mesto", "Nitra"});
    s.SestavaAppendOcuAdresa(OcuAdresa{"Nitra", "Staré Mesto", "Štefánikova", "12", "5", "A", "94901",
                                       " Nitra 1 ", });
    // The eight address values are kept as given, and a ninth is derived from them: here " Nitra 1
    // " becomes "Nitra ".
    QCOMPARE(s.Parametry.mid(2), (QStringList{"Nitra", "Staré Mesto", "Štefánikova", "12", "5", "A", "94901",
                                              " Nitra 1 ", "Nitra "}));

    // Only a filtered list gets the subset parameter, last.
    s.SetSestavaStandardParam({"Obec", "Lúčky"});
    // Pairs with empty values add nothing, so an unfiltered list keeps its two parameters.
    s.appendPodmnozina({{"Priezv", ""}, {"Meno", ""}});
    QCOMPARE(s.Parametry.size(), 2);
    s.appendPodmnozina({{"Priezv", "Nov"}, {"Obec", ""}, {"Meno", "Ján"}});
    QCOMPARE(s.Parametry.size(), 3);
    // Only non-empty values appear, each as a LIKE with % on both sides, joined by AND in the
    // given order; the empty Obec pair is skipped.
    QCOMPARE(s.Parametry.last(), QStringLiteral("Podmnožina: Priezv LIKE '%Nov%' AND Meno LIKE '%Ján%'"));
}

void tst_Sestava::obceMesta_data()
{
    QTest::addColumn<QString>("statut");
    QTest::addColumn<QString>("word");
    QTest::newRow("town") << "Mesto" << "mesta";
    QTest::newRow("village") << "Obec" << "obce";
    // Only the status Mesto gives mesta; every other status falls back to obce.
    QTest::newRow("other") << "Mestská časť" << "obce";
}

void tst_Sestava::obceMesta()
{
    QFETCH(QString, statut);
    QFETCH(QString, word);
    QCOMPARE(Sestava::ObceMesta(statut), word);
}

void tst_Sestava::sectionHook_data()
{
    // A sequence of sections, each with the row it is printed for, and which of them print.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<bool>("blankList");
    QTest::addColumn<QString>("printed");   // one letter per section: y printed, n suppressed
    // Section 5 switches the rule: before it, 7 is suppressed and 9 printed; after it, the
    // reverse.
    QTest::newRow("house lists: flag set by 5") << "REPORT\\domove-zoznamy.pts" << QList<int>{2, 7, 9, 5, 7, 9, 2, 9}
                                                << false << "ynyyynyy";
    // Template names match regardless of case, with backslash separators.
    QTest::newRow("house lists: case-insensitive name") << "report\\DOMOVE-zoznamy.PTS" << QList<int>{2, 7, 9}
                                                        << false << "yny";
    QTest::newRow("counts by age: only permanent") << "REPORT\\pocet-vek.pts" << QList<int>{1, 5, 7, 9} << false << "yynn";
    QTest::newRow("certificate copies") << "REPORT\\VPreukaz_Opis.pts" << QList<int>{0, 5, 3, 5, 3, 0, 3}
                                        << false << "yynyyyn";
    QTest::newRow("voters' list") << "REPORT\\ZoznVolU_V2_PS.pts" << QList<int>{1, 2, 3} << false << "yyy";
    // The blank flag suppresses only section 2 of this template; for the other template in the
    // last row it changes nothing.
    QTest::newRow("blank voters' list") << "REPORT\\ZoznVol_V1.pts" << QList<int>{1, 2, 3} << true << "yny";
    QTest::newRow("other template") << "REPORT\\obce.pts" << QList<int>{0, 2, 3, 5, 7, 9} << true << "yyyyyy";
}

void tst_Sestava::sectionHook()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, sections);
    QFETCH(bool, blankList);
    QFETCH(QString, printed);
    // One row is enough, since every call below passes row 0 as the row the section is printed
    // for.
    RowSetData data({"Deti_M_TP_Pocet", "Dosp_Z_TP_Pocet", "Deti_M_PP_Pocet", "Dosp_Z_PP_Pocet"});
    data.appendRow({0, 2, 0, 0});
    Sestava s;
    s.ReportName = name;
    s.PrazdnyZoznVol = blankList;
    QString got;
    for (int section : sections) {
        bool print = true;
        // print is reset to true before each call, so each letter reflects that call alone.
        s.SestavaTiskOddilu(section, &data, 0, print);
        got += print ? QLatin1Char('y') : QLatin1Char('n');
    }
    QCOMPARE(got, printed);
}

void tst_Sestava::hookSuppressesBlankVotersList()
{
    // The blank list prints its frame for one row and leaves out section 2, the voter rows.
    put("REPORT/ZoznVol_V1.pts", R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Zoznam voličov">
  <section kind="page-header" index="1" height="8"><text x="0" y="0" w="100" h="8">Okrsok {F:Okrsok}</text></section>
  <section kind="detail" index="2" height="6"><field x="0" y="0" w="80" h="6" field="Pr_Meno"/></section>
  <section kind="page-footer" index="3" height="6"><text x="0" y="0" w="80" h="6">Podpis komisie</text></section>
</report>)");
    auto data = std::make_shared<RowSetData>(QStringList{"Okrsok", "Pr_Meno"});
    data->appendRow({3, "Kováč Peter"});
    Sestava s;
    s.setRoot(root());
    // The backslash name resolves to the REPORT/ZoznVol_V1.pts written under the root above.
    s.SetReportName("REPORT\\ZoznVol_V1.pts");
    s.SetDataSource(data);
    const QString pdf = QDir(root()).filePath("z.pdf");
    for (bool blank : {false, true}) {
        s.PrazdnyZoznVol = blank;
        // prepareLayout builds the layout without opening a preview, so the PDF can be checked
        // directly; the second pass overwrites the same file.
        ReportPainter::exportPdf(*s.prepareLayout(), pdf);
        QCOMPARE(PdfCheck::flat(pdf), blank ? QStringLiteral("Okrsok 3 Podpis komisie")
                                            : QStringLiteral("Okrsok 3 Kováč Peter Podpis komisie"));
    }
}

void tst_Sestava::restoreAsks()
{
    put("DEFAULT/REPORT/obce.pts", QByteArray(kList).replace("%1", "pôvodná"));
    put("DEFAULT/REPORT/obr.png", "original picture");
    put("REPORT/obce.pts", QByteArray(kList).replace("%1", "upravená"));
    put("REPORT/obr.png", "edited picture");
    RecordingDialogs dialogs;
    Sestava s;
    s.setRoot(root());
    s.ReportName = "REPORT\\obce.pts";

    dialogs.answer = QMessageBox::No;
    // Answering No leaves the edited working copy in place, as its title shows.
    s.ObnovaSestava(nullptr);
    QCOMPARE(dialogs.questions, QStringList{"Obnoviť predlohu zostavy z originálu ?"});
    QCOMPARE(ReportTemplate::storedTitle(s.workingPath()), QStringLiteral("Zoznam upravená"));

    dialogs.answer = QMessageBox::Yes;
    // Answering Yes copies the shipped template back together with its linked picture, replacing
    // the edited bytes.
    s.ObnovaSestava(nullptr);
    QCOMPARE(ReportTemplate::storedTitle(s.workingPath()), QStringLiteral("Zoznam pôvodná"));
    QFile pic(QDir(root()).filePath("REPORT/obr.png"));
    QVERIFY(pic.open(QIODevice::ReadOnly));
    QCOMPARE(pic.readAll(), QByteArray("original picture"));
    QVERIFY(dialogs.errors.isEmpty());

    // Without a shipped copy nothing is asked.
    s.ReportName = "REPORT\\vlastna.pts";
    s.ObnovaSestava(nullptr);
    s.ReportName = "";
    s.ObnovaSestava(nullptr);
    // Only the two earlier calls asked; a name without a shipped copy and an empty name ask
    // nothing.
    QCOMPARE(dialogs.questions.size(), 2);
}

void tst_Sestava::missingTemplateRestoredSilently()
{
    put("DEFAULT/REPORT/obce.pts", QByteArray(kList).replace("%1", "pôvodná"));
    RecordingDialogs dialogs;
    auto data = std::make_shared<RowSetData>(QStringList{"Meno"});
    data->appendRow({"Ján"});
    Sestava s;
    s.setRoot(root());
    s.ReportName = "REPORT\\obce.pts";
    s.SetDataSource(data);
    // The working copy is missing, so the shipped one is copied without a question and the preview
    // opens once.
    QVERIFY(s.PreviewWhere(nullptr));
    QCOMPARE(m_previews, 1);
    QVERIFY(dialogs.questions.isEmpty());
    QVERIFY(QFileInfo::exists(QDir(root()).filePath("REPORT/obce.pts")));

    // Missing in both places: the error reaches the caller.
    s.ReportName = "REPORT\\neznama.pts";
    // With neither copy present, a ReportError is thrown and no preview opens.
    QVERIFY_THROWS_EXCEPTION(ReportError, s.PreviewWhere(nullptr));
    QCOMPARE(m_previews, 1);
}

void tst_Sestava::linkedFileMustBeBare()
{
    // A shipped template that names a file elsewhere is refused; nothing is written.
    put("DEFAULT/REPORT/zly.pts", QByteArray(kList).replace("obr.png", "../../Lindar.ini"));
    // The files placed at both levels reveal any copy made through the ../.. name; the one at the
    // root must keep its bytes.
    put("DEFAULT/Lindar.ini", "overwritten");
    put("Lindar.ini", "settings");
    RecordingDialogs dialogs;
    Sestava s;
    s.setRoot(root());
    s.ReportName = "REPORT\\zly.pts";
    s.ObnovaSestava(nullptr);
    // The restore reports a single error citing the bare-file-name rule; it does not copy the
    // template and leaves the file at the root unchanged.
    QCOMPARE(dialogs.errors.size(), 1);
    QVERIFY2(dialogs.errors.first().contains("holé meno súboru"), qPrintable(dialogs.errors.first()));
    QVERIFY(!QFileInfo::exists(QDir(root()).filePath("REPORT/zly.pts")));
    QFile ini(QDir(root()).filePath("Lindar.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), QByteArray("settings"));
}

void tst_Sestava::emptyDataShowsCallersMessage()
{
    put("REPORT/obce.pts", QByteArray(kList).replace("%1", ""));
    RecordingDialogs dialogs;
    Sestava s;
    s.setRoot(root());
    s.ReportName = "REPORT\\obce.pts";
    s.SetDataSource(std::make_shared<RowSetData>(QStringList{"Meno"}));
    // Data with columns but no rows counts as empty: no preview opens, false is returned and a
    // default information text is shown.
    QVERIFY(!s.PreviewWhere(nullptr));
    s.setEmptyMessage("Zostava je prázdna");
    QVERIFY(!s.PreviewWhere(nullptr));
    // A null data source is treated the same way and shows the custom text set just above.
    s.SetDataSource(nullptr);
    QVERIFY(!s.PreviewWhere(nullptr));
    QCOMPARE(dialogs.infos, (QStringList{"Zoznam je prázdny", "Zostava je prázdna", "Zostava je prázdna"}));
    QCOMPARE(m_previews, 0);
}

void tst_Sestava::secondPreviewIgnored()
{
    put("REPORT/obce.pts", QByteArray(kList).replace("%1", ""));
    auto data = std::make_shared<RowSetData>(QStringList{"Meno"});
    data->appendRow({"Ján"});
    Sestava s;
    s.setRoot(root());
    s.ReportName = "REPORT\\obce.pts";
    s.SetDataSource(data);
    bool inner = true;
    // The hook calls PreviewWhere again while the first preview is still modal; that inner call
    // must return false without opening a second dialog.
    ModalRunner::setHook([&](QDialog *) {
        ++m_previews;
        inner = s.PreviewWhere(nullptr);
        return int(QDialog::Rejected);
    });
    QVERIFY(s.PreviewWhere(nullptr));
    QVERIFY(!inner);
    QCOMPARE(m_previews, 1);
    // The busy state is cleared once the outer preview has closed.
    QVERIFY(!s.isBusy());
}

QTEST_MAIN(tst_Sestava)
#include "tst_Sestava.moc"
