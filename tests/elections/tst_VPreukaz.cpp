/*
 * Tests the voting certificate register grid, the issuing wizard, the record editor and the print
 * dialog against a session opened once for kObec, whose voters kVoters loads in initTestCase.
 * Before every test, init reloads the six certificates of kRegister, resets the main form's
 * election dates, clears the recorded infos, errors and warnings, and sets the answer to questions
 * to Yes. Tests read their outcome from several places: the grid model through column(), the
 * vpreukaz table through certificates() and vydanie(), the log after a remembered row count, and
 * report text collected by previews(). previews() exports each report preview to PDF inside a
 * ModalRunner hook. Tests on Hudec's certificates first empty vpreukaz and insert kHudec.
 */
#include "AddressTestSupport.h"
#include "SchemaTestSupport.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "LogModel.h"
#include "ModalRunner.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfPreukazWizard.h"
#include "TRadioGroup.h"
#include "TfVPreukazGrid.h"
#include "TfrDatum.h"
#include "TfrSMDBGrid.h"
#include "TfVPreukazDetail.h"
#include "TfVPreukazPrint.h"
#include "TfAdresyZozn.h"
#include "IniFile.h"
#include "Installation.h"
#include "PdfCheck.h"
#include "ReportPainter.h"
#include "ReportPreviewDialog.h"
#include "Sestava.h"
#include "VPreukazTemp.h"

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// Voting certificates. The register: its start mode by the election kind, the three filter modes,
// ticks across sorting and filtering, and deleting. The wizard: the election checks, the voter
// look-up and the cancel question.
class tst_VPreukaz : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void startMode_data();
    void startMode();
    void otherElection();
    void ticksSurviveSortAndFilter();
    void deleteLastRow();
    void wizardElection_data();
    void wizardElection();
    void wizardVoterNotFound();
    void wizardBirthNumberTab_data();
    void wizardBirthNumberTab();
    void wizardIssue();
    void wizardUnreadableRegister();
    void wizardForeigner_data();
    void wizardForeigner();
    void editorRefusals_data();
    void editorRefusals();
    void editorSaves();
    void editorAddress();
    void editorCloseAsksAgain();
    void printDialogChoices();
    void applicationsInGridOrder();
    void listCountsOnlySeveral();

private:
    // A failing statement fails the test with the session's error text; QVERIFY2 returns from this
    // helper only, so the caller keeps running.
    void exec(const QStringList &statements)
    {
        QString error;
        QVERIFY2(m_session.run(statements, &error), qPrintable(error));
    }
    // Reads every row of the grid model in model order, trimmed for comparison with plain
    // literals.
    QStringList column(TfVPreukazGrid &g, const QString &field) const
    {
        QStringList out;
        GridModel &m = *g.frSMDBGrid1->SMDBGridDataSource;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.value(r, field).toString().trimmed();
        return out;
    }

    // LINDAR_SHOTS=<folder> keeps a picture of the editor and the print dialog.
    static void shot(QWidget *w, const QString &name)
    {
        // Only with the variable set; otherwise nothing is grabbed or written.
        if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
            w->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath(name + QStringLiteral(".png")));
    }
    // Text as the clerk types it.
    static void type(QLineEdit *edit, const QString &text)
    {
        // setText alone does not emit textEdited, so the signal is emitted by hand to run the
        // handlers that react to the clerk's typing.
        edit->setText(text);
        Q_EMIT edit->textEdited(text);
    }
    // The rows of VPreukaz as "RC1 kind date number".
    QStringList certificates() const
    {
        // Rows are sorted by RC1, kind and date; coalesce turns a missing number into "", which
        // leaves a trailing space, e.g. "700101 4 05.04.2030 ".
        QStringList out;
        QSqlQuery q(m_dm->RAConnection());
        q.exec("SELECT rc1, druhvolby, datumvolby, coalesce(cislopreukazu, '') FROM vpreukaz ORDER BY 1, 2, 3");
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString().trimmed()).arg(q.value(1).toInt())
                       .arg(q.value(2).toDate().toString("dd.MM.yyyy"), q.value(3).toString().trimmed());
        // An empty table gives an empty list.
        return out.join(QLatin1Char('|')).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    }
    // The editor on the certificate of Hudec for the National Council on 15.03.2030.
    std::unique_ptr<TfVPreukazDetail> editor()
    {
        // Returns null when the kind 1 certificate of 700101 is missing; callers check the result
        // with QVERIFY.
        auto d = std::make_unique<TfVPreukazDetail>();
        QSqlQuery q(m_dm->RAConnection());
        q.exec("SELECT * FROM v_VPreukaz WHERE rc1 = '700101' AND druhvolby = 1");
        if (!q.next())
            return {};
        // fill takes the whole v_VPreukaz record before the editor is shown.
        d->fill(q.record());
        d->show();
        return d;
    }
    // Runs the preview of every report the code under test opens into PDFs and returns their text.
    QStringList previews(const std::function<void()> &action, const std::function<void(QDialog *)> &dialog = {})
    {
        // Each report preview becomes a PDF named p0, p1 and so on by the count so far, and its
        // text gets the page count appended, e.g. " [pages 3]". Any other dialog goes to the
        // callback. Every dialog is answered Accepted.
        QStringList texts;
        // The folder is removed when previews returns; only the extracted texts leave it.
        QTemporaryDir dir;
        ModalRunner::setHook([&](QDialog *d) {
            if (qobject_cast<ReportPreviewDialog *>(d)) {
                const QString pdf = dir.filePath(QStringLiteral("p%1.pdf").arg(texts.size()));
                ReportPainter::exportPdf(*m_dm->sestava()->prepareLayout(), pdf);
                texts << PdfCheck::flat(pdf) + QStringLiteral(" [pages %1]").arg(PdfCheck::pageCount(pdf));
                // The PDF is copied under the report's base name, e.g. "REPORT\VPreukaz_Men.pts"
                // gives "VPreukaz_Men.pdf".
                if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
                    QFile::copy(pdf, QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath(
                                         QFileInfo(m_dm->sestava()->ReportName.section('\\', -1)).baseName() + ".pdf"));
            } else if (dialog) {
                // The callback may itself open a preview, as the print dialog does in
                // applicationsInGridOrder; that nested dialog comes through this same hook and is
                // exported as well.
                dialog(d);
            }
            return int(QDialog::Accepted);
        });
        // The action runs with the hook installed; removing the hook afterwards keeps later
        // dialogs from being exported.
        action();
        ModalRunner::setHook({});
        return texts;
    }

    QTemporaryDir m_root;
    AddressTestSession m_session;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    // Recorded dialogs of the session; answer is the reply given to questions, Yes after init.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

const QString kObec = QStringLiteral("524322");

