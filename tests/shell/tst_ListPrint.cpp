/*
 * Prints a list form to PDF through the report handler installed at start-up, then checks the
 * PDF's text. initTestCase writes a one-page template into the root's DEFAULT/REPORT folder and
 * fills a table in the test's own schema. Each test opens the list form on that table. printTo
 * installs a ModalRunner hook that records each dialog's class name, saves any preview as a PDF
 * and passes other dialogs to m_onDialog. The tests cover an unfiltered and a filtered print,
 * which dialogs open for each combination of rights and the Predlohy switch, and the error shown
 * when the template cannot be found.
 */
#include "DbConnection.h"
#include "FilterHeader.h"
#include "IniFile.h"
#include "ListFormDialog.h"
#include "ListPrinter.h"
#include "ModalRunner.h"
#include "PdfCheck.h"
#include "ReportPreviewDialog.h"
#include "Sestava.h"
#include "StartupWiring.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfDadozForm.h"
#include "TfrSMDBGrid.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// A list printed the way the program does it: the list form hands its rows to the report object
// of the data module through the handler installed at start-up, and the preview writes a PDF.
class tst_ListPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void printsTheGridRowsAndTheSubset();
    void rightsChooseDialogOrPreview_data();
    void rightsChooseDialogOrPreview();
    void errorsShowTheStatement();

private:
    void openList(ListFormDialog &f, const QString &templateFile = QStringLiteral("ludia.pts"));
    // Runs the print; previews are saved as PDF, other dialogs are recorded and left.
    void printTo(ListFormDialog &f, const QString &pdf);

    QTemporaryDir m_root;
    TMainForm *m_main = nullptr;
    TfDM *m_dm = nullptr;
    // Class names of the dialogs handed to the hook, in order of opening.
    QStringList m_opened;
    // Handles dialogs other than the preview; it is cleared in init so one test's handler never
    // reaches the next test.
    std::function<void(QDialog *)> m_onDialog;
};

namespace {
const QString Schema = QStringLiteral("tst_listprint");
const QString Conn = QStringLiteral("listprint");

// {P:n} are the report parameters in order. The tests show 1 and 2 as the data module's
// DetailStatut and DetailNazov, 3 as the printParams entry and 4 as the subset line when filtered.
// Detail field names must match the list's column names.
const char Template[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Zoznam ľudí">
  <page size="A4" orientation="portrait" left="20" top="15" right="15" bottom="15"/>
  <section kind="report-header" index="0" height="24">
    <text x="0" y="0" w="175" h="6">{P:1} {P:2}</text>
    <text x="0" y="7" w="175" h="8" size="14" bold="yes">Zoznam ľudí ({P:3})</text>
    <text x="0" y="16" w="175" h="6" italic="yes">{P:4}</text>
  </section>
  <section kind="detail" index="1" height="6">
    <field x="0" y="0" w="70" h="6" field="Pr_Meno"/>
    <field x="72" y="0" w="50" h="6" field="Obec"/>
    <field x="124" y="0" w="30" h="6" field="DatPrihl"/>
    <field x="156" y="0" w="19" h="6" field="Pocet" align="right"/>
  </section>
  <section kind="report-footer" index="2" height="8">
    <text x="0" y="1" w="60" h="6" bold="yes">Počet záznamov:</text>
    <aggregate x="62" y="1" w="30" h="6" bold="yes" function="count"/>
  </section>
</report>
)";
} // namespace

void tst_ListPrint::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    IniFile ini(m_root.filePath(QStringLiteral("Lindar.ini")));
    ini.setBool(QStringLiteral("Form"), QStringLiteral("Maximized"), false);
    QVERIFY(ini.save());
    QDir().mkpath(m_root.filePath(QStringLiteral("DEFAULT/REPORT")));
    PdfCheck::write(m_root.filePath(QStringLiteral("DEFAULT/REPORT/ludia.pts")), Template);

    // Dropped first, so leftovers from an earlier run cannot make CREATE SCHEMA fail.
    TestSupport::dropSchema(Schema);
    QSqlDatabase db = TestSupport::adminConnection(Conn, QStringLiteral("lindar14"));
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("CREATE SCHEMA tst_listprint")));
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE tst_listprint.ludia (rc varchar(11) PRIMARY KEY, pr_meno varchar(40), "
                                  "obec varchar(20), datprihl date, pocet integer)")));
    // The rows include a five-digit count and a row whose date and count are NULL; those two cells
    // print empty.
    QVERIFY(q.exec(QStringLiteral("INSERT INTO tst_listprint.ludia VALUES "
                                  "('505050/001', 'Hrubý Ján', 'Bánovce', '2001-02-03', 1),"
                                  "('515151/002', 'Chudý Peter', 'Trenčín', '2010-05-06', 2),"
                                  "('525252/003', 'Čierny Karol', 'Bánovce', '1999-12-31', 70000),"
                                  "('535353/004', 'Cibuľa Anna', 'Žilina', NULL, NULL)")));
}

