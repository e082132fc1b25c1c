/*
 * Tests the TfVolici voters picker over an address session opened once per test case, with its
 * rows reset to registerRows and its current values cleared before each test. The open helper sets
 * the election kind and date on the data module, shows the form and attaches a
 * QAbstractItemModelTester to the grid model, so a broken model invariant fails the running test.
 * listed collects the RC1 column of every grid row, sorted, so comparisons ignore grid order.
 * Modal runs go through ModalRunner hooks and printing through ListPrinter hooks, each cleared
 * after use so later tests run unhooked.
 */
#include "AddressTestSupport.h"
#include "FilterHeader.h"
#include "GridModel.h"
#include "ListPrinter.h"
#include "ModalRunner.h"
#include "TfVolici.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"
#include "VoterTestData.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>

using namespace VoterTestData;

// The voters picker: who is listed by kind and age, the place it opens on, OK and Koniec,
// sorting, the marked rows and the print's subset.
class tst_Volici : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void votersByKind_data();
    void votersByKind();
    void opensOnTypedNumberAndReturnsIt();
    void koniecKeepsCallersNumber();
    void sortByHouseDescending();
    void sentencedRowsMaroon();
    void printsFilteredSubset();

private:
    QStringList listed(TfVolici &form)
    {
        QStringList rc;
        GridModel *m = form.frSMDBGrid1->SMDBGridDataSource;
        for (int r = 0; r < m->recordCount(); ++r)
            rc << m->text(r, m->query().columnIndex(QStringLiteral("RC1")));
        rc.sort();
        return rc;
    }
    void open(TfVolici &form, int druh)
    {
        m_dm->Current_DruhVolby = druh;
        m_dm->Current_DatumVolby = kDen;
        form.FormShow();
        // reset drops the tester of any earlier open; the tester is made after FormShow, so it
        // watches the model as filled for this kind and date.
        m_tester.reset(new QAbstractItemModelTester(form.frSMDBGrid1->SMDBGridDataSource,
                                                    QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    QTemporaryDir m_root;
    AddressTestSession m_session;
    TfDM *m_dm = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_Volici::initTestCase()
{
    // Each run works in a fresh root; a failed open reports the session's error text.
    TestSupport::useFreshRoot(m_root);
    QString error;
    QVERIFY2(m_session.open(kObec, kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
}

void tst_Volici::cleanupTestCase()
{
    // Hooks are cleared before the session closes so no test's hook outlives the case.
    ListPrinter::install({});
    ModalRunner::setHook({});
    m_session.close(kObec);
    QString error;
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);
}

void tst_Volici::init()
{
    QString error;
    QVERIFY2(m_session.run(registerRows(), &error), qPrintable(error));
    // Clearing the current values keeps a birth number from an earlier test from choosing the
    // start row; koniecKeepsCallersNumber's empty Current_RC1 check rests on this.
    m_dm->currentValues() = TfDMCurrentValues();
    m_dm->btn_OK = true;
}

void tst_Volici::votersByKind_data()
{
    QTest::addColumn<int>("druh");
    QTest::addColumn<QStringList>("voters");
    // A turns 18 on the day and is listed, B a day later is not; the foreigner G only for the
    // municipal and regional elections (not the local referendum).
    const QStringList citizens{"125615", "600101", "600102", "800101", "800102", "800103"};
    QStringList withG = citizens;
    withG << "750101";
    // Sorted because listed returns its numbers sorted.
    withG.sort();
    QTest::newRow("national") << 1 << citizens;
    QTest::newRow("municipal") << 2 << withG;
    QTest::newRow("regional") << 3 << withG;
    QTest::newRow("local referendum") << 7 << citizens;
}

void tst_Volici::votersByKind()
{
    QFETCH(int, druh);
    QFETCH(QStringList, voters);
    TfVolici form;
    open(form, druh);
    QCOMPARE(listed(form), voters);
    // The title must match titleText for the same kind and day.
    QCOMPARE(form.windowTitle(), TfVolici::titleText(druh, kDen));
}

void tst_Volici::opensOnTypedNumberAndReturnsIt()
{
    // rc2 carries a trailing space; it is compared trimmed after the call.
    QString rc1 = QStringLiteral("800102"), rc2 = QStringLiteral("0004 ");
    QString surname;
    // The hook stands in for the modal loop: it rejects when the grid is not on 800102/0004, so a
    // wrong start row shows as picked being false; otherwise it clicks OK and returns the form's
    // result.
    ModalRunner::setHook([](QDialog *d) {
        auto *form = qobject_cast<TfVolici *>(d);
        form->FormShow();
        GridModel *m = form->frSMDBGrid1->SMDBGridDataSource;
        // The grid stands on the typed voter; OK takes it.
        const int row = form->frSMDBGrid1->currentRow();
        if (m->value(row, QStringLiteral("RC")).toString() != QLatin1String("800102/0004"))
            return int(QDialog::Rejected);
        form->frButtons1->btnOK->click();
        return form->result();
    });
    // rc1 and rc2 go in as the typed number and come back as the chosen one; the callback reads
    // Priezv from the form before it closes.
    const bool picked = TfVolici::vyber(nullptr, 2, kDen, rc1, rc2, [&](const TfVolici &f) {
        surname = f.value(QStringLiteral("Priezv")).toString().trimmed();
    });
    // The hook is cleared before any check, so a failing check does not leave it installed.
    ModalRunner::setHook({});
    QVERIFY(picked);
    QCOMPARE(rc1, QStringLiteral("800102"));
    QCOMPARE(rc2.trimmed(), QStringLiteral("0004"));
    QCOMPARE(surname, QStringLiteral("Eliáš"));

    // An unlisted number (B is not 18 yet) leaves the grid on its first row.
    TfVolici form;
    // The start number comes from the data module here, not from vyber's arguments.
    m_dm->Current_RC1 = QStringLiteral("120616");
    m_dm->Current_RC2 = QStringLiteral("0002");
    open(form, 2);
    QCOMPARE(form.frSMDBGrid1->currentRow(), 0);
}

void tst_Volici::koniecKeepsCallersNumber()
{
    QString rc1 = QStringLiteral("600102"), rc2 = QStringLiteral("0009");
    ModalRunner::setHook([](QDialog *d) {
        auto *form = qobject_cast<TfVolici *>(d);
        form->FormShow();
        // Koniec is clicked with row 0 current: rc1 must stay the caller's and Current_RC1 must
        // stay empty, so Koniec writes neither.
        form->frSMDBGrid1->SMDBGrid->setCurrentRow(0);
        form->frButtons1->btnKoniec->click();
        return form->result();
    });
    QVERIFY(!TfVolici::vyber(nullptr, 1, kDen, rc1, rc2));
    ModalRunner::setHook({});
    QCOMPARE(rc1, QStringLiteral("600102"));
    QCOMPARE(m_dm->Current_RC1, QString());
}

void tst_Volici::sortByHouseDescending()
{
    TfVolici form;
    open(form, 1);
    // Two clicks on column 3 give SortType 2, descending by CisDomu: houses run from 30 on the
    // first row down to 10 on the last.
    form.titleClick(3);
    form.titleClick(3);
    QCOMPARE(form.SortType, 2);
    GridModel *m = form.frSMDBGrid1->SMDBGridDataSource;
    QCOMPARE(m->value(0, QStringLiteral("CisDomu")).toInt(), 30);
    QCOMPARE(m->value(m->recordCount() - 1, QStringLiteral("CisDomu")).toInt(), 10);
    QCOMPARE(form.frButtons1->LabelFindRecordText->text(), QStringLiteral("Hľadaj v stĺpci \"Súp.č.\""));
}

void tst_Volici::sentencedRowsMaroon()
{
    // Kind 2 first, then kind 1, each on a new form: only kind 2 colours the sentenced voter's
    // row.
    for (int druh : {2, 1}) {
        TfVolici form;
        open(form, druh);
        GridModel *m = form.frSMDBGrid1->SMDBGridDataSource;
        form.frSMDBGrid1->SMDBGrid->setCurrentRow(0);
        const int row = m->findKey(QStringLiteral("800101/0003"));
        QVERIFY(row >= 0);
        const QVariant color = m->data(m->index(row, 0), Qt::ForegroundRole);
        if (druh == 2)
            QCOMPARE(color.value<QColor>(), QColor(128, 0, 0));
        else
            QVERIFY(!color.isValid() || color.value<QColor>() != QColor(128, 0, 0));
    }
}

void tst_Volici::printsFilteredSubset()
{
    ListPrintRequest printed;
    ListPrinter::install([&](const ListPrintRequest &r) { printed = r; });
    TfVolici form;
    open(form, 1);
    form.btnFilterClick();
    FilterHeader *header = form.frSMDBGrid1->SMDBGrid->filterHeader();
    // Column 0 filters by "Nov" and column 5 by "3"; the subset text below shows they reach the
    // print as Pr_Meno LIKE '%Nov%' AND Okrsok=3, leaving only 600101.
    header->setFilterText(0, QStringLiteral("Nov"));
    header->setFilterText(5, QStringLiteral("3"));
    form.frSMDBGrid1->applyFilters();
    QCOMPARE(listed(form), QStringList{"600101"});
    form.mnuPrint->trigger();
    QCOMPARE(printed.templateFile, QStringLiteral("REPORT\\Volici_Opis.pts"));
    QCOMPARE(printed.title, QStringLiteral("Zoznam voličov"));
    QCOMPARE(printed.params, (QStringList{"Voľby do Národnej rady SR dňa 15.06.2030", "Opis zoznamu voličov",
                                          "Podmnožina: Pr_Meno LIKE '%Nov%' AND Okrsok=3"}));

    // A referendum's list without a filter: its own wording and an empty subset.
    TfVolici referendum;
    // Kind 6 with no filter: the third parameter is an empty string, not dropped.
    open(referendum, 6);
    referendum.mnuPrint->trigger();
    QCOMPARE(printed.params, (QStringList{"Referendum dňa 15.06.2030",
                                          "Opis zoznamu oprávnených občanov na hlasovanie v referende", QString()}));
    ListPrinter::install({});
}

QTEST_MAIN(tst_Volici)
#include "tst_Volici.moc"
