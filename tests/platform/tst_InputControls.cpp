/*
 * Drives the input controls through key presses, programmatic focus changes and mouse clicks in a
 * fresh window built for each test. Each window holds a TAEdit followed by a plain line edit that
 * receives the focus when the edit is left. Error boxes are caught by a RecordingDialogs object
 * whose errors list each test compares, and calendar dialogs by a ModalRunner hook that stands in
 * for the modal run. The tests cover TAEdit's exit checks, date completion, Esc, focus return and
 * validation, TAComboBox, the date frame TfrDatum with its calendar, the time frame TfrHodiny, and
 * a real message box raised while a button is being clicked.
 */
#include "DateText.h"
#include "EditButton.h"
#include "EditColors.h"
#include "ModalRunner.h"
#include "RealInput.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TEditDadoz.h"
#include "TestSupport.h"
#include "TfKalendar.h"
#include "TfrDatum.h"
#include "TfrHodiny.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// The input controls and the date and time frames driven by keys in a small window.
class tst_InputControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void typeCheck_data();
    void typeCheck();
    void dateCompletion_data();
    void dateCompletion();
    void escRestores();
    void failedExitKeepsFocus();
    void validateOnlyAfterTypeCheck();
    void keysLikeTab();
    void comboEnterMovesOn();
    void datumChecks_data();
    void datumChecks();
    void datumExitAndEsc();
    void kalendar();
    void hodiny_data();
    void hodiny();
    void boxOnLeavingDropsTheClick();

private:
    QWidget *m_window = nullptr;
    TAEdit *m_edit = nullptr;
    QLineEdit *m_next = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    void show();
};

void tst_InputControls::init()
{
    // A new recorder and window per test keep errors and focus from one test out of the next; the
    // edit is created first, so Tab from it lands on m_next.
    m_dialogs = new RecordingDialogs;
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_edit = new TAEdit(m_window);
    m_next = new QLineEdit(m_window);
    layout->addWidget(m_edit);
    layout->addWidget(m_next);
}

void tst_InputControls::cleanup()
{
    // Deleting the window also deletes every child a test added to it. Clearing the hook stops a
    // calendar hook that captured a finished test's locals from being called later.
    delete m_window;
    delete m_dialogs;
    ModalRunner::setHook({});
}

void tst_InputControls::show()
{
    // Key clicks and focus changes reach the widgets only once the window is active, so the tests
    // call this before setting the focus.
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void tst_InputControls::typeCheck_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");       // after leaving with Tab
    QTest::addColumn<QString>("error");       // empty: the exit passed

    using T = TAEdit::TEditType;
    // Integer drops letters ("12a" becomes "12") and turns empty into "0", but rejects a decimal
    // comma. Float strips text and spaces ("1 500,25 Kč" becomes "1500,25"). Currency adds two
    // decimals and the euro sign. An empty date passes, and text is left exactly as typed.
    QTest::newRow("integer with a letter") << int(T::ttInteger) << "12a" << "12" << "";
    QTest::newRow("integer empty") << int(T::ttInteger) << "" << "0" << "";
    QTest::newRow("integer decimal comma") << int(T::ttInteger) << "1,5" << "1,5" << "Doplňte celé číslo!";
    QTest::newRow("float empty") << int(T::ttFloat) << "" << "0,00" << "";
    QTest::newRow("float with currency text") << int(T::ttFloat) << "1 500,25 Kč" << "1500,25" << "";
    QTest::newRow("float two signs") << int(T::ttFloat) << "1-2" << "1-2" << "Doplňte desatinné číslo!";
    QTest::newRow("currency") << int(T::ttCurrency) << "12,5" << "12,50 €" << "";
    QTest::newRow("currency bad") << int(T::ttCurrency) << "1,2,3" << "1,2,3" << "Doplňte sumu v €!";
    QTest::newRow("date empty") << int(T::ttDate) << "" << "" << "";
    QTest::newRow("date 31 April") << int(T::ttDate) << "31 4" << "31 4" << "Doplňte dátum v tvare \"dd.MM.yyyy\"!";
    QTest::newRow("text untouched") << int(T::ttString) << " a b " << " a b " << "";
}

