/*
 * Drives the part and street dialogs and lists of the address register against the data module's
 * database connection. It checks the rows they store, the log lines they write, and the errors and
 * questions captured by the recording dialog service. initTestCase opens one session for
 * municipality 524310 with the code-list rows. init rebuilds the register from kRegister and
 * resets the data module and the recorded dialogs, so each test function starts from the same
 * three parts, two streets and four addresses. Tests replace modal runs and list printing through
 * hooks, which cleanup removes again.
 */
#include "AddressTestSupport.h"
#include "DialogService.h"
#include "FilterHeader.h"
#include "GridModel.h"
#include "ListPrinter.h"
#include "LogModel.h"
#include "ModalRunner.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TMainForm.h"
#include "TfCastiObceDetail.h"
#include "TfCastiObceGrid.h"
#include "TfDM.h"
#include "TfUliceDetail.h"
#include "TfUliceGrid.h"
#include "TfrSMDBGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Parts of the municipality and streets: their lists and edit dialogs over a municipality with
// three parts, two streets and four addresses whose electoral districts follow the parts.
class tst_PartsAndStreets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void partChecks_data();
    void partChecks();
    void newPart();
    void newPartWithoutAreas();
    void partCodeChangeKeepsStreetsAndAddresses();
    void minorityName();
    void closingAsks();
    void partsList();
    void storedOrderOutOfRange();
    void streetChecksAndTypes();
    void streetMovesItsAddresses();
    void streetsList();

private:
    void exec(const QStringList &statements);
    QString value(const QString &sql) { return SchemaTestSupport::value(m_dm->RAConnection(), sql); }
    QStringList rows(const QString &sql) { return SchemaTestSupport::rows(m_dm->RAConnection(), sql); }
    // Returns the log rows added from the given row onward, so a test notes rowCount() before an
    // action and compares only what that action wrote.
    QStringList logSince(int line) const;
    // Opens a part as the list does for an existing row (the dialog shown, not yet answered).
    void openPart(TfCastiObceDetail &d, const QString &code, const QString &name, const QString &area);
    // Types into an edit as the clerk does (a change the dialog notices).
    static void type(QLineEdit *edit, const QString &text);

    // Handed to TestSupport::useFreshRoot and kept for the life of the test object.
    QTemporaryDir m_root;
    // Owns the data module, main form and recording dialogs; the three raw pointers below are
    // copied from it in initTestCase and are null before that.
    AddressTestSession m_session;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// The first two statements remove any rows with these keys so the inserts cannot collide, and
// cleanupTestCase reruns only those two. Area 833310 belongs to the other municipality, 524311,
// for the "another municipality's area" check.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('524310', '524311')",
    "DELETE FROM katuz WHERE idku IN ('833301', '833302', '833310')",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524310', 'Lúčky', '512', '5', '2'),"
    " ('524311', 'Horná Ves', '512', '5', '2')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833302', 'Lúčky II', '524310'), ('833301', 'Lúčky', '524310'),"
    " ('833310', 'Horná Ves', '524311')",
};

// Parts 0001 and 0002 with one street each; part 0007 without streets. Districts: part 0002 is
// district 2, everything else district 1.
const QStringList kRegister{
    "DELETE FROM adresy", "DELETE FROM ulice", "DELETE FROM okr_def", "DELETE FROM castiobc", "DELETE FROM ocu",
    "INSERT INTO ocu(kodobce, okrskydef, mensiny) VALUES ('524310', 1, false)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor, cku, lenaku, nazcobcemen) VALUES"
    " ('0001', 'Stred', 1, '833301', true, NULL), ('0002', 'Záhumnie', 2, '833302', true, 'Kertek'),"
    " ('0007', 'Lúky', 3, '833301', false, NULL)",
    "INSERT INTO okr_def(pc, identul, idcobce, cisdomu_od, cisdomu_do, cisdomu_p, cisdomu_n, okrsok) VALUES"
    " ('01', 0, '0001', 0, 99999, true, true, 1), ('02', 0, '0002', 0, 99999, true, true, 2)",
    "INSERT INTO ulice(idulica, nazulica, typu, idcobce, lenaco) VALUES ('0001', 'Hlavná', 'U', '0001', true),"
    " ('0002', 'Krátka', 'U', '0002', true)",
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, pcd) VALUES ('524310', '0001', 10, '0001', '1'),"
    " ('524310', '0001', 11, '0001', '2'), ('524310', '0002', 20, '0002', '3'), ('524310', '0002', 21, '0002', '4')",
};

} // namespace

