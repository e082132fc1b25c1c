/*
 * Qt Test cases drive the person-entry frames as a clerk would: each case wraps one frame in a
 * fresh window through host(), shows and activates it with show(), then sets texts, moves focus or
 * presses Tab and Esc, and checks texts, focus, read-only state and the messages collected in
 * RecordingDialogs. initTestCase prepares a temporary root and a database once for the whole run,
 * with the code lists and one registered person. init and cleanup create and destroy the window
 * and the message recorder around every case, and they reset the dialog and picker hooks. The last
 * case checks that RecordValues copies frame values into stored-procedure parameter structs.
 */
#include "BirthNumberPicker.h"
#include "ModalRunner.h"
#include "Procs.h"
#include "RecordValues.h"
#include "RecordsTestSupport.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrDatumSobas.h"
#include "TfrDatumZP.h"
#include "TfrKartaStred.h"
#include "TfrMiestoNar.h"
#include "TfrObcanSR.h"
#include "TfrObyv512.h"
#include "TfrPrMeno.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

// The person-entry frames, each in a small host window with one edit after it, against a
// municipality whose code lists hold a few municipalities, districts and states.
class tst_PersonFrames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void birthNumberPartsOnTab_data();
    void birthNumberPartsOnTab();
    void wholeNumberCheck_data();
    void wholeNumberCheck();
    void sexAndAgeFollowTheNumber();
    void escRestoresTheEntryText();
    void changedNumberSeenAfterReentry();
    void pickerTakesTheChosenPerson();
    void cardMiddleFrame();
    void namesCheckedAndCapitalised();
    void personBlockCopiesSurnameAndClears();
    void relativeLookedUpAndLocked();
    void representativeText();
    void placeOfBirthLookups();
    void placeOfBirthAbroad();
    void territorialPickers();
    void textAddressChecks();
    void textAddressReadOnly();
    void postalCodeFollowsTheMunicipality();
    void temporaryStayNeedsMoreThan90Days();
    void stayAbroadDayCount_data();
    void stayAbroadDayCount();
    void marriageDateOptional();
    void migrationReport();
    void valuesFillProcedureParameters();

private:
    // Reparents the frame into the current window and appends a new edit after it, so that Tab out
    // of the frame's last field has a target; m_next then points at that edit.
    template <class F> F *host(F *frame);
    void show();
    // Gives the edit focus, sets its whole text at once and presses Tab, so the frame's handling
    // for leaving the field runs just as after real typing.
    void typeAndTab(TEditDadoz *edit, const QString &text);

    QTemporaryDir m_root;
    // Created by RecordsTestSupport::setUp and shared by every case; the hooks read and write
    // m_dm's Current_* fields and btn_OK to see and steer what a picker gets.
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    // Recreated in init, so each case starts with empty errors and warnings lists and can compare
    // them exactly.
    RecordingDialogs *m_dialogs = nullptr;
    QWidget *m_window = nullptr;
    // The edit that host() places after the frame; focusing it is how a case leaves the frame
    // without pressing Tab.
    QLineEdit *m_next = nullptr;
};

namespace {

// Passed unchanged to both RecordsTestSupport::setUp and tearDown, so both work on the same data.
const QString kKod = QStringLiteral("599023");

// Trenčín once, Lúčka in four districts, two states.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('599901', '599902', '599903', '599904', '599905', '599906', '599907')",
    "DELETE FROM okresy WHERE idokres IN ('991', '992', '993', '994', '995')",
    "DELETE FROM statyosn WHERE idstat IN ('703', '203')",
    "INSERT INTO okresy(idokres, nazsks, nazpls, akr) VALUES ('991', 'Trenčín', 'Trenčín', 'TN'),"
    " ('992', 'Levoča', 'Levoča', 'LE'), ('993', 'Sabinov', 'Sabinov', 'SB'), ('994', 'Rožňava', 'Rožňava', 'RV'),"
    " ('995', 'Nitra', 'Nitra', 'NR')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('599901', 'Trenčín', '991', '91101'),"
    " ('599902', 'Lúčka', '992', '05302'), ('599903', 'Lúčka', '993', '08301'), ('599904', 'Lúčka', '994', '04942'),"
    " ('599905', 'Lúčka', '991', ''), ('599906', 'Alekšince', '995', '95122'), ('599907', 'Nitra', '995', NULL)",
    "INSERT INTO statyosn(idstat, nazpls, nazsks) VALUES ('703', 'Slovenská republika', 'Slovensko'),"
    " ('203', 'Česká republika', 'Česko')",
};

// One registered person, 600101/1236; relativeLookedUpAndLocked expects TfrRodicia to copy this
// person's names and titles.
const QStringList kRegister{
    "INSERT INTO osoby(rc1, rc2, priezv, meno, rodeny, titulpred, titulza, datnar, obcansr, tp) VALUES"
    " ('600101', '1236', 'Kováč', 'Peter', 'Kováč', 'Ing.', 'PhD.', '1960-01-01', true, true)",
};

} // namespace

void tst_PersonFrames::initTestCase()
{
    // m_root lives as long as the test object, so the fresh root stays in place for the whole run.
    TestSupport::useFreshRoot(m_root);
    // A failed QVERIFY in initTestCase makes Qt Test skip every case, so no case runs without the
    // database.
    QVERIFY(RecordsTestSupport::setUp(kKod, kCodeLists, kRegister, m_form, m_dm));
}

void tst_PersonFrames::cleanupTestCase()
{
    // m_dm is deleted before m_form, and tearDown gets the same code lists that setUp inserted.
    delete m_dm;
    delete m_form;
    RecordsTestSupport::tearDown(kKod, kCodeLists);
}

void tst_PersonFrames::init()
{
    m_dialogs = new RecordingDialogs;
    m_window = new QWidget;
    // The layout belongs to m_window; host() reaches it later through m_window->layout().
    new QVBoxLayout(m_window);
}

void tst_PersonFrames::cleanup()
{
    // LINDAR_SHOTS=<folder> keeps a picture of each test's window for looking at the frames.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS") && m_window->isVisible())
        m_window->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                                  .filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".png")));
    // Deleting the window also deletes the hosted frame and m_next, since host() made both its
    // children.
    delete m_window;
    m_window = nullptr;
    delete m_dialogs;
    // The hooks are reset because their lambdas capture a case's locals by reference, and those
    // locals end with the case.
    ModalRunner::setHook({});
    BirthNumberPicker::install({});
}

