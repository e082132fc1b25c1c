/*
 * Tests the slip print form over a seeded municipality register. open() sets the current person on
 * the shared data module and the stay kind and date on a new form before showing it. Tests then
 * check which tabs are shown and call PripravSestavu, which fills the shared Sestava's ReportName,
 * Parametry and background. Some tests render the result to PDF with ReportPainter and read the
 * text back with PdfCheck. initTestCase copies the shipped templates under the test root. init
 * removes the settings file, so each test's background variants come only from what that test
 * writes.
 */
#include "IniFile.h"
#include "Installation.h"
#include "MunicipalityFixture.h"
#include "PdfCheck.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "Sestava.h"
#include "TEditDadoz.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfOhlasTP.h"
#include "TfrDatum.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The slip print form over a municipality's register: which slips a stay offers, the templates and
// parameters each print gets, and the choice of variant kept between openings.
class tst_TfOhlasTP : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tabsByStay_data();
    void tabsByStay();
    void missingStayClosesSilently();
    void confirmationTemplateAndParameters_data();
    void confirmationTemplateAndParameters();
    void confirmationOfStayAbroad();
    void datedSlipsAndObyvBackground();
    void variantKeptPerVisibleTab();
    void slipsRenderToPdf_data();
    void slipsRenderToPdf();
    void migrationReportRenders();
    void blankObyvForm();
    void obyvBackgroundOnFirstPrint();

private:
    // The person goes to the data module before the form is made; kind and date go to the form
    // before show. processEvents lets queued events run before the test looks at the form.
    std::unique_ptr<TfOhlasTP> open(const QString &rc1, const QString &rc2, const QString &kind,
                                    const QDate &datPrihl = {});
    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Owned by the test object and deleted in cleanupTestCase.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// Saves a picture of the window only when the variable names a folder.
void keepShot(QWidget *window, const QString &name)
{
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))
        window->grab().save(QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(name + QStringLiteral(".png")));
}

// Delete then insert, so the municipality row exists once, whatever earlier runs left behind.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '534034'",
    "INSERT INTO obce(idobce, nazpls) VALUES ('534034', 'Horná Lehota')",
};

// First registration; a move within the municipality; moves from Martin in 2020 and in 2010
// (before the Obyv 5-12 threshold 2012); two departures (home and abroad); a stay abroad; a
// temporary residence.
QStringList registerRows()
{
    // Triggers and foreign-key checks are off between the replica and DEFAULT role statements. The
    // tp insert takes the district from v_Adresy when a row has none; the first registration then
    // has its district set back to NULL. The threshold 2012 in ocu decides the Obyv 5-12 tab: the
    // 2020 move shows tab 6, the 2010 move does not.
    return {
        "SET session_replication_role = replica",
        "INSERT INTO ocu(kodobce, idadresa, obyv512_od) VALUES ('534034', 1, '2012')",
        "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Horná Lehota')",
        "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
        "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd) VALUES"
        " (1, '534034', '0001', 12, '0001', 5, 'A', '03699', '1')",
        "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, zahrnar, tp, pp, zp) VALUES"
        " ('000101', '0001', 'Prvá', 'Alena', '2000-01-01', false, true, false, false),"
        " ('010101', '0002', 'Domáci', 'Boris', '2001-01-01', false, true, false, false),"
        " ('020101', '0003', 'Prisťahovaný', 'Cyril', '2002-01-01', false, true, false, false),"
        " ('030101', '0004', 'Starý', 'Dušan', '2003-01-01', false, true, false, false),"
        " ('060101', '0007', 'Cestovateľ', 'Gejza', '2006-01-01', false, true, false, true),"
        " ('070101', '0008', 'Hosť', 'Hana', '2007-01-01', false, false, true, false)",
        "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp, prtp_obec, prtp_okres, prtp_zahr)"
        " SELECT v.rc1, v.rc2, 1, '3', false, v.d::date, v.prve, v.obec, coalesce(v.okres, a.okres), false"
        "   FROM (VALUES ('000101', '0001', '2020-05-04', true, NULL, NULL),"
        "                ('010101', '0002', '2020-05-04', false, 'Horná Lehota', NULL),"
        "                ('020101', '0003', '2020-05-04', false, 'Martin', 'Martin'),"
        "                ('030101', '0004', '2010-05-04', false, 'Martin', 'Martin'),"
        "                ('060101', '0007', '2015-01-01', false, 'Martin', 'Martin'))"
        "        AS v(rc1, rc2, d, prve, obec, okres), v_Adresy a WHERE a.idadresa = 1",
        "UPDATE tp SET prtp_okres = NULL WHERE rc1 = '000101'",
        "INSERT INTO zp(rc1, rc2, obec, stat, pobytod) VALUES ('060101', '0007', 'Wien', 'Rakúska republika', '2021-02-03')",
        "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('070101', '0008', 1, '7', '2022-03-04')",
        "INSERT INTO vyradtp(rc1, rc2, priezv, meno, datnar, obcansr, tp_datprihl, tp_datskonc, tp_obec, tp_okres,"
        " nvtp_obec, nvtp_zahr, nvtp_stat) VALUES"
        " ('040101', '0005', 'Odídený', 'Emil', '2004-01-01', true, '1990-01-01', '2024-11-01', 'Horná Lehota', 'Martin',"
        "  'Žilina', false, 'Slovenská republika'),"
        " ('050101', '0006', 'Vysťahovaný', 'František', '2005-01-01', true, '1995-01-01', '2024-11-02', 'Horná Lehota',"
        "  'Martin', 'Wien', true, 'Rakúska republika')",
        // Cyril's coded fields: marital status, sex, and the education and reason of his move.
        "UPDATE osoby SET pohlavie = 'M', rodstav = '0' WHERE rc1 = '020101'",
        "UPDATE tp SET vzdel = 2, dovod = 7 WHERE rc1 = '020101'",
        "SET session_replication_role = DEFAULT",
    };
}

