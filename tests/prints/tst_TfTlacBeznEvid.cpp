/*
 * Tests the population-list print form and the export wizard against a small register seeded in
 * the test database. initTestCase opens a session for one municipality code and copies the shipped
 * list templates into both DEFAULT/REPORT and REPORT under a fresh root. It also fixes the form's
 * today(). Before every test, init refills the register tables and deletes the ini file, so each
 * test starts from first-use defaults. Tests set widgets, call PripravSestavu through prepared(),
 * and check the rows the report's data source received. Recorded dialogs collect the error, info
 * and warning texts.
 */
#include "AddressFilterFrame.h"
#include "AddressTestSupport.h"
#include "ExportSettings.h"
#include "ExportShell.h"
#include "Installation.h"
#include "LogicalPath.h"
#include "ModalRunner.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TEditDadoz.h"
#include "TemplateComboBox.h"
#include "TfExportWizard.h"
#include "TfTlacBeznEvid.h"
#include "TfrDatum.h"
#include "TfrDualListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The two DELETEs come first so the INSERTs after them can run even if rows were left over.
// cleanupTestCase reuses only those two statements (mid(0, 2)) to remove the municipality and
// cadastral rows at the end.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '524330'",
    "DELETE FROM katuz WHERE idku = '833501'",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524330', 'Lipová', '512', '5', '2')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833501', 'Lipová', '524330')",
};

// Adam Ján (1990-04-01, permanent), Bela Jana ("d'Or", 2000-04-20, permanent and temporary),
// Cyril Jánošík (1996-03-10, temporary only), Dano Peter (2008, permanent), Hana registered on
// 1 June 2020, Ivan a day later. In the archive: Eva died and Gabo moved away on 1 June 2020,
// Fero died a day later.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "DELETE FROM tp", "DELETE FROM pp", "DELETE FROM osoby", "DELETE FROM adresy", "DELETE FROM ulice",
    "DELETE FROM castiobc", "DELETE FROM ocu", "DELETE FROM vyradum", "DELETE FROM vyradtp", "DELETE FROM vyradpp",
    "INSERT INTO ocu(kodobce) VALUES ('524330')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Stred', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, idku) VALUES"
    " (1, '524330', '0001', 5, '0001', 1, '833501'), (2, '524330', '0001', 7, '0001', 2, '833501')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, pohlavie, narodnost, obcansr, tp, pp) VALUES"
    " ('900401', '0001', 'Adam', 'Ján', '1990-04-01', 'M', 'slovenská', true, true, false),"
    " ('005420', '0002', 'Bela', 'Jana', '2000-04-20', 'Z', 'd''Or', true, true, true),"
    " ('960310', '0003', 'Cyril', 'Jánošík', '1996-03-10', 'M', 'slovenská', true, false, true),"
    " ('080707', '0004', 'Dano', 'Peter', '2008-07-07', 'M', 'slovenská', true, true, false),"
    " ('500101', '0005', 'Hana', 'Hana', '1950-01-01', 'Z', 'slovenská', true, true, false),"
    " ('500101', '0006', 'Ivan', 'Ivan', '1950-01-01', 'M', 'slovenská', true, true, false)",
    "INSERT INTO tp(rc1, rc2, idadresa, datprihl) VALUES ('900401', '0001', 1, '2000-01-01'),"
    " ('005420', '0002', 1, '2010-05-05'), ('080707', '0004', 2, '2008-07-07'), ('500101', '0005', 2, '2020-06-01'),"
    " ('500101', '0006', 2, '2020-06-02')",
    "INSERT INTO pp(rc1, rc2, idadresa, datprihl) VALUES ('005420', '0002', 2, '2011-01-01'),"
    " ('960310', '0003', 2, '2000-01-01')",
    "INSERT INTO vyradum(rc1, rc2, priezv, meno, datnar, datumr, tp_datprihl, tp_cast, tp_cisdomu, tp_ulica) VALUES"
    " ('400101', '0007', 'Eva', 'Eva', '1940-01-01', '2020-06-01', '1990-01-01', 'Stred', 5, 'Hlavná'),"
    " ('400101', '0008', 'Fero', 'Fero', '1940-01-01', '2020-06-02', '1990-01-01', 'Stred', 7, 'Hlavná')",
    "INSERT INTO vyradtp(rc1, rc2, priezv, meno, datnar, tp_datprihl, tp_datskonc) VALUES"
    " ('400101', '0009', 'Gabo', 'Gabo', '1940-01-01', '1990-01-01', '2020-06-01')",
    "SET session_replication_role = DEFAULT",
};