template <class F> F *tst_PersonFrames::host(F *frame)
{
    // The frame is created without a parent and only gets one here, so the window owns and deletes
    // it.
    frame->setParent(m_window);
    m_window->layout()->addWidget(frame);
    m_next = new QLineEdit(m_window);
    m_window->layout()->addWidget(m_next);
    return frame;
}

void tst_PersonFrames::show()
{
    // Focus checks such as hasFocus() only hold in the active window, so every case waits for
    // activation before it types.
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void tst_PersonFrames::typeAndTab(TEditDadoz *edit, const QString &text)
{
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// ---- Birth number ----

void tst_PersonFrames::birthNumberPartsOnTab_data()
{
    // rc1 and rc2 are what the clerk types, shownRC1 is RC1 after Tab, datNar is the derived birth
    // date, and error is the one expected message, or empty.
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("shownRC1");
    QTest::addColumn<QString>("datNar");
    QTest::addColumn<QString>("error");

    // Five digits are padded on the left to "051015"; with a three-digit second part the year 05
    // becomes 1905, giving 15.10.1905.
    QTest::newRow("short first part padded") << "51015" << "123" << "051015" << "15.10.1905" << "";
    // Month 52 is read as February (52 − 50) and the year 85 as 1985, giving 15.02.1985.
    QTest::newRow("woman") << "855215" << "1234" << "855215" << "15.02.1985" << "";
    // With a three-digit second part, 54 becomes 1854, not 1954.
    QTest::newRow("three digits before 1954") << "540101" << "123" << "540101" << "01.01.1854" << "";
    // Month 13 fails on RC1 itself, so RC2 is never typed and no date is derived.
    QTest::newRow("month 13") << "851315" << "" << "851315" << "" << "Neplatné rodné číslo!";
    // RC1 passes, but a two-digit second part gives the RC2 error.
    QTest::newRow("second part too short") << "850101" << "12" << "850101" << "" << "Neplatné rodné číslo (RC2)!";
}

void tst_PersonFrames::birthNumberPartsOnTab()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, shownRC1);
    QFETCH(QString, datNar);
    QFETCH(QString, error);
    auto *frame = host(new TfrRCDadoz);
    show();
    typeAndTab(frame->EditDadozRC1, rc1);
    QCOMPARE(frame->EditDadozRC1->text(), shownRC1);
    // An empty rc2 means the case stops after RC1, as in the month-13 row.
    if (!rc2.isEmpty())
        typeAndTab(frame->EditDadozRC2, rc2);
    QCOMPARE(m_dialogs->errors, error.isEmpty() ? QStringList() : QStringList{error});
    if (error.isEmpty()) {
        QCOMPARE(frame->EditDadozDatNar->text(), datNar);
        // On success, Tab from RC2 leaves the frame and reaches the edit that host() appended.
        QVERIFY(m_next->hasFocus());
    } else {
        // A failed part keeps the focus and derives no date.
        QVERIFY(frame->EditDadozRC1->hasFocus() || frame->EditDadozRC2->hasFocus());
        QCOMPARE(frame->EditDadozDatNar->text(), QString());
    }
}

void tst_PersonFrames::wholeNumberCheck_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warnings");

    // 8552151234 = 11 × 777468294, so the whole number passes with no message.
    QTest::newRow("divisible by 11") << "855215" << "1234" << true << QStringList() << QStringList();
    // Year 00 with a three-digit second part is 1900, which has no 29 February, so the number is
    // refused with an error.
    QTest::newRow("29 February 1900") << "000229" << "123" << false << QStringList{"Neplatné rodné číslo"}
                                      << QStringList();
    // 8001011234 leaves remainder 7 when divided by 11; this only warns, exactly once, and the
    // check still returns true.
    QTest::newRow("not divisible warns once") << "800101" << "1234" << true << QStringList()
                                              << QStringList{"Neplatné rodné číslo (modulo 11)"};
    QTest::newRow("empty second part") << "800101" << "" << false << QStringList{"Neplatné rodné číslo (RC2)!"}
                                       << QStringList();
}

void tst_PersonFrames::wholeNumberCheck()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(bool, ok);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warnings);
    auto *frame = host(new TfrRCDadoz);
    show();
    // The parts are set without focus and m_next takes focus, so no leave handling runs and
    // EditDadozRCTest alone produces the messages.
    frame->EditDadozRC1->setText(rc1);
    frame->EditDadozRC2->setText(rc2);
    m_next->setFocus();
    QCOMPARE(frame->EditDadozRCTest(), ok);
    QCOMPARE(m_dialogs->errors, errors);
    QCOMPARE(m_dialogs->warnings, warnings);
    // A failed check moves focus back to one of the two parts.
    if (!ok)
        QVERIFY(QApplication::focusWidget() == frame->EditDadozRC1 || QApplication::focusWidget() == frame->EditDadozRC2);
}

void tst_PersonFrames::sexAndAgeFollowTheNumber()
{
    auto *frame = host(new TfrRCPrihl);
    show();
    // No picker has been installed at this point, so RC1 shows no list button; compare
    // pickerTakesTheChosenPerson.
    QVERIFY(frame->frRC1->EditDadozRC1->buttonVisible() == false);   // no residents list installed
    // RC2 is filled first so that the Tab out of RC1 sees both parts.
    frame->frRC1->EditDadozRC2->setText(QStringLiteral("1234"));
    typeAndTab(frame->frRC1->EditDadozRC1, QStringLiteral("855215"));
    QCOMPARE(frame->AComboBoxPohlavie->currentText(), QStringLiteral("žena"));
    QCOMPARE(frame->frRC1->EditDadozDatNar->text(), QStringLiteral("15.02.1985"));
    // Whole years since 15.02.1985, one less before this year's 15 February: for example, on
    // 10.02.2025 the result is 2025 − 1985 − 1 = 39.
    const int age = QDate(1985, 2, 15).daysTo(QDate::currentDate()) > 0
        ? QDate::currentDate().year() - 1985 - (QDate::currentDate() < QDate(QDate::currentDate().year(), 2, 15))
        : 0;
    QCOMPARE(frame->EditDadozVek->text(), QString::number(age));
    // A choice by hand snaps back while the number says otherwise.
    frame->AComboBoxPohlavie->setCurrentIndex(0);
    QCOMPARE(frame->AComboBoxPohlavie->currentText(), QStringLiteral("žena"));
    QCOMPARE(frame->pohlavie(), QStringLiteral("Z"));
    // A month part that is no month leaves the sex unselected; with RC1 empty the choice stays.
    typeAndTab(frame->frRC1->EditDadozRC1, QStringLiteral("853015"));
    QCOMPARE(m_dialogs->errors, QStringList{"Neplatné rodné číslo!"});
    frame->frRC1->EditDadozRC1->clear();
    m_next->setFocus();
    // With RC1 empty nothing overrides the choice, so index 0 stays "muž".
    frame->AComboBoxPohlavie->setCurrentIndex(0);
    QCOMPARE(frame->AComboBoxPohlavie->currentText(), QStringLiteral("muž"));
    QCOMPARE(frame->EditDadozVek->text(), QString());   // no number, no date, no age
    // Clearing the fields leaves the sex box with no selection, index −1, not its first item.
    frame->VycistitPolia();
    QCOMPARE(frame->AComboBoxPohlavie->currentIndex(), -1);
}