void tst_InputControls::typeCheck()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, error);
    m_edit->setEditType(TAEdit::TEditType(type));
    show();
    m_edit->setFocus();
    m_edit->insert(typed);     // as typed: no check before the exit
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QCOMPARE(m_edit->text(), shown);
    // TestResult() reports whether the last exit check passed, so it must be true exactly when no
    // error is expected.
    QCOMPARE(m_edit->TestResult(), error.isEmpty());
    QCOMPARE(m_dialogs->errors, error.isEmpty() ? QStringList() : QStringList{error});
}

void tst_InputControls::dateCompletion_data()
{
    // completeDate takes missing month and year from the reference date 15.12.2026. So "5" gives
    // 05.12.2026, "5-3-24" expands to 2024, and an impossible date such as 31 April gives an empty
    // string.
    const QDate today(2026, 12, 15);
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completed");
    QTest::newRow("day") << "5" << "05.12.2026";
    QTest::newRow("day and month") << "5/3" << "05.03.2026";
    QTest::newRow("two-digit year") << "5-3-24" << "05.03.2024";
    QTest::newRow("trailing dot") << "5." << "05.12.2026";
    QTest::newRow("31 April") << "31 4" << "";
    QTest::newRow("letters only") << "abc" << "";
    Q_UNUSED(today)
}

void tst_InputControls::dateCompletion()
{
    QFETCH(QString, typed);
    QFETCH(QString, completed);
    QCOMPARE(TAEdit::completeDate(typed, QDate(2026, 12, 15)), completed);
}

void tst_InputControls::escRestores()
{
    // Esc restores the text the edit held when it got the focus and selects all of it, dropping
    // the typed " text".
    m_edit->setText(QStringLiteral("Pôvodný"));
    show();
    m_edit->setFocus();
    QTest::keyClicks(m_edit, QStringLiteral(" text"));
    QTest::keyClick(m_edit, Qt::Key_Escape);
    QCOMPARE(m_edit->text(), QStringLiteral("Pôvodný"));
    QCOMPARE(m_edit->selectedText(), QStringLiteral("Pôvodný"));
}

void tst_InputControls::failedExitKeepsFocus()
{
    m_edit->setEditType(TAEdit::TEditType::ttInteger);
    QSignalSpy exited(m_edit, &TAEdit::exited);
    show();
    m_edit->setFocus();
    QTest::keyClicks(m_edit, QStringLiteral("1,5"));
    // Return on an invalid integer shows the error, colours the edit red and keeps the focus;
    // exited is emitted only after an exit that passes.
    QTest::keyClick(m_edit, Qt::Key_Return);
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Doplňte celé číslo!")});
    QCOMPARE(EditColors::background(m_edit), QColor(Qt::red));
    QCOMPARE(exited.size(), 0);

    // Entering again keeps the error colour; a valid value leaves it.
    m_next->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());     // a mouse-like exit takes the focus back after one more box
    // The second attempt to leave raises the same error again, so the list now holds two entries.
    QCOMPARE(m_dialogs->errors.size(), 2);
    QCOMPARE(EditColors::background(m_edit), QColor(Qt::red));
    m_edit->selectAll();
    QTest::keyClicks(m_edit, QStringLiteral("7"));
    // After a valid value Tab moves on, exited fires once, no further error appears and the red
    // colour is gone.
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QVERIFY(m_next->hasFocus());
    QCOMPARE(m_edit->text(), QStringLiteral("7"));
    QCOMPARE(exited.size(), 1);
    QCOMPARE(m_dialogs->errors.size(), 2);
    QVERIFY(EditColors::background(m_edit) != QColor(Qt::red));
}

void tst_InputControls::validateOnlyAfterTypeCheck()
{
    m_edit->setEditType(TAEdit::TEditType::ttInteger);
    QStringList seen;
    // The callback receives the text and may clear valid and set a message, which is then shown as
    // the error.
    m_edit->setOnValidate([&](const QString &text, bool &valid, QString &message) {
        seen << text;
        if (text.toInt() > 100) {
            valid = false;
            message = QStringLiteral("Najviac 100");
        }
    });
    show();
    m_edit->setFocus();
    QTest::keyClicks(m_edit, QStringLiteral("1.5"));
    QTest::keyClick(m_edit, Qt::Key_Tab);
    // "1.5" fails the integer check first, so the callback is never reached.
    QVERIFY(seen.isEmpty());
    m_edit->selectAll();
    QTest::keyClicks(m_edit, QStringLiteral("150"));
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QCOMPARE(seen, QStringList{QStringLiteral("150")});
    // 150 passes the type check, reaches the callback and is refused there, and the focus stays in
    // the edit.
    QCOMPARE(m_dialogs->errors, (QStringList{QStringLiteral("Doplňte celé číslo!"), QStringLiteral("Najviac 100")}));
    QVERIFY(m_edit->hasFocus());
}

