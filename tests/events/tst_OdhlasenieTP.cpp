/*
 * Drives the wizard that ends a permanent residence against a municipal database the fixture seeds
 * once per run. Each test works the way a clerk does: it picks a reason on the welcome page, types
 * a birth number, presses Next, and then checks four things: the recorded messages, the fixture's
 * log lines, the page reached and the rows left in the register and archive tables. Each
 * deregistering test uses its own person, because all tests share one database and a deregistered
 * person stays gone. The init and cleanup slots reset the recorded messages, the modal hook, the
 * list commands and the events wiring, so one test's hooks cannot reach the next.
 */
#include "DateText.h"
#include "EventsWiring.h"
#include "GridModel.h"
#include "Kontroly.h"
#include "ListCommands.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "ResidentsListOn.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TestSupport.h"
#include "TfOdhlasenieTP.h"
#include "TfTP.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrObyv512.h"
#include "TfrPobytyVyrad.h"
#include "TfrRodicia.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Office municipality code. The fixture starts with it, and initTestCase sets it as DetailId. Its
// obce row lies in district 981, so typing that name and district as a new address counts as
// staying at home.
const QString kKod = QStringLiteral("529320");

// The office's municipality, its namesake in another district and a state abroad.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('529320', '598201')",
    "DELETE FROM okresy WHERE idokres IN ('981', '982')",
    "DELETE FROM statyosn WHERE idstat IN ('040')",
    "INSERT INTO okresy(idokres, nazsks, nazpls, akr) VALUES ('981', 'Ružomberok', 'Ružomberok', 'RK'),"
    " ('982', 'Michalovce', 'Michalovce', 'MI')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('529320', 'Lúčky', '981', '03482'),"
    " ('598201', 'Lúčky', '982', '07234')",
    "INSERT INTO statyosn(idstat, nazpls, nazsks) VALUES ('040', 'Rakúsko', 'Rakúsko')",
};

// A child, two residents who move away, a resident who dies, one with only a temporary
// residence, one already registered without address, one who gives up citizenship, and two whom
// the residents lists offer.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('529320', 3, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc) VALUES"
    " (1, '529320', '0001', 12, '0001', 5, 'a', '03482'), (3, '529320', '0001', 1, '0001', 1, NULL, '03482')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, titulpred, datnar, obcansr, svojpravny, rodstav, pohlavie, tp, pp) VALUES"
    " ('070315', '0008', 'Malý', 'Jakub', NULL, '2007-03-15', true, true, '1', 'M', true, false),"
    " ('800115', '0003', 'Novák', 'Ján', 'Ing.', '1980-01-15', true, true, '1', 'M', true, false),"
    " ('750505', '0003', 'Horák', 'Peter', NULL, '1975-05-05', true, true, '1', 'M', true, false),"
    " ('650303', '0006', 'Starý', 'Karol', NULL, '1965-03-03', true, true, '1', 'M', true, false),"
    " ('855512', '0002', 'Krátka', 'Eva', NULL, '1985-05-12', true, true, '1', 'Z', false, true),"
    " ('700707', '0004', 'Bezdomý', 'Jozef', NULL, '1970-07-07', true, true, '1', 'M', true, false),"
    " ('601010', '0008', 'Odchodný', 'Milan', NULL, '1960-10-10', true, true, '1', 'M', true, false),"
    " ('900909', '0002', 'Zoznamový', 'Adam', NULL, '1990-09-09', true, true, '1', 'M', true, false),"
    " ('820202', '0002', 'Prechodná', 'Ida', NULL, '1982-02-02', true, true, '1', 'Z', false, true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('070315', '0008', 1, NULL, false, '2007-03-20', true), ('800115', '0003', 1, '1', false, '2020-03-01', true),"
    " ('750505', '0003', 1, NULL, false, '2001-01-01', true), ('650303', '0006', 1, NULL, false, '1990-01-01', true),"
    " ('700707', '0004', 3, NULL, true, '2015-06-01', true), ('601010', '0008', 1, NULL, false, '1980-01-01', true),"
    " ('900909', '0002', 1, NULL, false, '2010-01-01', true)",
    "INSERT INTO pp(rc1, rc2, idadresa, datprihl) VALUES ('855512', '0002', 1, '2020-01-01'),"
    " ('820202', '0002', 1, '2020-01-01')",
    "SET session_replication_role = DEFAULT",
};

