/*
 * Tests the main menu's four direct prints against a fixture municipality seeded with seven
 * persons (A–G). initTestCase builds a temporary root with the report templates copied in, points
 * the report engine at it and pins "today". init resets the main form before each test. Some tests
 * run the statement from PriameTlace::prikaz straight through PrehladySql::citaj and check its
 * columns and rows. Others call PriameTlace::spusti with a ModalRunner hook that answers every
 * modal dialog, records the report's rows and parameters, saves the preview as PDF and rejects it,
 * so the print returns with no user input.
 */
#include "Installation.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "PdfCheck.h"
#include "PriameTlace.h"
#include "PrintAkcie.h"
#include "ReportData.h"
#include "ReportPreviewDialog.h"
#include "Sestava.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfDadozForm.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main menu's four direct prints over a small municipality: who the voters' prints list,
// the addresses of the permanent-and-temporary list, the columns of every statement and what a
// print shows or reports.
class tst_PriameTlace : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // Each *_data slot supplies rows to the slot of the same name, and QTest runs that slot once
    // per row.
    void statementColumns_data();
    void statementColumns();
    void votersWithoutAddress_data();
    void votersWithoutAddress();
    void votersPrintedForMunicipalElection();
    void permanentAddressEmptyWithoutAddress();
    void permanentVotersList();
    void dialogForTemplateEditors();
    void failedStatement();

private:
    // Runs a print whose preview is answered by saving its pages as PDF; returns their text.
    QString printed(PriameTlace::Druh druh);
    // Holds DEFAULT/REPORT with the copied templates and the print.pdf written by printed(); the
    // directory goes away with the test object.
    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Owned here and deleted in cleanupTestCase; init empties its infos and errors lists so each
    // test sees only its own messages.
    RecordingDialogs *m_dialogs = nullptr;
    // Keeps a shared pointer to the rows, so they can still be checked after the report drops its
    // own reference when the print ends.
    std::shared_ptr<ReportData> m_rows;     // the report's rows while the last preview was open
    QStringList m_params;                   // and its parameters
};

namespace {

// The fixture's municipality code, also set as DetailId and used in kCodeLists.
const QString kKod = QStringLiteral("599049");
// A, born 2008-11-14, is 18 on kVolby but not on kDnes, and B, born 2008-11-15, turns 18 the day
// after the election; the tests rely on both boundaries.
const QDate kDnes(2026, 6, 1);
const QDate kVolby(2026, 11, 14);

// Deletes any existing row for the code before inserting it, so the insert cannot collide with a
// row that is already there.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '599049'",
    "INSERT INTO obce(idobce, nazpls) VALUES ('599049', 'Skúšobná')",
};

// Address 1 is the office's (district 1, polling station "Kultúrny dom"), address 2 a house on
// Školská. Persons:
//  A 081114/0011 citizen, residence on the municipality only, 18 on election day
//  B 081115/0012 citizen, on the municipality only, 18 the day after the election
//  C 800101/0013 foreigner on the municipality only, registered for municipal elections
//  D 810101/0014 foreigner on the municipality only, registered for the European Parliament
//  E 700101/0015 citizen at Školská 5, temporary residence at the office's address, flat 7
//  F 750101/0016 citizen on the municipality only (flat "3" left on the record), temporary
//                residence at Školská 5
//  G 820101/0017 citizen without a recorded citizenship, on the municipality only
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa) VALUES ('599049', 1)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Skúšobná', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001'), ('0002', 'Školská', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc, okrsok) VALUES"
    " (1, '599049', '0001', 1, '0001', 1, '08271', 1), (2, '599049', '0001', 20, '0002', 5, '08271', 1)",
    "INSERT INTO okrsky(okrsok, nazvolm, idadresa) VALUES (1, 'Kultúrny dom', 1)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, titulpred, datnar, obcansr, statobc, tp, pp, ctp) VALUES"
    " ('081114', '0011', 'Adamec', 'Andrej', NULL, '2008-11-14', true, NULL, true, false, false),"
    " ('081115', '0012', 'Bielik', 'Boris', NULL, '2008-11-15', true, NULL, true, false, false),"
    " ('800101', '0013', 'Cudzinec', 'Cyril', NULL, '1980-01-01', false, 'Česká republika', false, false, true),"
    " ('810101', '0014', 'Dvořák', 'Dušan', NULL, '1981-01-01', false, 'Poľská republika', false, false, true),"
    " ('700101', '0015', 'Erdős', 'Emil', ' Ing. ', '1970-01-01', true, NULL, true, true, false),"
    " ('750101', '0016', 'Fabián', 'František', NULL, '1975-01-01', true, NULL, true, true, false),"
    " ('820101', '0017', 'Gábor', 'Gejza', NULL, '1982-01-01', NULL, NULL, true, false, false)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl) VALUES"
    " ('081114', '0011', 1, NULL, true, '2008-12-01'),"
    " ('081115', '0012', 1, NULL, true, '2008-12-01'),"
    " ('700101', '0015', 2, '12', false, '2000-01-01'),"
    " ('750101', '0016', 1, '3', true, '2000-01-01'),"
    " ('820101', '0017', 1, NULL, true, '2000-01-01')",
    "INSERT INTO ctp(rc1, rc2, idadresa, tp_bez, volby, volbyep) VALUES"
    " ('800101', '0013', 1, true, true, false), ('810101', '0014', 1, true, false, true)",
    "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('700101', '0015', 1, '7', '2020-01-01'),"
    " ('750101', '0016', 2, NULL, '2020-01-01')",
    "SET session_replication_role = DEFAULT",
};

