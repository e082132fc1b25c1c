/*
 * Opens the territorial code lists (regions, districts, municipalities, cadastral areas, schools
 * and states) through TerritorialPickers as the menu and the picking forms do. It checks the
 * captions, starting rows, footers, filters, print parameters and the values the lists leave in
 * the data module. Each list runs modally, so whileOpen installs a ModalRunner hook that shows the
 * list, runs a test lambda on it and returns the lambda's result as the dialog's. ListPrinter is
 * replaced to collect requests instead of printing. The last tests check the shipped report
 * templates and a printed PDF.
 */
#include "AddressTestSupport.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "KatUzCheck.h"
#include "ListPrinter.h"
#include "ModalRunner.h"
#include "PdfCheck.h"
#include "ReportPreviewDialog.h"
#include "ReportTemplate.h"
#include "StartupWiring.h"
#include "TAComboBox.h"
#include "TMainForm.h"
#include "TerritorialPickers.h"
#include "TfDM.h"
#include "TfKatUz.h"
#include "TfSkolyCis.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QDir>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The territorial code lists as the menu and the picking forms open them, over a small code list:
// two municipalities with two cadastral areas each, three schools and three states.
class tst_TerritorialLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void footers_data();
    void footers();
    void cadastralAreasFromTheMenu();
    void cadastralAreasPicked_data();
    void cadastralAreasPicked();
    void cancelKeepsThePreset();
    void municipalities();
    void regionsAndDistricts();
    void schools();
    void schoolsWithFullNames();
    void states_data();
    void states();
    void areaCheck_data();
    void areaCheck();
    void templates_data();
    void templates();
    void printedAreas();

private:
    // Opens the list the call shows; 'inside' works on it while it is open and returns its result.
    using Inside = std::function<int(ListFormDialog &)>;
    void whileOpen(const Inside &inside);
    // Reads one field of a grid row from the data source, trimmed so that padded values compare
    // equal to plain codes and names.
    static QString cell(ListFormDialog &l, int row, const char *field);
    static QString current(ListFormDialog &l, const char *field) { return cell(l, l.frSMDBGrid1->currentRow(), field); }
    // All rows in the grid's current order and filter, so it reflects sorting and filtering done
    // before the call.
    static QStringList column(ListFormDialog &l, const char *field);

    QTemporaryDir m_root;
    AddressTestSession m_session;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    // Cleared in init and filled by the collecting printer init installs.
    QList<ListPrintRequest> m_prints;
    QString m_pdf;   // where a preview is saved
};

namespace {

// The lists as the menu opens them: regions, districts, municipalities, areas, schools, states.
void openFromMenu(int list)
{
    // Index 0 to 5 follows the rows of footers_data and templates_data; another index trips
    // QList::at.
    const QList<std::function<void()>> menu{[] { TerritorialPickers::showKraje(); }, [] { TerritorialPickers::showOkresy(); },
                                            [] { TerritorialPickers::showObce(); }, [] { TerritorialPickers::showKatUz(); },
                                            [] { TerritorialPickers::showSkoly(); }, [] { TerritorialPickers::showStatyOSN(); }};
    menu.at(list)();
}

// Empties the municipality, area, school and state tables whole but removes only this test's
// region and districts. That is why footers_data gives the counts 2, 4, 3 and 3 outright but uses
// "#" for regions and districts, whose count depends on rows outside this test.
const QStringList kCleanCodeLists{
    "DELETE FROM kraje WHERE idkraj = '5'",
    "DELETE FROM okresy WHERE idokres IN ('512', '513')",
    "DELETE FROM obce",
    "DELETE FROM katuz",
    "DELETE FROM skoly",
    "DELETE FROM statyosn",
};

// Area 833102 is inserted before 833101, so any list starting on 833101 does so by choice, not by
// insertion order.
const QStringList kCodeLists{
    "INSERT INTO kraje(idkraj, nazkraj, nazsks, akr) VALUES ('5', 'Žilinský kraj', 'Žilinský', 'ZA')",
    "INSERT INTO okresy(idokres, nazsks, nazpls, akr) VALUES ('512', 'Martin', 'Okres Martin', 'MT'),"
    " ('513', 'Námestovo', 'Okres Námestovo', 'NO')",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1, psc) VALUES"
    " ('524300', 'Dolná Ves', '512', '5', '2', '03608'), ('524301', 'Horná Ves', '513', '5', '1', '02901')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833102', 'Dolná Ves II', '524300'), ('833101', 'Dolná Ves', '524300'),"
    " ('833110', 'Horná Ves', '524301'), ('833111', 'Horná Ves - Lúky', '524301')",
    "INSERT INTO skoly(kodsko, snazov, nazov, obec, druhsk) VALUES"
    " ('000000001', 'ZŠ Hlavná', 'Základná škola Hlavná', 'Dolná Ves', '211'),"
    " ('000000002', 'Gymnázium', 'Gymnázium Jána Hollého', 'Dolná Ves', '321'),"
    " ('000000003', 'ZŠ Bočná', 'Cirkevná základná škola Bočná', 'Horná Ves', '633')",
    "INSERT INTO statyosn(idstat, nazpls, nazsks) VALUES ('703', 'Slovenská republika', 'Slovensko'),"
    " ('705', 'Republika Slovinsko', 'Slovinsko'), ('040', 'Rakúska republika', 'Rakúsko')",
};

} // namespace