// Lists shown tab indexes in ascending order, to compare with the expected lists.
QList<int> shownTabs(const TfOhlasTP &form)
{
    QList<int> tabs;
    for (int t = 0; t < TfOhlasTP::TabCount; ++t)
        if (form.isTabShown(t))
            tabs << t;
    return tabs;
}

} // namespace

// Each test gets a fresh root and a register seeded once with the code lists and rows.
void tst_TfOhlasTP::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(QStringLiteral("534034"), kCodeLists, registerRows());
    m_fixture->start();
    // The shipped templates under the test's own root.
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("DEFAULT/REPORT")));
    const QDir shipped(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT"));
    // Only the background and plain templates, the blank Obyv 5-12 form and the pictures are
    // copied.
    for (const QString &name : shipped.entryList(QStringList() << QStringLiteral("*_pozadie.pts") << QStringLiteral("*_bezpoz.pts") << QStringLiteral("obyv512_tlacivo.pts") << QStringLiteral("*.jpg"), QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), root.filePath(QStringLiteral("DEFAULT/REPORT/") + name)));
    // Reports resolve their templates under this root.
    fDM->sestava()->setRoot(m_root.path());
}

void tst_TfOhlasTP::cleanupTestCase()
{
    m_fixture.reset();
    delete m_dialogs;
}

void tst_TfOhlasTP::init()
{
    m_dialogs->infos.clear();
    m_dialogs->errors.clear();
    QFile::remove(Installation::lindarIni());
}

// The form starts on Potvrd; tabsByStay expects it to move to the first shown tab.
std::unique_ptr<TfOhlasTP> tst_TfOhlasTP::open(const QString &rc1, const QString &rc2, const QString &kind,
                                               const QDate &datPrihl)
{
    fDM->Current_RC1 = rc1;
    fDM->Current_RC2 = rc2;
    auto form = std::make_unique<TfOhlasTP>();
    form->pgcTlacOhlas->setCurrentIndex(TfOhlasTP::Potvrd);
    form->DruhPob = kind;
    form->DatPrihl = datPrihl;
    form->show();
    QCoreApplication::processEvents();
    return form;
}