void tst_InputControls::keysLikeTab()
{
    m_edit->setText(QStringLiteral("abc"));
    // esEllipsis gives the edit a button; Alt+Down and a mouse click on it both report through
    // buttonClicked.
    m_edit->setEditStyle(TAEdit::TEditStyle::esEllipsis);
    QSignalSpy button(m_edit, &TAEdit::buttonClicked);
    show();
    m_edit->setFocus();
    m_edit->deselect();
    QTest::keyClick(m_edit, Qt::Key_Down);       // only Enter moves on by default
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->selectedText(), QStringLiteral("abc"));
    QTest::keyClick(m_edit, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(button.size(), 1);
    QTest::mouseClick(m_edit->button(), Qt::LeftButton);
    QCOMPARE(button.size(), 2);
    // kEnter and kDown are flags combined with |; after this, Down moves on just as Enter does.
    m_edit->setKeyLikeTab(TAEdit::kEnter | TAEdit::kDown);
    QTest::keyClick(m_edit, Qt::Key_Down);
    QVERIFY(m_next->hasFocus());
}

void tst_InputControls::comboEnterMovesOn()
{
    auto *combo = new TAComboBox(m_window);
    combo->addItems({QStringLiteral("slobodný(á)"), QStringLiteral("ženatý-vydatá")});
    m_window->layout()->addWidget(combo);
    // The tab order makes m_next the control that Return moves to from the combo.
    QWidget::setTabOrder(combo, m_next);
    show();
    combo->setFocus();
    // While focused, the combo's Base palette colour is the focus colour; it changes back once the
    // combo is left.
    QCOMPARE(combo->palette().color(QPalette::Base), EditColors::focusColor());
    QTest::keyClick(combo, Qt::Key_Down);        // without kDown the list moves on
    QCOMPARE(combo->currentIndex(), 1);
    QTest::keyClick(combo, Qt::Key_Return);
    QVERIFY(m_next->hasFocus());
    QVERIFY(combo->palette().color(QPalette::Base) != EditColors::focusColor());
}

void tst_InputControls::datumChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("skipEmpty");
    QTest::addColumn<QString>("error");
    QTest::newRow("valid") << "15.03.2024" << false << false << "";
    QTest::newRow("empty") << "" << false << false << "Zadajte dátum!";
    QTest::newRow("empty allowed") << "" << false << true << "";
    QTest::newRow("invalid, empty allowed") << "31.04.2024" << false << true
                                            << "\"31.04.2024\" je neplatný dátum.\r\nDoplňte dátum v tvare \"dd.MM.yyyy\"!";
    QTest::newRow("read-only passes") << "xx" << true << false << "";
}

void tst_InputControls::datumChecks()
{
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(bool, skipEmpty);
    QFETCH(QString, error);
    TfrDatum frame;
    // SkipPrazdnyTest lets an empty date pass but not an invalid one, and a read-only edit passes
    // whatever it holds.
    frame.SkipPrazdnyTest = skipEmpty;
    frame.EditDadozDatum->setText(text);
    frame.EditDadozDatum->setReadOnly(readOnly);
    // stop starts true, so a passing check must clear it; it stays true when the check fails.
    bool stop = true;
    frame.TestDatumIsOK(stop, frame.EditDadozDatum);
    QCOMPARE(stop, !error.isEmpty());
    QCOMPARE(m_dialogs->errors, error.isEmpty() ? QStringList() : QStringList{error});
}

