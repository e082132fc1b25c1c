/*
 * Qt Test suite that drives the house-list form TfDomoveZoznamy against a register seeded in a
 * PostgreSQL database, then checks the rows and PDF it produces. initTestCase opens one
 * AddressTestSession with two municipalities and their areas, copies the house-list template into
 * a fresh root and points the report at it. Before each test, init rewrites the register tables
 * and the municipality detail, and cleanup removes the dialog hook and the report's data source.
 * Tests tick boxes on the form's AddressFilterFrame and call prepare(). They then compare the
 * surnames in the report's data source, the messages RecordingDialogs captured, or the text read
 * back from exported PDFs.
 */
#include "AddressFilterFrame.h"
#include "AddressTestSupport.h"
#include "ModalRunner.h"
#include "PdfCheck.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "ReportPreviewDialog.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TfDomoveZoznamy.h"

#include <QCheckBox>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The house lists over a municipality with two parts, three houses on Hlavná and one on Krátka,
// residents with permanent or temporary residence, and an area of another municipality.
class tst_HouseLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void filters_data();
    void filters();
    void presetsFromAnAddress();
    void emptyAndQuotedValues();
    void sectionsOnThePdf();
    void orientationLetterOrder();
    void printedAddressRule();

private:
    // The residents the prepared print holds: "Priezv Meno" per row.
    QStringList printed() const;
    // Runs the statements on the register; a failure fails the test.
    void exec(const QStringList &statements);
    // Report root for the whole run; the template and every exported PDF are written under it.
    QTemporaryDir m_root;
    // Opened in initTestCase and closed in cleanupTestCase; m_dm and m_dialogs are taken from it
    // and stay null until then.
    AddressTestSession m_session;
    TfDM *m_dm = nullptr;
    // Captures error and info messages instead of showing them; init empties both lists so each
    // test sees only its own messages.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// The two DELETEs come first so a run after an interrupted one does not collide with leftover
// rows. cleanupTestCase reruns just these two to remove the rows again. 524321 with area 800001 is
// the foreign municipality for the "another municipality's area" case.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('524320', '524321')",
    "DELETE FROM katuz WHERE idku IN ('833401', '833402', '800001')",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524320', 'Lúčky', '512', '5', '2'),"
    " ('524321', 'Horná Ves', '512', '5', '2')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833401', 'Lúčky', '524320'), ('833402', 'Lúčky II', '524320'),"
    " ('800001', 'Horná Ves', '524321')",
};

// Houses: Hlavná 1 (no. 5), Hlavná 2 (no. 10), Hlavná 3 (no. 12) in Stred, area 833401; Krátka 1
// (no. 20) in Záhumnie, area 833402. Záhumnie sorts first (order 1). Fabo is registered at the
// office without an address.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "DELETE FROM tp", "DELETE FROM pp", "DELETE FROM osoby", "DELETE FROM adresy", "DELETE FROM ulice",
    "DELETE FROM castiobc", "DELETE FROM ocu",
    "INSERT INTO ocu(kodobce) VALUES ('524320')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Stred', 2), ('0002', 'Záhumnie', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001'), ('0002', 'Krátka', '0002')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, idku) VALUES"
    " (1, '524320', '0001', 5, '0001', 1, '833401'), (2, '524320', '0001', 10, '0001', 2, '833401'),"
    " (3, '524320', '0001', 12, '0001', 3, '833401'), (4, '524320', '0002', 20, '0002', 1, '833402')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, tp, pp) VALUES"
    " ('700101', '0001', 'Adam', 'Peter', '1970-01-01', true, true, false),"
    " ('700101', '0002', 'Bednár', 'Ján', '1970-01-01', true, true, false),"
    " ('700101', '0003', 'Cibuľa', 'Eva', '1970-01-01', true, true, false),"
    " ('700101', '0004', 'Dudák', 'Jozef', '1970-01-01', true, false, true),"
    " ('700101', '0005', 'Ernek', 'Mária', '1970-01-01', true, true, false),"
    " ('700101', '0006', 'Fabo', 'Karol', '1970-01-01', true, true, false)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('700101', '0001', 1, NULL, '2000-01-01'),"
    " ('700101', '0002', 2, ' 3 ', '2000-01-01'), ('700101', '0003', 3, '1''a', '2000-01-01'),"
    " ('700101', '0005', 4, NULL, '2000-01-01')",
    "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl) VALUES ('700101', '0006', 1, true, '2000-01-01')",
    "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('700101', '0004', 2, NULL, '2020-01-01')",
    "SET session_replication_role = DEFAULT",
};

} // namespace