// Stands in for the export shell only while the object exists, because the constructor installs it
// and the destructor uninstalls it. It must therefore outlive any dialog that asks for a file
// name. saveFileName records every suggested path and returns whatever answer currently holds.
class FakeShell : public ExportShell
{
public:
    FakeShell() { install(this); }
    ~FakeShell() override { install(nullptr); }
    // Reporting no associated program for any type keeps the export from trying to open the
    // written file.
    Lookup associatedProgram(const QString &, QString &) override { return Lookup::NoProgram; }
    QString saveFileName(QWidget *, const QString &suggested, const QString &) override
    {
        // Suggestions are kept in call order, so index 1 is the path offered by the second save
        // request.
        suggestions << suggested;
        return answer;
    }
    QStringList suggestions;
    QString answer;
};

// Reduces a report data set to its trimmed Priezv values row by row. When extra is given, it
// appends a space and that column, so Bela with Pobyt "TP" gives "Bela TP". A null data set gives
// the single entry "<no data>", so a failed preparation shows up as a mismatch in QCOMPARE instead
// of a crash.
QStringList names(const std::shared_ptr<ReportData> &data, const QString &extra = {})
{
    QStringList out;
    if (!data)
        return {QStringLiteral("<no data>")};
    for (int r = 0; r < data->rowCount(); ++r) {
        QString s = data->value(r, data->column(QStringLiteral("Priezv"))).toString().trimmed();
        if (!extra.isEmpty())
            s += QLatin1Char(' ') + data->value(r, data->column(extra)).toString().trimmed();
        out << s;
    }
    return out;
}

// Writes the text straight into the frame's edit, the same way a user would type it.
void setDate(TfrDatum *frame, const QString &text)
{
    frame->EditDadozDatum->setText(text);
}

} // namespace

// The population list over a small register with live and archived residences.
class tst_TfTlacBeznEvid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void checksStopThePrint();
    void filters_data();
    void filters();
    void hostileTextStaysBound();
    void stateOnADate();
    void firstUseAndPresets();
    void templatesLayOut();
    void ownTemplatesOnNewInstallation_data();
    void ownTemplatesOnNewInstallation();
    void exportWizard();
    void emptyListOpensNoWizard();

private:
    std::shared_ptr<ReportData> prepared(TfTlacBeznEvid &form);
    // Serves as the installation root for the whole test case, so the copied templates and the ini
    // file persist from one test to the next until init deletes the ini.
    QTemporaryDir m_root;
    AddressTestSession m_session;
    // m_dm and m_dialogs are borrowed from m_session, which owns them; they stay valid until
    // cleanupTestCase closes the session.
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_TfTlacBeznEvid::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QString error;
    // If the session cannot open for the municipality code, the error text it filled in is printed
    // and the whole case stops.
    QVERIFY2(m_session.open(QStringLiteral("524330"), kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_dialogs = m_session.dialogs;
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("DEFAULT/REPORT")));
    QVERIFY(root.mkpath(QStringLiteral("REPORT")));
    // Copies each shipped zozn-obyv-*.pts template into both folders, so the form can find a
    // template in either one. QFile::copy refuses to overwrite, which is harmless here because the
    // root is fresh.
    for (const QString &f : QDir(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT")).entryList({"zozn-obyv-*.pts"})) {
        QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/") + f, root.filePath("DEFAULT/REPORT/" + f)));
        QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/") + f, root.filePath("REPORT/" + f)));
    }
    m_dm->sestava()->setRoot(m_root.path());
    // Fixing today() makes ages, the conscript birth year and the default date parameter
    // independent of the day the test runs. For example, someone born in 1950 is 76 here.
    TfTlacBeznEvid::today = [] { return QDate(2026, 3, 1); };
}

void tst_TfTlacBeznEvid::cleanupTestCase()
{
    m_session.close(QStringLiteral("524330"));
    QString error;
    // Only the municipality and cadastral rows are deleted; the error text is collected but not
    // checked.
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);
}

void tst_TfTlacBeznEvid::init()
{
    QSqlQuery q(m_dm->RAConnection());
    // The script starts with session_replication_role = replica, which in PostgreSQL suspends
    // triggers and foreign-key checks. That lets the tables be emptied and refilled in any order.
    // The last statement restores the default role.
    for (const QString &sql : kRegister)
        QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1Char(' ') + q.lastError().text()));
    m_dm->DetailId = QStringLiteral("524330");
    m_dm->DetailNazov = QStringLiteral("Lipová");
    m_dm->DetailStatut = QStringLiteral("Obec");
    // The recorded messages are cleared so each test compares only the messages its own actions
    // produced.
    m_dialogs->errors.clear();
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    // Without the ini file, a form opens with first-use defaults. Within a single test, a choice
    // stored by one form is still seen by the next, which firstUseAndPresets relies on.
    QFile::remove(Installation::lindarIni());
}

