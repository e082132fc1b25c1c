/*
 * Qt Test cases that drive the foreigner card, the foreigner list, the EP application form and the
 * person search against a database. initTestCase seeds the code lists and register once and copies
 * two report templates under a fresh root. init restores the kPeople rows before every test and
 * resets the shared TfDM flags. Widgets are opened through open and openList, which process events
 * so loading is done before any assertion. Modal dialogs are routed through ModalRunner hooks,
 * which receive each dialog and return its result. Outcomes are read from widget state, the
 * RecordingDialogs lists, new log lines and database values fetched by value().
 */
#include "EventsWiring.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "GridView.h"
#include "KartaOpener.h"
#include "ListCommands.h"
#include "LogModel.h"
#include "ModalRunner.h"
#include "PdfCheck.h"
#include "Procs.h"
#include "RecordsTestSupport.h"
#include "ReportData.h"
#include "ReportPreviewDialog.h"
#include "TAComboBox.h"
#include "StartupWiring.h"
#include "TEditDadoz.h"
#include "TfKarta.h"
#include "TfKartaCudzWithSkola.h"
#include "TfKartaOdkl.h"
#include "TfKtoToJe.h"
#include "TfPrihlasenieTP.h"
#include "TfZiadostEP.h"
#include "TfcTP.h"
#include "TfrAdresa.h"
#include "TfrDatum.h"
#include "TfrKartaStred.h"
#include "TfrPrihl.h"
#include "TfrPrvyPobytTP.h"
#include "TfrPrMeno.h"
#include "TfrRCDadoz.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QStyle>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

// Three foreigners (an EU citizen with the EP data at an address, one registered without address,
// one whose surname has an apostrophe), a citizen with permanent residence and an archived
// temporary one, and a deceased person only in the archive.
class tst_Cudzinci : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void cardLoadsAndEuRuleClearsEpData();
    void firstYearRefused_data();
    void firstYearRefused();
    void newCardChecksAndSavesWithoutFlat();
    void viewOnlyCard();

    void listMenusAndDeleteStandsOnNeighbour();
    void citizenshipHandsPrefillAndLeavesList();
    void listPrintsSubset();

    void applicationPrintsTypedValues();

    void dateChecks_data();
    void dateChecks();
    void searchListsEveryRegisterRow();
    void foundCardOpensReadOnly();
    void openerByKindOpensForeignerCard();
    void searchPanelCaptionFollowsFocus();

private:
    // Replaces any card already open; edit defaults to true, so only viewing tests pass false.
    TfKartaCudzWithSkola *open(const QString &rc1, const QString &rc2, bool edit = true);
    TfcTP *openList();
    QString value(const QString &sql);
    void reset();
    QStringList logLines(int from) const;

    // The temporary directory is made the program's root in initTestCase; report templates and the
    // PDFs written by the print tests live under it.
    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    // Created anew in init and deleted in cleanup, so errors, questions, warnings and infos hold
    // only what the current test produced, and answer starts from its default.
    RecordingDialogs *m_dialogs = nullptr;
    // Owned by the test object; open and openList delete the previous instance and cleanup deletes
    // whatever is left, so a test may open several in turn.
    TfKartaCudzWithSkola *m_card = nullptr;
    TfcTP *m_list = nullptr;
};

namespace {

// Municipality code handed to setUp and tearDown; it matches the id inserted by kCodeLists and the
// kodobce of the ocu row in kRegister.
const QString kKod = QStringLiteral("599028");

// The DELETE runs before the INSERT so a row left behind by an earlier run cannot collide with it;
// tearDown receives the same list.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('599028')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('599028', 'Lieskovec', '603', '97701')",
};

// Address 1 is house 12, orientation 5, and is where Müller and O'Brien live; address 3 is the one
// the ocu row points at, and a foreigner registered without address is stored there
// (newCardChecksAndSavesWithoutFlat expects idadresa 3).
const QStringList kRegister{
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('599028', 3, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '599028', '0001', 12, '0001', 5, '97701'), (3, '599028', '0001', 1, '0001', 1, '97701')",
};

// The foreigners and the citizen, restored before every test.
const QStringList kPeople{
    "DELETE FROM ctp", "DELETE FROM tp", "DELETE FROM osoby", "DELETE FROM vyradpp", "DELETE FROM vyradum",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, obcaneu, statobc, cop, pohlavie, ctp) VALUES"
    " ('800101', '0006', 'Müller', 'Hans', '1980-01-01', false, true, 'Nemecko', 'C123', 'M', true),"
    " ('855101', '0006', 'Nagyová', 'Olga', '1985-01-01', false, false, 'Ukrajina', NULL, 'Z', true),"
    " ('700202', '0003', 'O''Brien', 'Sean', '1970-02-02', false, true, 'Írsko', NULL, 'M', true)",
    "INSERT INTO ctp(rc1, rc2, idadresa, cisbyt, tp_bez, volby, volbyep, volobvst, ziadostdna, prvevolbyep) VALUES"
    " ('800101', '0006', 1, '4', false, true, true, 'Berlin-Mitte', '2019-03-01', '2009'),"
    " ('855101', '0006', 3, NULL, true, false, NULL, NULL, NULL, NULL),"
    " ('700202', '0003', 1, '2', false, NULL, false, NULL, NULL, NULL)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, pohlavie, tp) VALUES"
    " ('650505', '0002', 'Kováč', 'Peter', '1965-05-05', true, 'M', true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('650505', '0002', 1, '1', false, '1990-01-01', true)",
    "INSERT INTO vyradpp(rc1, rc2, priezv, meno, datnar, pp_datprihl, pp_datskonc, pp_obec, pp_cast, pp_ulica,"
    " pp_cisdomu, pp_cisorien) VALUES ('650505', '0002', 'Kováč', 'Peter', '1965-05-05', '2010-01-01',"
    " '2012-01-01', 'Zvolen', 'Zlatý Potok', 'Lesná', 7, 3)",
    "INSERT INTO vyradum(rc1, rc2, priezv, meno, datnar, datumr, tp_datprihl, tp_bez, tp_obec) VALUES"
    " ('760303', '0006', 'Tichý', 'Juraj', '1976-03-03', '2020-02-02', '1990-01-01', true, 'Lieskovec')",
};

} // namespace

