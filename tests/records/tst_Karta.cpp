/*
 * Qt Test cases for TfKarta, the person card opened for TP, PP or ZP residence, run against
 * register rows seeded once in initTestCase. Nothing reseeds them between tests, so a test that
 * saves a change writes the seeded value back at its end, and the trigger test drops its trigger.
 * open sets From and the number, shows the card and processes events so loading finishes before
 * checks. Tests then type or click, close or save, and check captions, whether saving is enabled,
 * the questions and errors in RecordingDialogs, new log lines, and rows read through value().
 */
#include "GridFooter.h"
#include "GridModel.h"
#include "LogModel.h"
#include "RecordsTestSupport.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfKarta.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrMiestoNar.h"
#include "TfrKartaStred.h"
#include "TfrObcanSR.h"
#include "TfrPrMeno.h"
#include "TfrRCDadoz.h"
#include "TfrRichEditButtons.h"
#include "TfrSMDBGrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

// A father with permanent and temporary residence and two children, a deceased woman whose
// citizenship was never stored, and a daughter abroad.
class tst_Karta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void untouchedCloses_data();
    void untouchedCloses();
    void typedNoteAsksAndNoDiscards();
    void comboCountsOnLeave_data();
    void comboCountsOnLeave();
    void viewOnly();
    void openingRules();
    void failedLoadCloses();
    void changedNumber_data();
    void changedNumber();
    void addressOfOtherResidence();
    void zpSavesItsNotesOnly();
    void deathDataSaveWithTheCardOrNotAtAll();
    void childrenSort();
    void migrationReportPage_data();
    void migrationReportPage();
    void shortTemporaryStayRefused();

private:
    // From selects the residence kind the card loads; edit false opens it for viewing only.
    TfKarta *open(const QString &from, const QString &rc1, const QString &rc2, bool edit = true);
    QString value(const QString &sql);
    QStringList logLines(int from) const;

    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    TfKarta *m_card = nullptr;
};

namespace {

// Municipality code for setUp and tearDown, matching the obce row in kCodeLists and the ocu row in
// kRegister.
const QString kKod = QStringLiteral("599025");

// The Rakúsko row is removed and reinserted like the municipality; tearDown receives the same
// list.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('599025')",
    "DELETE FROM statyosn WHERE idstat IN ('040')",
    "INSERT INTO statyosn(idstat, nazpls, nazsks) VALUES ('040', 'Rakúsko', 'Rakúsko')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('599025', 'Lúčky', '603', '97701')",
};

// Seeded once for the whole case. Novák has tp at address 1 flat 1 and pp at address 2 flat 2.
// Malá has a death date and a NULL obcansr. Anna and Beáta have Novák as father, and Beáta also
// has a zp row in Wien.
const QStringList kRegister{
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('599025', 3, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '599025', '0001', 12, '0001', 5, '97701'), (2, '599025', '0001', 13, '0001', 7, '97701'),"
    " (3, '599025', '0001', 1, '0001', 1, '97701')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, rodstav, manzpriezv, pohlavie, tp, pp)"
    " VALUES ('500615', '123', 'Novák', 'Ján', '1950-06-15', true, true, '1', 'Stará', 'M', true, true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp, pozn) VALUES"
    " ('500615', '123', 1, '1', false, '1990-01-01', true, 'pôvodná')",
    "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('500615', '123', 2, '2', '2020-01-01')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, datumr, obcansr, pohlavie, tp) VALUES"
    " ('505615', '124', 'Malá', 'Eva', '1950-06-15', '2020-05-10', NULL, 'Z', true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('505615', '124', 2, NULL, false, '1990-01-01', true)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, pohlavie, otecrc1, otecrc2, tp) VALUES"
    " ('755101', '0005', 'Nováková', 'Anna', '1975-01-01', true, 'Z', '500615', '123', true),"
    " ('805512', '0007', 'Nováková', 'Beáta', '1980-05-12', true, 'Z', '500615', '123', true)",
    "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl, prvetp) VALUES"
    " ('755101', '0005', 1, false, '1990-01-01', true), ('805512', '0007', 1, false, '1990-01-01', true)",
    "UPDATE osoby SET zp = true WHERE rc1 = '805512'",
    "INSERT INTO zp(rc1, rc2, obec, stat, pobytod, pozn, pozni) VALUES"
    " ('805512', '0007', 'Wien', 'Rakúsko', '2021-01-01', 'štúdium', NULL)",
};

} // namespace

