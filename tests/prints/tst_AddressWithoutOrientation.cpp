/*
 * Runs the program's own list commands, wizards, resident card and overview print against a
 * fixture municipality. The fixture has a house without an orientation number and several March
 * 2023 changes with a missing piece of address. initTestCase builds the schema from the code-list
 * and register SQL, copies three report templates into a fresh root, sets the data module's
 * municipality details and installs the event and print wiring. init resets the recorded dialogs
 * before each test. launch hooks the modal runner to catch the wizard a menu action opens and runs
 * the checks on it while it is shown. The results are read back from stored columns, the card, the
 * report's data source and the text of an exported PDF.
 */
#include "EventsWiring.h"
#include "GridModel.h"
#include "ListCommands.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "PdfCheck.h"
#include "PrintAkcie.h"
#include "PrintsWiring.h"
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "SchemaTestSupport.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfHlasenieZmien.h"
#include "TfKarta.h"
#include "TfPrihlaseniePP.h"
#include "TfPrihlasenieTP.h"
#include "TfTP.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrSMDBGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// A house without an orientation number: the piece is missing, an empty text, through the
// wizards that read a previous address, the stored columns, the card and the overview print; the
// overview of changes prints any address with a missing piece with single spaces.
class tst_AddressWithoutOrientation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void moveWithinTheMunicipality();
    void temporaryStayContinued();
    void overviewWithMissingPieces_data();
    void overviewWithMissingPieces();

private:
    // Triggers the list's command and runs `check` on the wizard it opens.
    template <class Wizard> void launch(QAction *item, const std::function<void(Wizard &)> &check);
    // Runs a single-value query on the data module's connection and returns the result as text.
    QString value(const QString &sql) { return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql); }

    // The fresh root holds the copied report templates and every exported PDF.
    QTemporaryDir m_root;
    // Owns the municipality fixture for the whole test case; cleanupTestCase resets it after
    // clearing the hook and the commands.
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Created once for the test case; init clears its errors and warnings and sets its answer to
    // Yes before each test.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

const QString kKod = QStringLiteral("526384");

// Each code-list row is deleted before it is inserted, so a leftover row from an earlier run
// cannot cause a duplicate key. The register SQL below switches session_replication_role to
// replica while it inserts, which in PostgreSQL stops triggers from firing.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '526384'",
    "DELETE FROM okresy WHERE idokres = '996'",
    "INSERT INTO okresy(idokres, nazsks, nazpls, akr) VALUES ('996', 'Lehotský', 'Lehotský', 'LH')",
    "INSERT INTO obce(idobce, nazpls, idokres) VALUES ('526384', 'Dolná Lehota', '996')",
};

// Hlavná 12/3 and Hlavná 14 (no orientation number) in the part Centrum. Mrkva lives at Hlavná 14
// with permanent residence, Repa there with a temporary one.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa) VALUES ('526384', 1)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Centrum', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '526384', '0001', 12, '0001', 3, '03601'), (2, '526384', '0001', 14, '0001', NULL, '03601'),"
    " (3, '526384', '0001', 16, NULL, NULL, '03601')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, pohlavie, rodstav, obcansr, svojpravny, tp, pp) VALUES"
    " ('800101', '1007', 'Mrkva', 'Ján', '1980-01-01', 'M', '1', true, true, true, false),"
    " ('705101', '1000', 'Repa', 'Lea', '1970-01-01', 'Z', '1', true, true, false, true)",
    "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl, prvetp) VALUES ('800101', '1007', 2, false, '2000-01-01', true)",
    "INSERT INTO pp(rc1, rc2, idadresa, datprihl, pp_do, tp_obec) VALUES"
    " ('705101', '1000', 2, '2020-01-01', '2021-01-01', 'Žilina')",
    // The changes of March 2023, each with a piece of an address missing: Kapusta moved to
    // Hlavná 12/3 from Hlavná 14, Cesnak from Centrum 7 (no street) to Centrum 16 (no street);
    // Cibuľa came from Vienna (no district), Zeler from Žilina (no state); Petržlen left Centrum 16
    // for Brno (no district).
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, pohlavie, rodstav, obcansr, svojpravny, tp, pp) VALUES"
    " ('600101', '0011', 'Kapusta', 'Karol', '1960-01-01', 'M', '1', true, true, true, false),"
    " ('610101', '0012', 'Cesnak', 'Cyril', '1961-01-01', 'M', '1', true, true, true, false),"
    " ('625101', '0013', 'Cibuľa', 'Cecília', '1962-01-01', 'Z', '1', true, true, true, false),"
    " ('630101', '0014', 'Zeler', 'Zdenko', '1963-01-01', 'M', '1', true, true, true, false)",
    "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl, prvetp, prtp_obec, prtp_okres, prtp_stat, prtp_zahr,"
    " prtp_ulica, prtp_cisorien, prtp_cisdomu, prtp_cast) VALUES"
    " ('600101', '0011', 1, false, '2023-03-01', false, 'Dolná Lehota', 'Lehotský', NULL, false, 'Hlavná', '', '14',"
    "  'Centrum'),"
    " ('610101', '0012', 3, false, '2023-03-02', false, 'Dolná Lehota', 'Lehotský', NULL, false, NULL, NULL, '7',"
    "  'Centrum'),"
    " ('625101', '0013', 3, false, '2023-03-03', false, 'Wien', NULL, 'Rakúska republika', true, 'Ringstraße', '3',"
    "  '12', NULL),"
    " ('630101', '0014', 3, false, '2023-03-05', false, 'Žilina', 'Žilina', '', false, NULL, NULL, NULL, NULL)",
    "INSERT INTO vyradtp(rc1, rc2, priezv, meno, datnar, pohlavie, obcansr, tp_datprihl, tp_datskonc, tp_obec,"
    " tp_okres, tp_cast, tp_cisdomu, tp_ulica, nvtp_obec, nvtp_okres, nvtp_stat, nvtp_zahr) VALUES"
    " ('640101', '0015', 'Petržlen', 'Pavol', '1964-01-01', 'M', true, '2000-01-01', '2023-03-04', 'Dolná Lehota',"
    "  'Lehotský', 'Centrum', 16, NULL, 'Brno', NULL, 'Česká republika', true)",
    "SET session_replication_role = DEFAULT",
};