void tst_TerritorialLists::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QString error;
    // The clean statements run before the inserts, so leftovers from an earlier run cannot collide
    // with the keys.
    QVERIFY2(m_session.open(QStringLiteral("524300"), kCleanCodeLists + kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_form = m_session.form;
    m_dialogs = m_session.dialogs;
}

void tst_TerritorialLists::cleanupTestCase()
{
    m_session.close(QStringLiteral("524300"));
    QString error;
    AddressTestSession::exec(kCleanCodeLists, &error);   // the code lists stay for other tests, without these rows
}

void tst_TerritorialLists::init()
{
    // The municipality Dolná Ves of the district Martin with its two areas.
    m_dm->DetailId = QStringLiteral("524300");
    m_dm->DetailNazov = QStringLiteral("Dolná Ves");
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailIdOkr = QStringLiteral("512");
    m_dm->DetailIdKr = QStringLiteral("5");
    m_dm->DetailKUCount = 2;
    // The municipality's area 833101; the whole-country list from the menu also starts on it.
    m_dm->DetailKU = QStringLiteral("833101");
    m_dm->currentValues() = TfDMCurrentValues();
    m_dm->btn_OK = false;
    // Short school names by default; schoolsWithFullNames switches to full names.
    m_dm->SkoNazT = 0;
    m_prints.clear();
    ListPrinter::install([this](const ListPrintRequest &r) { m_prints << r; });
    m_dialogs->errors.clear();
}

void tst_TerritorialLists::cleanup()
{
    ListPrinter::install({});
    ModalRunner::setHook({});
}

void tst_TerritorialLists::whileOpen(const Inside &inside)
{
    // The hook keeps a copy of inside, but inside captures the test's locals by reference, so each
    // test opens its list right after calling whileOpen, while those locals live.
    ModalRunner::setHook([this, inside](QDialog *d) {
        // A report preview opened from a list also comes through the hook: it is saved as PDF to
        // m_pdf and, not being a list, rejected.
        if (auto *preview = qobject_cast<ReportPreviewDialog *>(d))
            preview->savePdf(m_pdf);
        auto *list = qobject_cast<ListFormDialog *>(d);
        if (!list)
            return int(QDialog::Rejected);
        // The list is shown before inside runs so visibility checks and show-time setup hold, and
        // hidden afterwards because no event loop closes it.
        list->show();
        const int result = inside(*list);
        list->hide();
        return result;
    });
}

QString tst_TerritorialLists::cell(ListFormDialog &l, int row, const char *field)
{
    const QVariant v = l.frSMDBGrid1->SMDBGridDataSource->value(row, QString::fromLatin1(field));
    return v.toString().trimmed();
}

QStringList tst_TerritorialLists::column(ListFormDialog &l, const char *field)
{
    QStringList out;
    for (int r = 0; r < l.recordCount(); ++r)
        out << cell(l, r, field);
    return out;
}

// ---- Footers, byte for byte, with the filter off and on ----

void tst_TerritorialLists::footers_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QStringList>("off");   // cells left to right; "#" the list's count
    QTest::addColumn<int>("stateCell");
    QTest::addColumn<QString>("on");
    const QString count40 = QString(40, QLatin1Char(' ')) + QStringLiteral("Počet záznamov:");
    // stateCell is the footer cell with the filter state: cell 1 for most lists, cell 4 for the
    // municipalities, whose footer starts with the count.
    QTest::newRow("kraje") << 0 << QStringList{" Filter", " vypnutý         Počet záznamov:", "#"} << 1
                           << " zapnutý          Počet záznamov:";
    // The district list shortens the state words to vyp. and zap.
    QTest::newRow("okresy") << 1 << QStringList{" Filter", " vyp.            Počet záznamov:", "#", "", ""} << 1
                            << " zap.            Počet záznamov:";
    QTest::newRow("obce") << 2 << QStringList{" ", count40, "2", " Filter", " vypnutý"} << 4 << " zapnutý";
    QTest::newRow("katuz") << 3 << QStringList{" Filter", " vypnutý                 Počet záznamov:", "4"} << 1
                           << " zapnutý                 Počet záznamov:";
    QTest::newRow("skoly") << 4 << QStringList{" Filter", " vypnutý", " ", QString(22, QLatin1Char(' ')) + "Počet záznamov:", "3", " "}
                           << 1 << " zapnutý";
    QTest::newRow("staty") << 5 << QStringList{" Filter", " vypnutý", QString(25, QLatin1Char(' ')) + "Počet záznamov:", "3"}
                           << 1 << " zapnutý";
}

