/*
 * Tests the district-rule editor TfOkrskyDefDet and the rule list TfOkrDef against a real
 * database: their validation messages, the okr_def rows they write, their log lines, and the
 * maintenance step that applies the rules to addresses. initTestCase opens one session for the
 * whole suite. init reloads kRegister before every test and resets the data module, the user
 * rights and the recorded dialogs, so one test's rules never reach the next. RecordingDialogs
 * collects messages and returns the preset answer. Nested modal dialogs are driven by the
 * ModalRunner hook, which cleanup clears.
 */
#include "AddressTestSupport.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "LogModel.h"
#include "ModalRunner.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TfOkrDef.h"
#include "TfOkrskyDefDet.h"
#include "TfrSMDBGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// The district rules: the editor's checks and its MERGE, the list, and the menu command that
// opens them by the office's setting and offers the maintenance that applies them.
class tst_OkrDef : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void editorChecks_data();
    void editorChecks();
    void newRuleNumbers();
    void editWritesOnlyWhatTheKindUses();
    void ruleAppliesAfterMaintenance();
    void otherModesOnlySay_data();
    void otherModesOnlySay();
    void list();

private:
    // On failure, QVERIFY2 returns from this helper only, so the calling test continues, but the
    // failure is still recorded.
    void exec(const QStringList &statements)
    {
        QString error;
        QVERIFY2(m_session.run(statements, &error), qPrintable(error));
    }
    // Reads one value through the data module's own connection, so it sees what the forms have
    // written.
    QString value(const QString &sql) { return SchemaTestSupport::value(m_dm->RAConnection(), sql); }
    // Tests take the log's rowCount just before an action, so this returns only the lines that
    // action produced.
    QStringList logSince(int line) const { return m_session.logSince(line); }
    static void type(QLineEdit *edit, const QString &text) { AddressTestSession::type(edit, text); }
    // Selects an item by its text; see the definition for what happens with an unknown text.
    static void choose(QComboBox *combo, const QString &text);

    QTemporaryDir m_root;
    AddressTestSession m_session;
    // Copied from m_session in initTestCase and null before that; the session is what opens and
    // closes them.
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// Differs from the municipality ids used by tst_Okrsky and VoterTestData, so deleting these
// code-list rows leaves theirs in place.
const QString kObec = QStringLiteral("524320");

const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '524320'",
    "DELETE FROM katuz WHERE idku = '833320'",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524320', 'Volice', '512', '5', '2')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833320', 'Volice', '524320')",
};

// Rule 01 puts all of Centrum into district 1; rule 07 makes Sever district 3. Houses 60 and 61
// stand in Centrum on Hlavná.
const QStringList kRegister{
    "DELETE FROM adresy", "DELETE FROM okrsky", "DELETE FROM okr_def", "DELETE FROM ulice", "DELETE FROM castiobc",
    "DELETE FROM ocu",
    "INSERT INTO ocu(kodobce, okrskydef, mensiny) VALUES ('524320', 1, false)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor, cku, lenaku) VALUES ('0001', 'Centrum', 1, '833320', true),"
    " ('0002', 'Sever', 2, '833320', true)",
    "INSERT INTO ulice(idulica, nazulica, typu, idcobce, lenaco) VALUES ('0001', 'Hlavná', 'U', '0001', true),"
    " ('0002', 'Poľná', 'U', '0002', true)",
    "INSERT INTO okr_def(pc, identul, idcobce, cisdomu_od, cisdomu_do, cisdomu_p, cisdomu_n, okrsok) VALUES"
    " ('01', 0, '0001', 1, 999, true, true, 1), ('07', 0, '0002', 1, 999, true, true, 3)",
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, pcd) VALUES ('524320', '0001', 60, '0001', '1'),"
    " ('524320', '0001', 61, '0001', '2')",
    "UPDATE ocu SET udrzba = false",
};

// coalesce turns a missing district into the text NULL, so the comparison shows it instead of an
// empty string.
const char *kHouse60 = "SELECT coalesce(okrsok::text, 'NULL') FROM adresy WHERE cisdomu = 60";
const char *kHouse61 = "SELECT coalesce(okrsok::text, 'NULL') FROM adresy WHERE cisdomu = 61";

} // namespace