// Today's date, in the dd.MM.yyyy form that the date edits take.
const QString kDnes = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

// The residents list of the kind, shown and standing on the person.
void showListOn(TfTP &list, const QString &kind, const QString &rc1)
{
    list.DruhPob = kind;
    list.show();
    // Pending events are processed after show, before the grid model is searched.
    QApplication::processEvents();
    GridModel *m = list.frSMDBGrid1->SMDBGridDataSource;
    // Moves the grid's current row to the row whose RC1 matches, so the list's menu commands act
    // on that person.
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(m->locate({QStringLiteral("RC1")}, {rc1}, false));
}

} // namespace

void tst_AddressWithoutOrientation::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    QDir root(m_root.path());
    // The report engine is later pointed at this root, so the templates go under DEFAULT/REPORT
    // inside it.
    QVERIFY(root.mkpath(QStringLiteral("DEFAULT/REPORT")));
    for (const char *name : {"hlasenie-stahov.pts", "hlasenie-prihl.pts", "hlasenie-odhl.pts"})
        QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/") + QLatin1String(name),
                            root.filePath(QStringLiteral("DEFAULT/REPORT/") + QLatin1String(name))));
    // Points the report engine at the fresh root that holds the copied templates and not at the
    // source tree.
    fDM->sestava()->setRoot(m_root.path());
    TfDM *dm = m_fixture->dm;
    dm->DetailId = kKod;
    dm->DetailNazov = QStringLiteral("Dolná Lehota");
    dm->DetailStatut = QStringLiteral("Obec");
    dm->DetailEdit = true;
    dm->Obyv512_Od = QStringLiteral("2012");
    // The command registry is cleared before the wiring installs its commands, so the lists carry
    // only the commands installed here.
    ListCommands::clear();
    // The program's own wiring, as apps/Lindar/main.cpp runs it.
    EventsWiring::install({});
    PrintsWiring::install();
}

void tst_AddressWithoutOrientation::cleanupTestCase()
{
    ModalRunner::setHook({});
    ListCommands::clear();
    m_fixture.reset();
    delete m_dialogs;
}

void tst_AddressWithoutOrientation::init()
{
    m_dialogs->errors.clear();
    m_dialogs->warnings.clear();
    m_dialogs->answer = QMessageBox::Yes;
    fDM->btn_OK = false;
}

// The hook answers every modal dialog. Only a dialog of the requested wizard type is shown, made
// active, checked and hidden again. Every dialog, matched or not, is answered Rejected.
template <class Wizard> void tst_AddressWithoutOrientation::launch(QAction *item, const std::function<void(Wizard &)> &check)
{
    bool shown = false;
    ModalRunner::setHook([&](QDialog *d) {
        if (auto *w = qobject_cast<Wizard *>(d)) {
            shown = true;
            w->show();
            QApplication::setActiveWindow(w);
            check(*w);
            w->hide();
        }
        return int(QDialog::Rejected);
    });
    item->trigger();
    // The hook is cleared right after the action, so dialogs that come later in the test are not
    // caught.
    ModalRunner::setHook({});
    // Fails when the action never opened a wizard of the expected type.
    QVERIFY(shown);
}

