/*
 * Qt Test suite that drives the TfOdhlaseniePP wizard against a database built by
 * MunicipalityFixture. initTestCase builds the fixture once. init clears the recorded dialogs,
 * empties vyradpp and pp, and restores the persons. Each test then inserts its own rows through
 * stays(), opens the wizard through open(), and operates its widgets as a clerk would. Results are
 * checked in the dialogs recorded in m_dialogs, the fixture's log lines, the current page, and the
 * rows left in vyradpp and pp. cleanup drops the modal hook and the list commands so the next test
 * starts without them.
 */
#include "DateText.h"
#include "EventsWiring.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "ListCommands.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "ResidentsListOn.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TestSupport.h"
#include "TfOdhlaseniePP.h"
#include "TfTP.h"
#include "TfrButtons.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrPobytyVyrad.h"
#include "TfrRodicia.h"
#include "TfrSMDBGrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Municipality code handed to the fixture; the same literal appears in the kCodeLists and ocu
// rows, so all three must change together.
const QString kKod = QStringLiteral("529351");

// The DELETE runs before the INSERT, so running these statements again still leaves exactly one
// row for the code.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('529351')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('529351', 'Lúčky', '603', '97701')",
};

// Six persons who may hold a temporary residence and one with permanent residence only.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('529351', 1, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1), ('0002', 'Horná Ves', 2)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001'), ('0002', 'Agátová', '0002')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc) VALUES"
    " (1, '529351', '0001', 12, '0001', 5, 'a', '97701'), (2, '529351', '0002', 3, '0002', 9, NULL, '97701')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, titulpred, datnar, obcansr, svojpravny, rodstav, pohlavie, tp) VALUES"
    " ('800115', '0003', 'Novák', 'Ján', NULL, '1980-01-15', true, true, '1', 'M', true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('800115', '0003', 2, NULL, false, '2001-01-01', true)",
    "SET session_replication_role = DEFAULT",
};

// The persons of the temporary residences: a person whose only residence ends leaves Osoby, so
// each test starts from these again.
const char *const kPersons =
    "INSERT INTO osoby(rc1, rc2, priezv, meno, titulpred, datnar, obcansr, svojpravny, rodstav, pohlavie, tp)"
    " SELECT * FROM (VALUES"
    " ('820202', '0002', 'Prechodná', 'Ida', 'Mgr.', DATE '1982-02-02', true, true, '1', 'Z', false),"
    " ('750505', '0003', 'Horák', 'Peter', NULL, DATE '1975-05-05', true, true, '1', 'M', false),"
    " ('855512', '0002', 'Krátka', 'Eva', NULL, DATE '1985-05-12', true, true, '1', 'Z', false),"
    " ('650303', '0006', 'Starý', 'Karol', NULL, DATE '1965-03-03', true, true, '1', 'M', false),"
    " ('700707', '0004', 'Adamec', 'Jozef', NULL, DATE '1970-07-07', true, true, '1', 'M', false))"
    " AS v(rc1, rc2, priezv, meno, titulpred, datnar, obcansr, svojpravny, rodstav, pohlavie, tp)"
    " WHERE NOT EXISTS (SELECT 1 FROM osoby o WHERE o.rc1 = v.rc1 AND o.rc2 = v.rc2)";

// Gives yyyy-MM-dd, the form that stays() reads back with Qt::ISODate; used for dates computed
// from today.
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

} // namespace

// Each slot relies on init() for a known pp, vyradpp and dialog state, and on cleanup() to remove
// any hook it installed.
class tst_OdhlaseniePP : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Each test expects an empty pp at its start, so it inserts its own stays first.
    void onePerson();
    // Feeds onePersonRefused one row per refusal: number parts, typed date and the single error
    // text expected.
    void onePersonRefused_data();
    void onePersonRefused();
    void bulkRowRefusedOthersWritten();
    void bulkExpiredEndOnTheirOwnDate();
    void bulkListSortFindAndMarks();
    void fromResidentsList();