void tst_PartsAndStreets::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QString error;
    // A failed open stops the whole test case with the session's own error text; the pointers
    // taken below are only set when it succeeds.
    QVERIFY2(m_session.open(QStringLiteral("524310"), kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_form = m_session.form;
    m_dialogs = m_session.dialogs;
}

void tst_PartsAndStreets::cleanupTestCase()
{
    m_session.close(QStringLiteral("524310"));
    QString error;
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);   // this test's code-list rows go
}

void tst_PartsAndStreets::init()
{
    // Deletes addresses first and parts last, then inserts afresh, so a renamed code or a deleted
    // part from an earlier test never reaches the next one.
    exec(kRegister);
    // The current municipality as the dialogs read it: two areas, editing allowed, minority names
    // off; a test that needs another case changes one field after init.
    m_dm->DetailId = QStringLiteral("524310");
    m_dm->DetailNazov = QStringLiteral("Lúčky");
    m_dm->DetailKUCount = 2;
    m_dm->DetailEdit = true;
    m_dm->Mensiny = false;
    // Clears every current selection (part, street, area and so on) left by the previous test.
    m_dm->currentValues() = TfDMCurrentValues();
    m_form->User_isPower = true;
    m_form->User_isPublic = true;
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    // Questions are answered Yes unless a test sets another answer, as closingAsks does per round.
    m_dialogs->answer = QMessageBox::Yes;
}

void tst_PartsAndStreets::cleanup()
{
    // Test hooks capture locals by reference; clearing them keeps a later test from calling into a
    // finished test's variables.
    ModalRunner::setHook({});
    ListPrinter::install({});
}

void tst_PartsAndStreets::exec(const QStringList &statements)
{
    // On the first statement that fails, QVERIFY2 records the failure with the statement and the
    // driver's error and returns from this helper, skipping the rest of the list.
    QSqlQuery q(m_dm->RAConnection());
    for (const QString &sql : statements)
        QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1Char(' ') + q.lastError().text()));
}

QStringList tst_PartsAndStreets::logSince(int line) const
{
    QStringList lines;
    for (int i = line; i < m_form->logModel()->rowCount(); ++i)
        lines << m_form->logModel()->index(i, 0).data().toString();
    return lines;
}