void tst_PersonFrames::escRestoresTheEntryText()
{
    auto *frame = host(new TfrRodicia);
    show();
    frame->EditDadozPriezv->setText(QStringLiteral("Novák"));
    frame->EditDadozMeno->setText(QStringLiteral("Ján"));
    // Priezv gets focus first and then Meno, so each edit records its own entry text; Esc in Meno
    // brings back "Ján" and leaves Priezv alone.
    frame->EditDadozPriezv->setFocus();
    frame->EditDadozMeno->setFocus();   // each edit keeps its own text of entry
    frame->EditDadozMeno->setText(QStringLiteral("Jozef"));
    QTest::keyClick(frame->EditDadozMeno, Qt::Key_Escape);
    QCOMPARE(frame->EditDadozMeno->text(), QStringLiteral("Ján"));
    QCOMPARE(frame->EditDadozPriezv->text(), QStringLiteral("Novák"));
}

void tst_PersonFrames::changedNumberSeenAfterReentry()
{
    auto *frame = host(new TfrRCPrihl);
    int left = 0;
    // groupLeft is counted to show that it fires once each time focus leaves the whole
    // birth-number group, not on every field change.
    connect(frame, &TfrRCPrihl::groupLeft, this, [&] { ++left; });
    show();
    frame->frRC1->EditDadozRC2->setText(QStringLiteral("1234"));
    typeAndTab(frame->frRC1->EditDadozRC1, QStringLiteral("855215"));
    m_next->setFocus();
    // Tab from RC1 to RC2 stays inside the group; only the move to m_next counts as leaving it.
    QCOMPARE(left, 1);
    frame->frRC1->markLookedUp();     // the host looked the person up
    QVERIFY(!frame->frRC1->lookedUpChanged());
    // The clerk changes RC1, leaves it inside the group, comes back and leaves the group.
    typeAndTab(frame->frRC1->EditDadozRC1, QStringLiteral("855216"));
    frame->frRC1->EditDadozRC1->setFocus();
    QCOMPARE(frame->frRC1->RC1_Old, QStringLiteral("855216"));   // the number as re-entered
    m_next->setFocus();
    QCOMPARE(left, 2);
    // RC1 now differs from the number at markLookedUp, so the host would have to look the person
    // up again.
    QVERIFY(frame->frRC1->lookedUpChanged());
    frame->frRC1->VycistitPolia();
    // Clearing does not reset the looked-up mark, but it does empty RC1_Old.
    QVERIFY(frame->frRC1->lookedUpChanged());
    QCOMPARE(frame->frRC1->RC1_Old, QString());
}

void tst_PersonFrames::pickerTakesTheChosenPerson()
{
    QStringList seen;
    // The hook records what the data module held when the picker opened (RC1 text, RC2 text,
    // btn_OK), then plays the chosen person by writing the number back.
    BirthNumberPicker::install([&](QWidget *) {
        seen << m_dm->Current_RC1 + QLatin1Char('/') + m_dm->Current_RC2 + (m_dm->btn_OK ? " OK" : "");
        m_dm->Current_RC1 = QStringLiteral("855215");
        m_dm->Current_RC2 = QStringLiteral("1234");
        return int(QDialog::Accepted);
    });
    auto *frame = host(new TfrRCPrihl);
    show();
    // With a picker installed, RC1 now shows its list button.
    QVERIFY(frame->frRC1->EditDadozRC1->buttonVisible());
    frame->frRC1->EditDadozRC1->setText(QStringLiteral("12"));
    frame->frRC1EditDadozRC1ClickButton();
    // "12/ OK" means the partial RC1 was handed over, RC2 was empty and btn_OK was set before the
    // picker opened.
    QCOMPARE(seen, QStringList{"12/ OK"});
    QCOMPARE(frame->frRC1->EditDadozRC1->text(), QStringLiteral("855215"));
    QCOMPARE(frame->frRC1->EditDadozRC2->text(), QStringLiteral("1234"));
    // The focus moved on, so the exit handling derived the date and the sex.
    QVERIFY(!frame->frRC1->EditDadozRC1->hasFocus());
    QCOMPARE(frame->frRC1->EditDadozDatNar->text(), QStringLiteral("15.02.1985"));
    QCOMPARE(frame->AComboBoxPohlavie->currentText(), QStringLiteral("žena"));

    // A cancelled list leaves the parts as they are.
    BirthNumberPicker::install([](QWidget *) { return int(QDialog::Rejected); });
    frame->frRC1->EditDadozRC1->setText(QStringLiteral("111111"));
    frame->frRC1EditDadozRC1ClickButton();
    QCOMPARE(frame->frRC1->EditDadozRC1->text(), QStringLiteral("111111"));
    QCOMPARE(frame->frRC1->EditDadozRC2->text(), QStringLiteral("1234"));
}

// ---- Names and relatives ----

void tst_PersonFrames::cardMiddleFrame()
{
    auto *frame = host(new TfrKartaStred);
    show();
    QCOMPARE(frame->AComboBoxRodStav->currentText(), QStringLiteral("nezistený"));
    // Eight nationality entries are expected when the frame is built.
    QCOMPARE(frame->AComboBoxNarodnost->count(), 8);
    frame->frRCDadoz1->EditDadozRC2->setText(QStringLiteral("1234"));
    typeAndTab(frame->frRCDadoz1->EditDadozRC1, QStringLiteral("855215"));
    QCOMPARE(frame->AComboBoxPohlavie->currentText(), QStringLiteral("žena"));
    frame->AComboBoxPohlavie->setCurrentIndex(0);
    // The manual choice of index 0 snaps back to index 1, "žena", because the number says a woman.
    QCOMPARE(frame->AComboBoxPohlavie->currentIndex(), 1);
    // Esc in the nationality puts back its text of entry.
    frame->AComboBoxNarodnost->setEditText(QStringLiteral("slovenská"));
    // The nationality text is set before focus, so it becomes the entry text; "česká" typed
    // afterwards is what Esc undoes.
    frame->AComboBoxNarodnost->setFocus();
    frame->AComboBoxNarodnost->setEditText(QStringLiteral("česká"));
    QTest::keyClick(frame->AComboBoxNarodnost->lineEdit(), Qt::Key_Escape);
    QCOMPARE(frame->AComboBoxNarodnost->currentText(), QStringLiteral("slovenská"));
}

