/*
 * Tests TfZoznamVolicov, the print setup for a district's voter list, over an address session
 * whose rows return to registerRows before each test, while init also resets the main window's
 * ZoznVol_* options and the data module's detail fields. listed runs SetfDMSestava, which builds
 * the report's data source, and reads back its sorted RC1 values, or "stopped" when the build
 * refuses. Previews go through ModalRunner hooks; the session records info and error messages,
 * cleared in init so tests can compare whole lists. Templates are copied from the source tree into
 * the fresh root before the session opens.
 */
#include "AddressTestSupport.h"
#include "ModalRunner.h"
#include "PdfCheck.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TfZoznamVolicov.h"
#include "VoterTestData.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace VoterTestData;

// The printed voters' list: who is on it by kind and boxes, the template chosen, the checks
// before printing and the blank form.
class tst_ZoznamVolicov : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void listedVoters_data();
    void listedVoters();
    void templateByOptions();
    void optionsGoBackToMainWindow();
    void checksBeforePrinting();
    void blankListPrintsNoName();
    void emptyDistrictSaysSo();

private:
    QStringList listed(TfZoznamVolicov &form)
    {
        // stop starts true and is only cleared by a build that goes ahead, so a refused build
        // returns "stopped" instead of a stale data source.
        bool stop = true;
        form.SetfDMSestava(stop);
        if (stop)
            return {QStringLiteral("stopped")};
        const ReportData *data = m_dm->sestava()->dataSource().get();
        QStringList rc;
        for (int r = 0; r < data->rowCount(); ++r)
            rc << data->value(r, data->column(QStringLiteral("RC1"))).toString().trimmed();
        rc.sort();
        return rc;
    }
    // QVERIFY2 inside this helper returns only from the helper, so a failed statement reports but
    // the calling test carries on.
    void run(const QStringList &sql)
    {
        QString error;
        QVERIFY2(m_session.run(sql, &error), qPrintable(error));
    }

    QTemporaryDir m_root;
    AddressTestSession m_session;
    TfDM *m_dm = nullptr;
    TMainForm *m_form = nullptr;
};

void tst_ZoznamVolicov::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QVERIFY(copyTemplates(QStringLiteral(LINDAR_SOURCE_DIR), m_root.path()));
    QString error;
    QVERIFY2(m_session.open(kObec, kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_form = m_session.form;
}

void tst_ZoznamVolicov::cleanupTestCase()
{
    ModalRunner::setHook({});
    m_session.close(kObec);
    QString error;
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);
}

void tst_ZoznamVolicov::init()
{
    run(registerRows());
    // DetailStatut, DetailNazov and Datum_Volieb reappear as the first, second and fourth entries
    // of Parametry checked in listedVoters.
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailNazov = QStringLiteral("Volebná");
    m_dm->PrazdnyZoznVol = false;
    m_form->Datum_Volieb = kDen.toString(QStringLiteral("dd.MM.yyyy"));
    m_form->ZoznVol_Trest = true;
    m_form->ZoznVol_Preukaz = true;
    m_form->ZoznVol_UlicnyZV = false;
    m_form->ZoznVol_TrieditId = 0;
    m_form->ZoznVol_Podpis = true;
    m_form->ZoznVol_Vyska = false;
    m_form->ZoznVol_Sirka = true;
    // Cleared so each test can compare the whole message list.
    m_session.dialogs->infos.clear();
    m_session.dialogs->errors.clear();
}

void tst_ZoznamVolicov::listedVoters_data()
{
    QTest::addColumn<int>("druh");
    QTest::addColumn<bool>("trest");
    QTest::addColumn<bool>("preukaz");
    QTest::addColumn<QStringList>("voters");
    // A (125615) turns 18 on the day; B a day later never shows. C: Trest 2, E: Trest 1,
    // F: no legal capacity, G: a registered foreigner, H (700101) holds a certificate of kinds 1
    // and 5 for the day (none is issued for municipal elections), C one for another day.
    QTest::newRow("municipal, sentenced left out") << 2 << false << true
                                                  << QStringList{"125615", "700101", "750101", "800102", "800103"};
    QTest::newRow("municipal, sentenced shown") << 2 << true << true
                                                << QStringList{"125615", "700101", "750101", "800101", "800102", "800103"};
    QTest::newRow("national, certificates left out") << 1 << false << false
                                                     << QStringList{"125615", "800101", "800102", "800103"};
    QTest::newRow("national, certificates shown") << 1 << false << true
                                                  << QStringList{"125615", "700101", "800101", "800102", "800103"};
    // Sentenced voters are shown here, yet 800103 (NevoliEP set) and the foreigner 750101 are
    // still missing.
    QTest::newRow("European, NevoliEP never") << 5 << true << true << QStringList{"125615", "700101", "800101", "800102"};
}