// Formats the current date with the same DateText helper the wizard's date fields use, so expected
// texts match what the fields show.
QString today()
{
    return DateText::formatDate(QDate::currentDate());
}

} // namespace

// Each slot either opens its own wizard or reads shared fixture state. Only the database and the
// recorder persist between slots.
class tst_OdhlasenieTP : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void welcomeByReason_data();
    void welcomeByReason();
    void adoption();
    void death_data();
    void death();
    void cancellationWithoutAddressRefused();
    void movingAtHome();
    void movingAbroad();
    void refusedWriteKeepsPage();
    void fromResidentsList_data();
    void fromResidentsList();

private:
    // Leaves the welcome page with the given reason and types the birth number without leaving its
    // fields. The lookup then happens on the next Next.
    std::unique_ptr<TfOdhlasenieTP> open(int dovod, const QString &rc1 = {}, const QString &rc2 = {});
    // Returns the first value of a one-value query on the fixture's connection as text. This is
    // why counts are compared with "0" and "1".
    QString value(const QString &sql) { return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql); }
    // Does nothing unless LINDAR_SHOTS is set. When it is set, each shot is named after the test
    // function and the page index, so shots of different pages do not overwrite each other.
    static void shot(TfOdhlasenieTP &w)
    {
        if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
            w.grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                              .filePath(QStringLiteral("odhl-%1-%2.png")
                                            .arg(QString::fromLatin1(QTest::currentTestFunction()))
                                            .arg(w.currentIndex())));
    }
    // Takes the shot before clicking, so the picture shows the page as it was filled, not the page
    // that follows.
    void next(TfOdhlasenieTP &w)
    {
        shot(w);
        w.button(WizardBase::NextButton)->click();
    }
    // Maps the current index to its page widget, so tests can compare pages against the wizard's
    // named page members.
    QWidget *current(TfOdhlasenieTP &w) { return w.pageWidget(w.currentIndex()); }
    // Counts a tab as shown only when the whole tab widget is also visible. A tab of a hidden
    // pgcPobyty therefore counts as not shown.
    static bool tabShown(TfrPobytyVyrad *f, QWidget *tab)
    {
        return !f->pgcPobyty->isHidden() && f->pgcPobyty->isTabVisible(f->pgcPobyty->indexOf(tab));
    }

    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Raw pointer created in initTestCase and deleted in cleanupTestCase. The tests compare its
    // four message lists, whole, with what the wizard should have shown.
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_OdhlasenieTP::initTestCase()
{
    // m_root lives as long as the test object, so the root it provides stays valid for every slot.
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    // The code lists and register are applied once. Later slots see each other's writes.
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    TfDM *dm = m_fixture->dm;
    // These detail fields match the kCodeLists row for the office (name and district).
    // movingAtHome relies on that match when it types them and expects a refusal.
    dm->DetailId = kKod;
    dm->DetailNazov = QStringLiteral("Lúčky");
    dm->DetailOkres = QStringLiteral("Ružomberok");
    dm->DetailIdAdresaOK = true;
    dm->DetailEdit = true;
}

void tst_OdhlasenieTP::cleanupTestCase()
{
    // The fixture is released first, while the recorder still exists.
    m_fixture.reset();
    delete m_dialogs;
}

void tst_OdhlasenieTP::init()
{
    // Tests compare whole lists, so each slot must start with all four lists empty.
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
}

void tst_OdhlasenieTP::cleanup()
{
    // Undoes the modal hook set by fromResidentsList and the print wiring set by movingAbroad.
    // ListCommands is cleared both before and after the wiring is reset.
    ModalRunner::setHook({});
    ListCommands::clear();
    EventsWiring::install({});
    ListCommands::clear();
}

// The welcome page's Next with a person typed on page 1 (not yet left), as the clerk does.
std::unique_ptr<TfOdhlasenieTP> tst_OdhlasenieTP::open(int dovod, const QString &rc1, const QString &rc2)
{
    auto w = std::make_unique<TfOdhlasenieTP>();
    w->show();
    // Focus only works in the active window. cancellationWithoutAddressRefused depends on focus
    // for its Tab key, its hasFocus check and its leaving of the group.
    QApplication::setActiveWindow(w.get());
    // The index picks the reason. welcomeByReason_data lists 0 moving, 1 death, 2 cancellation, 3
    // citizenship and 4 adoption.
    w->rgOdhlTP->setItemIndex(dovod);
    next(*w);
    // Setting text alone does not leave the field, which mirrors a clerk who presses Next straight
    // away.
    w->frRodicia1->EditDadozRC1->setText(rc1);
    w->frRodicia1->EditDadozRC2->setText(rc2);
    return w;
}