void tst_Cudzinci::initTestCase()
{
    // The template copies come after mkpath because QFile::copy does not create missing
    // directories. listPrintsSubset and applicationPrintsTypedValues read the templates from
    // DEFAULT/REPORT under this root.
    TestSupport::useFreshRoot(m_root);
    // If setUp returns false the whole case stops here, because every test needs m_form and m_dm.
    QVERIFY(RecordsTestSupport::setUp(kKod, kCodeLists, kRegister, m_form, m_dm));
    QDir().mkpath(m_root.filePath(QStringLiteral("DEFAULT/REPORT")));
    for (const char *name : {"zozn-cudz.pts", "ziadost-EP.pts"})
        QFile::copy(QStringLiteral(SOURCE_DIR "/DEFAULT/REPORT/") + QLatin1String(name),
                    m_root.filePath(QStringLiteral("DEFAULT/REPORT/") + QLatin1String(name)));
}

void tst_Cudzinci::cleanupTestCase()
{
    // Commands registered by a test are dropped before the data module and main form are deleted;
    // tearDown then removes the rows seeded from kKod and kCodeLists.
    ListCommands::clear();
    delete m_dm;
    delete m_form;
    RecordsTestSupport::tearDown(kKod, kCodeLists);
}

void tst_Cudzinci::reset()
{
    QSqlQuery q(m_dm->RAConnection());
    // With session_replication_role set to replica, PostgreSQL fires no ordinary triggers,
    // foreign-key triggers included. kPeople can therefore delete and insert in any order, and
    // triggers on these tables do not react to the seeding. The role is set back to DEFAULT
    // afterwards, so the tests themselves run with triggers.
    q.exec(QStringLiteral("SET session_replication_role = replica"));
    for (const QString &sql : kPeople)
        QVERIFY2(q.exec(sql), qPrintable(sql + q.lastError().text()));
    q.exec(QStringLiteral("SET session_replication_role = DEFAULT"));
}

void tst_Cudzinci::init()
{
    // The people rows are restored first, so each test starts with the same three foreigners, the
    // citizen and the archive rows, whatever the previous test saved or deleted.
    reset();
    m_dialogs = new RecordingDialogs;
    // listMenusAndDeleteStandsOnNeighbour sets DetailEdit to false, so it is set back to true here
    // before every test.
    m_dm->DetailEdit = true;
    // Keeps the "Školy" tab hidden on existing cards unless a test sets skocudzb itself, as
    // cardLoadsAndEuRuleClearsEpData does.
    value(QStringLiteral("UPDATE ocu SET skocudzb = false"));
    m_dm->btn_OK = false;
    // Cleared so newCardChecksAndSavesWithoutFlat can show that the save itself sets the current
    // number.
    m_dm->Current_RC1.clear();
    m_dm->Current_RC2.clear();
    m_form->User_isPublic = true;
}

void tst_Cudzinci::cleanup()
{
    // When LINDAR_SHOTS is set, the visible card and list are saved as a PNG named after the
    // current test function in that directory, before they are deleted.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS")) {
        for (QWidget *w : QList<QWidget *>{m_card, m_list})
            if (w && w->isVisible())
                w->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                                   .filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".png")));
    }
    delete m_card;
    m_card = nullptr;
    delete m_list;
    m_list = nullptr;
    // An empty hook is installed, so a hook that captured a test's locals cannot run after that
    // test has returned.
    ModalRunner::setHook({});
    ListCommands::clear();
    delete m_dialogs;
}

TfKartaCudzWithSkola *tst_Cudzinci::open(const QString &rc1, const QString &rc2, bool edit)
{
    // Deleting first lets a test call open twice: cardLoadsAndEuRuleClearsEpData reopens the same
    // person after changing skocudzb.
    delete m_card;
    m_card = new TfKartaCudzWithSkola(nullptr, edit);
    // RC1 and RC2 are set after construction and before show. The tests read loaded fields only
    // after show and processEvents. An empty pair, as in newCardChecksAndSavesWithoutFlat, gives a
    // new card.
    m_card->RC1 = rc1;
    m_card->RC2 = rc2;
    // setModal with show keeps the dialog non-blocking, unlike exec, so the test can go on
    // clicking and checking.
    m_card->setModal(true);
    m_card->show();
    QApplication::processEvents();
    return m_card;
}

TfcTP *tst_Cudzinci::openList()
{
    delete m_list;
    m_list = new TfcTP;
    m_list->show();
    QApplication::processEvents();
    return m_list;
}