void tst_OkrDef::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QString error;
    // Runs once for the whole suite; if it fails, initTestCase fails and no test runs.
    QVERIFY2(m_session.open(kObec, kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_form = m_session.form;
    m_dialogs = m_session.dialogs;
}

void tst_OkrDef::cleanupTestCase()
{
    m_session.close(kObec);
    QString error;
    // Only the first two statements, the DELETEs, are run, removing this municipality's code-list
    // rows after the session is closed.
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);
}

void tst_OkrDef::init()
{
    exec(kRegister);
    m_dm->DetailId = kObec;
    m_dm->DetailNazov = QStringLiteral("Volice");
    m_dm->DetailEdit = true;
    // Resets the remembered current values, so the Current_Pravidlo checks see only what the test
    // itself caused.
    m_dm->currentValues() = TfDMCurrentValues();
    m_form->User_isPower = true;
    m_form->User_isPublic = true;
    m_dialogs->errors.clear();
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->questions.clear();
    // Questions are answered Yes unless a test changes the answer.
    m_dialogs->answer = QMessageBox::Yes;
}

void tst_OkrDef::cleanup()
{
    // Drops the hook, so a lambda that captured one test's locals is not called after that test
    // ends.
    ModalRunner::setHook({});
}

void tst_OkrDef::choose(QComboBox *combo, const QString &text)
{
    // findText returns -1 for a text not in the list, which leaves nothing selected. The "no part"
    // and "no street" rows rely on this by passing an empty text.
    combo->setCurrentIndex(combo->findText(text));
}

// Each row fills the editor and gives the one error RecordTest must show, or an empty text when
// the record must pass. kind is the index for AComboBoxIdentUl, and -1 leaves it unset. "taken
// number" types 7 and clashes with rule 07, so the number is padded before the duplicate check.
// "00" is rejected like an empty district. The street row without a range passes even with
// CheckBoxP cleared.
void tst_OkrDef::editorChecks_data()
{
    QTest::addColumn<QString>("pc");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("even");
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("message");
    QTest::newRow("taken number") << "7" << 0 << "Centrum" << "1" << "9" << true << "2" << "Duplicitný kľúč pravidla \"07\"";
    QTest::newRow("zero") << "0" << 0 << "Centrum" << "1" << "9" << true << "2" << "Neplatné poradové číslo pravidla !";
    QTest::newRow("no kind") << "02" << -1 << "" << "1" << "9" << true << "2"
                             << "Nie je nastavené podľa čoho má byť definované pravidlo !";
    QTest::newRow("no part") << "02" << 0 << "" << "1" << "9" << true << "2" << "Vyberte časť obce !";
    QTest::newRow("no street") << "02" << 1 << "" << "1" << "9" << true << "2" << "Vyberte ulicu !";
    QTest::newRow("house number needed") << "02" << 2 << "Hlavná" << "" << "9" << true << "2" << "Zadajte súpisné číslo";
    QTest::newRow("from above empty to") << "02" << 1 << "Hlavná" << "15" << "" << true << "2"
                                         << "Dolná hranica čísla domu pre aktuálne pravidlo je vyššia ako horná hranica";
    QTest::newRow("no parity") << "02" << 0 << "Centrum" << "1" << "9" << false << "2"
                               << "Aspoň jedno políčko /párne, nepárne/ musí byť začiarknuté!";
    QTest::newRow("no district") << "02" << 0 << "Centrum" << "1" << "9" << true << "00" << "Zadajte číslo okrsku";
    QTest::newRow("street without range") << "02" << 1 << "Hlavná" << "" << "" << false << "2" << "";
}