// The two DELETEs come first, so cleanupTestCase can run just mid(0, 2) to remove the municipality
// and cadastral area again after closing the session.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '524322'",
    "DELETE FROM katuz WHERE idku = '833322'",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524322', 'Preukazová', '512', '5', '2')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833322', 'Preukazová', '524322')",
};

// House 10 on Hlavná (4B, PČD 10) in district 1: Hudec, a citizen; Mladý, 18 on 16.03.2030; Gróf, a
// foreigner registered for the European Parliament; Mráz, a foreigner who is not.
const QStringList kVoters{
    "DELETE FROM tp", "DELETE FROM ctp", "DELETE FROM osoby", "DELETE FROM adresy", "DELETE FROM ulice",
    "DELETE FROM castiobc", "DELETE FROM ocu",
    "INSERT INTO ocu(kodobce, okrskydef, mensiny) VALUES ('524322', 2, false)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor, cku, lenaku) VALUES ('0001', 'Stred', 1, '833322', true)",
    "INSERT INTO ulice(idulica, nazulica, typu, idcobce, lenaco) VALUES ('0001', 'Hlavná', 'U', '0001', true)",
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, pcd, psc, okrsok) VALUES"
    " ('524322', '0001', 10, '0001', 4, 'B', '10', '900 01', 1)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, trest) VALUES"
    " ('700101', '0005', 'Hudec', 'Hugo', '1970-01-01', true, true, 0),"
    " ('120316', '0002', 'Mladý', 'Marek', '2012-03-16', true, true, 0),"
    " ('751010', '0004', 'Gróf', 'Gerhard', '1975-10-10', false, true, 0),"
    " ('761010', '0003', 'Mráz', 'Martin', '1976-10-10', false, true, 0)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, datprihl) SELECT '700101', '0005', idadresa, '3', '2000-01-01' FROM adresy",
    "INSERT INTO tp(rc1, rc2, idadresa, datprihl) SELECT '120316', '0002', idadresa, '2012-04-01' FROM adresy",
    "INSERT INTO ctp(rc1, rc2, idadresa, volby, volbyep) SELECT '751010', '0004', idadresa, true, true FROM adresy",
    "INSERT INTO ctp(rc1, rc2, idadresa, volby, volbyep) SELECT '761010', '0003', idadresa, true, false FROM adresy",
    "UPDATE osoby SET tp = obcansr, ctp = NOT obcansr",
};

// Hudec's certificate for the National Council on 15.03.2030, and another for the President.
const QStringList kHudec{
    "INSERT INTO vpreukaz(druhvolby, datumvolby, rc1, rc2, priezv, meno, datnar, obcansr, tp_bez, tp_obec, tp_cast,"
    " tp_ulica, tp_cisdomu, tp_cisorien, tp_cisbyt, tp_psc, tp_pcd, tp_okres, okrsok, cislopreukazu, datumvydania)"
    " VALUES (1, '2030-03-15', '700101', '0005', 'Hudec', 'Hugo', '1970-01-01', true, false, 'Preukazová', 'Stred',"
    " 'Hlavná', 10, 4, '3', '900 01', '10', 'Senica', 1, '12', '2030-03-01'),"
    " (4, '2030-04-05', '700101', '0005', 'Hudec', 'Hugo', '1970-01-01', true, false, 'Preukazová', 'Stred',"
    " 'Hlavná', 10, 4, '3', '900 01', '10', 'Senica', 1, NULL, '2030-03-02')",
};

// concat_ws skips NULL values, so a certificate without a number or without address parts yields
// fewer fields, and booleans print as t or f. With several certificates the lowest kind wins, e.g.
// Hudec's kind 1 over kind 4.
QString vydanie(const char *rc1)
{
    return QStringLiteral("SELECT concat_ws(';', rtrim(tp_obec), rtrim(tp_cast), rtrim(tp_ulica), tp_cisdomu, tp_cisorien, "
                          "tp_cisorienzn, rtrim(tp_cisbyt), tp_psc, rtrim(tp_pcd), rtrim(tp_okres), okrsok, "
                          "rtrim(cislopreukazu), tp_bez, obcansr) FROM vpreukaz "
                          "WHERE rc1 = '%1' ORDER BY druhvolby LIMIT 1").arg(QLatin1String(rc1));
}

// Presidential rounds on 16.03. and 30.03.2024, a national election and a municipal one.
const QStringList kRegister{
    "DELETE FROM vpreukaz",
    "INSERT INTO vpreukaz(druhvolby, datumvolby, rc1, rc2, priezv, meno, tp_obec, okrsok, datumvydania) VALUES"
    " (4, '2024-03-16', '700101', '1111', 'Adam', 'Ján', 'Preukazová', 1, '2024-03-01'),"
    " (4, '2024-03-30', '700101', '1111', 'Adam', 'Ján', 'Preukazová', 1, '2024-03-20'),"
    " (4, '2024-03-30', '710202', '2222', 'Beňo', 'Peter', 'Preukazová', 1, '2024-03-21'),"
    " (1, '2023-09-30', '720303', '3333', 'Cibuľa', 'Eva', 'Preukazová', 2, '2023-09-01'),"
    " (1, '2023-09-30', '730404', '4444', 'Dudáš', 'Ivan', 'Preukazová', 2, '2023-09-02'),"
    " (2, '2022-10-29', '740505', '5555', 'Emeš', 'Ola', 'Preukazová', 2, '2022-10-01')",
};

} // namespace

void tst_VPreukaz::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QString error;
    QVERIFY2(m_session.open(kObec, kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_form = m_session.form;
    m_dialogs = m_session.dialogs;
    // Voters for all tests: Hudec born 1970-01-01; Mladý born 2012-03-16, who turns 18 on
    // 16.03.2030; and two foreigners in ctp, of whom only Gróf has volbyep. The last statement
    // marks citizens tp and foreigners ctp.
    exec(kVoters);
    // The shipped certificate templates.
    QDir().mkpath(m_root.path() + "/DEFAULT/REPORT");
    const QDir shipped(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT"));
    for (const QString &name : shipped.entryList({"VPreukaz*.pts"}, QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), m_root.path() + "/DEFAULT/REPORT/" + name));
    // The office's names and district are set once; the "TP len v obci" record and the print
    // parameters carry them.
    m_dm->DetailNazov = QStringLiteral("Preukazová");
    m_dm->DetailNazovSkl = QStringLiteral("Preukazovej");
    m_dm->DetailOkres = QStringLiteral("Senica");
    m_dm->DetailStatut = QStringLiteral("Obec");
}

void tst_VPreukaz::cleanupTestCase()
{
    // Empties vpreukaz before the session closes.
    exec({"DELETE FROM vpreukaz"});
    ModalRunner::setHook({});
    m_session.close(kObec);
    QString error;
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);
}

