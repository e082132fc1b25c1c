/*
 * Tests the TfTP resident list against a seeded register of one municipality: sorting, the
 * school-age filter, which menu items each list kind and right shows, list printing, the picker,
 * and the commands launched from the selected row. initTestCase seeds the database once and
 * installs the start-up wiring. The seed has fixed adults plus four children whose birth dates are
 * computed from the current school year. init resets the data-module flags the tests change and
 * installs a ModalRunner hook, and cleanup removes the list, the hook and the printer again. Every
 * test opens its list through open(), which replaces m_list, and reads grid cells with column()
 * and current().
 */
#include "BirthNumberPicker.h"
#include "EventsWiring.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "Kontroly.h"
#include "ListCommands.h"
#include "ListPrinter.h"
#include "ModalRunner.h"
#include "PdfCheck.h"
#include "PrintsWiring.h"
#include "RecordsTestSupport.h"
#include "ReportPreviewDialog.h"
#include "StartupWiring.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfDomoveZoznamy.h"
#include "TfKarta.h"
#include "TfNarodenie.h"
#include "TfOdhlasenieTP.h"
#include "TfSobasRozvod.h"
#include "TfrAdresaPred.h"
#include "TfrRodicia.h"
#include "TfTP.h"
#include "TfrButtons.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrSMDBGrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>

// A married couple and a man in one house of the second part of the municipality, a man in the
// first part, children at the edges of school age, two temporary residents (one expired) and a
// stay abroad.
class tst_TfTP : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sortsByHouseNumberAndFlat();
    void schoolAgeFilter();
    void menusFollowRightsRowsAndLaunchers();
    void expiredStayIsMaroonAndPrints();
    void printsThroughTheShippedTemplates();
    void editAndHouseListFromTheRow();
    void pickerFillsTheFrame();
    void commandsGetTheirContext();
    void deathFromTheListStandsOnTheNeighbour();

private:
    // Deletes the list left by an earlier open, so each test works on one list at a time. DruhPob
    // is set before show(), and pending events are processed before the caller reads the grid.
    TfTP *open(const QString &kind);
    // Reads one field from every record the grid model reports, in grid order, looking the column
    // up by field name rather than by position.
    QStringList column(const QString &field) const;
    QString current(const QString &field) const;
    // Moves the grid to the row holding rc1, failing the test if no row has it. It then emits
    // footerUpdated, as the list does after its own row changes.
    void selectRc1(const QString &rc1);

    // Fresh root for the run; printsThroughTheShippedTemplates copies the report templates into it
    // and writes its PDF here.
    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    TfTP *m_list = nullptr;
    // The forms the program's launchers opened: class name and the data module's current person.
    QStringList m_launched;
    // Looks at each form the launchers open (while it is shown) before it is closed.
    std::function<void(QDialog *)> m_inspect;
    QStringList m_kids;      // the birth numbers (RC1) the first school-age item lists
    QStringList m_newKids;   // and the second
};

namespace {

// Municipality code shared by the setup, the code-list rows and the teardown.
const QString kKod = QStringLiteral("599031");

// The DELETE runs first, so a rerun after an aborted run inserts the municipality row without a
// duplicate.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('599031')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('599031', 'Lúčnica', '603', '97701')",
};

// Used for the children's RC1, e.g. a child born on 31 August 2018 gets "180831".
QString rc1Of(const QDate &born)
{
    return born.toString(QStringLiteral("yyMMdd"));
}

