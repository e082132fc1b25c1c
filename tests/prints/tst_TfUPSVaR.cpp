/*
 * Tests the labour-office confirmation form TfUPSVaR against municipality 534035, seeded with the
 * register rows below. initTestCase starts the fixture and copies the shipped domove-potvrd.pts
 * template under a fresh root. It then points the data module's sestava at that root and loads the
 * local parameters once DetailId is set. init clears the recorded messages, removes Lindar.ini and
 * installs a hook that rejects every modal dialog. Each test builds the form through open() and
 * reads the address frame, prepares the report, presses preview or runs zoznamSql directly with
 * bound values; fDM and m_dialogs are shared across tests.
 */
#include "IniFile.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "PdfCheck.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfUPSVaR.h"
#include "TfrAdresa.h"
#include "TfrDatum.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The labour-office confirmation over a municipality's register: the address taken from the
// person's stay, the residents listed at it and the print's parameters.
class tst_TfUPSVaR : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void prefilledFromStay_data();
    void prefilledFromStay();
    void residentsAtAddress();
    void residentsWithoutAddress_data();
    void residentsWithoutAddress();
    void emptyAndInvalidInput();
    void clerkNameKept();

private:
    // Sets From, RC1 and RC2 before show() and processes events once, so each test sees the form
    // as the showing left it; rc1 and rc2 default to empty for the main-menu case.
    std::unique_ptr<TfUPSVaR> open(const QString &from, const QString &rc1 = {}, const QString &rc2 = {});
    // Fresh root for the run: it holds the copied template, the exported PDF and is the sestava
    // root.
    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Owned here and deleted in cleanupTestCase; collects the info and error messages the form
    // shows, and init empties it before each test.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// Only when LINDAR_KEEP_SHOTS names a folder does it save a PNG of the window there as name.png;
// otherwise it does nothing.
void keepShot(QWidget *window, const QString &name)
{
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))
        window->grab().save(QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(name + QStringLiteral(".png")));
}

// Delete before insert, so a row left for 534035 by an earlier run does not collide.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '534035'",
    "INSERT INTO obce(idobce, nazpls) VALUES ('534035', 'Nová Ves')",
};

// Address 1 on a street with an apostrophe and without an orientation number; address 2 with
// one; address 3 vacant. At address 1: a permanent resident, a temporary one, and a temporary
// one in flat 2; at address 2 a permanent resident.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa) VALUES ('534035', 2)",
    "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Nová Ves'), ('0002', 'Dolinka')",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Kpt. O''Neila', '0001'), ('0002', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc) VALUES"
    " (1, '534035', '0001', 10, '0001', NULL, NULL, '03601'),"
    " (2, '534035', '0001', 20, '0002', 3, 'B', '03601'),"
    " (3, '534035', '0001', 30, '0002', 4, NULL, '03601')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, tp, pp) VALUES"
    " ('800101', '1111', 'Adamec', 'Andrej', '1980-01-01', true, false),"
    " ('810101', '2222', 'Bielik', 'Blanka', '1981-01-01', false, true),"
    " ('820101', '3333', 'Cibuľa', 'Cyril', '1982-01-01', true, false),"
    " ('830101', '4444', 'Dudová', 'Dana', '1983-01-01', false, true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('800101', '1111', 1, NULL, '2000-01-01'),"
    " ('820101', '3333', 2, ' 5 ', '2001-01-01')",
    "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('810101', '2222', 1, '', '2020-01-01'),"
    " ('830101', '4444', 1, '2', '2021-01-01')",
    "SET session_replication_role = DEFAULT",
};

} // namespace

void tst_TfUPSVaR::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(QStringLiteral("534035"), kCodeLists, kRegister);
    m_fixture->start();
    // The shipped templates under the test's own root.
    QDir root(m_root.path());
    // The template goes to DEFAULT/REPORT under the root; if the shipped folder lacks
    // domove-potvrd.pts the loop copies nothing and only the report tests later fail.
    QVERIFY(root.mkpath(QStringLiteral("DEFAULT/REPORT")));
    const QDir shipped(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT"));
    for (const QString &name : shipped.entryList(QStringList() << QStringLiteral("domove-potvrd.pts"), QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), root.filePath(QStringLiteral("DEFAULT/REPORT/") + name)));
    fDM->sestava()->setRoot(m_root.path());
    // DetailId must be set before GetLocalParams, which loads the parameters of that municipality.
    m_fixture->dm->DetailId = QStringLiteral("534035");
    m_fixture->dm->GetLocalParams();
}