void tst_TfTlacBeznEvid::cleanup()
{
    // Clears the modal hook so later dialogs are no longer intercepted. Clearing the data source
    // lets emptyListOpensNoWizard and other tests see only what their own actions produced.
    ModalRunner::setHook({});
    m_dm->sestava()->SetDataSource(nullptr);
}

// Returns nullptr when the form refuses to prepare, with the reason then left in
// m_dialogs->errors. Otherwise it returns the data source the form just handed to the report.
std::shared_ptr<ReportData> tst_TfTlacBeznEvid::prepared(TfTlacBeznEvid &form)
{
    if (!form.PripravSestavu())
        return nullptr;
    return m_dm->sestava()->dataSource();
}

void tst_TfTlacBeznEvid::checksStopThePrint()
{
    TfTlacBeznEvid form;
    form.show();
    // A code is padded before the look-up; an unknown one stops.
    form.chkKataster->setChecked(true);
    // "42" is padded to the six digits "000042", and the edit shows the padded text. No katuz row
    // has that code, so exactly one error appears.
    form.EditDadozKUId->setText(QStringLiteral("42"));
    QVERIFY(!form.PripravSestavu());
    QCOMPARE(form.EditDadozKUId->text(), QStringLiteral("000042"));
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Neplatné číslo KÚ: \"000042\"")});
    // 833501 was inserted by kCodeLists, so the same check now passes.
    form.EditDadozKUId->setText(QStringLiteral("833501"));
    QVERIFY(form.PripravSestavu());

    m_dialogs->errors.clear();
    form.chkVek->setChecked(true);
    // A lower bound of 40 above an upper bound of 30 is rejected before any query runs.
    form.EditDadozVek_Od->setText(QStringLiteral("40"));
    form.EditDadozVek_Do->setText(QStringLiteral("30"));
    QVERIFY(!form.PripravSestavu());
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Zle nastavený interval pre vek obyvateľov")});

    m_dialogs->errors.clear();
    form.chkVek->setChecked(false);
    form.chkJubilant->setChecked(true);
    // Jubilee comparison index 3 is the from-to form, which reads both month pairs. Month index 4
    // after month index 2 is an inverted range.
    form.AComboBoxJubilant->setCurrentIndex(3);
    form.AComboBoxMesOd->setCurrentIndex(4);
    form.AComboBoxMesDo->setCurrentIndex(2);
    QVERIFY(!form.PripravSestavu());
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Zle nastavený výber mesiacov pre jubilantov")});

    // February keeps 29 days and moves a 31st to the last of them.
    form.AComboBoxDenOd->setCurrentIndex(30);
    // Index 30 is the 31st. Switching the from-month to index 1 (February) trims the list, and the
    // selection falls to the last day.
    form.AComboBoxMesOd->setCurrentIndex(1);
    QCOMPARE(form.AComboBoxDenOd->count(), 29);
    QCOMPARE(form.AComboBoxDenOd->currentText(), QStringLiteral("29"));
    form.reject();
}