void tst_TerritorialLists::footers()
{
    QFETCH(int, list);
    QFETCH(QStringList, off);
    QFETCH(int, stateCell);
    QFETCH(QString, on);
    QStringList seen;
    QString seenOn;
    whileOpen([&](ListFormDialog &l) {
        for (int i = 0; i < off.size(); ++i) {
            const QString text = l.frSMDBGrid1->Footer->cell(i);
            // A cell equal to the record count becomes "#" only where the expected row says "#",
            // so lists with counts outside this test's control still compare exactly.
            seen << (text == QString::number(l.recordCount()) && off.at(i) == QLatin1String("#") ? QStringLiteral("#") : text);
        }
        l.btnFilterClick();
        // The filter is set on the first column directly on the query, and updateFooter refreshes
        // the footer; only the state cell is read after it.
        l.frSMDBGrid1->SMDBGridAdsQuery->setFilter(l.frSMDBGrid1->SMDBGridAdsQuery->columns().at(0).fieldName, QStringLiteral("5"));
        l.updateFooter();
        seenOn = l.frSMDBGrid1->Footer->cell(stateCell);
        return int(QDialog::Rejected);
    });
    openFromMenu(list);
    QCOMPARE(seen, off);
    QCOMPARE(seenOn, on);
}

// ---- Cadastral areas ----

