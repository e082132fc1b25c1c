/*
 * Exercises the archive lists over rows written by the archive upsert functions. initTestCase
 * builds the register and installs the program's command and print wiring. init resets the data
 * module's flags and installs a ModalRunner hook, so forms opened from a list are recorded into
 * m_launched instead of being run. open<List>() keeps one list at a time in m_list and attaches a
 * QAbstractItemModelTester to its grid model. The tests drive menus and double-clicks, then
 * compare the grid's text through column, current and select, along with the log, the recorded
 * questions and the database.
 */
#include "EventsWiring.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "GridView.h"
#include "ListPrinter.h"
#include "LogModel.h"
#include "ModalRunner.h"
#include "PrintsWiring.h"
#include "RecordsTestSupport.h"
#include "RegistrationPrefill.h"
#include "TEditDadoz.h"
#include "TfKartaOdkl.h"
#include "TfOdklGridTPP.h"
#include "TfOdklGridUM.h"
#include "TfOdklGridZP.h"
#include "TfOhlasTP.h"
#include "TfPrihlaseniePP.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrSMDBGrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

// Archived stays and deaths written by the archive upserts: the list of ended permanent
// residences, deleting from the temporary ones, the deceased and an empty list of stays abroad.
class tst_OdklGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void correctedStartFoundAgain();
    void deleteStandsOnNeighbour();
    void menusByRowAndRight();
    void sortAndFilteredPrint();
    void commandsGetTheRow();
    void prefill_data();
    void prefill();

private:
    // Deletes the previous list before creating the next one. Only TfOdklGridTPP gets a kind,
    // chosen at compile time through if constexpr.
    template <class List> List *open(const QString &druhPob = {});
    // The text of field in every row, in grid order, found through the query's column index.
    QStringList column(const QString &field) const;
    QString current(const QString &field) const;
    // Moves to the first row whose field shows value, and fails with the value if no row does.
    void select(const QString &field, const QString &value);
    // A failed statement returns its error text wrapped in "<>", so a broken query shows up in the
    // comparison. Values are trimmed.
    QString value(const QString &sql);

    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    // Owned here. It is deleted by the next open() and by cleanup.
    ArchiveListDialog *m_list = nullptr;
    // The forms the program's launchers opened (class name, the data module's current person) and
    // what the test reads of each while it is shown.
    QStringList m_launched;
    std::function<void(QDialog *)> m_inspect;
};

namespace {

const QString kKod = QStringLiteral("599028");

const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('599028')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('599028', 'Lúčky', '603', '97701')",
};

// more is appended after tp_okres, so it has to start with a comma. Every stay ends on 2021-01-01.
QString tp(const QString &rc1, const QString &rc2, const QString &priezv, const QString &meno, const QString &prihl,
           const QString &more)
{
    return QStringLiteral("SELECT sp_RA_UPSERT_VyradTP(rc1 => '%1', rc2 => '%2', priezv => '%3', meno => '%4', "
                          "datnar => '1980-01-01', tp_datprihl => '%5', tp_datskonc => '2021-01-01', tp_obec => 'Lúčky', "
                          "tp_okres => 'Žiar nad Hronom' %6)")
        .arg(rc1, rc2, priezv, meno, prihl, more);
}

// Every temporary stay belongs to a "Jana" with rc2 "0001" and a permanent address of Dlhá 8 in
// Žilina. commandsGetTheRow expects that address, "Dlhá 8", as the previous address.
QString pp(const QString &rc1, const QString &priezv, const QString &prihl)
{
    return QStringLiteral("SELECT sp_RA_UPSERT_VyradPP(rc1 => '%1', rc2 => '0001', priezv => '%2', meno => 'Jana', "
                          "pp_datprihl => '%3', pp_datskonc => '2021-01-01', pp_obec => 'Lúčky', pp_ulica => 'Hlavná', "
                          "tp_obec => 'Žilina', tp_ulica => 'Dlhá', tp_cisdomu => '8')")
        .arg(rc1, priezv, prihl);
}