void tst_OdhlasenieTP::welcomeByReason_data()
{
    // One row per reason. The first four columns hold the texts expected on page 1. The last two
    // tell whether the temporary-stay and abroad tabs of the stays frame show.
    QTest::addColumn<int>("dovod");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("nextCaption");
    QTest::addColumn<QString>("group");
    // Only the citizenship and adoption rows share this tab. Adoption shows a different label on
    // the same date frame.
    QTest::addColumn<QString>("dateLabel");   // of the citizenship tab, when that one is shown
    QTest::addColumn<bool>("pp");
    QTest::addColumn<bool>("zp");
    QTest::newRow("moving") << 0 << "Sťahovanie z obce" << "&Ďalej >" << "Občan" << "" << false << true;
    QTest::newRow("death") << 1 << "Úmrtie občana" << "&Vyradiť" << "Občan" << "" << true << true;
    QTest::newRow("cancellation") << 2 << "Zrušenie TP, prihlásenie občana na pobyt len v obci" << "&Odhlásiť"
                                  << "Občan" << "" << false << false;
    QTest::newRow("citizenship") << 3 << "Prepustenie zo štátneho zväzku /strata štátneho občianstva SR/"
                                 << "&Vyradiť" << "Občan" << "Dátum prepustenia občana zo štátneho zväzku" << true
                                 << true;
    QTest::newRow("adoption") << 4 << "Vyradenie z evidencie z dôvodu adopcie dieťaťa osvojiteľom" << "&Vyradiť"
                              << "Dieťa" << "Dátum osvojenia maloletého dieťaťa" << true << true;
}

// Before any number is typed the stays tabs stand empty, less those the reason hides.
void tst_OdhlasenieTP::welcomeByReason()
{
    QFETCH(int, dovod);
    QFETCH(QString, title);
    QFETCH(QString, nextCaption);
    QFETCH(QString, group);
    QFETCH(QString, dateLabel);
    QFETCH(bool, pp);
    QFETCH(bool, zp);
    auto w = open(dovod);
    // The expected text keeps the two trailing spaces exactly as the radio group holds them.
    QCOMPARE(w->rgOdhlTP->item(4)->text(), QStringLiteral("Vyradenie maloletého dieťaťa z bežnej evidencie z dôvodu adopcie  "));
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    QCOMPARE(w->windowTitle(), QStringLiteral("Odhlásenie"));
    // The Next caption depends on the reason: "Ďalej" for moving, "Vyradiť" for death, citizenship
    // and adoption, "Odhlásiť" for cancellation.
    QCOMPARE(w->button(WizardBase::NextButton)->text(), nextCaption);
    QCOMPARE(w->frRodicia1->GroupBoxOM->title(), group);
    // The reason-of-leaving page stays disabled after the welcome page. movingAbroad shows it
    // becoming reachable after an address abroad is entered.
    QVERIFY(!w->isPageEnabled(w->indexOf(w->JvWzrdIntrPageDovod)));
    // Reason 1 opens the death tab, 3 and 4 the citizenship tab, and 0 and 2 the moving tab. For
    // example, dovod 4 gives tsObcianstvo labelled with the adoption date.
    QWidget *tab = dovod == 1 ? w->tsUmrtie : dovod >= 3 ? w->tsObcianstvo : w->tsStahZObce;
    QCOMPARE(w->pgcParams->currentWidget(), tab);
    if (!dateLabel.isEmpty())
        QCOMPARE(w->frDatumObcianstvo->LabelDatum->text(), dateLabel);
    // Moving and cancelling start from today's leaving date.
    QCOMPARE(w->frDatumOdhl->EditDadozDatum->text(), dovod == 0 || dovod == 2 ? today() : QString());
    TfrPobytyVyrad *f = w->frPobytyVyrad1;
    // The permanent tab shows for every reason even before a number is read, and its address
    // fields stay empty.
    QVERIFY(tabShown(f, f->tsTP));
    QCOMPARE(tabShown(f, f->tsPP), pp);
    QCOMPARE(tabShown(f, f->tsZP), zp);
    QVERIFY(f->EditDadozObecCObce_TP->text().isEmpty());
    // Back on the welcome page the caption is the plain one again.
    w->button(WizardBase::BackButton)->click();
    QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Ďalej >"));
}