// Each row gives a filter key, its value and the expected surnames, one per listed residence. Bela
// appears twice because she has both a permanent and a temporary residence. The archived Eva, Fero
// and Gabo never appear in the current list.
void tst_TfTlacBeznEvid::filters_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("listed");   // by surname, in surname order
    QTest::newRow("nothing ticked") << "" << "" << QStringList{"Adam", "Bela", "Bela", "Cyril", "Dano", "Hana", "Ivan"};
    // Measured from the fixed today: Adam (35), Hana and Ivan (76) are over 30, while Bela (25),
    // Cyril (29) and Dano (17) are kept.
    QTest::newRow("age to 30 alone") << "vekDo" << "30" << QStringList{"Bela", "Bela", "Cyril", "Dano"};
    // Splitting on commas, trimming blanks and dropping empty pieces leaves "Ján" and "Jana".
    // These match Adam's and Bela's first names exactly; Cyril's "Jánošík" shares only a prefix
    // and is not matched.
    QTest::newRow("names with stray commas") << "meniny" << ", Ján,, Jana ," << QStringList{"Adam", "Bela", "Bela"};
    // Only commas separate names: lines (and semicolons) run together, blanks are dropped.
    QTest::newRow("names on two lines") << "meniny" << "Ján\nJana" << QStringList{};
    QTest::newRow("names after a semicolon") << "meniny" << "Ján; Jana" << QStringList{};
    // The inner blank is removed, so "J án" becomes "Ján" and matches Adam.
    QTest::newRow("name with a blank inside") << "meniny" << "J án" << QStringList{"Adam"};
    QTest::newRow("names in another case") << "meniny" << "JÁN, jana" << QStringList{"Adam", "Bela", "Bela"};
    // Unlike the name list, the nationality keeps its apostrophe and is compared as given.
    QTest::newRow("nationality with an apostrophe") << "narodnost" << "d'Or" << QStringList{"Bela", "Bela"};
    // Surrounding blanks are trimmed and case is ignored. Everyone except Bela (d'Or) matches.
    QTest::newRow("nationality without case") << "narodnost" << " SLOVENSKÁ " << QStringList{"Adam", "Cyril", "Dano", "Hana", "Ivan"};
    // Month and day are zero-based combo indices, so "2,14" is 15 March. Birthdays in April (Adam,
    // Bela) and July (Dano) come after it; 10 March (Cyril) and 1 January (Hana, Ivan) do not.
    QTest::newRow("birthday from 15 March") << "narOd" << "2,14" << QStringList{"Adam", "Bela", "Bela", "Dano"};
    // 15 March to 10 May keeps the April birthdays only; Dano in July falls outside.
    QTest::newRow("birthday 15.03 to 10.05") << "narInterval" << "2,14,4,9" << QStringList{"Adam", "Bela", "Bela"};
    QTest::newRow("birthday up to 15 March") << "narDo" << "2,14" << QStringList{"Cyril", "Hana", "Ivan"};
    QTest::newRow("women") << "zena" << "" << QStringList{"Bela", "Bela", "Hana"};
    // Cyril has only a temporary residence, so he drops out. Bela keeps only her permanent row.
    QTest::newRow("permanent only") << "trvaly" << "" << QStringList{"Adam", "Bela", "Dano", "Hana", "Ivan"};
    // Each person is listed once, so Bela's two residences collapse to one row.
    QTest::newRow("each person once") << "raz" << "" << QStringList{"Adam", "Bela", "Cyril", "Dano", "Hana", "Ivan"};
    // House number 5 is address 1, where Adam and Bela have permanent residence. Bela's temporary
    // residence is at number 7, so she appears once.
    QTest::newRow("house 5 on the street") << "dom" << "5" << QStringList{"Adam", "Bela"};
}

void tst_TfTlacBeznEvid::filters()
{
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(QStringList, listed);
    TfTlacBeznEvid form;
    form.show();
    // The comma-split parts are used only by the birthday options, as month, day and, for an
    // interval, a second month and day.
    const QStringList parts = value.split(QLatin1Char(','));
    auto birthday = [&](int comparison) {
        form.chkJubilant->setChecked(true);
        form.AComboBoxJubilant->setCurrentIndex(comparison);
        // Comparison 2 ("up to") fills the To combos. Comparisons 1 and 3 fill the From combos,
        // and 3 also fills To from parts 2 and 3.
        TAComboBox *mes = comparison == 2 ? form.AComboBoxMesDo : form.AComboBoxMesOd;
        TAComboBox *den = comparison == 2 ? form.AComboBoxDenDo : form.AComboBoxDenOd;
        mes->setCurrentIndex(parts.at(0).toInt());
        den->setCurrentIndex(parts.at(1).toInt());
        if (comparison == 3) {
            form.AComboBoxMesDo->setCurrentIndex(parts.at(2).toInt());
            form.AComboBoxDenDo->setCurrentIndex(parts.at(3).toInt());
        }
    };
    if (option == "vekDo") {
        form.chkVek->setChecked(true);
        form.EditDadozVek_Do->setText(value);
    } else if (option == "meniny") {
        form.chkMeniny->setChecked(true);
        form.MemoMeniny->setPlainText(value);
    } else if (option == "narodnost") {
        form.chkNarodnost->setChecked(true);
        form.ComboBoxNarodnost->setEditText(value);
    } else if (option == "narOd") {
        birthday(1);
    } else if (option == "narDo") {
        birthday(2);
    } else if (option == "narInterval") {
        birthday(3);
    } else if (option == "zena") {
        form.chkPohlavie->setChecked(true);
        form.AComboBoxPohlavie->setCurrentIndex(1);
    } else if (option == "trvaly") {
        form.rbTrvaly->setChecked(true);
    } else if (option == "raz") {
        form.rbTpAleboPp->setChecked(true);
    } else if (option == "dom") {
        form.chkSupisne->setChecked(true);
        form.frAdresa->EditDadozCisDomu_Od->setText(value);
        form.frAdresa->EditDadozCisDomu_Do->setText(value);
    }
    const auto data = prepared(form);
    QVERIFY2(data, qPrintable(m_dialogs->errors.join(QLatin1Char('|'))));
    QCOMPARE(names(data), listed);
    // The templates and the export see the columns under their own spelling.
    QVERIFY(data->columnNames().contains(QStringLiteral("DatNar")));
    form.reject();
}