void tst_OkrDef::editorChecks()
{
    QFETCH(QString, pc);
    QFETCH(int, kind);
    QFETCH(QString, place);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, even);
    QFETCH(QString, district);
    QFETCH(QString, message);
    // No PC_Prav is set, so the editor opens a new rule.
    TfOkrskyDefDet d;
    d.show();
    type(d.EditPc, pc);
    d.AComboBoxIdentUl->setCurrentIndex(kind);
    // Kind 0 picks from the list of parts and every other kind from the street list, so the kind
    // -1 row also looks up an empty text there.
    choose(kind == 0 ? d.AComboBoxCObce : d.AComboBoxUlica, place);
    type(d.EditOd, from);
    type(d.EditDo, to);
    d.CheckBoxP->setChecked(even);
    type(d.EditOkrsok, district);
    // RecordTest returns true only when it showed no message, and a failing row must show exactly
    // one error.
    QCOMPARE(d.RecordTest(), message.isEmpty());
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_OkrDef::newRuleNumbers()
{
    {
        TfOkrskyDefDet d;
        d.show();
        // With rules 01 and 07 present, the proposed number is 08, one above the highest, not the
        // free 02.
        QCOMPARE(d.EditPc->text(), QStringLiteral("08"));
        QVERIFY(d.btnUlozit->isEnabled() && d.btnUlozit->isVisible());
        // Until a kind is chosen, the label shows a placeholder and the notebook is on page 1.
        // Choosing kind 1 below switches the label to street and the notebook to page 2.
        QCOMPARE(d.LabelCObceUl->text(), QStringLiteral("    ???"));
        QCOMPARE(d.NoteBookCObceUl->currentIndex(), 1);
        // The lists hold the names and nothing else.
        QCOMPARE(d.AComboBoxCObce->count(), 2);
        QCOMPARE(d.AComboBoxUlica->count(), 2);
        d.AComboBoxIdentUl->setCurrentIndex(1);
        QCOMPARE(d.LabelCObceUl->text(), QStringLiteral("    Ulica"));
        QCOMPARE(d.LabelCisla->text(), QStringLiteral("    Orientačné čísla /od - do/"));
        QCOMPARE(d.NoteBookCObceUl->currentIndex(), 2);
    }
    // With no rules left, the proposed number starts again at 01.
    exec({"DELETE FROM okr_def"});
    TfOkrskyDefDet d;
    d.show();
    QCOMPARE(d.EditPc->text(), QStringLiteral("01"));
    // A typed "5" is stored as "05", from empty to 40 with a null lower bound.
    type(d.EditPc, QStringLiteral("5"));
    d.AComboBoxIdentUl->setCurrentIndex(0);
    choose(d.AComboBoxCObce, QStringLiteral("Centrum"));
    type(d.EditDo, QStringLiteral("040"));
    d.CheckBoxN->setChecked(true);
    type(d.EditOkrsok, QStringLiteral("04"));
    // Kind 0 wants both bounds; kind 1 takes "up to".
    QVERIFY(!d.RecordTest());
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte súpisné číslo"});
    d.AComboBoxIdentUl->setCurrentIndex(1);
    choose(d.AComboBoxUlica, QStringLiteral("Hlavná"));
    const int line = m_form->logModel()->rowCount();
    d.btnUlozit->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(logSince(line), QStringList{"Vkladám nový záznam (Okr_Def) - pravidlo \"05\" (okrsok 4)...[OK]"});
    // concat_ws skips nulls, so the nullable columns are coalesced to keep field positions. The
    // expected row shows the padded 05, no part for a street rule, the empty lower bound stored as
    // NULL, 040 stored as 40, only odd numbers (p f, n t), and district 04 stored as 4.
    QCOMPARE(value("SELECT concat_ws('|', pc, identul, coalesce(idcobce, 'NULL'), idulica, coalesce(cisdomu_od::text, 'NULL'),"
                   " cisdomu_do, cisdomu_p, cisdomu_n, okrsok) FROM okr_def"),
             QStringLiteral("05|1|NULL|0001|NULL|40|f|t|4"));
    QCOMPARE(m_dm->Current_Pravidlo, QStringLiteral("05"));
    // Saving a rule sets the maintenance flag that kRegister cleared.
    QCOMPARE(value("SELECT udrzba::text FROM ocu"), QStringLiteral("true"));
}