void tst_TfUPSVaR::cleanupTestCase()
{
    // The hook is cleared before the fixture goes, and the recorder is deleted last.
    ModalRunner::setHook({});
    m_fixture.reset();
    delete m_dialogs;
}

void tst_TfUPSVaR::init()
{
    m_dialogs->infos.clear();
    m_dialogs->errors.clear();
    // Without the ini no clerk name carries over from an earlier test; clerkNameKept depends on
    // this.
    QFile::remove(Installation::lindarIni());
    // The address frame offers its address list when an address is not found: closed unanswered.
    ModalRunner::setHook([](QDialog *) { return int(QDialog::Rejected); });
}

std::unique_ptr<TfUPSVaR> tst_TfUPSVaR::open(const QString &from, const QString &rc1, const QString &rc2)
{
    auto form = std::make_unique<TfUPSVaR>();
    form->From = from;
    form->RC1 = rc1;
    form->RC2 = rc2;
    form->show();
    QCoreApplication::processEvents();
    return form;
}

void tst_TfUPSVaR::prefilledFromStay_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    // Six columns in the order the address frame is read below; the residentsWithoutAddress values
    // use a different order.
    QTest::addColumn<QStringList>("address");   // street, part, house, orientation, letter, flat
    // The stay in pp at address 1 with an empty flat: a street holding an apostrophe and NULL
    // orientation number and letter, shown as empty fields.
    QTest::newRow("temporary-residence list") << "PP" << "810101" << "2222"
                                              << QStringList{"Kpt. O'Neila", "Nová Ves", "10", "", "", ""};
    // The stay in tp at address 2 has flat ' 5 ', expected as "5", so the frame shows it trimmed.
    QTest::newRow("permanent-residence list") << "TP" << "820101" << "3333"
                                              << QStringList{"Hlavná", "Nová Ves", "20", "3", "B", "5"};
    // No caller and no person: every address field stays blank.
    QTest::newRow("main menu") << "" << "" << "" << QStringList{"", "", "", "", "", ""};
}

void tst_TfUPSVaR::prefilledFromStay()
{
    QFETCH(QString, from);
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QStringList, address);
    auto form = open(from, rc1, rc2);
    // Opening must not raise an error; the joined messages are printed if it does.
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('|')));
    TfrAdresa *a = form->frAdresa1;
    QCOMPARE(a->PopisPanel->text(), QString("     Adresa pobytu"));
    // The frame's permanent-residence and first-stay boxes are neither shown nor enabled on this
    // form.
    QVERIFY(!a->CheckBoxTPvObci->isVisible() && !a->CheckBoxTPvObci->isEnabled());
    QVERIFY(!a->CheckBoxPrvyPobyt->isVisible() && !a->CheckBoxPrvyPobyt->isEnabled());
    QCOMPARE((QStringList{a->AComboBoxNazUlica->currentText(), a->AComboBoxCObce->currentText(),
                          a->EditDadozCisDomu->text(), a->EditDadozCisOrien->text(), a->EditDadozCisOrienZn->text(),
                          a->EditDadozByt->text()}),
             address);
    // The template path is shown relative to the root, with a backslash.
    QCOMPARE(form->PanelPredloha->text(), QString("REPORT\\domove-potvrd.pts"));
    // The print date defaults to today in dd.MM.yyyy.
    QCOMPARE(form->frDatum1->EditDadozDatum->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    // Shots are named upsvar_PP, upsvar_TP and upsvar_ for the main-menu row.
    keepShot(form.get(), QStringLiteral("upsvar_") + from);
}