void tst_PersonFrames::namesCheckedAndCapitalised()
{
    auto *frame = host(new TfrPrMeno);
    show();
    // An empty surname left with Tab gives an error and keeps focus in the surname.
    typeAndTab(frame->EditDadozPriezv, QString());
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte priezvisko"});
    QVERIFY(frame->EditDadozPriezv->hasFocus());
    // Leaving with the mouse shows nothing; the host's check finds it.
    m_next->setFocus();
    QCOMPARE(m_dialogs->errors.size(), 1);
    // Only the first letter is raised: "mc donald" becomes "Mc donald", and the second word keeps
    // its case.
    typeAndTab(frame->EditDadozPriezv, QStringLiteral("mc donald"));
    QCOMPARE(frame->EditDadozPriezv->text(), QStringLiteral("Mc donald"));
    // The whole-frame check reports the empty first name and puts focus there.
    QVERIFY(!frame->EditDadozMenoPrTest());
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Zadajte meno"));
    QVERIFY(frame->EditDadozMeno->hasFocus());
    frame->EditDadozMeno->setText(QStringLiteral("Ján"));
    QVERIFY(frame->EditDadozMenoPrTest());
    QCOMPARE(frame->value().Priezv, QStringLiteral("Mc donald"));
}

void tst_PersonFrames::personBlockCopiesSurnameAndClears()
{
    auto *frame = host(new TfrPrihl);
    show();
    // The citizenship box is hidden here, while the three-item punishment combo is still filled.
    QVERIFY(frame->frObcanSR1->CheckBoxObcanSR->isHidden());
    QCOMPARE(frame->frObcanSR1->AComboBoxTrest->count(), 3);
    QCOMPARE(frame->AComboBoxRodStav->count(), 6);
    QCOMPARE(frame->AComboBoxRodStav->itemText(5), QStringLiteral("druh-družka"));
    frame->frPrMeno1->EditDadozPriezv->setText(QStringLiteral("Nováková"));
    // Entering the maiden-name edit while it is empty copies the surname into it.
    frame->frPrMeno1->EditDadozRodeny->setFocus();
    QCOMPARE(frame->frPrMeno1->EditDadozRodeny->text(), QStringLiteral("Nováková"));
    frame->frPrMeno1->EditDadozRodeny->setText(QStringLiteral("Horná"));
    m_next->setFocus();
    // Re-entering with text already present keeps "Horná"; only an empty field is filled.
    frame->frPrMeno1->EditDadozRodeny->setFocus();
    QCOMPARE(frame->frPrMeno1->EditDadozRodeny->text(), QStringLiteral("Horná"));

    frame->frRCPrihl1->frRC1->EditDadozRC1->setText(QStringLiteral("855215"));
    frame->frRCPrihl1->frRC1->EditDadozRC2->setText(QStringLiteral("1234"));
    // With a valid number, the only message is for the missing first name.
    QVERIFY(!frame->frPrihlTest());
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte meno"});
    frame->frPrMeno1->EditDadozMeno->setText(QStringLiteral("Eva"));
    QVERIFY(frame->frPrihlTest());

    frame->AComboBoxNarodnost->setEditText(QStringLiteral("slovenská"));
    frame->AComboBoxRodStav->setCurrentIndex(2);
    frame->VycistitPolia();
    QCOMPARE(frame->frRCPrihl1->frRC1->EditDadozRC1->text(), QString());
    QCOMPARE(frame->frPrMeno1->EditDadozPriezv->text(), QString());
    // Clearing leaves the nationality with no selection and no edit text, but resets marital
    // status to index 0, not −1.
    QCOMPARE(frame->AComboBoxNarodnost->currentIndex(), -1);
    QCOMPARE(frame->AComboBoxNarodnost->currentText(), QString());
    QCOMPARE(frame->AComboBoxRodStav->currentIndex(), 0);
}

void tst_PersonFrames::relativeLookedUpAndLocked()
{
    auto *frame = host(new TfrRodicia);
    show();
    // A surname typed before the lookup is overwritten by the registered person's data.
    frame->EditDadozPriezv->setText(QStringLiteral("Typed"));
    // RC2 is set before Tab leaves RC1, so the lookup runs with the full number 600101/1236.
    frame->EditDadozRC2->setText(QStringLiteral("1236"));
    typeAndTab(frame->EditDadozRC1, QStringLiteral("600101"));
    QCOMPARE(frame->EditDadozPriezv->text(), QStringLiteral("Kováč"));
    QCOMPARE(frame->EditDadozMeno->text(), QStringLiteral("Peter"));
    QCOMPARE(frame->EditDadozTitulPred->text(), QStringLiteral("Ing."));
    QCOMPARE(frame->EditDadozTitulZa->text(), QStringLiteral("PhD."));
    for (TEditDadoz *e : {frame->EditDadozPriezv, frame->EditDadozMeno, frame->EditDadozRodeny,
                          frame->EditDadozTitulPred, frame->EditDadozTitulZa})
        QVERIFY(e->isReadOnly());
    // The lookup query is closed again once the fields are filled.
    QVERIFY(!frame->frRodiciaAdsQuery.isActive());
    // One digit changed: nobody matches; the names unlock and keep their texts.
    typeAndTab(frame->EditDadozRC2, QStringLiteral("1237"));
    QVERIFY(!frame->EditDadozPriezv->isReadOnly());
    QCOMPARE(frame->EditDadozPriezv->text(), QStringLiteral("Kováč"));
    QCOMPARE(frame->value().name.Meno, QStringLiteral("Peter"));
    frame->VycistitPolia();
    // After clearing, the value equals a default PersonRef, and neither the lookup nor the failed
    // match produced a message.
    QCOMPARE(frame->value(), PersonRef());
    QCOMPARE(m_dialogs->errors, QStringList());
}