void tst_TerritorialLists::cadastralAreasFromTheMenu()
{
    // Even a municipality's own form gets the whole country from the menu.
    m_dm->CallKUFrom = QStringLiteral("fCastiObceDetail");
    QString caption, currentKU;
    int rows = 0;
    bool okEnabled = true;
    whileOpen([&](ListFormDialog &l) {
        caption = l.windowTitle();
        rows = l.recordCount();
        currentKU = current(l, "idKU");
        okEnabled = l.frButtons1->btnOK->isEnabled();
        l.mnuTlacitClick();
        return int(ListFormDialog::Close);
    });
    // The menu ignores CallKUFrom and shows all four areas of the country, with OK disabled since
    // nothing is picked.
    TerritorialPickers::showKatUz();
    QCOMPARE(caption, QStringLiteral("Katastrálne územia SR"));
    QCOMPARE(rows, 4);
    QCOMPARE(currentKU, QStringLiteral("833101"));
    QVERIFY(!okEnabled);
    QCOMPARE(m_prints.size(), 1);
    QCOMPARE(m_prints.first().templateFile, QStringLiteral("REPORT\\katuz.pts"));
    // The whole-country list prints with KUObce=False.
    QCOMPARE(m_prints.first().params, (QStringList{"Katastrálne územia SR", "KUObce=False"}));
}

void tst_TerritorialLists::cadastralAreasPicked_data()
{
    QTest::addColumn<QString>("statut");
    QTest::addColumn<int>("areaCount");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("areas");
    QTest::addColumn<QString>("startsOn");
    QTest::addColumn<QStringList>("params");
    const QStringList own{"833101", "833102"};
    // A village and a town differ only in the caption word, obce or mesta.
    QTest::newRow("village") << "Obec" << 2 << "833102" << false << "Katastrálne územia obce Dolná Ves" << own << "833102"
                             << QStringList{"Katastrálne územia obce Dolná Ves", "KUObce=True"};
    // Filtering the name column on II keeps only 833102; the subset is printed between the caption
    // and KUObce.
    QTest::newRow("town, filtered") << "Mesto" << 2 << "833102" << true << "Katastrálne územia mesta Dolná Ves"
                                    << QStringList{"833102"} << "833102"
                                    << QStringList{"Katastrálne územia mesta Dolná Ves", "Podmnožina: NazSkS LIKE '%II%'", "KUObce=True"};
    QTest::newRow("no preset: the area named like the municipality") << "Obec" << 2 << "000000" << false
                             << "Katastrálne územia obce Dolná Ves" << own << "833101"
                             << QStringList{"Katastrálne územia obce Dolná Ves", "KUObce=True"};
    // With no areas counted, the picker falls back to the whole country even from the part form.
    QTest::newRow("no areas in the code list") << "Obec" << 0 << "" << false << "Katastrálne územia SR"
                             << QStringList{"833101", "833102", "833110", "833111"} << "833101"
                             << QStringList{"Katastrálne územia SR", "KUObce=False"};
}

void tst_TerritorialLists::cadastralAreasPicked()
{
    QFETCH(QString, statut);
    QFETCH(int, areaCount);
    QFETCH(QString, preset);
    QFETCH(bool, filtered);
    QFETCH(QString, caption);
    QFETCH(QStringList, areas);
    QFETCH(QString, startsOn);
    QFETCH(QStringList, params);
    m_dm->DetailStatut = statut;
    m_dm->DetailKUCount = areaCount;
    m_dm->Current_KU = preset;
    QString seenCaption, seenStart;
    QStringList seenAreas;
    whileOpen([&](ListFormDialog &l) {
        seenCaption = l.windowTitle();
        seenStart = current(l, "idKU");
        if (filtered) {
            l.btnFilterClick();
            l.frSMDBGrid1->SMDBGrid->filterHeader()->setFilterText(1, QStringLiteral("II"));
            l.frSMDBGrid1->applyFilters();
        }
        seenAreas = column(l, "idKU");
        l.mnuTlacitClick();
        // btnOKClick sets the dialog's result, which the hook returns so pickKatUz sees an
        // accepted run.
        l.btnOKClick();
        return l.result();
    });
    QVERIFY(TerritorialPickers::pickKatUz(nullptr, QStringLiteral("fCastiObceDetail")));
    QCOMPARE(seenCaption, caption);
    QCOMPARE(seenStart, startsOn);
    QCOMPARE(seenAreas, areas);
    QCOMPARE(m_prints.size(), 1);
    QCOMPARE(m_prints.first().params, params);
    // The picked area's code and name come back into Current_KU and Current_KUNaz: Dolná Ves for
    // 833101, Dolná Ves II for 833102.
    QCOMPARE(m_dm->Current_KU, startsOn);
    QCOMPARE(m_dm->Current_KUNaz, startsOn == QLatin1String("833101") ? QStringLiteral("Dolná Ves") : QStringLiteral("Dolná Ves II"));
}