void tst_HouseLists::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QString error;
    // A failed check in initTestCase stops Qt Test from running any test function.
    QVERIFY2(m_session.open(QStringLiteral("524320"), kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_dialogs = m_session.dialogs;
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("DEFAULT/REPORT")));
    // LINDAR_SOURCE_DIR is pasted onto a string literal, so it must expand to a literal path in
    // the source tree.
    QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/domove-zoznamy.pts"),
                        root.filePath(QStringLiteral("DEFAULT/REPORT/domove-zoznamy.pts"))));
    // Set after the copy, so the report finds DEFAULT/REPORT/domove-zoznamy.pts under the
    // temporary root.
    m_dm->sestava()->setRoot(m_root.path());
}

void tst_HouseLists::cleanupTestCase()
{
    m_session.close(QStringLiteral("524320"));
    QString error;
    // Only the first two statements, the deletes; the error text is not checked.
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);
}

void tst_HouseLists::init()
{
    // Rewriting the register undoes rows that sectionsOnThePdf and orientationLetterOrder add.
    // Setting session_replication_role to replica turns off triggers and foreign-key checks while
    // the tables are filled.
    exec(kRegister);
    // These detail fields feed the report parameters; filters expects Parametry to be {"Obec",
    // "Lúčky"}, taken from DetailStatut and DetailNazov.
    m_dm->DetailId = QStringLiteral("524320");
    m_dm->DetailNazov = QStringLiteral("Lúčky");
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dialogs->errors.clear();
    m_dialogs->infos.clear();
}

void tst_HouseLists::cleanup()
{
    // An empty hook stops the next test's dialogs from being answered by this test's lambda.
    ModalRunner::setHook({});
    // With no data source, printed() in a later test returns "<no data>" unless that test prepares
    // a new print.
    m_dm->sestava()->SetDataSource(nullptr);
}

void tst_HouseLists::exec(const QStringList &statements)
{
    QSqlQuery q(m_dm->RAConnection());
    // QVERIFY2 returns only from this helper, so callers test QTest::currentTestFailed()
    // afterwards to stop.
    for (const QString &sql : statements)
        QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1Char(' ') + q.lastError().text()));
}

QStringList tst_HouseLists::printed() const
{
    QStringList out;
    const auto data = m_dm->sestava()->dataSource();
    // A null source yields the single entry "<no data>", which matches none of the expected lists.
    if (!data)
        return {QStringLiteral("<no data>")};
    for (int r = 0; r < data->rowCount(); ++r)
        out << data->value(r, data->column(QStringLiteral("Priezv"))).toString().trimmed();
    return out;
}

// ---- Filters: checks and conditions ----

void tst_HouseLists::filters_data()
{
    // A range value is "from,to" and either side may be empty. For example, "supisne=5," gives
    // from "5" and an empty to, meaning no upper bound.
    QTest::addColumn<QStringList>("settings");   // "box=value[,value]" for each ticked option
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("residents");  // in print order; empty with an error
    // In house 10 Dudák (no flat) comes before Bednár (flat 3); a resident without an address
    // comes after every house.
    const QStringList all{"Ernek", "Adam", "Dudák", "Bednár", "Cibuľa"};
    // With nothing ticked, Ernek comes first because Záhumnie has trpor 1. He is followed by
    // houses 5, 10 and 12, then Fabo, who is registered without an address.
    QTest::newRow("nothing ticked") << QStringList() << "" << all + QStringList{"Fabo"};
    // A lower bound above the upper one is refused with a message, and no rows are checked.
    QTest::newRow("houses 10 to 5") << QStringList{"supisne=10,5"} << "Zle nastavený interval pre súpisné čísla" << QStringList();
    QTest::newRow("houses from 5") << QStringList{"supisne=5,"} << "" << all;
    QTest::newRow("houses from 10 to 12") << QStringList{"supisne=10,12"} << "" << QStringList{"Dudák", "Bednár", "Cibuľa"};
    // Open lower bound: houses 5 and 10 qualify, giving Adam, then Dudák and Bednár.
    QTest::newRow("houses up to 10") << QStringList{"supisne=,10"} << "" << QStringList{"Adam", "Dudák", "Bednár"};
    // The street is listed before the orientation numbers: presetsFromAnAddress shows the
    // orientation box is disabled while the street box is unticked.
    QTest::newRow("orientation 3 to 1") << QStringList{"ulice=Hlavná", "orient=3,1"}
                                        << "Zle nastavený interval pre orientačné čísla" << QStringList();
    // On Hlavná, orientation 2 is house 10 and orientation 3 is house 12; Krátka 1 is excluded by
    // the street.
    QTest::newRow("street and orientation") << QStringList{"ulice=Hlavná", "orient=2,3"} << ""
                                            << QStringList{"Dudák", "Bednár", "Cibuľa"};
    QTest::newRow("part") << QStringList{"cast=Stred"} << "" << QStringList{"Adam", "Dudák", "Bednár", "Cibuľa"};
    // The edit holds " 3" and the register holds " 3 "; both are trimmed, so Bednár matches. Dudák
    // in the same house has no flat.
    QTest::newRow("flat, trimmed") << QStringList{"byt= 3"} << "" << QStringList{"Bednár"};
    QTest::newRow("area padded, unknown") << QStringList{"ku=42"} << "Neplatné číslo KÚ: \"000042\"" << QStringList();
    // 800001 exists but belongs to Horná Ves, so the message names the area and its municipality.
    QTest::newRow("another municipality's area") << QStringList{"ku=800001"}
                                                 << "Neplatné KÚ \"800001 Horná Ves\" pre aktuálnu obec" << QStringList();
    // Area 833402 holds only Krátka 1, house 20, whose one resident is Ernek.
    QTest::newRow("own area") << QStringList{"ku=833402"} << "" << QStringList{"Ernek"};
}