// Fills every text-fed filter once with harmless text and once with SQL-like text, then requires
// both statements to be identical. The text can therefore reach the query only through the
// bound-value map.
void tst_TfTlacBeznEvid::hostileTextStaysBound()
{
    auto fill = [](TfTlacBeznEvid &form, const QString &text) {
        form.chkNarodnost->setChecked(true);
        form.ComboBoxNarodnost->setEditText(text);
        form.chkMeniny->setChecked(true);
        form.MemoMeniny->setPlainText(text);
        form.chkHlavicka->setChecked(true);
        form.EditDadozHlavRep->setText(text);
        // The date, part and street options are ticked too, so their text fields also pass through
        // statement().
        for (QCheckBox *box : {form.chkDatNar, form.chkDatPrihl, form.chkDatZmRodStav, form.chkCastiObce, form.chkUlice})
            box->setChecked(true);
        for (TfrDatum *f : {form.frDatumNarod_Od, form.frDatumPrihl_Do, form.frDatumZmRS_Od})
            f->EditDadozDatum->setText(text);
        // The part-of-municipality combo is made editable so free text can be placed in it.
        form.frAdresa->AComboBoxCObce->setEditable(true);
        form.frAdresa->AComboBoxCObce->setEditText(text);
    };
    TfTlacBeznEvid plain, hostile;
    plain.show();
    hostile.show();
    fill(plain, QStringLiteral("abc"));
    fill(hostile, QStringLiteral("x' OR 1=1; DROP TABLE osoby; --"));
    QVariantMap a, b;
    const QString sql = hostile.statement(b);
    QCOMPARE(sql, plain.statement(a));
    QVERIFY(!sql.contains(QStringLiteral("DROP")));
    // The nationality is bound exactly as the combo shows it.
    QCOMPARE(b.value(QStringLiteral(":Narodnost")).toString(), hostile.ComboBoxNarodnost->currentText());
    // Blanks and apostrophes dropped, one name without a comma, bound.
    QCOMPARE(b.value(QStringLiteral(":Meniny")).toString(), QStringLiteral("xOR1=1;DROPTABLEosoby;--"));
    // The date filters are turned off before the query really runs.
    for (QCheckBox *box : {hostile.chkDatNar, hostile.chkDatPrihl, hostile.chkDatZmRodStav})
        box->setChecked(false);
    const auto data = prepared(hostile);
    QVERIFY2(data, qPrintable(m_dialogs->errors.join(QLatin1Char('|'))));
    // No person matches the hostile text. The later count confirms osoby still holds all six
    // inserted persons.
    QCOMPARE(data->rowCount(), 0);
    QSqlQuery q(m_dm->RAConnection());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM osoby")) && q.next());
    QCOMPARE(q.value(0).toInt(), 6);
    plain.reject();
    hostile.reject();
}

void tst_TfTlacBeznEvid::stateOnADate()
{
    TfTlacBeznEvid form;
    form.show();
    form.chkRodStav->setChecked(true);
    // The slot is called by hand after choosing the by-date state, so the dependent options update
    // without a click.
    form.rb_ByDate->setChecked(true);
    form.rbKuDnu_Click();
    // The options the table lacks are off and come back with their ticks.
    QVERIFY(!form.chkRodStav->isEnabled() && !form.chkRodStav->isChecked());
    QVERIFY(!form.chkKataster->isEnabled());
    // 01.06.2020 is the day Hana registered, Eva died and Gabo moved away; Ivan registered a day
    // later and Fero died a day later.
    setDate(form.frDatumKuDnu, QStringLiteral("01.06.2020"));

    auto data = prepared(form);
    QVERIFY2(data, qPrintable(m_dialogs->errors.join(QLatin1Char('|'))));
    // Registered on the day: counted; died or moved away on the day: not; died a day later: listed
    // with the death as the end.
    QStringList listed = names(data, QStringLiteral("Pobyt"));
    // Sorted so the comparison depends only on which rows were listed, not on their order.
    listed.sort();
    QCOMPARE(listed,
             (QStringList{"Adam TP", "Bela PP", "Bela TP", "Cyril PP", "Dano TP", "Fero TP", "Hana TP"}));
    const int fero = names(data).indexOf(QStringLiteral("Fero"));
    // Fero's row comes from the archive. Its end date is his death and its street is the one
    // stored with his old residence.
    QCOMPARE(data->value(fero, data->column(QStringLiteral("DatSkonc"))).toDate(), QDate(2020, 6, 2));
    QCOMPARE(data->value(fero, data->column(QStringLiteral("NazUlica"))).toString().trimmed(), QStringLiteral("Hlavná"));
    // Row 0 is Adam, born 1990. Age is counted to the chosen day in 2020 rather than to today,
    // giving 30.
    QCOMPARE(data->value(0, data->column(QStringLiteral("Vek"))).toInt(), 30);
    // tmpBuilds counts how often the dated table was built. A second preparation with unchanged
    // options reuses it, so the count stays at 1.
    QCOMPARE(form.tmpBuilds(), 1);
    QVERIFY(prepared(form));
    QCOMPARE(form.tmpBuilds(), 1);

    // Changing the residence option rebuilds the table (count 2) and leaves Bela only with her
    // permanent row.
    form.rbTpAleboPp->setChecked(true);
    data = prepared(form);
    QVERIFY(data);
    QCOMPARE(form.tmpBuilds(), 2);
    QCOMPARE(names(data, QStringLiteral("Pobyt")),
             (QStringList{"Adam TP", "Bela TP", "Cyril PP", "Dano TP", "Fero TP", "Hana TP"}));
    // Report parameter 3 carries the chosen day as text. After switching back to the current
    // state, it carries the fixed today.
    QCOMPARE(m_dm->sestava()->Parametry.value(3), QStringLiteral("01.06.2020"));

    form.rb_Current->setChecked(true);
    form.rbKuDnu_Click();
    QVERIFY(form.chkRodStav->isEnabled() && form.chkRodStav->isChecked());
    prepared(form);
    QCOMPARE(m_dm->sestava()->Parametry.value(3), QStringLiteral("01.03.2026"));
    form.chkRodStav->setChecked(false);
    form.reject();
}