// Seeds four permanent stays (two for 800101, which start 2010-02-01 and 2015-03-01), six
// temporary stays (three for Bartová), school rows for 700404 and 700202, and one death.
const QStringList kRegister{
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('599028', 1, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1), ('0002', 'Horná Ves', 2)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    tp("800101", "0001", "Novák", "Peter", "2010-02-01",
       ", obcansr => true, tp_cast => 'Dolná Ves', tp_ulica => 'Hlavná', tp_cisdomu => 12, tp_cisbyt => '2'"),
    tp("800101", "0001", "Novák", "Peter", "2015-03-01",
       ", obcansr => true, tp_cast => 'Horná Ves', tp_ulica => 'Hlavná', tp_cisdomu => 12, tp_cisorien => 4, "
       "tp_cisbyt => '10', tp_psc => '977 01', tp_pcd => '0000000012', kodzastupca => 3::smallint, "
       "zastupca => 'Ján Novák st.', manzrc1 => '815101', manzpriezv => 'Nováková', nevoliep => true, "
       "nvtp_obec => 'Bratislava', nvtp_ulica => 'Dunajská', nvtp_cisdomu => '5', nvtp_stat => 'Slovenská republika'"),
    tp("815202", "0002", "Nováková", "Eva", "2012-01-01",
       ", tp_cast => 'Dolná Ves', tp_cisdomu => 3, kodzastupca => 2::smallint, zastupca => 'matka', "
       "nvtp_obec => 'Wien'"),
    tp("820303", "0003", "Hraško", "Ján", "2013-01-01",
       ", obcansr => false, tp_bez => true, tp_cast => 'Dolná Ves', tp_cisdomu => 9"),
    pp("700101", "Adamová", "2018-01-01"),
    pp("700202", "Bartová", "2018-01-01"),
    pp("700202", "Bartová", "2019-01-01"),
    pp("700202", "Bartová", "2020-01-01"),
    pp("700303", "Cibulová", "2018-01-01"),
    pp("700404", "Dudová", "2018-01-01"),
    "INSERT INTO psd(rc1, rc2, obdod) VALUES ('700404', '0001', '2010-09-01'), ('700202', '0001', '2010-09-01')",
    "SELECT sp_RA_UPSERT_VyradUM(rc1 => '450101', rc2 => '001', priezv => 'Starý', meno => 'Jozef', "
    "datnar => '1945-01-01', datumr => '2020-05-05', tp_datprihl => '1990-01-01', tp_obec => 'Lúčky')",
};

} // namespace

void tst_OdklGrid::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QVERIFY(RecordsTestSupport::setUp(kKod, kCodeLists, kRegister, m_form, m_dm));
    // The commands as the program wires them at start-up.
    EventsWiring::install({});
    PrintsWiring::install();
}

void tst_OdklGrid::cleanupTestCase()
{
    // Undoes the wiring installed in initTestCase.
    ListCommands::clear();
    delete m_dm;
    delete m_form;
    RecordsTestSupport::tearDown(kKod, kCodeLists);
}

void tst_OdklGrid::init()
{
    m_dialogs = new RecordingDialogs;
    // Reset for every test, because menusByRowAndRight, sortAndFilteredPrint and commandsGetTheRow
    // change DetailEdit, User_isPublic, BytAkoCislo and MatrikaAN.
    m_dm->DetailEdit = true;
    m_dm->MatrikaAN = true;
    m_dm->btn_OK = false;
    m_dm->BytAkoCislo = false;
    m_dm->Current_RC1.clear();
    m_dm->Current_RC2.clear();
    m_dm->Current_DatPrihl = {};
    m_form->User_isPublic = true;
    m_launched.clear();
    m_inspect = {};
    // By default, every form a launcher opens is recorded and handed to m_inspect. Some tests
    // replace this hook with their own.
    ModalRunner::setHook(RecordsTestSupport::formRecorder(m_launched, m_inspect));
}

void tst_OdklGrid::cleanup()
{
    // With LINDAR_SHOTS set, the list as it was left is saved under the test function's name.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS") && m_list && m_list->isVisible())
        m_list->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                                .filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".png")));
    delete m_list;
    m_list = nullptr;
    // Clears the hook and the printer, so no lambda capturing a finished test's locals stays
    // installed.
    ModalRunner::setHook({});
    ListPrinter::install({});
    delete m_dialogs;
}

