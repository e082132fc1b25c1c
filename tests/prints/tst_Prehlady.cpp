/*
 * Drives the register's overview and statistics print forms against a seeded town register and
 * checks the report data, parameters and page counts they prepare. initTestCase builds a fresh
 * root, starts the fixture with the code lists and the register, copies the shipped report
 * templates and pins today's date through PrintAkcie::dnes, so every expected count is worked out
 * for one fixed day. init clears the recorded dialog messages, removes the ini file and makes
 * every modal dialog return Rejected, so each test starts from the same state. Most tests open a
 * form, set its date or choice widgets, call PripravSestavu and then inspect fDM->sestava(): its
 * data source columns, its Parametry and the page count of a freshly laid-out report.
 */
#include "GridFooter.h"
#include "GridModel.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "PdfCheck.h"
#include "PrehladySql.h"
#include "PrintAkcie.h"
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfHlasenieZmien.h"
#include "TfKarta.h"
#include "TfKartaOdkl.h"
#include "TfTlacJednoMeno.h"
#include "TfTlacNarodnost.h"
#include "TfTlacObyv.h"
#include "TfTlacPocetVekKuDnu.h"
#include "TfTlacSkoDKuDnu.h"
#include "TfTlacZrusenieTP.h"
#include "TfrDatum.h"
#include "TfrSMDBGrid.h"

#include <QAbstractItemModelTester>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The overviews and statistics over a small town's register, on 15 March 2024.
class tst_Prehlady : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pocetVekCounters();
    void pocetVekForm();
    void pocetVekSectionsWithoutTemporary();
    void households();
    void nationality();
    void changes_data();
    void changes();
    void changesPeriodErrors_data();
    void changesPeriodErrors();
    void cancelledResidence();
    void obyvYearsAndMonths_data();
    void obyvYearsAndMonths();
    void obyvForm();
    void schoolAge_data();
    void schoolAge();
    void schoolAgeByStreet();

private:
    // Gathers the text of every Text draw operation on every page, in page order, so a test can
    // search the printed headings.
    QStringList texts(const std::shared_ptr<ReportLayout> &layout) const;
    // Root of a fresh installation: it holds the copied report templates and the PDF written by
    // obyvForm, and QTemporaryDir removes it with the test object.
    QTemporaryDir m_root;
    // Owns the seeded database; reset in cleanupTestCase before the dialogs are deleted.
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Recorder of info and error messages, compared by the error tests; created in initTestCase,
    // cleared in init and deleted in cleanupTestCase.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// The one day every expected count is built for; initTestCase makes PrintAkcie::dnes return it,
// and date fields that default to today show it as 15.03.2024.
const QDate kDnes(2024, 3, 15);

// LINDAR_KEEP_SHOTS=<folder> keeps a picture of each form for a look by eye.
void keepShot(QWidget *window, const QString &name)
{
    // Without the variable nothing is grabbed; with it the picture is saved as name plus .png in
    // that folder.
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))
        window->grab().save(QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(name + QStringLiteral(".png")));
}

// Each row is deleted before it is inserted, so the town and the school code exist exactly once
// whatever the code lists already held.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '599036'",
    "DELETE FROM skoly WHERE kodsko = '990000001'",
    "INSERT INTO obce(idobce, nazpls) VALUES ('599036', 'Lipany')",
    "INSERT INTO skoly(kodsko, snazov, nazov, obec, ulica, psc) VALUES "
    "('990000001', 'ZŠ Komenského', 'Základná škola Komenského', 'Lipany', 'Komenského 1', '08271')",
};

