/*
 * Tests the election-parameters dialog TfVolbyParam against a fresh TMainForm and TfDM built for
 * each test function, with RecordingDialogs collecting error and question texts and supplying the
 * reply to questions. Each test first sets the main form's election fields. It then opens a dialog
 * and drives its radio buttons, edit fields and buttons like a user would. Finally it checks the
 * new log rows, the recorded messages and the values the dialog wrote back to the main form. The
 * data-driven tests pair each election kind with its header, date label and page, and each set of
 * inputs with the first error the checks should report.
 */
#include "LogModel.h"
#include "ModalRunner.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfVolbyParam.h"
#include "TfrDatum.h"
#include "TfrHodiny.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// The election parameters: what the form proposes and refuses, and what it leaves in the main
// window's fields.
class tst_VolbyParam : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void noKindClosesWithoutQuestion();
    void kindsShowTheirPanels_data();
    void kindsShowTheirPanels();
    void presidentialSecondRound();
    void otherKindClearsTheSecondRound();
    void checksInOrder_data();
    void checksInOrder();
    void closingAsks();
    void menuEntry();

private:
    QStringList logSince(int line) const;
    static void type(QLineEdit *edit, const QString &text);

    // Raw pointers created in init and deleted in cleanup, so each test function and each data row
    // gets its own instances.
    QTemporaryDir *m_root = nullptr;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    // Tests read its errors and questions lists and set answer to choose the reply a question
    // receives.
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_VolbyParam::init()
{
    // The directory is exported as LINDAR_ROOT before the form and data module are constructed, so
    // anything they read from that variable while being built sees this test's directory.
    m_root = new QTemporaryDir;
    qputenv("LINDAR_ROOT", m_root->path().toUtf8());
    m_dialogs = new RecordingDialogs;
    m_form = new TMainForm;
    m_dm = new TfDM;
}

void tst_VolbyParam::cleanup()
{
    // The hook is cleared first because menuEntry's lambda captures a local by reference and must
    // not outlive that test; the objects are then deleted in reverse order of creation, and the
    // temporary directory goes last.
    ModalRunner::setHook({});
    delete m_dm;
    delete m_form;
    delete m_dialogs;
    delete m_root;
}

// Returns the column-0 text of every log row from line onward; callers take rowCount before acting
// so only new entries come back, and the result is empty when nothing was logged.
QStringList tst_VolbyParam::logSince(int line) const
{
    QStringList lines;
    for (int i = line; i < m_form->logModel()->rowCount(); ++i)
        lines << m_form->logModel()->index(i, 0).data().toString();
    return lines;
}

