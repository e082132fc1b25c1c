/*
 * Exercises EventWizard and the helpers the event wizards share, against a municipality register
 * seeded from kRegister. The tests cover page buttons and the picture, the close confirmation, the
 * rich-edit italic shortcut, writeEvent's success and failure paths, PersonLookup by birth-number
 * parts and sex, and where each date frame's calendar opens. initTestCase builds one
 * MunicipalityFixture and one RecordingDialogs that every test shares. init empties the recorded
 * errors and questions and resets the answer, so each test sees only the dialogs it caused. Write
 * tests compare only the log lines added after a count taken before the call.
 */
#include "DbError.h"
#include "DbQuery.h"
#include "EventWizard.h"
#include "ModalRunner.h"
#include "TEditDadoz.h"
#include "TfKalendar.h"
#include "TfOdhlaseniePP.h"
#include "TfOdhlasenieTP.h"
#include "TfOdhlasenieZP.h"
#include "TfPrihlaseniePP.h"
#include "TfPrihlasenieTP.h"
#include "TfPrihlasenieZP.h"
#include "TfSobasRozvod.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrDatumSobas.h"
#include "TfrDatumZP.h"
#include "MunicipalityFixture.h"
#include "PersonLookup.h"
#include "TestSupport.h"
#include "TfrRichEditButtons.h"
#include "WizardPictures.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The municipality code the fixture is started with; kRegister's ocu row carries the same code.
const QString kKod = QStringLiteral("529291");

// A person, a married man and a widow who name their spouses, and a child naming both parents.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce) VALUES ('529291')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, pohlavie) VALUES"
    " ('800115', '0003', 'Novák', 'Ján', '1980-01-15', true, 'M')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, rodeny, rodstav, datzmrodstav, manzrc1, manzrc2, manzpriezv,"
    " manzmeno, manzrodeny, manztitulpred, pohlavie) VALUES"
    " ('500101', '123', 'Kováč', 'Peter', 'Kováč', '2', '2001-06-02', '805115', '0004', 'Kováčová', 'Eva',"
    " 'Malá', 'Ing.', 'M'),"
    " ('455101', '111', 'Hrušková', 'Oľga', 'Sliva', '4', '1970-01-01', '400101', '222', 'Hruška', 'Karol',"
    " NULL, NULL, 'Z')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, otecrc1, otecrc2, otecmeno, otecpriezv, matkarc1, matkarc2,"
    " matkameno, matkapriezv, matkarodena, matkatitulza) VALUES"
    " ('100101', '0001', 'Dieťa', 'Jano', '700101', '0001', 'Peter', 'Otec', '755101', '0002', 'Mária',"
    " 'Matka', 'Prvá', 'PhD.')",
    "SET session_replication_role = DEFAULT",
};

// A wizard of two data pages between a welcome page and an end page.
class Wizard : public EventWizard
{
public:
    // Page 0 is the welcome page, which shows neither the picture nor the clearing button. Page 1
    // is a data page. Page 2 is the end page and is given only the start and finish buttons.
    Wizard()
    {
        addPage(new QLabel(QStringLiteral("Vitajte")), {QStringLiteral("Sprievodca"), QString(), true});
        addPage(new QLabel(QStringLiteral("Údaje")), {QStringLiteral("Sprievodca"), QStringLiteral("Údaje")});
        addPage(new QLabel(QStringLiteral("Koniec")),
                {QStringLiteral("Sprievodca"), QStringLiteral("Záver"), false,
                 Buttons(StartButton | FinishButton)});
        // Without this the end page would take part in clearing; buttonsAndPictureByPage expects
        // the clearing button hidden there while the picture stays shown.
        setPageClearable(2, false);
    }
    // Indices passed to clearPage, in call order, so a test can tell which page the clearing
    // button acted on.
    QList<int> cleared;

protected:
    // Records the index instead of clearing anything, so the test can check that the current page
    // index reached the hook.
    void clearPage(int index) override { cleared << index; }
};

} // namespace