// ISO form (yyyy-MM-dd) so the date can be placed in an SQL literal.
QString sqlDate(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// Fixed rows first, then two rows per child whose dates depend on today, so the school-age edges
// move with the calendar instead of going stale.
QStringList registerRows()
{
    // Of the two temporary stays at address 3, one ended yesterday (current_date - 1) and one has
    // no end. expiredStayIsMaroonAndPrints relies on that difference.
    QStringList rows{
        "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('599031', 3, 'v obci')",
        "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 2), ('0002', 'Horná Ves', 1)",
        "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001'), ('0002', 'Krátka', '0002')",
        "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc, idku) VALUES"
        " (1, '599031', '0001', 5, '0001', 3, '97701', '812345'), (2, '599031', '0002', 30, '0002', 1, '97701', NULL),"
        " (3, '599031', '0001', 12, '0001', 8, '97701', NULL)",
        // Novák and Nováková are married; Adam lives in the first part (order 1).
        "INSERT INTO osoby(rc1, rc2, priezv, meno, rodeny, titulpred, datnar, obcansr, pohlavie, rodstav, tp, pp,"
        " manzrc1, manzrc2, manzpriezv, manzmeno, manzrodeny) VALUES"
        " ('500615', '1230', 'Novák', 'Ján', NULL, 'Ing.', '1950-06-15', true, 'M', '2', true, false,"
        "  '555101', '0005', 'Nováková', 'Anna', 'Malá'),"
        " ('555101', '0005', 'Nováková', 'Anna', 'Malá', NULL, '1955-01-01', true, 'Z', '2', true, false,"
        "  '500615', '1230', 'Novák', 'Ján', NULL),"
        " ('700101', '0007', 'Adam', 'Cyril', NULL, NULL, '1970-01-01', true, 'M', '1', true, false,"
        "  NULL, NULL, NULL, NULL, NULL),"
        " ('650303', '0003', 'Pekný', 'Emil', NULL, NULL, '1965-03-03', true, 'M', '1', false, true,"
        "  NULL, NULL, NULL, NULL, NULL),"
        " ('660404', '0004', 'Rýchly', 'Fero', NULL, NULL, '1966-04-04', true, 'M', '1', false, true,"
        "  NULL, NULL, NULL, NULL, NULL)",
        "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
        " ('500615', '1230', 1, '10', false, '1990-01-01', true), ('555101', '0005', 1, '2', false, '1990-01-01', true),"
        " ('700101', '0007', 2, '1', false, '1990-01-01', true)",
        "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl, pp_do) VALUES"
        " ('650303', '0003', 3, NULL, '2020-01-01', current_date - 1), ('660404', '0004', 3, NULL, '2020-01-01', NULL)",
        "UPDATE osoby SET zp = true WHERE rc1 = '700101'",
        "INSERT INTO zp(rc1, rc2, obec, stat, pobytod) VALUES ('700101', '0007', 'Wien', 'Rakúsko', '2021-01-01')",
    };
    // Children at both edges of school age: born on 31 August and on 1 September six years before
    // this school year opened (6 and 5 on the day before it opens), 16 and 17 on its last day.
    const QDate today = QDate::currentDate();
    const QDate zac = Kontroly::ZaciatokSkolskehoRoka(today), kon = Kontroly::KoniecSkolskehoRoka(today);
    // Order matters: index 0 and 2 are the first filter's children, index 1 the second filter's,
    // and index 3 (17 on the last day) falls in neither; initTestCase rebuilds the same dates.
    const QList<QDate> born{zac.addYears(-6).addDays(-1), zac.addYears(-6), kon.addYears(-17).addDays(1), kon.addYears(-17)};
    for (int i = 0; i < born.size(); ++i) {
        // rc2 runs "0020" to "0023", one per child. Every child gets permanent residence at
        // address 3 (Dolná Ves, house 12) with no flat.
        const QString rc1 = rc1Of(born.at(i)), rc2 = QStringLiteral("00%1").arg(i + 20);
        rows << QStringLiteral("INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, pohlavie, rodstav, tp) VALUES"
                               " ('%1', '%2', 'Školák', 'Dieťa%3', '%4', true, 'M', '1', true)")
                    .arg(rc1, rc2)
                    .arg(i)
                    .arg(sqlDate(born.at(i)))
             << QStringLiteral("INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
                               " ('%1', '%2', 3, NULL, false, '2010-01-01', true)")
                    .arg(rc1, rc2);
    }
    // Three permanent residents, two temporary residents and the four children: the TP list
    // therefore shows 7 rows.
    return rows;
}

} // namespace

void tst_TfTP::initTestCase()
{
    // The fresh root must be in place before setUp creates the form and data module inside it.
    TestSupport::useFreshRoot(m_root);
    QVERIFY(RecordsTestSupport::setUp(kKod, kCodeLists, registerRows(), m_form, m_dm));
    const QDate today = QDate::currentDate();
    const QDate zac = Kontroly::ZaciatokSkolskehoRoka(today), kon = Kontroly::KoniecSkolskehoRoka(today);
    // Dates computed exactly as in registerRows, so the expectations follow the same school year.
    // The list is sorted because schoolAgeFilter sorts the grid column before comparing.
    m_kids = QStringList{rc1Of(zac.addYears(-6).addDays(-1)), rc1Of(kon.addYears(-17).addDays(1))};
    m_kids.sort();
    m_newKids = QStringList{rc1Of(zac.addYears(-6))};
    // The commands as the program wires them at start-up.
    EventsWiring::install({});
    PrintsWiring::install();
    // Makes BirthNumberPicker open a TfTP list; pickerFillsTheFrame goes through this path.
    TfTP::installPicker();
}

void tst_TfTP::cleanupTestCase()
{
    // Undo the global wiring before deleting the data module and form it refers to.
    ListCommands::clear();
    BirthNumberPicker::install({});
    delete m_dm;
    delete m_form;
    RecordsTestSupport::tearDown(kKod, kCodeLists);
}