void tst_InputControls::datumExitAndEsc()
{
    auto *frame = new TfrDatum(m_window);
    m_window->layout()->addWidget(frame);
    QWidget::setTabOrder(frame->EditDadozDatum, m_next);
    show();
    frame->EditDadozDatum->setText(QStringLiteral("1.2.2024"));
    frame->EditDadozDatum->setFocus();
    // Gaining the focus switches the background to the focus colour; leaving returns it to the
    // window colour.
    QCOMPARE(EditColors::background(frame->EditDadozDatum), EditColors::focusColor());
    QTest::keyClicks(frame->EditDadozDatum, QStringLiteral("9"));
    QTest::keyClick(frame->EditDadozDatum, Qt::Key_Escape);
    QCOMPARE(frame->EditDadozDatum->text(), QStringLiteral("1.2.2024"));

    // Leaving by the program (as by the mouse) normalises and shows nothing.
    m_next->setFocus();
    // A programmatic focus change pads day and month ("1.2.2024" becomes "01.02.2024"), and even
    // an invalid date left this way raises no error.
    QCOMPARE(frame->EditDadozDatum->text(), QStringLiteral("01.02.2024"));
    QCOMPARE(EditColors::background(frame->EditDadozDatum), EditColors::windowColor());
    frame->EditDadozDatum->setText(QStringLiteral("31.4.2024"));
    frame->EditDadozDatum->setFocus();
    m_next->setFocus();
    QVERIFY(m_dialogs->errors.isEmpty());

    // Leaving with Tab checks the date and returns the focus.
    frame->EditDadozDatum->setFocus();
    QTest::keyClick(frame->EditDadozDatum, Qt::Key_Tab);
    // Tab checks the date, shows one error and keeps the focus; Return on an emptied edit reports
    // the missing date.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(frame->EditDadozDatum->hasFocus());
    frame->EditDadozDatum->clear();
    QTest::keyClick(frame->EditDadozDatum, Qt::Key_Return);
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Zadajte dátum!"));
    QVERIFY(frame->EditDadozDatum->hasFocus());
}

void tst_InputControls::kalendar()
{
    auto *frame = new TfrDatum(m_window);
    frame->EditDadozDatum->setButtonVisible(true);
    m_window->layout()->addWidget(frame);
    QWidget::setTabOrder(frame->EditDadozDatum, m_next);
    show();
    frame->EditDadozDatum->setText(QStringLiteral("10.05.2024"));
    QDate shown;
    QPoint at;
    // The hook runs in place of the calendar's modal loop. It records the date the calendar opened
    // with and its position, picks 20 May 2024, calls the double-click handler that accepts it,
    // and returns the dialog's result.
    ModalRunner::setHook([&](QDialog *dp) {
        QDialog &d = *dp;
        auto &k = static_cast<TfKalendar &>(d);
        shown = k.Kalendar->selectedDate();
        at = k.pos();
        k.Kalendar->setSelectedDate(QDate(2024, 5, 20));
        k.KalendarDblClick();
        return d.result();
    });
    QTest::mouseClick(frame->EditDadozDatum->button(), Qt::LeftButton);
    QCOMPARE(shown, QDate(2024, 5, 10));
    QCOMPARE(frame->EditDadozDatum->text(), QStringLiteral("20.05.2024"));
    // Accepting a date writes it back formatted and moves the focus on, without any error.
    QVERIFY(m_next->hasFocus());
    QVERIFY(m_dialogs->errors.isEmpty());
    // Below the edit, right edges aligned.
    const QRect edit(frame->EditDadozDatum->mapToGlobal(QPoint(0, 0)), frame->EditDadozDatum->size());
    // By default the calendar sits below the edit with right edges aligned: for width 169 its left
    // edge is edit.right() + 1 - 169 and its top is edit.bottom() + 1.
    QCOMPARE(frame->kalendarPosition(QSize(169, 189)), QPoint(edit.right() + 1 - 169, edit.bottom() + 1));
    frame->KalendarUp = frame->KalendarLeft = true;
    // With KalendarUp and KalendarLeft set, the calendar sits above the edit with left edges
    // aligned, its top 189 pixels above the edit's top.
    QCOMPARE(frame->kalendarPosition(QSize(169, 189)), QPoint(edit.left(), edit.top() - 189));

    // A read-only edit opens no calendar; a cancelled calendar changes nothing.
    int opened = 0;
    // This hook only counts openings and cancels, so the unchanged text shows that a rejected
    // calendar leaves the edit alone.
    ModalRunner::setHook([&](QDialog *) { ++opened; return int(QDialog::Rejected); });
    frame->EditDadozDatum->setReadOnly(true);
    frame->EditDadozDatumClickButton(frame->EditDadozDatum);
    QCOMPARE(opened, 0);
    frame->EditDadozDatum->setReadOnly(false);
    frame->EditDadozDatumClickButton(frame->EditDadozDatum);
    QCOMPARE(opened, 1);
    QCOMPARE(frame->EditDadozDatum->text(), QStringLiteral("20.05.2024"));
}