void tst_PartsAndStreets::type(QLineEdit *edit, const QString &text)
{
    // setText alone does not emit textEdited, which Qt sends only for user edits, so the signal is
    // emitted by hand for the dialog's change tracking to notice.
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

void tst_PartsAndStreets::openPart(TfCastiObceDetail &d, const QString &code, const QString &name, const QString &area)
{
    d.EditDadozId->setText(code);
    d.EditDadozNazov->setText(name);
    // The order always starts at 1; partChecks overwrites it for its order rows.
    d.EditDadozTr->setText(QStringLiteral("1"));
    d.EditDadozKUId->setText(area);
    // The texts are set before show(), so the dialog's opening logic sees them; newPart relies on
    // this to turn the placeholder code 0000 into the next free code.
    d.show();
}

// ---- Parts: the checks of the record test ----

void tst_PartsAndStreets::partChecks_data()
{
    QTest::addColumn<QString>("field");    // the edit that gets the typed value
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");    // the edit's text after the test
    QTest::addColumn<QString>("message");  // empty: the test passes
    QTest::newRow("code padded") << "Id" << "7" << "0007" << "";   // 0007 is taken, see below
    QTest::newRow("own code") << "Id" << "1" << "0001" << "";
    // A code is padded to four digits only when it is a valid number: 0, a signed value and
    // letters stay as typed and are refused with the same message.
    QTest::newRow("code 0") << "Id" << "0" << "0" << "Zadajte platný kód časti obce !";
    QTest::newRow("code with a sign") << "Id" << "-5" << "-5" << "Zadajte platný kód časti obce !";
    QTest::newRow("letters") << "Id" << "x1" << "x1" << "Zadajte platný kód časti obce !";
    // 0002 belongs to Záhumnie, while typing the part's own code 1 passes.
    QTest::newRow("another part's code") << "Id" << "0002" << "0002" << "Duplicitný kľúč \"0002\"";
    QTest::newRow("own name, other case") << "Nazov" << "STRED" << "STRED" << "";
    // The name is trimmed before the comparison and the edit keeps the trimmed text; the match
    // with Lúky ignores case, as does the own-name row above.
    QTest::newRow("another part's name") << "Nazov" << " lúky " << "lúky" << "Časť obce \"lúky\" už existuje";
    QTest::newRow("order 99") << "Tr" << "99" << "99" << "";
    // The range 1 to 99 is checked on the number, so 00 fails like 0 and is not rewritten.
    QTest::newRow("order 0") << "Tr" << "0" << "0" << "Zadajte číslo od 1 do 99 !";
    QTest::newRow("order 00") << "Tr" << "00" << "00" << "Zadajte číslo od 1 do 99 !";
    QTest::newRow("order 100") << "Tr" << "100" << "100" << "Zadajte číslo od 1 do 99 !";
    // Areas are padded to six digits before the lookup, so 1234 is looked up and reported as
    // 001234.
    QTest::newRow("area padded, unknown") << "KU" << "1234" << "001234" << "Neplatné číslo KÚ: \"001234\"";
    QTest::newRow("empty area") << "KU" << "" << "" << "Zadajte číslo katastrálneho územia !";
    // 833310 exists but belongs to 524311, so the message names it with its code-list name.
    QTest::newRow("another municipality's area") << "KU" << "833310" << "833310"
                                                 << "KÚ \"833310 Horná Ves\" nepatrí k aktuálnej obci";
}

void tst_PartsAndStreets::partChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, message);
    // Only this row needs 0007 free; otherwise the padded code would be a duplicate key.
    if (QTest::currentDataTag() == QByteArray("code padded"))
        exec({"DELETE FROM castiobc WHERE idcobce = '0007'"});
    TfCastiObceDetail d;
    openPart(d, QStringLiteral("0001"), QStringLiteral("Stred"), QStringLiteral("833301"));
    TAEdit *edit = field == QLatin1String("Id") ? d.EditDadozId : field == QLatin1String("Nazov") ? d.EditDadozNazov
                   : field == QLatin1String("Tr") ? d.EditDadozTr : d.EditDadozKUId;
    // RecordTest is called directly, so a plain setText is enough here; no change signal is
    // needed.
    edit->setText(typed);
    // A failing check reports exactly one error and a passing one none; the edit's text afterwards
    // shows any padding or trimming the check wrote back.
    QCOMPARE(d.RecordTest(), message.isEmpty());
    QCOMPARE(edit->text(), after);
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : QStringList{message});
}

// ---- Parts: new records, code changes, minority names ----