// The child is looked up on Next although the number was never left; 18 on the very day is too old.
void tst_OdhlasenieTP::adoption()
{
    // The child was born 2007-03-15 and has a permanent residence at address 1.
    auto w = open(TfOdhlasenieTP::Adopcia, QStringLiteral("070315"), QStringLiteral("0008"));
    // This date is exactly the 18th birthday, which counts as too old.
    w->frDatumObcianstvo->EditDadozDatum->setText(QStringLiteral("15.03.2025"));
    // logLines(line) later returns only lines written after this point. Comparing the count
    // instead proves the refusal wrote nothing.
    const int line = m_fixture->logCount();
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList{"Adopcia len detí do veku 18 rokov !"});
    QCOMPARE(w->frRodicia1->EditDadozPriezv->text(), QStringLiteral("Malý"));
    QCOMPARE(w->frDatumNar->EditDadozDatum->text(), QStringLiteral("15.03.2007"));
    // Street, orientation number 5 and letter 'a' from the first adresy row are joined into one
    // text. The house number 12 and the part of the municipality have fields of their own.
    QCOMPARE(w->frPobytyVyrad1->EditDadozUlicaCOr_TP->text(), QStringLiteral("Hlavná 5a"));
    QCOMPARE(w->frPobytyVyrad1->EditDadozCisDomu_TP->text(), QStringLiteral("12"));
    QCOMPARE(w->frPobytyVyrad1->EditDadozObecCObce_TP->text(), QStringLiteral("Dolná Ves"));
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    QCOMPARE(m_fixture->logCount(), line);

    m_dialogs->errors.clear();
    // One day earlier the child is still 17, so the same Next goes through.
    w->frDatumObcianstvo->EditDadozDatum->setText(QStringLiteral("14.03.2025"));
    next(*w);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Odhlasujem osvojené dieťa Jakub Malý (070315/0008) z trvalého pobytu...[OK]"});
    QCOMPARE(w->LabelZaverPopis->text(), QStringLiteral("Dieťa Jakub Malý bolo preradené do odkladacej evidencie."));
    QVERIFY(w->btnPrihlTP->isHidden());
    // The permanent row is gone from tp. Its archive copy in vyradtp carries the adoption flag and
    // the adoption date as the end date.
    QCOMPARE(value("SELECT count(*) FROM tp WHERE rc1 = '070315'"), QStringLiteral("0"));
    QCOMPARE(value("SELECT adopcia::text || ' ' || tp_datskonc::text FROM vyradtp WHERE rc1 = '070315'"),
             QStringLiteral("true 2025-03-14"));
    shot(*w);
}

void tst_OdhlasenieTP::death_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("miesto");
    QTest::addColumn<QString>("end");
    // The padded place tests trimming. The empty place in the second row tests that no place is
    // stored as NULL.
    QTest::newRow("permanent resident") << "750505" << "0003" << " Ružomberok "
                                        << "Občan Peter Horák bol preradený do odkladacej evidencie zomrelých";
    QTest::newRow("temporary residence only") << "855512" << "0002" << ""
                                              << "Občan Eva Krátka bol preradený do odkladacej evidencie";
}