void tst_ZoznamVolicov::listedVoters()
{
    QFETCH(int, druh);
    QFETCH(bool, trest);
    QFETCH(bool, preukaz);
    QFETCH(QStringList, voters);
    // 800101's certificate is dated seven days before kDen, so only 700101's two certificates
    // count for the day.
    QStringList rows = voterH();
    rows << certificate("700101", "0007", 1, kDen) << certificate("700101", "0007", 5, kDen)
         << certificate("800101", "0003", 1, kDen.addDays(-7))
         << QStringLiteral("UPDATE tp SET nevoliep = true WHERE rc1 = '800103'");
    run(rows);
    m_form->Druh_Volieb = druh;
    m_form->ZoznVol_Trest = trest;
    m_form->ZoznVol_Preukaz = preukaz;
    TfZoznamVolicov form;
    form.FormShow();
    QCOMPARE(form.AComboBoxOkrsok->currentText(), QStringLiteral("1"));
    // The sentenced box is enabled only for kinds 2, 3 and 7, and the certificate group is shown
    // for every kind but 2.
    QCOMPARE(form.chkTrest->isEnabled(), druh == 2 || druh == 3 || druh == 7);
    QCOMPARE(form.GroupBoxPreukaz->isVisibleTo(&form), druh != 2);
    QCOMPARE(listed(form), voters);
    // The third entry is "0" for each row here.
    QCOMPARE(m_dm->sestava()->Parametry, (QStringList{"Obec", "Volebná", "0", "15.06.2030"}));
}

void tst_ZoznamVolicov::templateByOptions()
{
    m_form->Druh_Volieb = 1;
    TfZoznamVolicov form;
    form.FormShow();
    // Sort by street, street list, upright signature.
    form.AComboBoxSort->setCurrentIndex(2);
    QVERIFY(form.chkZoznam->isEnabled());
    form.chkZoznam->click();
    form.rbVyska->click();
    // Worked name: ZoznVolU for the street list, V1 for kind 1 and _PV for the upright signature.
    QCOMPARE(form.PanelPredloha->text(), QStringLiteral("REPORT\\ZoznVolU_V1_PV.pts"));
    // Another order unticks and disables the street list.
    form.AComboBoxSort->setCurrentIndex(1);
    QVERIFY(!form.chkZoznam->isEnabled());
    QVERIFY(!form.chkZoznam->isChecked());
    QCOMPARE(form.PanelPredloha->text(), QStringLiteral("REPORT\\ZoznVol_V1_PV.pts"));
    // Without the signature no orientation; ticking it again restores the upright one.
    form.chkPodpis->click();
    QCOMPARE(form.PanelPredloha->text(), QStringLiteral("REPORT\\ZoznVol_V1.pts"));
    QVERIFY(!form.rbVyska->isEnabled());
    form.chkPodpis->click();
    QCOMPARE(form.PanelPredloha->text(), QStringLiteral("REPORT\\ZoznVol_V1_PV.pts"));
    // Nothing remembered: landscape.
    form.bVyska = form.bSirka = false;
    form.chkPodpis->click();
    form.bVyska = form.bSirka = false;
    form.chkPodpis->click();
    QCOMPARE(form.PanelPredloha->text(), QStringLiteral("REPORT\\ZoznVol_V1_PS.pts"));
}

void tst_ZoznamVolicov::optionsGoBackToMainWindow()
{
    m_form->Druh_Volieb = 4;
    m_form->ZoznVol_Trest = false;   // not a kind with the box: shown ticked and saved so
    m_form->ZoznVol_TrieditId = 7;   // out of range: the first order
    TfZoznamVolicov form;
    form.FormShow();
    // The stored order 7 is out of range, so the combo falls back to index 0.
    QCOMPARE(form.AComboBoxSort->currentIndex(), 0);
    QVERIFY(form.chkTrest->isChecked());
    // The header is built from kind 4 and the main window's date.
    QCOMPARE(form.PanelHlavicka->text(), QStringLiteral("Voľby prezidenta SR dňa 15.06.2030"));
    form.AComboBoxSort->setCurrentIndex(1);
    form.chkPreukaz->setChecked(false);
    form.chkPodpis->click();
    // Closing rejected still writes the options back: Trest ticked, Preukaz and Podpis off, order
    // 1, and Sirka kept from init.
    form.done(QDialog::Rejected);
    QVERIFY(m_form->ZoznVol_Trest);
    QVERIFY(!m_form->ZoznVol_Preukaz);
    QVERIFY(!m_form->ZoznVol_Podpis);
    QCOMPARE(m_form->ZoznVol_TrieditId, 1);
    QVERIFY(m_form->ZoznVol_Sirka);

    // Another kind closes the form without a message.
    m_form->Druh_Volieb = 0;
    TfZoznamVolicov none;
    none.FormShow();
    QVERIFY(none.closeRequested());
    QVERIFY(m_session.dialogs->infos.isEmpty());
}