void tst_TerritorialLists::cancelKeepsThePreset()
{
    // A title click stores the current row; closing without OK puts the preset back.
    m_dm->Current_KU = QStringLiteral("833102");
    m_dm->Current_KUNaz = QStringLiteral("predvolené");
    QString afterClick;
    whileOpen([&](ListFormDialog &l) {
        l.frSMDBGrid1->SMDBGrid->setCurrentRow(0);
        // Row 0 is 833101, and the title click writes it to Current_KU while the list is open.
        l.titleClick(1);
        afterClick = m_dm->Current_KU;
        return int(ListFormDialog::Close);
    });
    // Close instead of OK makes pickKatUz return false and restores both preset values.
    QVERIFY(!TerritorialPickers::pickKatUz(nullptr, QStringLiteral("fCastiObceDetail")));
    QCOMPARE(afterClick, QStringLiteral("833101"));
    QCOMPARE(m_dm->Current_KU, QStringLiteral("833102"));
    QCOMPARE(m_dm->Current_KUNaz, QStringLiteral("predvolené"));
}

// ---- Municipalities, districts, regions ----

void tst_TerritorialLists::municipalities()
{
    m_dm->Current_Obec = QStringLiteral("524301");
    QString startsOn;
    bool okEnabled = true;
    QStringList filteredRows;
    whileOpen([&](ListFormDialog &l) {
        startsOn = current(l, "idObce");
        okEnabled = l.frButtons1->btnOK->isEnabled();
        l.btnFilterClick();
        // The lower-case ves matches both Ves names, so the filter ignores case.
        l.frSMDBGrid1->SMDBGrid->filterHeader()->setFilterText(1, QStringLiteral("ves"));
        l.frSMDBGrid1->applyFilters();
        filteredRows = column(l, "Obec");
        l.mnuTlacitClick();
        return int(ListFormDialog::Close);
    });
    TerritorialPickers::showObce();
    QCOMPARE(startsOn, QStringLiteral("524300"));   // the own municipality, whatever was current
    QVERIFY(!okEnabled);
    QCOMPARE(filteredRows, (QStringList{"Dolná Ves", "Horná Ves"}));
    QCOMPARE(m_prints.size(), 1);
    QCOMPARE(m_prints.first().templateFile, QStringLiteral("REPORT\\obce.pts"));
    QCOMPARE(m_prints.first().title, QStringLiteral("Obce a mestá SR"));
    // The municipality print has only the subset as parameter, no caption.
    QCOMPARE(m_prints.first().params, QStringList{"Podmnožina: Obec LIKE '%ves%'"});

    // Picked by name and district when the caller has no code.
    m_dm->Current_Obec.clear();
    // With no code, the name fragment horn and the district name Námestovo pick Horná Ves.
    m_dm->Current_ObecNaz = QStringLiteral("horn");
    m_dm->Current_OkrNaz = QStringLiteral("Námestovo");
    whileOpen([&](ListFormDialog &l) {
        startsOn = current(l, "idObce");
        l.btnOKClick();
        return l.result();
    });
    QVERIFY(TerritorialPickers::pickObec(nullptr));
    QCOMPARE(startsOn, QStringLiteral("524301"));
    // OK returns the code and full name of the municipality and its district.
    QCOMPARE(m_dm->Current_Obec + m_dm->Current_ObecNaz + m_dm->Current_Okr + m_dm->Current_OkrNaz,
             QStringLiteral("524301Horná Ves513Námestovo"));
}