void tst_Karta::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QVERIFY(RecordsTestSupport::setUp(kKod, kCodeLists, kRegister, m_form, m_dm));
    // Set once, since no test here changes DetailEdit.
    m_dm->DetailEdit = true;
}

void tst_Karta::cleanupTestCase()
{
    delete m_dm;
    delete m_form;
    RecordsTestSupport::tearDown(kKod, kCodeLists);
}

void tst_Karta::init()
{
    // A new recorder per test, so questions and errors hold only what that test produced.
    m_dialogs = new RecordingDialogs;
    m_dm->Current_RC1.clear();
    m_dm->Current_RC2.clear();
}

void tst_Karta::cleanup()
{
    // When LINDAR_SHOTS is set and a card is still visible, it is saved as a PNG named after the
    // test function before being deleted.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS") && m_card && m_card->isVisible())
        m_card->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                                .filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".png")));
    delete m_card;
    m_card = nullptr;
    delete m_dialogs;
}

TfKarta *tst_Karta::open(const QString &from, const QString &rc1, const QString &rc2, bool edit)
{
    // Deleting the previous card lets a test reopen the same person, as zpSavesItsNotesOnly and
    // childrenSort do.
    delete m_card;
    m_card = new TfKarta(nullptr, edit);
    m_card->RC1 = rc1;
    m_card->RC2 = rc2;
    m_card->From = from;
    m_card->setModal(true);
    m_card->show();
    QApplication::processEvents();
    return m_card;
}

QString tst_Karta::value(const QString &sql)
{
    // Returns the first value as text, with SQL NULL as "NULL"; also used for updates and DDL
    // whose result is ignored.
    return TestSupport::scalar(m_dm->RAConnection(), sql);
}

QStringList tst_Karta::logLines(int from) const
{
    QStringList lines;
    for (int i = from; i < m_form->logModel()->rowCount(); ++i)
        lines << m_form->logModel()->index(i, 0).data().toString();
    return lines;
}

void tst_Karta::untouchedCloses_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("caption");
    QTest::newRow("TP") << "TP" << "500615" << "123"
                        << "Bežná evidencia občanov prihlásených na trvalý pobyt - aktualizácia záznamu";
    QTest::newRow("PP") << "PP" << "500615" << "123"
                        << "Bežná evidencia občanov prihlásených na prechodný pobyt - aktualizácia záznamu";
    QTest::newRow("ZP") << "ZP" << "805512" << "0007" << "Bežná evidencia pobytu občanov v zahraničí - aktualizácia záznamu";
}

void tst_Karta::untouchedCloses()
{
    QFETCH(QString, from);
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, caption);
    // Opening writes exactly one log line naming From. Closing an untouched card asks nothing,
    // rejects, and writes no further line.
    const int log = m_form->logModel()->rowCount();
    TfKarta *k = open(from, rc1, rc2);
    QCOMPARE(k->windowTitle(), caption);
    QVERIFY(!k->closeFlag());
    QVERIFY(!k->btnUloz->isEnabled());
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    const QStringList lines = logLines(log);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("Otváram kartu (%1) ").arg(from)), qPrintable(lines.first()));
    QTest::mouseClick(k->btnKoniec, Qt::LeftButton);
    QVERIFY(!k->isVisible());
    QCOMPARE(k->result(), int(QDialog::Rejected));
    QCOMPARE(m_dialogs->questions, QStringList());
    QCOMPARE(logLines(log).size(), 1);
}