private:
    // The temporary residences of the test: (rc1, rc2, idadresa, datprihl, pp_do) with NULL as "".
    void stays(const QList<QStringList> &rows);
    // way is the welcome radio index; the tests use 0 to reach the person page and 1 to reach the
    // bulk list page.
    std::unique_ptr<TfOdhlaseniePP> open(int way);
    // Returns one value of the query as text, so counts and dates are compared as strings such as
    // "0" or "2024-04-01".
    QString value(const QString &sql) { return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql); }
    static void shot(TfOdhlaseniePP &w, const QString &name)
    {
        // Screenshots are taken only when LINDAR_SHOTS is set; the file lands in that directory as
        // odhlpp-<name>.png.
        if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
            w.grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath("odhlpp-" + name + ".png"));
    }
    // Compared against the page members (JvWzrdIntrPage...) to tell which page the wizard shows.
    QWidget *current(TfOdhlaseniePP &w) { return w.pageWidget(w.currentIndex()); }
    GridModel *model(TfOdhlaseniePP &w) { return w.frSMDBGrid1->SMDBGridDataSource; }
    int rowOf(TfOdhlaseniePP &w, const QString &rc1)
    {
        // Rows move when the list is re-sorted, so tests look a row up by RC1 each time instead of
        // keeping an index.
        return model(w)->locate({QStringLiteral("RC1")}, {rc1}, false);
    }

    // Lives as long as the test object, so the root passed to useFreshRoot stays valid for the
    // whole run.
    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Created in initTestCase and deleted in cleanupTestCase, after the fixture has been released.
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_OdhlaseniePP::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    // Set once for the whole run, after start(), on the fixture's dm.
    m_fixture->dm->DetailEdit = true;
}

void tst_OdhlaseniePP::cleanupTestCase()
{
    // The fixture goes first, so m_dialogs still exists while the fixture is being torn down.
    m_fixture.reset();
    delete m_dialogs;
}

void tst_OdhlaseniePP::init()
{
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    // The default answer is Yes, so confirmation questions are accepted unless a test sets No
    // itself.
    m_dialogs->answer = QMessageBox::Yes;
    QSqlQuery q(m_fixture->dm->RAConnection());
    // vyradpp is emptied before pp, and both are emptied before the persons are re-added.
    QVERIFY(q.exec("DELETE FROM vyradpp"));
    QVERIFY(q.exec("DELETE FROM pp"));
    // kPersons inserts only the persons that are missing, so anyone still in osoby from a test
    // that wrote nothing is not inserted twice.
    QVERIFY2(q.exec(kPersons), qPrintable(q.lastError().text()));
}

void tst_OdhlaseniePP::cleanup()
{
    ModalRunner::setHook({});
    ListCommands::clear();
}

