/*
 * Tests the pupil school-attendance frame TfrSkolyD and its detail dialog TfSkolyDetail against a
 * database prepared by RecordsTestSupport, covering the age and kind checks, saving and duplicate
 * dates, school-code lookup, the close prompt, view-only mode, printing and deleting. initTestCase
 * seeds two schools, a municipality, the office record and the pupil, and copies the report
 * template into a fresh root. Each test starts with an empty psd table and a new RecordingDialogs,
 * whose warnings, errors and questions lists the tests compare and whose answer field sets
 * message-box replies. Modal dialogs opened by the frame go through ModalRunner::setHook, whose
 * lambda drives the dialog and returns its result; cleanup clears the hook and deletes the frame.
 */
#include "GridModel.h"
#include "ListPrinter.h"
#include "LogModel.h"
#include "ModalRunner.h"
#include "RecordsTestSupport.h"
#include "ReportPreviewDialog.h"
#include "Sestava.h"
#include "StartupWiring.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfSkolyCis.h"
#include "TfSkolyDetail.h"
#include "TfrDatum.h"
#include "TfrSMDBGrid.h"
#include "TfrSkolyD.h"
#include "PdfCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

// School attendance of a pupil born 15.03.2019, with two schools in the code list.
class tst_SkolyD : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls initTestCase once before every test function, init and cleanup around each
    // one, and cleanupTestCase after the last.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Supplies the rows kindAndAge runs once each, fetched there by column name.
    void kindAndAge_data();
    void kindAndAge();
    void saveKeepsOneRowPerDate();
    void codePaddedAndLookedUp();
    void closingAsksToSave();
    void viewOnlyFrame();
    void deleteLastAndPrint();

private:
    TfSkolyDetail *newRecord(const QString &date, int druh);
    void openFrame(bool edit);
    QString value(const QString &sql);
    QStringList logLines(int from) const;

    // Root for TestSupport::useFreshRoot; it holds the report template and the printed PDF, and
    // QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_root;
    // Filled in by RecordsTestSupport::setUp and deleted in cleanupTestCase, the data module
    // before the form.
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    // Created in init and deleted in cleanup, so recorded messages never carry over between tests.
    RecordingDialogs *m_dialogs = nullptr;
    // Set only by openFrame; cleanup deletes it and resets it to null, so tests that never open
    // the frame leave it null.
    TfrSkolyD *m_frame = nullptr;
};

namespace {

// Office code passed to setUp and tearDown; it matches ocu.kodobce in kRegister.
const QString kKod = QStringLiteral("599024");

// The deletes run before the inserts so the rows can be seeded even if an earlier run left them
// behind. School codes are nine digits, which codePaddedAndLookedUp relies on when "1234" becomes
// "000001234".
const QStringList kCodeLists{
    "DELETE FROM skoly WHERE kodsko IN ('000001234', '000005678')",
    "DELETE FROM obce WHERE idobce IN ('599911')",
    "INSERT INTO skoly(kodsko, snazov, nazov, obec, ulica, psc) VALUES"
    " ('000001234', 'ZŠ Hlavná', 'Základná škola, Hlavná 1, Trenčín', 'Trenčín', 'Hlavná 1', '91101'),"
    " ('000005678', 'ZŠ Lúčna', 'Základná škola, Lúčna 5, Trenčín', 'Trenčín', 'Lúčna 5', '91105')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('599911', 'Brezno', '603', '97701')",
};

// The office row's kodskoz 000005678 is the catchment school an empty code entry takes; the pupil
// 195315/0001 born 2019-03-15 is the one newRecord and openFrame use.
const QStringList kRegister{
    "INSERT INTO ocu(kodobce, vobci, skocis, skonazt, kodskoz) VALUES ('599024', 'v obci', true, 0, '000005678')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, tp) VALUES"
    " ('195315', '0001', 'Malá', 'Eva', '2019-03-15', true, true)",
};

} // namespace