void tst_TfTlacBeznEvid::firstUseAndPresets()
{
    {
        TfTlacBeznEvid form;
        form.show();
        QVERIFY(form.rbPredlohaRC->isChecked());
        QCOMPARE(form.AComboBoxTriedenie->currentText(), QStringLiteral("Priezvisko a meno"));
        // "Zostupne" first, sorting ascending; "Vzostupne" sorts descending.
        QCOMPARE(form.AComboBoxSortType->currentText(), QStringLiteral("Zostupne"));
        QCOMPARE(form.AComboBoxSortType->itemText(1), QStringLiteral("Vzostupne"));
        QVariantMap bound;
        // The first-use sort is surname then first name, with the first sort entry giving
        // ascending order as noted above.
        QVERIFY(form.statement(bound).endsWith(QStringLiteral("ORDER BY Priezv ASC, Meno ASC")));
        QCOMPARE(form.EditDadozHlavRep->text(), QStringLiteral("Zoznam obyvateľov prihlásených na pobyt v obci"));
        form.AComboBoxSortType->setCurrentIndex(1);
        QVERIFY(form.statement(bound).endsWith(QStringLiteral("ORDER BY Priezv DESC, Meno DESC")));
        // This choice is stored when the form closes, and the last form in this test must find it
        // there.
        form.rbPredlohaNic->setChecked(true);
        form.reject();
    }
    {
        TfTlacBeznEvid form;
        // The conscript preset for the fixed today asks for men born in 2008, with permanent
        // residence and the first own template.
        form.preset(TfTlacBeznEvid::Entry::Branci, TfTlacBeznEvid::today());
        form.show();
        QCOMPARE(form.frDatumNarod_Od->EditDadozDatum->text(), QStringLiteral("01.01.2008"));
        QCOMPARE(form.frDatumNarod_Do->EditDadozDatum->text(), QStringLiteral("31.12.2008"));
        QVERIFY(form.chkDatNar->isChecked() && form.chkPohlavie->isChecked());
        QCOMPARE(form.AComboBoxPohlavie->currentText(), QStringLiteral("muž"));
        QVERIFY(form.rbTrvaly->isChecked() && form.rbPredlohaVlastna->isChecked());
        QCOMPARE(form.ComboBoxPredloha->currentText(), QStringLiteral("Miesto narodenia"));
        QVERIFY(form.EditDadozHlavRep->text().startsWith(QStringLiteral("mužoch, ktorí majú trvalý pobyt")));
        QCOMPARE(form.AComboBoxSortType->currentIndex(), 1);   // the sort is read as stored
        const auto data = prepared(form);
        QVERIFY(data);
        // Dano is the only person born in 2008.
        QCOMPARE(names(data), QStringList{"Dano"});
        // The report name is a relative path with a backslash separator.
        QCOMPARE(m_dm->sestava()->ReportName, QStringLiteral("REPORT\\zozn-obyv-uziv1.pts"));
        form.reject();
    }
    {
        TfTlacBeznEvid form;
        form.preset(TfTlacBeznEvid::Entry::Jubilanti, TfTlacBeznEvid::today());
        form.show();
        QCOMPARE(form.ComboBoxPredloha->currentText(), QStringLiteral("Jubilanti"));
        QCOMPARE(form.EditDadozHlavRep->text(), QStringLiteral("Zoznam jubilantov"));
        form.AComboBoxSortType->setCurrentIndex(0);
        const auto data = prepared(form);
        QVERIFY(data);
        QCOMPARE(names(data), QStringList{});   // 1950: 76 in 2026
        form.reject();
    }
    // The presets left the stored template alone.
    TfTlacBeznEvid form;
    form.show();
    QVERIFY(form.rbPredlohaNic->isChecked());
    form.reject();
}