void tst_OdhlaseniePP::stays(const QList<QStringList> &rows)
{
    QSqlQuery q(m_fixture->dm->RAConnection());
    // Each row is (rc1, rc2, idadresa, datprihl, pp_do); for example
    // {"820202","0002","1","2024-04-01",""} stores an open-ended stay at address 1.
    for (const QStringList &r : rows) {
        q.prepare("INSERT INTO pp(rc1, rc2, idadresa, datprihl, pp_do) VALUES (:rc1, :rc2, :adr, :od, :do)");
        q.bindValue(":rc1", r[0]);
        q.bindValue(":rc2", r[1]);
        q.bindValue(":adr", r[2].toInt());
        // A QVariant holding the QDate meta type but no value binds as SQL NULL; an empty string
        // selects it.
        q.bindValue(":od", r[3].isEmpty() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(QDate::fromString(r[3], Qt::ISODate)));
        q.bindValue(":do", r[4].isEmpty() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(QDate::fromString(r[4], Qt::ISODate)));
        // Fails the calling test with the driver's message, e.g. for an unknown idadresa.
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

// The welcome page's way chosen and Next pressed, as the clerk does.
std::unique_ptr<TfOdhlaseniePP> tst_OdhlaseniePP::open(int way)
{
    auto w = std::make_unique<TfOdhlaseniePP>();
    // The window is shown and made active before Next, so focus-driven reading of the boxes
    // behaves as on screen.
    w->show();
    QApplication::setActiveWindow(w.get());
    shot(*w, "welcome");
    w->rgOdhlPP->setItemIndex(way);
    // Next is pressed with the radio already set, so the returned wizard is on the page for that
    // way.
    w->button(WizardBase::NextButton)->click();
    return w;
}

// The person is read on leaving the box "Občan"; the end date's menu offers today and the expected
// end; an end on the day of registration passes; the counts are refreshed.
void tst_OdhlaseniePP::onePerson()
{
    // One stay at address 1 (Hlavná, orientation number 5, suffix 'a'), registered 2024-04-01 with
    // expected end 2027-06-30.
    stays({{"820202", "0002", "1", "2024-04-01", "2027-06-30"}});
    auto w = open(0);
    QCOMPARE(w->windowTitle(), QStringLiteral("Odhlásenie"));
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Odhlásiť"));
    TfrRodicia *osoba = w->frRodicia1;
    osoba->EditDadozRC1->setFocus();
    // The text is typed while RC1 has focus; moving focus to the date box afterwards is what makes
    // the person be read.
    osoba->EditDadozRC1->setText("820202");
    osoba->EditDadozRC2->setText("0002");
    w->frDatum1->EditDadozDatum->setFocus();
    QCOMPARE(osoba->EditDadozPriezv->text(), QStringLiteral("Prechodná"));
    TfrPobytyVyrad *f = w->ufrPobytyVyrad1;
    QTabWidget *tabs = f->pgcPobyty;
    // Only the PP tab is expected to be visible, because this person has no permanent-residence
    // row.
    QVERIFY(tabs->isTabVisible(tabs->indexOf(f->tsPP)));
    QVERIFY(!tabs->isTabVisible(tabs->indexOf(f->tsTP)));
    // The address of idadresa 1 from kRegister: street Hlavná plus orientation number 5 and suffix
    // "a" give "Hlavná 5a".
    QCOMPARE(f->EditDadozUlicaCOr_PP->text(), QStringLiteral("Hlavná 5a"));
    QCOMPARE(f->EditDadozObecCObce_PP->text(), QStringLiteral("Dolná Ves"));
    QCOMPARE(w->frDatumPP1->frDatum1->EditDadozDatum->text(), QStringLiteral("01.04.2024"));
    QCOMPARE(w->frDatumPP1->frDatum2->EditDadozDatum->text(), QStringLiteral("30.06.2027"));
    // Emitting aboutToShow lets the menu fill its entries without being opened on screen.
    emit w->PopupMenuDatSkonc->aboutToShow();
    QCOMPARE(w->mnuDnes->text(), DateText::formatDate(QDate::currentDate()));
    QCOMPARE(w->mnuDo->text(), QStringLiteral("30.06.2027"));
    // Choosing the expected-end entry copies 30.06.2027 into the end date box.
    w->mnuDo->trigger();
    QCOMPARE(w->frDatum1->EditDadozDatum->text(), QStringLiteral("30.06.2027"));
    shot(*w, "person");

    // Replaced by the registration date itself, to show that an end on that same day is accepted.
    w->frDatum1->EditDadozDatum->setText("01.04.2024");
    // Hidden here and checked visible after the write, which shows the main form's panel was
    // refreshed.
    m_fixture->form->pnlTP->hide();
    // Log length before Next, so logLines() returns only the lines written by this deregistration.
    const int line = m_fixture->logCount();
    w->button(WizardBase::NextButton)->click();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Zapisujem občana Mgr. Ida Prechodná (820202/0002) do odkladacej evidencie PP...[OK]"});
    QVERIFY(!m_fixture->form->pnlTP->isHidden());
    QCOMPARE(w->LabelZaverPopis->text(), QStringLiteral("Občan Mgr. Ida Prechodná bol preradený do odkladacej evidencie PP"));
    // The stay is moved with the typed date as pp_datskonc, and pp is left empty.
    QCOMPARE(value("SELECT pp_datskonc::text FROM vyradpp WHERE rc1 = '820202'"), QStringLiteral("2024-04-01"));
    QCOMPARE(value("SELECT count(*) FROM pp"), QStringLiteral("0"));
    shot(*w, "end");

    // "Na začiatok" returns with the entries kept.
    w->button(WizardBase::StartButton)->click();
    QCOMPARE(w->currentIndex(), 0);
    // The typed number is still in its box after returning to the welcome page.
    QCOMPARE(osoba->EditDadozRC1->text(), QStringLiteral("820202"));
}

void tst_OdhlaseniePP::onePersonRefused_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown number") << "820202" << "0013" << "01.05.2024"
                                    << "Rodné číslo 820202/0013 nenájdené v tabuľke Osoby";
    QTest::newRow("no temporary residence") << "800115" << "0003" << "01.05.2024"
                                            << "Rodné číslo 800115/0003 nenájdené v tabuľke PP";
    // An empty date is refused before any date comparison takes place.
    QTest::newRow("no date") << "820202" << "0002" << "" << "Zadajte dátum!";
    // One day before the 2024-04-01 registration inserted by the test.
    QTest::newRow("before registration") << "820202" << "0002" << "31.03.2024"
                                         << "Dátum odhlásenia je nižší ako dátum prihlásenia !";
}

// Next reads the typed number itself; each refusal keeps the page and writes nothing.
void tst_OdhlaseniePP::onePersonRefused()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, date);
    QFETCH(QString, message);
    // Open-ended stay, so only the typed values decide which refusal is shown.
    stays({{"820202", "0002", "1", "2024-04-01", ""}});
    auto w = open(0);
    w->frRodicia1->EditDadozRC1->setText(rc1);
    w->frRodicia1->EditDadozRC2->setText(rc2);
    w->frDatum1->EditDadozDatum->setText(date);
    const int line = m_fixture->logCount();
    w->button(WizardBase::NextButton)->click();
    // Exactly one error, equal to the row's text; a second error would fail the comparison.
    QCOMPARE(m_dialogs->errors, QStringList{message});
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    // An unchanged log count shows no write was attempted.
    QCOMPARE(m_fixture->logCount(), line);
    QCOMPARE(value("SELECT count(*) FROM vyradpp"), QStringLiteral("0"));
}