class tst_EventWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void buttonsAndPictureByPage();
    void closingAsksOnlyWhenCancelled_data();
    void closingAsksOnlyWhenCancelled();
    void italicShortcut();
    void writeSucceeds();
    void writeFailure_data();
    void writeFailure();
    void lookup_data();
    void lookup();
    void lookupFailureIsNotNotFound();
    void datesWithTheirCalendar();

private:
    // Kept as a member so the fresh root given to TestSupport::useFreshRoot outlives every test in
    // the run.
    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Created in initTestCase and deleted in cleanupTestCase, after the fixture has been reset.
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_EventWizard::initTestCase()
{
    // The root is set before the fixture starts. The fixture gets an empty list where
    // tst_Narodenie passes its code lists, so only kRegister is loaded.
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, QStringList(), kRegister);
    m_fixture->start();
}

void tst_EventWizard::cleanupTestCase()
{
    // Teardown runs in reverse order of creation: the fixture goes first, then the dialogs.
    m_fixture.reset();
    delete m_dialogs;
}

void tst_EventWizard::init()
{
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    // Yes is the default answer; closingAsksOnlyWhenCancelled overrides it per row before it
    // builds its wizard.
    m_dialogs->answer = QMessageBox::Yes;
}

void tst_EventWizard::buttonsAndPictureByPage()
{
    Wizard w;
    w.show();
    QCOMPARE(w.button(WizardBase::CancelButton)->text(), QStringLiteral("&Prerušiť"));
    QCOMPARE(w.button(WizardBase::HelpButton)->text(), QStringLiteral("&Pomoc"));
    QCOMPARE(w.btnVyprazdni->text(), QStringLiteral("&Vyčistiť polia"));
    // Welcome page: neither the clearing button nor the picture.
    QVERIFY(!w.btnVyprazdni->isVisible());
    QVERIFY(!w.Obrazok->isVisible());
    // Moves to page 1, the data page, where both the clearing button and the picture must appear.
    w.next();
    QVERIFY(w.btnVyprazdni->isVisible());
    QVERIFY(w.Obrazok->isVisible());
    QCOMPARE(w.Obrazok->size(), QSize(60, 60));
    // The 60×60 picture must sit in the right half of the wizard window.
    QVERIFY(w.Obrazok->geometry().left() > w.width() / 2);
    // Clearing must act only on the current page, so exactly index 1 is recorded.
    w.btnVyprazdni->click();
    QCOMPARE(w.cleared, QList<int>{1});
    // The end page keeps the picture but cannot be cleared.
    w.next();
    QVERIFY(!w.btnVyprazdni->isVisible());
    QVERIFY(w.Obrazok->isVisible());
}

// "how" picks the way the wizard is closed, and "answer" is what RecordingDialogs returns to the
// question. The finish row supplies No and still expects no question and a closed window, which
// shows that Finish skips the question.
void tst_EventWizard::closingAsksOnlyWhenCancelled_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("cancel, no") << "cancel" << int(QMessageBox::No) << true << false;
    QTest::newRow("cancel, yes") << "cancel" << int(QMessageBox::Yes) << true << true;
    QTest::newRow("close box, no") << "close" << int(QMessageBox::No) << true << false;
    QTest::newRow("close box, yes") << "close" << int(QMessageBox::Yes) << true << true;
    QTest::newRow("finish") << "finish" << int(QMessageBox::No) << false << true;
}

void tst_EventWizard::closingAsksOnlyWhenCancelled()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    // The answer is set before the wizard exists so that the first recorded question already
    // receives it.
    m_dialogs->answer = QMessageBox::StandardButton(answer);
    Wizard w;
    w.show();
    // The end page is the only page built with the finish button, so every row closes from there.
    w.setCurrentIndex(2);
    if (how == QLatin1String("cancel"))
        w.button(WizardBase::CancelButton)->click();
    else if (how == QLatin1String("close"))
        w.close();
    else
        w.button(WizardBase::FinishButton)->click();
    // When a question is expected, exactly one is asked, with this text; otherwise none is
    // recorded.
    QCOMPARE(m_dialogs->questions, asked ? QStringList{QStringLiteral("Zatvoriť okno sprievodcu?")} : QStringList());
    QCOMPARE(w.isVisible(), !closed);
    if (how == QLatin1String("finish"))
        QCOMPARE(w.result(), EventWizard::Closed);
}