void tst_PersonFrames::representativeText()
{
    auto *frame = host(new TfrRodiciaZast);
    show();
    // 0 means the "not given" choice; the text edit stays locked until the "other" choice is
    // taken.
    QCOMPARE(frame->GetCurrentZastupcaId(), 0);
    QVERIFY(frame->EditDadozZastupca->isReadOnly());
    frame->rb_ZastIna->click();
    QVERIFY(!frame->EditDadozZastupca->isReadOnly());
    frame->EditDadozZastupca->setText(QStringLiteral("Domov sociálnych služieb"));
    // The "other" choice reports code 3 together with its free text.
    QCOMPARE(frame->GetCurrentZastupcaId(), 3);
    frame->rb_ZastOtec->click();
    // A parent choice (code 1) empties the free text and locks it again.
    QCOMPARE(frame->EditDadozZastupca->text(), QString());
    QVERIFY(frame->EditDadozZastupca->isReadOnly());
    QCOMPARE(frame->value().KodZastupca, 1);
    frame->VycistitPolia();
    QCOMPARE(frame->GetCurrentZastupcaId(), 0);
    QVERIFY(frame->rb_ZastNeuved->isChecked());
}

// ---- Places ----

void tst_PersonFrames::placeOfBirthLookups()
{
    int picks = 0;
    // The hook counts every modal dialog and rejects it; the case ends by checking that none was
    // opened.
    ModalRunner::setHook([&](QDialog *) { ++picks; return int(QDialog::Rejected); });
    auto *frame = host(new TfrMiestoNar);
    show();
    QCOMPARE(frame->EditDadozStatNar->text(), QStringLiteral("Slovenská republika"));
    QVERIFY(frame->EditDadozStatNar->isReadOnly());
    // Lower-case "trenčín" matches the single Trenčín in the code list, so the name is corrected
    // and district 991 is filled in.
    typeAndTab(frame->EditDadozMiestoNar, QStringLiteral("trenčín"));
    QCOMPARE(frame->EditDadozMiestoNar->text(), QStringLiteral("Trenčín"));
    QCOMPARE(frame->EditDadozOkresNar->text(), QStringLiteral("Trenčín"));
    QCOMPARE(m_dm->Current_Okr, QStringLiteral("991"));
    QVERIFY(frame->EditDadozMiestoNarTest());

    // Four municipalities share the name: the typed place and district stay.
    frame->EditDadozOkresNar->setText(QStringLiteral("Pezinok"));
    typeAndTab(frame->EditDadozMiestoNar, QStringLiteral("Lúčka"));
    QCOMPARE(frame->EditDadozMiestoNar->text(), QStringLiteral("Lúčka"));
    QCOMPARE(frame->EditDadozOkresNar->text(), QStringLiteral("Pezinok"));
    QVERIFY(!frame->EditDadozMiestoNarTest());
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte miesto a okres narodenia podľa číselníka..."});
    // Lower-case "sabinov" picks the Lúčka in district 993, so the pair matches.
    frame->EditDadozOkresNar->setText(QStringLiteral("sabinov"));
    QVERIFY(frame->EditDadozMiestoNarTest());
    frame->EditDadozOkresNar->clear();
    // With the district empty, the check reports the missing district and moves focus to it.
    QVERIFY(!frame->EditDadozMiestoNarTest());
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Zadajte okres narodenia..."));
    QVERIFY(frame->EditDadozOkresNar->hasFocus());
    QCOMPARE(picks, 0);
}

void tst_PersonFrames::placeOfBirthAbroad()
{
    auto *frame = host(new TfrMiestoNar);
    show();
    // Ticking "abroad" empties the state, unlocks it and moves the list button from the place to
    // the state.
    frame->CheckBoxZahrNar->click();
    QCOMPARE(frame->EditDadozStatNar->text(), QString());   // "Slovenská republika" emptied
    QVERIFY(!frame->EditDadozStatNar->isReadOnly());
    QVERIFY(frame->EditDadozStatNar->buttonVisible());
    QVERIFY(!frame->EditDadozMiestoNar->buttonVisible());
    QVERIFY(!frame->EditDadozMiestoNarTest());
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte miesto narodenia..."});
    frame->EditDadozMiestoNar->setText(QStringLiteral("Brno"));
    frame->EditDadozStatNar->setText(QStringLiteral("Nemecko"));
    // Nemecko is not among the two states in the code list, so the check refuses it.
    QVERIFY(!frame->EditDadozMiestoNarTest());
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Zadajte štát narodenia podľa číselníka..."));
    typeAndTab(frame->EditDadozStatNar, QStringLiteral("česká republika"));
    QCOMPARE(frame->EditDadozStatNar->text(), QStringLiteral("Česká republika"));
    QVERIFY(frame->EditDadozMiestoNarTest());
    // Abroad the district stays empty; the state is stored in its code-list spelling.
    QCOMPARE(frame->value(), (BirthPlace{true, "Brno", "", "Česká republika"}));
    // The Slovak Republic turns the frame back to a birth at home.
    typeAndTab(frame->EditDadozStatNar, QStringLiteral("Slovenská republika"));
    QVERIFY(!frame->CheckBoxZahrNar->isChecked());
    QVERIFY(frame->EditDadozStatNar->isReadOnly());
    QVERIFY(frame->EditDadozMiestoNar->buttonVisible());
}