void tst_OdhlasenieTP::death()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, miesto);
    QFETCH(QString, end);
    // Fixes the day-suffix format that the expected error text below is built with.
    QCOMPARE(DateText::formatDateWithDay(QDate(2026, 12, 16)), QStringLiteral("16.12.2026 (st)"));
    auto w = open(TfOdhlasenieTP::Umrtie, rc1, rc2);
    w->EditDadozMiestoUmr->setText(miesto);
    // A date one day ahead must be refused after the person is read.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    w->frDatumUmr->EditDadozDatum->setText(DateText::formatDate(tomorrow));
    next(*w);
    // A death date not yet past counts the age to today.
    QCOMPARE(w->EditDadozVek->text(), QString::number(Kontroly::VekVRokoch(w->frDatumNar->EditDadozDatum->text(), today())));
    QCOMPARE(m_dialogs->errors, QStringList{"Dnes je len " + DateText::formatDateWithDay(QDate::currentDate())
                                            + "\r\nDátum úmrtia je vyšší ako dnešný dátum !"});
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    TfrPobytyVyrad *f = w->frPobytyVyrad1;
    // Only 750505 has a tp row. The other person has only a temporary stay, so the permanent and
    // temporary tabs swap.
    const bool tp = rc1 == QLatin1String("750505");
    QCOMPARE(tabShown(f, f->tsTP), tp);
    QCOMPARE(tabShown(f, f->tsPP), !tp);
    QVERIFY(!tabShown(f, f->tsZP));

    m_dialogs->errors.clear();
    // With today's date the same person passes.
    w->frDatumUmr->EditDadozDatum->setText(today());
    const int line = m_fixture->logCount();
    next(*w);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
    QCOMPARE(w->LabelZaverPopis->text(), end);
    // Takes words 1 and 2 of the end text, the first name and surname, to build the expected log
    // line.
    const QString name = end.section(QLatin1Char(' '), 1, 2);
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Odhlasujem občana " + name + " (" + rc1 + "/" + rc2 + ") z evidencie...[OK]"});
    // The permanent residence goes to the register of the deceased, a temporary one to its archive;
    // an empty place of death is no place.
    const QString archive = tp ? QStringLiteral("vyradum") : QStringLiteral("vyradpp");
    QCOMPARE(value("SELECT concat_ws('|', datumr, coalesce(miestoumr, '<null>')) FROM " + archive + " WHERE rc1 = '" + rc1 + "'"),
             QDate::currentDate().toString(Qt::ISODate) + "|"
                 + (miesto.trimmed().isEmpty() ? QStringLiteral("<null>") : miesto.trimmed()));
    // Removing the pp row is what matters for the temporary-only person. The permanent resident
    // had none to begin with.
    QCOMPARE(value("SELECT count(*) FROM pp WHERE rc1 = '" + rc1 + "'"), QStringLiteral("0"));
}

void tst_OdhlasenieTP::cancellationWithoutAddressRefused()
{
    // No number is typed, so the group starts empty for the Tab test.
    auto w = open(TfOdhlasenieTP::ZrusenieTP);
    TfrRodicia *osoba = w->frRodicia1;
    // A number nobody has is refused when its second part is left with Tab.
    osoba->EditDadozRC1->setFocus();
    osoba->EditDadozRC1->setText(QStringLiteral("820202"));
    osoba->EditDadozRC2->setFocus();
    // 820202 exists only with 0002, so 820202/0013 has no osoby row.
    osoba->EditDadozRC2->setText(QStringLiteral("0013"));
    QTest::keyClick(osoba->EditDadozRC2, Qt::Key_Tab);
    QCOMPARE(m_dialogs->errors, QStringList{"Rodné číslo 820202/0013 nenájdené v tabuľke Osoby"});
    // After the refusal, focus returns to the first part of the number.
    QVERIFY(osoba->EditDadozRC1->hasFocus());
    m_dialogs->errors.clear();
    // Leaving the group with another number reads that person.
    osoba->EditDadozRC1->setText(QStringLiteral("700707"));
    osoba->EditDadozRC2->setText(QStringLiteral("0004"));
    // Moving focus to the date leaves the person group, which triggers the lookup without pressing
    // Next.
    w->frDatumOdhl->EditDadozDatum->setFocus();
    QCOMPARE(osoba->EditDadozPriezv->text(), QStringLiteral("Bezdomý"));
    // The registration date comes from this person's tp row.
    QCOMPARE(w->frDatumPrihl->EditDadozDatum->text(), QStringLiteral("01.06.2015"));

    const int line = m_fixture->logCount();
    // This person's permanent residence is already without an address (tp_bez) at address 3, the
    // one the ocu row names. Cancelling it again is refused with a warning and writes nothing.
    next(*w);
    QCOMPARE(m_dialogs->warnings, QStringList{"Občan je už prihlásený na pobyt v obci bez adresy"});
    QVERIFY(m_dialogs->errors.isEmpty());
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    QCOMPARE(m_fixture->logCount(), line);
    QCOMPARE(value("SELECT count(*) FROM vyradtp WHERE rc1 = '700707'"), QStringLiteral("0"));

    // A leaving date before the registration is refused first, at the date.
    m_dialogs->warnings.clear();
    // One day before the registration. The date check runs before the without-address warning, so
    // no warning is recorded this time.
    w->frDatumOdhl->EditDadozDatum->setText(QStringLiteral("31.05.2015"));
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList{"Dátum odhlásenia je nižší ako dátum prihlásenia !"});
    QVERIFY(m_dialogs->warnings.isEmpty());
}