void tst_PartsAndStreets::newPart()
{
    {
        // The next code after the highest; the municipality's lowest area; saved as typed.
        TfCastiObceDetail d;
        d.NewRec = true;
        // Code 0000 and area 000000 are placeholders: the dialog replaces them with one past the
        // highest code (0007 gives 0008) and the lowest area, 833301, though 833302 was inserted
        // first.
        openPart(d, QStringLiteral("0000"), QString(), QStringLiteral("000000"));
        QCOMPARE(d.EditDadozId->text(), QStringLiteral("0008"));
        QCOMPARE(d.EditDadozKUId->text() + QLatin1Char(' ') + d.EditDadozKUNaz->text(), QStringLiteral("833301 Lúčky"));
        QVERIFY(d.chkLenAKU->isEnabled());
        // Saving is disabled right after opening, before anything is typed.
        QVERIFY(!d.btnUlozit->isEnabled());
        type(d.EditDadozNazov, QStringLiteral("Nová"));
        type(d.EditDadozKUId, QStringLiteral("833302"));
        d.chkLenAKU->setChecked(true);
        const int line = m_form->logModel()->rowCount();
        d.btnUlozitClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The log tag here reads CastiObce while updates and deletes below log CastiObc.
        QCOMPARE(logSince(line), QStringList{"Vkladám nový záznam (CastiObce) 0008 Nová...[OK]"});
        // The order 1 comes from openPart and the area is the typed 833302, not the default.
        QCOMPARE(value("SELECT idcobce || nazcobce || trpor || cku || lenaku FROM castiobc WHERE idcobce = '0008'"),
                 QStringLiteral("0008Nová1833302true"));
        // A saved new part becomes the data module's current part.
        QCOMPARE(m_dm->Current_IdCObce, QStringLiteral("0008"));
    }
    {
        // An empty table starts at 0001; a municipality with one area ties every part to it.
        exec({"DELETE FROM adresy", "DELETE FROM ulice", "DELETE FROM okr_def", "DELETE FROM castiobc"});
        // With one area counted, the tick box is set and locked, tying the part to that area.
        m_dm->DetailKUCount = 1;
        TfCastiObceDetail d;
        openPart(d, QStringLiteral("0000"), QString(), QStringLiteral("000000"));
        // With no parts left, numbering starts at 0001.
        QCOMPARE(d.EditDadozId->text(), QStringLiteral("0001"));
        QVERIFY(d.chkLenAKU->isChecked());
        QVERIFY(!d.chkLenAKU->isEnabled());
    }
}

void tst_PartsAndStreets::newPartWithoutAreas()
{
    // Without areas of the municipality in the code list the part is saved without one.
    m_dm->DetailKUCount = 0;
    TfCastiObceDetail d;
    // With zero areas the placeholder 000000 is cleared rather than replaced, and the area name
    // stays empty.
    openPart(d, QStringLiteral("0000"), QString(), QStringLiteral("000000"));
    QCOMPARE(d.EditDadozKUId->text(), QString());
    QCOMPARE(d.EditDadozKUNaz->text(), QString());
    type(d.EditDadozNazov, QStringLiteral("Bez územia"));
    d.btnUlozitClick();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    // coalesce tells a NULL area apart from an empty string.
    QCOMPARE(value("SELECT coalesce(cku, 'NULL') FROM castiobc WHERE nazcobce = 'Bez územia'"), QStringLiteral("NULL"));
    // A typed area is still checked.
    TfCastiObceDetail typed;
    // 42 pads to 000042 and fails the lookup: an empty area passes only when the municipality has
    // none, but a typed one is still checked.
    openPart(typed, QStringLiteral("0001"), QStringLiteral("Stred"), QStringLiteral("42"));
    QVERIFY(!typed.RecordTest());
    // Errors are cleared only in init, so the check reads the last one.
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Neplatné číslo KÚ: \"000042\""));
}