void tst_Karta::typedNoteAsksAndNoDiscards()
{
    TfKarta *k = open(QStringLiteral("TP"), QStringLiteral("500615"), QStringLiteral("123"));
    QCOMPARE(k->EditDadozPoznTP->text(), QStringLiteral("pôvodná"));
    QCOMPARE(k->frAdresa1->IdAdresa, 1);
    // The key is typed into the focused field, so the change registers like a clerk's typing and
    // enables saving.
    k->EditDadozPoznTP->setFocus();
    QTest::keyClick(k->EditDadozPoznTP, Qt::Key_X);
    QVERIFY(k->btnUloz->isEnabled());
    // Answering No to the save question closes the card with Accepted, yet nothing is written: the
    // note stays 'pôvodná'.
    m_dialogs->answer = QMessageBox::No;
    QTest::mouseClick(k->btnKoniec, Qt::LeftButton);
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Uložiť prevedené zmeny ?")});
    QVERIFY(!k->isVisible());
    QCOMPARE(k->result(), int(QDialog::Accepted));
    QCOMPARE(value(QStringLiteral("SELECT pozn FROM tp WHERE rc1 = '500615'")), QStringLiteral("pôvodná"));
}

// A list counts as changed only when it is left with another value than it was entered with.
void tst_Karta::comboCountsOnLeave_data()
{
    QTest::addColumn<bool>("nationality");
    QTest::addColumn<bool>("back");
    QTest::newRow("marital status, back") << false << true;
    QTest::newRow("marital status, another") << false << false;
    QTest::newRow("nationality, back") << true << true;
    QTest::newRow("nationality, another") << true << false;
}

void tst_Karta::comboCountsOnLeave()
{
    QFETCH(bool, nationality);
    QFETCH(bool, back);
    TfKarta *k = open(QStringLiteral("TP"), QStringLiteral("500615"), QStringLiteral("123"));
    // The window must be active for the combo to take focus, and focus is what the card uses to
    // tell when the list is left.
    QApplication::setActiveWindow(k);
    QVERIFY(QTest::qWaitForWindowActive(k));
    // Nationality is edited by typing text; marital status is stepped with the Down and Up keys.
    TAComboBox *combo = nationality ? k->frKartaStred1->AComboBoxNarodnost : k->frKartaStred1->AComboBoxRodStav;
    combo->setFocus();
    QVERIFY(combo->hasFocus());
    const QString before = combo->currentText();
    if (nationality) {
        combo->setEditText(QStringLiteral("iná"));
        if (back)
            combo->setEditText(before);
    } else {
        QTest::keyClick(combo, Qt::Key_Down);
        QVERIFY(combo->currentText() != before);
        if (back)
            QTest::keyClick(combo, Qt::Key_Up);
    }
    QCOMPARE(combo->currentText() == before, back);
    // No change counts while focus is inside the list, so saving stays disabled even with another
    // value shown.
    QVERIFY(!k->btnUloz->isEnabled());   // nothing counts while the clerk is inside the list
    if (back) {
        k->EditDadozPoznTP->setFocus();
        QVERIFY(!combo->hasFocus());
        QVERIFY(!k->btnUloz->isEnabled());
    }
    // A real change counts even when the card is closed from inside the list.
    m_dialogs->answer = QMessageBox::No;
    // Closing with another value asks the save question and gives Accepted. Returning to the
    // entered value asks nothing and gives Rejected.
    QTest::mouseClick(k->btnKoniec, Qt::LeftButton);
    QVERIFY(!k->isVisible());
    QCOMPARE(m_dialogs->questions,
             back ? QStringList() : QStringList{QStringLiteral("Uložiť prevedené zmeny ?")});
    QCOMPARE(k->result(), int(back ? QDialog::Rejected : QDialog::Accepted));
}