void tst_ListPrint::cleanupTestCase()
{
    DbConnection::close(Conn);
    TestSupport::dropSchema(Schema);
}

void tst_ListPrint::init()
{
    m_main = new TMainForm;
    m_dm = new TfDM;
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailNazov = QStringLiteral("Lúčky");
    StartupWiring::installListPrinting();
    m_opened.clear();
    m_onDialog = nullptr;
}

void tst_ListPrint::cleanup()
{
    // The handler and hook are emptied so that no lambda capturing this test's objects outlives
    // them.
    ListPrinter::install({});
    ModalRunner::setHook({});
    delete m_dm;
    delete m_main;
}

void tst_ListPrint::openList(ListFormDialog &f, const QString &templateFile)
{
    ListFormConfig c;
    c.caption = QStringLiteral("Zoznam ľudí");
    c.select = QStringLiteral("SELECT rc, pr_meno, obec, datprihl, pocet FROM tst_listprint.ludia");
    c.columns = {{QStringLiteral("RC"), QStringLiteral("RČ"), 80},
                 {QStringLiteral("Pr_Meno"), QStringLiteral("Priezvisko a meno"), 160},
                 {QStringLiteral("Obec"), QStringLiteral("Obec"), 120},
                 {QStringLiteral("DatPrihl"), QStringLiteral("Pobyt od"), 80},
                 {QStringLiteral("Pocet"), QStringLiteral("Počet"), 50}};
    c.initialSort = QStringLiteral("Pr_Meno");
    c.keyFields = {QStringLiteral("RC")};
    c.templateFile = templateFile;
    c.printTitle = QStringLiteral("Zoznam ľudí");
    c.printParams = {QStringLiteral("vlastný")};
    c.subsetEqualFields = {QStringLiteral("Pocet")};
    // The grid reads through the connection opened in initTestCase.
    f.frSMDBGrid1->SMDBGridDataSource->setDatabase(QSqlDatabase::database(Conn));
    f.configure(c);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
}

void tst_ListPrint::printTo(ListFormDialog &f, const QString &pdf)
{
    ModalRunner::setHook([this, pdf](QDialog *d) {
        m_opened << QString::fromLatin1(d->metaObject()->className());
        if (auto *preview = qobject_cast<ReportPreviewDialog *>(d))
            preview->savePdf(pdf);
        else if (m_onDialog)
            m_onDialog(d);
        // This value is returned as the dialog's result, as if the user had closed it, so no
        // dialog waits for input.
        return int(QDialog::Rejected);
    });
    f.mnuTlacitClick();
}

void tst_ListPrint::printsTheGridRowsAndTheSubset()
{
    RecordingDialogs dialogs;
    ListFormDialog f;
    openList(f);

    // Unfiltered: every row in the grid's order, no subset line.
    const QString all = m_root.filePath(QStringLiteral("all.pdf"));
    printTo(f, all);
    QCOMPARE(m_opened, QStringList{"ReportPreviewDialog"});
    // Sorted by Pr_Meno, with Č after C and Ch after H: Cibuľa, Čierny, Hrubý, Chudý. Only
    // Cibuľa's row lacks a date and a count, and the footer counts 4 rows.
    QCOMPARE(PdfCheck::flat(all), QStringLiteral("Obec Lúčky Zoznam ľudí (vlastný) Cibuľa Anna Žilina "
                                                 "Čierny Karol Bánovce 31.12.1999 70000 "
                                                 "Hrubý Ján Bánovce 03.02.2001 1 Chudý Peter Trenčín 06.05.2010 2 "
                                                 "Počet záznamov: 4"));

    // Filtered and sorted descending: the rows the grid shows and the subset as the last parameter.
    f.titleClick(1);
    QCOMPARE(f.SortType, 2);
    f.btnFilterClick();
    FilterHeader *h = f.frSMDBGrid1->SMDBGrid->filterHeader();
    // The Obec filter "bán" matches both Bánovce rows regardless of case. Adding "1" on Pocet
    // narrows the result to one row. That filter is then cleared, so the subset line names only
    // Obec.
    h->setFilterText(2, QStringLiteral("bán"));
    h->setFilterText(4, QStringLiteral("1"));
    f.frSMDBGrid1->applyFilters();
    QCOMPARE(f.recordCount(), 1);
    h->setFilterText(4, QString());
    f.frSMDBGrid1->applyFilters();
    QCOMPARE(f.recordCount(), 2);
    QStringList parameters;
    m_opened.clear();
    const QString subset = m_root.filePath(QStringLiteral("subset.pdf"));
    ModalRunner::setHook([&](QDialog *d) {
        m_opened << QString::fromLatin1(d->metaObject()->className());
        // Read inside the hook, while the preview is open, to capture the parameters that reached
        // the report.
        parameters = m_dm->sestava()->Parametry;
        // Only the preview is expected here, since this test does not set the Predlohy switch.
        static_cast<ReportPreviewDialog *>(d)->savePdf(subset);
        return int(QDialog::Rejected);
    });
    f.mnuTlacitClick();
    QCOMPARE(m_opened, QStringList{"ReportPreviewDialog"});
    QCOMPARE(parameters, QStringList({"Obec", "Lúčky", "vlastný", "Podmnožina: Obec LIKE '%bán%'"}));
    QCOMPARE(PdfCheck::flat(subset), QStringLiteral("Obec Lúčky Zoznam ľudí (vlastný) Podmnožina: Obec LIKE '%bán%' "
                                                    "Hrubý Ján Bánovce 03.02.2001 1 "
                                                    "Čierny Karol Bánovce 31.12.1999 70000 Počet záznamov: 2"));
    // The report object lets go of the list's rows once the print is over.
    QVERIFY(!m_dm->sestava()->dataSource());
    QVERIFY(dialogs.errors.isEmpty());
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_PDF"))
        QFile::copy(subset, qEnvironmentVariable("LINDAR_KEEP_PDF"));
}