// Five ticked, the list of all stays, one registered after the entered date: its own box and
// log line, the four others written on the entered date, the count 4/5, the refused row still
// ticked and the page kept.
void tst_OdhlaseniePP::bulkRowRefusedOthersWritten()
{
    // A year ahead of today, so stays with this end are not expired when the test runs.
    const QDate future = QDate::currentDate().addYears(1);
    stays({{"820202", "0002", "1", "2020-01-01", iso(future)},
           {"750505", "0003", "1", "2024-09-01", ""},
           {"855512", "0002", "2", "2021-01-01", ""},
           {"650303", "0006", "2", "2019-05-05", iso(future)},
           {"700707", "0004", "1", "2018-01-01", ""}});
    auto w = open(1);
    QCOMPARE(current(*w), w->JvWzrdIntrPageHromadne);
    // chk1 starts checked and the list is empty, because no stay has passed its end yet.
    QVERIFY(w->chk1->isChecked());
    QCOMPARE(model(*w)->rowCount(), 0);
    QVERIFY(!w->btnSelectAll->isEnabled());
    // Unchecking chk1 lists all five stays.
    w->chk1->click();
    QCOMPARE(model(*w)->recordCount(), 5);
    QVERIFY(w->btnSelectAll->isEnabled());
    w->btnSelectAll->click();
    // Footer of the ColDo column counts the ticked rows: 5 after Select all.
    QCOMPARE(w->frSMDBGrid1->Footer->cell(TfOdhlaseniePP::ColDo), QStringLiteral("5"));
    w->frDatum2->EditDadozDatum->setText("01.06.2024");
    shot(*w, "bulk");
    const int line = m_fixture->logCount();
    w->button(WizardBase::NextButton)->click();

    QCOMPARE(m_dialogs->questions, QStringList{"Naozaj zrušiť označené prechodné pobyty ? ( 5 )"});
    // The error names the person and carries the reason after "\r\n"; the other four are still
    // written.
    QCOMPARE(m_dialogs->errors, QStringList{"Horák Peter (750505/0003)\r\nDátum odhlásenia je nižší ako dátum prihlásenia !"});
    QCOMPARE(m_dialogs->infos, QStringList{"Počet vyradených kariet: 4/5"});
    QCOMPARE(current(*w), w->JvWzrdIntrPageHromadne);
    // The list order, each line with its own outcome.
    QCOMPARE(m_fixture->logLines(line),
             (QStringList{"Zapisujem občana Jozef Adamec (700707/0004) do odkladacej evidencie PP...[OK]",
                          "Zapisujem občana Peter Horák (750505/0003) do odkladacej evidencie PP..."
                          "[Chyba]:Dátum odhlásenia je nižší ako dátum prihlásenia...",
                          "Zapisujem občana Eva Krátka (855512/0002) do odkladacej evidencie PP...[OK]",
                          "Zapisujem občana Mgr. Ida Prechodná (820202/0002) do odkladacej evidencie PP...[OK]",
                          "Zapisujem občana Karol Starý (650303/0006) do odkladacej evidencie PP...[OK]"}));
    // Each written row ends on the typed 01.06.2024, not on its own pp_do.
    QCOMPARE(value("SELECT string_agg(rtrim(rc1) || ' ' || pp_datskonc::text, ',' ORDER BY rc1) FROM vyradpp"),
             QStringLiteral("650303 2024-06-01,700707 2024-06-01,820202 2024-06-01,855512 2024-06-01"));
    // After the reload only Horák's stay remains, still ticked, so the clerk can correct the date
    // and retry.
    QCOMPARE(model(*w)->recordCount(), 1);
    QVERIFY(model(*w)->isTicked(0));
    QCOMPARE(w->markedCount(), 1);
    QCOMPARE(w->frSMDBGrid1->Footer->cell(TfOdhlaseniePP::ColDo), QStringLiteral("1"));
    QCOMPARE(value("SELECT count(*) FROM pp"), QStringLiteral("1"));
}