// Reads every row of one named column as text, with NULL becoming an empty string and the rest
// trimmed; E's stored " Ing. " therefore compares as "Ing.".
QStringList column(const ReportData &data, const char *name)
{
    QStringList values;
    const int c = data.column(QLatin1String(name));
    for (int r = 0; r < data.rowCount(); ++r) {
        const QVariant v = data.value(r, c);
        values << (v.isNull() ? QString() : v.toString().trimmed());
    }
    return values;
}

// Election kind plus the fixed election date and today; kinds 1 to 5 are the rows of
// votersWithoutAddress_data, and 2 is the municipal election the form uses.
PriameTlace::Volby volby(int druh)
{
    return {druh, kVolby, kDnes};
}

} // namespace

void tst_PriameTlace::initTestCase()
{
    // The fresh root must exist before templates are copied into it and before the report engine
    // is pointed at it.
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    QDir root(m_root.path());
    // Copies the four templates from the source tree; a failed copy aborts the whole test case,
    // because every later print would lack its template.
    QVERIFY(root.mkpath(QStringLiteral("DEFAULT/REPORT")));
    for (const char *name : {"volici-bez-adresy.pts", "pocet-podla-domov.pts", "tp-pp.pts", "staly-zoznam.pts"})
        QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/") + QLatin1String(name),
                            root.filePath(QStringLiteral("DEFAULT/REPORT/") + QLatin1String(name))));
    fDM->sestava()->setRoot(m_root.path());
    // DetailId is set before GetLocalParams is called. DetailStatut and DetailNazov then reappear
    // as the first two report parameters, "Obec" and "Skúšobná".
    m_fixture->dm->DetailId = kKod;
    m_fixture->dm->GetLocalParams();
    m_fixture->dm->DetailStatut = QStringLiteral("Obec");
    m_fixture->dm->DetailNazov = QStringLiteral("Skúšobná");
    // Pins the date the prints count ages from, so the permanent list excludes A no matter when
    // the tests run.
    PrintAkcie::dnes = [] { return kDnes; };
}

void tst_PriameTlace::cleanupTestCase()
{
    // The hook is cleared first and the fixture is reset before the dialogs are deleted.
    ModalRunner::setHook({});
    m_fixture.reset();
    delete m_dialogs;
}

void tst_PriameTlace::init()
{
    // Tests change the form (Volby_CisByt off, Predlohy on), so every field they rely on is
    // restored here rather than left from the previous test.
    m_dialogs->infos.clear();
    m_dialogs->errors.clear();
    m_rows.reset();
    m_params.clear();
    TMainForm *main = m_fixture->form;
    main->Predlohy = false;
    main->User_isPower = true;
    main->Druh_Volieb = 2;
    // The election date is stored on the form as dd.MM.yyyy text, so kVolby becomes "14.11.2026".
    main->Datum_Volieb = kVolby.toString(QStringLiteral("dd.MM.yyyy"));
    main->Volby_CisByt = true;
}