void tst_TfUPSVaR::residentsAtAddress()
{
    auto form = open("PP", "810101", "2222");
    // Entered with spaces around it; p[13] expects "12/2024", so the number is trimmed.
    form->EditDadoz_cPotvrd->setText("  12/2024 ");
    form->EditDadozMeno->setText("Mária Úradníčka");
    QVERIFY2(form->PripravSestavu(), qPrintable(m_dialogs->errors.join('|')));
    Sestava &sestava = *fDM->sestava();
    const QStringList p = sestava.Parametry;
    // Sixteen parameters; index 1 is the municipality name, 13 the number, 14 the date and 15 the
    // clerk.
    QCOMPARE(p.size(), 16);
    QCOMPARE(p[1], fDM->DetailNazov);
    QCOMPARE(p[13], QString("12/2024"));
    QCOMPARE(p[14], QDate::currentDate().toString("dd.MM.yyyy"));
    QCOMPARE(p[15], QString("Mária Úradníčka"));
    // Orientation number empty or NULL, flat NULL or empty; flat 2 and the other house left out.
    auto data = sestava.dataSource();
    QVERIFY(data);
    QStringList names;
    for (int r = 0; r < data->rowCount(); ++r)
        names << data->value(r, data->column("Priezv")).toString().trimmed() + "/"
                     + data->value(r, data->column("Pobyt")).toString();
    QCOMPARE(names, (QStringList{"Adamec/TP", "Bielik/PP"}));

    // The template is completed, laid out and exported to PDF. The flattened text must hold the
    // names, the birth date as 01.01.1980, the "Číslo: " line, the clerk and the street with its
    // apostrophe.
    sestava.DoplnChybajucuPredlohu();
    const QString pdf = QDir(m_root.path()).filePath("potvrd.pdf");
    ReportPainter::exportPdf(*sestava.prepareLayout(), pdf);
    const QString text = PdfCheck::flat(pdf);
    for (const char *s : {"Adamec Andrej", "Bielik Blanka", "01.01.1980", "Číslo: 12/2024", "Mária Úradníčka", "Kpt. O'Neila"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + " missing in " + text));
}

// Stays registered at the office without an address, or left pointing at a removed address, belong
// to the blank address only; a blank flat still tells them apart.
void tst_TfUPSVaR::residentsWithoutAddress_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("expected");
    // Blank values match the stay marked tp_bez even though it has address 1 and flat 3, the stay
    // at removed address 99, and the PP stay at removed address 97 with flat ' '. The one with
    // flat 7 stays out.
    QTest::newRow("blank") << QStringList{"", "", "", "", "", ""} << QStringList{"Eliáš/TP", "Fabo/TP", "Gregor/PP"};
    QTest::newRow("blank, flat 7") << QStringList{"", "", "", "", "", "7"} << QStringList{"Hudák/PP"};
    // Part and street in a different case still find address 1, so the list matches them without
    // regard to case.
    QTest::newRow("real address") << QStringList{"nová ves", "10", "KPT. O'NEILA", "", "", ""}
                                  << QStringList{"Adamec/TP", "Bielik/PP"};
    // A part alone, without house or street, matches no address and lists nobody.
    QTest::newRow("part only") << QStringList{"Nová Ves", "", "", "", "", ""} << QStringList{};
}