void tst_InputControls::hodiny_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("error");
    // An hour alone gets ".00", and a colon or comma becomes a dot, with minutes left unpadded. An
    // out-of-range hour is formatted but refused, and the message writes it with a colon. An empty
    // edit reports the missing time.
    QTest::newRow("hour only") << "14" << "14.00" << "";
    QTest::newRow("colon") << "7:30" << "7.30" << "";
    QTest::newRow("comma") << "14,5" << "14.5" << "";
    QTest::newRow("hour 25") << "25" << "25.00"
                             << "\"25:00\" je neplatný časový údaj.\r\nDoplňte čas v tvare \"hh.mm\"!";
    QTest::newRow("empty") << "" << "" << "Zadajte čas!";
}

void tst_InputControls::hodiny()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, error);
    auto *frame = new TfrHodiny(m_window);
    m_window->layout()->addWidget(frame);
    QWidget::setTabOrder(frame->EditDadozCas, m_next);
    show();
    frame->EditDadozCas->setFocus();
    QTest::keyClicks(frame->EditDadozCas, typed);
    QTest::keyClick(frame->EditDadozCas, Qt::Key_Tab);
    QCOMPARE(frame->EditDadozCas->text(), shown);
    QCOMPARE(m_dialogs->errors, error.isEmpty() ? QStringList() : QStringList{error});
    // The focus stays in the edit exactly when the check fails.
    QCOMPARE(frame->EditDadozCas->hasFocus(), !error.isEmpty());
}

// A field whose check tells its failure in a box as the clerk clicks a button elsewhere: the box
// opens while the press is still on its way to the button (the focus leaves first), and its own
// event loop meets the click's release. The press that arrives after the box is closed neither
// leaves the button drawn pressed nor clicks it behind the box: the clerk is back in the field.
void tst_InputControls::boxOnLeavingDropsTheClick()
{
    DialogService::install(nullptr);   // a real box, with its own event loop
    auto *edit = new TEditDadoz(m_window);
    auto *save = new QPushButton(QStringLiteral("Uložiť"), m_window);
    m_window->layout()->addWidget(edit);
    m_window->layout()->addWidget(save);
    int boxes = 0;
    connect(edit, &TEditDadoz::exited, m_window, [&] {
        ++boxes;
        // The close timer is armed before error() is called, since a real box runs its own event
        // loop and the timer has to fire inside it.
        QTimer::singleShot(100, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        DialogService::instance().error(m_window, QStringLiteral("Chyba"), QStringLiteral("Chybné rodné číslo"));
        // The focus goes back once the focus change is over, as the input controls take it back.
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
    });
    QSignalSpy clicked(save, &QPushButton::clicked);
    show();
    edit->setFocus();
    // The click is what moves the focus out of the edit, so exited fires and the box opens while
    // the click is still under way.
    RealInput::click(save);
    QCOMPARE(boxes, 1);
    // One box, no clicked signal, the button not left drawn pressed, and the focus back in the
    // edit.
    QCOMPARE(clicked.size(), 0);
    QVERIFY(!save->isDown());
    QCOMPARE(m_window->focusWidget(), edit);

    // Nothing stays behind: the next click on the button, once the field is left alone, clicks.
    edit->disconnect(m_window);
    RealInput::click(save);
    QCOMPARE(clicked.size(), 1);
    QVERIFY(!save->isDown());
    // Puts the recorder back for the tests that follow.
    DialogService::install(m_dialogs);
}

QTEST_MAIN(tst_InputControls)
#include "tst_InputControls.moc"
