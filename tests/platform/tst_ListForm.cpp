/*
 * Exercises ListFormDialog against a small PostgreSQL schema: sorting by Slovak collation,
 * find-as-you-type, title clicks, footers, row colours, filters, printing, picker mode, F3 focus,
 * ticks and export. initTestCase creates the table and fills the shared m_config, which each test
 * copies before changing. The helper open() must give the model its database before configure()
 * runs the first query. ListPrinter::install and ModalRunner::setHook hold process-wide hooks, so
 * the tests that set them reset them to empty before returning. FakeShell installs itself on
 * construction and removes itself on destruction, so it only takes effect while it is alive.
 */
#include "DbConnection.h"
#include "EditColors.h"
#include "ExportShell.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include <QColor>
#include "IniFile.h"
#include "ListFormDialog.h"
#include "ListPrinter.h"
#include "ModalRunner.h"
#include "TestSupport.h"
#include "TfExport.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTest>

namespace {
// Dropped before creation and again at cleanup, so a rerun starts from an empty schema; the CREATE
// and INSERT statements spell the same name literally and must stay in step with it.
const QString Schema = QStringLiteral("tst_listform");
// One connection name is shared by initTestCase, open() and cleanupTestCase.
const QString Conn = QStringLiteral("listform");

// Records every shell request in a list instead of touching the desktop; the constructor and
// destructor install and uninstall it, so the object must outlive each export call.
class FakeShell : public ExportShell
{
public:
    FakeShell() { install(this); }
    ~FakeShell() override { install(nullptr); }
    // Always names "calc" as the program, but reports it found only once the file exists, so the
    // open confirmation appears only after the export has written the file.
    Lookup associatedProgram(const QString &path, QString &program) override
    {
        program = QStringLiteral("calc");
        return QFile::exists(path) ? Lookup::Found : Lookup::NotFound;
    }
    // Text and caption are joined with '|' so a test can compare both in one string; the tick box
    // is set from tickOpen and the question is always accepted.
    bool confirmOpen(QWidget *, const QString &text, const QString &caption, bool &checked) override
    {
        confirmations << text + QLatin1Char('|') + caption;
        checked = tickOpen;
        return true;
    }
    // Only remembers the path; nothing is launched.
    void open(const QString &path) override { opened << path; }
    // Returns whatever answer holds; exportsTheGrid clears answer to act as a cancelled save
    // dialog.
    QString saveFileName(QWidget *, const QString &suggested, const QString &) override
    {
        suggestions << suggested;
        return answer;
    }
    // Each list is filled in call order and read back with value(index), so a missing call yields
    // an empty string instead of a crash.
    QStringList confirmations, opened, suggestions;
    QString answer;
    bool tickOpen = true;
};
}