void tst_ZoznamVolicov::checksBeforePrinting()
{
    m_form->Druh_Volieb = 2;
    TfZoznamVolicov form;
    form.FormShow();
    // Index -1 leaves no district, so the build stops with a message and the preview button is
    // disabled.
    form.AComboBoxOkrsok->setCurrentIndex(-1);
    bool stop = false;
    form.SetfDMSestava(stop);
    QVERIFY(stop);
    QCOMPARE(m_session.dialogs->infos, QStringList{"Číslo okrsku nie je nastavené !"});
    QVERIFY(!form.btnPreview->isEnabled());
    // stop is not reset here; only the new last message shows the second check.
    form.AComboBoxSort->setCurrentIndex(-1);
    form.SetfDMSestava(stop);
    QCOMPARE(m_session.dialogs->infos.last(), QStringLiteral("Triedenie zoznamu nie je nastavené !"));
}

void tst_ZoznamVolicov::blankListPrintsNoName()
{
    // House 20 stands on a place without a street name: its address prints without a comma.
    // Hlavná 1A (house 40) lists after Hlavná 1: a missing letter comes first.
    run({"INSERT INTO ulice(idulica, nazulica, typu, idcobce, lenaco) VALUES ('0003', '', 'U', '0001', false)",
         "UPDATE adresy SET idulice = '0003', cisorien = NULL WHERE cisdomu = 20",
         "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, pcd, okrsok) VALUES"
         " ('524343', '0001', 40, '0001', 1, 'A', '4', 1)",
         person("700101", "0007", "Hudec", "Hugo", "1970-01-01"), tp("700101", "0007", 40)});
    // Kind 1, street order and the street list ticked, so both prints use a ZoznVolU template.
    m_form->Druh_Volieb = 1;
    TfZoznamVolicov form;
    form.FormShow();
    form.AComboBoxSort->setCurrentIndex(2);
    form.chkZoznam->click();
    QTemporaryDir dir;
    int previews = 0;
    QString blank, full;
    // Each preview exports the prepared layout to its own PDF (z1, z2) and keeps its flattened
    // text: the first in blank, the second in full.
    ModalRunner::setHook([&](QDialog *) {
        ++previews;
        const QString pdf = dir.filePath(QStringLiteral("z%1.pdf").arg(previews));
        ReportPainter::exportPdf(*m_dm->sestava()->prepareLayout(), pdf);
        (previews == 1 ? blank : full) = PdfCheck::flat(pdf);
        return int(QDialog::Accepted);
    });
    // The blank list must print first, because the hook stores preview 1 as blank.
    form.mnuPrazdnyZoznam->trigger();
    form.mnuZoznam->trigger();
    ModalRunner::setHook({});
    QCOMPARE(previews, 2);
    // The blank list carries the district heading but no voter names.
    QVERIFY2(blank.contains(QStringLiteral("Volebný okrsok č. 1")), qPrintable(blank));
    QVERIFY2(!blank.contains(QStringLiteral("Ára")) && !blank.contains(QStringLiteral("Eliáš")), qPrintable(blank));
    QVERIFY2(full.contains(QStringLiteral("Ára Anna")) && full.contains(QStringLiteral("Hlavná 1, Centrum 10")), qPrintable(full));
    // House 20's street has an empty name, so "Centrum 20" prints with no comma after it.
    QVERIFY2(full.contains(QStringLiteral("Centrum 20")) && !full.contains(QStringLiteral("Centrum 20,")), qPrintable(full));
    // Same street and number: the letterless 1 lists before 1A.
    QVERIFY2(full.indexOf(QStringLiteral("Hlavná 1, Centrum 10")) < full.indexOf(QStringLiteral("Hlavná 1A, Centrum 40")),
             qPrintable(full));
    // The blank-list flag is back to false after both prints.
    QVERIFY(!m_dm->PrazdnyZoznVol);
}

void tst_ZoznamVolicov::emptyDistrictSaysSo()
{
    // A local referendum offers district 1 (the municipal view has the foreigner G) but lists
    // citizens only; with every citizen of the district gone the list is empty.
    run({"DELETE FROM tp WHERE idadresa IN (SELECT idadresa FROM adresy WHERE okrsok = 1)"});
    m_form->Druh_Volieb = 7;
    TfZoznamVolicov form;
    form.FormShow();
    QCOMPARE(form.AComboBoxOkrsok->currentText(), QStringLiteral("1"));
    int previews = 0;
    // The hook counts previews; the empty list must stop before any opens.
    ModalRunner::setHook([&](QDialog *) { return ++previews; });
    form.btnPreview->click();
    ModalRunner::setHook({});
    QCOMPARE(previews, 0);
    // The only info message is the empty-list notice.
    QCOMPARE(m_session.dialogs->infos, QStringList{"Zoznam je prázdny"});
}

QTEST_MAIN(tst_ZoznamVolicov)
#include "tst_ZoznamVolicov.moc"