// Addresses 1 and 2 of the town (3 is the office's). Residents (birth, sex, stays):
//  A 090315/1111 M 15.03.2009  TP addr 1 flat " 2a"          exactly 15 on the day: adult
//  B 095316/2222 Z 16.03.2009  TP addr 1 flat "2A", PP addr 2  14 on the day, both kinds
//  C 500101/3333 M 01.01.1950  TP addr 2, registered on the day
//  D 805505/4444 Z 05.05.1980  PP addr 2
//  E 815505/5555 Z             PP ended on the day (archive)
//  F 300101/6666 M             died on the day
//  G 400601/7777 M 01.06.1940  died the day after
//  H 700101/8888 M             permanent residence ended on the day (archive)
//  I1-I4                       residence cancelled (kept at the office), previously in Lipany
//  J, K, L, M                  arrivals of 2023 from Sabinov, report numbers 1, 2, none, 0
//  U                           arrived from Sabinov in July 2023, died in December
//  S1, S2 born 01.09.2017 (S2 with an attendance record from 01.09.2023, postponed: kind 2)
//  S3 born 31.08.2007 (17 on 31.08.2024), S4 born 2012 with two ended residences covering the day
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, obyv512_od, skocudzb) VALUES ('599036', 3, '2012', false)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Lipany', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien) VALUES"
    " (1, '599036', '0001', 10, '0001', 1), (2, '599036', '0001', 20, '0001', 2), (3, '599036', '0001', 30, '0001', 3)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, pohlavie, narodnost, tp, pp) VALUES"
    " ('090315', '1111', 'Adamec', 'Andrej', '2009-03-15', 'M', 'slovenská', true, false),"
    " ('095316', '2222', 'Bieliková', 'Beáta', '2009-03-16', 'Z', NULL, true, true),"
    " ('500101', '3333', 'Cibuľa', 'Cyril', '1950-01-01', 'M', 'rusínska', true, false),"
    " ('805505', '4444', 'Dudová', 'Dana', '1980-05-05', 'Z', 'slovenská', false, true),"
    " ('600101', '0011', 'Ihnát', 'Igor', '1960-01-01', 'M', 'slovenská', true, false),"
    " ('610101', '0012', 'Ivanová', 'Iveta', '1961-01-01', 'Z', 'slovenská', true, false),"
    " ('620101', '0013', 'Ilčík', 'Ivan', '1962-01-01', 'M', 'slovenská', true, false),"
    " ('630101', '0014', 'Izáková', 'Ida', '1963-01-01', 'Z', 'slovenská', true, false),"
    " ('900101', '0021', 'Jurko', 'Ján', '1990-01-01', 'M', 'slovenská', true, false),"
    " ('910101', '0022', 'Kováč', 'Karol', '1991-01-01', 'M', 'slovenská', true, false),"
    " ('920101', '0023', 'Lukáč', 'Ladislav', '1992-01-01', 'M', 'slovenská', true, false),"
    " ('930101', '0024', 'Mráz', 'Marek', '1993-01-01', 'M', 'slovenská', true, false),"
    " ('170901', '0031', 'Sokol', 'Samuel', '2017-09-01', 'M', 'slovenská', true, false),"
    " ('175901', '0032', 'Sokolová', 'Sára', '2017-09-01', 'Z', 'slovenská', true, false),"
    " ('070831', '0033', 'Starý', 'Stanislav', '2007-08-31', 'M', 'slovenská', true, false)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('090315', '1111', 1, ' 2a', false, '2009-04-01', true),"
    " ('095316', '2222', 1, '2A', false, '2009-04-01', true),"
    " ('500101', '3333', 2, NULL, false, '2024-03-15', false),"
    " ('170901', '0031', 2, NULL, false, '2017-10-01', true),"
    " ('175901', '0032', 2, NULL, false, '2017-10-01', true),"
    " ('070831', '0033', 2, NULL, false, '2007-10-01', true)",
    "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl, prvetp, prtp_obec, prtp_ulica, prtp_cisorien) VALUES"
    " ('600101', '0011', 3, true, '2022-05-01', false, 'Lipany', 'Hlavná', '7'),"
    " ('610101', '0012', 3, true, '2022-05-01', false, 'Lipany', 'Hlavná', '7'),"
    " ('620101', '0013', 3, true, '2023-01-10', false, 'Lipany', 'Hlavná', '9'),"
    " ('630101', '0014', 3, true, '2023-01-10', false, 'Lipany', 'Hlavná', '9')",
    "INSERT INTO tp(rc1, rc2, idadresa, datprihl, prvetp, prtp_obec, prtp_okres, prtp_zahr, porcis) VALUES"
    " ('900101', '0021', 1, '2023-02-10', false, 'Sabinov', 'Sabinov', false, 1),"
    " ('910101', '0022', 1, '2023-02-20', false, 'Sabinov', 'Sabinov', false, 2),"
    " ('920101', '0023', 2, '2023-05-05', false, 'Sabinov', 'Sabinov', false, NULL),"
    " ('930101', '0024', 2, '2023-05-06', false, 'Sabinov', 'Sabinov', false, 0)",
    "INSERT INTO pp(rc1, rc2, idadresa, datprihl) VALUES ('095316', '2222', 2, '2020-01-01'),"
    " ('805505', '4444', 2, '2020-01-01')",
    "INSERT INTO vyradpp(rc1, rc2, priezv, meno, datnar, pohlavie, pp_datprihl, pp_datskonc) VALUES"
    " ('815505', '5555', 'Eliášová', 'Eva', '1981-05-05', 'Z', '2020-01-01', '2024-03-15')",
    "INSERT INTO vyradum(rc1, rc2, priezv, meno, datnar, pohlavie, datumr, tp_datprihl, tp_obec, tp_cisdomu) VALUES"
    " ('300101', '6666', 'Fedor', 'František', '1930-01-01', 'M', '2024-03-15', '1960-01-01', 'Lipany', 10),"
    " ('400601', '7777', 'Gajdoš', 'Gabriel', '1940-06-01', 'M', '2024-03-16', '1960-01-01', 'Lipany', 20)",
    // U arrived from Sabinov in July 2023 and died in December.
    "INSERT INTO vyradum(rc1, rc2, priezv, meno, datnar, pohlavie, datumr, tp_datprihl, tp_obec, prvetp, prtp_obec,"
    " prtp_okres) VALUES ('450101', '0051', 'Urban', 'Urban', '1945-01-01', 'M', '2023-12-01', '2023-07-01', 'Lipany',"
    " false, 'Sabinov', 'Sabinov')",
    "INSERT INTO vyradtp(rc1, rc2, priezv, meno, datnar, pohlavie, obcansr, tp_datprihl, tp_datskonc, tp_obec, tp_cast,"
    " tp_cisdomu, nvtp_obec, nvtp_okres, nvtp_zahr) VALUES"
    " ('700101', '8888', 'Hudák', 'Henrich', '1970-01-01', 'M', true, '1990-01-01', '2024-03-15', 'Lipany', 'Lipany', 10,"
    "  'Prešov', 'Prešov', false),"
    " ('125101', '0041', 'Šimková', 'Simona', '2012-01-01', 'Z', true, '2015-01-01', '2024-06-01', 'Lipany', 'Lipany', 10,"
    "  'Prešov', 'Prešov', false),"
    " ('125101', '0041', 'Šimková', 'Simona', '2012-01-01', 'Z', true, '2016-01-01', '2024-12-31', 'Lipany', 'Lipany', 20,"
    "  'Prešov', 'Prešov', false)",
    "INSERT INTO psd(rc1, rc2, obdod, druh, rucne) VALUES ('175901', '0032', '2023-09-01', 2, false),"
    " ('090315', '1111', '2015-09-01', 0, false)",
    "UPDATE psd SET kodsko = '990000001' WHERE rc1 = '090315'",
    "SET session_replication_role = DEFAULT",
};

// Looks the column up by name on each call, then converts that row's cell to an int.
int field(const ReportData &data, int row, const char *name)
{
    return data.value(row, data.column(QLatin1String(name))).toInt();
}