void tst_PersonFrames::territorialPickers()
{
    QStringList opened;
    int answer = QDialog::Accepted;
    // The hook records the dialog's class, btn_OK and the place/district handed over, then answers
    // with Lúčka/Levoča and the Czech Republic; answer decides accept or cancel.
    ModalRunner::setHook([&](QDialog *d) {
        opened << QString::fromLatin1(d->metaObject()->className()) + (m_dm->btn_OK ? " OK " : " ") + m_dm->Current_ObecNaz
                + QLatin1Char('/') + m_dm->Current_OkrNaz;
        m_dm->Current_ObecNaz = QStringLiteral("Lúčka");
        m_dm->Current_OkrNaz = QStringLiteral("Levoča");
        m_dm->Current_Stat = QStringLiteral("Česká republika");
        m_dm->Current_IdStat = QStringLiteral("203");
        return answer;
    });
    auto *frame = host(new TfrMiestoNar);
    show();
    // An empty place opens the list of municipalities; the pick fills place and district and moves on.
    frame->EditDadozOkresNar->setText(QStringLiteral("Lev"));
    // Leaving the place empty opens the municipality list with the district text "Lev" passed as a
    // filter, which is recorded as "TfObce OK /Lev".
    typeAndTab(frame->EditDadozMiestoNar, QString());
    QCOMPARE(opened, QStringList{"TfObce OK /Lev"});
    QCOMPARE(frame->EditDadozMiestoNar->text(), QStringLiteral("Lúčka"));
    QCOMPARE(frame->EditDadozOkresNar->text(), QStringLiteral("Levoča"));
    // After an accepted pick, focus lands in the district edit.
    QVERIFY(frame->EditDadozOkresNar->hasFocus());
    QVERIFY(frame->EditDadozMiestoNarTest());
    // A state not in the list opens the states; a cancelled pick changes nothing.
    frame->CheckBoxZahrNar->click();
    answer = QDialog::Rejected;
    // "Čechy" matches no state, so the state list opens; it is rejected, and the typed text stays.
    typeAndTab(frame->EditDadozStatNar, QStringLiteral("Čechy"));
    QCOMPARE(opened.size(), 2);
    QVERIFY(opened.last().startsWith(QStringLiteral("TfStatyOSN OK")));
    QCOMPARE(frame->EditDadozStatNar->text(), QStringLiteral("Čechy"));
    answer = QDialog::Accepted;
    // The list button opens the same state list; this time it is accepted and fills in "Česká
    // republika".
    frame->EditDadozStatNarClickButton();
    QCOMPARE(frame->EditDadozStatNar->text(), QStringLiteral("Česká republika"));
    QCOMPARE(m_dialogs->errors, QStringList());
}

void tst_PersonFrames::textAddressChecks()
{
    auto *frame = host(new TfrAdresaPred);
    show();
    QCOMPARE(frame->EditDadozStat->text(), QStringLiteral("Slovenská republika"));
    // With a home address, frAdresaPredTest passes even with empty fields.
    QVERIFY(frame->frAdresaPredTest());   // at home nothing is checked here
    frame->AComboBoxPSC->setFocus();
    frame->AComboBoxPSC->setEditText(QStringLiteral("97101"));
    m_next->setFocus();
    // At home, a typed five-digit code is shown as "971 01" after focus leaves the combo.
    QCOMPARE(frame->AComboBoxPSC->currentText(), QStringLiteral("971 01"));
    typeAndTab(frame->EditDadozObec, QStringLiteral("trenčín"));
    QCOMPARE(frame->EditDadozObec->text(), QStringLiteral("Trenčín"));
    QCOMPARE(frame->EditDadozOkres->text(), QStringLiteral("Trenčín"));
    // Picking Trenčín replaces the postal code with the code-list value, shown as "91101".
    QCOMPARE(frame->AComboBoxPSC->currentText(), QStringLiteral("91101"));

    // Ticking "abroad" empties the state, so the check first asks for the state and then for one
    // from the code list.
    frame->CheckBoxZahr->click();
    QCOMPARE(frame->EditDadozStat->text(), QString());
    frame->EditDadozObec->setText(QStringLiteral("Wien"));
    QVERIFY(!frame->frAdresaPredTest());
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte štát pobytu..."});
    frame->EditDadozStat->setText(QStringLiteral("Rakúsko"));
    QVERIFY(!frame->frAdresaPredTest());
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Zadajte štát pobytu podľa číselníka..."));
    frame->AComboBoxPSC->setEditText(QStringLiteral("1010"));
    frame->AComboBoxPSC->setFocus();
    m_next->setFocus();
    // Abroad the postal code stays as typed, with no grouping.
    QCOMPARE(frame->AComboBoxPSC->currentText(), QStringLiteral("1010"));   // abroad as typed
    // "Slovenská republika" at the state unticks "Zahraničie".
    typeAndTab(frame->EditDadozStat, QStringLiteral("Slovenská republika"));
    QVERIFY(!frame->CheckBoxZahr->isChecked());
    // Leaving the state with "Slovenská republika" adds no further message.
    QCOMPARE(m_dialogs->errors.size(), 2);

    // The stay-abroad form: the box hidden and ticked; the Slovak Republic is refused.
    frame->configureStayAbroad();
    QVERIFY(frame->CheckBoxZahr->isChecked());
    QVERIFY(frame->CheckBoxZahr->isHidden());
    frame->EditDadozObec->clear();
    QVERIFY(!frame->frAdresaPredTest());
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Zadajte miesto pobytu v zahraničí"));
    frame->EditDadozObec->setText(QStringLiteral("Praha"));
    // Here the Slovak Republic, in any letter case, is refused with its own message and focus
    // stays on the state.
    typeAndTab(frame->EditDadozStat, QStringLiteral("slovenská republika"));
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Zadajte názov štátu pobytu v zahraničí"));
    QVERIFY(frame->EditDadozStat->hasFocus());
    QVERIFY(!frame->frAdresaPredTest());
    frame->EditDadozStat->setText(QStringLiteral("Česká republika"));
    QVERIFY(frame->frAdresaPredTest());
    // An accepted foreign state leaves its code-list id, 203, in the data module.
    QCOMPARE(m_dm->Current_IdStat, QStringLiteral("203"));
}

void tst_PersonFrames::textAddressReadOnly()
{
    auto *frame = host(new TfrAdresaPred);
    show();
    // ReadOnly only takes effect once TestReadOnly applies it to the widgets.
    frame->ReadOnly = true;
    frame->TestReadOnly();
    QVERIFY(frame->CheckBoxZahr->isHidden());
    QVERIFY(!frame->AComboBoxPSC->isEnabled());
    QVERIFY(frame->EditDadozObec->isReadOnly());
    QVERIFY(!frame->EditDadozObec->buttonVisible());
    frame->CheckBoxZahr->setChecked(true);
    // In read-only mode, a ticked box does not empty the state or show its list button.
    frame->CheckBoxZahrClick();   // ignored
    QVERIFY(!frame->EditDadozStat->buttonVisible());
    QCOMPARE(frame->EditDadozStat->text(), QStringLiteral("Slovenská republika"));
    frame->ReadOnly = false;
    frame->CheckBoxZahr->setChecked(false);
    frame->TestReadOnly();
    QVERIFY(!frame->CheckBoxZahr->isHidden());
    QVERIFY(frame->EditDadozObec->buttonVisible());
    // Back in edit mode, with the box unticked, the address is at home, so the state stays locked
    // to the Slovak Republic.
    QVERIFY(frame->EditDadozStat->isReadOnly());   // at home the state stays locked
}

// ---- Dates and the migration report ----