// At home: the office's own municipality and district are refused, its namesake elsewhere is not;
// nothing of the migration report is sent.
void tst_OdhlasenieTP::movingAtHome()
{
    // This person is registered at address 1 since 2020-03-01, so 10.10.2024 passes the date
    // check.
    auto w = open(TfOdhlasenieTP::StahZObce, QStringLiteral("800115"), QStringLiteral("0003"));
    w->frDatumOdhl->EditDadozDatum->setText(QStringLiteral("10.10.2024"));
    next(*w);
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresa);
    // The address page asks for the future permanent address. Its Next already ends the wizard,
    // because no migration report follows at home.
    QCOMPARE(w->frAdresaPred1->PopisPanel->text(), QStringLiteral("     Adresa budúceho trvalého pobytu"));
    QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Odhlásiť"));
    TfrAdresaPred *a = w->frAdresaPred1;
    a->EditDadozObec->setText(QStringLiteral("Lúčky"));
    a->EditDadozOkres->setText(QStringLiteral("Ružomberok"));
    const int line = m_fixture->logCount();
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte miesto nového pobytu mimo Vašej obce..."});
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresa);
    QCOMPARE(m_fixture->logCount(), line);

    m_dialogs->errors.clear();
    // kCodeLists has a second municipality of the same name in district 982. Changing only the
    // district makes the address acceptable.
    a->EditDadozOkres->setText(QStringLiteral("Michalovce"));
    a->EditDadozNazUlica->setText(QStringLiteral("Poľná"));
    a->EditDadozCisDomu->setText(QStringLiteral("7"));
    next(*w);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
    QCOMPARE(m_fixture->logLines(line), QStringList{"Odhlasujem občana Ing. Ján Novák (800115/0003) z trvalého pobytu...[OK]"});
    QCOMPARE(w->LabelZaverPopis->text(), QStringLiteral("Občan Ing. Ján Novák bol preradený do odkladacej evidencie TP"));
    QVERIFY(w->btnPrihlTP->isHidden());
    // rtrim drops any trailing blanks of the stored values. The state is filled in as Slovakia
    // with the abroad flag false. The education and serial fields stay NULL, shown as '-', since
    // no migration report was made.
    QCOMPARE(value("SELECT concat_ws('|', rtrim(nvtp_obec), rtrim(nvtp_okres), rtrim(nvtp_ulica), rtrim(nvtp_cisdomu),"
                   " rtrim(nvtp_stat), nvtp_zahr::text,"
                   " tp_datskonc::text, coalesce(vzdel_odst::text, '-'), coalesce(porcis_odst::text, '-'))"
                   " FROM vyradtp WHERE rc1 = '800115'"),
             QStringLiteral("Lúčky|Michalovce|Poľná|7|Slovenská republika|false|2024-10-10|-|-"));
}