template <class List> List *tst_OdklGrid::open(const QString &druhPob)
{
    delete m_list;
    auto *list = new List;
    if constexpr (std::is_same_v<List, TfOdklGridTPP>)
        list->DruhPob = druhPob;
    m_list = list;
    list->show();
    // The tester is parented to the list, so it is deleted with the list.
    new QAbstractItemModelTester(list->frSMDBGrid1->SMDBGridDataSource, list);
    QApplication::processEvents();
    return list;
}

QStringList tst_OdklGrid::column(const QString &field) const
{
    GridModel *m = m_list->frSMDBGrid1->SMDBGridDataSource;
    QStringList values;
    for (int r = 0; r < m->recordCount(); ++r)
        values << m->text(r, m->query().columnIndex(field));
    return values;
}

QString tst_OdklGrid::current(const QString &field) const
{
    GridModel *m = m_list->frSMDBGrid1->SMDBGridDataSource;
    return m->text(m_list->frSMDBGrid1->currentRow(), m->query().columnIndex(field));
}

void tst_OdklGrid::select(const QString &field, const QString &value)
{
    const int row = column(field).indexOf(value);
    QVERIFY2(row >= 0, qPrintable(value));
    m_list->frSMDBGrid1->SMDBGrid->setCurrentRow(row);
}

QString tst_OdklGrid::value(const QString &sql)
{
    QSqlQuery q(m_dm->RAConnection());
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<%1>").arg(q.lastError().text());
    return q.value(0).toString().trimmed();
}

// The card opened from the list moves the start of a stay; the list re-reads and stands on it.
void tst_OdklGrid::correctedStartFoundAgain()
{
    auto *list = open<TfOdklGridTPP>(QStringLiteral("TP"));
    QCOMPARE(list->windowTitle(), QStringLiteral("Odkladacia evidencia"));
    // Four archived permanent stays: two for Novák, plus Nováková and Hraško.
    QCOMPARE(column(QStringLiteral("Pr_Meno")).size(), 4);
    select(QStringLiteral("DatPrihl"), QStringLiteral("01.02.2010"));
    QString seen;
    // Replaces the recorder for this test. The hook notes what the card received, moves the stay's
    // start to 01.06.2011, saves, and returns the card's result to the list.
    ModalRunner::setHook([&seen](QDialog *d) {
        auto *karta = qobject_cast<TfKartaOdkl *>(d);
        if (!karta)
            return int(QDialog::Rejected);
        seen = karta->From + QLatin1Char('|') + karta->RC1 + QLatin1Char('|') + karta->DatPrihl.toString(Qt::ISODate);
        karta->show();
        QApplication::processEvents();
        karta->frDatum1->EditDadozDatum->setText(QStringLiteral("01.06.2011"));
        QTest::mouseClick(karta->btnUloz, Qt::LeftButton);
        return karta->result();
    });
    // Emits the grid's doubleClicked signal directly on the current row, as a user's double-click
    // would.
    list->frSMDBGrid1->SMDBGrid->doubleClicked(list->frSMDBGrid1->SMDBGridDataSource->index(
        list->frSMDBGrid1->currentRow(), 0));
    // The card gets From "VyradTP", the row's birth number, and the start of the selected stay,
    // not just the person.
    QCOMPARE(seen, QStringLiteral("VyradTP|800101|2010-02-01"));
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    // The list re-read its rows and stands on the moved stay, whose old start is gone.
    QCOMPARE(current(QStringLiteral("DatPrihl")), QStringLiteral("01.06.2011"));
    QVERIFY(!column(QStringLiteral("DatPrihl")).contains(QStringLiteral("01.02.2010")));
}