void tst_TfUPSVaR::residentsWithoutAddress()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, expected);
    // Rows below rc1 '800000' belong to this test alone; they are removed first so a row left by
    // another data row cannot double the list.
    QSqlQuery q(fDM->RAConnection());
    // Replica mode switches the triggers off, so stays can point at addresses 97, 98 and 99, which
    // do not exist.
    const QStringList setup{
        "DELETE FROM tp WHERE rc1 < '800000'", "DELETE FROM pp WHERE rc1 < '800000'",
        "DELETE FROM osoby WHERE rc1 < '800000'", "SET session_replication_role = replica",
        "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, tp, pp) VALUES"
        " ('700101', '5555', 'Eliáš', 'Emil', '1970-01-01', true, false),"
        " ('710101', '6666', 'Fabo', 'František', '1971-01-01', true, false),"
        " ('720101', '7777', 'Gregor', 'Gustáv', '1972-01-01', false, true),"
        " ('730101', '8888', 'Hudák', 'Hugo', '1973-01-01', false, true)",
        // At the office, with an address and a flat that do not count; at a removed address.
        "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl) VALUES"
        " ('700101', '5555', 1, '3', true, '2000-01-01'), ('710101', '6666', 99, NULL, false, '2000-01-01')",
        "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES"
        " ('720101', '7777', 97, ' ', '2020-01-01'), ('730101', '8888', 98, '7', '2020-01-01')",
        "SET session_replication_role = DEFAULT",
    };
    for (const QString &statement : setup)
        QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
    // Bound by position from the values column: part, house, street, orientation, letter, flat.
    const QStringList keys{":NazCObce", ":CisDomu", ":NazUlica", ":CisOrien", ":CisOrienZn", ":CisByt"};
    QVariantMap bound;
    for (int i = 0; i < keys.size(); ++i)
        bound.insert(keys[i], values[i]);
    QStringList names;
    try {
        // Runs the form's own list query without the form; a thrown error fails the row with its
        // text.
        const auto data = ReportData::fromSql(fDM->RAConnection(), TfUPSVaR::zoznamSql(), bound);
        for (int r = 0; r < data->rowCount(); ++r)
            names << data->value(r, data->column("Priezv")).toString().trimmed() + "/"
                         + data->value(r, data->column("Pobyt")).toString();
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    // Removed before the comparison, so a failing QCOMPARE, which returns at once, still leaves
    // residentsAtAddress with only the seeded register.
    for (const char *statement : {"DELETE FROM tp WHERE rc1 < '800000'", "DELETE FROM pp WHERE rc1 < '800000'",
                                  "DELETE FROM osoby WHERE rc1 < '800000'"})
        QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
    QCOMPARE(names, expected);
}

void tst_TfUPSVaR::emptyAndInvalidInput()
{
    auto form = open("");
    TfrAdresa *a = form->frAdresa1;
    // Address 3, Hlavná 30/4, exists but has nobody registered: an info message and no error.
    a->AComboBoxNazUlica->setCurrentIndex(a->AComboBoxNazUlica->findText("Hlavná"));
    a->AComboBoxCObce->setCurrentIndex(a->AComboBoxCObce->findText("Nová Ves"));
    a->EditDadozCisDomu->setText("30");
    a->EditDadozCisOrien->setText("4");
    form->btnPreviewClick();
    QCOMPARE(m_dialogs->infos, QStringList{"Zoznam je prázdny"});
    QVERIFY(m_dialogs->errors.isEmpty());

    // An address that does not exist and a bad date: the messages, nothing listed.
    m_dialogs->infos.clear();
    // Orientation 9 gives no address; the frame's address list is rejected by the hook, and one
    // error is recorded.
    a->EditDadozCisOrien->setText("9");
    form->btnPreviewClick();
    QCOMPARE(m_dialogs->errors.size(), 1);
    a->EditDadozCisOrien->setText("4");
    // 31 February cannot be parsed; a second error follows and no info means nothing was listed.
    form->frDatum1->EditDadozDatum->setText("31.02.2024");
    form->btnPreviewClick();
    QCOMPARE(m_dialogs->errors.size(), 2);
    QVERIFY(m_dialogs->infos.isEmpty());
}

// The first form's accept stores the clerk name; the second opens with it filled in, and accepting
// it with an empty name leaves the stored value as it was.
void tst_TfUPSVaR::clerkNameKept()
{
    {
        auto form = open("");
        form->EditDadozMeno->setText("Jana Nová");
        form->accept();
    }
    {
        auto form = open("");
        QCOMPARE(form->EditDadozMeno->text(), QString("Jana Nová"));
        form->EditDadozMeno->clear();
        form->accept();
    }
    // The name sits in section UPSVaR under the key Meno.
    IniFile ini(Installation::lindarIni());
    QVERIFY(ini.load());
    QCOMPARE(ini.value("UPSVaR", "Meno"), QString("Jana Nová"));
}

QTEST_MAIN(tst_TfUPSVaR)
#include "tst_TfUPSVaR.moc"