void tst_EventWizard::italicShortcut()
{
    Wizard w;
    // Added as a fourth page, index 3, and wired to the wizard through useRichEditButtons.
    auto *notes = new TfrRichEditButtons;
    w.addPage(notes, {QStringLiteral("Sprievodca"), QStringLiteral("Poznámky")});
    w.useRichEditButtons(notes);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setCurrentIndex(3);
    QApplication::setActiveWindow(&w);
    notes->RichEditPozn->setFocus();
    // The test compares against the state before the key press, so it holds whichever state the
    // italic button starts in.
    const bool before = notes->btnItalic->isChecked();
    QTest::keyClick(notes->RichEditPozn, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(notes->btnItalic->isChecked(), !before);
}

void tst_EventWizard::writeSucceeds()
{
    Wizard w;
    // The log count taken before the write, so logLines returns only the lines this write added.
    const int line = m_fixture->logCount();
    QString seenRc;
    bool waitCursor = false;
    // The arguments are the birth-number parts, address id 7, the log text and the callback.
    // Inside the callback the test records fDM's current birth number and whether a wait cursor is
    // shown, then performs a real update.
    const bool ok = w.writeEvent({QStringLiteral("800115"), QStringLiteral("0003"), 7, QStringLiteral("Zapisujem..."),
                                  true, [&](QSqlDatabase db) {
                                      seenRc = fDM->Current_RC1 + QLatin1Char('/') + fDM->Current_RC2;
                                      waitCursor = QApplication::overrideCursor()
                                                   && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                                      DbQuery::exec(db, QStringLiteral("UPDATE osoby SET cop = 'EA123456' "
                                                                       "WHERE rc1 = '800115' AND rc2 = '0003'"));
                                  }});
    QVERIFY(ok);
    // writeEvent sets fDM's current person before it runs the callback: "800115" + '/' + "0003"
    // gives "800115/0003".
    QCOMPARE(seenRc, QStringLiteral("800115/0003"));
    QCOMPARE(fDM->Current_IdAdr, 7);
    QVERIFY(waitCursor);
    // The wait cursor is shown during the callback and removed once writeEvent returns.
    QVERIFY(!QApplication::overrideCursor());
    // On success the log text is followed by "[OK]", giving the single line "Zapisujem...[OK]".
    QCOMPARE(m_fixture->logLines(line), QStringList{QStringLiteral("Zapisujem...[OK]")});
    QVERIFY(m_dialogs->errors.isEmpty());
}

void tst_EventWizard::writeFailure_data()
{
    // true makes the callback fail through the database; false makes it throw a plain
    // std::runtime_error.
    QTest::addColumn<bool>("database");
    QTest::newRow("database error") << true;
    QTest::newRow("other failure") << false;
}

void tst_EventWizard::writeFailure()
{
    QFETCH(bool, database);
    Wizard w;
    const int line = m_fixture->logCount();
    // The birth number 999999/9999 is not in kRegister. No address id is given here.
    const bool ok = w.writeEvent({QStringLiteral("999999"), QStringLiteral("9999"), std::nullopt,
                                  QStringLiteral("Zapisujem..."), true, [&](QSqlDatabase db) {
                                      if (!database)
                                          throw std::runtime_error("Súbor sa nedá čítať");
                                      Procs::GetObcan::In in;
                                      in.RC1 = QStringLiteral("999999");
                                      in.RC2 = QStringLiteral("9999");
                                      in.Silent = false;
                                      // With Silent false, GetObcan on an unknown person makes the
                                      // callback fail with a database error.
                                      Procs::GetObcan::call(db, in);
                                  }});
    QVERIFY(!ok);
    QVERIFY(!QApplication::overrideCursor());
    // Both kinds of failure show exactly one error box, and writeEvent returns false.
    QCOMPARE(m_dialogs->errors.size(), 1);
    const QString shown = m_dialogs->errors.first();
    if (database)
        QVERIFY2(shown.contains(QStringLiteral("999999/9999")), qPrintable(shown));
    else
        QCOMPARE(shown, QStringLiteral("[Chyba]: Súbor sa nedá čítať"));
    // On failure the log line is the log text followed by the shown error, instead of "[OK]".
    QCOMPARE(m_fixture->logLines(line), QStringList{QStringLiteral("Zapisujem...") + shown});
}

void tst_EventWizard::lookup_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("source");
    // Person rows list only the surname and first name. Spouse and parent rows list the five names
    // in the order the test compares them.
    QTest::addColumn<QStringList>("names");   // surname, first name, birth surname, titles
    QTest::addColumn<QString>("spouse");      // the married recording person and the date

    using S = PersonLookup::Source;
    QTest::newRow("person") << "800115" << "0003" << "" << int(S::Person) << QStringList{"Novák", "Ján"} << "";
    // The padded " 0004 " still finds the wife, so the lookup tolerates spaces around a part. The
    // wife is found with an empty sex, and the married man's birth number, name and date come back
    // in the spouse column.
    QTest::newRow("married man's wife") << "805115" << " 0004 " << "" << int(S::Spouse)
                                        << QStringList{"Kováčová", "Eva", "Malá", "Ing.", ""}
                                        << "500101/123 Kováč Peter 02.06.2001";
    // The widow names her husband, so sex "M" finds him as a spouse. Her row yields no married
    // text, so married is false there.
    QTest::newRow("widow's husband") << "400101" << "222" << "M" << int(S::Spouse)
                                     << QStringList{"Hruška", "Karol", "", "", ""} << "";
    QTest::newRow("child's mother") << "755101" << "0002" << "Z" << int(S::Parent)
                                    << QStringList{"Matka", "Mária", "Prvá", "", "PhD."} << "";
    QTest::newRow("child's father") << "700101" << "0001" << "M" << int(S::Parent)
                                    << QStringList{"Otec", "Peter", "", "", ""} << "";
    // The same mother's number is not found when asked for with sex "M" or with an empty sex. A
    // part that is only a space finds nothing, even for an existing person.
    QTest::newRow("mother's number as a man") << "755101" << "0002" << "M" << int(S::None) << QStringList() << "";
    QTest::newRow("no sex, no parents") << "755101" << "0002" << "" << int(S::None) << QStringList() << "";
    QTest::newRow("blank part") << "800115" << " " << "" << int(S::None) << QStringList() << "";
}