void tst_TerritorialLists::regionsAndDistricts()
{
    QString region;
    bool findBox = true;
    whileOpen([&](ListFormDialog &l) {
        region = current(l, "idKraj");
        // The region list starts on 5, the current municipality's DetailIdKr, and hides the find
        // box.
        findBox = l.frButtons1->EditDadozFindRecord->isVisible();
        return int(ListFormDialog::Close);
    });
    TerritorialPickers::showKraje();
    QCOMPARE(region, QStringLiteral("5"));
    QVERIFY(!findBox);

    QString district;
    whileOpen([&](ListFormDialog &l) {
        // The district list starts on the municipality's district, DetailIdOkr 512.
        district = current(l, "idOkres");
        return int(ListFormDialog::Close);
    });
    TerritorialPickers::showOkresy();
    QCOMPARE(district, QStringLiteral("512"));

    // A district picked by name when the caller has no code.
    m_dm->Current_Okr.clear();
    m_dm->Current_OkrNaz = QStringLiteral("Námestovo");
    whileOpen([&](ListFormDialog &l) {
        l.btnOKClick();
        return l.result();
    });
    QVERIFY(TerritorialPickers::pickOkres(nullptr));
    // Námestovo resolves to code 513.
    QCOMPARE(m_dm->Current_Okr, QStringLiteral("513"));
}

// ---- Schools ----

void tst_TerritorialLists::schools()
{
    // The basic schools of the settings, with a secondary school in the caller's field.
    m_dm->Current_IdSkoly = QStringLiteral("000000002");
    QStringList basic, all;
    QString startsOn, stateTyped, stateAll;
    QList<QStringList> params;
    whileOpen([&](ListFormDialog &list) {
        // pickSkola opens a TfSkolyCis, so the cast reaches its school-type combo.
        auto &l = static_cast<TfSkolyCis &>(list);
        startsOn = current(l, "KodSko");
        basic = column(l, "KodSko");
        // The basic-school restriction counts as a filter, so the footer says on though the filter
        // bar is off.
        stateTyped = l.frSMDBGrid1->Footer->cell(1);
        l.mnuTlacitClick();
        l.btnFilterClick();
        l.frSMDBGrid1->SMDBGrid->filterHeader()->setFilterText(2, QStringLiteral("Dolná"));
        l.frSMDBGrid1->applyFilters();
        l.mnuTlacitClick();
        l.btnFilterClick();   // the filter bar off again
        // Index 0 lifts the restriction: all three schools show and the footer says off.
        l.AComboBoxSkoly->setCurrentIndex(0);
        all = column(l, "KodSko");
        stateAll = l.frSMDBGrid1->Footer->cell(1);
        l.mnuTlacitClick();
        // Makes 000000003 current before OK, so the pick returns it.
        l.frSMDBGrid1->SMDBGrid->setCurrentRow(TfDM::locate(*l.frSMDBGrid1->SMDBGridDataSource, {"KodSko"}, {"000000003"}, false));
        l.btnOKClick();
        return l.result();
    });
    QVERIFY(TerritorialPickers::pickSkola(nullptr, 1));
    QCOMPARE(startsOn, QStringLiteral("000000002"));
    QCOMPARE(basic, (QStringList{"000000002", "000000003", "000000001"}));   // by short name
    QCOMPARE(stateTyped, QStringLiteral(" zapnutý"));
    QCOMPARE(all.size(), 3);
    QCOMPARE(stateAll, QStringLiteral(" vypnutý"));
    QCOMPARE(m_prints.size(), 3);
    // The Gymnázium's DruhSk 321 lies outside both ranges, so it is in the basic list only through
    // the OR on its code, the caller's school.
    const QString basicCondition = QStringLiteral("((DruhSk BETWEEN '211' AND '233') OR (DruhSk BETWEEN '622' AND '636') "
                                                  "OR KodSko = '000000002')");
    QCOMPARE(m_prints.at(0).params, QStringList{"Podmnožina: " + basicCondition});
    // The filter bar's condition is appended with AND to the restriction.
    QCOMPARE(m_prints.at(1).params, QStringList{"Podmnožina: " + basicCondition + " AND Obec LIKE '%Dolná%'"});
    QCOMPARE(m_prints.at(2).params, QStringList{QString()});   // unfiltered: one empty parameter
    QCOMPARE(m_prints.at(2).templateFile, QStringLiteral("REPORT\\skoly.pts"));
    QCOMPARE(m_dm->Current_IdSkoly, QStringLiteral("000000003"));
}