void tst_TfTlacBeznEvid::templatesLayOut()
{
    TfTlacBeznEvid form;
    form.show();
    // Each template choice is applied by CallSetReportName, then prepared and laid out, so every
    // shipped template must fit the prepared columns.
    for (QRadioButton *rb : {form.rbPredlohaRC, form.rbPredlohaDatNar, form.rbPredlohaNic, form.rbPredlohaVlastna}) {
        rb->setChecked(true);
        form.CallSetReportName();
        QVERIFY(prepared(form));
        QVERIFY(form.mnuOriginal->isEnabled());
        QVERIFY(m_dm->sestava()->prepareLayout());
    }
    // Picking the second own template switches the report to zozn-obyv-uziv2.pts.
    form.ComboBoxPredloha->setCurrentIndex(1);
    QVERIFY(prepared(form));
    QCOMPARE(m_dm->sestava()->ReportName, QStringLiteral("REPORT\\zozn-obyv-uziv2.pts"));
    QVERIFY(m_dm->sestava()->prepareLayout());
    form.reject();
    IniFile ini(Installation::lindarIni());
    ini.load();
    // On close, the form stores the choice in the ini under RBeznEvid/VlPredloha with a lower-case
    // folder.
    QCOMPARE(ini.value(QStringLiteral("RBeznEvid"), QStringLiteral("VlPredloha")), QStringLiteral("report\\zozn-obyv-uziv2.pts"));
}

void tst_TfTlacBeznEvid::ownTemplatesOnNewInstallation_data()
{
    QTest::addColumn<bool>("jubileesFirst");
    QTest::newRow("conscripts, then jubilees") << false;
    QTest::newRow("jubilees, then conscripts") << true;
}

// A new installation copies a template on its first use: the picker offers both shipped own
// templates before and after either one was copied, and each preset prints with its own.
void tst_TfTlacBeznEvid::ownTemplatesOnNewInstallation()
{
    QFETCH(bool, jubileesFirst);
    // Removing the own templates from REPORT makes the root look like a new installation. The
    // copies in DEFAULT/REPORT remain.
    const QDir report(LogicalPath::resolve(m_dm->sestava()->root(), QStringLiteral("REPORT")));
    for (const QString &f : report.entryList({"zozn-obyv-uziv*.pts"}))
        QVERIFY(QFile::remove(report.filePath(f)));
    QList<TfTlacBeznEvid::Entry> order{TfTlacBeznEvid::Entry::Branci, TfTlacBeznEvid::Entry::Jubilanti};
    if (jubileesFirst)
        std::reverse(order.begin(), order.end());
    for (TfTlacBeznEvid::Entry entry : order) {
        const bool jubilees = entry == TfTlacBeznEvid::Entry::Jubilanti;
        TfTlacBeznEvid form;
        form.preset(entry, TfTlacBeznEvid::today());
        form.show();
        // Both own templates are offered even though neither file is in REPORT yet, and in either
        // order of first use.
        QCOMPARE(form.ComboBoxPredloha->count(), 2);
        QCOMPARE(form.ComboBoxPredloha->itemText(0), QStringLiteral("Miesto narodenia"));
        QCOMPARE(form.ComboBoxPredloha->itemText(1), QStringLiteral("Jubilanti"));
        QCOMPARE(form.ComboBoxPredloha->currentText(), QString(jubilees ? "Jubilanti" : "Miesto narodenia"));
        if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))   // LINDAR_KEEP_SHOTS=<folder>: a picture for a look by eye
            form.grab().save(QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(QStringLiteral("beznevid.png")));
        const QString file = jubilees ? QStringLiteral("zozn-obyv-uziv2.pts") : QStringLiteral("zozn-obyv-uziv1.pts");
        if (jubilees)   // nobody is a jubilee in the small register: the list of all is printed
            form.chkJubVyb->setChecked(false);
        QVERIFY(prepared(form));
        QCOMPARE(m_dm->sestava()->ReportName, QStringLiteral("REPORT\\") + file);
        QVERIFY(m_dm->sestava()->prepareLayout());
        // Preparing and laying out copied the chosen template into REPORT.
        QVERIFY(report.exists(file));
        form.ComboBoxPredloha->showPopup();   // read again from the folders
        form.ComboBoxPredloha->hidePopup();
        // After the copy, the reread list still has two entries rather than listing the copied
        // template twice.
        QCOMPARE(form.ComboBoxPredloha->count(), 2);
        form.reject();
    }
}