void tst_ListPrint::rightsChooseDialogOrPreview_data()
{
    QTest::addColumn<bool>("predlohy");
    QTest::addColumn<bool>("power");
    QTest::addColumn<QStringList>("opened");
    // The settings dialog opens only when both the Predlohy switch and the power right are set.
    // Otherwise the preview opens at once.
    QTest::newRow("switch and right: the dialog, then its preview")
        << true << true << QStringList{"TfDadozForm", "ReportPreviewDialog"};
    QTest::newRow("right without the switch: preview at once") << false << true << QStringList{"ReportPreviewDialog"};
    QTest::newRow("switch without the right: preview at once") << true << false << QStringList{"ReportPreviewDialog"};
}

void tst_ListPrint::rightsChooseDialogOrPreview()
{
    QFETCH(bool, predlohy);
    QFETCH(bool, power);
    QFETCH(QStringList, opened);
    m_main->Predlohy = predlohy;
    m_main->User_isPower = power;
    ListFormDialog f;
    openList(f);
    QString caption, shownTemplate;
    bool templateButton = false;
    QWidget *owner = nullptr;
    m_onDialog = [&](QDialog *d) {
        auto *form = qobject_cast<TfDadozForm *>(d);
        QVERIFY(form);
        form->show();
        caption = form->windowTitle();
        shownTemplate = form->PanelPredloha->text();
        templateButton = form->btnSablona->isEnabled();
        owner = form->parentWidget();
        // Clicking the preview button in the dialog opens the preview, which the hook then saves
        // as PDF.
        QTest::mouseClick(form->btnPreview, Qt::LeftButton);
    };
    const QString pdf = m_root.filePath(QStringLiteral("rights.pdf"));
    // Removed first, so a PDF from an earlier row cannot pass the check below.
    QFile::remove(pdf);
    printTo(f, pdf);
    QCOMPARE(m_opened, opened);
    QVERIFY(PdfCheck::flat(pdf).startsWith(QStringLiteral("Obec Lúčky Zoznam ľudí (vlastný)")));
    if (opened.size() == 2) {
        QCOMPARE(caption, QStringLiteral("Zoznam ľudí"));
        // The dialog shows the template path relative to the root, with a backslash separator.
        QCOMPARE(shownTemplate, QStringLiteral("REPORT\\ludia.pts"));
        QVERIFY(templateButton);
        QCOMPARE(owner, m_main);
    }
}

void tst_ListPrint::errorsShowTheStatement()
{
    RecordingDialogs dialogs;
    ListFormDialog f;
    openList(f, QStringLiteral("chyba.pts"));   // neither a working copy nor a shipped one
    printTo(f, m_root.filePath(QStringLiteral("none.pdf")));
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(dialogs.errors.size(), 1);
    // The error starts with the statement that failed, and no dialog was opened.
    QVERIFY(dialogs.errors.at(0).startsWith(QStringLiteral("Chybný príkaz:\r\nSELECT")));
    // The report object releases the rows even when the print fails.
    QVERIFY(!m_dm->sestava()->dataSource());
}

QTEST_MAIN(tst_ListPrint)
#include "tst_ListPrint.moc"