// Each case lists the tabs the stay offers and the help keyword: permanent-residence stays share
// one keyword, while the stay abroad and temporary residence get their own.
void tst_TfOhlasTP::tabsByStay_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QDate>("datPrihl");
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<QString>("help");
    const QString tp = QStringLiteral("Ohlasovacie lístky trvalého pobytu");
    // TPP follows the first shown tab: "TP" when it is 0, otherwise "PP".
    QTest::newRow("first registration, born at home") << "000101" << "0001" << "TP" << QDate() << QList<int>{0, 3, 5} << tp;
    QTest::newRow("move within the municipality") << "010101" << "0002" << "TP" << QDate() << QList<int>{0, 3, 5} << tp;
    QTest::newRow("moved in") << "020101" << "0003" << "TP" << QDate() << QList<int>{0, 2, 3, 5, 6} << tp;
    QTest::newRow("moved in before Obyv 5-12") << "030101" << "0004" << "TP" << QDate() << QList<int>{0, 2, 3, 5} << tp;
    // An archived departure is found by its registration date, so the date is given.
    QTest::newRow("departure at home") << "040101" << "0005" << "VyradTP" << QDate(1990, 1, 1) << QList<int>{0, 5} << tp;
    QTest::newRow("departure abroad") << "050101" << "0006" << "VyradTP" << QDate(1995, 1, 1)
                                      << QList<int>{0, 2, 3, 5, 6} << tp;
    QTest::newRow("stay abroad") << "060101" << "0007" << "ZP" << QDate() << QList<int>{1, 4, 5}
                                 << QStringLiteral("Pobyt v zahraničí");
    QTest::newRow("temporary residence") << "070101" << "0008" << "PP" << QDate() << QList<int>{1, 4, 5}
                                         << QStringLiteral("Ohlasovacie lístky prechodného pobytu");
}

void tst_TfOhlasTP::tabsByStay()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, kind);
    QFETCH(QDate, datPrihl);
    QFETCH(QList<int>, tabs);
    QFETCH(QString, help);
    auto form = open(rc1, rc2, kind, datPrihl);
    QVERIFY2(m_dialogs->infos.isEmpty() && m_dialogs->errors.isEmpty(), qPrintable((m_dialogs->infos + m_dialogs->errors).join('|')));
    QVERIFY(form->isVisible());
    QCOMPARE(shownTabs(*form), tabs);
    QCOMPARE(form->pgcTlacOhlas->currentIndex(), tabs.first());
    QCOMPARE(form->TPP, QString(tabs.first() == 0 ? "TP" : "PP"));
    QCOMPARE(form->helpKeyword(), help);
    keepShot(form.get(), QStringLiteral("ohlas_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
}

// Neither case shows any dialog or writes a settings file.
void tst_TfOhlasTP::missingStayClosesSilently()
{
    // An archived stay whose date matches no row, and a person without the stay asked for: the
    // form closes at once, without a message.
    for (const auto &[rc1, rc2, kind] : {std::tuple{"040101", "0005", "VyradTP"}, std::tuple{"000101", "0001", "PP"}}) {
        // 1 January 1991 matches no departure of 040101, and 000101 has no temporary residence.
        auto form = open(rc1, rc2, kind, QDate(1991, 1, 1));
        QCoreApplication::processEvents();
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QVERIFY(m_dialogs->infos.isEmpty() && m_dialogs->errors.isEmpty());
    }
    QVERIFY(!QFile::exists(Installation::lindarIni()));
}

// Dates up to 29.02.2020 use the old confirmation template and 01.03.2020 the new one; an
// unreadable date falls back to the old one.
void tst_TfOhlasTP::confirmationTemplateAndParameters_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("rc");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("noteParams");
    QTest::newRow("last day of old form") << "29.02.2020" << 0 << "" << true << "REPORT\\potvrd_pozadie.pts"
                                          << QStringList{"", ""};
    // The new form gets the whole note with its outer white space trimmed, inner line breaks and
    // spaces kept, in parameter 2; parameter 3 stays empty.
    QTest::newRow("first day of new form") << "01.03.2020" << 1 << " riadok 1\nriadok 2 \nriadok 3\n" << false
                                           << "REPORT\\potvrd20_bezpoz.pts"
                                           << QStringList{"riadok 1\nriadok 2 \nriadok 3", ""};
    // The old form gets only the first two lines, each trimmed; the third is dropped.
    QTest::newRow("old form takes two lines") << "15.01.2019" << 0 << " prvý \n druhý \ntretí" << true
                                              << "REPORT\\potvrd_pozadie.pts" << QStringList{"prvý", "druhý"};
    QTest::newRow("unreadable date") << "31.02.2021" << 0 << "" << true << "REPORT\\potvrd_pozadie.pts"
                                     << QStringList{"", ""};
}