// The postal codes follow the municipality the clerk settles on: one without codes in the code
// list clears a code of another municipality, and keeps the one the clerk gives it.
void tst_PersonFrames::postalCodeFollowsTheMunicipality()
{
    // Alekšince has postal code 95122 in the code list, and Nitra (599907) has a NULL code, so
    // Nitra offers no codes.
    auto *frame = host(new TfrAdresaPred);
    show();
    typeAndTab(frame->EditDadozObec, QStringLiteral("Alekšince"));
    QCOMPARE(frame->EditDadozOkres->text(), QStringLiteral("Nitra"));
    QCOMPARE(frame->AComboBoxPSC->currentText(), QStringLiteral("95122"));
    typeAndTab(frame->EditDadozObec, QStringLiteral("Nitra"));
    // Moving from Alekšince to Nitra clears Alekšince's code and leaves the combo empty, without
    // any message.
    QCOMPARE(frame->AComboBoxPSC->currentText(), QString());
    QCOMPARE(frame->AComboBoxPSC->count(), 0);
    QCOMPARE(frame->value().PSC, QString());
    QCOMPARE(m_dialogs->errors, QStringList());

    // The code the clerk types for Nitra stays while the other fields are filled.
    frame->AComboBoxPSC->setFocus();
    // Keys are typed into the combo itself, so the code counts as the clerk's own entry.
    QTest::keyClicks(frame->AComboBoxPSC, QStringLiteral("94901"));
    typeAndTab(frame->EditDadozNazUlica, QStringLiteral("Štefánikova"));
    typeAndTab(frame->EditDadozObec, QStringLiteral("Nitra"));
    // Re-selecting Nitra keeps the typed code, now grouped as "949 01".
    QCOMPARE(frame->AComboBoxPSC->currentText(), QStringLiteral("949 01"));

    // A loaded address keeps its code; another municipality with codes replaces it.
    frame->setValue({false, QStringLiteral("Nitra"), {}, QStringLiteral("Dlhá"), QStringLiteral("5"), {}, {},
                     QStringLiteral("Nitra"), QStringLiteral("Slovenská republika"), QStringLiteral("949 11")});
    typeAndTab(frame->EditDadozNazUlica, QStringLiteral("Krátka"));
    QCOMPARE(frame->AComboBoxPSC->currentText(), QStringLiteral("949 11"));
    typeAndTab(frame->EditDadozObec, QStringLiteral("Alekšince"));
    // Alekšince has a code in the code list, so it replaces the loaded one.
    QCOMPARE(frame->AComboBoxPSC->currentText(), QStringLiteral("95122"));
}

void tst_PersonFrames::temporaryStayNeedsMoreThan90Days()
{
    auto *frame = host(new TfrDatumPP);
    show();
    frame->frDatum1->EditDadozDatum->setText(QStringLiteral("01.01.2024"));
    // With only the start filled, the period check passes.
    QVERIFY(frame->frDatumPPTest());   // the end is optional from the start
    frame->frDatum2->EditDadozDatum->setText(QStringLiteral("30.03.2024"));
    // 01.01.2024 to 30.03.2024 is 30 + 29 + 30 = 89 days, which the check refuses, moving focus to
    // the end date.
    QVERIFY(!frame->frDatumPPTest());
    QCOMPARE(m_dialogs->errors, QStringList{"Prechodný pobyt len na viac ako 90 dní!"});
    QVERIFY(frame->frDatum2->EditDadozDatum->hasFocus());
    // 31.03.2024 is 90 days after the start and is accepted; "31.3.2024" is padded to "31.03.2024"
    // with no new message.
    typeAndTab(frame->frDatum2->EditDadozDatum, QStringLiteral("31.3.2024"));
    QCOMPARE(frame->frDatum2->EditDadozDatum->text(), QStringLiteral("31.03.2024"));
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(frame->frDatumPPTest());
    // An end before the start fails the same way, on leaving the end with Tab too (one message).
    typeAndTab(frame->frDatum2->EditDadozDatum, QStringLiteral("01.12.2023"));
    QCOMPARE(m_dialogs->errors, QStringList({"Prechodný pobyt len na viac ako 90 dní!",
                                             "Prechodný pobyt len na viac ako 90 dní!"}));
    frame->frDatum1->EditDadozDatum->clear();
    frame->frDatum2->EditDadozDatum->clear();
    // An empty start fails the check, and the value then equals a default StayPeriod.
    QVERIFY(!frame->frDatumPPTest());   // the start is required
    QCOMPARE(frame->value(), StayPeriod());
}

void tst_PersonFrames::stayAbroadDayCount_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("label");   // empty: hidden
    // The count includes both ends: 01.06 to 01.06 is 1 day, and the word changes with the number
    // (1, 2–4, 5 and more).
    QTest::newRow("one day") << "01.06.2024" << "(1 deň)";
    QTest::newRow("three days") << "03.06.2024" << "(3 dni)";
    QTest::newRow("ten days") << "10.06.2024" << "(10 dní)";
    // An end before the start hides the label instead of showing zero or a negative count.
    QTest::newRow("end before start") << "31.05.2024" << "";
}

void tst_PersonFrames::stayAbroadDayCount()
{
    QFETCH(QString, to);
    QFETCH(QString, label);
    auto *frame = host(new TfrDatumZP);
    show();
    frame->frDatum1->EditDadozDatum->setText(QStringLiteral("01.06.2024"));
    // The end date gets focus before its text is set, so moving to m_next runs its leave handling
    // and updates the label.
    frame->frDatum2->EditDadozDatum->setFocus();
    frame->frDatum2->EditDadozDatum->setText(to);
    m_next->setFocus();
    QCOMPARE(frame->LabelPocDni->isHidden(), label.isEmpty());
    if (!label.isEmpty())
        QCOMPARE(frame->LabelPocDni->text(), label);
    // Every row here is at most 10 days, so each one fails the 90-day check with the same single
    // message.
    QVERIFY(!frame->frDatumZPTest());
    QCOMPARE(m_dialogs->errors, QStringList{"Prechodný pobyt v zahraničí len na viac ako 90 dní!"});
}

void tst_PersonFrames::marriageDateOptional()
{
    auto *frame = host(new TfrDatumSobas);
    show();
    // stop starts true to show that the check clears it when the marriage date is empty.
    bool stop = true;
    frame->TestDatumIsOK(stop);
    QVERIFY(!stop);
    // 31 April does not exist, so leaving the date gives one error and the check then sets stop.
    typeAndTab(frame->frDatum1->EditDadozDatum, QStringLiteral("31.4.2020"));
    QCOMPARE(m_dialogs->errors.size(), 1);
    frame->TestDatumIsOK(stop);
    QVERIFY(stop);
}