void tst_PartsAndStreets::partCodeChangeKeepsStreetsAndAddresses()
{
    TfCastiObceDetail d;
    openPart(d, QStringLiteral("0002"), QStringLiteral("Záhumnie"), QStringLiteral("833302"));
    // Typed 9 is stored as 0009.
    type(d.EditDadozId, QStringLiteral("9"));
    const int line = m_form->logModel()->rowCount();
    d.btnUlozitClick();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(logSince(line), QStringList{"Aktualizujem záznam (CastiObc) 0009 Záhumnie...[OK]"});
    // The part keeps its name under the new code, and no row remains under 0002.
    QCOMPARE(rows("SELECT idcobce, nazcobce FROM castiobc ORDER BY idcobce"),
             (QStringList{"0001|Stred", "0007|Lúky", "0009|Záhumnie"}));
    // The street Krátka and both its addresses follow the part to 0009.
    QCOMPARE(value("SELECT idcobce FROM ulice WHERE idulica = '0002'"), QStringLiteral("0009"));
    QCOMPARE(rows("SELECT DISTINCT idcobce FROM adresy WHERE idulice = '0002'"), QStringList{"0009"});
}

void tst_PartsAndStreets::minorityName()
{
    // Without minority names the panel is hidden and the stored name survives a save.
    {
        TfCastiObceDetail d;
        // The panel's visibility is decided when the dialog is built, which is why the second
        // block sets Mensiny before constructing its dialog.
        QVERIFY(d.PanelMensiny->isHidden());
        openPart(d, QStringLiteral("0002"), QStringLiteral("Záhumnie"), QStringLiteral("833302"));
        // Only the order changes, so there is something to save while the hidden minority edit
        // stays empty.
        type(d.EditDadozTr, QStringLiteral("5"));
        d.btnUlozitClick();
        // The stored Kertek survives the save even though the hidden edit was empty.
        QCOMPARE(value("SELECT trpor || nazcobcemen FROM castiobc WHERE idcobce = '0002'"), QStringLiteral("5Kertek"));
    }
    // With them, an emptied name clears the stored one.
    m_dm->Mensiny = true;
    TfCastiObceDetail d;
    QVERIFY(!d.PanelMensiny->isHidden());
    d.EditDadozNazovMen->setText(QStringLiteral("Kertek"));
    openPart(d, QStringLiteral("0002"), QStringLiteral("Záhumnie"), QStringLiteral("833302"));
    // Typing an empty text is a change the dialog notices, and it stores NULL, not an empty
    // string.
    type(d.EditDadozNazovMen, QString());
    d.btnUlozitClick();
    QCOMPARE(value("SELECT coalesce(nazcobcemen, 'NULL') FROM castiobc WHERE idcobce = '0002'"), QStringLiteral("NULL"));
}