class tst_ListForm : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;
    // Built once in initTestCase; tests copy it before changing anything so later tests see it
    // unchanged.
    ListFormConfig m_config;

    // Resolves the field through the model's query, so the helper does not depend on column
    // positions; it returns the displayed text, for example a date as dd.MM.yyyy and char values
    // without padding.
    QString rowText(ListFormDialog &f, int row, const QString &field)
    {
        GridModel *m = f.frSMDBGrid1->SMDBGridDataSource;
        return m->text(row, m->query().columnIndex(field));
    }
    QString currentRc(ListFormDialog &f) { return rowText(f, f.frSMDBGrid1->currentRow(), QStringLiteral("RC")); }
    // The database is set before configure() because configure runs the query; waiting for
    // exposure makes later key presses and mouse clicks reach real widgets.
    void open(ListFormDialog &f, const ListFormConfig &config)
    {
        f.frSMDBGrid1->SMDBGridDataSource->setDatabase(QSqlDatabase::database(Conn));
        f.configure(config);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::useFreshRoot(m_root);
        TestSupport::dropSchema(Schema);
        // Opens the admin connection under the name Conn, which the tests use afterwards.
        QSqlDatabase db = TestSupport::adminConnection(Conn, QStringLiteral("lindar14"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE SCHEMA tst_listform")));
        // obec is char(20) to check that padding is trimmed, datprihl is a date to check its
        // display format, and one row further down is all NULL apart from its key and names.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE tst_listform.ludia (rc varchar(11) PRIMARY KEY, pr_meno varchar(40), "
                                      "obec char(20), datprihl date, pocet integer, aktivny boolean)")));
        // The surnames are chosen so that Slovak order differs from byte order: C comes before Č,
        // and Ch comes after H.
        QVERIFY(q.exec(QStringLiteral(
            "INSERT INTO tst_listform.ludia VALUES "
            "('505050/001', 'Hrubý Ján', 'Bánovce', '2001-02-03', 1, true),"
            "('515151/002', 'Chudý Peter', 'Trenčín', '2010-05-06', 2, false),"
            "('525252/003', 'Čierny Karol', 'Bánovce', '1999-12-31', 70000, true),"
            "('535353/004', 'Cibuľa Anna', 'Žilina', NULL, NULL, NULL),"
            "('545454/005', 'Ďurica Eva', 'Martin', '2020-01-01', 5, true),"
            "('555555/006', 'Adamec Ivan', 'Ilava', '2015-07-08', 6, false)")));
        m_config.caption = QStringLiteral("Zoznam ľudí");
        // No row has pocet -1, so binding :skip to -1 keeps all six rows; IS DISTINCT FROM also
        // keeps the row whose pocet is NULL, which a plain <> would drop.
        m_config.select = QStringLiteral("SELECT rc, pr_meno, obec, datprihl, pocet, aktivny FROM tst_listform.ludia "
                                         "WHERE pocet IS DISTINCT FROM :skip");
        m_config.bindings.insert(QStringLiteral(":skip"), -1);
        // The RC footer shows the row count; the name footer shows fixed right-aligned text.
        GridColumn rc{QStringLiteral("RC"), QStringLiteral("RČ"), 80};
        rc.footer = GridColumn::Footer::Count;
        GridColumn meno{QStringLiteral("Pr_Meno"), QStringLiteral("Priezvisko a meno"), 160};
        meno.footer = GridColumn::Footer::Text;
        meno.footerText = QStringLiteral("Počet záznamov:");
        meno.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
        // The Pocet column has an empty title, so the find label falls back to the field name
        // "Pocet", as sortsFindsAndRelocates checks.
        m_config.columns = {rc, meno, {QStringLiteral("Obec"), QStringLiteral("Obec"), 120},
                            {QStringLiteral("DatPrihl"), QStringLiteral("Pobyt od"), 80},
                            {QStringLiteral("Pocet"), {}, 50}, {QStringLiteral("Aktivny"), QStringLiteral("Akt."), 40}};
        m_config.initialSort = QStringLiteral("Pr_Meno");
        m_config.keyFields = {QStringLiteral("RC")};
        m_config.templateFile = QStringLiteral("ludia.pts");
        m_config.printTitle = QStringLiteral("Zoznam ľudí");
        m_config.printParams = {QStringLiteral("vlastný")};
        // Fields listed here are filtered with '=' rather than LIKE, as the "Pocet=70000" part of
        // subsetText shows.
        m_config.subsetEqualFields = {QStringLiteral("Pocet")};
        m_config.exportName = QStringLiteral("Ludia");
        // Footer cell 3 shows whether the filter is on.
        m_config.filterStateColumn = 3;
    }

    void cleanupTestCase()
    {
        ListPrinter::install({});
        DbConnection::close(Conn);
        TestSupport::dropSchema(Schema);
    }

    void sortsFindsAndRelocates()
    {
        ListFormDialog f;
        // The tester checks the model's invariants through every re-query and re-sort in this
        // test.
        QAbstractItemModelTester tester(f.frSMDBGrid1->SMDBGridDataSource);
        open(f, m_config);
        // Slovak order: C, Č, ... H, Ch.
        QStringList order;
        // Keeps only the surname, the text before the first space.
        for (int r = 0; r < 6; ++r)
            order << rowText(f, r, QStringLiteral("Pr_Meno")).section(QLatin1Char(' '), 0, 0);
        QCOMPARE(order, QStringList({"Adamec", "Cibuľa", "Čierny", "Ďurica", "Hrubý", "Chudý"}));
        QCOMPARE(f.frButtons1->LabelFindRecordText->text(), QStringLiteral("Hľadaj v stĺpci \"Priezvisko a meno\""));
        QCOMPARE(f.frButtons1->EditDadozFindRecord->width(), 160);
        // The header of the sort column is bold.
        QCOMPARE(f.frSMDBGrid1->SMDBGridDataSource->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), true);
        // Six rows in the Count footer; cell 3 shows the filter off.
        QCOMPARE(f.frSMDBGrid1->Footer->cell(0), QStringLiteral("6"));
        QCOMPARE(f.frSMDBGrid1->Footer->cell(3), QStringLiteral(" vypnutý"));
        // Row 1 in name order is Cibuľa, whose char(20) city comes back without padding.
        QCOMPARE(rowText(f, 1, QStringLiteral("Obec")), QStringLiteral("Žilina"));   // char padding trimmed
        // Row 0 is Adamec, stored as 2015-07-08 and shown as dd.MM.yyyy.
        QCOMPARE(rowText(f, 0, QStringLiteral("DatPrihl")), QStringLiteral("08.07.2015"));

        // Find as you type in the sort column, case-insensitive on the beginning.
        f.frButtons1->EditDadozFindRecord->setText(QStringLiteral(" ch"));
        // The leading space is ignored and case does not matter: "ch" matches the start of "Chudý
        // Peter".
        QCOMPARE(currentRc(f), QStringLiteral("515151/002"));
        f.frButtons1->EditDadozFindRecord->setText(QStringLiteral("xyz"));   // no match: stays
        QCOMPARE(currentRc(f), QStringLiteral("515151/002"));

        // Same column: descending, current row kept; another column: ascending.
        f.titleClick(1);
        // SortType is 1 for ascending and 2 for descending.
        QCOMPARE(f.SortType, 2);
        // Descending puts Chudý first, because Ch is the last of these letters in Slovak order.
        QCOMPARE(rowText(f, 0, QStringLiteral("Pr_Meno")), QStringLiteral("Chudý Peter"));
        QCOMPARE(currentRc(f), QStringLiteral("515151/002"));
        // A title click empties the find box.
        QVERIFY(f.frButtons1->EditDadozFindRecord->text().isEmpty());
        f.titleClick(1);
        QCOMPARE(f.SortType, 1);
        // A click on another column sorts it ascending and moves the find label to that column.
        f.titleClick(4);
        QCOMPARE(f.Triedit, QStringLiteral("Pocet"));
        QCOMPARE(f.SortType, 1);
        // Ascending by count starts with 1, Hrubý; the row with a NULL count does not come first.
        QCOMPARE(rowText(f, 0, QStringLiteral("Pocet")), QStringLiteral("1"));
        QCOMPARE(currentRc(f), QStringLiteral("515151/002"));
        QCOMPARE(f.frSMDBGrid1->SMDBGrid->filterHeader()->sortMarkColumn(), 4);
        QCOMPARE(f.frButtons1->LabelFindRecordText->text(), QStringLiteral("Hľadaj v stĺpci \"Pocet\""));

        // Sort columns come only from the list's own table.
        QVERIFY(!f.frSMDBGrid1->SMDBGridAdsQuery->setOrder(QStringLiteral("rc; DROP TABLE x"), Qt::AscendingOrder));
    }

    // A title that sorts by several fields (one only in the select), find off on a column, the
    // list's own footer cells, row colours, query preparation and positioning by fields.
    void compoundSortsAndHooks()
    {
        // Captures the info and error messages the dialog would show.
        RecordingDialogs dialogs;
        ListFormConfig config = m_config;
        // dlzka is in the select but has no grid column; it is used only as a sort field.
        config.select = QStringLiteral("SELECT rc, pr_meno, obec, datprihl, pocet, aktivny, length(obec) AS dlzka "
                                       "FROM tst_listform.ludia WHERE pocet IS DISTINCT FROM :skip");
        // Sorting by length, then city, then count: Ilava (5), Martin and Žilina (6), then Bánovce
        // with count 1, Bánovce with 70000 and Trenčín (7), which gives the 55, 54, 53, 50, 52, 51
        // checked below.
        config.columns[2].sortFields = {QStringLiteral("Dlzka"), QStringLiteral("Obec"), QStringLiteral("Pocet")};
        // Shown as the header only while this column is sorted; it reverts to "Obec" once another
        // column is clicked.
        config.columns[2].sortedTitle = QStringLiteral("Ob.");
        config.columns[5].findable = false;
        config.findOffMessage = QStringLiteral("Vyhľadávanie vypnuté");
        // A NULL Aktivny converts to false, so that row is red too; an invalid QColor leaves the
        // row with no ForegroundRole at all.
        config.rowColor = [](const GridModel &m, int row) {
            return m.value(row, QStringLiteral("Aktivny")).toBool() ? QColor() : QColor(Qt::darkRed);
        };
        ListFormDialog f;
        int prepared = 0;
        // Called before each run of the query: once by open(), and again on each re-sort.
        f.prepareQuery = [&prepared] { ++prepared; };
        QList<int> counts;
        // Receives the footer and the row count after each count, so the list can add its own
        // cells.
        f.footerCells = [&counts](GridFooter &footer, int count) {
            counts << count;
            footer.setCell(2, QStringLiteral(" vlastná"));
        };
        QList<int> sorts;
        // Each entry packs column*10 + SortType: 21 is column 2 ascending, 22 the same column
        // descending.
        connect(&f, &ListFormDialog::sortChanged, &f, [&sorts](int column, int type) { sorts << column * 10 + type; });
        open(f, config);
        QCOMPARE(prepared, 1);
        QCOMPARE(f.frSMDBGrid1->Footer->cell(2), QStringLiteral(" vlastná"));
        QCOMPARE(counts.last(), 6);

        f.frSMDBGrid1->SMDBGrid->setCurrentRow(2);   // Čierny, Bánovce, 70000
        QCOMPARE(currentRc(f), QStringLiteral("525252/003"));
        f.titleClick(2);
        QCOMPARE(prepared, 2);
        QCOMPARE(sorts, QList<int>({21}));
        QStringList order;
        for (int r = 0; r < 6; ++r)
            order << rowText(f, r, QStringLiteral("RC")).left(2);
        QCOMPARE(order, QStringList({"55", "54", "53", "50", "52", "51"}));   // length, name, count
        QCOMPARE(currentRc(f), QStringLiteral("525252/003"));
        QCOMPARE(f.frSMDBGrid1->SMDBGridDataSource->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ob."));
        QCOMPARE(f.frButtons1->LabelFindRecordText->text(), QStringLiteral("Hľadaj v stĺpci \"Ob.\""));
        f.titleClick(2);
        QCOMPARE(sorts, QList<int>({21, 22}));
        order.clear();
        for (int r = 0; r < 6; ++r)
            order << rowText(f, r, QStringLiteral("RC")).left(2);
        // Descending reverses the whole compound order, including the ties within Bánovce.
        QCOMPARE(order, QStringList({"51", "52", "50", "53", "54", "55"}));
        QCOMPARE(currentRc(f), QStringLiteral("525252/003"));
        // The match is made on the Obec text of the clicked column, which finds Žilina, and not on
        // the numeric first sort field.
        f.frButtons1->EditDadozFindRecord->setText(QStringLiteral("ž"));
        QCOMPARE(currentRc(f), QStringLiteral("535353/004"));

        // Positioning: the exact record, else the neighbour by prefix; the neighbour of a row is
        // the next one, of the last row the one before.
        const QStringList fields{QStringLiteral("RC"), QStringLiteral("Obec")};
        // Matching ignores case; in the current descending order 51, 52, 50, … the exact record is
        // row 2.
        QCOMPARE(f.locateOn(fields, {QStringLiteral("505050/001"), QStringLiteral("bánovce")}), 2);
        // With no exact match, the prefix values are tried: RC starting with "54" is row 4.
        QCOMPARE(f.locateOn(fields, {QStringLiteral("999999/999"), QString()}, {QStringLiteral("54"), QString()}), 4);
        // Neither an exact nor a prefix match gives -1.
        QCOMPARE(f.locateOn(fields, {QStringLiteral("999999/999"), QString()}), -1);
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(1);
        // Row 1 holds 52…, so its neighbour is the next row, 50….
        QCOMPARE(f.neighbourValues({QStringLiteral("RC")}), QVariantList({QStringLiteral("505050/001")}));
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(5);
        // Row 5 is the last row, so its neighbour is row 4, 54….
        QCOMPARE(f.neighbourValues({QStringLiteral("RC")}), QVariantList({QStringLiteral("545454/005")}));

        // Row colours come from the list.
        GridModel *m = f.frSMDBGrid1->SMDBGridDataSource;
        // Row 0 in this order is Trenčín, whose Aktivny is false.
        QCOMPARE(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkRed));   // Trenčín, inactive
        QVERIFY(!m->data(m->index(1, 0), Qt::ForegroundRole).isValid());

        // A column without find: box and label hidden, F3 informs instead of focusing.
        f.titleClick(5);
        QVERIFY(!f.findEnabled());
        QVERIFY(f.frButtons1->EditDadozFindRecord->isHidden());
        QVERIFY(f.frButtons1->LabelFindRecordText->isHidden());
        // F3 shows findOffMessage instead of moving focus to the hidden box.
        QTest::keyClick(f.frSMDBGrid1->SMDBGrid, Qt::Key_F3);
        QCOMPARE(dialogs.infos, QStringList({"Vyhľadávanie vypnuté"}));
        f.titleClick(1);
        QVERIFY(f.findEnabled());
        QVERIFY(!f.frButtons1->EditDadozFindRecord->isHidden());
        QCOMPARE(f.frSMDBGrid1->SMDBGridDataSource->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Obec"));
    }

    // In a list longer than the rows held in memory, a row is found by its place in an order of
    // several fields on the server.
    void compoundOrderPositionsOnTheServer()
    {
        ListFormConfig config;
        config.caption = QStringLiteral("Čísla");
        // Every fifth n gets a NULL trieda; the others get x0, x1 or x2 from n % 3.
        config.select = QStringLiteral("SELECT n, n % 7 AS zvysok, CASE WHEN n % 5 <> 0 THEN 'x' || (n % 3) END AS trieda "
                                       "FROM generate_series(1, 1500) AS n");
        GridColumn n{QStringLiteral("N"), QStringLiteral("Číslo"), 60};
        GridColumn trieda{QStringLiteral("Trieda"), QStringLiteral("Trieda"), 60};
        trieda.sortFields = {QStringLiteral("Trieda"), QStringLiteral("Zvysok")};   // then the key
        config.columns = {n, trieda};
        config.initialSort = QStringLiteral("N");
        config.keyFields = {QStringLiteral("N")};
        ListFormDialog f;
        open(f, config);
        GridModel *m = f.frSMDBGrid1->SMDBGridDataSource;
        // The count finishes asynchronously, so the test waits for it before relying on rowCount.
        QTRY_VERIFY(m->isCounted());
        // 1001 = 7·143 and 1001 % 3 = 2, so this row is x2 with remainder 0, and 1001 % 5 = 1
        // gives it a class.
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(1000);   // n = 1001: x2, remainder 0
        f.titleClick(1);
        // Rows before 1001 (x2, remainder 0) ascending: x0 and x1, then x2 with remainder 0 and a
        // smaller number; the rows without a class (every fifth) come last.
        int before = 0;
        // Counts the rows that sort ahead of 1001: x0 and x1 with any remainder, plus x2 rows with
        // remainder 0 and a smaller n; NULL classes sort after all of them.
        for (int k = 1; k <= 1500; ++k)
            if (k % 5 != 0 && (k % 3 < 2 || (k % 7 == 0 && k < 1001)))
                ++before;
        QCOMPARE(f.frSMDBGrid1->currentRow(), before);
        QCOMPARE(rowText(f, before, QStringLiteral("N")), QStringLiteral("1001"));
        f.titleClick(1);
        QCOMPARE(rowText(f, f.frSMDBGrid1->currentRow(), QStringLiteral("N")), QStringLiteral("1001"));
        // Descending mirrors the position exactly, because the key N breaks every tie.
        QCOMPARE(f.frSMDBGrid1->currentRow(), 1500 - 1 - before);
        // 1000 and 5 lie among the NULL classes; both locateOn and the model's locate must still
        // reach them.
        for (const char *n : {"1400", "1000", "5"}) {   // 1000 and 5 have no class
            QCOMPARE(rowText(f, f.locateOn({QStringLiteral("N")}, {QString::fromLatin1(n)}), QStringLiteral("N")), QLatin1String(n));
            QCOMPARE(rowText(f, m->locate({QStringLiteral("N")}, {QString::fromLatin1(n)}, false), QStringLiteral("N")),
                     QLatin1String(n));
        }
        // A third click returns to ascending; locate must still reach a row among the NULL
        // classes.
        f.titleClick(1);
        QCOMPARE(rowText(f, m->locate({QStringLiteral("N")}, {QStringLiteral("1000")}, false), QStringLiteral("N")),
                 QStringLiteral("1000"));
    }

    void failedQueryShowsItsStatement()
    {
        RecordingDialogs dialogs;
        ListFormConfig config = m_config;
        // Puts the failing statement into the info dialog.
        config.showStatementOnError = true;
        ListFormDialog f;
        bool broken = false;
        // Called before each query run; once broken is set, it swaps in a select that divides by
        // zero on the server.
        f.prepareQuery = [&f, &broken] {
            if (broken)
                f.frSMDBGrid1->SMDBGridAdsQuery->setSelect(QStringLiteral("SELECT rc, pr_meno, 1 / (pocet - pocet) AS pocet "
                                                                          "FROM tst_listform.ludia"));
        };
        open(f, config);
        broken = true;
        // The statement shown is the list's select wrapped in an outer SELECT * FROM (…).
        QVERIFY_THROWS_EXCEPTION(DbException, f.UkazQuery());
        QCOMPARE(dialogs.infos.size(), 1);
        QVERIFY2(dialogs.infos.at(0).startsWith(QStringLiteral("SELECT * FROM (SELECT rc, pr_meno, 1 / (pocet - pocet)")),
                 qPrintable(dialogs.infos.at(0)));
    }

    void filterBarFiltersWithBoundValues()
    {
        QList<ListPrintRequest> prints;
        // Collects each print request instead of printing.
        ListPrinter::install([&prints](const ListPrintRequest &r) { prints << r; });
        ListFormDialog f;
        open(f, m_config);
        // Row 2 in name order is Čierny from Bánovce, which stays current through the filter.
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(2);   // Čierny, Bánovce
        const QString kept = currentRc(f);
        f.btnFilterClick();
        FilterHeader *h = f.frSMDBGrid1->SMDBGrid->filterHeader();
        QVERIFY(h->isFilterBarVisible());
        // Matching ignores case, so "BÁN" matches both Bánovce rows.
        h->setFilterText(2, QStringLiteral("BÁN"));
        f.frSMDBGrid1->applyFilters();
        QCOMPARE(f.recordCount(), 2);
        QCOMPARE(currentRc(f), kept);
        QCOMPARE(f.frSMDBGrid1->Footer->cell(3), QStringLiteral(" zapnutý"));
        QCOMPARE(f.frSMDBGrid1->Footer->cell(0), QStringLiteral("2"));
        h->setFilterText(4, QStringLiteral("70000"));
        // The date filter matches the shown text 31.12.1999, not the stored ISO form.
        h->setFilterText(3, QStringLiteral("12.1999"));   // dates filter as they are shown
        f.frSMDBGrid1->applyFilters();
        QCOMPARE(f.recordCount(), 1);
        // The parts follow column order (Obec, DatPrihl, Pocet) rather than the order they were
        // entered; the text fields use LIKE with % on both sides.
        QCOMPARE(f.subsetText(), QStringLiteral("Podmnožina: Obec LIKE '%BÁN%' AND DatPrihl LIKE '%12.1999%' AND Pocet=70000"));
        f.mnuTlacitClick();
        QCOMPARE(prints.size(), 1);
        QCOMPARE(prints.at(0).templateFile, QStringLiteral("REPORT\\ludia.pts"));
        QCOMPARE(prints.at(0).title, QStringLiteral("Zoznam ľudí"));
        // While a filter is on, its subset text is appended to the print parameters.
        QCOMPARE(prints.at(0).params, QStringList({"vlastný", f.subsetText()}));

        // Quotes in a filter are a value, never SQL.
        h->setFilterText(4, QString());
        h->setFilterText(3, QString());
        // No city matches this text, so the list is empty and printing turns off.
        h->setFilterText(2, QStringLiteral("x'; DROP TABLE tst_listform.ludia; --"));
        f.frSMDBGrid1->applyFilters();
        QCOMPARE(f.recordCount(), 0);
        QVERIFY(!f.mnuTlacit->isEnabled());

        // Switching the bar off clears the filter.
        f.btnFilterClick();
        QVERIFY(!h->isFilterBarVisible());
        QCOMPARE(f.recordCount(), 6);
        QCOMPARE(f.frSMDBGrid1->Footer->cell(3), QStringLiteral(" vypnutý"));
        QVERIFY(h->filterText(2).isEmpty());
        f.mnuTlacitClick();
        QCOMPARE(prints.size(), 2);
        // Without a filter, no subset parameter is added.
        QCOMPARE(prints.at(1).params, QStringList({"vlastný"}));
        ListPrinter::install({});
    }

    void printErrorShowsTheStatement()
    {
        RecordingDialogs dialogs;
        // A failing printer is reported as an error whose text begins with a label line and the
        // wrapped statement.
        ListPrinter::install([](const ListPrintRequest &) { throw std::runtime_error("template missing"); });
        ListFormDialog f;
        open(f, m_config);
        f.mnuTlacitClick();
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors.at(0).startsWith(QStringLiteral("Chybný príkaz:\r\nSELECT * FROM (SELECT rc, pr_meno")));
        ListPrinter::install({});
    }

    void pickerModeAndClosing()
    {
        {   // browse mode: OK stays off with records
            ListFormDialog f;
            open(f, m_config);
            // Outside picker mode OK stays disabled even with records, while printing is enabled.
            QVERIFY(!f.frButtons1->btnOK->isEnabled());
            QVERIFY(f.mnuTlacit->isEnabled());
            f.frButtons1->btnKoniec->click();
            QCOMPARE(f.result(), int(ListFormDialog::Close));
        }
        {   // picker: double click picks through the save step
            ListFormDialog f;
            // btn_OK turns on picker mode; saveCurrent gets the model and the chosen row before
            // the dialog closes with Ok.
            f.btn_OK = true;
            QString saved;
            f.saveCurrent = [&saved](GridModel &m, int row) { saved = m.value(row, QStringLiteral("RC")).toString(); };
            open(f, m_config);
            QVERIFY(f.frButtons1->btnOK->isEnabled());
            GridView *grid = f.frSMDBGrid1->SMDBGrid;
            // Row 3 in name order is Ďurica, 545454/005.
            grid->setCurrentRow(3);
            const QRect cell = grid->visualRect(grid->model()->index(3, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QCOMPARE(f.result(), int(ListFormDialog::Ok));
            QCOMPARE(saved, QStringLiteral("545454/005"));
        }
        {   // empty list: OK and print off, double click does nothing; Esc closes with Cancel
            ListFormConfig empty = m_config;
            // Appending " AND false" keeps the select valid but returns no rows.
            empty.select += QStringLiteral(" AND false");
            ListFormDialog f;
            f.btn_OK = true;
            open(f, empty);
            QCOMPARE(f.recordCount(), 0);
            QVERIFY(!f.frButtons1->btnOK->isEnabled());
            QVERIFY(!f.mnuTlacit->isEnabled());
            // With no rows, a double click neither picks nor closes.
            QTest::mouseDClick(f.frSMDBGrid1->SMDBGrid->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
            QVERIFY(f.isVisible());
            QTest::keyClick(f.frSMDBGrid1->SMDBGrid, Qt::Key_Escape);
            QVERIFY(!f.isVisible());
            QCOMPARE(f.result(), int(ListFormDialog::Cancel));
        }
    }

    void f3MovesBetweenGridAndFind()
    {
        ListFormDialog f;
        open(f, m_config);
        // The window must be active for focus changes to take effect in an offscreen test.
        QApplication::setActiveWindow(&f);
        f.frSMDBGrid1->SMDBGrid->setFocus();
        f.frButtons1->EditDadozFindRecord->setText(QStringLiteral("Hr"));
        // F3 from the grid focuses the find box and clears its old text.
        QTest::keyClick(f.frSMDBGrid1->SMDBGrid, Qt::Key_F3);
        QVERIFY(f.frButtons1->EditDadozFindRecord->hasFocus());
        QVERIFY(f.frButtons1->EditDadozFindRecord->text().isEmpty());
        TAEdit *find = f.frButtons1->EditDadozFindRecord;
        QCOMPARE(EditColors::background(find), EditColors::focusColor());
        // "ďu" matches the start of Ďurica, ignoring case.
        find->insert(QStringLiteral("ďu"));
        QCOMPARE(currentRc(f), QStringLiteral("545454/005"));
        // Enter stays in the box and closes nothing; Esc goes back to the grid, not to the old text.
        QTest::keyClick(find, Qt::Key_Return);
        QVERIFY(find->hasFocus());
        QVERIFY(f.isVisible());
        QTest::keyClick(find, Qt::Key_Escape);
        QVERIFY(f.frSMDBGrid1->SMDBGrid->hasFocus());
        QVERIFY(find->text().isEmpty());
        QCOMPARE(EditColors::background(find), EditColors::windowColor());
        QVERIFY(f.isVisible());
        // F3 in the box does the same.
        QTest::keyClick(f.frSMDBGrid1->SMDBGrid, Qt::Key_F3);
        find->insert(QStringLiteral("a"));
        QTest::keyClick(find, Qt::Key_F3);
        QVERIFY(f.frSMDBGrid1->SMDBGrid->hasFocus());
        QVERIFY(find->text().isEmpty());
    }

    void ticksSurviveARefresh()
    {
        ListFormConfig config = m_config;
        config.tickable = true;
        ListFormDialog f;
        open(f, config);
        // Counts each notification of a tick change made through the frame.
        QSignalSpy changed(f.frSMDBGrid1, &TfrSMDBGrid::changeSelection);
        GridModel *m = f.frSMDBGrid1->SMDBGridDataSource;
        f.frSMDBGrid1->selectAll();
        QCOMPARE(m->tickedCount(), 6);
        f.frSMDBGrid1->unselectAll();
        QCOMPARE(m->tickedCount(), 0);
        // Row 0 is Adamec, 555555/006; Space on row 5 ticks Chudý.
        m->setTicked(0, true);
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(5);
        QTest::keyClick(f.frSMDBGrid1->SMDBGrid, Qt::Key_Space);
        // Ticked keys come back in row order, so a re-sort by RC swaps them.
        QCOMPARE(m->tickedKeys(), QStringList({"555555/006", "515151/002"}));
        f.titleClick(0);   // re-query in another order: the marks stay with their rows
        QCOMPARE(m->tickedKeys(), QStringList({"515151/002", "555555/006"}));
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(2);
        // Inverting two of six ticks leaves four; the current row does not move.
        f.frSMDBGrid1->invertSelection();
        QCOMPARE(m->tickedCount(), 4);
        QCOMPARE(f.frSMDBGrid1->currentRow(), 2);
        QVERIFY(changed.count() >= 5);
    }

    void exportsTheGrid()
    {
        RecordingDialogs dialogs;
        // Must stay alive until the last export; its destructor uninstalls it.
        FakeShell shell;
        ListFormDialog f;
        open(f, m_config);
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(4);
        const QString target = m_root.filePath(QStringLiteral("out/Ludia.csv"));
        QDir().mkpath(m_root.filePath(QStringLiteral("out")));
        shell.answer = target;
        int runs = 0;
        // Receives each dialog the frame runs modally; it loads the settings, picks CSV without a
        // text qualifier, confirms and closes, so nothing waits for a user.
        ModalRunner::setHook([&](QDialog *d) {
            auto &e = static_cast<TfExport &>(*d);
            e.load();
            if (runs++ == 0) {   // first opening: defaults
                // QVERIFY and QCOMPARE return from the enclosing function, so they are wrapped in
                // a void lambda inside this int-returning hook.
                [&] {
                    QVERIFY(e.rbExcel->isChecked());
                    QCOMPARE(e.AComboBoxZnak->currentIndex(), 1);
                    QVERIFY(e.CheckBoxKvalif->isChecked());
                    QVERIFY(!e.PanelCSV->isEnabled());
                }();
            }
            e.rbCSV->setChecked(true);
            e.CheckBoxKvalif->setChecked(false);
            e.btnOKClick();
            e.reject();
            return 0;
        });
        f.frSMDBGrid1->mnuExportClick();
        // The first suggestion is the default folder plus exportName and the extension.
        QCOMPARE(shell.suggestions.value(0), ExportSettings::defaultFolder() + QStringLiteral("Ludia.csv"));
        QVERIFY(QFile::exists(target));
        QFile csv(target);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Field names, ';' separators and CRLF line ends; with the qualifier off, values are
        // written unquoted, dates as dd.MM.yyyy and booleans as False.
        QCOMPARE(csv.readLine(), QByteArray("RC;Pr_Meno;Obec;DatPrihl;Pocet;Aktivny\r\n"));
        QCOMPARE(csv.readLine(), QByteArray("555555/006;Adamec Ivan;Ilava;08.07.2015;6;False\r\n"));
        QCOMPARE(shell.opened, QStringList({target}));
        QCOMPARE(shell.confirmations.value(0), QStringLiteral("Export prevedený do súboru %1|Otvoriť v programe \"calc\"").arg(target));
        QCOMPARE(f.frSMDBGrid1->currentRow(), 4);

        // The dialog's choices are written to the settings file; the folder is stored with a
        // trailing slash.
        IniFile ini(ExportSettings::filePath());
        QVERIFY(ini.load());
        QCOMPARE(ini.value(QStringLiteral("Params"), QStringLiteral("SuborT")), QStringLiteral("2"));
        QCOMPARE(ini.value(QStringLiteral("Params"), QStringLiteral("Cesta")), m_root.filePath(QStringLiteral("out/")));
        QCOMPARE(ini.value(QStringLiteral("Params"), QStringLiteral("OtvorS")), QStringLiteral("1"));
        QCOMPARE(ini.value(QStringLiteral("CSV"), QStringLiteral("csvQStr")), QStringLiteral("0"));

        // Cancelling the save dialog writes nothing; the folder and type were remembered.
        QFile::remove(target);
        // An empty answer means the save dialog was cancelled; the next suggestion uses the
        // remembered folder.
        shell.answer.clear();
        f.frSMDBGrid1->mnuExportClick();
        QCOMPARE(shell.suggestions.value(1), m_root.filePath(QStringLiteral("out/Ludia.csv")));
        QVERIFY(!QFile::exists(target));

        // A closed data set is refused.
        f.frSMDBGrid1->SMDBGridDataSource->close();
        f.frSMDBGrid1->mnuExportClick();
        QCOMPARE(dialogs.infos.value(0), QStringLiteral("Spojenie k databáze nie je aktívne"));
        ModalRunner::setHook({});
    }
};

QTEST_MAIN(tst_ListForm)
#include "tst_ListForm.moc"