void tst_SkolyD::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QDir().mkpath(m_root.filePath(QStringLiteral("DEFAULT/REPORT")));
    // Printing reads skoly_ziaka.pts under the fresh root; QFile::copy returns false if the target
    // already exists, which fails the whole case here.
    QVERIFY(QFile::copy(QStringLiteral(SOURCE_DIR "/DEFAULT/REPORT/skoly_ziaka.pts"),
                        m_root.filePath(QStringLiteral("DEFAULT/REPORT/skoly_ziaka.pts"))));
    QVERIFY(RecordsTestSupport::setUp(kKod, kCodeLists, kRegister, m_form, m_dm));
    // DetailStatut and DetailNazov become the first two report parameters that deleteLastAndPrint
    // checks.
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailNazov = QStringLiteral("Lúčky");
    m_dm->SkoCis = true;
    StartupWiring::installListPrinting();
}

void tst_SkolyD::cleanupTestCase()
{
    // Undoes installListPrinting before the data module and form it was wired to are deleted.
    ListPrinter::install({});
    delete m_dm;
    delete m_form;
    RecordsTestSupport::tearDown(kKod, kCodeLists);
}

void tst_SkolyD::init()
{
    m_dialogs = new RecordingDialogs;
    // The DELETE result is ignored; clearing psd makes row counts and grid row numbers exact in
    // every test.
    value(QStringLiteral("DELETE FROM psd"));
}

void tst_SkolyD::cleanup()
{
    // When LINDAR_SHOTS names a folder, the still-visible frame is saved as <test function>.png
    // before it is deleted.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS") && m_frame && m_frame->isVisible())
        m_frame->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                                 .filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".png")));
    delete m_frame;
    m_frame = nullptr;
    delete m_dialogs;
    // The hook lambdas capture the ended test's locals by reference, so the hook must be cleared
    // before they go out of scope.
    ModalRunner::setHook({});
}

QString tst_SkolyD::value(const QString &sql)
{
    // Returns the first value of the query as a string, e.g. "1" for a count of one row.
    return TestSupport::scalar(m_dm->RAConnection(), sql);
}

QStringList tst_SkolyD::logLines(int from) const
{
    // Returns only log rows added since from; tests record rowCount before acting so earlier
    // tests' entries are skipped.
    QStringList lines;
    for (int i = from; i < m_form->logModel()->rowCount(); ++i)
        lines << m_form->logModel()->index(i, 0).data().toString();
    return lines;
}

// A new record as the frame's Add prepares it, shown, with the date and the kind chosen.
TfSkolyDetail *tst_SkolyD::newRecord(const QString &date, int druh)
{
    // The form has no parent, so the caller owns it; tests wrap it in unique_ptr so it is deleted
    // even when a check returns early.
    auto *form = new TfSkolyDetail;
    form->ZiakRC1 = QStringLiteral("195315");
    form->ZiakRC2 = QStringLiteral("0001");
    form->EditDadozDatNar->setText(QStringLiteral("15.03.2019"));
    form->AComboBoxRucne->setCurrentIndex(0);
    form->AComboBoxDruh->setCurrentIndex(0);
    form->EditDadozStatR->setText(QStringLiteral("Slovenská republika"));
    form->show();
    // The date is typed after show, then VypocitajVekZiaka recomputes the age; e.g. born
    // 15.03.2019 and dated 10.03.2025 gives 5, since the sixth birthday is five days later.
    form->frDatumObdOd->EditDadozDatum->setText(date);
    form->VypocitajVekZiaka();
    form->AComboBoxDruh->setCurrentIndex(druh);
    // Only kinds 0 and 1 take a school; kinds 2 and 3 disable the school entry, so no code is
    // typed there.
    if (druh <= 1)
        form->EditDadozKodSko->setText(QStringLiteral("000001234"));
    return form;
}

void tst_SkolyD::openFrame(bool edit)
{
    m_frame = new TfrSkolyD;
    m_frame->ZiakRC1 = QStringLiteral("195315");
    m_frame->ZiakRC2 = QStringLiteral("0001");
    // The name parts carry stray spaces; the frame still builds ZiakCeleMeno as "Eva Malá" and
    // passes an empty title to printing.
    m_frame->ZiakTitulPred = QStringLiteral(" ");
    m_frame->ZiakMeno = QStringLiteral(" Eva");
    m_frame->ZiakPriezvisko = QStringLiteral("Malá ");
    m_frame->ZiakDatumNar = QStringLiteral("15.03.2019");
    // Chooses edit or view mode, which sets the Edit button's label and which buttons are enabled;
    // ZobrazGrid then loads the pupil's rows before the frame is shown.
    m_frame->edit = edit;
    m_frame->ZobrazGrid();
    m_frame->show();
}