// Deleting stands on the next row, the last row on the previous one; among three stays of one
// person on the next stay of that person, and the question names the stay. The school rows go
// with a person's only archived row, and stay while another one is left.
void tst_OdklGrid::deleteStandsOnNeighbour()
{
    auto *list = open<TfOdklGridTPP>(QStringLiteral("PP"));
    // Rows are ordered by birth number. Row 2 is Bartová's middle stay, from 2019.
    QCOMPARE(column(QStringLiteral("RC1")), QStringList({"700101", "700202", "700202", "700202", "700303", "700404"}));
    list->frSMDBGrid1->SMDBGrid->setCurrentRow(2);
    QCOMPARE(current(QStringLiteral("DatPrihl")), QStringLiteral("01.01.2019"));
    // The row count is taken before deleting, so index(log) is the line the delete writes.
    const int log = m_form->logModel()->rowCount();
    m_dialogs->answer = QMessageBox::No;
    list->mnuDelete->trigger();
    // Bartová has three stays, so the question adds the stay's dates.
    QCOMPARE(m_dialogs->questions,
             QStringList{QStringLiteral("Vymazať záznam \"Bartová Jana (700202/0001)\" ?\nPobyt od 01.01.2019 do 01.01.2021")});
    QCOMPARE(column(QStringLiteral("RC1")).size(), 6);

    m_dialogs->answer = QMessageBox::Yes;
    list->mnuDelete->trigger();
    QCOMPARE(m_form->logModel()->index(log, 0).data().toString(),
             QStringLiteral("Mažem kartu (VyradPP) Bartová Jana (700202/0001)...[OK]"));
    // The 2019 stay is gone, and the cursor moved to the same person's next stay, from 2020.
    QCOMPARE(column(QStringLiteral("DatPrihl")).mid(1, 2), QStringList({"01.01.2018", "01.01.2020"}));
    QCOMPARE(current(QStringLiteral("RC1")), QStringLiteral("700202"));
    QCOMPARE(current(QStringLiteral("DatPrihl")), QStringLiteral("01.01.2020"));
    // Bartová still has archived rows, so her school row stays.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM psd WHERE rc1 = '700202'")), QStringLiteral("1"));

    // A person with one stay: the question as it always read.
    m_dialogs->answer = QMessageBox::No;
    list->frSMDBGrid1->SMDBGrid->setCurrentRow(3);
    list->mnuDelete->trigger();
    QCOMPARE(m_dialogs->questions.last(), QStringLiteral("Vymazať záznam \"Cibulová Jana (700303/0001)\" ?"));

    m_dialogs->answer = QMessageBox::Yes;
    // Row 4 is now Dudová, the last row with her only stay. Deleting it moves the cursor to the
    // previous row, Cibulová, and removes Dudová's school row.
    list->frSMDBGrid1->SMDBGrid->setCurrentRow(4);
    list->mnuDelete->trigger();
    QCOMPARE(column(QStringLiteral("RC1")), QStringList({"700101", "700202", "700202", "700303"}));
    QCOMPARE(current(QStringLiteral("RC1")), QStringLiteral("700303"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM psd WHERE rc1 = '700404'")), QStringLiteral("0"));
    // Footer cell 1 shows the row count after the deletes.
    QCOMPARE(list->frSMDBGrid1->Footer->cell(1), QStringLiteral("4"));
}

void tst_OdklGrid::menusByRowAndRight()
{
    // An empty list offers nothing for a row.
    auto *zp = open<TfOdklGridZP>();
    QCOMPARE(zp->windowTitle(), QStringLiteral("Ukončené prechodné pobyty v zahraničí"));
    for (QAction *a : {zp->mnuEdit, zp->mnuDelete, zp->mnuTlac})
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    // Footer cells 5 and 6 show that filtering is off.
    QCOMPARE(zp->frSMDBGrid1->Footer->cell(5), QStringLiteral(" Filter:"));
    QCOMPARE(zp->frSMDBGrid1->Footer->cell(6), QStringLiteral(" vypnutý"));
    int opened = 0;
    ModalRunner::setHook([&opened](QDialog *) {
        ++opened;
        return int(QDialog::Rejected);
    });
    // Called directly on the empty list: with no row, no card is opened.
    zp->mnuEditClick();
    QCOMPARE(opened, 0);
    // A kind the list does not know has no statement: the list says so and closes.
    open<TfOdklGridTPP>(QStringLiteral("ZP"));
    // QTRY waits, because the list may close only after open() has returned.
    QTRY_VERIFY(!m_list->isVisible());
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Nedefinovaný druh pobytu!")});

    // Without the edit right the card is for viewing and nothing can be deleted or re-registered.
    m_dm->DetailEdit = false;
    auto *tpp = open<TfOdklGridTPP>(QStringLiteral("TP"));
    QCOMPARE(tpp->mnuEdit->text(), QStringLiteral("&Prezerať"));
    QVERIFY(tpp->mnuEdit->isEnabled());
    QVERIFY(!tpp->mnuDelete->isEnabled());
    QVERIFY(!tpp->mnuPrihl->isEnabled());
    QVERIFY(tpp->mnuTlac->isEnabled());
    // Without the view right neither the card nor the print.
    m_form->User_isPublic = false;
    // Called again because the menus take the rights into account when NastavMenu runs, not when a
    // menu is used.
    tpp->NastavMenu();
    QVERIFY(!tpp->mnuEdit->isEnabled());
    QVERIFY(!tpp->mnuTlac->isEnabled());
}

void tst_OdklGrid::sortAndFilteredPrint()
{
    // Flats are compared as numbers: "10" sorts above "2", where text order would put "2" above
    // "10".
    m_dm->BytAkoCislo = true;
    auto *list = open<TfOdklGridTPP>(QStringLiteral("TP"));
    const int cisDomu = list->frSMDBGrid1->SMDBGridAdsQuery->columnIndex(QStringLiteral("CisDomu"));
    // Two clicks on the house-number title: the second one gives the descending order checked
    // below.
    list->titleClick(cisDomu);
    list->titleClick(cisDomu);
    // Part order descending (Horná Ves 2, Dolná Ves 1), then house number and flat descending, the
    // flats as numbers; the row without address, which has no part, first.
    QCOMPARE(column(QStringLiteral("CisByt")), QStringList({"", "10", "2", ""}));
    // Hraško's stay has tp_bez set and no address, so its CisDomu is empty and the row comes
    // first.
    QCOMPARE(column(QStringLiteral("CisDomu")), QStringList({"", "12", "12", "3"}));

    QList<ListPrintRequest> prints;
    ListPrinter::install([&prints](const ListPrintRequest &r) { prints << r; });
    list->btnFilterClick();
    FilterHeader *header = list->frSMDBGrid1->SMDBGrid->filterHeader();
    // House number 12 together with names containing "Nov" leaves the two stays of Novák.
    // Nováková's house number 3 fails the first filter.
    header->setFilterText(cisDomu, QStringLiteral("12"));
    header->setFilterText(0, QStringLiteral("Nov"));
    list->frSMDBGrid1->applyFilters();
    QCOMPARE(column(QStringLiteral("RC1")).size(), 2);
    QCOMPARE(list->frSMDBGrid1->Footer->cell(7), QStringLiteral(" zapnutý"));
    list->mnuTlacZoznam->trigger();
    QCOMPARE(prints.size(), 1);
    QCOMPARE(prints.at(0).templateFile, QStringLiteral("REPORT\\vyradtpp.pts"));
    QCOMPARE(prints.at(0).title, QStringLiteral("Odkladacia evidencia TP"));
    // The second parameter gives the active filter as the condition text placed on the print.
    QCOMPARE(prints.at(0).params, QStringList({"Odkladacia evidencia občanov s trvalým pobytom v obci",
                                               "Podmnožina: Pr_Meno LIKE '%Nov%' AND CisDomu=12"}));
}

// The notices, the death certificate and re-registration get the row; re-registration also the
// archived row as the wizard takes it over. The list does not re-read afterwards.
void tst_OdklGrid::commandsGetTheRow()
{
    QStringList slips;
    QString previous;
    // Collects each notice's kind and date, and the previous address filled into the
    // re-registration wizard.
    m_inspect = [&](QDialog *d) {
        if (auto *ohl = qobject_cast<TfOhlasTP *>(d))
            slips << ohl->DruhPob + QLatin1Char(' ') + ohl->DatPrihl.toString(Qt::ISODate);
        if (auto *w = qobject_cast<TfPrihlaseniePP *>(d))
            previous = w->frAdresaPred1->EditDadozNazUlica->text() + QLatin1Char(' ') + w->frAdresaPred1->EditDadozCisDomu->text();
    };
    auto *um = open<TfOdklGridUM>();
    QVERIFY(um->mnuUmrList->isVisible());
    um->mnuUmrList->trigger();
    um->mnuTlacOhl->trigger();
    // Each launched form is recorded as its class and the data module's current birth number.
    QCOMPARE(m_launched, QStringList({"TfUmrList 450101", "TfOhlasTP 450101"}));
    // The death notice gets the kind VyradUM and an empty date.
    QCOMPARE(slips, QStringList{"VyradUM "});
    m_dm->MatrikaAN = false;
    // With MatrikaAN false, the death-certificate menu item is hidden.
    QVERIFY(!open<TfOdklGridUM>()->mnuUmrList->isVisible());

    auto *tpp = open<TfOdklGridTPP>(QStringLiteral("PP"));
    select(QStringLiteral("RC1"), QStringLiteral("700101"));
    tpp->mnuTlacOhlas->trigger();
    // The notice gets the selected row's kind and stay start, not just the person.
    QCOMPARE(slips.last(), QStringLiteral("VyradPP 2018-01-01"));
    // Re-registration: the archived stay's permanent address becomes the previous one.
    tpp->mnuPrihl->trigger();
    QCOMPARE(m_launched.last(), QStringLiteral("TfPrihlaseniePP 700101"));
    QCOMPARE(previous, QStringLiteral("Dlhá 8"));
}

void tst_OdklGrid::prefill_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<bool>("prve");
    QTest::addColumn<QString>("previousObec");
    QTest::addColumn<int>("kodZastupca");
    QTest::addColumn<QString>("zastupca");
    QTest::addColumn<QString>("cisDomu");
    // The second of two stays, so it is not a first registration. The previous municipality comes
    // from nvtp_obec, and the representative comes from that stay's row.
    QTest::newRow("citizen") << "800101" << QDate(2015, 3, 1) << false << "Bratislava" << 3 << "Ján Novák st." << "12";
    // Citizenship was not given for this person, yet person.ObcanSR reads true. PrvePrihlasenie
    // and Obcianstvo are true, and zastupca stays empty although kodzastupca 2 was written.
    QTest::newRow("citizenship unknown") << "815202" << QDate(2012, 1, 1) << true << "" << 2 << "" << "3";
    // tp_bez leaves the stay without an address, so the house number and the municipality are
    // empty.
    QTest::newRow("without address") << "820303" << QDate(2013, 1, 1) << true << "" << 0 << "" << "";
}

void tst_OdklGrid::prefill()
{
    QFETCH(QString, rc1);
    QFETCH(QDate, start);
    QFETCH(bool, prve);
    QFETCH(QString, previousObec);
    QFETCH(int, kodZastupca);
    QFETCH(QString, zastupca);
    QFETCH(QString, cisDomu);
    // Derived from the last digit of rc1: "800101" gives "0001", "815202" gives "0002", "820303"
    // gives "0003", matching the seeded rows.
    const QString rc2 = QStringLiteral("000") + rc1.right(1);
    const auto p = RegistrationPrefill::read(m_dm->RAConnection(), QStringLiteral("TP"), rc1, rc2, start);
    QVERIFY(p.has_value());
    QVERIFY(p->person.ObcanSR);
    QCOMPARE(p->PrvePrihlasenie, prve);
    QCOMPARE(p->Obcianstvo, prve);
    QCOMPARE(p->previous.Obec, previousObec);
    QCOMPARE(p->family.KodZastupca, kodZastupca);
    QCOMPARE(p->family.Zastupca, zastupca);
    QCOMPARE(p->CisDomu, cisDomu);
    QCOMPARE(p->Cast, rc1 == QLatin1String("800101") ? QStringLiteral("Horná Ves") : QStringLiteral("Dolná Ves"));
    // The municipality is filled in only when the stay has an address, as shown by a house number.
    QCOMPARE(p->Obec, QString(cisDomu.isEmpty() ? QString() : QStringLiteral("Lúčky")));
    if (rc1 == QLatin1String("800101")) {
        // "10" + "977 01" + "0000000012" concatenated.
        QCOMPARE(p->CisByt + p->PSC + p->PCD, QStringLiteral("10977 010000000012"));
        QCOMPARE(p->spouse.RC1, QStringLiteral("815101"));
        QVERIFY(p->NevoliEP);
    }
    // A start one day off matches no archived stay, so read returns no value.
    QVERIFY(!RegistrationPrefill::read(m_dm->RAConnection(), QStringLiteral("TP"), rc1, rc2, start.addDays(1)));
}

QTEST_MAIN(tst_OdklGrid)
#include "tst_OdklGrid.moc"