void tst_VPreukaz::init()
{
    // Every test starts from kRegister's six certificates. Two presidential rounds (16.03 and
    // 30.03.2024): 700101 in both, 710202 in the second. Two national council certificates of
    // 30.09.2023. One municipal certificate of 29.10.2022.
    exec(kRegister);
    m_dm->DetailEdit = true;
    m_dm->currentValues() = TfDMCurrentValues();
    m_form->Datum1k = QStringLiteral("16.03.2024");
    m_form->Datum2k = QStringLiteral("30.03.2024");
    // Off unless startMode sets it.
    m_form->Prez2k = false;
    m_dialogs->infos.clear();
    m_dialogs->errors.clear();
    m_dialogs->warnings.clear();
    // Questions are answered Yes unless a test says otherwise.
    m_dialogs->answer = QMessageBox::Yes;
    // Clears the filter the register remembers, so a grid from an earlier test does not set up the
    // next one.
    VPreukazRegister::remembered() = {};
}

void tst_VPreukaz::startMode_data()
{
    // current means the grid starts in current-election mode rather than all; round is the text of
    // the dates combo, empty when hidden; rcs are the keys in row order.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("prez2k");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("round");
    QTest::addColumn<QStringList>("rcs");
    // Kind 4 with Prez2k off shows both rounds' three certificates under "1 aj 2 kolo"; with
    // Prez2k on and date 30.03.2024, only the second round's two. Kind 2 starts showing all six.
    QTest::newRow("president, both rounds") << 4 << "16.03.2024" << false << true << "1 aj 2 kolo"
                                            << QStringList{"700101/1111", "700101/1111", "710202/2222"};
    QTest::newRow("president, second round") << 4 << "30.03.2024" << true << true << "30.03.2024"
                                             << QStringList{"700101/1111", "710202/2222"};
    QTest::newRow("national council") << 1 << "30.09.2023" << false << true << QString()
                                      << QStringList{"720303/3333", "730404/4444"};
    QTest::newRow("municipal: all") << 2 << "29.10.2022" << false << false << QString()
                                    << QStringList{"700101/1111", "700101/1111", "710202/2222", "720303/3333",
                                                   "730404/4444", "740505/5555"};
}

void tst_VPreukaz::startMode()
{
    QFETCH(int, kind);
    QFETCH(QString, date);
    QFETCH(bool, prez2k);
    QFETCH(bool, current);
    QFETCH(QString, round);
    QFETCH(QStringList, rcs);
    m_form->Druh_Volieb = kind;
    m_form->Datum_Volieb = date;
    m_form->Prez2k = prez2k;
    TfVPreukazGrid g;
    g.show();
    QCOMPARE(g.rbCurrent->isChecked(), current);
    QCOMPARE(g.rbAll->isChecked(), !current);
    QCOMPARE(g.AComboBoxDatumy->isVisible(), !round.isEmpty());
    if (!round.isEmpty())
        QCOMPARE(g.AComboBoxDatumy->currentText(), round);
    QCOMPARE(column(g, QStringLiteral("RC")), rcs);
    // Footer cell 8 reports whether the current-election filter is on.
    QCOMPARE(g.frSMDBGrid1->Footer->cell(8).trimmed(), current ? "zapnutý" : "vypnutý");

    if (current) {
        // The kind of the current election cannot be changed in this mode.
        g.AComboBoxDruhVolieb->setCurrentIndex(5);
        // Index 5 would be kind 6: the change is refused with an info message, and the combo
        // returns to kind - 1, the zero-based index of the current kind.
        g.AComboBoxDruhVoliebChange();
        QCOMPARE(m_dialogs->infos, QStringList{"Momentálne je nastavený filter: \"Aktuálne voľby\""});
        QCOMPARE(g.AComboBoxDruhVolieb->currentIndex(), kind - 1);
        QCOMPARE(column(g, QStringLiteral("RC")), rcs);
    }
}

void tst_VPreukaz::otherElection()
{
    m_form->Druh_Volieb = 1;
    m_form->Datum_Volieb = QStringLiteral("30.09.2023");
    TfVPreukazGrid g;
    g.show();
    g.rbOther->setChecked(true);
    // Starts from the current election; a kind and a date narrow the list.
    QCOMPARE(g.AComboBoxDruhVolieb->currentIndex(), 0);
    // Index 0 is kind 1: the two national council certificates of 30.09.2023.
    QCOMPARE(column(g, QStringLiteral("RC")).size(), 2);
    // Index 3 is kind 4; with the date still 30.09.2023, nothing matches.
    g.AComboBoxDruhVolieb->setCurrentIndex(3);
    g.AComboBoxDruhVoliebChange();
    QCOMPARE(column(g, QStringLiteral("RC")).size(), 0);   // no presidential round on 30.09.2023
    TEditDadoz *e = g.frDatumVolby->EditDadozDatum;
    e->setText(QStringLiteral("30.3.2024"));
    // Leaving the date field writes "30.3.2024" as "30.03.2024" and filters to the second round's
    // two rows.
    g.frDatumVolbyEditDadozDatumExit();
    QCOMPARE(e->text(), QStringLiteral("30.03.2024"));
    QCOMPARE(column(g, QStringLiteral("RC")), (QStringList{"700101/1111", "710202/2222"}));
    // An invalid date is struck out and filters by kind only.
    e->setText(QStringLiteral("31.02.2024"));
    // 31.02.2024 is not a date: the text is kept but struck out, and kind 4 alone gives three
    // rows.
    g.frDatumVolbyEditDadozDatumExit();
    QVERIFY(e->font().strikeOut());
    QCOMPARE(column(g, QStringLiteral("RC")).size(), 3);
    // All certificates remember the election shown; "Iné voľby" comes back to it.
    g.rbAll->setChecked(true);
    // All mode disables the kind combo and shows all six rows; back in Other mode, both the kind
    // and the struck-out date return.
    QVERIFY(!g.AComboBoxDruhVolieb->isEnabled());
    QCOMPARE(column(g, QStringLiteral("RC")).size(), 6);
    g.rbOther->setChecked(true);
    QCOMPARE(g.AComboBoxDruhVolieb->currentIndex(), 3);
    QCOMPARE(e->text(), QStringLiteral("31.02.2024"));
}