void tst_SkolyD::kindAndAge_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("druh");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("warning");   // empty: the record passes

    // Ages against birth on 15.03.2019: 10.03.2025 gives 5, 10.09.2025 gives 6, 10.09.2028 gives
    // 9.
    QTest::newRow("early admission at 5") << "10.03.2025" << 1 << "5" << "";
    QTest::newRow("attendance at 5") << "10.03.2025" << 0 << "5" << "Povinná školská dochádzka od 6 rokov veku";
    QTest::newRow("early admission at 6") << "10.09.2025" << 1 << "6" << "Dieťa už má 6 rokov";
    QTest::newRow("attendance at 6") << "10.09.2025" << 0 << "6" << "";
    QTest::newRow("postponement at 9") << "10.09.2028" << 2 << "9"
                                       << "Povolený odklad povinnej školskej dochádzky do 8 rokov veku";
    QTest::newRow("exemption at 9") << "10.09.2028" << 3 << "9" << "";
}

void tst_SkolyD::kindAndAge()
{
    QFETCH(QString, date);
    QFETCH(int, druh);
    QFETCH(QString, age);
    QFETCH(QString, warning);
    std::unique_ptr<TfSkolyDetail> form(newRecord(date, druh));
    QCOMPARE(form->EditDadozVek->text(), age);
    QVERIFY(form->btnUloz->isEnabled());
    // KontrolaZaznamu returns true when the record passes; a failing record raises exactly the one
    // expected warning and no error.
    QCOMPARE(form->KontrolaZaznamu(), warning.isEmpty());
    QCOMPARE(m_dialogs->warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(m_dialogs->errors, QStringList());
    // Kinds without a school disable the school's entry.
    QCOMPARE(form->PanelPodRucne->isEnabled(), druh <= 1);
    // Index -1 means the hand-entry combo has no selection for kinds 2 and 3.
    QCOMPARE(form->AComboBoxRucne->currentIndex(), druh <= 1 ? 0 : -1);
}

void tst_SkolyD::saveKeepsOneRowPerDate()
{
    const int log = m_form->logModel()->rowCount();
    {
        std::unique_ptr<TfSkolyDetail> form(newRecord(QStringLiteral("10.09.2025"), 0));
        form->btnUlozClick();
        // Kind 0 at age 6 passes the checks, so saving closes the dialog as Accepted.
        QCOMPARE(form->result(), int(QDialog::Accepted));
    }
    {
        // A postponement keeps no school, even one typed before the kind changed.
        std::unique_ptr<TfSkolyDetail> form(newRecord(QStringLiteral("10.09.2026"), 0));
        form->AComboBoxDruh->setCurrentIndex(2);
        form->EditDadozVek->setText(QStringLiteral("7"));
        form->btnUlozClick();
        // No warning means the kind 2 record at age 7 passed the check before saving.
        QCOMPARE(m_dialogs->warnings, QStringList());
    }
    QCOMPARE(logLines(log), QStringList({"Vkladám nový záznam (PSD) 10.09.2025 (195315/0001)...[OK]",
                                         "Vkladám nový záznam (PSD) 10.09.2026 (195315/0001)...[OK]"}));
    // The kind 0 row keeps its school code; the kind 2 row stores null code, hand flag and name.
    QCOMPARE(value("SELECT kodsko FROM psd WHERE obdod = '2025-09-10'"), QStringLiteral("000001234"));
    QCOMPARE(value("SELECT count(*) FROM psd WHERE obdod = '2026-09-10' AND kodsko IS NULL AND rucne IS NULL"
                   " AND nazov IS NULL"),
             QStringLiteral("1"));

    openFrame(true);
    QCOMPARE(m_frame->rowCount(), 2);
    QCOMPARE(m_frame->ZiakCeleMeno, QStringLiteral("Eva Malá"));
    QCOMPARE(m_frame->btnEdit->text(), QStringLiteral("&Editovať"));
    // A kind 2 row that still holds a code shows no school.
    value("UPDATE psd SET kodsko = '000001234', rucne = false WHERE obdod = '2026-09-10'");
    m_frame->ZobrazGrid();
    // Rows are ordered by date, so row 0 is the 2025 record and row 1 the 2026 one.
    const GridModel *model = m_frame->frSMDBGrid1->SMDBGridDataSource;
    QCOMPARE(model->value(0, QStringLiteral("Nazov")).toString(), QStringLiteral("ZŠ Hlavná"));
    QVERIFY(model->value(1, QStringLiteral("Nazov")).isNull());
    QVERIFY(model->value(1, QStringLiteral("KodSko")).isNull());

    // Editing the second record: another record's date is a duplicate, a free date moves the key.
    m_frame->frSMDBGrid1->SMDBGrid->setCurrentIndex(model->index(1, 2));
    // Only the first dialog is driven; any later modal dialog is rejected.
    int step = 0;
    ModalRunner::setHook([&](QDialog *d) {
        auto *form = static_cast<TfSkolyDetail *>(d);
        form->show();
        if (step++ > 0)
            return int(QDialog::Rejected);
        // Moving the record to the other row's date is refused as a duplicate and leaves the
        // dialog open; the free date 01.10.2026 then saves as an update of the same row, so the
        // count stays 2.
        form->frDatumObdOd->EditDadozDatum->setText(QStringLiteral("10.09.2025"));
        form->VypocitajVekZiaka();
        form->btnUlozClick();
        if (form->isVisible()) {
            form->frDatumObdOd->EditDadozDatum->setText(QStringLiteral("01.10.2026"));
            form->btnUlozClick();
        }
        return form->result();
    });
    m_frame->btnEditClick();
    QCOMPARE(m_dialogs->errors, QStringList{"Duplicitný záznam \"10.09.2025\" pre 195315/0001"});
    QCOMPARE(value("SELECT string_agg(to_char(obdod, 'DD.MM.YYYY'), ',' ORDER BY obdod) FROM psd"),
             QStringLiteral("10.09.2025,01.10.2026"));
    QCOMPARE(m_frame->rowCount(), 2);
    // After saving, the grid cursor follows the moved record to its new date's row.
    QCOMPARE(m_frame->frSMDBGrid1->currentRow(), m_frame->locateDate(QDate(2026, 10, 1)));
    QCOMPARE(logLines(log).last(), QStringLiteral("Aktualizujem záznam (PSD) 01.10.2026 (195315/0001)...[OK]"));
}

void tst_SkolyD::codePaddedAndLookedUp()
{
    std::unique_ptr<TfSkolyDetail> form(newRecord(QStringLiteral("10.09.2025"), 0));
    // Focus changes run the code field's enter and leave handlers only in an active window.
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(form->NoteBookSkola->currentIndex(), 0);
    form->EditDadozKodSko->clear();
    form->EditDadozKodSko->setFocus();
    // Entering an empty code takes the office's catchment school.
    QCOMPARE(form->EditDadozKodSko->text(), QStringLiteral("000005678"));
    // Leaving the field pads "1234" with leading zeros to nine digits and fills the school's name
    // and street from skoly.
    form->EditDadozKodSko->setText(QStringLiteral("1234"));
    form->EditDadozPoznamka->setFocus();
    QCOMPARE(form->EditDadozKodSko->text(), QStringLiteral("000001234"));
    QCOMPARE(form->MemoNazovC->toPlainText(), QStringLiteral("ZŠ Hlavná"));
    QCOMPARE(form->EditDadozUlicaC->text(), QStringLiteral("Hlavná 1"));
    // Typing the school by hand remembers the code; the hand-typed page needs a name.
    form->AComboBoxRucne->setCurrentIndex(1);
    QCOMPARE(form->NoteBookSkola->currentIndex(), 1);
    QVERIFY(form->EditDadozKodSko->text().isEmpty());
    QVERIFY(form->EditDadozKodSko->isReadOnly());
    QCOMPARE(form->Current_KodSko, QStringLiteral("000001234"));
    QVERIFY(!form->KontrolaZaznamu());
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte názov školy"});
    form->EditDadozNazovR->setText(QStringLiteral("Súkromná škola"));
    form->EditDadozObecR->setText(QStringLiteral("brezno"));
    // TestObecR matches the lower-case name in obce and writes back the stored spelling and its
    // PSC.
    QVERIFY(form->TestObecR());
    QCOMPARE(form->EditDadozObecR->text(), QStringLiteral("Brezno"));
    QCOMPARE(form->EditDadozPSCR->text(), QStringLiteral("97701"));
    // Checking chkZahr makes the state editable; with "Nemecko" typed the check fails with
    // "Zadajte štát", and unchecking restores "Slovenská republika" so the check passes.
    form->chkZahr->click();
    QVERIFY(!form->EditDadozStatR->isReadOnly());
    form->EditDadozStatR->setText(QStringLiteral("Nemecko"));
    QVERIFY(!form->KontrolaZaznamu());
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Zadajte štát"));
    form->chkZahr->click();
    QCOMPARE(form->EditDadozStatR->text(), QStringLiteral("Slovenská republika"));
    QVERIFY(form->KontrolaZaznamu());
    form->AComboBoxRucne->setCurrentIndex(0);
    QCOMPARE(form->EditDadozKodSko->text(), QStringLiteral("000001234"));

    // An unknown code opens the list of schools on the typed code; the pick is looked up.
    QStringList opened;
    // Records the class of each opened dialog and, for the school list, the code it opened on; it
    // then picks 000005678 and accepts.
    ModalRunner::setHook([&](QDialog *d) {
        auto *list = qobject_cast<TfSkolyCis *>(d);
        opened << QString::fromLatin1(d->metaObject()->className()) + QLatin1Char(' ')
                + (list ? list->Current_IdSkoly : QString());
        if (list)
            list->Current_IdSkoly = QStringLiteral("000005678");
        return int(QDialog::Accepted);
    });
    form->EditDadozKodSko->setFocus();
    form->EditDadozKodSko->setText(QStringLiteral("99"));
    // Tab leaves the field: "99" is padded to 000000099, found in no row of skoly, and the list
    // opens; the pick is then looked up and focus moves on.
    QTest::keyClick(form->EditDadozKodSko, Qt::Key_Tab);
    QCOMPARE(opened, QStringList{"TfSkolyCis 000000099"});
    QCOMPARE(form->EditDadozKodSko->text(), QStringLiteral("000005678"));
    QCOMPARE(form->MemoNazovC->toPlainText(), QStringLiteral("ZŠ Lúčna"));
    QVERIFY(!form->EditDadozKodSko->hasFocus());
    // Saves a screenshot of the filled detail dialog when LINDAR_SHOTS is set.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
        form->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath(QStringLiteral("TfSkolyDetail.png")));
}