QString tst_PriameTlace::printed(PriameTlace::Druh druh)
{
    const QString pdf = QDir(m_root.path()).filePath(QStringLiteral("print.pdf"));
    // Removing the old PDF means its existence afterwards proves a preview was actually shown
    // during this run.
    QFile::remove(pdf);
    // Runs for every modal dialog the print opens. It records the data source and parameters,
    // saves a PDF only when the dialog is a ReportPreviewDialog, and returns Rejected so nothing
    // is sent to a printer.
    ModalRunner::setHook([this, pdf](QDialog *dialog) {
        m_rows = fDM->sestava()->dataSource();
        m_params = fDM->sestava()->Parametry;
        if (auto *preview = qobject_cast<ReportPreviewDialog *>(dialog))
            preview->savePdf(pdf);
        // Screenshots are named after the part of ReportName after its last backslash, so
        // "REPORT\staly-zoznam.pts" becomes "staly-zoznam.pts.png".
        if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS")) {
            dialog->resize(900, 700);
            dialog->grab().save(QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS"))
                                    .filePath(fDM->sestava()->ReportName.section('\\', -1) + QStringLiteral(".png")));
        }
        return int(QDialog::Rejected);
    });
    PriameTlace::spusti(druh, m_fixture->form);
    // Cleared so that dialogs opened by later code are not answered by this hook.
    ModalRunner::setHook({});
    // An empty string means no preview was reached, as in failedStatement.
    return QFile::exists(pdf) ? PdfCheck::flat(pdf) : QString();
}

void tst_PriameTlace::statementColumns_data()
{
    QTest::addColumn<int>("druh");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("rows");
    // The column lists are exact and ordered. The row counts come from the fixture: A, C, F and G
    // for the municipal election; both addresses; E and F, who both have temporary residence; and
    // C, E, F and G.
    QTest::newRow("voters without address")
        << int(PriameTlace::Druh::VoliciBezAdresy)
        << QStringList{"Pr_Meno", "RC1", "RC2", "RC", "TP_Bez", "CObce_Obec", "CisDomu", "Adresa", "TrPor", "NazUlica",
                       "CisOrien", "CisOrienZn", "NazCObce", "IdCObce", "IdUlice", "PSC", "PCD", "Obec", "Okres", "CisByt",
                       "CisBytI", "IdAdresa", "Priezv", "Meno", "TitulPred", "TitulZa", "Rodeny", "DatNar", "Svojpravny",
                       "Trest", "ObcanSR", "ObcanEU", "StatObc", "Okrsok", "NazVolM", "VM_Obec", "VM_IdCObce", "VM_Cast",
                       "VM_IdUlica", "VM_Ulica", "VM_CisDomu", "VM_CisOrien", "VM_CisOrienZn", "VM_PSC", "VM_Adresa", "Karta", "Volby",
                       "VolbyEP", "NevoliEP"}
        << 4;
    QTest::newRow("count by house")
        << int(PriameTlace::Druh::PocetPodlaDomov)
        << QStringList{"IdAdresa", "IdObce", "Obec", "IdCObce", "NazCObce", "TrPor", "CisDomu", "IdUlice", "NazUlica",
                       "CisOrien", "CisOrienZn", "PCD", "PSC", "PocetTP", "PocetPP"}
        << 2;
    QTest::newRow("permanent and temporary")
        << int(PriameTlace::Druh::TpPp)
        << QStringList{"Priezv", "Meno", "TitulPred", "TitulZa", "DatNar", "RC1", "RC2", "TP_CisDomu", "TP_NazUlica",
                       "TP_CisOrien", "TP_CisOrienZn", "TP_NazCObce", "TP_CisByt", "TP_Obec", "PP_CisDomu", "PP_NazUlica",
                       "PP_CisOrien", "PP_CisOrienZn", "PP_NazCObce", "PP_CisByt", "PP_Obec"}
        << 2;
    QTest::newRow("permanent voters")
        << int(PriameTlace::Druh::StalyZoznam)
        << QStringList{"Pr_Meno", "RC1", "RC2", "RC", "TP_Bez", "CObce_Obec", "CisDomu", "Adresa", "TrPor", "NazUlica",
                       "CisOrien", "CisOrienZn", "NazCObce", "IdCObce", "IdUlice", "CisByt", "IdAdresa", "Obec", "PSC",
                       "Priezv", "Meno", "TitulPred", "TitulZa", "DatNar", "Svojpravny", "Trest", "ObcanSR", "ObcanEU",
                       "Okrsok", "Karta", "StatObc"}
        << 4;
}