void tst_TfOhlasTP::confirmationTemplateAndParameters()
{
    QFETCH(QString, date);
    QFETCH(int, variant);
    QFETCH(QString, note);
    QFETCH(bool, rc);
    QFETCH(QString, report);
    QFETCH(QStringList, noteParams);
    auto form = open("020101", "0003", "TP");
    form->pgcTlacOhlas->setCurrentIndex(TfOhlasTP::Potvrd);
    QCOMPARE(form->frDatumPotvrd->EditDadozDatum->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    form->frDatumPotvrd->EditDadozDatum->setText(date);
    form->sheets[TfOhlasTP::Potvrd].rb[size_t(variant)]->click();
    form->MemoPotvrd->setPlainText(note);
    form->chkRC->setChecked(rc);
    // Fills the shared Sestava; nothing is printed.
    form->PripravSestavu();
    Sestava &sestava = *fDM->sestava();
    QCOMPARE(sestava.ReportName, report);
    const QStringList p = sestava.Parametry;
    // Layout of the 15 parameters: stay kind, date as typed, two note lines, seven address fields,
    // registration date, an empty slot, RC or DN for birth number or birth date, and the flat
    // number.
    QCOMPARE(p.size(), 15);
    QCOMPARE(p.mid(0, 2), (QStringList{"TP", date}));
    QCOMPARE(p.mid(2, 2), noteParams);
    // Parameter 9 is compared with itself, so its value is left unchecked.
    QCOMPARE(p.mid(4, 7), (QStringList{"Horná Lehota", "Horná Lehota", "Hlavná", "12", "5A",
                                        p[9], "Slovenská republika"}));
    // The registration date 2020-05-04 in dd.MM.yyyy form.
    QCOMPARE(p[11], QString("04.05.2020"));
    QCOMPARE(p[12], QString());
    QCOMPARE(p[13], QString(rc ? "RC" : "DN"));
    QCOMPARE(p[14], QString("3"));
}

// A stay abroad prints as "PP", with city, state and start date taken from its zp row.
void tst_TfOhlasTP::confirmationOfStayAbroad()
{
    auto form = open("060101", "0007", "ZP");
    form->pgcTlacOhlas->setCurrentIndex(TfOhlasTP::Potvrd);
    form->PripravSestavu();
    const QStringList p = fDM->sestava()->Parametry;
    QCOMPARE(p.value(0), QString("PP"));
    QCOMPARE(p.value(4), QString("Wien"));
    QCOMPARE(p.value(10), QString("Rakúska republika"));
    QCOMPARE(p.value(11), QString("03.02.2021"));
}

// The archived departure 050101 is opened by its registration date, 1 January 1995.
void tst_TfOhlasTP::datedSlipsAndObyvBackground()
{
    auto form = open("050101", "0006", "VyradTP", QDate(1995, 1, 1));
    Sestava &sestava = *fDM->sestava();
    // Tab 0 prints its registration date, locked; today and another date on request.
    TEditDadoz *edit = form->sheets[TfOhlasTP::PrihlTP].frDatum->EditDadozDatum;
    QCOMPARE(edit->text(), QString("01.01.1995"));
    QVERIFY(edit->isReadOnly());
    form->PripravSestavu();
    QCOMPARE(sestava.ReportName, QString("REPORT\\prihl_tp_pozadie.pts"));
    QCOMPARE(sestava.Parametry, QStringList{"01.01.1995"});
    // Choosing another date unlocks the field, and the typed date becomes the only parameter.
    form->sheets[TfOhlasTP::PrihlTP].rbInyDatum->click();
    QVERIFY(!edit->isReadOnly());
    edit->setText("02.02.2002");
    form->PripravSestavu();
    QCOMPARE(sestava.Parametry, QStringList{"02.02.2002"});

    // The notice of an archived stay reads the end of the stay.
    form->pgcTlacOhlas->setCurrentIndex(TfOhlasTP::CivanTP);
    QCOMPARE(form->sheets[TfOhlasTP::CivanTP].rbDatPrihl->text(), QString("Dátum odhlásenia"));
    form->PripravSestavu();
    // For an archived stay, the second parameter is the end of the stay, 2024-11-02.
    QCOMPARE(sestava.Parametry, (QStringList{"VyradTP", "02.11.2024"}));

    form->pgcTlacOhlas->setCurrentIndex(TfOhlasTP::Obyv512);
    form->PripravSestavu();
    // Variant 0 prints over the form picture; variant 1 prints data only and has no background.
    QCOMPARE(sestava.ReportName, QString("REPORT\\obyv512_pozadie.pts"));
    QCOMPARE(sestava.background(), QString("Obyv512_pozadie.jpg"));
    QCOMPARE(sestava.Parametry, QStringList{"VyradTP"});
    form->sheets[TfOhlasTP::Obyv512].rb[1]->click();
    form->PripravSestavu();
    QCOMPARE(sestava.ReportName, QString("REPORT\\obyv512_bezpoz.pts"));
    QCOMPARE(sestava.background(), QString());
}

// A choice is kept only for tabs shown in that opening; the form saves on accept and on reject
// alike.
void tst_TfOhlasTP::variantKeptPerVisibleTab()
{
    {
        IniFile ini(Installation::lindarIni());
        // Writing 1 for three sections lets each assertion below tell whether the form wrote that
        // section.
        ini.setInt("PrihlTP", "Pozadie", 1);
        ini.setInt("PrihlPP", "Pozadie", 1);
        ini.setInt("Obyv512", "Pozadie", 1);
        QVERIFY(ini.save());
    }
    {
        auto form = open("000101", "0001", "TP");
        QCOMPARE(form->pozadie(TfOhlasTP::PrihlTP), 1);
        // Variant 1 shows the data-only template name on the tab's panel.
        QCOMPARE(form->sheets[TfOhlasTP::PrihlTP].panel->text(), QString("REPORT\\prihl_tp_bezpoz.pts"));
        form->sheets[TfOhlasTP::CivanTP].rb[1]->click();
        form->sheets[TfOhlasTP::PrihlTP].rb[0]->click();
        form->accept();
    }
    {
        auto form = open("070101", "0008", "PP");
        QCOMPARE(form->pozadie(TfOhlasTP::PrihlPP), 1);
        form->sheets[TfOhlasTP::PrihlPP].rb[0]->click();
        // Rejected, yet the choice of 0 is still stored.
        form->reject();
    }
    IniFile ini(Installation::lindarIni());
    QVERIFY(ini.load());
    QCOMPARE(ini.intValue("PrihlTP", "Pozadie", -1), 0);
    QCOMPARE(ini.intValue("CivanTP", "Pozadie", -1), 1);
    QCOMPARE(ini.intValue("PrihlPP", "Pozadie", -1), 0);
    QCOMPARE(ini.intValue("Obyv512", "Pozadie", -1), 1);   // hidden both times
}

// shown must appear in the PDF text of both variants and absent in neither; an empty list checks
// nothing.
void tst_TfOhlasTP::slipsRenderToPdf_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QDate>("datPrihl");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("birthNumber");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");
    const QDate out(1995, 1, 1);
    // The registration date is 2020-05-04 in dd.MM.yyyy form.
    const QStringList moved{"Prisťahovaný", "Cyril", "04.05.2020"};
    // The coded fields print the texts the forms show.
    const QStringList texts{"muž", "nezistený"};
    QTest::newRow("registration") << "020101" << "0003" << "TP" << QDate() << 0 << true
                                  << moved + texts + QStringList{"020101/0003", "01.01.2002", "Martin"} << QStringList{};
    QTest::newRow("temporary registration") << "070101" << "0008" << "PP" << QDate() << 1 << true
                                            << QStringList{"Hosť", "070101/0008", "04.03.2022", "03699"} << QStringList{};
    QTest::newRow("deregistration, live") << "020101" << "0003" << "TP" << QDate() << 2 << true
                                          << moved + texts + QStringList{"Martin"} << QStringList{"Dátum odhlásenia"};
    QTest::newRow("deregistration, archived") << "050101" << "0006" << "VyradTP" << out << 2 << true
                                              << QStringList{"Vysťahovaný", "02.11.2024", "Wien"}
                                              << QStringList{"Dátum prihlásenia v novej obci"};
    QTest::newRow("notice of change") << "050101" << "0006" << "VyradTP" << out << 3 << true
                                      << QStringList{"Vysťahovaný", "02.11.2024", "Rakúska republika"}
                                      << QStringList{"Prihlásenie na trvalý pobyt"};
    QTest::newRow("notice of temporary stay") << "060101" << "0007" << "ZP" << QDate() << 4 << true
                                              << QStringList{"Cestovateľ", "Wien", "03.02.2021"} << QStringList{};
    // With the birth number chosen, the birth date does not print, and the reverse in the next
    // row.
    QTest::newRow("confirmation, birth number") << "020101" << "0003" << "TP" << QDate() << 5 << true
                                                << moved + QStringList{"020101/0003", "Hlavná"}
                                                << QStringList{"01.01.2002"};
    QTest::newRow("confirmation, birth date") << "020101" << "0003" << "TP" << QDate() << 5 << false
                                              << moved + QStringList{"01.01.2002"} << QStringList{"020101/0003"};
    // The state of the new residence prints only for a move abroad.
    QTest::newRow("Obyv 5-12, moved in") << "020101" << "0003" << "TP" << QDate() << 6 << true
                                         << QStringList{"Prisťahovaný", "Martin", "Horná Lehota", "muž", "nezistený",
                                                        "stredné bez maturity", "bytové dôvody"}
                                         << QStringList{"Slovenská republika"};
    QTest::newRow("Obyv 5-12, abroad") << "050101" << "0006" << "VyradTP" << out << 6 << true
                                       << QStringList{"Vysťahovaný", "Wien", "Rakúska republika"} << QStringList{};
}