// The prepared report laid out with its template (a template error throws).
int pages()
{
    // Lays out the report just prepared, so the count reflects the latest PripravSestavu and not
    // an earlier layout.
    const auto layout = fDM->sestava()->prepareLayout();
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS")) {
        // Keeps only the part after the last backslash: a name like REPORT\x.pts gives x.pts,
        // saved as x.pts.pdf.
        const QString name = fDM->sestava()->ReportName.section(QLatin1Char('\\'), -1);
        ReportPainter::exportPdf(*layout, QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(name + QStringLiteral(".pdf")));
    }
    return layout->pageCount();
}

// One column's values for every row, in row order, trimmed so comparisons ignore padding around
// the text.
QStringList column(const ReportData &data, const char *name)
{
    QStringList values;
    for (int r = 0; r < data.rowCount(); ++r)
        values << data.value(r, data.column(QLatin1String(name))).toString().trimmed();
    return values;
}

} // namespace

void tst_Prehlady::initTestCase()
{
    // A fresh root keeps templates and ini files of other runs out of this one.
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    // The fixture loads the code lists and then the register for municipality 599036; start()
    // makes it usable through fDM.
    m_fixture = std::make_unique<MunicipalityFixture>(QStringLiteral("599036"), kCodeLists, kRegister);
    m_fixture->start();
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("DEFAULT/REPORT")));
    // Every shipped template is copied; QFile::copy refuses an existing target, which the fresh
    // root rules out.
    const QDir shipped(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT"));
    for (const QString &name : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), root.filePath(QStringLiteral("DEFAULT/REPORT/") + name)));
    // The report root points at the copies, so templates are looked up inside the temporary
    // folder.
    fDM->sestava()->setRoot(m_root.path());
    m_fixture->dm->DetailId = QStringLiteral("599036");
    // The Detail values are assigned after GetLocalParams; the headers expected below read "mesta
    // Lipany" and "v Lipanoch" from them.
    m_fixture->dm->GetLocalParams();
    m_fixture->dm->DetailStatut = QStringLiteral("Mesto");
    m_fixture->dm->DetailNazov = QStringLiteral("Lipany");
    m_fixture->dm->DetailNazovSkl = QStringLiteral("Lipanoch");
    // 2012 is where the year list of the arrivals form ends, as obyvForm checks.
    m_fixture->dm->Obyv512_Od = QStringLiteral("2012");
    // Every form asking for today gets 15 March 2024, whatever the clock says.
    PrintAkcie::dnes = [] { return kDnes; };
}

void tst_Prehlady::cleanupTestCase()
{
    // An empty hook stops later dialogs from being answered by a lambda of this test.
    ModalRunner::setHook({});
    // The fixture goes before the dialog recorder, the reverse of their creation.
    m_fixture.reset();
    delete m_dialogs;
}

void tst_Prehlady::init()
{
    m_dialogs->infos.clear();
    m_dialogs->errors.clear();
    // Removing the ini drops sort choices saved by an earlier test, such as the Triedenie values
    // written when changes closes its form.
    QFile::remove(Installation::lindarIni());
    // Every modal dialog returns Rejected at once, so no test blocks on a card or message window.
    ModalRunner::setHook([](QDialog *) { return int(QDialog::Rejected); });
}

QStringList tst_Prehlady::texts(const std::shared_ptr<ReportLayout> &layout) const
{
    QStringList all;
    for (int p = 0; p < layout->pageCount(); ++p)
        for (const DrawOp &op : layout->page(p).ops)
            if (op.type == DrawOp::Type::Text)
                all << op.text;
    return all;
}

void tst_Prehlady::pocetVekCounters()
{
    // The statement is built for kDnes and read through the register's connection.
    const auto s = PrehladySql::pocetVek(kDnes);
    const auto data = PrehladySql::citaj(fDM->RAConnection(), s);
    QCOMPARE(data->rowCount(), 1);
    // 24 columns: child or adult, times two sexes, times permanent, temporary and total, times a
    // count and an age sum (2 × 2 × 3 × 2).
    QCOMPARE(data->columnNames().size(), 24);
    // Counted by hand (see the register). Permanent: boys S1 (6); girls B (14), S2 (6), Šimková
    // (12, two ended residences covering the day); men A (15), C (74), G (83), S3 (16), I1 (64),
    // I3 (62), J-M (34, 33, 32, 31); women I2 (63), I4 (61). Temporary: B and D (43). Not counted:
    // E, F, H (ended on the day). B counts once in the totals.
    const QMap<QString, int> expected{
        {"Deti_M_TP_Pocet", 1}, {"Deti_M_TP_Vek", 6},
        {"Deti_Z_TP_Pocet", 3}, {"Deti_Z_TP_Vek", 14 + 6 + 12},
        {"Dosp_M_TP_Pocet", 10}, {"Dosp_M_TP_Vek", 15 + 74 + 83 + 16 + 64 + 62 + 34 + 33 + 32 + 31},
        {"Dosp_Z_TP_Pocet", 2}, {"Dosp_Z_TP_Vek", 63 + 61},
        {"Deti_M_PP_Pocet", 0}, {"Deti_M_PP_Vek", 0},
        {"Deti_Z_PP_Pocet", 1}, {"Deti_Z_PP_Vek", 14},
        {"Dosp_M_PP_Pocet", 0}, {"Dosp_M_PP_Vek", 0},
        {"Dosp_Z_PP_Pocet", 1}, {"Dosp_Z_PP_Vek", 43},
        {"Deti_M_Pocet", 1}, {"Deti_M_Vek", 6},
        {"Deti_Z_Pocet", 3}, {"Deti_Z_Vek", 32},
        {"Dosp_M_Pocet", 10}, {"Dosp_M_Vek", 444},
        {"Dosp_Z_Pocet", 3}, {"Dosp_Z_Vek", 63 + 61 + 43},
    };
    // On a mismatch the message names the column and its actual value, e.g. "Dosp_M_Vek = 443".
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(field(*data, 0, qPrintable(it.key())) == it.value(),
                 qPrintable(it.key() + QStringLiteral(" = ") + QString::number(field(*data, 0, qPrintable(it.key())))));
}