void tst_VPreukaz::ticksSurviveSortAndFilter()
{
    // Kind 2 opens in All mode, so rows 1 and 3 are Adam's second-round certificate and Cibuľa's.
    m_form->Druh_Volieb = 2;
    m_form->Datum_Volieb = QStringLiteral("29.10.2022");
    TfVPreukazGrid g;
    g.show();
    GridModel &m = *g.frSMDBGrid1->SMDBGridDataSource;
    m.setTicked(1, true);   // Adam, second round
    m.setTicked(3, true);   // Cibuľa
    g.titleClick(0);        // descending
    QCOMPARE(column(g, QStringLiteral("Pr_Meno")).first(), QStringLiteral("Emeš Ola"));
    QStringList ticked;
    // Ticks follow the records rather than row numbers: after the sort, Cibuľa's row comes before
    // Adam's in tickedRows.
    for (int r : m.tickedRows())
        ticked << m.value(r, QStringLiteral("Pr_Meno")).toString().section(QLatin1Char(' '), 0, 0) + m.value(r, QStringLiteral("DatumVolby")).toDate().toString(QStringLiteral("MMdd"));
    QCOMPARE(ticked, (QStringList{"Cibuľa0930", "Adam0330"}));
    g.rbOther->setChecked(true);   // kind 2 of the current election: none of the ticked
    g.rbAll->setChecked(true);
    // Going through Other mode and back keeps both ticks; footer cell 3 shows their count.
    QCOMPARE(m.tickedCount(), 2);
    QCOMPARE(g.frSMDBGrid1->Footer->cell(3).trimmed(), QStringLiteral("2"));
}

void tst_VPreukaz::deleteLastRow()
{
    m_form->Druh_Volieb = 1;
    m_form->Datum_Volieb = QStringLiteral("30.09.2023");
    TfVPreukazGrid g;
    g.show();
    // Row 1 of the two national council rows is Dudáš.
    g.frSMDBGrid1->SMDBGrid->setCurrentRow(1);
    // The log's row count before deleting lets logSince return only the lines this delete adds.
    const int line = m_form->logModel()->rowCount();
    g.mnuDeleteClick();
    // The question names the key and name; answered Yes by init, the record is deleted and logged.
    QCOMPARE(m_dialogs->questions, QStringList{"Vymazať záznam \"730404/4444 Dudáš Ivan\" ?"});
    QCOMPARE(m_session.logSince(line), QStringList{"Mažem záznam (VPreukaz) 730404/4444 Dudáš Ivan...[OK]"});
    QCOMPARE(column(g, QStringLiteral("RC")), QStringList{"720303/3333"});
    // The current row moves to the remaining row 0, and the table keeps 5 of kRegister's 6 rows.
    QCOMPARE(g.frSMDBGrid1->currentRow(), 0);
    QCOMPARE(SchemaTestSupport::value(m_dm->RAConnection(), "SELECT count(*) FROM vpreukaz"), QStringLiteral("5"));
}

void tst_VPreukaz::wizardElection_data()
{
    // choice is the kind radio index (-1 for none), days the election date's offset from today,
    // and message the expected error, empty when the next step is allowed.
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("message");
    const QDate yesterday = QDate::currentDate().addDays(-1);
    QTest::newRow("no kind") << -1 << 10 << "Vyberte druh volieb!";
    QTest::newRow("yesterday") << 0 << -1
                               << TfPreukazWizard::dnesJe(QDate::currentDate()) + "\nDátum volieb je nižší ako dnešný dátum !";
    QTest::newRow("today") << 2 << 0 << "";
    // Checks the start of dnesJe's text for the fixed date 15.03.2030.
    QVERIFY(TfPreukazWizard::dnesJe(QDate(2030, 3, 15)).startsWith("Dnes je 15.03.2030 ("));
    Q_UNUSED(yesterday);
}

void tst_VPreukaz::wizardElection()
{
    QFETCH(int, choice);
    QFETCH(int, days);
    QFETCH(QString, message);
    TfPreukazWizard w;
    w.show();
    w.rgDruhVolieb->setItemIndex(choice);
    w.frDatumVolieb->EditDadozDatum->setText(QDate::currentDate().addDays(days).toString("dd.MM.yyyy"));
    // The first page's next click returns true only when no error is recorded.
    QCOMPARE(w.JvWizardUvod1NextButtonClick(), message.isEmpty());
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_VPreukaz::wizardVoterNotFound()
{
    // The age word, then a birth number the voters' view does not know.
    QCOMPARE((QStringList{TfPreukazWizard::slovoRok(1), TfPreukazWizard::slovoRok(2), TfPreukazWizard::slovoRok(3),
                          TfPreukazWizard::slovoRok(17)}),
             (QStringList{"rok", "roky", "rokov", "rokov"}));
    TfPreukazWizard w;
    w.show();
    w.rgDruhVolieb->setItemIndex(0);
    w.frDatumVolieb->EditDadozDatum->setText(QDate::currentDate().addDays(30).toString("dd.MM.yyyy"));
    QVERIFY(w.JvWizardUvod1NextButtonClick());
    // 855101/1118 is not among the voters: the error names it, the typed surname is cleared and
    // nothing is logged.
    w.EditDadozRC1->setText("855101");
    w.EditDadozRC2->setText("1118");
    w.EditDadozPriezv->setText("Stará");
    const int line = m_form->logModel()->rowCount();
    QVERIFY(!w.JvWzrdIntrPageRCMenoNextButtonClick());
    QCOMPARE(m_dialogs->errors, QStringList{"Rodné číslo 855101/1118 v aktuálnom zozname voličov nenájdené !"});
    QVERIFY(w.EditDadozPriezv->text().isEmpty());
    QCOMPARE(m_session.logSince(line), QStringList());
    // Cancel answered No keeps the wizard open.
    m_dialogs->answer = QMessageBox::No;
    w.button(WizardBase::CancelButton)->click();
    QVERIFY(w.isVisible());
    QCOMPARE(m_dialogs->questions.last(), QStringLiteral("Zatvoriť okno sprievodcu?"));
}

void tst_VPreukaz::wizardBirthNumberTab_data()
{
    // first picks the RC1 field, otherwise RC2; typed goes in, shown is the text after Tab, and
    // message is the expected error.
    QTest::addColumn<bool>("first");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("RC1 day 15 of month 13") << true << "701315" << "701315" << "Neplatné rodné číslo!";
    // Five digits get a leading zero: "70115" becomes "070115".
    QTest::newRow("RC1 padded") << true << "70115" << "070115" << "";
    QTest::newRow("RC2 too short") << false << "12" << "12" << "Neplatné rodné číslo (RC2)!";
    QTest::newRow("RC2 valid") << false << "0005" << "0005" << "";
}

void tst_VPreukaz::wizardBirthNumberTab()
{
    // Tab out of a birth-number part checks it: a failure says so and keeps the focus there.
    QFETCH(bool, first);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    TfPreukazWizard w;
    w.show();
    // The window must be active for Tab to move focus; otherwise hasFocus could not tell a refusal
    // from a pass.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.rgDruhVolieb->setItemIndex(0);
    w.frDatumVolieb->EditDadozDatum->setText(QDate::currentDate().addDays(30).toString("dd.MM.yyyy"));
    QVERIFY(w.JvWizardUvod1NextButtonClick());
    TEditDadoz *edit = first ? w.EditDadozRC1 : w.EditDadozRC2;
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(typed);
    // Errors from the earlier steps are cleared so that only the Tab's check is compared.
    m_dialogs->errors.clear();
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : QStringList{message});
    // A refusal keeps focus in the field; a pass lets Tab move it on.
    QCOMPARE(edit->hasFocus(), !message.isEmpty());
    QCOMPARE(edit->text(), shown);
}