// "Sťahovanie v obci" of the residents list for a resident of Hlavná 14: the previous address
// shows no orientation number, none is stored, the card shows none and the overview of moves
// prints "Hlavná, Centrum 14".
void tst_AddressWithoutOrientation::moveWithinTheMunicipality()
{
    TfTP list;
    showListOn(list, QStringLiteral("TP"), QStringLiteral("800101"));
    QVERIFY(list.mnuStahObci->isVisible());

    launch<TfPrihlasenieTP>(list.mnuStahObci, [&](TfPrihlasenieTP &w) {
        // The wizard opens on page index 1, where the move date is entered.
        QCOMPARE(w.currentIndex(), 1);
        w.frDatum1->EditDadozDatum->setText(kDnes);
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageAdresaPred);
        const TfrAdresaPred *pred = w.frAdresaPred1;
        QCOMPARE(pred->EditDadozNazUlica->text(), QStringLiteral("Hlavná"));
        QCOMPARE(pred->EditDadozCisDomu->text(), QStringLiteral("14"));
        // A NULL orientation number must show as an empty edit, not as 0.
        QCOMPARE(pred->EditDadozCisOrien->text(), QString());
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageAdresa);
        TfrAdresa *a = w.frAdresa1;
        a->AComboBoxNazUlica->setCurrentIndex(a->AComboBoxNazUlica->findText(QStringLiteral("Hlavná")));
        a->AComboBoxCObce->setCurrentIndex(a->AComboBoxCObce->findText(QStringLiteral("Centrum")));
        a->EditDadozCisDomu->setText(QStringLiteral("12"));
        a->EditDadozCisOrien->setText(QStringLiteral("3"));
        // Clicks Next at most ten times to reach the final page. A page that refuses to advance
        // then fails the comparison below instead of looping forever.
        for (int i = 0; i < 10 && w.pageWidget(w.currentIndex()) != w.JvWzrdIntrPageKoniec; ++i)
            w.button(WizardBase::NextButton)->click();
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageKoniec);
    });
    // The resident's row must now point to address 1, which is Hlavná 12/3, and keep the previous
    // street and house number. The previous orientation number must be NULL: btrim turns blanks
    // into an empty string, which is not NULL, so only a real NULL gives 'NULL' here.
    QCOMPARE(value(QStringLiteral("SELECT idadresa || '|' || coalesce(prtp_ulica, '?') || '|' || coalesce(prtp_cisdomu, '?')"
                                  " || '|' || coalesce(btrim(prtp_cisorien), 'NULL') FROM tp WHERE rc1 = '800101'")),
             QStringLiteral("1|Hlavná|14|NULL"));

    // The card for the same person must show the previous house number with an empty orientation
    // number.
    TfKarta karta(nullptr, false);
    karta.RC1 = QStringLiteral("800101");
    karta.RC2 = QStringLiteral("1007");
    karta.From = QStringLiteral("TP");
    karta.show();
    QApplication::processEvents();
    QCOMPARE(karta.frAdresaPred1->EditDadozCisDomu->text(), QStringLiteral("14"));
    QCOMPARE(karta.frAdresaPred1->EditDadozCisOrien->text(), QString());
    karta.close();

    // "Tlačové zostavy > Prehľad zmien", tab "Sťahovanie v obci", read back from the PDF.
    TfHlasenieZmien form;
    form.show();
    form.pgcZmeny->setCurrentIndex(1);
    // The range from yesterday to today covers the move made above.
    form.frDatumOd->EditDadozDatum->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    form.frDatumDo->EditDadozDatum->setText(kDnes);
    // PripravSestavu must succeed before the layout can be prepared and exported.
    QVERIFY(form.PripravSestavu());
    const QString pdf = m_root.filePath(QStringLiteral("stahovanie.pdf"));
    ReportPainter::exportPdf(*fDM->sestava()->prepareLayout(), pdf);
    const QString text = PdfCheck::flat(pdf);
    QVERIFY2(text.contains(QStringLiteral("Mrkva Ján")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Hlavná, Centrum 14")), qPrintable(text));
    // A missing orientation number must not print as a zero between spaces.
    QVERIFY2(!text.contains(QStringLiteral(" 0 ")), qPrintable(text));
}

// "Predĺženie PP" of the temporary residents: the continued stay's address, at Hlavná 14, keeps
// its orientation number empty.
void tst_AddressWithoutOrientation::temporaryStayContinued()
{
    TfTP list;
    showListOn(list, QStringLiteral("PP"), QStringLiteral("705101"));
    QVERIFY(list.mnuPredlzPP->isVisible());

    launch<TfPrihlaseniePP>(list.mnuPredlzPP, [&](TfPrihlaseniePP &w) {
        // Only the date is set before Next; the address page is then filled from the current stay.
        w.frDatumPP1->frDatum1->EditDadozDatum->setText(kDnes);
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(m_dialogs->errors, QStringList());
        // The continued stay keeps address 2, house 14, whose orientation number is NULL.
        QCOMPARE(w.frAdresa1->EditDadozCisDomu->text(), QStringLiteral("14"));
        QCOMPARE(w.frAdresa1->EditDadozCisOrien->text(), QString());
    });
}

void tst_AddressWithoutOrientation::overviewWithMissingPieces_data()
{
    // tab is the page index on the form's page control. field names the report column that holds
    // the previous place.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("previous");   // the address or municipality the person came from or left for
    QTest::addColumn<QString>("current");
    // In the first row the previous orientation number is stored as an empty string, not NULL. It
    // must print the same as a missing one, with no trailing number after the house.
    QTest::newRow("moved from a house without orientation number")
        << 1 << "Kapusta Karol" << "PrTP_AdresaTlac" << "Hlavná, Centrum 14" << "Hlavná 3, Centrum 12";
    QTest::newRow("moved between houses without street")
        << 1 << "Cesnak Cyril" << "PrTP_AdresaTlac" << "Centrum 7" << "Centrum 16";
    // Abroad with no district, the place prints as town and state only. In the next row the state
    // is an empty string and the district takes its place.
    QTest::newRow("came from abroad, no district")
        << 0 << "Cibuľa Cecília" << "PrTP_MiestoTlac" << "Wien, Rakúska republika" << "Centrum 16";
    QTest::newRow("came from home, no state")
        << 0 << "Zeler Zdenko" << "PrTP_MiestoTlac" << "Žilina, okres Žilina" << "Centrum 16";
    QTest::newRow("left abroad, no district")
        << 5 << "Petržlen Pavol" << "NvTP_MiestoTlac" << "Brno, Česká republika" << "Centrum 16";
}

// "Prehľad zmien" of March 2023, read back from the PDF: each address prints its pieces with
// single spaces and no word or comma of a missing piece.
void tst_AddressWithoutOrientation::overviewWithMissingPieces()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, previous);
    QFETCH(QString, current);
    TfHlasenieZmien form;
    form.show();
    form.pgcZmeny->setCurrentIndex(tab);
    form.frDatumOd->EditDadozDatum->setText(QStringLiteral("01.03.2023"));
    form.frDatumDo->EditDadozDatum->setText(QStringLiteral("31.03.2023"));
    QVERIFY(form.PripravSestavu());
    const ReportData &data = *fDM->sestava()->dataSource();
    int row = -1;
    // A row matches when the name starts with its trimmed surname followed by a space; when
    // several rows match, the last one wins.
    for (int r = 0; r < data.rowCount(); ++r)
        if (name.startsWith(data.value(r, data.column(QStringLiteral("Priezv"))).toString().trimmed() + QLatin1Char(' ')))
            row = r;
    QVERIFY2(row >= 0, qPrintable(name));
    // The data source is checked before rendering, so a wrong text shows up here even when the
    // layout would print it fine.
    QCOMPARE(data.value(row, data.column(field)).toString(), previous);
    QCOMPARE(data.value(row, data.column(QStringLiteral("AdresaTlac"))).toString(), current);

    // Each data row writes its own PDF, named by the row's data tag, so the files do not overwrite
    // one another.
    const QString pdf = m_root.filePath(QStringLiteral("zmeny-%1.pdf").arg(QTest::currentDataTag()));
    ReportPainter::exportPdf(*fDM->sestava()->prepareLayout(), pdf);
    QString line;
    // The last text line containing the full name is taken as the person's line, and both places
    // must appear in it.
    for (const QString &l : PdfCheck::text(pdf).split(QLatin1Char('\n')))
        if (l.contains(name))
            line = l;
    QVERIFY2(line.contains(previous), qPrintable(line));
    QVERIFY2(line.contains(current), qPrintable(line));
    form.close();
}

// QTEST_MAIN creates the QApplication that the forms and wizards need.
QTEST_MAIN(tst_AddressWithoutOrientation)
#include "tst_AddressWithoutOrientation.moc"