void tst_PartsAndStreets::closingAsks()
{
    // Closing without a change asks nothing.
    {
        TfCastiObceDetail d;
        openPart(d, QStringLiteral("0001"), QStringLiteral("Stred"), QStringLiteral("833301"));
        // Without a typed change, reject closes at once and asks nothing.
        d.reject();
        QVERIFY(m_dialogs->questions.isEmpty());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    // After a change: Cancel stays, No leaves the part as it was, Yes saves.
    struct Answer { QMessageBox::StandardButton button; bool open; QString stored; };
    // Yes comes last so its saved rename cannot disturb the earlier rounds, which expect the name
    // Stred.
    for (const Answer &a : {Answer{QMessageBox::Cancel, true, "Stred"}, Answer{QMessageBox::No, false, "Stred"},
                            Answer{QMessageBox::Yes, false, "Stred Nové"}}) {
        m_dialogs->questions.clear();
        m_dialogs->answer = a.button;
        TfCastiObceDetail d;
        openPart(d, QStringLiteral("0001"), QStringLiteral("Stred"), QStringLiteral("833301"));
        type(d.EditDadozNazov, QStringLiteral("Stred Nové"));
        // Each round asks once: Cancel keeps the dialog visible, No closes without saving, Yes
        // saves and closes.
        d.reject();
        QCOMPARE(m_dialogs->questions, QStringList{"Uložiť prevedené zmeny ?"});
        QCOMPARE(d.isVisible(), a.open);
        QCOMPARE(value("SELECT nazcobce FROM castiobc WHERE idcobce = '0001'"), a.stored);
    }
}

// ---- Parts: the list ----

void tst_PartsAndStreets::partsList()
{
    QList<ListPrintRequest> prints;
    // The printer is replaced by a collector, so print requests are inspected instead of printed.
    ListPrinter::install([&](const ListPrintRequest &r) { prints << r; });
    TfCastiObceGrid list;
    list.show();
    QCOMPARE(list.windowTitle(), QStringLiteral("Časti obce"));
    QCOMPARE(list.recordCount(), 3);
    QVERIFY(list.mnuEditovat->isEnabled() && list.mnuPridat->isEnabled() && list.mnuVymazat->isEnabled());

    // Deleting a part that streets use fails with the database's message; the row stays.
    m_dm->Current_IdCObce = QStringLiteral("0002");
    // UkazQuery rereads the list and moves to the Current_IdCObce row; setting the current part is
    // how the test selects the row to delete.
    list.UkazQuery();
    int line = m_form->logModel()->rowCount();
    // The delete first asks a question, answered Yes by init's default.
    list.mnuVymazatClick();
    QCOMPARE(m_dialogs->questions, QStringList{"Vymazať záznam \"0002 Záhumnie\" ?"});
    // Part 0002 still has the street Krátka, so the database refuses; the log line begins with the
    // action and ends with the same text the error dialog showed.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(logSince(line).first().startsWith(QStringLiteral("Mažem záznam (CastiObc) 0002 Záhumnie...")));
    QVERIFY(logSince(line).first().endsWith(m_dialogs->errors.first()));
    QCOMPARE(list.recordCount(), 3);

    // A free part goes; the previous row becomes current.
    m_dm->Current_IdCObce = QStringLiteral("0007");
    list.UkazQuery();
    line = m_form->logModel()->rowCount();
    list.mnuVymazatClick();
    // 0007 has no streets and is deleted, leaving two rows.
    QCOMPARE(logSince(line), QStringList{"Mažem záznam (CastiObc) 0007 Lúky...[OK]"});
    QCOMPARE(list.recordCount(), 2);
    // In order 1, 2, 3 (0001, 0002, 0007) the row before 0007 is 0002, which becomes current.
    QCOMPARE(m_dm->Current_IdCObce, QStringLiteral("0002"));

    // The order column is written with "=" in the subset.
    list.btnFilterClick();
    // Filter on column 2, the order, with the value 1; compare streetsList, where a filtered
    // column is written with LIKE.
    list.frSMDBGrid1->SMDBGrid->filterHeader()->setFilterText(2, QStringLiteral("1"));
    list.frSMDBGrid1->applyFilters();
    list.mnuTlacitClick();
    QCOMPARE(prints.size(), 1);
    QCOMPARE(prints.first().params, QStringList{"Podmnožina: TrPor=1"});
    QCOMPARE(prints.first().templateFile, QStringLiteral("REPORT\\casti_obce.pts"));
    QCOMPARE(prints.first().title, QStringLiteral("Zoznam častí obce"));

    // Without the edit right the record only opens for viewing.
    m_dm->DetailEdit = false;
    // The menus are re-evaluated in updateFooter, so it is called after DetailEdit changes.
    list.updateFooter();
    QCOMPARE(list.mnuEditovat->text(), QStringLiteral("Prezerať"));
    QVERIFY(list.mnuEditovat->isEnabled());
    QVERIFY(!list.mnuPridat->isEnabled() && !list.mnuVymazat->isEnabled());
    QString caption;
    bool saveVisible = true;
    // The hook stands in for the modal run: it reads the dialog's caption and closes it as
    // rejected without showing it.
    ModalRunner::setHook([&](QDialog *d) {
        caption = d->windowTitle();
        saveVisible = static_cast<TfCastiObceDetail *>(d)->btnUlozit->isVisible();
        return int(QDialog::Rejected);
    });
    line = m_form->logModel()->rowCount();
    list.mnuEditovatClick();
    QCOMPARE(caption, QStringLiteral("Časti obce - prezeranie záznamu"));
    // Opening a record for viewing still logs the open.
    QCOMPARE(logSince(line), QStringList{"Otváram detail záznamu (CastiObc) 0001 Stred"});
}

void tst_PartsAndStreets::storedOrderOutOfRange()
{
    // An order the register holds beyond the range (a conversion, a direct edit) shows as it is;
    // saving a rename refuses it instead of storing a shortened number.
    exec({"UPDATE castiobc SET trpor = 100 WHERE idcobce = '0001'"});
    TfCastiObceGrid list;
    list.show();
    m_dm->Current_IdCObce = QStringLiteral("0001");
    // Selects row 0001, the one with order 100, before editing.
    list.UkazQuery();
    QString shown;
    int result = -1;
    // Inside the hook the detail is shown, renamed and saved while the list's modal call is still
    // running.
    ModalRunner::setHook([&](QDialog *dialog) {
        auto *d = static_cast<TfCastiObceDetail *>(dialog);
        d->show();
        shown = d->EditDadozTr->text();
        type(d->EditDadozNazov, QStringLiteral("Stred obce"));
        d->btnUlozitClick();
        result = d->result();
        return int(QDialog::Rejected);
    });
    list.mnuEditovatClick();
    // 100 is shown unchanged, the save is refused with the range message, and the row keeps both
    // its order and its old name.
    QCOMPARE(shown, QStringLiteral("100"));
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte číslo od 1 do 99 !"});
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(SchemaTestSupport::value(m_dm->RAConnection(), "SELECT trpor || ';' || nazcobce FROM castiobc WHERE idcobce = '0001'"),
             QStringLiteral("100;Stred"));
}

// ---- Streets ----

void tst_PartsAndStreets::streetChecksAndTypes()
{
    // A new street: the next code, the part with the lowest code, ticked as lying in it.
    TfUliceDetail d;
    d.EditDadozId->setText(QStringLiteral("0000"));
    d.CheckBoxLenACO->setChecked(true);
    d.NewRec = true;
    // NewRec is set after the texts and before show: the placeholder 0000 becomes 0003, one past
    // 0002, and the part combo starts on Stred, code 0001.
    d.show();
    QCOMPARE(d.EditDadozId->text(), QStringLiteral("0003"));
    QCOMPARE(d.AComboBoxCObce->currentText(), QStringLiteral("Stred"));
    d.EditDadozNazov->setText(QStringLiteral("hlavná"));
    // Index 1 of the type combo is stored as N, while both existing streets are U.
    d.AComboBoxTyp->setCurrentIndex(1);
    // hlavná matches Hlavná ignoring case.
    QVERIFY(!d.RecordTest());
    QCOMPARE(m_dialogs->errors, QStringList{"Ulica \"hlavná\" už existuje"});
    type(d.EditDadozNazov, QStringLiteral("Trhové"));
    d.btnUlozitClick();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The tick set before show is saved as lenaco true with part 0001.
    QCOMPARE(value("SELECT typu || idcobce || lenaco FROM ulice WHERE nazulica = 'Trhové'"), QStringLiteral("N0001true"));
    QCOMPARE(m_dm->Current_IdUlica, QStringLiteral("0003"));

    // An existing street while there is exactly one street and more parts: not tied to its part.
    exec({"DELETE FROM adresy", "DELETE FROM ulice WHERE idulica <> '0001'"});
    // One street, Hlavná, and three parts remain.
    TfUliceDetail only;
    only.EditDadozId->setText(QStringLiteral("0001"));
    only.EditDadozNazov->setText(QStringLiteral("Hlavná"));
    only.IdCObce = QStringLiteral("0001");
    only.CheckBoxLenACO->setChecked(true);
    only.show();
    QVERIFY(!only.CheckBoxLenACO->isChecked());
    QVERIFY(!only.CheckBoxLenACO->isEnabled());
}

void tst_PartsAndStreets::streetMovesItsAddresses()
{
    // Street 0001 lies in part 0001 only; moved to part 0002, its addresses follow and take the
    // district of their new part.
    QCOMPARE(rows("SELECT DISTINCT idcobce || '/' || okrsok FROM adresy WHERE idulice = '0001'"), QStringList{"0001/1"});
    TfUliceDetail d;
    d.EditDadozId->setText(QStringLiteral("0001"));
    d.EditDadozNazov->setText(QStringLiteral("Hlavná"));
    d.IdCObce = QStringLiteral("0001");
    d.CheckBoxLenACO->setChecked(true);
    d.show();
    // Picks the part by its shown name; findText gives -1 for a missing name, which would leave no
    // part selected.
    d.AComboBoxCObce->setCurrentIndex(d.AComboBoxCObce->findText(QStringLiteral("Záhumnie")));
    const int line = m_form->logModel()->rowCount();
    d.btnUlozitClick();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(logSince(line), QStringList{"Aktualizujem záznam (Ulice) 0001 Hlavná...[OK]"});
    // Both addresses of Hlavná move from part 0001, district 1, to part 0002, district 2 per the
    // okr_def row 02.
    QCOMPARE(rows("SELECT DISTINCT idcobce || '/' || okrsok FROM adresy WHERE idulice = '0001'"), QStringList{"0002/2"});
}

void tst_PartsAndStreets::streetsList()
{
    QList<ListPrintRequest> prints;
    ListPrinter::install([&](const ListPrintRequest &r) { prints << r; });
    // The current street is set before the list is built, so it opens on that street, row 1 in the
    // default order.
    m_dm->Current_IdUlica = QStringLiteral("0002");
    TfUliceGrid list;
    list.show();
    QCOMPARE(list.windowTitle(), QStringLiteral("Číselník ulíc"));
    QCOMPARE(list.frSMDBGrid1->currentRow(), 1);
    // Ordered by the part's name, descending after the second click.
    list.titleClick(4);
    list.titleClick(4);
    QCOMPARE(list.frSMDBGrid1->SMDBGridDataSource->value(0, QStringLiteral("NazCObce")).toString().trimmed(),
             QStringLiteral("Záhumnie"));
    // Street 0002, Krátka in Záhumnie, is first when sorted descending, and the current row
    // follows it.
    QCOMPARE(list.frSMDBGrid1->currentRow(), 0);   // still on street 0002

    // Every filtered column is written with LIKE.
    list.btnFilterClick();
    list.frSMDBGrid1->SMDBGrid->filterHeader()->setFilterText(2, QStringLiteral("U"));
    list.frSMDBGrid1->applyFilters();
    list.mnuTlacitClick();
    // Even the one-letter type column is written as LIKE '%U%', unlike the parts list's order
    // column.
    QCOMPARE(prints.first().params, QStringList{"Podmnožina: TypU LIKE '%U%'"});

    // An edited street stays current whatever the dialog's answer.
    ModalRunner::setHook([](QDialog *d) {
        auto *detail = static_cast<TfUliceDetail *>(d);
        detail->show();
        detail->EditDadozId->setText(QStringLiteral("0005"));
        return int(QDialog::Rejected);
    });
    list.mnuEditovatClick();
    QCOMPARE(m_dm->Current_IdUlica, QStringLiteral("0005"));
}

// QTEST_MAIN makes the application object and runs the private slots in declaration order, with
// init and cleanup around each.
QTEST_MAIN(tst_PartsAndStreets)
#include "tst_PartsAndStreets.moc"