void tst_VPreukaz::wizardIssue()
{
    // Starts from an empty register, so certificates() shows only what the wizard issues.
    exec({"DELETE FROM vpreukaz"});
    TfPreukazWizard w;
    w.show();
    w.rgDruhVolieb->setItemIndex(0);
    w.frDatumVolieb->EditDadozDatum->setText("15.03.2030");
    QVERIFY(w.JvWizardUvod1NextButtonClick());
    const int line = m_form->logModel()->rowCount();
    // A day short of 18 on the election day.
    w.EditDadozRC1->setText("120316");
    // Mladý, born 2012-03-16, is 17 on 15.03.2030, a day short of 18, so the next step is refused
    // with his age.
    w.EditDadozRC2->setText("0002");
    QVERIFY(!w.JvWzrdIntrPageRCMenoNextButtonClick());
    QCOMPARE(m_dialogs->errors, QStringList{"Vek voliča s RČ 120316/0002 ku dňu 15.03.2030 je len 17 rokov"});
    // A citizen: one certificate from his register data, without a number.
    w.EditDadozRC1->setText("700101");
    // For Hudec the issue date is cleared, so the wizard fills in today's date and issues one
    // certificate without a number.
    w.EditDadozRC2->setText("0005");
    w.frDatumVolPr->EditDadozDatum->clear();
    m_dialogs->errors.clear();
    QVERIFY2(w.JvWzrdIntrPageRCMenoNextButtonClick(), qPrintable(m_dialogs->errors.join('\n')));
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    QCOMPARE(w.frDatumVolPr->EditDadozDatum->text(), today);
    QCOMPARE(certificates(), QStringList{"700101 1 15.03.2030 "});
    // vydanie gives the municipality, part, street, house 10, orientation 4 with letter B, flat 3,
    // PSČ, PČD 10 and district 1, then tp_bez f and obcansr t. tp_okres and cislopreukazu are NULL
    // and drop out.
    QCOMPARE(SchemaTestSupport::value(m_dm->RAConnection(), vydanie("700101")),
             QStringLiteral("Preukazová;Stred;Hlavná;10;4;B;3;900 01;10;1;f;t"));
    QCOMPARE(m_session.logSince(line), QStringList{"Zapisujem vydanie voličského preukazu pre Hugo Hudec (700101/0005)...[OK]"});
    // The issued election becomes the current one in m_dm.
    QCOMPARE(m_dm->Current_DruhVolby, 1);
    QCOMPARE(m_dm->Current_DatumVolby, QDate(2030, 3, 15));
    // The same election again is refused; another date passes, with the number typed.
    m_dialogs->errors.clear();
    // The same RC, kind and date again is refused with the earlier issue date; 16.03.2030 with
    // number 0042 adds a second row.
    QVERIFY(!w.JvWzrdIntrPageRCMenoNextButtonClick());
    QCOMPARE(m_dialogs->errors,
             QStringList{QStringLiteral("Voličovi s RČ 700101/0005 už bol vydaný voličský preukaz dňa %1 !").arg(today)});
    w.frDatumVolieb->EditDadozDatum->setText("16.03.2030");
    w.EditDadozCisloPr->setText("0042");
    QVERIFY(w.JvWzrdIntrPageRCMenoNextButtonClick());
    QCOMPARE(certificates(), (QStringList{"700101 1 15.03.2030 ", "700101 1 16.03.2030 0042"}));
}

void tst_VPreukaz::wizardUnreadableRegister()
{
    // Issuing again would overwrite the certificate already given: when the register cannot be
    // read, the wizard stops.
    exec(kHudec);
    // before holds Hudec's two certificates from kHudec, one with number 12.
    const QStringList before = certificates();
    QVERIFY(before.contains("700101 1 15.03.2030 12"));
    TfPreukazWizard w;
    w.show();
    w.rgDruhVolieb->setItemIndex(0);
    w.frDatumVolieb->EditDadozDatum->setText("15.03.2030");
    QVERIFY(w.JvWizardUvod1NextButtonClick());
    w.EditDadozRC1->setText("700101");
    w.EditDadozRC2->setText("0005");
    w.EditDadozCisloPr->setText("0099");
    // Renaming the view makes the wizard's read of the register fail. It is renamed back before
    // any check, so a failed check cannot leave the view missing for later tests.
    exec({"ALTER VIEW v_VPreukaz RENAME TO v_VPreukaz_off"});
    const bool issued = w.JvWzrdIntrPageRCMenoNextButtonClick();
    exec({"ALTER VIEW v_VPreukaz_off RENAME TO v_VPreukaz"});
    QVERIFY(!issued);
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Tabuľka nenájdená ! [Kód: 2122]")});
    // The refused issue leaves the register as it was, the numbered certificate included.
    QCOMPARE(certificates(), before);
}

void tst_VPreukaz::wizardForeigner_data()
{
    // By the row names, choice 0 is the National Council, 2 the European Parliament and 3 a
    // referendum. Gróf is found only for the European Parliament, where his ctp row has volbyep.
    // Mráz lacks it. The citizen Hudec is found there too.
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("found");
    QTest::newRow("European Parliament, registered") << "751010" << "0004" << 2 << true;
    QTest::newRow("National Council") << "751010" << "0004" << 0 << false;
    QTest::newRow("referendum") << "751010" << "0004" << 3 << false;
    QTest::newRow("European Parliament, not registered") << "761010" << "0003" << 2 << false;
    QTest::newRow("European Parliament, a citizen") << "700101" << "0005" << 2 << true;
}

void tst_VPreukaz::wizardForeigner()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(int, choice);
    QFETCH(bool, found);
    // The wizard is not shown: NajdiVolica is called directly with the kind, date and birth number
    // set.
    TfPreukazWizard w;
    w.rgDruhVolieb->setItemIndex(choice);
    w.frDatumVolieb->EditDadozDatum->setText("15.03.2030");
    w.EditDadozRC1->setText(rc1);
    w.EditDadozRC2->setText(rc2);
    QCOMPARE(w.NajdiVolica(true), found);
    QCOMPARE(m_dialogs->errors,
             found ? QStringList() : QStringList{QStringLiteral("Rodné číslo %1/%2 v aktuálnom zozname voličov nenájdené !").arg(rc1, rc2)});
    // The citizenship label follows obcansr: Áno for Hudec, Nie for Gróf.
    if (found)
        QCOMPARE(w.LabelPreChkObcanSR->text(), rc1 == "700101" ? "Štátny občan SR: Áno" : "Štátny občan SR: Nie");
}