void tst_Prehlady::pocetVekForm()
{
    TfTlacPocetVekKuDnu form;
    // nastavZMenu sets the form up as the menu would, before it is shown.
    form.nastavZMenu();
    form.show();
    keepShot(&form, QStringLiteral("pocet-vek"));
    QCOMPARE(form.frDatum->EditDadozDatum->text(), QStringLiteral("15.03.2024"));
    // PripravSestavu returns whether a report is ready; here it is for the default date.
    QVERIFY(form.PripravSestavu());
    // Parametry index 2 is the header, built from the town's status and name and the chosen date.
    QCOMPARE(fDM->sestava()->Parametry.value(2),
             QStringLiteral("Počet a priemerný vek obyvateľov mesta Lipany ku dňu 15.03.2024"));
    QCOMPARE(pages(), 1);
    // pocty() gives the counters read for the current date; comparing the pointers shows whether a
    // new read took place.
    const auto first = form.pocty();
    QVERIFY(form.PripravSestavu());
    QCOMPARE(form.pocty(), first);   // the same day: read once
    form.frDatum->EditDadozDatum->setText(QStringLiteral("14.03.2024"));
    QVERIFY(form.PripravSestavu());
    QVERIFY(form.pocty() != first);
    // On the 14th C (registered on the 15th) is missing, F and H (ended on the 15th) count, and A
    // is still a child.
    QCOMPARE(field(*form.pocty(), 0, "Dosp_M_TP_Pocet"), 10 - 1 - 1 + 2);
    // D and E: E's temporary residence ended on the 15th, so on the 14th it still counts.
    QCOMPARE(field(*form.pocty(), 0, "Dosp_Z_PP_Pocet"), 2);
    // 31 February is not a date: the form refuses to prepare and shows exactly one error.
    form.frDatum->EditDadozDatum->setText(QStringLiteral("31.02.2024"));
    QVERIFY(!form.PripravSestavu());
    QCOMPARE(m_dialogs->errors.size(), 1);
}

void tst_Prehlady::pocetVekSectionsWithoutTemporary()
{
    // In 2015 nobody had temporary residence: the permanent section prints, the temporary and
    // total sections do not.
    TfTlacPocetVekKuDnu form;
    form.nastavZMenu();
    form.show();
    form.frDatum->EditDadozDatum->setText(QStringLiteral("01.01.2015"));
    QVERIFY(form.PripravSestavu());
    // The headings are searched in the laid-out text, not in the data, because sections decide
    // whether they print.
    const QString all = texts(fDM->sestava()->prepareLayout()).join(QLatin1Char('\n'));
    QVERIFY(all.contains(QStringLiteral("Obyvatelia s trvalým pobytom")));
    QVERIFY(!all.contains(QStringLiteral("Obyvatelia s prechodným pobytom")));
    QVERIFY(!all.contains(QStringLiteral("Obyvatelia spolu")));
}

void tst_Prehlady::households()
{
    TfTlacJednoMeno form;
    form.show();
    keepShot(&form, QStringLiteral("jedno-meno"));
    // The header field starts with the form's default header, which also ends up in Parametry
    // index 2.
    QCOMPARE(form.EditDadozHlavicka->text(), TfTlacJednoMeno::defaultHeader());
    // Permanent residence only.
    form.Pobyt.rbTP->setChecked(true);
    QVERIFY(form.PripravSestavu());
    auto data = fDM->sestava()->dataSource();
    // A and B share flat " 2a" / "2A": one household named after A, the older. Nobody kept at the
    // office (I1-I4) is listed.
    const QStringList names = column(*data, "NajStarsi");
    // One household row named after A; B, who shares the flat, is not named on its own.
    QCOMPARE(names.filter(QStringLiteral("Adamec")).size(), 1);
    QCOMPARE(names.filter(QStringLiteral("Bielikov")).size(), 0);
    QCOMPARE(names.filter(QStringLiteral("Ihn")).size(), 0);
    QCOMPARE(fDM->sestava()->Parametry.value(2), TfTlacJednoMeno::defaultHeader());
    QCOMPARE(pages(), 1);
    // Another sort reuses the households and orders them by the house number.
    const auto read = form.domacnosti();
    form.rbCisDomu->setChecked(true);
    QVERIFY(form.PripravSestavu());
    QCOMPARE(form.domacnosti(), read);
    data = fDM->sestava()->dataSource();
    const QStringList domy = column(*data, "CisDomu");
    QStringList sorted = domy;
    // The house numbers are compared as integers, so ascending order is checked numerically.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    QCOMPARE(domy, sorted);
    // A residence choice reads again.
    form.Pobyt.rbPP->setChecked(true);
    // Changing the residence kind drops the households read before, so the next preparation reads
    // anew.
    QVERIFY(!form.domacnosti());
    QVERIFY(form.PripravSestavu());
    // Temporary residence: B and D live at address 2 with no flat, which makes one household named
    // after D, the older.
    QCOMPARE(fDM->sestava()->dataSource()->rowCount(), 1);   // B and D at address 2, flat blank
    QCOMPARE(column(*fDM->sestava()->dataSource(), "NajStarsi").value(0).left(6), QStringLiteral("Dudová"));
}