void tst_OkrDef::editWritesOnlyWhatTheKindUses()
{
    // Rule 01 becomes rule 03 for the street's addresses without an orientation number.
    TfOkrskyDefDet d;
    // Filling PC_Prav and the fields before show opens the editor on the existing rule 01 instead
    // of a new one.
    d.PC_Prav = QStringLiteral("01");
    d.IdCObce = QStringLiteral("0001");
    d.Cast_obce = QStringLiteral("Centrum");
    d.EditPc->setText(QStringLiteral("01"));
    d.AComboBoxIdentUl->setCurrentIndex(0);
    d.EditOd->setText(QStringLiteral("1"));
    d.EditDo->setText(QStringLiteral("999"));
    d.CheckBoxP->setChecked(true);
    d.CheckBoxN->setChecked(true);
    d.EditOkrsok->setText(QStringLiteral("1"));
    d.show();
    // Save stays disabled until something is changed.
    QVERIFY(!d.btnUlozit->isEnabled());
    QCOMPARE(d.AComboBoxCObce->currentText(), QStringLiteral("Centrum"));
    type(d.EditPc, QStringLiteral("3"));
    d.AComboBoxIdentUl->setCurrentIndex(1);
    choose(d.AComboBoxUlica, QStringLiteral("Hlavná"));
    type(d.EditOd, QString());
    type(d.EditDo, QString());
    const int line = m_form->logModel()->rowCount();
    d.btnUlozit->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(logSince(line), QStringList{"Aktualizujem záznam (Okr_Def) - pravidlo \"03\" (okrsok 1)...[OK]"});
    // Renumbering 01 to 03 replaces the row, so only 03 and 07 remain. Switching to a street
    // clears idcobce and stores NULL for the bounds and both parity flags. Rule 07 keeps its part,
    // range and flags, which read true/false here because they are cast to text.
    QCOMPARE(value("SELECT string_agg(concat_ws('|', pc, identul, coalesce(idcobce, 'NULL'), idulica,"
                   " coalesce(cisdomu_od::text, 'NULL'), coalesce(cisdomu_do::text, 'NULL'), coalesce(cisdomu_p::text, 'NULL'),"
                   " coalesce(cisdomu_n::text, 'NULL')), ';' ORDER BY pc) FROM okr_def"),
             QStringLiteral("03|1|NULL|0001|NULL|NULL|NULL|NULL;07|0|0002|1|999|true|true"));
}

void tst_OkrDef::ruleAppliesAfterMaintenance()
{
    // Rule 02: even houses 50-100 of Centrum go to district 2, added through the list.
    ModalRunner::setHook([this](QDialog *dialog) {
        // The menu command opens the list modally. The hook adds a rule through mnuPridatClick and
        // returns Close only when the list then holds three rules, and -1 otherwise.
        if (auto *list = qobject_cast<TfOkrDef *>(dialog)) {
            list->show();
            // Row 0 is rule 01 for Centrum, which is why the editor that mnuPridatClick opens
            // proposes that part.
            list->frSMDBGrid1->SMDBGrid->setCurrentRow(0);
            list->mnuPridatClick();
            const int rows = list->recordCount();
            list->close();
            return rows == 3 ? int(ListFormDialog::Close) : -1;
        }
        // Any dialog other than the list or the editor gets -1.
        auto *d = qobject_cast<TfOkrskyDefDet *>(dialog);
        if (!d)
            return -1;
        d->show();
        // The current rule's part is proposed.
        if (d->AComboBoxIdentUl->currentIndex() != 0 || d->AComboBoxCObce->currentText() != QLatin1String("Centrum"))
            return -1;
        type(d->EditPc, QStringLiteral("2"));
        type(d->EditOd, QStringLiteral("50"));
        type(d->EditDo, QStringLiteral("100"));
        d->CheckBoxP->setChecked(true);
        type(d->EditOkrsok, QStringLiteral("2"));
        d->btnUlozit->click();
        return d->result();
    });
    // The maintenance question is answered No, so the new rule is saved but not applied, and house
    // 60 stays in district 1.
    m_dialogs->answer = QMessageBox::No;
    const int line = m_form->logModel()->rowCount();
    TfOkrDef::showFromMenu();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QCOMPARE(logSince(line).first(), QStringLiteral("Otváram definičný súbor volebných okrskov..."));
    QVERIFY(logSince(line).contains(QStringLiteral("Vkladám nový záznam (Okr_Def) - pravidlo \"02\" (okrsok 2)...[OK]")));
    QCOMPARE(m_dialogs->warnings, QStringList{"Je potrebné spustiť údržbu databázy !"});
    QCOMPARE(m_dialogs->questions, QStringList{"Spustiť údržbu databázy ?"});
    QCOMPARE(value(kHouse60), QStringLiteral("1"));

    m_dialogs->answer = QMessageBox::Yes;
    // With Yes, maintenance runs and clears the flag. House 60 is even and within 50-100, so rule
    // 02 moves it to district 2. House 61 is odd and keeps district 1 from rule 01.
    m_form->TestUdrzba(false);
    QCOMPARE(value(kHouse60), QStringLiteral("2"));
    QCOMPARE(value(kHouse61), QStringLiteral("1"));
    QCOMPARE(value("SELECT udrzba::text FROM ocu"), QStringLiteral("false"));
}