void tst_VPreukaz::editorRefusals_data()
{
    // A change of the editor, then the message of the record test (empty: it passes).
    QTest::addColumn<QString>("change");
    // change is a short script of words read by editorRefusals, e.g. "kind 4 date 05.04.2030"; an
    // empty message means RecordTest passes.
    QTest::addColumn<QString>("message");
    QTest::newRow("municipal election") << "kind 2" << "2 - Komunálne voľby bez voličského preukazu !";
    QTest::newRow("local referendum") << "kind 7" << "7 - Miestne referendum bez voličského preukazu !";
    QTest::newRow("foreigner, National Council") << "foreigner" << "Vo voľbách do NR SR hlasujú len občania SR !";
    QTest::newRow("foreigner, President") << "foreigner kind 4" << "Vo voľbe prezidenta SR hlasujú len občania SR !";
    QTest::newRow("foreigner, European Parliament") << "foreigner kind 5" << "";
    QTest::newRow("district 0") << "okrsok 0" << "Číslo okrsku zadajte od 1 do 99 !";
    QTest::newRow("district empty") << "okrsok " << "Zadajte číslo okrsku";
    // "orientation " clears the orientation number and sets the letter "a", so a letter stands
    // without its number.
    QTest::newRow("letter without number") << "orientation " << "Znak orientačného čísla len k platnému orientačnému číslu";
    QTest::newRow("letter not A-Z") << "letter 1" << "Zadajte znak orientačného čísla (veľké písmeno A..Z)";
    QTest::newRow("no house number") << "house " << "Zadajte súpisné číslo";
    QTest::newRow("issued after the election") << "issued 16.03.2030"
                                               << "Dátum volieb [15.03.2030] je nižší ako dátum vydania voličského preukazu [16.03.2030] !";
    QTest::newRow("not of age") << "rc 150101/0008" << "Vek voliča ku dňu volieb je nižší ako 18 rokov !";
    // Moving Hudec's kind 1 certificate to kind 4 on 05.04.2030 meets his presidential one, issued
    // 02.03.2030.
    QTest::newRow("meets the President's certificate") << "kind 4 date 05.04.2030"
                                                       << "Voličovi s RČ 700101/0005 už bol vydaný voličský preukaz dňa 02.03.2030 !";
}

void tst_VPreukaz::editorRefusals()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    // Each row starts from Hudec's two certificates.
    exec(QStringList{"DELETE FROM vpreukaz"} + kHudec);
    auto d = editor();
    QVERIFY(d);
    const QStringList words = change.split(' ');
    for (int i = 0; i < words.size(); ++i) {
        // value(i + 1) gives "" past the end, so "okrsok " sets an empty district. Argument words
        // are read as keywords too, but none of the rows' arguments matches one.
        const QString w = words[i], next = words.value(i + 1);
        if (w == "kind") {
            // The combo index is kind - 1, and the change handler runs as the clerk's choice
            // would.
            d->AComboBoxDruhVolby->setCurrentIndex(next.toInt() - 1);
            d->AComboBoxDruhVolbyChange();
        } else if (w == "foreigner") {
            d->CheckBoxObcanSR->setCheckState(Qt::Unchecked);
        } else if (w == "okrsok") {
            d->EditDadozOkrsok->setText(next);
        } else if (w == "orientation") {
            d->EditDadozCisOrien->setText(next);
            d->EditDadozCisOrienZn->setText("a");
        } else if (w == "letter") {
            d->EditDadozCisOrienZn->setText(next);
        } else if (w == "house") {
            d->EditDadozCisDomu->setText(next);
        } else if (w == "issued") {
            d->frDatumVolPr->EditDadozDatum->setText(next);
        } else if (w == "date") {
            d->frDatumVolby->EditDadozDatum->setText(next);
        } else if (w == "rc") {
            // "150101/0008" splits into RC1 150101 and RC2 0008.
            d->EditDadozRC1->setText(next.section('/', 0, 0));
            d->EditDadozRC2->setText(next.section('/', 1));
        }
    }
    // A kind without certificates is refused at once and again on saving.
    const QStringList atOnce = change.startsWith("kind 2") || change.startsWith("kind 7") ? QStringList{message} : QStringList();
    // Kinds 2 and 7 are refused when chosen and again by RecordTest, so their message is recorded
    // twice.
    QCOMPARE(m_dialogs->errors, atOnce);
    bool ok = false;
    // RecordTest only checks the record: the table keeps both certificates whatever the outcome.
    d->RecordTest(ok);
    QCOMPARE(ok, message.isEmpty());
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : atOnce + QStringList{message});
    QCOMPARE(certificates(), (QStringList{"700101 1 15.03.2030 12", "700101 4 05.04.2030 "}));
}

void tst_VPreukaz::editorSaves()
{
    // District "07" and letter "a"; the number alone changed overwrites the same record.
    exec(QStringList{"DELETE FROM vpreukaz"} + kHudec);
    // Nothing is typed yet, so saving is disabled; the age is 60, from 1970-01-01 to the election
    // on 15.03.2030.
    auto d = editor();
    shot(d.get(), QStringLiteral("TfVPreukazDetail"));
    QVERIFY(!d->btnUloz->isEnabled());
    QCOMPARE(d->EditDadozVek->text(), QStringLiteral("60"));
    // Typed through textEdited: "07" is stored as district 7 and "a" as letter A.
    type(d->EditDadozOkrsok, "07");
    type(d->EditDadozCisOrienZn, "a");
    type(d->EditDadozCisloPr, "77");
    type(d->EditDadozMeno, "hugo");
    // exited runs the field's leaving handler: "hugo" becomes "Hugo", and "90101" becomes "901
    // 01".
    emit d->EditDadozMeno->exited();
    QCOMPARE(d->EditDadozMeno->text(), QStringLiteral("Hugo"));
    d->EditDadozPSC->setText("90101");
    emit d->EditDadozPSC->exited();
    QCOMPARE(d->EditDadozPSC->text(), QStringLiteral("901 01"));
    const int line = m_form->logModel()->rowCount();
    // The key is unchanged, so the same record is updated ("Aktualizujem") and now holds number
    // 77.
    d->btnUlozitClick();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(m_session.logSince(line), QStringList{"Aktualizujem záznam (VPreukaz) Hugo Hudec (700101/0005)...[OK]"});
    QCOMPARE(certificates(), (QStringList{"700101 1 15.03.2030 77", "700101 4 05.04.2030 "}));
    // vydanie now carries letter A, PSČ 901 01, Senica from kHudec's tp_okres, district 7 and
    // number 77.
    QCOMPARE(SchemaTestSupport::value(m_dm->RAConnection(), vydanie("700101")),
             QStringLiteral("Preukazová;Stred;Hlavná;10;4;A;3;901 01;10;Senica;7;77;f;t"));

    // "TP len v obci": the office's municipality and district, no address; a new date moves the key.
    d = editor();
    // "TP len v obci" empties the address fields and makes them read-only. The new date 20.03.2030
    // moves the certificate's key, and the cleared number leaves it without one.
    d->CheckBoxTPvObci->click();
    shot(d.get(), QStringLiteral("TfVPreukazDetail-TPvObci"));
    QVERIFY(d->EditDadozCisDomu->isReadOnly() && d->EditDadozCisDomu->text().isEmpty());
    QVERIFY(!d->AComboBoxNazUlica->isEnabled() && !d->EditDadozPCD->buttonVisible());
    d->frDatumVolby->EditDadozDatum->setText("20.03.2030");
    d->EditDadozCisloPr->clear();
    d->btnUlozitClick();
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(m_dialogs->warnings, QStringList());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(certificates(), (QStringList{"700101 1 20.03.2030 ", "700101 4 05.04.2030 "}));
    // Only the municipality, Senica, district 7, tp_bez t and obcansr t remain; the address parts
    // are NULL.
    QCOMPARE(SchemaTestSupport::value(m_dm->RAConnection(), vydanie("700101")), QStringLiteral("Preukazová;Senica;7;t;t"));
    QCOMPARE(m_dm->Current_DatumVolby, QDate(2030, 3, 20));
    // The field takes two digits; the check itself refuses a larger number.
    QString okrsok = QStringLiteral("100"), sprava;
    // kontrolaOkrsku is called without an editor: "100" fails with the 1 to 99 message.
    QVERIFY(!TfVPreukazDetail::kontrolaOkrsku(okrsok, sprava));
    QCOMPARE(sprava, QStringLiteral("Číslo okrsku zadajte od 1 do 99 !"));
}