void tst_Karta::viewOnly()
{
    TfKarta *k = open(QStringLiteral("TP"), QStringLiteral("500615"), QStringLiteral("123"), false);
    QCOMPARE(k->windowTitle(),
             QStringLiteral("Bežná evidencia občanov prihlásených na trvalý pobyt - prezeranie záznamu"));
    QVERIFY(k->btnUloz->isHidden());
    QVERIFY(!k->frPrMeno1->isEnabled());
    QVERIFY(!k->PanelTP->isEnabled());
    QVERIFY(k->frRichEditButtons->RdOnly);
    // Text put into the note of a view-only card does not count as a change, so closing asks
    // nothing.
    k->frRichEditButtons->RichEditPozn->setPlainText(QStringLiteral("text"));
    QTest::mouseClick(k->btnKoniec, Qt::LeftButton);
    QVERIFY(!k->isVisible());
    QCOMPARE(k->result(), int(QDialog::Rejected));
    QCOMPARE(m_dialogs->questions, QStringList());
}

// Citizenship ticked on opening, the school page first, the age at death, the spouse group.
void tst_Karta::openingRules()
{
    // The card is built here instead of through open because Go2School has to be set before show.
    delete m_card;
    m_card = new TfKarta(nullptr, true);
    m_card->RC1 = QStringLiteral("505615");
    m_card->RC2 = QStringLiteral("124");
    m_card->From = QStringLiteral("TP");
    m_card->Go2School = true;
    m_card->show();
    QApplication::processEvents();
    TfKarta *k = m_card;
    // Malá's obcansr is NULL, yet the box is ticked on opening and saving is enabled at once.
    QVERIFY(k->frObcanSR1->CheckBoxObcanSR->isChecked());
    QVERIFY(k->btnUloz->isEnabled());
    QCOMPARE(k->PageControlKarta->currentWidget(), k->tsPSD);
    // Born 15.06.1950 and dead 10.05.2020: the birthday was not yet reached in 2020, so the age is
    // 69, and the label names the death date.
    QCOMPARE(k->editDadozVek->text(), QStringLiteral("69"));
    QCOMPARE(k->lblVek->text(), QStringLiteral("Vek ku 10.05.2020"));
    QVERIFY(k->PageControlKarta->isTabVisible(k->PageControlKarta->indexOf(k->TabSheetUmrtie)));
    // Malá has no pp row, so the PP tab is hidden while the death tab is shown.
    QVERIFY(!k->PageControlKarta->isTabVisible(k->PageControlKarta->indexOf(k->TabSheetPP)));
    // Unticking citizenship warns and ticks it again.
    k->frObcanSR1->CheckBoxObcanSR->click();
    QVERIFY(k->frObcanSR1->CheckBoxObcanSR->isChecked());
    QCOMPARE(m_dialogs->warnings.size(), 1);
    QVERIFY(m_dialogs->warnings.first().contains(QStringLiteral("Ohlasovne vedú evidenciu pobytu občanov SR.")));
}

void tst_Karta::failedLoadCloses()
{
    const int log = m_form->logModel()->rowCount();
    // The number exists nowhere, so the load fails and the card closes itself. QTRY_VERIFY polls
    // because the closing may happen only after further events.
    TfKarta *k = open(QStringLiteral("TP"), QStringLiteral("010101"), QStringLiteral("999"));
    QTRY_VERIFY(!k->isVisible());
    QCOMPARE(k->result(), int(QDialog::Rejected));
    QCOMPARE(m_dialogs->errors.size(), 1);
    QCOMPARE(m_dialogs->questions, QStringList());
    // The first new log line contains "...(sp:GetObcan) " followed by the same text as the single
    // error.
    QVERIFY2(logLines(log).first().contains(QStringLiteral("...(sp:GetObcan) ") + m_dialogs->errors.first()),
             qPrintable(logLines(log).first()));

    // An unknown From is refused with a warning, and the card closes as well.
    open(QStringLiteral("XX"), QStringLiteral("500615"), QStringLiteral("123"));
    QTRY_VERIFY(!m_card->isVisible());
    QCOMPARE(m_dialogs->warnings, QStringList{QStringLiteral("Nedefinovaný druh pobytu!")});
}