// Abroad: the migration report comes after the address, the program numbers it, and the slips
// of the ended stay are offered.
void tst_OdhlasenieTP::movingAbroad()
{
    QStringList printed;
    // Only the second handler is set. It records each printed slip as birth number, kind of stay
    // and registration date joined together.
    EventsWiring::install({{}, [&printed](QWidget *, const QString &rc1, const QString &rc2, const QString &druhPob,
                                          const QDate &datPrihl) {
                               printed << rc1 + rc2 + druhPob + DateText::formatDate(datPrihl);
                           }});
    auto w = open(TfOdhlasenieTP::StahZObce, QStringLiteral("601010"), QStringLiteral("0008"));
    w->frDatumOdhl->EditDadozDatum->setText(QStringLiteral("10.10.2024"));
    next(*w);
    TfrAdresaPred *a = w->frAdresaPred1;
    // Ticking abroad adds the migration report page, so Next goes back to the plain caption.
    a->CheckBoxZahr->click();
    QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Ďalej >"));
    a->EditDadozObec->setText(QStringLiteral("Viedeň"));
    a->EditDadozStat->setText(QStringLiteral("Rakúsko"));
    next(*w);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QCOMPARE(current(*w), w->JvWzrdIntrPageDovod);
    QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Odhlásiť"));
    // The serial number starts as assigned by the program, and its box is visible on the report
    // page.
    QVERIFY(w->frObyv1->CheckBoxPorCisAut->isChecked());
    QVERIFY(!w->frObyv1->CheckBoxPorCisAut->isHidden());

    // A typed serial number out of range is refused before anything is sent.
    w->frObyv1->CheckBoxPorCisAut->setChecked(false);
    // The frame's state handler is called after each setChecked, so the number field follows the
    // box.
    w->frObyv1->CheckBoxPorCisAutStateTest();
    // One above the largest accepted serial, 99999.
    w->frObyv1->EditDadozPorCislo->setText(QStringLiteral("100000"));
    const int line = m_fixture->logCount();
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte poradové číslo 1 až 99999"});
    QCOMPARE(m_fixture->logCount(), line);
    m_dialogs->errors.clear();
    w->frObyv1->CheckBoxPorCisAut->setChecked(true);
    w->frObyv1->CheckBoxPorCisAutStateTest();
    w->frObyv1->rbDovod_1->setChecked(true);
    next(*w);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
    // porcis_odst IS NOT NULL shows the program assigned a number once the box was ticked again.
    QCOMPARE(value("SELECT concat_ws('|', rtrim(nvtp_obec), rtrim(nvtp_stat), nvtp_zahr::text, dovod_odst::text,"
                   " (porcis_odst IS NOT NULL)::text) FROM vyradtp WHERE rc1 = '601010'"),
             QStringLiteral("Viedeň|Rakúsko|true|1|true"));
    QVERIFY(!w->btnPrihlTP->isHidden());
    QVERIFY(w->btnPrihlTP->isEnabled());
    w->btnPrihlTP->click();
    // The slip holds the birth number, kind VyradTP and the date from the person's tp row.
    QCOMPARE(printed, QStringList{"6010100008VyradTP01.01.1980"});
}

// The server refuses: the page stays, the line ends with the shown text, the counts are read again.
void tst_OdhlasenieTP::refusedWriteKeepsPage()
{
    QSqlQuery q(m_fixture->dm->RAConnection());
    // A trigger that raises on every insert into vyradtp makes the server refuse the archive write
    // with a known text.
    QVERIFY(q.exec("CREATE FUNCTION test_refuse() RETURNS trigger LANGUAGE plpgsql AS"
                   " $$ BEGIN RAISE EXCEPTION 'Archív je zamknutý'; END; $$"));
    QVERIFY(q.exec("CREATE TRIGGER test_refuse BEFORE INSERT ON vyradtp FOR EACH ROW EXECUTE FUNCTION test_refuse()"));
    auto w = open(TfOdhlasenieTP::Obcianstvo, QStringLiteral("650303"), QStringLiteral("0006"));
    w->frDatumObcianstvo->EditDadozDatum->setText(QStringLiteral("01.02.2024"));
    // Hiding the counts panel lets the test see, at pnlTP below, whether the counts were read
    // again.
    m_fixture->form->pnlTP->hide();
    const int line = m_fixture->logCount();
    next(*w);
    // The trigger and function are dropped before any check that could end the test early. The
    // retry and later tests then write normally.
    QVERIFY(q.exec("DROP TRIGGER test_refuse ON vyradtp"));
    QVERIFY(q.exec("DROP FUNCTION test_refuse()"));
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("Archív je zamknutý")), qPrintable(m_dialogs->errors.first()));
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    // The log line ends with the shown error text instead of [OK].
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Odhlasujem bývalého občana SR Karol Starý (650303/0006) z trvalého pobytu..."
                         + m_dialogs->errors.first()});
    QVERIFY(!m_fixture->form->pnlTP->isHidden());
    // The tp row is still there, so the refused write left the register as it was.
    QCOMPARE(value("SELECT count(*) FROM tp WHERE rc1 = '650303'"), QStringLiteral("1"));

    // Retried, it goes through.
    m_dialogs->errors.clear();
    // Nothing is changed before the retry. The same Next now passes.
    next(*w);
    QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
    QCOMPARE(w->LabelZaverPopis->text(), QStringLiteral("Osoba Karol Starý bola preradená do odkladacej evidencie."));
    QCOMPARE(value("SELECT count(*) FROM tp WHERE rc1 = '650303'"), QStringLiteral("0"));
}