void tst_VPreukaz::editorAddress()
{
    // The PČD button fills the address from the picked one; unticking "TP len v obci" brings back its
    // part and street.
    exec(QStringList{"DELETE FROM vpreukaz"} + kHudec
         + QStringList{"INSERT INTO ulice(idulica, nazulica, typu, idcobce, lenaco) VALUES ('0002', 'Nová', 'U', '0001', true)",
                       "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, cisorien, pcd, psc, okrsok) VALUES"
                       " ('524322', '0001', 55, '0002', 9, '55', '900 02', 1)"});
    // The id of the new address, house 55 on Nová.
    const int id = SchemaTestSupport::value(m_dm->RAConnection(), "SELECT idadresa FROM adresy WHERE cisdomu = 55").toInt();
    auto d = editor();
    int picked = 0;
    // The hook stands in for the address list: it answers only TfAdresyZozn and sets Current_PCD
    // and Current_IdAdr as a pick would. Any other dialog is rejected.
    ModalRunner::setHook([&](QDialog *dialog) {
        if (!qobject_cast<TfAdresyZozn *>(dialog))
            return int(QDialog::Rejected);
        ++picked;
        m_dm->Current_PCD = QStringLiteral("55");
        m_dm->Current_IdAdr = id;
        return int(QDialog::Accepted);
    });
    d->EditDadozPCDClickButton();
    ModalRunner::setHook({});
    QCOMPARE(picked, 1);
    // The whole address comes from the picked one: no orientation letter, part Stred, municipality
    // Preukazová.
    QCOMPARE((QStringList{d->EditDadozPCD->text(), d->AComboBoxNazUlica->currentText(), d->EditDadozCisDomu->text(),
                          d->EditDadozCisOrien->text(), d->EditDadozCisOrienZn->text(), d->AComboBoxCObce->currentText(),
                          d->EditDadozPSC->text(), d->EditDadozObec->text()}),
             (QStringList{"55", "Nová", "55", "9", "", "Stred", "900 02", "Preukazová"}));
    // The changed address enables saving.
    QVERIFY(d->btnUloz->isEnabled());
    // Ticking empties the street; unticking restores the picked address's street and part.
    d->CheckBoxTPvObci->click();
    QVERIFY(d->AComboBoxNazUlica->currentText().isEmpty());
    d->CheckBoxTPvObci->click();
    QCOMPARE(d->AComboBoxNazUlica->currentText(), QStringLiteral("Nová"));
    QCOMPARE(d->AComboBoxCObce->currentText(), QStringLiteral("Stred"));
}

void tst_VPreukaz::editorCloseAsksAgain()
{
    // A failed save keeps the form open; the close box asks again; an untouched record closes at once.
    exec(QStringList{"DELETE FROM vpreukaz"} + kHudec);
    // init leaves questions as they are, so they are cleared here.
    m_dialogs->questions.clear();
    auto d = editor();
    // An untouched record closes at once, without a question.
    d->close();
    QVERIFY(!d->isVisible());
    QCOMPARE(m_dialogs->questions, QStringList());
    d = editor();
    type(d->EditDadozOkrsok, "0");
    // District 0 fails on saving, and the editor stays open.
    d->btnUlozitClick();
    QVERIFY(d->isVisible());
    QCOMPARE(m_dialogs->errors, QStringList{"Číslo okrsku zadajte od 1 do 99 !"});
    // Cancel to the save question keeps the editor open; No closes it without saving, so the
    // register is unchanged.
    m_dialogs->answer = QMessageBox::Cancel;
    d->close();
    QVERIFY(d->isVisible());
    QCOMPARE(m_dialogs->questions, QStringList{"Uložiť prevedené zmeny ?"});
    m_dialogs->answer = QMessageBox::No;
    d->close();
    QVERIFY(!d->isVisible());
    QCOMPARE(certificates(), (QStringList{"700101 1 15.03.2030 12", "700101 4 05.04.2030 "}));
}