void tst_EventWizard::lookup()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, sex);
    QFETCH(int, source);
    QFETCH(QStringList, names);
    QFETCH(QString, spouse);
    // The lookup uses the fixture's connection through fDM.
    const PersonLookup found = PersonLookup::find(fDM->RAConnection(), rc1, rc2, sex);
    QCOMPARE(int(found.source), source);
    // Person rows compare the found person's two names, other found rows compare all five names,
    // and None rows compare no names.
    if (found.source == PersonLookup::Source::Person) {
        QCOMPARE(QStringList({found.person->Priezv, found.person->Meno}), names);
    } else if (found.found()) {
        QCOMPARE(QStringList({found.names.Priezv, found.names.Meno, found.names.Rodeny, found.names.TitulPred,
                              found.names.TitulZa}),
                 names);
    }
    // Built only when the lookup reports a marriage, for example "500101/123 Kováč Peter
    // 02.06.2001"; otherwise the string is empty and must match the empty spouse column.
    const QString married = found.married ? QStringLiteral("%1/%2 %3 %4 %5").arg(found.spouse.RC1, found.spouse.RC2,
                                                                                  found.spouse.name.Priezv,
                                                                                  found.spouse.name.Meno,
                                                                                  found.DatZmRodStav.toString(
                                                                                      QStringLiteral("dd.MM.yyyy")))
                                          : QString();
    QCOMPARE(married, spouse);
}

void tst_EventWizard::lookupFailureIsNotNotFound()
{
    // A default, unopened QSqlDatabase must make find throw DbException rather than return a
    // not-found result.
    QVERIFY_THROWS_EXCEPTION(DbException,
                             PersonLookup::find(QSqlDatabase(), QStringLiteral("800115"), QStringLiteral("0003"), {}));
}