// Each test may change these data-module flags, so they are reset here to keep the tests
// independent of their order.
void tst_TfTP::init()
{
    m_dialogs = new RecordingDialogs;
    m_dm->DetailEdit = true;
    m_dm->BytAkoCislo = false;
    m_dm->MatrikaAN = true;
    m_dm->btn_OK = false;
    m_dm->Current_RC1.clear();
    m_dm->Current_RC2.clear();
    m_form->User_isPublic = true;
    m_launched.clear();
    m_inspect = {};
    // The sort direction is static and carries over to the next list opened. Resetting it to 1
    // keeps every test's first list in the same order.
    TfTP::setSortDirection(1);
    // Every form a command opens is recorded and closed; a list opened as a picker is run by the test.
    ModalRunner::setHook([record = RecordsTestSupport::formRecorder(m_launched, m_inspect)](QDialog *d) {
        // A TfTP opened as a picker is rejected without running; every other dialog goes to the
        // recorder, which fills m_launched and calls m_inspect.
        return qobject_cast<TfTP *>(d) ? int(QDialog::Rejected) : record(d);
    });
}

void tst_TfTP::cleanup()
{
    // With LINDAR_SHOTS set, a visible list is saved as a PNG named after the test function,
    // before it is deleted.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS") && m_list && m_list->isVisible())
        m_list->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                                .filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".png")));
    // The list goes first, then the hooks it could still call.
    delete m_list;
    m_list = nullptr;
    ModalRunner::setHook({});
    ListPrinter::install({});
    delete m_dialogs;
}

TfTP *tst_TfTP::open(const QString &kind)
{
    delete m_list;
    m_list = new TfTP;
    m_list->DruhPob = kind;
    m_list->show();
    QApplication::processEvents();
    return m_list;
}

QStringList tst_TfTP::column(const QString &field) const
{
    // The grid's source model, which holds every loaded record and the query's column names.
    GridModel *m = m_list->frSMDBGrid1->SMDBGridDataSource;
    QStringList values;
    for (int r = 0; r < m->recordCount(); ++r)
        values << m->text(r, m->query().columnIndex(field));
    return values;
}

QString tst_TfTP::current(const QString &field) const
{
    GridModel *m = m_list->frSMDBGrid1->SMDBGridDataSource;
    // The row comes from the grid, the column index from the query by field name.
    return m->text(m_list->frSMDBGrid1->currentRow(), m->query().columnIndex(field));
}

void tst_TfTP::selectRc1(const QString &rc1)
{
    // The QVERIFY return also leaves selectRc1 when the person is not in the list, so no row is
    // selected.
    const int row = column(QStringLiteral("RC1")).indexOf(rc1);
    QVERIFY(row >= 0);
    m_list->frSMDBGrid1->SMDBGrid->setCurrentRow(row);
    Q_EMIT m_list->footerUpdated();
}

void tst_TfTP::sortsByHouseNumberAndFlat()
{
    TfTP *list = open(QStringLiteral("TP"));
    QAbstractItemModelTester tester(list->frSMDBGrid1->SMDBGridDataSource);
    // Without a column click the list is ordered by name, so "Adam Cyril" comes first.
    QCOMPARE(column(QStringLiteral("Pr_Meno")).first(), QStringLiteral("Adam Cyril"));
    GridModel *m = list->frSMDBGrid1->SMDBGridDataSource;
    // Part order first (Horná Ves is 1), then house number, then the flat as text ("10" < "2").
    list->titleClick(4);
    // Horná Ves (order 1) puts 700101 first. At house 5 in Dolná Ves, flat "10" sorts before "2"
    // as text, so 500615 comes before 555101. The four children at house 12 follow.
    QCOMPARE(column(QStringLiteral("RC1")).mid(0, 3), QStringList({"700101", "500615", "555101"}));
    // While column 4 holds the sort its header reads "Súp."; clicking another column restores
    // "Súp.č.".
    QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Súp."));
    QCOMPARE(list->TrUdaje, QStringLiteral("TrPor, CisDomu, CisByt"));
    // A second click on the same column switches to descending (SortType 2). The children move to
    // rows 0 to 3 and the three adults fill rows 4 to 6 in reverse.
    list->titleClick(4);
    QCOMPARE(list->SortType, 2);
    QCOMPARE(column(QStringLiteral("RC1")).mid(4), QStringList({"555101", "500615", "700101"}));
    QCOMPARE(TfTP::sortDirection(), 2);   // kept for the next list of this run
    list->titleClick(1);
    QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Súp.č."));

    // Flats as numbers: 2 before 10.
    m_dm->BytAkoCislo = true;
    // The new list starts with the static direction the last click left, ascending from column 1.
    list = open(QStringLiteral("TP"));
    QCOMPARE(list->SortType, 1);   // the direction the last click chose (ascending, from RČ)
    // With BytAkoCislo the flat sorts as a number, so flat 2 (555101) comes before flat 10
    // (500615).
    list->titleClick(6);
    const QStringList rcs = column(QStringLiteral("RC1"));
    QVERIFY(rcs.indexOf(QStringLiteral("555101")) < rcs.indexOf(QStringLiteral("500615")));

    // The ticks cannot be searched: F3 says so.
    list->titleClick(7);
    // On column 7 the search box is hidden, and F3 only shows an info message.
    QVERIFY(list->frButtons1->EditDadozFindRecord->isHidden());
    QTest::keyClick(list->frSMDBGrid1->SMDBGrid, Qt::Key_F3);
    QCOMPARE(m_dialogs->infos, QStringList({"Vyhľadávanie (F3) pri stĺpcoch TP a PP je vypnuté"}));
    // Back on the name column, the search box returns and its label names that column's title.
    list->titleClick(0);
    QVERIFY(!list->frButtons1->EditDadozFindRecord->isHidden());
    QCOMPARE(list->frButtons1->LabelFindRecordText->text(), QStringLiteral("Hľadaj v stĺpci \"Priezvisko a meno\""));
}