// "Len neplatné" alone: the date is not used (an unreadable one does not stop the run) and each
// expired stay ends on its own expected end; all written, the end page counts them.
void tst_OdhlaseniePP::bulkExpiredEndOnTheirOwnDate()
{
    // Two stays ended in the past and one is open-ended, so the expired-only list shows 2 rows.
    stays({{"820202", "0002", "1", "2020-01-01", "2023-03-31"},
           {"750505", "0003", "1", "2021-01-01", "2024-02-29"},
           {"855512", "0002", "2", "2021-01-01", ""}});
    auto w = open(1);
    QCOMPARE(model(*w)->recordCount(), 2);
    QVERIFY(!w->frDatum2->isEnabled());
    // The test expects the foreground colour (0x80, 0, 0) on the first row of this list.
    QCOMPARE(model(*w)->data(model(*w)->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0, 0));
    // Month 13 cannot be read; while frDatum2 is disabled the run must not depend on it.
    w->frDatum2->EditDadozDatum->setText("31.13.2024");
    // Nothing ticked: nothing asked.
    w->button(WizardBase::NextButton)->click();
    // With nothing ticked, only an info is shown and no question is asked.
    QCOMPARE(m_dialogs->infos, QStringList{"Nie je označený žiaden záznam"});
    QVERIFY(m_dialogs->questions.isEmpty());
    m_dialogs->infos.clear();

    w->btnSelectAll->click();
    // Declined: nothing written.
    m_dialogs->answer = QMessageBox::No;
    w->button(WizardBase::NextButton)->click();
    QCOMPARE(value("SELECT count(*) FROM vyradpp"), QStringLiteral("0"));
    m_dialogs->answer = QMessageBox::Yes;
    w->button(WizardBase::NextButton)->click();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QVERIFY(m_dialogs->infos.isEmpty());
    QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
    QCOMPARE(w->LabelZaverPopis->text(), QStringLiteral("Počet občanov preradených do odkladacej evidencie PP:2"));
    // Each stay ends on its own pp_do: 2024-02-29 and 2023-03-31.
    QCOMPARE(value("SELECT string_agg(rtrim(rc1) || ' ' || pp_datskonc::text, ',' ORDER BY rc1) FROM vyradpp"),
             QStringLiteral("750505 2024-02-29,820202 2023-03-31"));

    // "Použiť dátum aj pre neplatné" brings the date back into use, with its check, and the
    // expired stays end on it.
    stays({{"650303", "0006", "2", "2020-01-01", "2024-06-30"}});
    w->button(WizardBase::StartButton)->click();
    // Start and then Next run the bulk page again, which reloads its list.
    w->button(WizardBase::NextButton)->click();
    QCOMPARE(model(*w)->recordCount(), 1);
    // chk2 enables frDatum2, so the still unreadable 31.13.2024 now stops the run with one error.
    w->chk2->click();
    QVERIFY(w->frDatum2->isEnabled());
    w->btnSelectAll->click();
    w->button(WizardBase::NextButton)->click();
    QCOMPARE(current(*w), w->JvWzrdIntrPageHromadne);
    QCOMPARE(m_dialogs->errors.size(), 1);
    m_dialogs->errors.clear();
    // A readable date lets the run finish, and the expired stay ends on 2025-02-01 instead of
    // 2024-06-30.
    w->frDatum2->EditDadozDatum->setText("01.02.2025");
    w->button(WizardBase::NextButton)->click();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(value("SELECT pp_datskonc::text FROM vyradpp WHERE rc1 = '650303'"), QStringLiteral("2025-02-01"));
}