// Every date the clerk gives in a wizard has its calendar button; the calendar opens above the
// edit where the wizard's page says so, below it elsewhere. Dates read from the register have none.
void tst_EventWizard::datesWithTheirCalendar()
{
    // One date frame to check. name labels the failure message; button tells whether a calendar
    // button is expected; up tells whether the calendar must open above the edit rather than below
    // it.
    struct Date
    {
        const char *name;
        TfrDatum *frame;
        bool button, up;
    };
    // The wizards are constructed but never shown; only their frames' button visibility and the
    // calendar position are examined.
    TfPrihlasenieTP tp;
    TfPrihlaseniePP pp;
    TfPrihlasenieZP zp;
    TfSobasRozvod sobas;
    TfOdhlasenieTP odhlTP;
    TfOdhlaseniePP odhlPP;
    TfOdhlasenieZP odhlZP;
    const QList<Date> dates{
        {"TP: Dátum prihlásenia", tp.frDatum1, true, true},
        {"TP: Dátum sobáša", tp.frDatumSobas1->frDatum1, true, false},
        {"PP: Prihl.", pp.frDatumPP1->frDatum1, true, true},
        {"PP: Prechodný pob. do", pp.frDatumPP1->frDatum2, true, true},
        {"PP: Dátum sobáša", pp.frDatumSobas1->frDatum1, true, false},
        {"ZP: od", zp.frDatumZP1->frDatum1, true, false},
        {"ZP: do", zp.frDatumZP1->frDatum2, true, false},
        {"Sobáš / rozvod", sobas.frDatum1, true, true},
        {"Odhlásenie TP: prihlásenie", odhlTP.frDatumPrihl, false, true},
        {"Odhlásenie TP: skončenie", odhlTP.frDatumOdhl, true, true},
        {"Odhlásenie TP: narodenie", odhlTP.frDatumNar, false, true},
        {"Odhlásenie TP: úmrtie", odhlTP.frDatumUmr, true, true},
        {"Odhlásenie TP: prepustenie, osvojenie", odhlTP.frDatumObcianstvo, true, true},
        {"Odhlásenie PP: skončenie", odhlPP.frDatum1, true, true},
        {"Odhlásenie PP: predpokladaný začiatok", odhlPP.frDatumPP1->frDatum1, false, true},
        {"Odhlásenie PP: ku dňu", odhlPP.frDatum2, true, false},
        {"Skončenie ZP: skončenie", odhlZP.frDatum1, true, true},
    };
    for (const Date &d : dates) {
        // A frame without a button has no calendar to place, so the loop skips it after this
        // check.
        QVERIFY2(d.frame->EditDadozDatum->buttonVisible() == d.button, d.name);
        if (!d.button)
            continue;
        // The calendar opens where the page says, next to the edit.
        QRect kalendar;
        // The hook stands in for the modal run. It records a TfKalendar's global position and
        // frame size, and rejects every dialog, so no modal loop waits for input.
        ModalRunner::setHook([&](QDialog *dialog) {
            if (qobject_cast<TfKalendar *>(dialog))
                kalendar = QRect(dialog->pos(), dialog->frameGeometry().size());
            return int(QDialog::Rejected);
        });
        // Emitting the signal directly opens the calendar without any mouse event reaching the
        // edit.
        Q_EMIT d.frame->EditDadozDatum->buttonClicked();
        // The hook is reset right away so that no later dialog is intercepted by this frame's
        // hook.
        ModalRunner::setHook({});
        // The edit's rectangle is taken in global coordinates so it can be compared with the
        // dialog's position.
        const QRect edit(d.frame->EditDadozDatum->mapToGlobal(QPoint(0, 0)), d.frame->EditDadozDatum->size());
        // The rectangle stays invalid if the calendar never ran, so this check proves the button
        // opened one.
        QVERIFY2(kalendar.isValid(), d.name);
        // The comparisons are strict: an "up" calendar must end above the edit's top row, and any
        // other must begin below its bottom row.
        QVERIFY2(d.up ? kalendar.bottom() < edit.top() : kalendar.top() > edit.bottom(), d.name);
    }
}

QTEST_MAIN(tst_EventWizard)
#include "tst_EventWizard.moc"