void tst_PriameTlace::statementColumns()
{
    QFETCH(int, druh);
    QFETCH(QStringList, columns);
    QFETCH(int, rows);
    // Runs the statement alone, without a print, for the municipal election.
    const auto s = PriameTlace::prikaz(PriameTlace::Druh(druh), volby(2));
    const auto data = PrehladySql::citaj(fDM->RAConnection(), s);
    QCOMPARE(data->columnNames(), columns);
    QCOMPARE(data->rowCount(), rows);
}

void tst_PriameTlace::votersWithoutAddress_data()
{
    QTest::addColumn<int>("druh");
    QTest::addColumn<QStringList>("names");
    // Foreigners only where they vote; A is 18 on election day, B only the day after.
    QTest::newRow("parliament") << 1 << QStringList{"081114", "750101", "820101"};
    QTest::newRow("municipal") << 2 << QStringList{"081114", "800101", "750101", "820101"};
    QTest::newRow("regional") << 3 << QStringList{"081114", "800101", "750101", "820101"};
    QTest::newRow("president") << 4 << QStringList{"081114", "750101", "820101"};
    QTest::newRow("European Parliament") << 5 << QStringList{"081114", "810101", "750101", "820101"};
}

void tst_PriameTlace::votersWithoutAddress()
{
    QFETCH(int, druh);
    QFETCH(QStringList, names);
    const auto data = PrehladySql::citaj(fDM->RAConnection(),
                                         PriameTlace::prikaz(PriameTlace::Druh::VoliciBezAdresy, volby(druh)));
    // Order matters: C and D come before the citizens born earlier, so the comparison is against
    // the exact sequence.
    QCOMPARE(column(*data, "RC1"), names);
    // The polling station of the address the residence is kept at.
    QCOMPARE(column(*data, "NazVolM"), QStringList(names.size(), QStringLiteral("Kultúrny dom")));
}

void tst_PriameTlace::votersPrintedForMunicipalElection()
{
    // The form's election is municipal, so B (18 too late), D (registered only for the European
    // Parliament) and E (real address) must be absent.
    const QString text = printed(PriameTlace::Druh::VoliciBezAdresy);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('|')));
    QVERIFY2(text.contains(QStringLiteral("Zoznam voličov na trvalom pobyte len na obci")), qPrintable(text));
    for (const char *s : {"Adamec Andrej", "14.11.2008", "Cudzinec Cyril", "Česká republika", "Kultúrny dom", "Obec Skúšobná"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + " missing in " + text));
    for (const char *s : {"Bielik", "Dvořák", "Erdős"})
        QVERIFY2(!text.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + " printed in " + text));
    QCOMPARE(m_params, (QStringList{"Obec", "Skúšobná", "1"}));
    // The report lets go of the rows when the print ends.
    QVERIFY(!fDM->sestava()->dataSource());

    m_fixture->form->Volby_CisByt = false;
    printed(PriameTlace::Druh::VoliciBezAdresy);
    QCOMPARE(m_params, (QStringList{"Obec", "Skúšobná", "0"}));
}

void tst_PriameTlace::permanentAddressEmptyWithoutAddress()
{
    // The permanent-and-temporary list has only two parameters and no flag for flat numbers.
    const QString text = printed(PriameTlace::Druh::TpPp);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('|')));
    QVERIFY(m_rows);
    QCOMPARE(m_params, (QStringList{"Obec", "Skúšobná"}));
    const ReportData &d = *m_rows;
    // Only E and F have temporary residence, so they are the only rows.
    QCOMPARE(column(d, "Priezv"), (QStringList{"Erdős", "Fabián"}));
    QCOMPARE(column(d, "TitulPred"), (QStringList{"Ing.", ""}));
    // E lives at Školská 5 (house 20, flat 12); F's permanent residence is on the municipality
    // only: nothing of the office's address nor the flat left on the record, only the municipality.
    QCOMPARE(column(d, "TP_NazUlica"), (QStringList{"Školská", ""}));
    QCOMPARE(column(d, "TP_CisDomu"), (QStringList{"20", ""}));
    QCOMPARE(column(d, "TP_CisOrien"), (QStringList{"5", ""}));
    QCOMPARE(column(d, "TP_NazCObce"), (QStringList{"Skúšobná", ""}));
    QCOMPARE(column(d, "TP_CisByt"), (QStringList{"12", ""}));
    QCOMPARE(column(d, "TP_Obec"), (QStringList{"Skúšobná", "Skúšobná"}));
    QCOMPARE(column(d, "PP_NazUlica"), (QStringList{"Hlavná", "Školská"}));
    QCOMPARE(column(d, "PP_CisByt"), (QStringList{"7", ""}));
    for (const char *s : {"Erdős Emil", "Fabián František", "Školská 5", "Hlavná 1"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + " missing in " + text));
}