void tst_Prehlady::nationality()
{
    TfTlacNarodnost form;
    form.show();
    keepShot(&form, QStringLiteral("narodnost"));
    // Both kinds of residence, so B could be counted twice; the total of 15 shows she is not.
    form.Pobyt.rbTPaPP->setChecked(true);
    QVERIFY(form.PripravSestavu());
    const auto data = fDM->sestava()->dataSource();
    const QStringList nations = column(*data, "Narodnost");
    // Residents without a nationality form the first group; only B has none, and she is a child.
    QCOMPARE(nations.value(0), QString());   // without a nationality first
    QCOMPARE(field(*data, 0, "Pocet"), 1);   // B
    QCOMPARE(field(*data, 0, "Deti"), 1);
    int persons = 0;
    for (int r = 0; r < data->rowCount(); ++r)
        persons += field(*data, r, "Pocet");
    // Parametry index 3 carries the grand total as text, which must equal the sum of the rows'
    // Pocet.
    QCOMPARE(fDM->sestava()->Parametry.value(3), QString::number(persons));
    // 15 is every row of the seeded osoby table: A-D, I1-I4, J-M and S1-S3; none of the archive
    // people counts.
    QCOMPARE(persons, 15);   // every living resident once
    QCOMPARE(fDM->sestava()->Parametry.value(2),
             QStringLiteral("Národnostné zloženie obyvateľov mesta Lipany ku dňu 15.03.2024"));
    QCOMPARE(fDM->sestava()->Parametry.value(4), QStringLiteral("Občania prihlásení na trvalý alebo prechodný pobyt v obci"));
    QCOMPARE(pages(), 1);
}

void tst_Prehlady::changes_data()
{
    // Index of the changes tab, the period as typed (empty for an open end), the id of the sort
    // button, and the surnames expected in order.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("od");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("sort");
    QTest::addColumn<QStringList>("names");
    // An empty start means no lower bound: F (died on the day) and U (died in December 2023), but
    // not G.
    QTest::newRow("deaths up to the day") << 4 << "" << "15.03.2024" << 0 << QStringList{"Fedor", "Urban"};
    QTest::newRow("deaths of one day") << 4 << "16.03.2024" << "16.03.2024" << 0 << QStringList{"Gajdoš"};
    // The arrivals of 2023 include U, now in the death archive.
    QTest::newRow("arrivals by date") << 0 << "01.01.2023" << "31.12.2023" << 1
                                      << QStringList{"Jurko", "Kováč", "Lukáč", "Mráz", "Urban"};
    QTest::newRow("departures of one day") << 5 << "15.03.2024" << "15.03.2024" << 0 << QStringList{"Hudák"};
    // An open end from 01.06.2024 finds both of S4's ended residences, dated 01.06.2024 and
    // 31.12.2024, after today.
    QTest::newRow("departures from a day") << 5 << "01.06.2024" << "" << 1 << QStringList{"Šimková", "Šimková"};
}

void tst_Prehlady::changes()
{
    QFETCH(int, tab);
    QFETCH(QString, od);
    QFETCH(QString, to);
    QFETCH(int, sort);
    QFETCH(QStringList, names);
    TfHlasenieZmien form;
    form.show();
    // The end of the period defaults to today.
    QCOMPARE(form.frDatumDo->EditDadozDatum->text(), QStringLiteral("15.03.2024"));
    form.pgcZmeny->setCurrentIndex(tab);
    // Each tab has its own button group; the button with the sort id is picked.
    form.Triedenie.at(tab)->button(sort)->setChecked(true);
    form.frDatumOd->EditDadozDatum->setText(od);
    form.frDatumDo->EditDadozDatum->setText(to);
    QVERIFY(form.PripravSestavu());
    keepShot(&form, QStringLiteral("zmeny"));
    QCOMPARE(column(*fDM->sestava()->dataSource(), "Priezv"), names);
    // The template name comes from the tab's entry in zmenyTabs.
    QCOMPARE(fDM->sestava()->ReportName, PrehladySql::zmenyTabs().at(tab).templateName);
    // Parametry from index 2 are the start and end texts exactly as typed, empty ones included.
    QCOMPARE(fDM->sestava()->Parametry.mid(2), (QStringList{od, to}));
    QCOMPARE(pages(), 1);
    // Closing the form saves its choices; the ini is read afterwards to check that the tab's sort
    // was kept.
    form.close();
    IniFile ini(Installation::lindarIni());
    ini.load();
    // Tabs without an ini section keep no sort, so they are not checked.
    if (!PrehladySql::zmenyTabs().at(tab).section.isEmpty())
        QCOMPARE(ini.intValue(PrehladySql::zmenyTabs().at(tab).section, QStringLiteral("Triedenie"), -1), sort);
}

void tst_Prehlady::changesPeriodErrors_data()
{
    QTest::addColumn<QString>("od");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // A start after the end is refused with its own message.
    QTest::newRow("reversed") << "16.03.2024" << "15.03.2024" << "Zle nastavené sledované obdobie";
    // Both dates empty: the period is asked for.
    QTest::newRow("none") << "" << "" << "Zadajte sledované obdobie";
}

void tst_Prehlady::changesPeriodErrors()
{
    QFETCH(QString, od);
    QFETCH(QString, to);
    QFETCH(QString, message);
    TfHlasenieZmien form;
    form.show();
    form.frDatumOd->EditDadozDatum->setText(od);
    form.frDatumDo->EditDadozDatum->setText(to);
    // Preview is started as by the button, so the period check runs before any report.
    form.btnPreviewClick();
    // Exactly one error, with the expected text.
    QCOMPARE(m_dialogs->errors, QStringList{message});
    // After a refused period the form is not left busy, so the next preview can start.
    QVERIFY(!form.isBusy());
}