void tst_SkolyD::closingAsksToSave()
{
    std::unique_ptr<TfSkolyDetail> form(newRecord(QStringLiteral("10.09.2025"), 0));
    // Dotaz is set on a new record, so closing asks whether to save.
    QVERIFY(form->Dotaz);
    m_dialogs->answer = QMessageBox::Cancel;
    // Cancel keeps the dialog open and asks once.
    form->reject();
    QVERIFY(form->isVisible());
    QCOMPARE(m_dialogs->questions, QStringList{"Uložiť prevedené zmeny ?"});
    m_dialogs->answer = QMessageBox::No;
    // No closes the dialog without saving, yet its result is Accepted.
    form->reject();
    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(value("SELECT count(*) FROM psd"), QStringLiteral("0"));
    // Yes checks and saves.
    std::unique_ptr<TfSkolyDetail> other(newRecord(QStringLiteral("10.09.2025"), 0));
    m_dialogs->answer = QMessageBox::Yes;
    // Yes runs the checks and saves before closing, leaving one row.
    other->reject();
    QVERIFY(!other->isVisible());
    QCOMPARE(value("SELECT count(*) FROM psd"), QStringLiteral("1"));
}

void tst_SkolyD::viewOnlyFrame()
{
    // The row is inserted directly so the view-only frame has one record to show.
    value("INSERT INTO psd(rc1, rc2, obdod, druh, rucne, kodsko) VALUES ('195315', '0001', '2025-09-10', 0, false,"
          " '000001234')");
    openFrame(false);
    QCOMPARE(m_frame->btnEdit->text(), QStringLiteral("&Prezerať"));
    QVERIFY(!m_frame->btnInsert->isEnabled());
    QVERIFY(!m_frame->btnDelete->isEnabled());
    QVERIFY(m_frame->btnEdit->isEnabled());
    QVERIFY(m_frame->btnPrint->isEnabled());
    bool saveShown = true;
    bool readOnly = false;
    QString kod;
    // The dialog's state is captured before reject; in view mode the Save button is hidden, fields
    // are read-only and closing asks nothing.
    ModalRunner::setHook([&](QDialog *d) {
        auto *form = static_cast<TfSkolyDetail *>(d);
        form->show();
        saveShown = !form->btnUloz->isHidden();
        kod = form->EditDadozKodSko->text();
        readOnly = form->EditDadozPoznamka->isReadOnly();
        form->reject();
        return form->result();
    });
    m_frame->frSMDBGrid1->SMDBGrid->setCurrentIndex(m_frame->frSMDBGrid1->SMDBGridDataSource->index(0, 2));
    m_frame->btnEditClick();
    QVERIFY(!saveShown);
    QVERIFY(readOnly);
    QCOMPARE(kod, QStringLiteral("000001234"));
    QCOMPARE(m_dialogs->questions, QStringList());
}