void tst_Karta::changedNumber_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    // Yes tries to move the card to 755101/0005, which exists, so the save is refused and the card
    // stays open. No saves under the old number, including the changed note.
    QTest::newRow("yes: the number exists") << int(QMessageBox::Yes) << false;
    QTest::newRow("no: saved under the old number") << int(QMessageBox::No) << true;
}

void tst_Karta::changedNumber()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    TfKarta *k = open(QStringLiteral("TP"), QStringLiteral("500615"), QStringLiteral("123"));
    k->frKartaStred1->frRCDadoz1->EditDadozRC1->setText(QStringLiteral("755101"));
    k->frKartaStred1->frRCDadoz1->EditDadozRC2->setText(QStringLiteral("0005"));
    k->EditDadozPoznTP->setText(QStringLiteral("zmenená"));
    m_dialogs->answer = QMessageBox::StandardButton(answer);
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    // The question quotes the old and new numbers separated by a line break.
    QCOMPARE(m_dialogs->questions.first(),
             QStringLiteral("Chystáte sa zmeniť RČ z 500615/123 na 755101/0005.\nSkutočne zmeniť rodné číslo ?"));
    QCOMPARE(k->isVisible(), !saved);
    QCOMPARE(value(QStringLiteral("SELECT pozn FROM tp WHERE rc1 = '500615'")),
             saved ? QStringLiteral("zmenená") : QStringLiteral("pôvodná"));
    if (!saved) {
        QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Rodné číslo 755101/0005 už existuje v tabuľke Osoby")});
    } else {
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
        QCOMPARE(k->result(), int(QDialog::Accepted));
        // Writes the seeded note back, because rows are not reset between tests.
        value(QStringLiteral("UPDATE tp SET pozn = 'pôvodná' WHERE rc1 = '500615'"));
    }
}