void tst_TerritorialLists::schoolsWithFullNames()
{
    // Full names widen the window; the order and the find box stay on the short names.
    m_dm->SkoNazT = 1;
    int width = 0;
    QString nameField, found, findLabel;
    QStringList order;
    bool okEnabled = true;
    whileOpen([&](ListFormDialog &l) {
        width = l.width();
        // With SkoNazT 1, column 1 reads Nazov instead of the short name.
        nameField = l.frSMDBGrid1->SMDBGridAdsQuery->columns().at(1).fieldName;
        order = column(l, "KodSko");
        findLabel = l.frButtons1->LabelFindRecordText->text();
        // The find box moves the current row: zš b matches the short name ZŠ Bočná, 000000003,
        // ignoring case, though column 1 shows full names.
        l.frButtons1->EditDadozFindRecord->setText(QStringLiteral("zš b"));
        found = current(l, "KodSko");
        okEnabled = l.frButtons1->btnOK->isEnabled();
        return int(QDialog::Rejected);
    });
    TerritorialPickers::showSkoly();
    QCOMPARE(width, 914);
    QCOMPARE(nameField, QStringLiteral("Nazov"));
    QCOMPARE(order, (QStringList{"000000002", "000000003", "000000001"}));
    QCOMPARE(findLabel, QStringLiteral("Hľadaj v stĺpci \"Názov školy\""));
    QCOMPARE(found, QStringLiteral("000000003"));
    QVERIFY(!okEnabled);
}

// ---- States ----

void tst_TerritorialLists::states_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("startsOn");
    // In the order of the full names: Rakúska republika, Republika Slovinsko, Slovenská republika.
    QTest::newRow("the short name of an earlier row") << "Slov" << "705";
    QTest::newRow("full name, other case") << "slovenská" << "703";
    QTest::newRow("code") << "70" << "705";
    QTest::newRow("nothing matches: the first row") << "Xyz" << "040";
}

void tst_TerritorialLists::states()
{
    QFETCH(QString, preset);
    QFETCH(QString, startsOn);
    // The preset goes in as Current_Stat, and the picked code comes back as Current_IdStat.
    m_dm->Current_Stat = preset;
    QString seen;
    whileOpen([&](ListFormDialog &l) {
        seen = current(l, "IdStat");
        l.btnOKClick();
        return l.result();
    });
    QVERIFY(TerritorialPickers::pickStat(nullptr));
    QCOMPARE(seen, startsOn);
    QCOMPARE(m_dm->Current_IdStat, startsOn);
}

// ---- The cadastral-area check ----

void tst_TerritorialLists::areaCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");   // with the address dialog's wording; empty: valid
    // The same result worded by message() for NeplatnePreObec; only the other-municipality case
    // reads differently.
    QTest::addColumn<QString>("houseLists");
    // The leading space is trimmed and the edit keeps the trimmed code.
    QTest::newRow("own area") << " 833102" << "833102" << "" << "";
    QTest::newRow("padded, unknown") << "1234" << "001234" << "Neplatné číslo KÚ: \"001234\"" << "Neplatné číslo KÚ: \"001234\"";
    QTest::newRow("empty") << "" << "" << "Zadajte číslo katastrálneho územia !" << "Zadajte číslo katastrálneho územia !";
    // Text that is not a plain number is reported like an empty field and left as typed.
    QTest::newRow("letters") << "12a" << "12a" << "Zadajte číslo katastrálneho územia !" << "Zadajte číslo katastrálneho územia !";
    QTest::newRow("sign") << "-5" << "-5" << "Zadajte číslo katastrálneho územia !" << "Zadajte číslo katastrálneho územia !";
    QTest::newRow("another municipality's") << "833110" << "833110" << "KÚ \"833110 Horná Ves\" nepatrí k aktuálnej obci"
                                            << "Neplatné KÚ \"833110 Horná Ves\" pre aktuálnu obec";
}