void tst_SkolyD::deleteLastAndPrint()
{
    // The inserted row is the one printed and then deleted.
    value("INSERT INTO psd(rc1, rc2, obdod, druh, rucne, kodsko) VALUES ('195315', '0001', '2025-09-10', 0, false,"
          " '000001234')");
    openFrame(true);
    m_frame->frSMDBGrid1->SMDBGrid->setCurrentIndex(m_frame->frSMDBGrid1->SMDBGridDataSource->index(0, 2));

    const QString pdf = m_root.filePath(QStringLiteral("skoly.pdf"));
    QStringList parameters;
    // Parameters are read while the preview is open, and the preview is saved as a PDF so its text
    // can be checked.
    ModalRunner::setHook([&](QDialog *d) {
        parameters = m_dm->sestava()->Parametry;
        if (auto *preview = qobject_cast<ReportPreviewDialog *>(d))
            preview->savePdf(pdf);
        return int(QDialog::Rejected);
    });
    m_frame->btnPrintClick();
    QCOMPARE(m_dialogs->errors, QStringList());
    // Statut and name come from initTestCase, then the empty title, the trimmed full name and the
    // birth date.
    QCOMPARE(parameters, QStringList({"Obec", "Lúčky", "", "Eva Malá", "15.03.2019"}));
    const QString text = PdfCheck::flat(pdf);
    QVERIFY2(text.contains(QStringLiteral("Žiak: Eva Malá")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Dátum narodenia: 15.03.2019")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("10.09.2025 ZŠ Hlavná Trenčín Hlavná 1 91101 0")), qPrintable(text));

    const int log = m_form->logModel()->rowCount();
    // Yes confirms deletion; removing the last row disables Edit, Delete and Print and leaves
    // Insert enabled.
    m_dialogs->answer = QMessageBox::Yes;
    m_frame->btnDeleteClick();
    QCOMPARE(m_dialogs->questions, QStringList{"Vymazať záznam \"10.09.2025 (195315/0001)\" ?"});
    QCOMPARE(logLines(log), QStringList{"Mažem záznam (PSD): 10.09.2025 (195315/0001)...[OK]"});
    QCOMPARE(m_frame->rowCount(), 0);
    QVERIFY(!m_frame->btnEdit->isEnabled());
    QVERIFY(!m_frame->btnDelete->isEnabled());
    QVERIFY(!m_frame->btnPrint->isEnabled());
    QVERIFY(m_frame->btnInsert->isEnabled());
}

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_SkolyD)
#include "tst_SkolyD.moc"