// QLineEdit::setText does not emit textEdited, so it is emitted by hand to imitate a user edit for
// any code that listens only to that signal.
void tst_VolbyParam::type(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

void tst_VolbyParam::noKindClosesWithoutQuestion()
{
    // Kind 0 means no kind chosen: the panels stay hidden, saving is disabled, and closing asks
    // nothing and writes no kind.
    m_form->Druh_Volieb = 0;
    const int line = m_form->logModel()->rowCount();
    TfVolbyParam d;
    d.show();
    QCOMPARE(logSince(line), QStringList{"Otváram parametre volieb, referenda..."});
    QVERIFY(d.PanelHlavicka->isHidden() && d.PanelDatum->isHidden() && d.NoteBookVolby->isHidden());
    QVERIFY(!d.btnUlozit->isEnabled());
    QVERIFY(d.rbOznamDom->isChecked() && !d.rbOznamMeno->isEnabled() && !d.PanelPodRbOznam->isEnabled());
    QVERIFY(d.rbOznamMeno->font().strikeOut());
    d.btnKoniec->click();
    QVERIFY(m_dialogs->questions.isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(m_form->Druh_Volieb, 0);
}

void tst_VolbyParam::kindsShowTheirPanels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("page");
    QTest::newRow("1") << 1 << "    Voľby do Národnej rady Slovenskej republiky" << "Voľby sa konajú dňa:" << 0;
    QTest::newRow("3") << 3 << "    Voľby do orgánov samosprávnych krajov" << "Voľby sa konajú dňa:" << 1;
    QTest::newRow("4") << 4 << "    Voľby prezidenta Slovenskej republiky" << "Voľby sa konajú dňa:" << 2;
    QTest::newRow("7") << 7 << "    Miestne referendum / na území samosprávneho kraja" << "Referendum sa koná dňa:" << 0;
}

void tst_VolbyParam::kindsShowTheirPanels()
{
    QFETCH(int, kind);
    QFETCH(QString, header);
    QFETCH(QString, label);
    QFETCH(int, page);
    // Starting from kind 2 makes rbKomunal bold on opening; after another button is clicked only
    // that one is bold, so the kind == 2 comparison expects false in every row.
    m_form->Druh_Volieb = 2;
    TfVolbyParam d;
    d.show();
    QVERIFY(d.rbKomunal->font().bold());
    // The list follows kind numbers 1 to 7, so at(kind - 1) maps row 4 to rbPrezident and row 7 to
    // rbMRef.
    QRadioButton *rb = QList<QRadioButton *>{d.rbParlament, d.rbKomunal, d.rbVUC, d.rbPrezident, d.rbEP,
                                             d.rbReferendum, d.rbMRef}.at(kind - 1);
    rb->click();
    QCOMPARE(d.druh(), kind);
    QCOMPARE(d.PanelHlavicka->text(), header);
    QCOMPARE(d.frDatumVolby->LabelDatum->text(), label);
    QCOMPARE(d.NoteBookVolby->currentIndex(), page);
    QVERIFY(rb->font().bold());
    QCOMPARE(d.rbKomunal->font().bold(), kind == 2);
    QVERIFY(d.btnUlozit->isEnabled());
    // The regional page never shows its box.
    QVERIFY(d.CheckBoxVUCDruheKolo->isHidden() && !d.CheckBoxVUCDruheKolo->isChecked());
    d.CheckBox_Byt->click();
    QVERIFY(d.CheckBox_Byt->font().bold());
    type(d.frDatumVolby->EditDadozDatum, QStringLiteral("15.03.2030"));
    // Entering the empty first-round hour proposes 7.00 without any typing.
    Q_EMIT d.frHodiny1k->EditDadozCas->entered();
    QCOMPARE(d.frHodiny1k->EditDadozCas->text(), QStringLiteral("7.00"));
    // Kind 4 needs a second-round date and hour even without the second-round box ticked (see
    // checksInOrder), so this row fills them two weeks later.
    if (kind == 4) {
        type(d.frDatum2k->EditDadozDatum, QStringLiteral("29.03.2030"));
        type(d.frHodiny2k->EditDadozCas, QStringLiteral("8.00"));
    }
    // Without a ticked presidential second round, Datum_Volieb takes the first-round date.
    d.btnUlozit->click();
    QVERIFY(m_dialogs->errors.isEmpty());
    QCOMPARE(m_form->Druh_Volieb, kind);
    QVERIFY(m_form->Volby_CisByt);
    QVERIFY(!m_form->VUC2k);
    QVERIFY(!m_form->Oznamenia_NaMeno);
    QCOMPARE(m_form->Datum_Volieb, QStringLiteral("15.03.2030"));
}

void tst_VolbyParam::presidentialSecondRound()
{
    m_form->Druh_Volieb = 4;
    m_form->Datum1k = QStringLiteral("15.03.2030");
    m_form->Cas1k = QStringLiteral("7.30");
    TfVolbyParam d;
    d.show();
    // Kind 4 opens directly on the presidential page, index 2.
    QCOMPARE(d.NoteBookVolby->currentIndex(), 2);
    // Entering the empty second-round fields proposes two weeks later at the first round's hour.
    Q_EMIT d.frDatum2k->EditDadozDatum->entered();
    // 15.03.2030 plus 14 days gives 29.03.2030, and the proposed hour is copied from Cas1k, 7.30.
    QCOMPARE(d.frDatum2k->EditDadozDatum->text(), QStringLiteral("29.03.2030"));
    Q_EMIT d.frHodiny2k->EditDadozCas->entered();
    QCOMPARE(d.frHodiny2k->EditDadozCas->text(), QStringLiteral("7.30"));
    // Esc puts back what the field held when it was entered.
    QTest::keyClick(d.frHodiny2k->EditDadozCas, Qt::Key_Escape);
    QCOMPARE(d.frHodiny2k->EditDadozCas->text(), QString());
    type(d.frHodiny2k->EditDadozCas, QStringLiteral("7.00"));

    // A second-round date equal to the first is refused: the error is recorded, the dialog stays
    // open and Datum2k stays empty.
    type(d.frDatum2k->EditDadozDatum, QStringLiteral("15.03.2030"));
    d.btnUlozit->click();
    QCOMPARE(m_dialogs->errors, QStringList{"Dátum druhého kola volieb musí byť vyšší ako dátum prvého kola !"});
    QVERIFY(d.isVisible());
    QCOMPARE(m_form->Datum2k, QString());

    const int line = m_form->logModel()->rowCount();
    type(d.frDatum2k->EditDadozDatum, QStringLiteral("29.03.2030"));
    d.CheckBoxPrezidentDruheKolo->click();
    QVERIFY(d.CheckBoxPrezidentDruheKolo->font().bold());
    // With the box ticked and a later date, saving logs one OK line, closes the dialog, sets
    // Prez2k, and Datum_Volieb takes the second-round date instead of the first.
    d.btnUlozit->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(logSince(line), QStringList{"Aktualizujem parametre volieb, referenda...[OK]"});
    QVERIFY(m_form->Prez2k);
    QCOMPARE(m_form->Datum2k + QLatin1Char(' ') + m_form->Cas2k, QStringLiteral("29.03.2030 7.00"));
    QCOMPARE(m_form->Datum_Volieb, QStringLiteral("29.03.2030"));
}

void tst_VolbyParam::otherKindClearsTheSecondRound()
{
    m_form->Druh_Volieb = 4;
    m_form->Datum1k = QStringLiteral("15.03.2030");
    m_form->Cas1k = QStringLiteral("7.00");
    m_form->Datum2k = QStringLiteral("29.03.2030");
    m_form->Cas2k = QStringLiteral("7.00");
    m_form->Prez2k = true;
    TfVolbyParam d;
    d.show();
    QVERIFY(d.CheckBoxPrezidentDruheKolo->isChecked());
    // Switching the kind from 4 to 1 and saving clears Datum2k, Cas2k and Prez2k, and Datum_Volieb
    // falls back to Datum1k.
    d.rbParlament->click();
    d.btnUlozit->click();
    QVERIFY(m_dialogs->errors.isEmpty());
    QCOMPARE(m_form->Druh_Volieb, 1);
    QVERIFY(m_form->Datum2k.isEmpty() && m_form->Cas2k.isEmpty() && !m_form->Prez2k);
    QCOMPARE(m_form->Datum_Volieb, QStringLiteral("15.03.2030"));

    // Opening with another kind leaves the second round empty.
    TfVolbyParam again;
    // Datum2k is set after construction but before show; with kind now 1 the second-round fields
    // still open empty.
    m_form->Datum2k = QStringLiteral("01.01.2031");
    again.show();
    QVERIFY(again.frDatum2k->EditDadozDatum->text().isEmpty() && !again.CheckBoxPrezidentDruheKolo->isChecked());
}

void tst_VolbyParam::checksInOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("date1");
    QTest::addColumn<QString>("hour1");
    QTest::addColumn<QString>("date2");
    QTest::addColumn<QString>("hour2");
    QTest::addColumn<QString>("message");
    // The rows follow the check order: kind, date, hour, then second-round date, hour and
    // ordering; each row fills every earlier field so that its expected message is the first check
    // that fails.
    QTest::newRow("no kind") << 0 << "" << "" << "" << "" << "Zadajte druh volieb / referenda !";
    QTest::newRow("no date") << 2 << "" << "7.00" << "" << "" << "Zadajte dátum!";
    QTest::newRow("no hour") << 2 << "15.03.2030" << "" << "" << "" << "Zadajte čas!";
    // For kind 4 the empty second-round date gives the same message as an empty first-round date.
    QTest::newRow("round 2 required") << 4 << "15.03.2030" << "7.00" << "" << "" << "Zadajte dátum!";
    QTest::newRow("round 2 hour") << 4 << "15.03.2030" << "7.00" << "29.03.2030" << "" << "Zadajte čas!";
    QTest::newRow("round 2 earlier") << 4 << "15.03.2030" << "7.00" << "01.03.2030" << "7.00"
                                     << "Dátum druhého kola volieb musí byť vyšší ako dátum prvého kola !";
    // A date in the past is not refused: kind 5 saves with no message.
    QTest::newRow("past date saved") << 5 << "01.01.2001" << "7.00" << "" << "" << "";
}