void tst_TerritorialLists::areaCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, message);
    QFETCH(QString, houseLists);
    // The check only reads and rewrites the edit's text, so a bare QLineEdit is enough.
    QLineEdit edit;
    edit.setText(typed);
    KatUzCheck::Result r;
    // NepatriKObci picks the wording shown here; r keeps the outcome so message() can reword it
    // later without running the check again.
    QCOMPARE(KatUzCheck::test(nullptr, &edit, KatUzCheck::NepatriKObci, &r), message.isEmpty());
    QCOMPARE(edit.text(), after);
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(KatUzCheck::message(r, KatUzCheck::NeplatnePreObec), houseLists);
    if (message.isEmpty())
        QCOMPARE(m_dm->Current_KUNaz, QStringLiteral("Dolná Ves II"));
}

// ---- Templates ----

void tst_TerritorialLists::templates_data()
{
    QTest::addColumn<int>("list");
    // One row per list, by its openFromMenu index.
    for (int i = 0; i < 6; ++i)
        QTest::newRow(QByteArray::number(i)) << i;
}

void tst_TerritorialLists::templates()
{
    // Each list's shipped template reads and names only fields the list has.
    QFETCH(int, list);
    QString file;
    QStringList fields;
    whileOpen([&](ListFormDialog &l) {
        file = l.config().templateFile;
        // Field names are lowered so the comparison with the template ignores case.
        for (const GridColumn &c : l.config().columns)
            fields << c.fieldName.toLower();
        return int(QDialog::Rejected);
    });
    openFromMenu(list);
    QList<TemplateIssue> errors;
    const auto t = ReportTemplate::load(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/") + file, &errors);
    // A template that fails to load fails the row with the file name.
    QVERIFY2(t, qPrintable(file));
    for (const QString &f : t->fieldNames())
        QVERIFY2(fields.contains(f.toLower()), qPrintable(file + QLatin1Char(' ') + f));
}

void tst_TerritorialLists::printedAreas()
{
    // The areas of the municipality printed through the report layer: the list's caption heads it.
    const QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("DEFAULT/REPORT")));
    // Any earlier copy is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(root.filePath(QStringLiteral("DEFAULT/REPORT/katuz.pts")));
    QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/katuz.pts"),
                        root.filePath(QStringLiteral("DEFAULT/REPORT/katuz.pts"))));
    // Wires the application's list printing in place of init's collector, so printing goes through
    // a report preview, which whileOpen's hook saves to m_pdf.
    StartupWiring::installListPrinting();
    m_pdf = root.filePath(QStringLiteral("katuz.pdf"));
    // Mesto makes both the heading word and the caption word mesta.
    m_dm->DetailStatut = QStringLiteral("Mesto");
    whileOpen([](ListFormDialog &l) {
        l.mnuTlacitClick();
        return int(QDialog::Rejected);
    });
    // The run is rejected, so pickKatUz returns false; only the PDF matters here.
    QVERIFY(!TerritorialPickers::pickKatUz(nullptr, QStringLiteral("fCastiObceDetail")));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // PdfCheck::flat gives the page as one line: heading, caption, parameter, column heads, the
    // two areas with district Martin, the count 2 and the printed date in dd.MM.yyyy.
    QCOMPARE(PdfCheck::flat(m_pdf),
             QStringLiteral("Mesto Dolná Ves Katastrálne územia mesta Dolná Ves KUObce=True čKÚ Názov KÚ Okres "
                            "833101 Dolná Ves Martin 833102 Dolná Ves II Martin Počet záznamov: 2 "
                            "Vytlačené %1 Strana 1 z 1").arg(today));
}

QTEST_MAIN(tst_TerritorialLists)
#include "tst_TerritorialLists.moc"