void tst_HouseLists::filters()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, error);
    QFETCH(QStringList, residents);
    TfDomoveZoznamy f;
    f.show();
    AddressFilterFrame &g = *f.GroupFilter;
    for (const QString &setting : settings) {
        // box is the text before the first '=', and value is everything after it.
        const QString box = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        const QString from = value.section(QLatin1Char(','), 0, 0), to = value.section(QLatin1Char(','), 1);
        if (box == QLatin1String("supisne")) {
            g.tick(g.chkSupisne);
            g.EditDadozCisDomu_Od->setText(from);
            g.EditDadozCisDomu_Do->setText(to);
        } else if (box == QLatin1String("orient")) {
            g.tick(g.chkOrient);
            g.EditDadozCisOrien_Od->setText(from);
            g.EditDadozCisOrien_Do->setText(to);
        } else if (box == QLatin1String("ulice")) {
            g.tick(g.chkUlice);
            // findText gives -1 for an unknown name, which leaves the combo with no selection.
            g.AComboBoxNazUlica->setCurrentIndex(g.AComboBoxNazUlica->findText(value));
        } else if (box == QLatin1String("cast")) {
            g.tick(g.chkCastiObce);
            g.AComboBoxCObce->setCurrentIndex(g.AComboBoxCObce->findText(value));
        } else if (box == QLatin1String("byt")) {
            g.tick(g.chkByt);
            g.EditDadozCisByt->setText(value);
        } else if (box == QLatin1String("ku")) {
            g.tick(g.chkKataster);
            g.EditDadozKUId->setText(value);
        }
    }
    // prepare() is expected to succeed exactly when the row names no error.
    QCOMPARE(f.prepare(), error.isEmpty());
    // The error appears exactly once, and no error is recorded on success.
    QCOMPARE(m_dialogs->errors, error.isEmpty() ? QStringList() : QStringList{error});
    if (error.isEmpty())
        QCOMPARE(printed(), residents);
    if (settings.contains(QStringLiteral("ku=42")))
        QCOMPARE(g.EditDadozKUId->text(), QStringLiteral("000042"));
    // Checked even when prepare() fails, so the parameters are filled regardless of the checks.
    QCOMPARE(m_dm->sestava()->Parametry, (QStringList{"Obec", "Lúčky"}));
}

// ---- Presets of the address list ----