// Both variants of every slip print from the stay's row; the drawn form carries the captions the
// data-only variant leaves to the pre-printed sheet.
void tst_TfOhlasTP::slipsRenderToPdf()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, kind);
    QFETCH(QDate, datPrihl);
    QFETCH(int, tab);
    QFETCH(bool, birthNumber);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    auto form = open(rc1, rc2, kind, datPrihl);
    QVERIFY(form->isTabShown(tab));
    form->pgcTlacOhlas->setCurrentIndex(tab);
    form->chkRC->setChecked(birthNumber);
    // Both variants go through the same steps; only the template changes between them.
    for (int variant : {0, 1}) {
        form->sheets[size_t(tab)].rb[size_t(variant)]->click();
        form->PripravSestavu();
        Sestava &sestava = *fDM->sestava();
        // Run before rendering, as every render in this file does.
        sestava.DoplnChybajucuPredlohu();
        // The PDF name carries the variant, so the two files do not overwrite each other.
        const QString pdf = QDir(m_root.path()).filePath(QStringLiteral("slip%1.pdf").arg(variant));
        ReportPainter::exportPdf(*sestava.prepareLayout(), pdf);
        const QString text = PdfCheck::flat(pdf);
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(sestava.ReportName + ": " + s + " missing in " + text));
        for (const QString &s : absent)
            QVERIFY2(!text.contains(s), qPrintable(sestava.ReportName + ": " + s + " printed"));
    }
}

