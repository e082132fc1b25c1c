/*
 * Tests the election notices form TfVOznamenia against an address test session opened once for
 * kObec. Before every test function, init runs registerRows, adds polling stations for districts 1
 * and 3, removes Lindar.ini and resets the election settings. Each test builds a form and opens it
 * through open(), then drives its combos, ticks and sort. It reads back the grid rows with rows(),
 * the tempozn and temp01 tables, or what a preview would print. printed() presses the preview
 * button with a ModalRunner hook standing in for the modal dialog; the hook copies one column of
 * the report's data source and the report's parameters into m_params before accepting. Choices the
 * form saves on closing are read back through VOznameniaSettings::load.
 */
#include "AddressTestSupport.h"
#include "GridModel.h"
#include "ModalRunner.h"
#include "PdfCheck.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TfVOznamenia.h"
#include "TfrSMDBGrid.h"
#include "VOznameniaSettings.h"
#include "VoterTestData.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace VoterTestData;

// The election notices: one household per address and flat, the ticks across filters and sorts,
// the print table, the polling stations and the report parameters.
class tst_VOznamenia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void oldestVoterPerHousehold();
    void ticksAcrossFilterAndSort();
    void localReferendumDistricts();
    void currentHouseholdWithoutTicks();
    void printedAddresses();
    void orientationLetterOrder();
    void parametersByKind_data();
    void parametersByKind();
    void noPollingStations();
    void minorityNotice();
    void opisListsShownVoters();
    void templateAndPictures();