void tst_HouseLists::presetsFromAnAddress()
{
    TfDomoveZoznamy f;
    // The presets are set before show(); the assertions below show that showing the form ticks and
    // bolds each preset's box.
    f.Cast_obce = QStringLiteral("Stred");
    f.IdCObce = QStringLiteral("0001");
    f.Ulica = QStringLiteral("Hlavná");
    f.IdUlica = QStringLiteral("0001");
    f.EditDadozCisDomu_Od->setText(QStringLiteral("10"));
    f.EditDadozCisDomu_Do->setText(QStringLiteral("10"));
    f.EditDadozCisOrien_Od->setText(QStringLiteral("2"));
    f.EditDadozCisOrien_Do->setText(QStringLiteral("2"));
    f.EditDadozKUId->setText(QStringLiteral("833401"));
    f.show();
    AddressFilterFrame &g = *f.GroupFilter;
    for (QCheckBox *box : {g.chkCastiObce, g.chkUlice, g.chkKataster, g.chkSupisne, g.chkOrient})
        QVERIFY2(box->isChecked() && box->font().bold(), qPrintable(box->text()));
    // The flat has no preset, so its box stays unticked and its edit disabled.
    QVERIFY(!g.chkByt->isChecked() && !g.EditDadozCisByt->isEnabled());
    QCOMPARE(g.AComboBoxCObce->currentText(), QStringLiteral("Stred"));
    QCOMPARE(g.EditDadozKUId->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(f.prepare());
    // House 10 at Hlavná 2 in area 833401: Dudák, who has no flat, precedes Bednár, who has flat
    // 3.
    QCOMPARE(printed(), (QStringList{"Dudák", "Bednár"}));

    // Unticking the street unticks and disables the orientation numbers; the street list forgets
    // its choice until the box is ticked again.
    g.chkUlice->setChecked(false);
    QVERIFY(!g.chkOrient->isChecked() && !g.chkOrient->isEnabled());
    QCOMPARE(g.AComboBoxNazUlica->currentIndex(), -1);
    g.chkUlice->setChecked(true);
    // Re-ticking the street restores the preset Hlavná and re-enables the orientation box.
    QCOMPARE(g.AComboBoxNazUlica->currentText(), QStringLiteral("Hlavná"));
    QVERIFY(g.chkOrient->isEnabled());
    g.chkKataster->setChecked(false);
    QCOMPARE(g.EditDadozKUId->alignment(), Qt::AlignCenter);
}

// ---- Values that are data, and empty results ----

void tst_HouseLists::emptyAndQuotedValues()
{
    TfDomoveZoznamy f;
    f.show();
    AddressFilterFrame &g = *f.GroupFilter;
    g.tick(g.chkByt);
    // The flat value carries a quote; the register stores it as '1''a', so an exact match returns
    // Cibuľa.
    g.EditDadozCisByt->setText(QStringLiteral("1'a"));
    QVERIFY(f.prepare());
    QCOMPARE(printed(), QStringList{"Cibuľa"});
    // The statement carries the flat as the placeholder :fCisByt.
    QVERIFY(f.statement().contains(QStringLiteral(":fCisByt")));

    // Nobody lives in flat 9: the preview does not open.
    g.EditDadozCisByt->setText(QStringLiteral("9"));
    QStringList opened;
    // Every modal dialog run through ModalRunner has its class name recorded and is answered
    // Rejected at once.
    ModalRunner::setHook([&](QDialog *d) {
        opened << QString::fromLatin1(d->metaObject()->className());
        return int(QDialog::Rejected);
    });
    f.btnPreviewClick();
    // An empty result gives the info message and opens no preview.
    QCOMPARE(m_dialogs->infos, QStringList{"Zoznam je prázdny"});
    QVERIFY(opened.isEmpty());
    // The busy mark is cleared after every way out: a second preview runs again.
    g.EditDadozCisByt->setText(QStringLiteral("1'a"));
    f.btnPreviewClick();
    // Only one entry: the empty first preview added nothing, and the second one opened the preview
    // dialog.
    QCOMPARE(opened, QStringList{"ReportPreviewDialog"});
    // Empty filters are unticked before the checks.
    g.tick(g.chkSupisne);
    g.tick(g.chkCastiObce);
    // The part box is ticked but has no selection, and the house-number edits are empty; prepare()
    // unticks both boxes and succeeds.
    g.AComboBoxCObce->setCurrentIndex(-1);
    QVERIFY(f.prepare());
    QVERIFY(!g.chkSupisne->isChecked() && !g.chkCastiObce->isChecked());
}

// ---- The template's sections ----

void tst_HouseLists::sectionsOnThePdf()
{
    // Sixty residents more in house 10 carry it over a page break.
    exec({"SET session_replication_role = replica",
          "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, tp) SELECT '710101', lpad(g::text, 4, '0'),"
          " 'Nájomník', 'č. ' || g, '1971-01-01', true, true FROM generate_series(1, 60) g",
          "INSERT INTO tp(rc1, rc2, idadresa, datprihl) SELECT '710101', lpad(g::text, 4, '0'), 2, '2000-01-01'"
          " FROM generate_series(1, 60) g",
          "SET session_replication_role = DEFAULT"});
    // A failed statement has already failed the test inside exec; returning avoids checks on a
    // partial register.
    if (QTest::currentTestFailed())
        return;
    TfDomoveZoznamy f;
    f.show();
    QVERIFY(f.prepare());
    Sestava &s = *m_dm->sestava();
    s.DoplnChybajucuPredlohu();
    const QString pdf = QDir(m_root.path()).filePath(QStringLiteral("domove.pdf"));
    ReportPainter::exportPdf(*s.prepareLayout(), pdf);
    // Pages 1 and 2 are read back as flat text for the string checks below.
    const QString page1 = PdfCheck::flat(pdf, 1), page2 = PdfCheck::flat(pdf, 2);
    QVERIFY2(page1.startsWith(QStringLiteral("Obec Lúčky Domové zoznamy Strana 1 z 2")), qPrintable(page1));
    // Záhumnie sorts first, so the first house printed is Krátka 1, house 20, with one person.
    QVERIFY2(page1.contains(QStringLiteral("Časť obce: Záhumnie Krátka 1, súpisné číslo 20")), qPrintable(page1));
    QVERIFY2(page1.contains(QStringLiteral("Počet osôb v dome: 1")), qPrintable(page1));
    // House 10 goes on: the first page says so, the second closes it and the whole list.
    QVERIFY2(page1.endsWith(QStringLiteral("pokračovanie na ďalšej strane: Hlavná 2, súpisné číslo 10")), qPrintable(page1));
    QVERIFY2(!page2.contains(QStringLiteral("pokračovanie")), qPrintable(page2));
    // House 10 holds Bednár, Dudák and sixty tenants: 2 + 60 = 62.
    QVERIFY2(page2.contains(QStringLiteral("Počet osôb v dome: 62")), qPrintable(page2));
    // Six base residents plus sixty tenants give 66, and this total closes the list.
    QVERIFY2(page2.endsWith(QStringLiteral("Počet osôb spolu: 66")), qPrintable(page2));
}

void tst_HouseLists::orientationLetterOrder()
{
    // Hlavná 1A (house 6) comes after Hlavná 1 and before Hlavná 2: a missing letter comes first.
    exec({"SET session_replication_role = replica",
          "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, idku)"
          " VALUES (5, '524320', '0001', 6, '0001', 1, 'A', '833401')",
          "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, tp) VALUES"
          " ('700101', '0007', 'Gajdoš', 'Ivan', '1970-01-01', true, true)",
          "INSERT INTO tp(rc1, rc2, idadresa, datprihl) VALUES ('700101', '0007', 5, '2000-01-01')",
          "SET session_replication_role = DEFAULT"});
    if (QTest::currentTestFailed())
        return;
    TfDomoveZoznamy f;
    f.show();
    AddressFilterFrame &g = *f.GroupFilter;
    g.tick(g.chkCastiObce);
    g.AComboBoxCObce->setCurrentIndex(g.AComboBoxCObce->findText(QStringLiteral("Stred")));
    QVERIFY(f.prepare());
    // Gajdoš at Hlavná 1A sits between Adam at Hlavná 1 and Dudák at Hlavná 2.
    QCOMPARE(printed(), (QStringList{"Adam", "Gajdoš", "Dudák", "Bednár", "Cibuľa"}));
}

void tst_HouseLists::printedAddressRule()
{
    // The one rule of printed addresses, case by case, through one template and an outside reader
    // of the PDF: the street with the orientation number, the part of the municipality, the house
    // number (after the print's word for it), the flat; nothing empty leaves a comma or a blank.
    struct Case
    {
        // The order matches the VALUES aliases u, o, z, c, w, d and b in the query.
        const char *values;   // street, orientation number, letter, part, word, house number, flat
        const char *printed;
    };
    // Case 1 has no word, so the number follows the part directly: "Centrum 12". Case 2 has the
    // word, so it becomes "Centrum, súp. č. 12, byt 3". In case 7 a letter without an orientation
    // number is dropped. In case 8 the word goes away with the missing house number.
    const QList<Case> cases{
        {"'Hlavná', 5, 'A', 'Centrum', '', 12, NULL", "Hlavná 5A, Centrum 12"},
        {"'Hlavná', 5, 'A', 'Centrum', 'súp. č.', 12, '3'", "Hlavná 5A, Centrum, súp. č. 12, byt 3"},
        {"'', NULL, NULL, 'Centrum', '', 10, NULL", "Centrum 10"},
        {"NULL, NULL, NULL, NULL, 'súpisné číslo', 40, NULL", "súpisné číslo 40"},
        {"'Krátka', NULL, NULL, '', 'súp. č.', 44, NULL", "Krátka, súp. č. 44"},
        {"'Krátka', NULL, NULL, 'Centrum', '', 44, ' 2 '", "Krátka, Centrum 44, byt 2"},
        {"'Hlavná', NULL, 'B', NULL, 'súp. č.', 12, NULL", "Hlavná, súp. č. 12"},
        {"' Hlavná ', 7, NULL, NULL, 'súp. č.', NULL, NULL", "Hlavná 7"},
        {"NULL, NULL, NULL, 'Lúčky', 'súp. č.', NULL, NULL", "Lúčky"},
        {"NULL, NULL, NULL, NULL, 'súp. č.', NULL, NULL", ""},
    };
    QStringList rows, expected;
    for (int i = 0; i < cases.size(); ++i) {
        // Each case becomes a VALUES tuple numbered from 1, for example "(1, 'Hlavná', 5, ...)".
        rows << QStringLiteral("(%1, %2)").arg(i + 1).arg(QString::fromUtf8(cases.at(i).values));
        // The "[n]" and "|" marks make an empty address, or a stray leading or trailing blank,
        // visible in the compared text.
        expected << QStringLiteral("[%1]%2|").arg(i + 1).arg(QString::fromUtf8(cases.at(i).printed));
    }
    QSqlQuery q(m_dm->RAConnection());
    // The house number is cast to text before it is passed on, and ORDER BY n keeps the rows in
    // case order.
    QVERIFY2(q.exec(QStringLiteral("SELECT n AS \"N\", lindar_adresa_tlac(u, cOr_Zn(o, z), c, w, d::text, b) AS \"Adresa\" "
                                   "FROM (VALUES %1) AS v(n, u, o, z, c, w, d, b) ORDER BY n")
                     .arg(rows.join(QStringLiteral(", ")))),
             qPrintable(q.lastError().text()));
    const auto data = ReportData::fromQuery(q);
    // A minimal template with one detail section that prints "[N]Adresa|" per row.
    const QByteArray pts =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report title=\"Adresy\">\n"
        "  <page size=\"A4\" orientation=\"portrait\" left=\"15\" top=\"15\" right=\"15\" bottom=\"15\"/>\n"
        "  <section kind=\"detail\" index=\"3\" height=\"7\">\n"
        "    <text x=\"0\" y=\"0\" w=\"180\" h=\"7\" size=\"10\">[{F:N}]{F:Adresa}|</text>\n"
        "  </section>\n</report>\n";
    QDir root(m_root.path());
    // The same template file is written under both REPORT and DEFAULT/REPORT in the root.
    for (const char *folder : {"REPORT", "DEFAULT/REPORT"}) {
        QVERIFY(root.mkpath(QLatin1String(folder)));
        QFile f(root.filePath(QLatin1String(folder) + QStringLiteral("/adresy-pravidlo.pts")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(pts) == pts.size());
    }
    Sestava &s = *m_dm->sestava();
    // Clears parameters left by earlier tests, since this template prints none.
    s.Parametry.clear();
    s.SetReportName(QStringLiteral("REPORT\\adresy-pravidlo.pts"));
    s.SetDataSource(data);
    const QString pdf = root.filePath(QStringLiteral("adresy.pdf"));
    ReportPainter::exportPdf(*s.prepareLayout(), pdf);
    QStringList lines;
    // The PDF text is split into lines, and blank lines are dropped before the comparison.
    for (const QString &line : PdfCheck::text(pdf).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    QCOMPARE(lines, expected);
    // Beyond the exact match, no line may hold a blank before a comma, a doubled comma or blank, a
    // comma or blank before "|", or a comma or blank after "]". Case 10 prints "[10]|", which
    // passes.
    for (const QString &line : lines)
        QVERIFY2(!line.contains(QLatin1String(" ,")) && !line.contains(QLatin1String(",,")) && !line.contains(QLatin1String("  "))
                     && !line.contains(QLatin1String(",|")) && !line.contains(QLatin1String(" |")) && !line.contains(QLatin1String("],"))
                     && !line.contains(QLatin1String("] ")),
                 qPrintable(line));
}

// Creates the application object and runs the private slots in the order they are declared; the
// .moc include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_HouseLists)
#include "tst_HouseLists.moc"