void tst_VPreukaz::printDialogChoices()
{
    // The clerk and the template choice: defaults, the minority template only with minority names,
    // and nothing written by the application print or for an empty clerk.
    IniFile ini(Installation::lindarIni());
    // The clerk name and Oznamenia_SkMen 2 are written before any print dialog opens; the checks
    // below read Preukaz_SkMen.
    ini.load();
    ini.setValue("UPSVaR", "Meno", "Úradníčka");
    ini.setInt("Volby", "Oznamenia_SkMen", 2);
    ini.save();
    m_dm->Mensiny = true;
    // The print table is created empty.
    QVERIFY(VPreukazTemp::CreateTemporaryTable_VPreukaz(m_dm->RAConnection()));
    {
        TfVPreukazPrint p;
        p.bPreukaz = true;
        p.show();
        // The clerk name comes from UPSVaR/Meno.
        QCOMPARE(p.EditDadozMeno->text(), QStringLiteral("Úradníčka"));
        shot(&p, QStringLiteral("TfVPreukazPrint"));
        // With minorities, the certificate print offers two templates, the second being
        // VPreukaz_Men.pts.
        QCOMPARE(p.AComboBoxPredloha->count(), 2);
        QCOMPARE(p.AComboBoxPredloha->currentIndex(), 0);
        p.AComboBoxPredloha->setCurrentIndex(1);
        QCOMPARE(p.PanelPredloha->text(), QStringLiteral("REPORT\\VPreukaz_Men.pts"));
        // With a blank minority name, the fourth parameter falls back to "Preukazová".
        m_dm->DetailNazMen = QStringLiteral("  ");
        p.priprav();
        QCOMPARE(m_dm->sestava()->Parametry, (QStringList{"Preukazová", "Preukazovej", "Úradníčka", "Preukazová"}));
        // The print table is empty: nothing to preview.
        int shown = 0;
        // Counts dialogs; with the print table empty, the preview stops before any dialog and
        // shows "Zoznam je prázdny".
        ModalRunner::setHook([&](QDialog *) { return ++shown; });
        p.btnPreviewClick();
        ModalRunner::setHook({});
        QCOMPARE(shown, 0);
        QCOMPARE(m_dialogs->infos, QStringList{"Zoznam je prázdny"});
        // Accepting with an empty clerk saves template index 1 as Preukaz_SkMen but writes no
        // Preukaz_Vydal.
        p.EditDadozMeno->clear();
        p.accept();
    }
    ini.load();
    QCOMPARE(ini.intValue("Volby", "Preukaz_SkMen", -1), 1);
    QVERIFY(!ini.contains("Volby", "Preukaz_Vydal"));
    {
        TfVPreukazPrint p;
        // Without bPreukaz, the dialog offers three templates, starts on the application and hides
        // the issuer panel.
        p.show();
        QCOMPARE(p.AComboBoxPredloha->count(), 3);
        QCOMPARE(p.AComboBoxPredloha->currentText(), QStringLiteral("Žiadosť o vydanie hlasovacieho preukazu"));
        QVERIFY(p.PanelPodPreukazVydal->isHidden());
        p.AComboBoxPredloha->setCurrentIndex(2);
        p.accept();
    }
    m_dm->Mensiny = false;
    {
        // Without minorities there is a single template; rejecting still saves the clerk name
        // "Vydavateľ".
        TfVPreukazPrint p;
        p.bPreukaz = true;
        p.show();
        QCOMPARE(p.AComboBoxPredloha->count(), 1);
        QCOMPARE(p.AComboBoxPredloha->currentIndex(), 0);
        p.EditDadozMeno->setText("Vydavateľ");
        p.reject();
    }
    ini.load();
    QCOMPARE(ini.value("Volby", "Preukaz_Vydal"), QStringLiteral("Vydavateľ"));
    // Drops the print table.
    QVERIFY(VPreukazTemp::VymazTemp_NoIndex(m_dm->RAConnection()));
    QCOMPARE(ini.intValue("Volby", "Preukaz_SkMen", -1), 0);
}

void tst_VPreukaz::applicationsInGridOrder()
{
    // Three ticked rows give three applications in the order the grid shows them; the print table
    // is gone afterwards.
    m_form->Druh_Volieb = 2;
    // Kind 2 opens in All mode with all six certificates.
    m_form->Datum_Volieb = QStringLiteral("29.10.2022");
    TfVPreukazGrid g;
    g.show();
    g.titleClick(0);   // descending: Emeš, Dudáš, Cibuľa, Beňo, Adam, Adam
    GridModel &m = *g.frSMDBGrid1->SMDBGridDataSource;
    // Ticks rows 4, 0 and 2, i.e. Adam, Emeš and Cibuľa, in that order of ticking.
    m.setTicked(4, true);
    m.setTicked(0, true);
    m.setTicked(2, true);
    // tlacPreukazy(false) opens the application print dialog; the callback shows it and starts its
    // preview, which the same hook turns into the single PDF.
    const QStringList texts = previews([&] { g.tlacPreukazy(false); }, [](QDialog *d) {
        if (auto *p = qobject_cast<TfVPreukazPrint *>(d)) {
            QCOMPARE(p->windowTitle(), QStringLiteral("Žiadosť o vydanie hlasovacieho preukazu"));
            p->show();
            p->btnPreviewClick();
        }
    });
    QVERIFY2(texts.size() == 1, qPrintable((m_dialogs->errors + m_dialogs->infos).join('\n')));
    const QString text = texts.first();
    // One page per ticked application, printed in grid order Emeš, Cibuľa, Adam whatever the tick
    // order.
    QVERIFY2(text.endsWith("[pages 3]"), qPrintable(text));
    const qsizetype emes = text.indexOf("Ola Emeš"), cibula = text.indexOf("Eva Cibuľa"), adam = text.indexOf("Ján Adam");
    QVERIFY2(emes >= 0 && emes < cibula && cibula < adam, qPrintable(text));
    QVERIFY(!text.contains("Dudáš") && !text.contains("Beňo"));
    QSqlQuery q(m_dm->RAConnection());
    // to_regclass gives NULL once pg_temp.temp01 no longer exists.
    QVERIFY(q.exec("SELECT to_regclass('pg_temp.temp01') IS NULL") && q.next() && q.value(0).toBool());
}

void tst_VPreukaz::listCountsOnlySeveral()
{
    // The list of all certificates: one block per election, the count line only under the two
    // elections with two certificates.
    m_form->Druh_Volieb = 2;
    m_form->Datum_Volieb = QStringLiteral("29.10.2022");
    m_form->Predlohy = false;
    TfVPreukazGrid g;
    g.show();
    // All six certificates in one list, in four election blocks: municipal, national council, then
    // the two presidential rounds.
    const QStringList texts = previews([&] { g.mnuTlacZoznamClick(); });
    QCOMPARE(texts.size(), 1);
    const QString text = texts.first();
    // Only the national council and the second presidential round have two certificates, so
    // exactly two count lines appear, both with 2.
    QCOMPARE(text.count("Počet vydaných preukazov: 2"), 2);
    QCOMPARE(text.count("Počet vydaných preukazov"), 2);
    const qsizetype komunalne = text.indexOf("samosprávy obcí"), nrsr = text.indexOf("Národnej rady"),
                    prvy = text.indexOf("16.03.2024"), druhy = text.indexOf("30.03.2024");
    // The blocks come in date order: municipal 2022, national council 2023, then the presidential
    // rounds of 16.03 and 30.03.2024.
    QVERIFY2(komunalne >= 0 && komunalne < nrsr && nrsr < prvy && prvy < druhy, qPrintable(text));
    QCOMPARE(m_dialogs->errors, QStringList());
}

QTEST_MAIN(tst_VPreukaz)
#include "tst_VPreukaz.moc"