void tst_OdhlasenieTP::fromResidentsList_data()
{
    // Columns: which residents list to open, the menu action to trigger, and the reason the wizard
    // should start with.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("dovod");
    QTest::newRow("Odhlásenie") << "TP" << "mnuOdhl" << 0;
    QTest::newRow("Úmrtie") << "TP" << "mnuUmr" << 1;
    QTest::newRow("Zrušenie TP") << "TP" << "mnuZrusTP" << 2;
    QTest::newRow("Prepustenie") << "PP" << "mnuStrataObc" << 3;
    QTest::newRow("Adopcia") << "TP" << "mnuAdopcia" << 4;
    // The abroad list's action opens the moving reason with the stay abroad prefilled as the new
    // address.
    QTest::newRow("UkončenieTP") << "ZP" << "mnuVycestovanie" << 0;
}

void tst_OdhlasenieTP::fromResidentsList()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(int, dovod);
    QSqlQuery q(m_fixture->dm->RAConnection());
    const bool abroad = kind == QLatin1String("ZP");
    if (abroad)
        QVERIFY(q.exec("INSERT INTO zp(rc1, rc2, obec, stat, pobytod) VALUES ('900909', '0002', 'Graz', 'Rakúsko', '2020-01-01')"));
    // The temporary-stay list shows 820202. The permanent and abroad lists use 900909, who has
    // both a tp row and, here, a zp row.
    const QString rc = kind == QLatin1String("PP") ? QStringLiteral("820202") : QStringLiteral("900909");
    TfTP list;
    showResidentsListOn(list, kind, rc);
    // An unknown command yields nullptr, which the QVERIFY below rejects.
    QAction *action = QMap<QString, QAction *>{{"mnuOdhl", list.mnuOdhl},
                                               {"mnuUmr", list.mnuUmr},
                                               {"mnuZrusTP", list.mnuZrusTP},
                                               {"mnuStrataObc", list.mnuStrataObc},
                                               {"mnuAdopcia", list.mnuAdopcia},
                                               {"mnuVycestovanie", list.mnuVycestovanie}}
                          .value(command);
    QVERIFY(action);
    QVERIFY(action->isVisible());

    bool shown = false;
    // Each modal dialog goes through this hook, which returns 0 for it. Other dialogs are skipped,
    // and only the wizard is checked.
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfOdhlasenieTP *>(d);
        if (!w)
            return 0;
        shown = true;
        // QCOMPARE returns from the enclosing function on failure. The void lambda lets the checks
        // fail inside a hook that must return int.
        [&] {
            // Page 1 with the number already typed means the welcome page was passed over.
            QCOMPARE(w->currentIndex(), 1);
            QCOMPARE(w->dovod(), dovod);
            QCOMPARE(w->frRodicia1->EditDadozRC1->text(), rc);
            QCOMPARE(fDM->Current_RC1, rc);
            QVERIFY(!w->frRodicia1->EditDadozPriezv->text().isEmpty());
            // TP_Je is true only for the person who has a tp row.
            QCOMPARE(w->frPobytyVyrad1->TP_Je, rc == QLatin1String("900909"));
            QCOMPARE(w->frAdresaPred1->CheckBoxZahr->isChecked(), abroad);
            if (abroad) {
                QCOMPARE(w->frAdresaPred1->EditDadozObec->text(), QStringLiteral("Graz"));
                QCOMPARE(w->frAdresaPred1->EditDadozStat->text(), QStringLiteral("Rakúsko"));
                QCOMPARE(w->frPobytyVyrad1->EditDadozObec_ZP->text(), QStringLiteral("Graz"));
            }
        }();
        return 0;
    });
    action->trigger();
    if (abroad)
        QVERIFY(q.exec("DELETE FROM zp WHERE rc1 = '900909'"));
    // Fails if the action never opened the wizard.
    QVERIFY(shown);
}

QTEST_MAIN(tst_OdhlasenieTP)
#include "tst_OdhlasenieTP.moc"