// Title clicks: the address column cycles house number up, down, street up, down; other
// columns toggle; the find box searches the sort column; the marks survive a reload.
void tst_OdhlaseniePP::bulkListSortFindAndMarks()
{
    // 820202 and 855512 share address 1 (part 1, Hlavná 5a); 750505 is at address 2 (part 2,
    // Agátová 9).
    stays({{"820202", "0002", "1", "2020-01-01", ""},
           {"750505", "0003", "2", "2021-01-01", ""},
           {"855512", "0002", "1", "2021-01-01", ""}});
    auto w = open(1);
    w->chk1->click();
    // Checks the grid model's consistency with QtTest failures while the sorts below reshape it.
    QAbstractItemModelTester tester(model(*w), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(w->Triedit, QStringLiteral("Pr_Meno"));
    QCOMPARE(w->frButtons1->LabelFindRecordText->text(), QStringLiteral("Hľadaj v stĺpci \"Priezvisko a meno\""));
    auto order = [&] {
        QStringList rcs;
        for (int r = 0; r < model(*w)->recordCount(); ++r)
            rcs << model(*w)->value(r, QStringLiteral("RC1")).toString().trimmed();
        return rcs.join(' ');
    };
    // Default ascending by name: Horák, Krátka, Prechodná.
    QCOMPARE(order(), QStringLiteral("750505 855512 820202"));
    // One mark set before the sorts, checked again after them.
    model(*w)->setTicked(rowOf(*w, "855512"), true);

    // The two persons at Hlavná 5a in Dolná Ves (part 1) share every address field, so only the
    // place of the one at Agátová 9 in Horná Ves (part 2) tells the order.
    struct Step
    {
        QString title, triedit;
        int agatova;
    };
    // Worked order: ascending TrPor puts part 2 last (row 2), descending first (row 0); ascending
    // street puts Agátová first (row 0), descending last (row 2).
    const Step steps[] = {
        {"Adresa (súpisné číslo)", "TrPor, CisDomu", 2},
        {"Adresa (súpisné číslo)", "TrPor, CisDomu", 0},
        {"Adresa (ulica, orientačé číslo)", "NazUlica, CisOrien, CisOrienZn", 0},
        {"Adresa (ulica, orientačé číslo)", "NazUlica, CisOrien, CisOrienZn", 2},
    };
    for (const Step &s : steps) {
        // Each click on the address column moves to the next step of its cycle, changing the
        // header title and Triedit.
        w->frSMDBGrid1SMDBGridTitleClick(TfOdhlaseniePP::ColTreti);
        QCOMPARE(model(*w)->headerData(TfOdhlaseniePP::ColTreti, Qt::Horizontal).toString(), s.title);
        QCOMPARE(w->Triedit, s.triedit);
        QCOMPARE(rowOf(*w, "750505"), s.agatova);
    }
    QCOMPARE(w->markedCount(), 1);
    QVERIFY(model(*w)->isTicked(rowOf(*w, "855512")));

    // A click on another column restores the plain "Adresa" title and starts that column
    // ascending.
    w->frSMDBGrid1SMDBGridTitleClick(TfOdhlaseniePP::ColMeno);
    QCOMPARE(model(*w)->headerData(TfOdhlaseniePP::ColTreti, Qt::Horizontal).toString(), QStringLiteral("Adresa"));
    QCOMPARE(w->SortType, Qt::AscendingOrder);
    w->frSMDBGrid1SMDBGridTitleClick(TfOdhlaseniePP::ColMeno);
    QCOMPARE(w->SortType, Qt::DescendingOrder);
    // The second click on the name column reverses the order to Prechodná, Krátka, Horák.
    QCOMPARE(order(), QStringLiteral("820202 855512 750505"));

    // F3 on the list goes to the find box; typing finds; F3 there clears it and returns.
    w->frSMDBGrid1->SMDBGrid->setFocus();
    QTest::keyClick(w->frSMDBGrid1->SMDBGrid, Qt::Key_F3);
    QVERIFY(w->frButtons1->EditDadozFindRecord->hasFocus());
    // "kr" finds Krátka in the sorted name column.
    QTest::keyClicks(w->frButtons1->EditDadozFindRecord, "kr");
    QCOMPARE(w->frSMDBGrid1->currentRow(), rowOf(*w, "855512"));
    // F3 in the find box clears it and puts focus back on the grid.
    QTest::keyClick(w->frButtons1->EditDadozFindRecord, Qt::Key_F3);
    QVERIFY(w->frButtons1->EditDadozFindRecord->text().isEmpty());
    QVERIFY(w->frSMDBGrid1->SMDBGrid->hasFocus());

    // Inverted marks, then none.
    w->btnInvSelection->click();
    QCOMPARE(w->markedCount(), 2);
    QVERIFY(!model(*w)->isTicked(rowOf(*w, "855512")));
    w->btnUnselectAll->click();
    QCOMPARE(w->frSMDBGrid1->Footer->cell(TfOdhlaseniePP::ColDo), QStringLiteral("0"));
    // After Unselect all, ColDo counts 0 ticked rows while ColRC still shows 3 rows.
    QCOMPARE(w->frSMDBGrid1->Footer->cell(TfOdhlaseniePP::ColRC), QStringLiteral("3"));
}

// "Odhlásenie" of the temporary residents opens the person page with the selected person read.
void tst_OdhlaseniePP::fromResidentsList()
{
    stays({{"820202", "0002", "1", "2020-01-01", ""}, {"750505", "0003", "2", "2021-01-01", ""}});
    TfTP list;
    // The residents list is opened on PP with 820202 selected, which must make mnuOdhl visible.
    showResidentsListOn(list, QStringLiteral("PP"), QStringLiteral("820202"));
    QVERIFY(list.mnuOdhl->isVisible());
    bool shown = false;
    // The hook receives each modal dialog; any dialog other than the wizard returns 0 without
    // being touched.
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfOdhlaseniePP *>(d);
        if (!w)
            return 0;
        shown = true;
        // The inner void lambda lets QCOMPARE's failure return leave it, while the outer lambda
        // still returns an int.
        [&] {
            QCOMPARE(w->currentIndex(), 1);
            QCOMPARE(w->rgOdhlPP->itemIndex(), 0);
            QCOMPARE(w->frRodicia1->EditDadozPriezv->text(), QStringLiteral("Prechodná"));
            QCOMPARE(w->frDatumPP1->frDatum1->EditDadozDatum->text(), QStringLiteral("01.01.2020"));
            QVERIFY(!w->isPageEnabled(w->indexOf(w->JvWzrdIntrPageHromadne)));
            // One day after the 01.01.2020 registration, so the deregistration is accepted.
            w->frDatum1->EditDadozDatum->setText("02.01.2020");
            w->button(WizardBase::NextButton)->click();
            QCOMPARE(w->pageWidget(w->currentIndex()), w->JvWzrdIntrPageKoniec);
        }();
        return 0;
    });
    list.mnuOdhl->trigger();
    // shown proves the hook really ran, so the checks inside it were not silently skipped.
    QVERIFY(shown);
    QCOMPARE(value("SELECT count(*) FROM vyradpp WHERE rc1 = '820202'"), QStringLiteral("1"));
}

// Creates the application object and runs every private slot, calling init and cleanup around each
// test.
QTEST_MAIN(tst_OdhlaseniePP)
#include "tst_OdhlaseniePP.moc"