void tst_TfTP::schoolAgeFilter()
{
    TfTP *list = open(QStringLiteral("TP"));
    QVERIFY(list->AComboBoxFilter->isVisible());
    // Footer cells: 0 holds the padded count label, 1 the count, 3 the filter label and 4 the
    // filter state.
    QCOMPARE(list->frSMDBGrid1->Footer->cell(4), QStringLiteral(" vypnutý"));
    QCOMPARE(list->frSMDBGrid1->Footer->cell(0), QStringLiteral("                              Počet záznamov:"));
    QCOMPARE(list->frSMDBGrid1->Footer->cell(3), QStringLiteral(" Filter:"));
    // Item 1 keeps the children born on 31 August (6 the day before the year opens) and the one 16
    // on its last day; the count cell shows 2.
    list->AComboBoxFilter->setCurrentIndex(1);
    QStringList kids = column(QStringLiteral("RC1"));
    kids.sort();
    QCOMPARE(kids, m_kids);
    QCOMPARE(list->frSMDBGrid1->Footer->cell(4), QStringLiteral(" zapnutý"));
    QCOMPARE(list->frSMDBGrid1->Footer->cell(1), QStringLiteral("2"));
    // Born on 1 September: five on the day before the school year opens, so next year's pupil.
    list->AComboBoxFilter->setCurrentIndex(2);
    QCOMPARE(column(QStringLiteral("RC1")), m_newKids);
    list->AComboBoxFilter->setCurrentIndex(0);
    // Item 0 removes the filter and brings all 7 permanent residents back.
    QCOMPARE(list->recordCount(), 7);

    // Not offered in the other lists, nor to a picker.
    QVERIFY(!open(QStringLiteral("PP"))->AComboBoxFilter->isVisible());
    // btn_OK set opens the list as a picker, which hides the filter even for TP.
    m_dm->btn_OK = true;
    QVERIFY(!open(QStringLiteral("TP"))->AComboBoxFilter->isVisible());
}