void tst_PersonFrames::migrationReport()
{
    auto *frame = host(new TfrObyv512);
    show();
    frame->DateStrToYYMM = QStringLiteral("15.03.2024");
    // Born 16.03.2009, the person is still 14 on 15.03.2024, so the education choice rbVzdel_2
    // stays disabled.
    frame->DatNarStr = QStringLiteral("16.03.2009");   // 14 on the day of the move
    frame->SetObyvYYMM();
    // The move date is shown as four digits, two of the year and two of the month: 2024-03 gives
    // 2, 4, 0, 3.
    QCOMPARE(QStringList({frame->LabelYY1->text(), frame->LabelYY2->text(), frame->LabelMM1->text(),
                          frame->LabelMM2->text()}),
             QStringList({"2", "4", "0", "3"}));
    QVERIFY(!frame->rbVzdel_2->isEnabled());
    // The value is checked but disabled, so GetVzdel reports nothing until the age allows it.
    frame->SetVzdel(2);
    QVERIFY(frame->GetVzdel().isNull());   // checked but disabled
    // Born a day earlier, the person turns 15 on the move date, which enables rbVzdel_2 and makes
    // the earlier choice count.
    frame->DatNarStr = QStringLiteral("15.03.2009");   // 15
    frame->SetObyvYYMM();
    QVERIFY(frame->rbVzdel_2->isEnabled());
    QCOMPARE(frame->GetVzdel(), QVariant(2));
    QVERIFY(frame->GetDovod().isNull());
    frame->rbDovod_7->click();
    QCOMPARE(frame->GetDovod(), QVariant(7));
    // The chosen reason is shown in bold, and choosing another reason removes the bold.
    QVERIFY(frame->rbDovod_7->font().bold());
    frame->rbDovod_5->click();
    QVERIFY(!frame->rbDovod_7->font().bold());
    frame->SetDovod(10);   // outside the codes: nothing changes
    QCOMPARE(frame->GetDovod(), QVariant(5));

    frame->EditDadozPorCislo->setText(QStringLiteral("12"));
    QCOMPARE(frame->value().PorCis, std::optional<int>(12));
    frame->setPorCisAutVisible(true);
    // The automatic number box empties the manual number and locks it.
    frame->CheckBoxPorCisAut->click();
    QCOMPARE(frame->EditDadozPorCislo->text(), QString());
    QVERIFY(frame->EditDadozPorCislo->isReadOnly());
    // A move date that cannot be read blanks the labels and disables the education choices.
    frame->DateStrToYYMM = QStringLiteral("nie");
    frame->SetObyvYYMM();
    QCOMPARE(frame->LabelYY1->text(), QString());
    QVERIFY(!frame->rbVzdel_0->isEnabled());
    frame->VycistitPolia();
    QVERIFY(frame->GetDovod().isNull());
    QVERIFY(!frame->CheckBoxPorCisAut->isChecked());
    QVERIFY(!frame->EditDadozPorCislo->isReadOnly());
}

void tst_PersonFrames::valuesFillProcedureParameters()
{
    PersonBlock p;
    p.RC1 = "855215";
    p.RC2 = "1234";
    p.DatNar = QDate(1985, 2, 15);
    p.Pohlavie = "Z";
    p.name = {"Nováková", "Eva", "Horná", "Mgr.", ""};
    p.birth = {true, "Brno", "", "Česká republika"};
    p.Svojpravny = false;
    p.Trest = 2;
    p.RodStav = 3;
    // Father 600101/1236 with full names, an empty mother, representative code 3 with the text
    // "Domov".
    Family f{{"600101", "1236", {"Kováč", "Peter", "Kováč", "Ing.", "PhD."}}, {}, 3, "Domov"};
    TextAddress a{true, "Wien", "", "Ring", "1", "", "", "", "Rakúsko", "1010"};
    // Vzdel 4, Dovod 7, PorCis 12 and automatic numbering on; the number is not copied into the
    // parameters while SetPorCis is true.
    MigrationReport m{4, 7, 12, true};

    Procs::sp_RA_TP::In in;
    RecordValues::fill(in, p);
    RecordValues::fill(in, f);
    RecordValues::fillPrTP(in, a);
    RecordValues::fill(in, m);
    QCOMPARE(in.RC1, std::optional<QString>("855215"));
    QCOMPARE(in.DatNar, std::optional<QDate>(QDate(1985, 2, 15)));
    // The empty mother still yields an engaged optional with an empty string, not an unset
    // parameter.
    QCOMPARE(in.MatkaRodena, std::optional<QString>(""));
    QCOMPARE(in.OtecTitulZa, std::optional<QString>("PhD."));
    QCOMPARE(in.Svojpravny, std::optional<bool>(false));
    // The marital status int 3 is passed as the string "3".
    QCOMPARE(in.RodStav, std::optional<QString>("3"));
    QCOMPARE(in.StatNar, std::optional<QString>("Česká republika"));
    QCOMPARE(in.PrTP_Stat, std::optional<QString>("Rakúsko"));
    QCOMPARE(in.PrTP_Zahr, std::optional<bool>(true));
    QCOMPARE(in.KodZastupca, std::optional<int>(3));
    QCOMPARE(in.Vzdel, std::optional<int>(4));
    QCOMPARE(in.SetPorCis, std::optional<bool>(true));
    QVERIFY(!in.PorCis);   // assigned at save time

    Procs::sp_RA_ZP::In zp;
    RecordValues::fill(zp, StayPeriod{QDate(2024, 6, 1), {}});
    QCOMPARE(zp.PobytOd, std::optional<QDate>(QDate(2024, 6, 1)));
    // A StayPeriod without an end leaves PobytDo unset.
    QVERIFY(!zp.PobytDo);

    // The person block round-trips through its frame.
    auto *frame = host(new TfrPrihl);
    show();
    // Before the round trip the birth is switched to one at home with a district, and a
    // nationality is added, so value() must return every field that setValue() was given.
    p.birth = {false, "Trenčín", "Trenčín", "Slovenská republika"};
    p.Narodnost = "slovenská";
    frame->setValue(p);
    QCOMPARE(frame->value(), p);
}

// QTEST_MAIN creates the QApplication that the widgets and the focus checks need.
QTEST_MAIN(tst_PersonFrames)
#include "tst_PersonFrames.moc"