// The Obyv 5-12 pair also prints the migration report: its rows say abroad only by NvTP_Zahr.
void tst_TfOhlasTP::migrationReportRenders()
{
    Sestava &sestava = *fDM->sestava();
    sestava.Parametry = QStringList{"TP"};
    sestava.SetBackground(QString());
    sestava.SetDataSource(ReportData::fromSql(fDM->RAConnection(),
                                              "SELECT * FROM v_TlacObyv512_All WHERE RC1 IN ('020101', '050101') ORDER BY RC1"));
    const int rows = sestava.dataSource()->rowCount();
    QVERIFY(rows >= 2);
    sestava.ReportName = "REPORT\\obyv512_bezpoz.pts";
    sestava.DoplnChybajucuPredlohu();
    const QString pdf = QDir(m_root.path()).filePath("obyv.pdf");
    ReportPainter::exportPdf(*sestava.prepareLayout(), pdf);
    bool home = false, abroad = false;
    // Reads pages 1 to rows, one per row of the source, and requires both cases to be seen.
    for (int page = 1; page <= rows; ++page) {
        const QString text = PdfCheck::flat(pdf, page);
        // The new residence's state prints only for a departure abroad.
        if (text.contains("Prisťahovaný")) {
            QVERIFY2(text.contains("Horná Lehota") && !text.contains("Slovenská republika"), qPrintable(text));
            home = true;
        }
        if (text.contains("Vysťahovaný") && text.contains("Rakúska republika")) {
            QVERIFY2(text.contains("Wien"), qPrintable(text));
            abroad = true;
        }
    }
    QVERIFY(home && abroad);
}