void tst_TfTP::menusFollowRightsRowsAndLaunchers()
{
    // One list kind and the menu actions expected visible in it; every other action of all must be
    // hidden.
    struct Case
    {
        QString kind;
        // Pointers to TfTP's QAction* members, so one table can check the same actions on each
        // list opened.
        QList<QAction *(TfTP::*)> visible;
    };
    using L = TfTP;
    const QList<QAction *(TfTP::*)> all{&L::mnuEdit, &L::mnuNarod, &L::mnuPrihl, &L::mnuPredlzPP, &L::mnuStahObci,
                                        &L::mnuSobas, &L::mnuRozvod, &L::mnuOdhl, &L::mnuZrusTP, &L::mnuVycestovanie,
                                        &L::mnuUmr, &L::mnuStrataObc, &L::mnuAdopcia, &L::mnuTlac, &L::mnuMatrika};
    const QList<Case> cases{
        {"TP", {&L::mnuEdit, &L::mnuNarod, &L::mnuPrihl, &L::mnuStahObci, &L::mnuSobas, &L::mnuRozvod, &L::mnuOdhl,
                &L::mnuZrusTP, &L::mnuUmr, &L::mnuStrataObc, &L::mnuAdopcia, &L::mnuTlac, &L::mnuMatrika}},
        {"PP", {&L::mnuEdit, &L::mnuPrihl, &L::mnuPredlzPP, &L::mnuOdhl, &L::mnuUmr, &L::mnuStrataObc, &L::mnuAdopcia,
                &L::mnuTlac, &L::mnuMatrika}},
        {"ZP", {&L::mnuEdit, &L::mnuPrihl, &L::mnuOdhl, &L::mnuVycestovanie, &L::mnuUmr, &L::mnuStrataObc, &L::mnuAdopcia,
                &L::mnuTlac, &L::mnuMatrika}},
    };
    for (const Case &c : cases) {
        TfTP *list = open(c.kind);
        for (auto item : all)
            QVERIFY2((list->*item)->isVisible() == c.visible.contains(item), qPrintable(c.kind + (list->*item)->text()));
        QCOMPARE(list->mnuTlacDomoveZoznamy->isVisible(), c.kind != QLatin1String("ZP"));
        QCOMPARE(list->mnuUPSVaR->isVisible(), c.kind != QLatin1String("ZP"));
        for (auto item : c.visible)
            QVERIFY2((list->*item)->isEnabled(), qPrintable(c.kind + (list->*item)->text()));
        QCOMPARE(list->property("helpKeyword").toString(),
                 c.kind == "TP" ? "Trvalý pobyt v obci" : c.kind == "PP" ? "Prechodný pobyt v obci" : "Pobyt v zahraničí");
    }
    // m_list is the last list the loop opened (ZP).
    QCOMPARE(m_list->mnuEdit->property("helpContext").toInt(), 12970);

    // A picker offers no commands; the registry office's certificates follow MatrikaAN.
    m_dm->btn_OK = true;
    TfTP *list = open(QStringLiteral("TP"));
    for (auto item : all)
        QVERIFY(!(list->*item)->isVisible());
    // A picker has OK enabled, since choosing a row is its only purpose.
    QVERIFY(list->frButtons1->btnOK->isEnabled());
    m_dm->btn_OK = false;
    m_dm->MatrikaAN = false;
    QVERIFY(!open(QStringLiteral("TP"))->mnuMatrika->isVisible());

    // A command nobody installed stays hidden.
    ListCommands::install(ListCommands::Command::Umr, ListCommands::AnyKind, {});
    QVERIFY(!open(QStringLiteral("TP"))->mnuUmr->isVisible());
    EventsWiring::install({});

    // No row: only "Prihlásenie" stays enabled.
    list = open(QStringLiteral("TP"));
    // A name filter that matches nobody leaves 0 rows. Only Prihlásenie stays enabled, since it
    // needs no selected person, and the footer reports the filter as on.
    FilterHeader *h = list->frSMDBGrid1->SMDBGrid->filterHeader();
    list->btnFilterClick();
    h->setFilterText(0, QStringLiteral("nikto taký"));
    list->frSMDBGrid1->applyFilters();
    QCOMPARE(list->recordCount(), 0);
    for (auto item : all)
        QCOMPARE((list->*item)->isEnabled(), item == &L::mnuPrihl);
    QCOMPARE(list->frSMDBGrid1->Footer->cell(4), QStringLiteral(" zapnutý"));

    // Without the edit right: "Prezerať", and no event command.
    m_dm->DetailEdit = false;
    list = open(QStringLiteral("TP"));
    QCOMPARE(list->mnuEdit->text(), QStringLiteral("Prezerať"));
    QVERIFY(list->mnuEdit->isEnabled());
    QVERIFY(list->mnuTlac->isEnabled());
    for (auto item : all)
        if (item != &L::mnuEdit && item != &L::mnuTlac)
            QVERIFY2(!(list->*item)->isEnabled(), qPrintable((list->*item)->text()));
}