QString tst_Cudzinci::value(const QString &sql)
{
    // Returns the first value of the query as text. A SQL NULL comes back as "NULL", as the
    // tst_Karta checks show. Tests also pass UPDATE and DDL statements through it and ignore the
    // result.
    return TestSupport::scalar(m_dm->RAConnection(), sql);
}

QStringList tst_Cudzinci::logLines(int from) const
{
    // Tests take rowCount before acting and pass it as from, so only the lines written by that
    // action are compared.
    QStringList lines;
    for (int i = from; i < m_form->logModel()->rowCount(); ++i)
        lines << m_form->logModel()->index(i, 0).data().toString();
    return lines;
}

void tst_Cudzinci::cardLoadsAndEuRuleClearsEpData()
{
    const int log = m_form->logModel()->rowCount();
    TfKartaCudzWithSkola *k = open(QStringLiteral("800101"), QStringLiteral("0006"));
    // closeFlag is false when the card did not close itself during loading; any recorded errors
    // are shown if it did.
    QVERIFY2(!k->closeFlag(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(logLines(log), QStringList{QStringLiteral("Otváram kartu (cTP) Hans Müller (800101/0006)")});
    QCOMPARE(k->EditDadozStatPrisl->text(), QStringLiteral("Nemecko"));
    QCOMPARE(k->frKartaStred1->AComboBoxPohlavie->currentText(), QStringLiteral("muž"));
    QCOMPARE(k->frAdresa1->EditDadozCisDomu->text(), QStringLiteral("12"));
    QCOMPARE(k->frAdresa1->EditDadozByt->text(), QStringLiteral("4"));
    // All three hold because Müller is seeded with obcaneu true and volbyep true.
    QVERIFY(k->CheckBoxEU->isChecked() && k->CheckBoxZapisEP->isChecked() && k->CheckBoxZapisEP->isEnabled());
    QCOMPARE(k->EditDadozPrvyRok->text(), QStringLiteral("2009"));
    QCOMPARE(k->frDatumZiadostEP->EditDadozDatum->text(), QStringLiteral("01.03.2019"));
    QVERIFY(k->EditDadozVolebnyObvod->isEnabled());
    // No school rows and the office does not keep foreigners' schools: no "Školy" tab.
    QVERIFY(!k->PageControlKarta->isTabVisible(k->PageControlKarta->indexOf(k->tsSkola)));
    // The freshly loaded card counts as unchanged, so saving is disabled.
    QVERIFY(!k->btnUloz->isEnabled());

    // Unticking EU unticks and disables the EP registration and disables the first year and the
    // voting district. It also counts as a change, so saving becomes enabled.
    k->CheckBoxEU->click();
    QVERIFY(!k->CheckBoxZapisEP->isChecked());
    QVERIFY(!k->CheckBoxZapisEP->isEnabled());
    QVERIFY(!k->EditDadozPrvyRok->isEnabled() && !k->EditDadozVolebnyObvod->isEnabled());
    QVERIFY(k->btnUloz->isEnabled());
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY2(!k->isVisible(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(k->result(), int(QDialog::Accepted));
    // concat_ws skips NULLs, so "t|4" means volbyep, volobvst, ziadostdna and prvevolbyep were all
    // written as NULL, while volby stayed true and cisbyt stayed 4.
    QCOMPARE(value(QStringLiteral("SELECT concat_ws('|', volbyep, volobvst, ziadostdna, prvevolbyep, volby, cisbyt)"
                                  " FROM ctp WHERE rc1 = '800101'")),
             QStringLiteral("t|4"));
    // Each boolean is cast to text, so both flags false give "false" followed by "false".
    QCOMPARE(value(QStringLiteral("SELECT obcaneu::text || obcansr::text FROM osoby WHERE rc1 = '800101'")),
             QStringLiteral("falsefalse"));
    QCOMPARE(logLines(log).last(), QStringLiteral("Aktualizujem údaje na karte (cTP) Hans Müller (800101/0006)...[OK]"));

    // The office keeping foreigners' schools shows the tab on an existing card.
    value(QStringLiteral("UPDATE ocu SET skocudzb = true"));
    // The second open deletes the first card, so the pointer k is refreshed before use.
    k = open(QStringLiteral("800101"), QStringLiteral("0006"));
    QVERIFY(k->PageControlKarta->isTabVisible(k->PageControlKarta->indexOf(k->tsSkola)));
}

void tst_Cudzinci::firstYearRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Typed text and the text shown after leaving the field. Each shown year is below 2004, so
    // saving must be refused.
    QTest::newRow("2003") << "2003" << "2003";
    QTest::newRow("3 padded") << "3" << "0003";
    // Letters are not taken: as text "2o1o" would pass for a year after 2004.
    QTest::newRow("letters dropped") << "2o1o" << "0021";
}

void tst_Cudzinci::firstYearRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TfKartaCudzWithSkola *k = open(QStringLiteral("800101"), QStringLiteral("0006"));
    k->EditDadozPrvyRok->clear();
    QTest::keyClicks(k->EditDadozPrvyRok, typed);
    // keyClicks never leaves the field, so the exit handler that normalises the year is called
    // directly.
    k->EditDadozPrvyRokExit();
    QCOMPARE(k->EditDadozPrvyRok->text(), shown);
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    // The refused save keeps the card open with exactly one error, and the stored year stays at
    // the seeded 2009.
    QVERIFY(k->isVisible());
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Voľby do EP od roku 2004")});
    QCOMPARE(value(QStringLiteral("SELECT prvevolbyep FROM ctp WHERE rc1 = '800101'")), QStringLiteral("2009"));
}

void tst_Cudzinci::newCardChecksAndSavesWithoutFlat()
{
    TfKartaCudzWithSkola *k = open(QString(), QString());
    // A new card never shows the school tab here, because init set skocudzb to false.
    QVERIFY(!k->PageControlKarta->isTabVisible(k->PageControlKarta->indexOf(k->tsSkola)));
    k->frPrMeno1->setValue({QStringLiteral("Tichý"), QStringLiteral("Juraj"), QString(), QString(), QString()});
    TfrRCDadoz *rc = k->frKartaStred1->frRCDadoz1;
    rc->EditDadozRC1->setText(QStringLiteral("760303"));
    rc->EditDadozRC2->setText(QStringLiteral("0006"));
    // SetDatNar fills the birth date from the number, and the RC1 exit handler sets the sex; for
    // 760303/0006 the list shows "muž".
    rc->SetDatNar();
    k->frKartaStred1->frRCDadoz1EditDadozRC1Exit();
    QCOMPARE(k->frKartaStred1->AComboBoxPohlavie->currentText(), QStringLiteral("muž"));
    // Ticking this box makes the save store tp_bez true and the office's address 3 with no flat,
    // as the check after the successful save shows.
    k->frAdresa1->CheckBoxTPvObci->click();
    k->EditDadozStatPrisl->setText(QStringLiteral("Poľsko"));
    // The first save is refused because 760303/0006 is in vyradum, the deceased archive seeded by
    // kPeople.
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY(k->isVisible());
    QCOMPARE(m_dialogs->errors,
             QStringList{QStringLiteral("Rodné číslo 760303/0006 už existuje v evidencii zomrelých")});

    // A number already among the persons.
    rc->EditDadozRC1->setText(QStringLiteral("650505"));
    rc->EditDadozRC2->setText(QStringLiteral("0002"));
    rc->SetDatNar();
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Rodné číslo 650505/0002 už existuje v tabuľke Osoby"));

    const int log = m_form->logModel()->rowCount();
    rc->EditDadozRC1->setText(QStringLiteral("760303"));
    rc->EditDadozRC2->setText(QStringLiteral("0006"));
    // Deleting the archive row removes the only obstacle. The flat typed next is not stored, since
    // the row has no address: coalesce turns the NULL cisbyt into "-".
    value(QStringLiteral("DELETE FROM vyradum"));
    k->frAdresa1->EditDadozByt->setText(QStringLiteral("9"));
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY2(!k->isVisible(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(value(QStringLiteral("SELECT concat_ws('|', tp_bez, idadresa, coalesce(cisbyt, '-'))"
                                  " FROM ctp WHERE rc1 = '760303'")),
             QStringLiteral("t|3|-"));
    // statobc, pohlavie and ctp as text concatenate to "Poľsko", "M" and "true".
    QCOMPARE(value(QStringLiteral("SELECT statobc || pohlavie || ctp::text FROM osoby WHERE rc1 = '760303'")),
             QStringLiteral("PoľskoMtrue"));
    // init cleared Current_RC1, so this shows the save set it to the new person's number.
    QCOMPARE(m_dm->Current_RC1, QStringLiteral("760303"));
    QCOMPARE(logLines(log).last(), QStringLiteral("Vkladám nový záznam (cTP) Juraj Tichý (760303/0006)...[OK]"));
}

void tst_Cudzinci::viewOnlyCard()
{
    int seen = 0;
    // otvor runs the card through ModalRunner, so the hook receives it. Showing and processing
    // events lets the card load before it is checked. The checks sit in an immediately invoked
    // lambda because QCOMPARE and QVERIFY return from the enclosing function, and the hook itself
    // must return an int.
    ModalRunner::setHook([&seen](QDialog *d) {
        auto *k = qobject_cast<TfKartaCudzWithSkola *>(d);
        if (!k)
            return int(QDialog::Rejected);
        ++seen;
        k->show();
        QApplication::processEvents();
        [&] {
            QCOMPARE(k->windowTitle(), QStringLiteral("Karta cudzinca - prezeranie záznamu"));
            QVERIFY(k->btnUloz->isHidden());
            QVERIFY(!k->frAdresa1->isEnabled());
        }();
        k->hide();
        return int(QDialog::Rejected);
    });
    // otvor returns what the hook returned, and seen shows the hook saw exactly one card.
    QCOMPARE(TfKartaCudzWithSkola::otvor(nullptr, QStringLiteral("855101"), QStringLiteral("0006"), false),
             int(QDialog::Rejected));
    QCOMPARE(seen, 1);
}

void tst_Cudzinci::listMenusAndDeleteStandsOnNeighbour()
{
    TfcTP *list = openList();
    GridModel *model = list->frSMDBGrid1->SMDBGridDataSource;
    // The three persons seeded with a ctp row fill the list, with Müller first.
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->value(0, QStringLiteral("Pr_Meno")).toString().trimmed(), QStringLiteral("Müller Hans"));
    // "Občianstvo" stays hidden without a registration launcher.
    QVERIFY(!list->mnuObcianstvo->isVisible());
    list->frSMDBGrid1->SMDBGrid->setCurrentRow(0);
    // mnuPrintPopup recomputes the menu for the current row. On Müller's row the application item
    // is enabled; on the second row it is not.
    list->mnuPrintPopup();
    QVERIFY(list->mnuTlacZiadost->isEnabled());
    list->frSMDBGrid1->SMDBGrid->setCurrentRow(1);
    list->mnuPrintPopup();
    QVERIFY(!list->mnuTlacZiadost->isEnabled());
    QVERIFY(list->mnuEdit->isEnabled() && list->mnuDelete->isEnabled());
    QCOMPARE(list->mnuEdit->text(), QStringLiteral("Editovať"));

    // Delete the middle row: the list stands on the next one.
    const QString deleted = model->value(1, QStringLiteral("RC1")).toString().trimmed();
    const QString next = model->value(2, QStringLiteral("RC1")).toString().trimmed();
    // Answering No leaves the row in place. Answering Yes deletes it, asks a question starting
    // with the "Vymazať záznam" prompt, and leaves the list on the row that followed.
    m_dialogs->answer = QMessageBox::No;
    list->mnuDeleteClick();
    QCOMPARE(model->rowCount(), 3);
    m_dialogs->answer = QMessageBox::Yes;
    list->mnuDeleteClick();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QVERIFY2(m_dialogs->questions.last().startsWith(QStringLiteral("Vymazať záznam \"")),
             qPrintable(m_dialogs->questions.last()));
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ctp WHERE rc1 = '%1'").arg(deleted)), QStringLiteral("0"));
    QCOMPARE(model->value(list->frSMDBGrid1->currentRow(), QStringLiteral("RC1")).toString().trimmed(), next);

    // A viewer only browses.
    m_dm->DetailEdit = false;
    list = openList();
    QCOMPARE(list->mnuEdit->text(), QStringLiteral("Prezerať"));
    QVERIFY(list->mnuEdit->isEnabled());
    QVERIFY(!list->mnuInsert->isEnabled() && !list->mnuDelete->isEnabled());
}

void tst_Cudzinci::citizenshipHandsPrefillAndLeavesList()
{
    // The registration wizard as the program wires it, filled from the foreigner's card; the
    // clerk finishes it as a first registration by acquiring citizenship.
    EventsWiring::install({});
    QStringList opened, filled;
    // formRecorder notes each opened form as class name and number, as the expected
    // "TfPrihlasenieTP 800101" shows, and hands the dialog to finish. finish records what the
    // wizard was prefilled with and then completes the registration itself.
    const std::function<void(QDialog *)> finish = [&](QDialog *d) {
        auto *w = qobject_cast<TfPrihlasenieTP *>(d);
        if (!w)
            return;
        TfrAdresa *a = w->frAdresa1;
        // Three entries: the surname, street|part|house|flat, and two digits for first residence
        // and citizenship; "11" means both are ticked.
        filled << w->frPrihl1->frPrMeno1->EditDadozPriezv->text()
               << a->AComboBoxNazUlica->currentText() + QLatin1Char('|') + a->AComboBoxCObce->currentText()
                      + QLatin1Char('|') + a->EditDadozCisDomu->text() + QLatin1Char('|') + a->EditDadozByt->text()
               << QString::number(a->CheckBoxPrvyPobyt->isChecked()) + QString::number(w->frPrvyPobytTP1->rbObcianstvo->isChecked());
        // The registration is written by calling sp_RA_TP directly. It takes the wizard's personal
        // values plus fixed ones: a citizen at address 1, the wizard's flat, today's date, and a
        // first registration. fDM's current number is the person chosen in the list.
        Procs::sp_RA_TP::In in;
        in.RC1 = fDM->Current_RC1;
        in.RC2 = fDM->Current_RC2;
        RecordValues::fill(in, w->frPrihl1->value());
        in.ObcanSR = true;
        in.TP_Bez = false;
        in.IdAdresa = 1;
        in.CisByt = a->EditDadozByt->text();
        in.DatPrihl = QDate::currentDate();
        in.PrveTP = true;
        in.PrveTPIdx = 1;
        in.RC1_Orig = in.RC1;
        in.RC2_Orig = in.RC2;
        Procs::sp_RA_TP::call(m_dm->RAConnection(), in);
    };
    ModalRunner::setHook(RecordsTestSupport::formRecorder(opened, finish));
    TfcTP *list = openList();
    QVERIFY(list->mnuObcianstvo->isVisible());
    list->frSMDBGrid1->SMDBGrid->setCurrentRow(0);   // Müller, followed by Nagyová
    list->mnuObcianstvoClick();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(opened, QStringList{"TfPrihlasenieTP 800101"});
    QCOMPARE(filled, QStringList({"Müller", "Hlavná|Dolná Ves|12|4", "11"}));
    // After the registration, Müller's ctp row is gone. The list drops him and stands on Nagyová,
    // who followed him.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ctp WHERE rc1 = '800101'")), QStringLiteral("0"));
    GridModel *model = list->frSMDBGrid1->SMDBGridDataSource;
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->value(list->frSMDBGrid1->currentRow(), QStringLiteral("RC1")).toString().trimmed(),
             QStringLiteral("855101"));
}

void tst_Cudzinci::listPrintsSubset()
{
    const QString pdf = m_root.filePath(QStringLiteral("cudzinci.pdf"));
    // These two values make up the start of the report heading checked below, "Obec Lieskovec".
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailNazov = QStringLiteral("Lieskovec");
    // The hook saves any report preview as a PDF at pdf and rejects it, so printing ends without
    // user input.
    StartupWiring::installListPrinting();
    ModalRunner::setHook([&pdf](QDialog *d) {
        if (auto *preview = qobject_cast<ReportPreviewDialog *>(d))
            preview->savePdf(pdf);
        return int(QDialog::Rejected);
    });
    TfcTP *list = openList();
    // House 12 with flat 4 leaves only Müller. The subset text renders the house filter as LIKE
    // and the flat filter as an equality, and the same line is printed in the report.
    list->frSMDBGrid1->SMDBGridAdsQuery->setFilter(QStringLiteral("CisDomu"), QStringLiteral("12"));
    list->frSMDBGrid1->SMDBGridAdsQuery->setFilter(QStringLiteral("CisByt"), QStringLiteral("4"));
    list->UkazQuery();
    QCOMPARE(list->frSMDBGrid1->SMDBGridDataSource->rowCount(), 1);
    QCOMPARE(list->subsetText(), QStringLiteral("Podmnožina: CisDomu LIKE '%12%' AND CisByt=4"));
    list->mnuTlacZoznam->trigger();
    QCOMPARE(m_dialogs->errors, QStringList());
    // PdfCheck::flat yields the PDF's text, checked for the heading, the subset line, Müller's
    // row, and the absence of the filtered-out Nagyová.
    const QString text = PdfCheck::flat(pdf);
    QVERIFY2(text.contains(QStringLiteral("Obec Lieskovec Zoznam cudzincov s trvalým pobytom v obci")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Podmnožina: CisDomu LIKE '%12%' AND CisByt=4")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Müller Hans 800101/0006")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Nagyová")), qPrintable(text));
}

void tst_Cudzinci::applicationPrintsTypedValues()
{
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailNazov = QStringLiteral("Lieskovec");
    // DetailNazovSkl is the first entry of the form's parameters.
    m_dm->DetailNazovSkl = QStringLiteral("Lieskovci");
    const QString pdf = m_root.filePath(QStringLiteral("ziadost.pdf"));
    QStringList seen;
    // The hook types the ID and the EU address with surrounding spaces, records the window title
    // and the parameters, and then previews. The preview returns through the same hook, which
    // saves it as a PDF. Every dialog is rejected.
    ModalRunner::setHook([&](QDialog *d) {
        if (auto *form = qobject_cast<TfZiadostEP *>(d)) {
            seen << form->windowTitle();
            form->EditDadozId->setText(QStringLiteral("  ID-778899 "));
            form->EditDadozAdresaEU->setText(QStringLiteral(" Hauptstraße 1, Berlin  "));
            form->show();
            QApplication::processEvents();
            seen << form->parametre().join(QLatin1Char('|'));
            form->btnPreviewClick();
            return int(QDialog::Rejected);
        }
        if (auto *preview = qobject_cast<ReportPreviewDialog *>(d))
            preview->savePdf(pdf);
        return int(QDialog::Rejected);
    });
    TfZiadostEP::otvor(nullptr, QStringLiteral("800101"), QStringLiteral("0006"), QStringLiteral("Müller Hans"));
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(seen.value(0), QStringLiteral("Voľby do EP - žiadosť: Müller Hans"));
    // The parameters carry the typed values trimmed, then Müller's address 1: municipality, part,
    // street, house 12, orientation 5 and postcode 97701, with some entries empty.
    QCOMPARE(seen.value(1), QStringLiteral("Lieskovci|ID-778899|Hauptstraße 1, Berlin|Lieskovec|Dolná Ves|Hlavná|12|5||"
                                           "97701||"));
    const QString text = PdfCheck::flat(pdf);
    QVERIFY2(text.contains(QStringLiteral("ID-778899")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Hauptstraße 1, Berlin")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Müller Hans")), qPrintable(text));

    // Without address: the office's municipality and no address values.
    seen.clear();
    // The old PDF is removed first, so the check below reads the file written for Nagyová.
    QFile::remove(pdf);
    TfZiadostEP::otvor(nullptr, QStringLiteral("855101"), QStringLiteral("0006"), QStringLiteral("Nagyová Olga"));
    // Nagyová has no address (tp_bez true), so after the typed values come the municipality and
    // then only empty address entries.
    QVERIFY2(seen.value(1).startsWith(QStringLiteral("Lieskovci|ID-778899|Hauptstraße 1, Berlin|Lieskovec||||")),
             qPrintable(seen.value(1)));
    QVERIFY2(PdfCheck::flat(pdf).contains(QStringLiteral("Lieskovec")), qPrintable(PdfCheck::flat(pdf)));
}

void tst_Cudzinci::dateChecks_data()
{
    QTest::addColumn<QString>("den");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("rok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");
    // The upper year bound is computed from today, so the rows keep their meaning in later years.
    const QString year = QString::number(QDate::currentDate().year());
    // Columns are day, month and year, the expected message (empty means accepted), and the field
    // index reported on error: 0 for day, 1 for month, 2 for year.
    QTest::newRow("31.4") << "31" << "04" << "" << "Neplatná kombinácia deň/mesiac..." << 0;
    // Without a year, 29 February is accepted. 2001 is not a leap year and is refused; 2000 is,
    // and is accepted.
    QTest::newRow("29.2") << "29" << "02" << "" << "" << 0;
    QTest::newRow("29.02.2001") << "29" << "02" << "2001" << "Neplatný dátum narodenia 29.02.2001" << 0;
    QTest::newRow("29.02.2000") << "29" << "02" << "2000" << "" << 0;
    QTest::newRow("day 32") << "32" << "" << "" << "Deň narodenia v intervale 1..31" << 0;
    QTest::newRow("month 13") << "" << "13" << "" << "Mesiac narodenia v intervale 1..12" << 1;
    QTest::newRow("year 0") << "" << "" << "0000" << "Rok narodenia v intervale 1.." + year << 2;
    QTest::newRow("next year") << "" << "" << QString::number(QDate::currentDate().year() + 1)
                               << "Rok narodenia v intervale 1.." + year << 2;
}

void tst_Cudzinci::dateChecks()
{
    QFETCH(QString, den);
    QFETCH(QString, mes);
    QFETCH(QString, rok);
    QFETCH(QString, message);
    QFETCH(int, field);
    // f starts at -1. testDatNar returns the message and sets f; f is compared only when a message
    // is expected.
    int f = -1;
    QCOMPARE(TfKtoToJe::testDatNar(den, mes, rok, f), message);
    if (!message.isEmpty())
        QCOMPARE(f, field);
}

void tst_Cudzinci::searchListsEveryRegisterRow()
{
    // The form lives on the stack, so it is destroyed when the test returns; cleanup does not
    // handle it.
    TfKtoToJe form;
    form.show();
    QApplication::processEvents();
    QVERIFY(!form.btnFind->isEnabled());
    // A ticked but empty surname is unticked again on Find.
    form.chkPriezv->click();
    QVERIFY(form.btnFind->isEnabled());
    form.btnFindClick();
    QVERIFY(!form.chkPriezv->isChecked());
    QVERIFY(!form.btnFind->isEnabled());

    form.chkPriezv->click();
    // Only Kováč matches "kov": once from osoby with tp at Dolná Ves, and once from the vyradpp
    // archive at Zlatý Potok. The rows are sorted because their order is not part of the check.
    form.EditDadozPriezv->setText(QStringLiteral("kov"));
    form.btnFindClick();
    GridModel *model = form.frSMDBGrid1->SMDBGridDataSource;
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows << model->value(r, QStringLiteral("Evid")).toString() + QLatin1Char('/')
                    + model->value(r, QStringLiteral("Pobyt")).toString() + QLatin1Char('/')
                    + model->value(r, QStringLiteral("CObce_Obec")).toString().trimmed();
    rows.sort();
    QCOMPARE(rows, (QStringList{QStringLiteral("B/TP/Dolná Ves"), QStringLiteral("O/PP/Zlatý Potok")}));
    // The footer counts the rows; a birth number and a date show whole in their columns.
    QCOMPARE(form.frSMDBGrid1->Footer->cell(0), QStringLiteral("                             Počet záznamov:"));
    QCOMPARE(form.frSMDBGrid1->Footer->cell(1), QStringLiteral("2"));
    GridView *grid = form.frSMDBGrid1->SMDBGrid;
    const QFontMetrics metrics(grid->font());
    // Columns 1, 5 and 6 must fit the sample strings plus twice the focus-frame margin plus two
    // pixels.
    const int margins = 2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 2;
    QVERIFY(grid->columnWidth(1) >= metrics.horizontalAdvance(QStringLiteral("555101/0005")) + margins);
    for (int c : {5, 6})
        QVERIFY(grid->columnWidth(c) >= metrics.horizontalAdvance(QStringLiteral("01.01.1990")) + margins);

    // Typed text never changes the statement; day and month through the dictionary's functions.
    form.EditDadozPriezv->setText(QStringLiteral("O'Brien"));
    form.chkDNar->click();
    form.EditDadozDen->setText(QStringLiteral("02"));
    // The surname with an apostrophe still finds O'Brien, and the day 02 with the unpadded month 2
    // match his birth date of 2 February.
    form.EditDadozMes->setText(QStringLiteral("2"));
    form.btnFindClick();
    QVERIFY2(m_dialogs->errors.isEmpty() && m_dialogs->infos.isEmpty(), qPrintable(m_dialogs->infos.join('\n')));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->value(0, QStringLiteral("RC")).toString(), QStringLiteral("700202/0003"));
    QCOMPARE(model->value(0, QStringLiteral("Pobyt")).toString(), QStringLiteral("cTP"));

    // No one is born on 2 March, so the search ends with the info message and no error.
    form.EditDadozMes->setText(QStringLiteral("03"));
    form.btnFindClick();
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Zadaným podmienkam nevyhovuje žiaden záznam")});

    // Sorting the address twice runs it descending by street, number and letter.
    form.chkDNar->click();
    form.EditDadozPriezv->setText(QString());
    form.chkPriezv->click();
    form.chkRC->click();
    // With only the RC box ticked and "000" in RC2, at least five rows come back. Two title clicks
    // on column 4 leave the order on Adresa descending. Rows without a street are skipped when
    // reading the order, and the archive's Lesná 3 ends up before Hlavná 5.
    form.EditDadozRC2->setText(QStringLiteral("000"));
    form.btnFindClick();
    QVERIFY(model->rowCount() >= 5);
    form.titleClick(4);
    form.titleClick(4);
    QCOMPARE(form.frSMDBGrid1->SMDBGridAdsQuery->orderField(), QStringLiteral("Adresa"));
    QStringList streets;
    for (int r = 0; r < model->rowCount(); ++r)
        if (const QString s = model->value(r, QStringLiteral("NazUlica")).toString().trimmed(); !s.isEmpty())
            streets << s + QLatin1Char(' ') + model->value(r, QStringLiteral("CisOrien")).toString();
    QCOMPARE(streets.first(), QStringLiteral("Lesná 3"));
    QCOMPARE(streets.last(), QStringLiteral("Hlavná 5"));
}

void tst_Cudzinci::foundCardOpensReadOnly()
{
    TfKtoToJe form;
    form.show();
    QApplication::processEvents();
    form.chkRC->click();
    form.EditDadozRC1->setText(QStringLiteral("650505"));
    form.btnFindClick();
    GridModel *model = form.frSMDBGrid1->SMDBGridDataSource;
    // RC1 650505 finds two rows: Kováč's permanent residence and his vyradpp archive row.
    QCOMPARE(model->rowCount(), 2);
    QStringList seen;
    // For each card the hook records the title, the From of a TfKarta, the From and registration
    // date of a TfKartaOdkl, and whether saving is hidden.
    ModalRunner::setHook([&seen](QDialog *d) {
        auto *card = qobject_cast<CardDialog *>(d);
        if (!card)
            return int(QDialog::Rejected);
        card->show();
        QApplication::processEvents();
        QString what = card->windowTitle();
        if (auto *k = qobject_cast<TfKarta *>(d))
            what += QStringLiteral("|") + k->From;
        if (auto *k = qobject_cast<TfKartaOdkl *>(d))
            what += QStringLiteral("|") + k->From + QStringLiteral("|") + k->DatPrihl.toString(Qt::ISODate);
        seen << what + (card->btnUloz->isHidden() ? QStringLiteral("|bez uloženia") : QStringLiteral("|ukladá"));
        card->hide();
        return int(QDialog::Rejected);
    });
    for (int r = 0; r < model->rowCount(); ++r)
        QVERIFY(form.otvorKartu(r));
    seen.sort();
    QCOMPARE(seen.size(), 2);
    // The permanent-residence row opens TfKarta for viewing with From TP. The archive row opens
    // TfKartaOdkl with From VyradPP and the archived pp_datprihl 2010-01-01. Neither can save.
    QVERIFY2(seen.at(0).endsWith(QStringLiteral("prezeranie záznamu|TP|bez uloženia")), qPrintable(seen.at(0)));
    QVERIFY2(seen.at(1).endsWith(QStringLiteral("|VyradPP|2010-01-01|bez uloženia")), qPrintable(seen.at(1)));
    // Opening read-only from the search leaves the shared DetailEdit flag as init set it.
    QVERIFY(m_dm->DetailEdit);
}

// Lists of several residence kinds open a foreigner's row in the foreigner's card, read-only
// when asked, without anything installed for it.
void tst_Cudzinci::openerByKindOpensForeignerCard()
{
    QStringList seen;
    ModalRunner::setHook([&seen](QDialog *d) {
        auto *card = qobject_cast<CardDialog *>(d);
        if (!card)
            return int(QDialog::Rejected);
        seen << QString::fromLatin1(d->metaObject()->className()) + QLatin1Char('|') + card->windowTitle();
        return int(QDialog::Rejected);
    });
    KartaOpener::Request request;
    request.rc1 = QStringLiteral("800101");
    request.rc2 = QStringLiteral("0006");
    request.readOnly = true;
    // The hook neither shows nor checks the card; it only records the class and title before
    // rejecting.
    KartaOpener::openByKind(QStringLiteral("cTP"), request);
    QCOMPARE(seen, QStringList{QStringLiteral("TfKartaCudzWithSkola|Karta cudzinca - prezeranie záznamu")});
}

// The caption of the panel holding the focus is painted navy, the other one grey.
void tst_Cudzinci::searchPanelCaptionFollowsFocus()
{
    TfKtoToJe form;
    form.show();
    // The form is made the active window, so setFocus actually moves the focus between the panels.
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    // Whether the panel's caption line shows navy text.
    auto navy = [](QGroupBox *panel) {
        const QImage image = panel->grab().toImage();
        // Only the top rows, one font height plus four pixels, are scanned, so the panel contents
        // below the caption cannot count. Any pixel with blue at least 100 and red and green below
        // 40 counts as navy.
        for (int y = 0; y < qMin(image.height(), panel->fontMetrics().height() + 4); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() >= 100 && c.red() < 40 && c.green() < 40)
                    return true;
            }
        return false;
    };
    form.chkPriezv->setFocus();
    QVERIFY(navy(form.PlovouciPanelH));
    QVERIFY(!navy(form.PlovouciPanelD));
    form.frSMDBGrid1->SMDBGrid->setFocus();
    QVERIFY(!navy(form.PlovouciPanelH));
    QVERIFY(navy(form.PlovouciPanelD));
    // With LINDAR_SHOTS set, the search form is saved as hladanie.png in that directory.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
        form.grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath(QStringLiteral("hladanie.png")));
}

QTEST_MAIN(tst_Cudzinci)
#include "tst_Cudzinci.moc"