// Modes 0 and 2 only inform and open no list. The two mode-0 rows show that the text follows
// DetailStatut.
void tst_OkrDef::otherModesOnlySay_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("statut");
    QTest::addColumn<QString>("text");
    QTest::newRow("town") << 0 << "Mesto"
                          << "Podľa nastavených parametrov /Základné nastavenie/ celé mesto patrí do jedného okrsku.";
    QTest::newRow("village") << 0 << "Obec"
                             << "Podľa nastavených parametrov /Základné nastavenie/ celá obec patrí do jedného okrsku.";
    QTest::newRow("by hand") << 2 << "Obec"
                             << "Podľa nastavených parametrov /Základné nastavenie/ číslo okrsku pridelujete každej adrese ručne.";
}

void tst_OkrDef::otherModesOnlySay()
{
    QFETCH(int, mode);
    QFETCH(QString, statut);
    QFETCH(QString, text);
    exec({QStringLiteral("UPDATE ocu SET okrskydef = %1").arg(mode)});
    m_dm->DetailStatut = statut;
    int shown = 0;
    // Counts every modal dialog that would open; these modes must open none.
    ModalRunner::setHook([&](QDialog *) {
        ++shown;
        return int(QDialog::Rejected);
    });
    const int line = m_form->logModel()->rowCount();
    TfOkrDef::showFromMenu();
    QCOMPARE(shown, 0);
    QCOMPARE(m_dialogs->infos, QStringList{text});
    // The info text is written into the same log entry as the opening line.
    QCOMPARE(logSince(line).first(), QStringLiteral("Otváram definičný súbor volebných okrskov...") + text);
}

void tst_OkrDef::list()
{
    TfOkrDef list;
    list.show();
    QCOMPARE(list.windowTitle(), QStringLiteral("Volebné okrsky - zoznam pravidiel"));
    // The two rules from kRegister.
    QCOMPARE(list.recordCount(), 2);
    GridModel *model = list.frSMDBGrid1->SMDBGridDataSource;
    QCOMPARE(model->text(0, 2), QStringLiteral("Centrum"));
    QVERIFY(model->isBoolean(5));
    QCOMPARE(list.frSMDBGrid1->Footer->cell(4), QStringLiteral("Počet viet:"));
    QCOMPARE(list.frSMDBGrid1->Footer->cell(5), QStringLiteral("2"));
    // Clicking a title does not re-sort: an info is shown and rule 01 stays first.
    Q_EMIT list.frSMDBGrid1->titleClicked(2);
    QCOMPARE(m_dialogs->infos, QStringList{"Zmena triedenia zoznamu nie je povolená."});
    QCOMPARE(model->text(0, 0), QStringLiteral("01"));

    const int line = m_form->logModel()->rowCount();
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(0);
    // Deleting asks first (the answer is Yes from init), logs the deletion, and makes the next
    // rule, 07, current.
    list.mnuVymazatClick();
    QCOMPARE(m_dialogs->questions, QStringList{"Vymazať pravidlo \"01\" (okrsok 1) ?"});
    QCOMPARE(logSince(line), QStringList{"Mažem záznam (Okr_Def) - pravidlo \"01\" (okrsok 1)...[OK]"});
    QCOMPARE(list.recordCount(), 1);
    QCOMPARE(m_dm->Current_Pravidlo, QStringLiteral("07"));

    // Without the edit right the rule can be viewed only.
    m_dm->DetailEdit = false;
    // UkazQuery reloads the list and applies the rights again, which turns the edit item into
    // viewing only.
    list.UkazQuery();
    QCOMPARE(list.mnuEditovat->text(), QStringLiteral("Prezerať"));
    QVERIFY(list.mnuEditovat->isEnabled() && !list.mnuPridat->isEnabled() && !list.mnuVymazat->isEnabled());
    TfOkrskyDefDet view;
    view.PC_Prav = QStringLiteral("07");
    view.show();
    // Without the edit right, the editor for rule 07 hides save and locks the rule number.
    QVERIFY(view.btnUlozit->isHidden() && !view.EditPc->isEnabled());
}

QTEST_MAIN(tst_OkrDef)
#include "tst_OkrDef.moc"