void tst_TfTP::expiredStayIsMaroonAndPrints()
{
    QList<ListPrintRequest> prints;
    // Records each print request instead of printing, so the template, title and parameters can be
    // checked.
    ListPrinter::install([&prints](const ListPrintRequest &r) { prints << r; });
    TfTP *list = open(QStringLiteral("PP"));
    GridModel *m = list->frSMDBGrid1->SMDBGridDataSource;
    QCOMPARE(column(QStringLiteral("RC1")), QStringList({"650303", "660404"}));
    // Row 0 (650303) has a stay that ended yesterday and is drawn maroon, 0x800000. Row 1 has a
    // stay without an end date and gets no foreground role at all.
    QCOMPARE(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0, 0));
    QVERIFY(!m->data(m->index(1, 0), Qt::ForegroundRole).isValid());

    list->btnFilterClick();
    list->frSMDBGrid1->SMDBGrid->filterHeader()->setFilterText(0, QStringLiteral("Pek"));
    list->frSMDBGrid1->applyFilters();
    list->mnuTlacZoznam->trigger();
    QCOMPARE(prints.size(), 1);
    QCOMPARE(prints.at(0).templateFile, QStringLiteral("REPORT\\tpp.pts"));
    QCOMPARE(prints.at(0).title, QStringLiteral("Zoznam obyvateľov"));
    // The filtered print passes the list's heading and the active filter as a "Podmnožina:" clause
    // built from the field name and a LIKE pattern.
    QCOMPARE(prints.at(0).params, QStringList({"Zoznam občanov s prechodným pobytom v obci", "Podmnožina: Pr_Meno LIKE '%Pek%'"}));

    list = open(QStringLiteral("ZP"));
    QCOMPARE(list->frSMDBGrid1->SMDBGrid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(list->frSMDBGrid1->Footer->cell(3), QStringLiteral(" Filter:"));
    list->mnuTlacZoznam->trigger();
    QCOMPARE(prints.size(), 2);
    // The ZP list prints with its own template and no parameters, even though a filter line is
    // shown.
    QCOMPARE(prints.at(1).templateFile, QStringLiteral("report\\zp.pts"));
    QVERIFY(prints.at(1).params.isEmpty());

    // A failed print shows the list's statement.
    ListPrinter::install([](const ListPrintRequest &) { throw std::runtime_error("šablóna chýba"); });
    list->mnuTlacZoznam->trigger();
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(m_dialogs->errors.at(0).startsWith(QStringLiteral("Chybný príkaz:")));
}