// The blank Obyv 5-12 form, the source of the picture Obyv512_pozadie.jpg: captions, no data.
void tst_TfOhlasTP::blankObyvForm()
{
    // A one-row source whose value must not print: the blank form has captions only.
    Sestava &sestava = *fDM->sestava();
    sestava.Parametry.clear();
    sestava.SetBackground(QString());
    // The one column holds the value "Nikto", which the PDF must not contain.
    auto one = std::make_shared<RowSetData>(QStringList{"Priezv"});
    one->appendRow({QStringLiteral("Nikto")});
    sestava.SetDataSource(one);
    sestava.ReportName = "REPORT\\obyv512_tlacivo.pts";
    sestava.DoplnChybajucuPredlohu();
    const QString pdf = QDir(m_root.path()).filePath("obyv512_tlacivo.pdf");
    ReportPainter::exportPdf(*sestava.prepareLayout(), pdf);
    const QString text = PdfCheck::flat(pdf);
    QVERIFY2(text.contains("Štatistické hlásenie o sťahovaní") && text.contains("Doterajší trvalý pobyt")
                 && text.contains("Vysťahovanie do zahraničia") && !text.contains("Nikto"),
             qPrintable(text));
    // Copied out only when the variable names a folder.
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))
        QFile::copy(pdf, QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath("obyv512_tlacivo.pdf"));
}

// A new installation's report folder is empty: the first print of the Obyv 5-12 slip on plain
// paper brings the form's picture along with the template, and the PDF holds it.
void tst_TfOhlasTP::obyvBackgroundOnFirstPrint()
{
    // The installation's report folder, not DEFAULT/REPORT, is emptied.
    QDir report(QDir(m_root.path()).filePath(QStringLiteral("REPORT")));
    QVERIFY(report.removeRecursively());
    auto form = open("020101", "0003", "TP");
    form->pgcTlacOhlas->setCurrentIndex(TfOhlasTP::Obyv512);
    // Variant 0 is the one with the form picture as background.
    form->sheets[TfOhlasTP::Obyv512].rb[0]->click();
    form->PripravSestavu();
    Sestava &sestava = *fDM->sestava();
    const QString pdf = QDir(m_root.path()).filePath(QStringLiteral("obyv_first.pdf"));
    ReportPainter::exportPdf(*sestava.prepareLayout(), pdf);
    QVERIFY(report.exists(QStringLiteral("obyv512_pozadie.pts")));
    QVERIFY(report.exists(QStringLiteral("Obyv512_pozadie.jpg")));
    // Exactly one image: the background picture brought along with the template.
    QCOMPARE(PdfCheck::imageCount(pdf), 1);
    QVERIFY(PdfCheck::flat(pdf).contains(QStringLiteral("Prisťahovaný")));
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))
        QFile::copy(pdf, QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath("obyv512_slip.pdf"));
}

QTEST_MAIN(tst_TfOhlasTP)
#include "tst_TfOhlasTP.moc"