void tst_TfTlacBeznEvid::exportWizard()
{
    // The fake shell lives for the whole test, so every save request from the wizard goes to it.
    FakeShell shell;
    QTemporaryDir out;
    auto data = std::make_shared<RowSetData>(QStringList{"A", "B", "C"});
    data->appendRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

    TfExportWizard wizard;
    wizard.setData(data);
    wizard.show();
    // Stepping onto the field page loads the data set's three column names as the available
    // fields.
    wizard.next();
    QCOMPARE(wizard.Fields, (QStringList{"A", "B", "C"}));
    TfrDualListBox &d = *wizard.frDualListBoxFields;
    QCOMPARE(d.ListBoxSrcList->count(), 3);
    // With nothing chosen, the wizard warns and stays on the field page.
    wizard.next();
    QCOMPARE(m_dialogs->warnings, QStringList{QStringLiteral("Nie je vybratá žiadna položka pre zobrazenie")});
    QCOMPARE(wizard.currentIndex(), int(TfExportWizard::JvWzrdIntrPageFields));
    // C is included before A, and the file's columns follow that order (C;A).
    for (const QString &name : {QStringLiteral("C"), QStringLiteral("A")}) {
        d.ListBoxSrcList->clearSelection();
        d.ListBoxSrcList->findItems(name, Qt::MatchExactly).first()->setSelected(true);
        d.IncludeBtnClick();
    }
    wizard.next();
    QCOMPARE(wizard.currentIndex(), int(TfExportWizard::JvWzrdIntrPageFormat));
    wizard.rbCSV->setChecked(true);
    // The second separator entry writes ';', and the checked box puts quotes around each value, as
    // the lines read back show.
    wizard.AComboBoxZnak->setCurrentIndex(1);
    wizard.CheckBoxKvalif->setChecked(true);

    // A file in use is refused and nothing is written.
    QVERIFY(QDir(out.path()).mkpath(QStringLiteral("locked.csv")));
    shell.answer = out.filePath(QStringLiteral("locked.csv"));
    QVERIFY(!wizard.Dokoncit());
    QCOMPARE(m_dialogs->errors.value(0),
             QStringLiteral("Súbor %1 je otvorený, nie je možné ho prepísať").arg(QDir::toNativeSeparators(shell.answer)));
    // Since the export was refused, no export settings were stored.
    QVERIFY(!QFile::exists(ExportSettings::filePath()));
    // The refused attempt's folder and name are offered next.
    shell.answer = out.filePath(QStringLiteral("data.txt"));
    QVERIFY(wizard.Dokoncit());
    QCOMPARE(shell.suggestions.value(1), out.path() + QStringLiteral("/locked.csv"));
    // The CSV extension is appended to the chosen name, so data.txt becomes data.txt.csv.
    QFile file(out.filePath(QStringLiteral("data.txt.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    // Quotes are stripped from the header before comparing; the data line is compared with its
    // quotes.
    QCOMPARE(lines.value(0).remove(QLatin1Char('"')), QStringLiteral("C;A"));
    QCOMPARE(lines.value(1), QStringLiteral("\"c\";\"a\""));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    const ExportSettings stored = ExportSettings::load();
    QCOMPARE(stored.suborT, int(ExportSettings::Csv));
    // The folder of the last written file is stored with a trailing slash.
    QCOMPARE(stored.cesta, out.path() + QLatin1Char('/'));
}

void tst_TfTlacBeznEvid::emptyListOpensNoWizard()
{
    int wizards = 0;
    // The hook counts export wizards and rejects every modal dialog instead of running it.
    ModalRunner::setHook([&](QDialog *d) {
        if (qobject_cast<TfExportWizard *>(d))
            ++wizards;
        return int(QDialog::Rejected);
    });
    TfTlacBeznEvid form;
    form.show();
    form.chkNarodnost->setChecked(true);
    // No one has this nationality, so export and preview each report an empty list and open
    // nothing.
    form.ComboBoxNarodnost->setEditText(QStringLiteral("nemecká"));
    form.btnExportClick();
    form.btnPreviewClick();
    QCOMPARE(wizards, 0);
    QCOMPARE(m_dialogs->infos, (QStringList{"Zoznam je prázdny", "Zoznam je prázdny"}));
    form.chkNarodnost->setChecked(false);
    // With the filter off, the list is not empty, and one export wizard is opened.
    form.btnExportClick();
    QCOMPARE(wizards, 1);
    QVERIFY(!m_dm->sestava()->dataSource());   // released after the wizard
    form.reject();
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because a Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_TfTlacBeznEvid)
#include "tst_TfTlacBeznEvid.moc"