void tst_Prehlady::cancelledResidence()
{
    TfTlacZrusenieTP form;
    // The tester is attached before show, so it checks the model's signals while the grid loads.
    QAbstractItemModelTester tester(form.frSMDBGrid1->SMDBGridDataSource);
    form.show();
    // Processing events lets the grid finish loading before it is read.
    QCoreApplication::processEvents();
    GridModel &model = *form.frSMDBGrid1->SMDBGridDataSource;
    // Four cancelled residences: I1-I4, registered at the office's address 3.
    QCOMPARE(model.recordCount(), 4);
    // Nothing ticked: the current row's notice.
    form.frSMDBGrid1->SMDBGrid->setCurrentRow(2);
    const QString current = model.value(2, QStringLiteral("RC")).toString();
    QVERIFY(form.PripravSestavu());
    QCOMPARE(column(*fDM->sestava()->dataSource(), "RC"), QStringList{current});
    // Parametry index 11 is the legal text: exactly eight leading spaces (the next check rules out
    // a ninth), the town's locative name, and the cancellation wording at its end.
    const QString legal = fDM->sestava()->Parametry.value(11);
    QVERIFY(legal.startsWith(QStringLiteral("        Ohlasovňa pobytu v Lipanoch ")));
    QVERIFY(!legal.startsWith(QStringLiteral("         ")));
    QVERIFY(legal.endsWith(QStringLiteral("zrušila dňom")));
    QCOMPARE(fDM->sestava()->Parametry.size(), 12);

    // Three ticks survive a re-sort.
    for (int row : {0, 1, 3})
        model.setTicked(row, true);
    QStringList ticked;
    for (int row : {0, 1, 3})
        ticked << model.value(row, QStringLiteral("RC")).toString();
    // Sorting by a column title reorders the rows; the ticks must stay with their records.
    form.titleClick(2);
    QCoreApplication::processEvents();
    QCOMPARE(model.tickedCount(), 3);
    // Footer cell 4 shows the number ticked.
    QCOMPARE(form.frSMDBGrid1->Footer->cell(4), QStringLiteral("3"));
    keepShot(&form, QStringLiteral("zrusenie-tp"));
    QVERIFY(form.PripravSestavu());
    // Three ticked people give three notices, one a page.
    QCOMPARE(pages(), 3);   // one notice a page
    QStringList printed = column(*fDM->sestava()->dataSource(), "RC");
    // Both lists are sorted because the printed order follows the new sort.
    printed.sort();
    ticked.sort();
    QCOMPARE(printed, ticked);

    // A filter date keeps the cancellations of that day; an invalid one filters nothing.
    form.frDatumZrusTP->EditDadozDatum->setText(QStringLiteral("10.01.2023"));
    form.frDatumZrusTPEditDadozDatumExit();
    QCOMPARE(model.recordCount(), 2);
    // Month 13 is not a date: the filter is lifted (four rows), the field is struck out and
    // preparing fails.
    form.frDatumZrusTP->EditDadozDatum->setText(QStringLiteral("10.13.2023"));
    form.frDatumZrusTPEditDadozDatumExit();
    QCOMPARE(model.recordCount(), 4);
    QVERIFY(form.frDatumZrusTP->EditDadozDatum->font().strikeOut());
    QVERIFY(!form.PripravSestavu());
    // No cancellation on 01.01.2000: an empty grid disables preview.
    form.frDatumZrusTP->EditDadozDatum->setText(QStringLiteral("01.01.2000"));
    form.frDatumZrusTPEditDadozDatumExit();
    QCOMPARE(model.recordCount(), 0);
    QVERIFY(!form.btnPreview->isEnabled());
}

void tst_Prehlady::obyvYearsAndMonths_data()
{
    // Start year as text, the year whose months are listed, the expected year list (empty skips
    // that check) and the expected month count.
    QTest::addColumn<QString>("od");
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("years");
    QTest::addColumn<int>("months");
    // From 2012 to today's 2024, newest first: 13 years.
    QTest::newRow("from 2012") << "2012" << 2024 << QStringList{"2024", "2023", "2022", "2021", "2020", "2019", "2018",
                                                               "2017", "2016", "2015", "2014", "2013", "2012"}
                               << 3;
    // A past year lists all twelve months.
    QTest::newRow("a past year") << "2012" << 2023 << QStringList() << 12;
    // A start that is not a number leaves only the current year.
    QTest::newRow("not a number") << "x" << 2024 << QStringList{"2024"} << 3;
    // A start after today lists that year alone, and its months number three, as for the current
    // year.
    QTest::newRow("in the future") << "2026" << 2026 << QStringList{"2026"} << 3;
}

void tst_Prehlady::obyvYearsAndMonths()
{
    QFETCH(QString, od);
    QFETCH(int, year);
    QFETCH(QStringList, years);
    QFETCH(int, months);
    if (!years.isEmpty())
        QCOMPARE(TfTlacObyv::roky(od, kDnes), years);
    const QStringList list = TfTlacObyv::mesiace(year, kDnes);
    QCOMPARE(list.size(), months);
    // Months are two-digit texts from "01".
    QCOMPARE(list.first(), QStringLiteral("01"));
}