void tst_PriameTlace::permanentVotersList()
{
    // Citizens and the foreigner registered for municipal elections, 18 today (A is not yet).
    const QString text = printed(PriameTlace::Druh::StalyZoznam);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('|')));
    QVERIFY(m_rows);
    QCOMPARE(column(*m_rows, "RC1"), (QStringList{"800101", "700101", "750101", "820101"}));
    // Citizens get "Slovenská republika" even though statobc is NULL for every one of them, G
    // included, whose citizenship flag is NULL; C keeps his recorded state.
    QCOMPARE(column(*m_rows, "StatObc"),
             (QStringList{"Česká republika", "Slovenská republika", "Slovenská republika", "Slovenská republika"}));
    QCOMPARE(m_params, (QStringList{"Obec", "Skúšobná", "1"}));
    for (const char *s : {"Stály zoznam voličov", "Cudzinec Cyril", "Erdős Emil, Ing.", "Školská 5", "Slovenská republika"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + " missing in " + text));

    // The count by house: the residence on the municipality only is not a resident of the house.
    const QString houses = printed(PriameTlace::Druh::PocetPodlaDomov);
    QVERIFY(m_rows);
    // Address 1 counts 0 permanent residents although A, B, F and G have rows there, because those
    // rows are kept on the municipality only. Address 2 counts E. Each address has one temporary
    // resident: E at 1 and F at 2.
    QCOMPARE(column(*m_rows, "PocetTP"), (QStringList{"0", "1"}));
    QCOMPARE(column(*m_rows, "PocetPP"), (QStringList{"1", "1"}));
    QVERIFY2(houses.contains(QStringLiteral("Prehľad o počte obyvateľov podľa domov")), qPrintable(houses));
}

void tst_PriameTlace::dialogForTemplateEditors()
{
    // With template editing on, an editor gets the print dialog with the print's caption and help.
    m_fixture->form->Predlohy = true;
    QString caption, panel;
    int help = 0;
    ModalRunner::setHook([&](QDialog *dialog) {
        if (auto *form = qobject_cast<TfDadozForm *>(dialog)) {
            caption = form->windowTitle();
            help = form->property("helpContext").toInt();
            panel = fDM->sestava()->ReportName;
        }
        return int(QDialog::Rejected);
    });
    PriameTlace::spusti(PriameTlace::Druh::StalyZoznam, m_fixture->form);
    ModalRunner::setHook({});
    QCOMPARE(caption, QString("Stály zoznam voličov"));
    // The expected help context is taken as given by the print's configuration.
    QCOMPARE(help, 15600);
    QCOMPARE(panel, QString("REPORT\\staly-zoznam.pts"));
}

void tst_PriameTlace::failedStatement()
{
    // A dictionary without the view: the statement is shown, nothing is previewed.
    QSqlQuery q(fDM->RAConnection());
    // Renaming the view makes the count-by-house statement fail inside the database.
    QVERIFY(q.exec(QStringLiteral("ALTER VIEW v_Adresy_Pocty RENAME TO v_Adresy_Pocty_x")));
    const QString text = printed(PriameTlace::Druh::PocetPodlaDomov);
    // The view is restored before any check, so a failed assertion cannot leave it renamed for
    // later tests.
    QVERIFY(q.exec(QStringLiteral("ALTER VIEW v_Adresy_Pocty_x RENAME TO v_Adresy_Pocty")));
    QVERIFY(text.isEmpty());
    QCOMPARE(m_dialogs->errors.size(), 1);
    // The message is "Chybný príkaz:", then CRLF, then the statement text itself.
    QVERIFY2(m_dialogs->errors.at(0).startsWith(QStringLiteral("Chybný príkaz:\r\nSELECT v.IdAdresa AS \"IdAdresa\"")),
             qPrintable(m_dialogs->errors.at(0)));
    // The data source is released even when the statement fails.
    QVERIFY(!fDM->sestava()->dataSource());
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tst_PriameTlace)
#include "tst_PriameTlace.moc"