// The TP card at the person's temporary address and flat is refused; another flat saves, and the
// single person's old spouse text is not written.
void tst_Karta::addressOfOtherResidence()
{
    const int log = m_form->logModel()->rowCount();
    TfKarta *k = open(QStringLiteral("TP"), QStringLiteral("500615"), QStringLiteral("123"));
    // SetAdrByIdAdr fills the address fields from IdAdresa. Address 2 with flat 2 is exactly
    // Novák's pp row, so the save is refused and the TP tab is brought forward.
    k->frAdresa1->IdAdresa = 2;
    k->frAdresa1->SetAdrByIdAdr();
    k->frAdresa1->EditDadozByt->setText(QStringLiteral("2"));
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY(k->isVisible());
    QCOMPARE(m_dialogs->errors,
             QStringList{QStringLiteral("Občan na aktuálnej adrese je prihlásený na prechodný pobyt")});
    QCOMPARE(k->PageControlKarta->currentWidget(), k->TabSheetTP);

    // Flat 3 differs from the pp flat, so the save goes through. The seeded 'Stará' in manzpriezv
    // is written as NULL.
    k->frAdresa1->EditDadozByt->setText(QStringLiteral("3"));
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY2(!k->isVisible(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(value(QStringLiteral("SELECT idadresa || '/' || cisbyt FROM tp WHERE rc1 = '500615'")), QStringLiteral("2/3"));
    QCOMPARE(value(QStringLiteral("SELECT manzpriezv FROM osoby WHERE rc1 = '500615'")), QStringLiteral("NULL"));
    QCOMPARE(logLines(log).last(), QStringLiteral("Aktualizujem údaje na karte (TP) Ján Novák (500615/123)...[OK]"));
    // Writes Novák's seeded address and flat back for later tests.
    value(QStringLiteral("UPDATE tp SET idadresa = 1, cisbyt = '1' WHERE rc1 = '500615'"));
}

void tst_Karta::zpSavesItsNotesOnly()
{
    // A value put into Beáta's tp row shows that saving the ZP card leaves the tp row untouched.
    value(QStringLiteral("UPDATE tp SET suhlas = 'ponechaný' WHERE rc1 = '805512'"));
    TfKarta *k = open(QStringLiteral("ZP"), QStringLiteral("805512"), QStringLiteral("0007"));
    QCOMPARE(k->frRichEditButtons->cRichEdit, k->frRichEditButtons->RichEditPozn);
    k->frRichEditButtons->RichEditPozn->setPlainText(QStringLiteral("vnútorná"));
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY2(!k->isVisible(), qPrintable(m_dialogs->errors.join('\n')));
    // Only a fragment of the typed text is looked for in pozni; the state abroad stays Rakúsko.
    QVERIFY(value(QStringLiteral("SELECT pozni FROM zp WHERE rc1 = '805512'")).contains(QStringLiteral("vn")));
    QCOMPARE(value(QStringLiteral("SELECT suhlas FROM tp WHERE rc1 = '805512'")), QStringLiteral("ponechaný"));
    QCOMPARE(value(QStringLiteral("SELECT stat FROM zp WHERE rc1 = '805512'")), QStringLiteral("Rakúsko"));

    // A cleared state abroad is refused before saving.
    k = open(QStringLiteral("ZP"), QStringLiteral("805512"), QStringLiteral("0007"));
    k->EditDadozPoznZP->setText(QStringLiteral("iná"));
    // setValue with an empty state and Wien clears the state, so the save is refused before the
    // typed note reaches zp.
    k->frAdresaPred3->setValue({true, QStringLiteral("Wien")});
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY(k->isVisible());
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Zadajte štát pobytu..."));
    QCOMPARE(value(QStringLiteral("SELECT pozn FROM zp WHERE rc1 = '805512'")), QStringLiteral("štúdium"));
}

// A failing death-data statement undoes the procedure's write too.
void tst_Karta::deathDataSaveWithTheCardOrNotAtAll()
{
    // The trigger raises only when miestoumr is 'Chyba', so the first save fails and the second,
    // with another place, succeeds.
    value(QStringLiteral("CREATE OR REPLACE FUNCTION karta_test_fail() RETURNS trigger LANGUAGE plpgsql AS "
                         "$$BEGIN IF NEW.miestoumr = 'Chyba' THEN RAISE EXCEPTION 'test'; END IF; RETURN NEW; END$$"));
    value(QStringLiteral("CREATE TRIGGER karta_test_fail BEFORE UPDATE ON osoby FOR EACH ROW "
                         "EXECUTE FUNCTION karta_test_fail()"));
    const int log = m_form->logModel()->rowCount();
    TfKarta *k = open(QStringLiteral("TP"), QStringLiteral("505615"), QStringLiteral("124"));
    k->EditDadozPoznTP->setText(QStringLiteral("nová"));
    k->EditDadozMiestoUmr->setText(QStringLiteral("Chyba"));
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY(k->isVisible());
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(logLines(log).last().endsWith(m_dialogs->errors.first()));
    // Malá's tp note was NULL before, and it stays NULL after the failed save, so the note typed
    // in the same save was not kept.
    QCOMPARE(value(QStringLiteral("SELECT pozn FROM tp WHERE rc1 = '505615'")), QStringLiteral("NULL"));

    k->EditDadozMiestoUmr->setText(QStringLiteral("Brezno"));
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY2(!k->isVisible(), qPrintable(m_dialogs->errors.join('\n')));
    // The second save writes the place of death and keeps the seeded death date, together with the
    // note.
    QCOMPARE(value(QStringLiteral("SELECT miestoumr || ' ' || datumr FROM osoby WHERE rc1 = '505615'")),
             QStringLiteral("Brezno 2020-05-10"));
    QCOMPARE(value(QStringLiteral("SELECT pozn FROM tp WHERE rc1 = '505615'")), QStringLiteral("nová"));
    // The trigger is dropped so later tests can update osoby; the function stays, and CREATE OR
    // REPLACE lets a rerun recreate it.
    value(QStringLiteral("DROP TRIGGER karta_test_fail ON osoby"));
}

void tst_Karta::childrenSort()
{
    TfKarta *k = open(QStringLiteral("TP"), QStringLiteral("500615"), QStringLiteral("123"));
    GridModel *model = k->SMDBGridDeti->SMDBGridDataSource;
    // The tester checks that the model's signals and indexes stay consistent while the grid is
    // sorted.
    QAbstractItemModelTester tester(model);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(k->SMDBGridDeti->Footer->cell(0), QStringLiteral(" Počet viet: 2"));
    // Opening Novák's card makes his first child, 755101, the current number.
    QCOMPARE(m_dm->Current_RC1, QStringLiteral("755101"));
    const int rc = k->SMDBGridDeti->SMDBGridAdsQuery->columnIndex(QStringLiteral("RC"));
    // Each title click on the RC column flips the order: first ascending with Anna's number first,
    // then descending with Beáta's first.
    k->SMDBGridDetiTitleClick(rc);
    QVERIFY(k->detiSortAscending());
    QCOMPARE(model->value(0, QStringLiteral("RC")).toString(), QStringLiteral("755101/0005"));
    k->SMDBGridDetiTitleClick(rc);
    QVERIFY(!k->detiSortAscending());
    QCOMPARE(model->value(0, QStringLiteral("RC")).toString(), QStringLiteral("805512/0007"));

    // A person without children has no grid.
    open(QStringLiteral("TP"), QStringLiteral("755101"), QStringLiteral("0005"));
    QVERIFY(m_card->SMDBGridDeti->isHidden());
}

void tst_Karta::migrationReportPage_data()
{
    QTest::addColumn<bool>("abroad");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("shown");
    // The office's year is 2000. A child born abroad is shown the page only from that year on, so
    // 1999 hides it and 2000 shows it. Birth at home hides it in any year.
    QTest::newRow("born abroad, registered before the year") << true << "01.01.1999" << false;
    QTest::newRow("born abroad, registered in the year") << true << "01.01.2000" << true;
    QTest::newRow("born at home") << false << "01.01.2005" << false;
}

// A first registration by birth shows the page only for a child born abroad from the office's year.
void tst_Karta::migrationReportPage()
{
    QFETCH(bool, abroad);
    QFETCH(QString, date);
    QFETCH(bool, shown);
    m_dm->Obyv512Deti_Od = QStringLiteral("2000");
    TfKarta *k = open(QStringLiteral("TP"), QStringLiteral("500615"), QStringLiteral("123"));
    m_dm->Obyv512Deti_Od = QStringLiteral("2000");   // the card reloads the parameters when it opens
    // Novák's seeded tp row has prvetp true, so the card opens as a first registration.
    QVERIFY(k->frAdresa1->CheckBoxPrvyPobyt->isChecked());
    k->frMiestoNar1->CheckBoxZahrNar->setChecked(abroad);
    k->frDatum1->EditDadozDatum->setText(date);
    // NastavZalozkuObyv512 is called directly to recompute the tab after the fields are set in
    // code.
    k->NastavZalozkuObyv512();
    QCOMPARE(k->PageControlKarta->isTabVisible(k->PageControlKarta->indexOf(k->TabSheetObyv512)), shown);
}

void tst_Karta::shortTemporaryStayRefused()
{
    TfKarta *k = open(QStringLiteral("PP"), QStringLiteral("500615"), QStringLiteral("123"));
    // Novák's pp starts on 2020-01-01. An end on 01.03.2020 gives 31 + 29 = 60 days, not more than
    // 90, so the save is refused, the PP tab is shown, and pp_do stays NULL.
    k->frDatumPP1->frDatum2->EditDadozDatum->setText(QStringLiteral("01.03.2020"));
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY(k->isVisible());
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Prechodný pobyt len na viac ako 90 dní!")});
    QCOMPARE(k->PageControlKarta->currentWidget(), k->TabSheetPP);
    QCOMPARE(value(QStringLiteral("SELECT pp_do FROM pp WHERE rc1 = '500615'")), QStringLiteral("NULL"));
}

QTEST_MAIN(tst_Karta)
#include "tst_Karta.moc"