void tst_Prehlady::obyvForm()
{
    TfTlacObyv form;
    form.show();
    QCoreApplication::processEvents();
    // Years run from today's 2024 down to 2012, from Obyv512_Od.
    QCOMPARE(form.AComboBoxRok->itemText(0), QStringLiteral("2024"));
    QCOMPARE(form.AComboBoxRok->itemText(form.AComboBoxRok->count() - 1), QStringLiteral("2012"));
    // For 2024 only three months, and the recapitulation is off for an unfinished year.
    QCOMPARE(form.AComboBoxMesiac->count(), 3);
    QVERIFY(!form.rbRekapitulacia->isEnabled());

    // Index 1 is 2023, a full year: twelve months and the recapitulation becomes available.
    form.AComboBoxRok->setCurrentIndex(1);   // 2023
    QCoreApplication::processEvents();
    QCOMPARE(form.AComboBoxMesiac->count(), 12);
    QVERIFY(form.rbRekapitulacia->isEnabled());
    GridModel &model = *form.frSMDBGrid1->SMDBGridDataSource;
    // Five arrivals in 2023: J, K, L, M and U.
    QCOMPARE(model.recordCount(), 5);
    keepShot(&form, QStringLiteral("obyv512"));

    // The card by the row's register: the inhabitant's card or the archive card of the deceased.
    QStringList cards;
    // Each card dialog is recorded by class, register and birth-number start, then rejected so the
    // loop goes on.
    ModalRunner::setHook([&cards](QDialog *dialog) {
        if (auto *karta = qobject_cast<TfKarta *>(dialog))
            cards << QStringLiteral("TfKarta ") + karta->From + QLatin1Char(' ') + karta->RC1;
        else if (auto *odkl = qobject_cast<TfKartaOdkl *>(dialog))
            cards << QStringLiteral("TfKartaOdkl ") + odkl->From + QLatin1Char(' ') + odkl->RC1;
        return int(QDialog::Rejected);
    });
    for (int row = 0; row < model.recordCount(); ++row) {
        form.frSMDBGrid1->SMDBGrid->setCurrentRow(row);
        // btnEditClick opens the card for the current row.
        form.btnEditClick();
    }
    // Back to the plain reject hook, so the recording lambda, which holds a reference to cards, is
    // not called later.
    ModalRunner::setHook([](QDialog *) { return int(QDialog::Rejected); });
    cards.sort();
    // J-M open the inhabitant's card from TP; U, dead, opens the archive card from VyradUM.
    QCOMPARE(cards, (QStringList{"TfKarta TP 900101", "TfKarta TP 910101", "TfKarta TP 920101", "TfKarta TP 930101",
                                 "TfKartaOdkl VyradUM 450101"}));

    // The recapitulation: twelve months, counting only report numbers above 0.
    form.rbRekapitulacia->setChecked(true);
    // The recapitulation template is shown in the panel as a backslash path.
    QCOMPARE(form.PanelRepObyv512->text(), QStringLiteral("REPORT\\hlasenie_rekap.pts"));
    QVERIFY(form.PripravSestavu());
    const auto rekap = fDM->sestava()->dataSource();
    QCOMPARE(rekap->rowCount(), 12);
    QCOMPARE(column(*rekap, "Mesiac").first(), QStringLiteral("Január"));
    // Only February counts: J and K, report numbers 1 and 2; L (none) and M (0) in May are left
    // out, as is U without a number.
    QCOMPARE(column(*rekap, "Pocet"), (QStringList{"0", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    const QStringList &p = fDM->sestava()->Parametry;
    // 14 parameters: index 12 is the covering text with ten leading spaces and the year, index 13
    // the town's locative name.
    QCOMPARE(p.size(), 14);
    QVERIFY(p.at(12).endsWith(QStringLiteral("za mesto Lipany podľa jednotlivých mesiacov v roku 2023.")));
    QVERIFY(p.at(12).startsWith(QStringLiteral("          Zasielame Vám rekapituláciu s počtom odoslaných hlásení  o")));
    QCOMPARE(p.at(13), QStringLiteral("Lipanoch"));
    QCOMPARE(pages(), 1);

    // The report without a tick: the current row only, its former address as Obec.
    form.rbHlasenie->setChecked(true);
    form.frSMDBGrid1->SMDBGrid->setCurrentRow(1);
    QVERIFY(form.PripravSestavu());
    auto data = fDM->sestava()->dataSource();
    QCOMPARE(data->rowCount(), 1);
    QCOMPARE(column(*data, "RC").first(), model.value(1, QStringLiteral("RC")).toString().trimmed());
    // Obec is the former address's town, Sabinov, not the current one.
    QCOMPARE(column(*data, "Obec").first(), QStringLiteral("Sabinov"));
    // This report's parameters are just the register of the row.
    QCOMPARE(fDM->sestava()->Parametry, QStringList{"TP"});
    QCOMPARE(fDM->sestava()->background(), QStringLiteral("Obyv512_pozadie.jpg"));
    QCOMPARE(pages(), 1);
    // The listing takes every row of the grid and the year from Parametry index 2.
    form.rbOpis->setChecked(true);
    QVERIFY(form.PripravSestavu());
    QCOMPARE(fDM->sestava()->dataSource()->rowCount(), 5);
    QCOMPARE(fDM->sestava()->Parametry.mid(2), QStringList{"Rok: 2023"});
    QCOMPARE(pages(), 1);
    // The listing prints every row of the grid: its name and birth number.
    const QString opis = QDir(m_root.path()).filePath(QStringLiteral("opis.pdf"));
    // The listing is exported and its text flattened, so the test reads what a PDF really shows.
    ReportPainter::exportPdf(*fDM->sestava()->prepareLayout(), opis);
    const QString printed = PdfCheck::flat(opis);
    QVERIFY2(printed.contains(QStringLiteral("Počet záznamov:")), qPrintable(printed));
    for (int row = 0; row < model.recordCount(); ++row) {
        for (const QString &f : {QStringLiteral("Pr_Meno"), QStringLiteral("RC")}) {
            const QString v = model.value(row, f).toString().simplified();
            // Each row's name and birth number, whitespace simplified, must be non-empty and
            // appear in the text.
            QVERIFY2(!v.isEmpty() && printed.contains(v), qPrintable(f + QStringLiteral(" ") + v + QStringLiteral(" missing in ") + printed));
        }
    }

    // A month: the recapitulation gives way; an empty month prints its year and month.
    form.rbRekapitulacia->setChecked(true);
    form.chkMes->setChecked(true);
    // chkMesClick is called by hand after the tick, as a user click would; it switches to the
    // single report and turns the recapitulation off.
    form.chkMesClick();
    QVERIFY(form.rbHlasenie->isChecked());
    QVERIFY(!form.rbRekapitulacia->isEnabled());
    // The month defaults to "03", today's month.
    QCOMPARE(form.AComboBoxMesiac->currentText(), QStringLiteral("03"));
    QCOMPARE(model.recordCount(), 0);
    // March 2023 had no arrivals, yet preview stays enabled: an empty month still prints.
    QVERIFY(form.btnPreview->isEnabled());
    QVERIFY(form.PripravSestavu());
    data = fDM->sestava()->dataSource();
    // The empty month gives one placeholder row carrying the year and month, with an empty birth
    // number.
    QCOMPARE(data->rowCount(), 1);
    QCOMPARE(field(*data, 0, "YYYY"), 2023);
    QCOMPARE(column(*data, "MM"), QStringList{"03"});
    QCOMPARE(column(*data, "RC"), QStringList{QString()});
    // Index 1 is February, with J and K.
    form.AComboBoxMesiac->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QCOMPARE(model.recordCount(), 2);
}

void tst_Prehlady::schoolAge_data()
{
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QStringList>("names");
    // S1 (born 01.09.2017) has no record, S2 has one begun 01.09.2023; S3 is 17 on 31.08.2024;
    // Šimková's two ended residences both cover the day. A (born 2009) attends the coded school.
    QTest::newRow("15.03.2024") << "15.03.2024"
                                << QStringList{"Adamec", "Bieliková", "Sokolová", "Šimková"};
    // In the school year 2024/2025 S1 is 6 on 31.08.2024, and S3 is out.
    QTest::newRow("01.09.2024") << "01.09.2024" << QStringList{"Adamec", "Bieliková", "Sokol", "Sokolová", "Šimková"};
}

void tst_Prehlady::schoolAge()
{
    QFETCH(QString, datum);
    QFETCH(QStringList, names);
    TfTlacSkoDKuDnu form;
    form.nastavZMenu();
    form.show();
    // Item 0 is "Zostupne" and is the default: the list comes out ordered by name from A on.
    QCOMPARE(form.AComboBoxSortType->itemText(0), QStringLiteral("Zostupne"));
    form.frDatum->EditDadozDatum->setText(datum);
    keepShot(&form, QStringLiteral("ziaci"));
    QVERIFY(form.PripravSestavu());
    const auto data = fDM->sestava()->dataSource();
    QCOMPARE(column(*data, "Priezv"), names);
    QCOMPARE(fDM->sestava()->Parametry.value(2), QStringLiteral("Stav ku dňu ") + datum);
    // A is the first row for both days.
    const int a = 0;
    // A's attendance record carries the school code set in the register, shown by the school's
    // short name.
    QCOMPARE(column(*data, "SkoNazov").value(a), QStringLiteral("ZŠ Komenského"));
    QCOMPARE(column(*data, "SkoStat").value(a), QStringLiteral("Slovenská republika"));
    const int s2 = int(names.indexOf(QStringLiteral("Sokolová")));
    // S2's record is a postponement without a school, so no school name, only the description of
    // its kind.
    QCOMPARE(column(*data, "SkoNazov").value(s2), QString());
    QCOMPARE(column(*data, "SkoPopis").value(s2),
             QStringLiteral("Odklad /dodatocný odklad/ plnenia povinnej školskej dochádzky"));
    QCOMPARE(column(*data, "SkoPopis").value(1), QString());   // Bieliková: no record
    // The list fits one page.
    QCOMPARE(pages(), 1);
    // "Vzostupne" sorts descending by name.
    QCOMPARE(form.AComboBoxSortType->itemText(1), QStringLiteral("Vzostupne"));
    form.AComboBoxSortType->setCurrentIndex(1);
    QVERIFY(form.PripravSestavu());
    // Switching the sort direction must give exactly the reversed list.
    QStringList reversed = names;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(column(*fDM->sestava()->dataSource(), "Priezv"), reversed);
}

void tst_Prehlady::schoolAgeByStreet()
{
    // Bieliková lives at Hlavná 1A, Adamec at Hlavná 1: by street Adamec comes first ascending
    // and last descending.
    QSqlQuery q(fDM->RAConnection());
    // With session_replication_role set to replica, PostgreSQL skips triggers, so address 4
    // (orientation number 1A) can be added and B moved to it.
    QVERIFY(q.exec("SET session_replication_role = replica")
            && q.exec("INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn) VALUES"
                      " (4, '599036', '0001', 11, '0001', 1, 'A')")
            && q.exec("UPDATE tp SET idadresa = 4 WHERE rc1 = '095316'") && q.exec("SET session_replication_role = DEFAULT"));
    TfTlacSkoDKuDnu form;
    form.nastavZMenu();
    form.show();
    form.frDatum->EditDadozDatum->setText(QStringLiteral("15.03.2024"));
    // Index 2 of the sort choice, by street, as the heading above says.
    form.AComboBoxTriedenie->setCurrentIndex(2);
    QStringList ascending, descending;
    // The reads are guarded by if and the checks wait until after the restore, because a failing
    // QCOMPARE would leave the function and skip it.
    if (form.PripravSestavu())
        ascending = column(*fDM->sestava()->dataSource(), "Priezv").filter(QRegularExpression("^(Adamec|Bieliková)$"));
    form.AComboBoxSortType->setCurrentIndex(1);
    if (form.PripravSestavu())
        descending = column(*fDM->sestava()->dataSource(), "Priezv").filter(QRegularExpression("^(Adamec|Bieliková)$"));
    // B goes back to address 1 and address 4 is deleted, returning the register to its seeded
    // state.
    QVERIFY(q.exec("SET session_replication_role = replica") && q.exec("UPDATE tp SET idadresa = 1 WHERE rc1 = '095316'")
            && q.exec("DELETE FROM adresy WHERE idadresa = 4") && q.exec("SET session_replication_role = DEFAULT"));
    QCOMPARE(ascending, (QStringList{"Adamec", "Bieliková"}));
    QCOMPARE(descending, (QStringList{"Bieliková", "Adamec"}));
}

// QTEST_MAIN supplies main, creating the application object that the widget forms need and running
// every private slot in order.
QTEST_MAIN(tst_Prehlady)
#include "tst_Prehlady.moc"