void tst_TfTP::printsThroughTheShippedTemplates()
{
    QDir().mkpath(m_root.filePath(QStringLiteral("DEFAULT/REPORT")));
    for (const char *name : {"tpp.pts", "zp.pts"})
        QFile::copy(QStringLiteral(SOURCE_DIR "/DEFAULT/REPORT/") + QLatin1String(name),
                    m_root.filePath(QStringLiteral("DEFAULT/REPORT/") + QLatin1String(name)));
    // The statute and name appear in the report heading, as in "Obec Lúčnica".
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailNazov = QStringLiteral("Lúčnica");
    StartupWiring::installListPrinting();
    const QString pdf = m_root.filePath(QStringLiteral("zoznam.pdf"));
    // The preview is saved as a PDF and then closed, so the test can read back what a user would
    // have printed.
    ModalRunner::setHook([&pdf](QDialog *d) {
        if (auto *preview = qobject_cast<ReportPreviewDialog *>(d))
            preview->savePdf(pdf);
        return int(QDialog::Rejected);
    });
    open(QStringLiteral("TP"))->mnuTlacZoznam->trigger();
    QCOMPARE(m_dialogs->errors, QStringList());
    QString text = PdfCheck::flat(pdf);
    QVERIFY2(text.contains(QStringLiteral("Obec Lúčnica Zoznam občanov s trvalým pobytom v obci")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Adam Cyril 700101/0007")), qPrintable(text));
    // The printed count matches the 7 rows of the TP list.
    QVERIFY2(text.contains(QStringLiteral("Počet záznamov: 7")), qPrintable(text));

    QFile::remove(pdf);
    open(QStringLiteral("ZP"))->mnuTlacZoznam->trigger();   // "report\zp.pts" finds the REPORT folder's file
    QCOMPARE(m_dialogs->errors, QStringList());
    text = PdfCheck::flat(pdf);
    QVERIFY2(text.contains(QStringLiteral("Rakúsko Wien")), qPrintable(text));
}

void tst_TfTP::editAndHouseListFromTheRow()
{
    TfTP *list = open(QStringLiteral("TP"));
    list->AComboBoxFilter->setCurrentIndex(1);
    QStringList seen;
    // A card records "RC1/RC2|From", plus "|škola" when Go2School is set, and is accepted. The
    // house list records its prefilled fields joined by commas and is rejected.
    ModalRunner::setHook([&seen](QDialog *d) {
        if (auto *karta = qobject_cast<TfKarta *>(d)) {
            seen << karta->RC1 + QLatin1Char('/') + karta->RC2 + QLatin1Char('|') + karta->From
                        + (karta->Go2School ? QStringLiteral("|škola") : QString());
            return int(QDialog::Accepted);
        }
        if (auto *house = qobject_cast<TfDomoveZoznamy *>(d)) {
            seen << QStringList{house->EditDadozCisDomu_Od->text(), house->EditDadozCisDomu_Do->text(),
                                house->EditDadozCisOrien_Od->text(), house->EditDadozCisByt->text(),
                                house->EditDadozKUId->text(), house->Cast_obce, house->IdCObce, house->Ulica,
                                house->IdUlica}
                        .join(QLatin1Char(','));
        }
        return int(QDialog::Rejected);
    });
    // First row under the first school-age item, so the card is opened with the school flag set.
    const QString kid = current(QStringLiteral("RC1"));
    list->mnuEditClick();
    QCOMPARE(seen, QStringList({kid + QLatin1Char('/') + current(QStringLiteral("RC2")) + QStringLiteral("|TP|škola")}));
    QCOMPARE(m_dm->Current_RC1, kid);

    list->AComboBoxFilter->setCurrentIndex(0);
    selectRc1(QStringLiteral("500615"));
    list->mnuTlacDomoveZoznamy->trigger();
    // Address 1 of 500615: house 5 as both limits, orientation 3, flat 10, cadastral id 812345,
    // part Dolná Ves 0001, street Hlavná 0001.
    QCOMPARE(seen.last(), QStringLiteral("5,5,3,10,812345,Dolná Ves,0001,Hlavná,0001"));
}

void tst_TfTP::pickerFillsTheFrame()
{
    // The frame sits in an active window next to a second edit, so focus has somewhere to go when
    // the modal list closes.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *framePtr = new TfrRCPrihl(&window);
    TfrRCPrihl &frame = *framePtr;
    layout->addWidget(framePtr);
    layout->addWidget(new QLineEdit(&window));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    frame.frRC1->EditDadozRC1->setText(QStringLiteral("500615"));
    frame.frRC1->EditDadozRC2->setText(QStringLiteral("1230"));
    QString shownOn;
    // Runs the picker list the way a user would. It records its kind and the RC of the row it
    // starts on, moves to Nováková and presses OK.
    ModalRunner::setHook([&shownOn, &window](QDialog *d) {
        auto *list = qobject_cast<TfTP *>(d);
        if (!list)
            return int(QDialog::Rejected);
        list->show();
        QApplication::processEvents();
        GridModel *m = list->frSMDBGrid1->SMDBGridDataSource;
        shownOn = list->DruhPob + QLatin1Char('|')
                  + m->text(list->frSMDBGrid1->currentRow(), m->query().columnIndex(QStringLiteral("RC")));
        // Everybody: the temporary resident Nováková's neighbours are there too.
        list->frSMDBGrid1->SMDBGrid->setCurrentRow(m->locate({QStringLiteral("RC1")}, {QStringLiteral("555101")}, false));
        list->frButtons1->btnOK->click();
        QApplication::setActiveWindow(&window);   // as the closed modal list hands back
        return list->result();
    });
    frame.frRC1EditDadozRC1ClickButton();
    // The empty kind before "|" means the picker lists all residents. It starts on the person
    // typed into the frame.
    QCOMPARE(shownOn, QStringLiteral("|500615/1230"));
    // OK copies the chosen person into the frame: both parts of the RC, the birth date in
    // dd.MM.yyyy, and the sex.
    QCOMPARE(frame.frRC1->EditDadozRC1->text(), QStringLiteral("555101"));
    QCOMPARE(frame.frRC1->EditDadozRC2->text(), QStringLiteral("0005"));
    QCOMPARE(frame.frRC1->EditDadozDatNar->text(), QStringLiteral("01.01.1955"));
    QCOMPARE(frame.pohlavie(), QStringLiteral("Z"));

    // Any other closing changes nothing.
    ModalRunner::setHook([](QDialog *d) {
        d->show();
        QApplication::processEvents();
        static_cast<TfTP *>(d)->titleClick(1);   // saves the current person on the way
        return int(ListFormDialog::Close);
    });
    QVERIFY(!BirthNumberPicker::choose(nullptr, QStringLiteral("700101"), QStringLiteral("0007")));
    // The title click stored the current person on the data module even though nothing was chosen.
    QCOMPARE(m_dm->Current_RC1, QStringLiteral("700101"));
}

void tst_TfTP::commandsGetTheirContext()
{
    TfTP *list = open(QStringLiteral("TP"));
    // Birth from a married woman: she is the mother, her recorded husband the father.
    selectRc1(QStringLiteral("555101"));
    QStringList parents;
    // m_inspect runs while the launched form is shown, so the frames are read before the recorder
    // closes the form.
    m_inspect = [&parents](QDialog *d) {
        if (auto *w = qobject_cast<TfNarodenie *>(d))
            parents = QStringList{w->frRodicia1->EditDadozRC1->text(), w->frRodicia2->EditDadozRC1->text()};
    };
    list->mnuNarod->trigger();
    // The recorder writes the form's class name and the data module's current RC1.
    QCOMPARE(m_launched, QStringList{"TfNarodenie 555101"});
    QCOMPARE(parents, QStringList({"500615", "555101"}));
    // A man without a spouse is the father, the mother stays empty.
    selectRc1(QStringLiteral("700101"));
    list->mnuNarod->trigger();
    QCOMPARE(parents, QStringList({"700101", ""}));
    // Marriage: a man goes to the first spouse frame, a woman to the second.
    QStringList spouses;
    m_inspect = [&spouses](QDialog *d) {
        if (auto *w = qobject_cast<TfSobasRozvod *>(d))
            spouses = QStringList{w->frRodicia1->EditDadozRC1->text(), w->frRodicia2->EditDadozRC1->text()};
    };
    list->mnuSobas->trigger();
    QCOMPARE(spouses.value(0), QStringLiteral("700101"));
    selectRc1(QStringLiteral("555101"));
    list->mnuRozvod->trigger();
    QCOMPARE(spouses.value(1), QStringLiteral("555101"));
    QCOMPARE(m_launched.last(), QStringLiteral("TfSobasRozvod 555101"));

    // A certificate leaves the list as it is; a wizard re-reads it.
    int footers = 0;
    connect(list, &ListFormDialog::footerUpdated, list, [&footers] { ++footers; });
    list->mnuRodList->trigger();
    QCOMPARE(m_launched.last(), QStringLiteral("TfRodList 555101"));
    QCOMPARE(footers, 0);
    list->mnuStahObci->trigger();
    QCOMPARE(m_launched.last(), QStringLiteral("TfPrihlasenieTP 555101"));
    QVERIFY(footers > 0);
    QCOMPARE(current(QStringLiteral("RC1")), QStringLiteral("555101"));
    // The list stays on Nováková, and NextRC1 is left empty because moving in from the
    // municipality ends nobody's stay.
    QVERIFY(list->NextRC1.isEmpty());   // only an ending command remembers the neighbour

    // Moving abroad from the stays abroad: the place and state of the stay in the new address.
    QStringList abroad;
    m_inspect = [&abroad](QDialog *d) {
        if (auto *w = qobject_cast<TfOdhlasenieTP *>(d))
            abroad = QStringList{w->frAdresaPred1->EditDadozObec->text(), w->frAdresaPred1->EditDadozStat->text()};
    };
    // The ZP list holds only Adam, so its first row is the person who moves abroad.
    list = open(QStringLiteral("ZP"));
    list->mnuVycestovanie->trigger();
    QCOMPARE(m_launched.last(), QStringLiteral("TfOdhlasenieTP 700101"));
    QCOMPARE(abroad, QStringList({"Wien", "Rakúsko"}));
    m_inspect = {};

    // Registration of a new person with an empty list: the wizard opens all the same.
    list = open(QStringLiteral("PP"));
    list->btnFilterClick();
    list->frSMDBGrid1->SMDBGrid->filterHeader()->setFilterText(0, QStringLiteral("nikto"));
    list->frSMDBGrid1->applyFilters();
    const int before = int(m_launched.size());
    list->mnuPrihl->trigger();
    QCOMPARE(m_launched.size(), before + 1);
    QVERIFY(m_launched.last().startsWith(QLatin1String("TfPrihlaseniePP")));
}

void tst_TfTP::deathFromTheListStandsOnTheNeighbour()
{
    // The clerk finishes the death wizard: the person leaves the list.
    m_inspect = [this](QDialog *d) {
        if (!qobject_cast<TfOdhlasenieTP *>(d))
            return;
        QSqlQuery q(m_dm->RAConnection());
        QVERIFY(q.prepare(QStringLiteral("SELECT sp_RA_Umrtie(RC1 => :RC1, RC2 => :RC2, DatUmr => :DatUmr)")));
        q.bindValue(QStringLiteral(":RC1"), m_dm->Current_RC1);
        q.bindValue(QStringLiteral(":RC2"), m_dm->Current_RC2);
        q.bindValue(QStringLiteral(":DatUmr"), QDate::currentDate());
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    };
    TfTP *list = open(QStringLiteral("TP"));
    // In name order Novák Ján comes just before Nováková Anna, so she is the neighbour the list
    // should land on.
    selectRc1(QStringLiteral("500615"));   // Novák Ján, before Nováková Anna by name
    list->mnuUmr->trigger();
    QCOMPARE(m_launched, QStringList{"TfOdhlasenieTP 500615"});
    // The death command saved the next row's RC1 before the person left the list. After the
    // re-read the list selects that row.
    QCOMPARE(list->NextRC1, QStringLiteral("555101"));
    QVERIFY(!column(QStringLiteral("RC1")).contains(QStringLiteral("500615")));
    QCOMPARE(current(QStringLiteral("RC1")), QStringLiteral("555101"));
}

QTEST_MAIN(tst_TfTP)
#include "tst_TfTP.moc"