private:
    // A failing statement fails the test with the session's error text; QVERIFY2 returns from this
    // helper only, so the calling test keeps running.
    void run(const QStringList &sql)
    {
        QString error;
        QVERIFY2(m_session.run(sql, &error), qPrintable(error));
    }
    // The households of the grid: RC1 in grid order.
    static QStringList rows(TfVOznamenia &form)
    {
        // Reads recordCount rows of the grid model in their current sort and filter; trimming lets
        // the tests compare with unpadded literals.
        GridModel *m = form.frSMDBGrid1->SMDBGridDataSource;
        QStringList rc;
        for (int r = 0; r < m->recordCount(); ++r)
            rc << m->value(r, QStringLiteral("RC1")).toString().trimmed();
        return rc;
    }
    // Runs the preview and returns the printed rows' given column; empty when nothing showed.
    QStringList printed(TfVOznamenia &form, const char *column = "RC")
    {
        // The hook stands in for the modal preview dialog and runs while btnPreview's click is
        // still on the stack, so values and column captured by reference stay valid there.
        QStringList values;
        ModalRunner::setHook([&](QDialog *) {
            // Reading the report's data source inside the hook gets the rows the form prepared for
            // this very preview.
            const ReportData *data = m_dm->sestava()->dataSource().get();
            for (int r = 0; r < data->rowCount(); ++r)
                values << data->value(r, data->column(QString::fromLatin1(column))).toString().trimmed();
            // When no preview dialog opens, values stays empty and m_params keeps what the
            // previous preview left.
            m_params = m_dm->sestava()->Parametry;
            return int(QDialog::Accepted);
        });
        form.btnPreview->click();
        // Removing the hook keeps later dialogs from being answered by this lambda.
        ModalRunner::setHook({});
        return values;
    }
    void open(TfVOznamenia &form)
    {
        // FormShow loads the grid; if the form asks to close instead, the recorded error dialogs,
        // joined one per line, say why.
        form.FormShow();
        QVERIFY2(!form.closeRequested(), qPrintable(m_session.dialogs->errors.join(QLatin1Char(10))));
        // A fresh tester checks the new form's model while the test drives it; init and
        // cleanupTestCase reset it before the next form.
        m_tester.reset(new QAbstractItemModelTester(form.frSMDBGrid1->SMDBGridDataSource,
                                                    QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    // Set up as the program's root by useFreshRoot; Lindar.ini, the REPORT folder and the stamp
    // picture of templateAndPictures live in it.
    QTemporaryDir m_root;
    AddressTestSession m_session;
    TfDM *m_dm = nullptr;
    TMainForm *m_form = nullptr;
    // Parameters of the last report captured by printed, read by the tests after the preview.
    QStringList m_params;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_VOznamenia::initTestCase()
{
    // The root is prepared and the templates copied from the source tree before the session opens
    // kObec with its code lists.
    TestSupport::useFreshRoot(m_root);
    QVERIFY(copyTemplates(QStringLiteral(LINDAR_SOURCE_DIR), m_root.path()));
    QString error;
    QVERIFY2(m_session.open(kObec, kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_form = m_session.form;
}

void tst_VOznamenia::cleanupTestCase()
{
    m_tester.reset();
    ModalRunner::setHook({});
    m_session.close(kObec);
    QString error;
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);
}

void tst_VOznamenia::init()
{
    m_tester.reset();
    // Each test starts by running registerRows and adding the two polling stations below.
    run(registerRows());
    // Polling stations picked by house number: district 1 in house 20, district 3 in house 30;
    // currentHouseholdWithoutTicks expects their names on the notices.
    run({"INSERT INTO okrsky(okrsok, nazvolm, idadresa) SELECT 1, 'Základná škola', idadresa FROM adresy WHERE cisdomu = 20",
         "INSERT INTO okrsky(okrsok, nazvolm, idadresa) SELECT 3, 'Kultúrny dom', idadresa FROM adresy WHERE cisdomu = 30"});
    // Removes the settings file so a choice saved by an earlier form, such as skMen or pozadie,
    // does not set up the next form.
    QFile::remove(m_root.filePath(QStringLiteral("Lindar.ini")));
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailNazov = QStringLiteral("Volebná");
    m_dm->DetailNazovSkl = QStringLiteral("Volebnej");
    m_dm->DetailNazMen = QString();
    m_dm->DetailIdKr = QStringLiteral("2");
    m_dm->Mensiny = false;
    m_dm->currentValues() = TfDMCurrentValues();
    // Kind 2 unless a test sets another; the report names checked below follow it, e.g.
    // VOzn_SJ_V2_pozadie.pts.
    m_form->Druh_Volieb = 2;
    // The first round's date and time give the parameters "5. októbra 2030", "5.10.2030" and
    // "07.00"; the second round's values appear only for kind 4.
    m_form->Datum1k = m_form->Datum_Volieb = QStringLiteral("05.10.2030");
    m_form->Cas1k = QStringLiteral("07.00");
    m_form->Datum2k = QStringLiteral("19.10.2030");
    m_form->Cas2k = QStringLiteral("08.00");
    m_form->Volby_CisByt = true;
    // Tests compare whole lists of recorded dialogs, so the lists start empty.
    m_session.dialogs->infos.clear();
    m_session.dialogs->warnings.clear();
    m_session.dialogs->errors.clear();
}

void tst_VOznamenia::oldestVoterPerHousehold()
{
    // House 30: flats "1", " 1" and "2"; two voters registered without an address.
    run({"DELETE FROM tp WHERE rc1 IN ('600101', '600102')",
         person("500101", "001", "Jedna", "Jana", "1950-01-01"), tp("500101", "001", 30, "1"),
         person("400101", "002", "Dva", "Dušan", "1940-01-01"), tp("400101", "002", 30, " 1"),
         person("600201", "0010", "Tri", "Tomáš", "1960-02-01"), tp("600201", "0010", 30, "2"),
         person("700201", "0011", "Štyri", "Šimon", "1970-02-01"), tp("700201", "0011", 30, "2"),
         person("450101", "003", "Bez", "Bohuš", "1945-01-01"), person("550101", "004", "Bez", "Bruno", "1955-01-01"),
         "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl) SELECT rc1, rc2, (SELECT idadresa FROM adresy "
         "WHERE cisdomu = 20), true, '2000-01-01' FROM osoby WHERE priezv = 'Bez'"});
    // Trace for house 30 under kind 1: flats "1" and " 1" count as one flat, whose oldest voter
    // 400101 (1940) is kept over 500101 (1950), with CisByt stored as "1"; flat "2" keeps 600201
    // (1960) over 700201 (1970); the two tp_bez voters form one household, kept as the one born
    // 1945 over the one born 1955.
    m_form->Druh_Volieb = 1;
    TfVOznamenia form;
    open(form);
    const QStringList households = rows(form);
    for (const char *kept : {"400101", "600201", "450101"})
        QVERIFY2(households.contains(QLatin1String(kept)), kept);
    for (const char *dropped : {"500101", "700201", "550101", "120616"})
        QVERIFY2(!households.contains(QLatin1String(dropped)), dropped);
    QSqlQuery q(form.database());
    QVERIFY(q.exec("SELECT CisByt FROM tempozn WHERE RC1 = '400101'") && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("1"));
    QVERIFY(q.exec("SELECT count(*) FROM tempozn WHERE IdAdresa = (SELECT idadresa FROM adresy WHERE cisdomu = 30) "
                   "OR IdAdresa IS NULL") && q.next());
    QCOMPARE(q.value(0).toInt(), 3);
    // The title takes kind 1's wording and Datum_Volieb.
    QCOMPARE(form.windowTitle(),
             QStringLiteral("Oznámenia o čase a mieste konania volieb do Národnej rady SR dňa 05.10.2030"));
}

void tst_VOznamenia::ticksAcrossFilterAndSort()
{
    TfVOznamenia form;
    open(form);
    GridModel *m = form.frSMDBGrid1->SMDBGridDataSource;
    // Households (kind 2): A house 10, G house 10? one per address: house 10 A/B/G -> the oldest.
    const QStringList all = rows(form);
    QCOMPARE(all.size(), 3);   // houses 10, 20 and 30
    // Ticks all three households; tickedKeys holds RC1/RC2 keys, as findKey's "600101/0008" shows.
    form.btnVybratVsetko->click();
    QCOMPARE(m->tickedKeys().size(), 3);
    // The district filter takes the current household's district (3) and keeps only the tick it
    // shows; switching it off does not bring the others back.
    form.frSMDBGrid1->SMDBGrid->setCurrentRow(m->findKey(QStringLiteral("600101/0008")));
    form.AComboBoxFilter->setCurrentIndex(3);
    form.filterChange();
    QCOMPARE(form.AComboBoxOkrsok->currentText(), QStringLiteral("3"));
    QCOMPARE(rows(form), QStringList{"600101"});
    QCOMPARE(m->tickedKeys(), QStringList{"600101/0008"});
    form.AComboBoxFilter->setCurrentIndex(0);
    form.filterChange();
    QCOMPARE(rows(form).size(), 3);
    QCOMPARE(m->tickedKeys(), QStringList{"600101/0008"});
    // Sorting clears the ticks; a second click on "Súp.č." sorts descending.
    form.titleClick(3);
    QCOMPARE(m->tickedKeys(), QStringList());
    QCOMPARE(form.SortType, 1);
    form.titleClick(3);
    QCOMPARE(form.SortType, 2);
    // Descending by house number puts house 30 in row 0.
    QCOMPARE(m->value(0, QStringLiteral("CisDomu")).toInt(), 30);
}

void tst_VOznamenia::localReferendumDistricts()
{
    // The districts come from the voters of the election's register, not from the households
    // taken: a local referendum offers the district where only a foreigner lives (house 40), and
    // choosing it shows no household. A national election does not offer it.
    run({"INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, cisorien, pcd, okrsok) VALUES"
         " ('524343', '0001', 40, '0002', 4, '4', 5)",
         "UPDATE ctp SET idadresa = (SELECT idadresa FROM adresy WHERE cisdomu = 40) WHERE rc1 = '750101'"});
    // The district combo's items in order, i.e. the districts offered for filtering.
    auto offered = [](TfVOznamenia &form) {
        QStringList items;
        for (int i = 0; i < form.AComboBoxOkrsok->count(); ++i)
            items << form.AComboBoxOkrsok->itemText(i);
        return items;
    };
    // Kind 1 offers only districts 1 and 3; kind 7 also offers 5, the district of house 40, where
    // the foreigner 750101 now lives through ctp.
    m_form->Druh_Volieb = 1;
    {
        TfVOznamenia form;
        open(form);
        QCOMPARE(offered(form), (QStringList{"1", "3"}));
    }
    m_form->Druh_Volieb = 7;
    TfVOznamenia form;
    open(form);
    QCOMPARE(offered(form), (QStringList{"1", "3", "5"}));
    // The foreigner adds no household: the grid still holds houses 10, 20 and 30.
    QCOMPARE(rows(form).size(), 3);
    form.AComboBoxFilter->setCurrentIndex(3);
    form.filterChange();
    // Choosing district 5 and applying the filter leaves the grid empty.
    form.AComboBoxOkrsok->setCurrentIndex(form.AComboBoxOkrsok->findText(QStringLiteral("5")));
    form.applyFilter();
    QCOMPARE(rows(form), QStringList());
}

void tst_VOznamenia::printedAddresses()
{
    // The household's and the polling station's addresses as printed: house 20 (district 1's
    // polling station) stands on a place without a street name, house 30 on Hlavná 3.
    run({"INSERT INTO ulice(idulica, nazulica, typu, idcobce, lenaco) VALUES ('0003', '', 'U', '0001', false)",
         "UPDATE adresy SET idulice = '0003', cisorien = NULL WHERE cisdomu = 20"});
    // House 20 now lies on street 0003 with an empty name and has no orientation number, so its
    // address prints without a street part.
    TfVOznamenia form;
    open(form);
    form.titleClick(3);   // houses 10, 20, 30
    form.btnVybratVsetko->click();
    // With all three ticked, rows print in grid order. For VM_Adresa, houses 10 and 20 get
    // district 1's station in house 20, and house 30 gets district 3's station in house 30.
    QCOMPARE(printed(form, "TP_Adresa"),
             (QStringList{"Hlavná 1, Centrum, súp. č. 10", "Centrum, súp. č. 20", "Hlavná 3, Centrum, súp. č. 30"}));
    QCOMPARE(printed(form, "VM_Adresa"),
             (QStringList{"Centrum, súp. č. 20", "Centrum, súp. č. 20", "Hlavná 3, Centrum, súp. č. 30"}));
}

void tst_VOznamenia::orientationLetterOrder()
{
    // Sorted by the address, Hlavná 1A (house 40) comes after Hlavná 1 (house 10).
    run({"INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, pcd, okrsok) VALUES"
         " ('524343', '0001', 40, '0001', 1, 'A', '4', 1)",
         voterH().at(0), tp("700101", "0007", 40)});
    // House 40 carries orientation number 1 with letter A on street 0001, and one voter of voterH
    // is registered there.
    TfVOznamenia form;
    open(form);
    // Column 4 sorts by address: Hlavná 1, Hlavná 1A, Hlavná 3, and house 20 last.
    form.titleClick(4);
    GridModel *m = form.frSMDBGrid1->SMDBGridDataSource;
    QStringList houses;
    for (int r = 0; r < m->recordCount(); ++r)
        houses << m->value(r, QStringLiteral("CisDomu")).toString();
    QCOMPARE(houses, (QStringList{"10", "40", "30", "20"}));
}

void tst_VOznamenia::currentHouseholdWithoutTicks()
{
    TfVOznamenia form;
    open(form);
    form.titleClick(3);   // houses 10, 20, 30
    // Nothing is ticked, so the preview prints only the current row 1, house 20.
    form.frSMDBGrid1->SMDBGrid->setCurrentRow(1);
    QCOMPARE(printed(form, "TP_CisDomu"), QStringList{"20"});
    // Ticked households print in grid order, with their polling station.
    GridModel *m = form.frSMDBGrid1->SMDBGridDataSource;
    // Ticked out of order, rows 2 and 0 still print as rows 0 then 2.
    m->setTicked(2, true);
    m->setTicked(0, true);
    QCOMPARE(printed(form, "TP_CisDomu"), (QStringList{"10", "30"}));
    QCOMPARE(printed(form, "NazVolM"), (QStringList{"Základná škola", "Kultúrny dom"}));
    QSqlQuery q(form.database());
    // The print table temp01 is empty again after the previews.
    QVERIFY(q.exec("SELECT count(*) FROM temp01") && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void tst_VOznamenia::parametersByKind_data()
{
    // Each row expects the whole parameter list in order. Kind 3 adds "Trnavského" after the long
    // date. Kind 4 adds the second round's long date and time after the first long date, and its
    // short date after the first short date. Every list ends with the municipality and two empty
    // values.
    QTest::addColumn<int>("druh");
    QTest::addColumn<QStringList>("params");
    QTest::newRow("municipal") << 2
                               << QStringList{"Volebná", "07.00", "Volebnej", "5. októbra 2030", "5.10.2030", "Volebná",
                                              "", ""};
    QTest::newRow("regional") << 3
                              << QStringList{"Volebná", "07.00", "Volebnej", "5. októbra 2030", "Trnavského", "5.10.2030",
                                             "Volebná", "", ""};
    QTest::newRow("president") << 4
                               << QStringList{"Volebná", "07.00", "Volebnej", "5. októbra 2030", "19. októbra 2030",
                                              "08.00", "5.10.2030", "19.10.2030", "Volebná", "", ""};
}

void tst_VOznamenia::parametersByKind()
{
    QFETCH(int, druh);
    QFETCH(QStringList, params);
    m_form->Druh_Volieb = druh;
    TfVOznamenia form;
    open(form);
    // At least one household must print, so the hook ran and m_params holds this kind's parameters
    // rather than an earlier row's.
    QVERIFY(!printed(form).isEmpty());
    QCOMPARE(m_params, params);
    // The report follows the kind, e.g. druh 3 gives "REPORT\VOzn_SJ_V3_pozadie.pts".
    QCOMPARE(m_dm->sestava()->ReportName, QStringLiteral("REPORT\\VOzn_SJ_V%1_pozadie.pts").arg(druh));
}

void tst_VOznamenia::noPollingStations()
{
    // With okrsky empty, the preview is refused with an info message and no dialog opens, so
    // printed returns an empty list.
    run({"DELETE FROM okrsky"});
    TfVOznamenia form;
    open(form);
    QCOMPARE(printed(form), QStringList());
    QCOMPARE(m_session.dialogs->infos, QStringList{"Číselník volebných miestností je prázdny !"});
}

void tst_VOznamenia::minorityNotice()
{
    // A municipality with a minority: four forms; the minority names of the municipality, the
    // part and the polling station, the Slovak name of a street without one.
    run({"UPDATE ocu SET mensiny = true", "UPDATE castiobc SET nazcobcemen = 'Központ'",
         "UPDATE okrsky SET nazvolmmen = 'Iskola' WHERE okrsok = 1"});
    // The database flags and m_dm's flag and minority name are both set before the form opens.
    m_dm->Mensiny = true;
    m_dm->DetailNazMen = QStringLiteral("Választó");
    TfVOznamenia form;
    open(form);
    // With minorities the form combo has four entries; index 3 picks the M2 report while the
    // background picture stays the M1 one.
    QCOMPARE(form.AComboBoxTlacivo->count(), 4);
    form.AComboBoxTlacivo->setCurrentIndex(3);
    form.tlacivoChange();
    QCOMPARE(form.PanelRepNazov->text(), QStringLiteral("REPORT\\VOzn_M2_V2_pozadie.pts"));
    QCOMPARE(form.pozadiePath(), QStringLiteral("REPORT\\VOzn_M1_V2_pozadie.jpg"));
    form.titleClick(3);
    form.frSMDBGrid1->SMDBGrid->setCurrentRow(1);   // house 20, district 1
    QCOMPARE(printed(form, "TP_Cast_Men"), QStringList{"Központ"});
    QCOMPARE(printed(form, "NazVolM_Men"), QStringList{"Iskola"});
    QCOMPARE(printed(form, "TP_Obec_Men"), QStringList{"Választó"});
    // House 20's street has no minority name, so the Slovak "Krátka" is printed in its place.
    QCOMPARE(printed(form, "TP_Ulica_Men"), QStringList{"Krátka"});
    // The first report parameter becomes the municipality's minority name.
    QCOMPARE(m_params.first(), QStringLiteral("Választó"));
    // Closing the form saves the chosen form index 3 as skMen.
    form.done(QDialog::Rejected);
    QCOMPARE(VOznameniaSettings::load().skMen, 3);
}

void tst_VOznamenia::opisListsShownVoters()
{
    TfVOznamenia form;
    open(form);
    // Index 1 is the listing form: it has no original form, background or stamp, so those controls
    // are off.
    form.AComboBoxTlacivo->setCurrentIndex(1);
    form.tlacivoChange();
    QVERIFY(!form.rbOriginalTlacivo->isEnabled() && !form.rbOriginalTlacivo->isChecked());
    QVERIFY(!form.btnPozadie->isEnabled() && !form.btnPeciatka->isEnabled());
    form.AComboBoxFilter->setCurrentIndex(3);
    form.filterChange();
    form.AComboBoxOkrsok->setCurrentIndex(form.AComboBoxOkrsok->findText(QStringLiteral("1")));
    // The district 1 filter leaves two voters, and the filter is described in the last parameter.
    form.applyFilter();
    const QStringList rcs = printed(form, "RC");
    QCOMPARE(rcs.size(), 2);
    QCOMPARE(m_params, (QStringList{"Obec", "Volebná", "Voľby do orgánov samosprávy obcí dňa 05.10.2030",
                                    "Opis zoznamu voličov", "Podmnožina: Okrsok = 1"}));
    // The listing's page prints the voters shown: their birth numbers are on it.
    QTemporaryDir out;
    // The second preview exports the prepared layout to PDF inside the hook, so the printed page
    // itself is searched for each RC printed before.
    const QString pdf = out.filePath(QStringLiteral("opis.pdf"));
    ModalRunner::setHook([&](QDialog *) {
        ReportPainter::exportPdf(*m_dm->sestava()->prepareLayout(), pdf);
        return int(QDialog::Accepted);
    });
    form.btnPreview->click();
    ModalRunner::setHook({});
    const QString text = PdfCheck::flat(pdf);
    for (const QString &rc : rcs)
        QVERIFY2(!rc.isEmpty() && text.contains(rc), qPrintable(rc + QStringLiteral(" missing in ") + text));
    form.done(QDialog::Rejected);
    // Closing after the listing saves skMen as 0.
    QCOMPARE(VOznameniaSettings::load().skMen, 0);
}

void tst_VOznamenia::templateAndPictures()
{
    // The settings are saved before the form opens, so the form starts from them.
    VOznameniaSettings s;
    s.pozadie = 1;
    s.skMen = 2;   // no minority here: the state-language form
    s.peciatka = true;
    s.save();
    TfVOznamenia form;
    open(form);
    QCOMPARE(form.AComboBoxTlacivo->currentIndex(), 0);
    // pozadie 1 checks the original-form radio, which selects the report without background
    // (bezpoz) and disables the background button.
    QVERIFY(form.rbOriginalTlacivo->isChecked());
    QCOMPARE(form.PanelRepNazov->text(), QStringLiteral("REPORT\\VOzn_SJ_V2_bezpoz.pts"));
    QVERIFY(!form.btnPozadie->isEnabled());
    // No stamp picture: the box is off and disabled; with the picture it can be ticked.
    QVERIFY(!form.chkPeciatka->isEnabled() && !form.chkPeciatka->isChecked());
    // Writes a one-byte stamp picture; testObrazky checks the pictures again, so the box becomes
    // enabled.
    QDir().mkpath(m_root.filePath(QStringLiteral("REPORT")));
    QFile stamp(m_root.filePath(QStringLiteral("REPORT/peciatka_obce.jpg")));
    QVERIFY(stamp.open(QIODevice::WriteOnly));
    stamp.write("x");
    stamp.close();
    form.testObrazky();
    QVERIFY(form.chkPeciatka->isEnabled());
    form.chkPeciatka->setChecked(true);
    printed(form);
    // The seventh parameter carries the stamp picture's file name.
    QCOMPARE(m_params.value(6), QStringLiteral("peciatka_obce.jpg"));
    // Plain paper switches to the background report and its picture.
    form.rbCistyPapier->click();
    QCOMPARE(form.PanelRepNazov->text(), QStringLiteral("REPORT\\VOzn_SJ_V2_pozadie.pts"));
    QCOMPARE(form.pozadiePath(), QStringLiteral("REPORT\\VOzn_SJ_V2_pozadie.jpg"));
    // Closing saves pozadie 0 for plain paper and the ticked stamp.
    form.done(QDialog::Rejected);
    const VOznameniaSettings saved = VOznameniaSettings::load();
    QCOMPARE(saved.pozadie, 0);
    QVERIFY(saved.peciatka);
    // Removed so that later tests start without a stamp picture.
    QFile::remove(stamp.fileName());
}

QTEST_MAIN(tst_VOznamenia)
#include "tst_VOznamenia.moc"