void tst_VolbyParam::checksInOrder()
{
    QFETCH(int, kind);
    QFETCH(QString, date1);
    QFETCH(QString, hour1);
    QFETCH(QString, date2);
    QFETCH(QString, hour2);
    QFETCH(QString, message);
    m_form->Druh_Volieb = kind;
    TfVolbyParam d;
    d.show();
    type(d.frDatumVolby->EditDadozDatum, date1);
    type(d.frHodiny1k->EditDadozCas, hour1);
    type(d.frDatum2k->EditDadozDatum, date2);
    type(d.frHodiny2k->EditDadozCas, hour2);
    bool canClose = false;
    // RecordTest reports through its bool out-parameter; the test expects true exactly when no
    // error was recorded and at most one message per call.
    d.RecordTest(canClose);
    QCOMPARE(canClose, message.isEmpty());
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_VolbyParam::closingAsks()
{
    m_form->Druh_Volieb = 2;
    m_form->Datum1k = QStringLiteral("15.03.2030");
    m_form->Cas1k = QStringLiteral("7.00");
    TfVolbyParam d;
    d.show();
    // Changing the kind from 2 to 5 makes closing ask to save: Cancel keeps the dialog open, and
    // No closes it without writing the kind.
    d.rbEP->click();
    m_dialogs->answer = QMessageBox::Cancel;
    d.btnKoniec->click();
    QCOMPARE(m_dialogs->questions, QStringList{"Uložiť prevedené zmeny ?"});
    QVERIFY(d.isVisible());
    m_dialogs->answer = QMessageBox::No;
    d.btnKoniec->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(m_form->Druh_Volieb, 2);

    // A second dialog still opens with kind 2, and the first-round date and hour make the save
    // pass its checks, so Yes writes kind 5.
    TfVolbyParam yes;
    yes.show();
    yes.rbEP->click();
    m_dialogs->answer = QMessageBox::Yes;
    yes.btnKoniec->click();
    QVERIFY(!yes.isVisible());
    QCOMPARE(m_form->Druh_Volieb, 5);
}

void tst_VolbyParam::menuEntry()
{
    // Nonzero starting values let the test see showFromMenu reset Current_Okrsok to 0 and btn_OK
    // to false.
    m_dm->Current_Okrsok = 4;
    m_dm->btn_OK = true;
    QString caption;
    // The hook is handed the dialog, keeps its window title and answers Rejected, so no window
    // waits for input.
    ModalRunner::setHook([&](QDialog *d) {
        caption = d->windowTitle();
        return int(QDialog::Rejected);
    });
    TfVolbyParam::showFromMenu();
    QCOMPARE(caption, QStringLiteral("Parametre volieb, referenda"));
    QCOMPARE(m_dm->Current_Okrsok, 0);
    QVERIFY(!m_dm->btn_OK);
}

// QTEST_MAIN builds the application object and runs every private slot, calling init and cleanup
// around each test function and data row.
QTEST_MAIN(tst_VolbyParam)
#include "tst_VolbyParam.moc"
