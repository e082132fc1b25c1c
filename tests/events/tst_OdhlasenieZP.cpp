/*
 * Drives the wizard that ends stays abroad. It covers ending one person's stay, the refusal for a
 * resident with no stay, a write the server refuses, ending ticked stays in bulk, and opening from
 * the residents list. The fixture seeds four permanent residents once. init then rebuilds the zp
 * table and empties vyradzp before every slot, so each test starts from the same three stays: one
 * with a planned end, one open-ended and one already over. The fourth resident has no stay abroad.
 */
#include "DateText.h"
#include "EventsWiring.h"
#include "GridModel.h"
#include "ListCommands.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "ResidentsListOn.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TestSupport.h"
#include "TfOdhlasenieZP.h"
#include "TfTP.h"
#include "TfrDatum.h"
#include "TfrDatumZP.h"
#include "TfrPobytyVyrad.h"
#include "TfrRodicia.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Office municipality code the fixture starts with. Its obce row is the only code-list change this
// file makes.
const QString kKod = QStringLiteral("529352");

const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('529352')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('529352', 'Lúčky', '603', '97701')",
};

// Four permanent residents; the stays abroad are made by each test.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('529352', 1, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '529352', '0001', 12, '0001', 5, '97701')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, titulza, datnar, obcansr, svojpravny, rodstav, pohlavie, tp) VALUES"
    " ('800115', '0003', 'Novák', 'Ján', 'PhD.', '1980-01-15', true, true, '1', 'M', true),"
    " ('750505', '0003', 'Horák', 'Peter', NULL, '1975-05-05', true, true, '1', 'M', true),"
    " ('855512', '0002', 'Krátka', 'Eva', NULL, '1985-05-12', true, true, '1', 'Z', true),"
    " ('650303', '0006', 'Doma', 'Karol', NULL, '1965-03-03', true, true, '1', 'M', true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('800115', '0003', 1, NULL, false, '2001-01-01', true), ('750505', '0003', 1, NULL, false, '2001-01-01', true),"
    " ('855512', '0002', 1, NULL, false, '2001-01-01', true), ('650303', '0006', 1, NULL, false, '2001-01-01', true)",
    "SET session_replication_role = DEFAULT",
};

} // namespace

class tst_OdhlasenieZP : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void onePerson();
    void onePersonRefused();
    void refusedWriteLeavesCounts();
    void bulk();
    void fromResidentsList();

private:
    std::unique_ptr<TfOdhlasenieZP> open(int way);
    QString value(const QString &sql) { return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql); }
    // On failure, QVERIFY2 reports the server's message and returns only from this helper, so the
    // calling test carries on.
    void exec(const QString &sql)
    {
        QSqlQuery q(m_fixture->dm->RAConnection());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
    // Does nothing unless LINDAR_SHOTS is set. The name argument tells the pages apart.
    static void shot(TfOdhlasenieZP &w, const QString &name)
    {
        if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
            w.grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath("odhlzp-" + name + ".png"));
    }
    QWidget *current(TfOdhlasenieZP &w) { return w.pageWidget(w.currentIndex()); }
    // Sets the text without leaving the fields. Tests either call UkazAdresy themselves or press
    // Next to get the lookup.
    void type(TfOdhlasenieZP &w, const QString &rc1, const QString &rc2)
    {
        w.frRodicia1->EditDadozRC1->setText(rc1);
        w.frRodicia1->EditDadozRC2->setText(rc2);
    }

    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_OdhlasenieZP::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    m_fixture->dm->DetailEdit = true;
}

void tst_OdhlasenieZP::cleanupTestCase()
{
    m_fixture.reset();
    delete m_dialogs;
}

void tst_OdhlasenieZP::init()
{
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    // vyradzp is emptied too, so archive queries in each test see only that test's writes.
    exec("DELETE FROM vyradzp");
    exec("DELETE FROM zp");
    exec("INSERT INTO zp(rc1, rc2, obec, stat, pobytod, pobytdo) VALUES"
         " ('800115', '0003', 'Graz', 'Rakúsko', '2024-01-10', '2024-12-31'),"
         " ('750505', '0003', 'Brno', 'Česko', '2025-01-01', NULL),"
         " ('855512', '0002', 'Wien', 'Rakúsko', '2023-02-01', '2023-09-30')");
}

void tst_OdhlasenieZP::cleanup()
{
    ModalRunner::setHook({});
    ListCommands::clear();
}

// Way 0 ends one person's stay. Way 1 opens the bulk grid. The welcome page is shot before the
// choice.
std::unique_ptr<TfOdhlasenieZP> tst_OdhlasenieZP::open(int way)
{
    auto w = std::make_unique<TfOdhlasenieZP>();
    w->show();
    QApplication::setActiveWindow(w.get());
    shot(*w, "welcome");
    w->rgOdhlZP->setItemIndex(way);
    w->button(WizardBase::NextButton)->click();
    return w;
}

// The stay abroad and its period are shown; an end before its start is refused; the write
// archives the stay on the end date and refreshes the counts.
void tst_OdhlasenieZP::onePerson()
{
    auto w = open(0);
    QCOMPARE(w->windowTitle(), QStringLiteral("Skončenie pobytu v zahraničí"));
    QCOMPARE(w->rgOdhlZP->item(1)->text(), QStringLiteral("Hromadné zrušenie záznamov o pobyte občanov v zahraničí"));
    type(*w, "800115", "0003");
    // Called directly to show the stays without leaving the number fields.
    w->UkazAdresy();
    TfrPobytyVyrad *f = w->ufrPobytyVyrad1;
    QVERIFY(f->pgcPobyty->isTabVisible(f->pgcPobyty->indexOf(f->tsZP)));
    QVERIFY(!f->pgcPobyty->isTabVisible(f->pgcPobyty->indexOf(f->tsTP)));
    QCOMPARE(f->EditDadozStat_ZP->text(), QStringLiteral("Rakúsko"));
    QCOMPARE(w->frDatumZP1->frDatum1->LabelDatum->text(), QStringLiteral("V zahraničí od:"));
    QCOMPARE(w->frDatumZP1->frDatum1->EditDadozDatum->text(), QStringLiteral("10.01.2024"));
    // 357 is the stay's length from its start to its planned end, counting both the first and the
    // last day.
    QCOMPARE(w->frDatumZP1->LabelPocDni->text(), QStringLiteral("(357 dní)"));
    // One day before the stay began.
    w->frDatum1->EditDadozDatum->setText("09.01.2024");
    shot(*w, "person");
    w->button(WizardBase::NextButton)->click();
    QCOMPARE(m_dialogs->errors, QStringList{"Dátum odhlásenia je nižší ako dátum prihlásenia !"});
    m_dialogs->errors.clear();

    w->frDatum1->EditDadozDatum->setText("15.06.2024");
    // Hidden so that pnlTP below can show the counts were read again after the write.
    m_fixture->form->pnlTP->hide();
    const int line = m_fixture->logCount();
    w->button(WizardBase::NextButton)->click();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(current(*w), w->JvWzrdIntrPageZaver);
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Zapisujem občana Ján Novák PhD. (800115/0003) do odkladacej evidencie ZP...[OK]"});
    QVERIFY(!m_fixture->form->pnlTP->isHidden());
    QCOMPARE(w->LabelZaverPopis->text(), QStringLiteral("Občan Ján Novák PhD. bol preradený do odkladacej evidencie ZP"));
    // The archived stay ends on the entered date, not on its planned end.
    QCOMPARE(value("SELECT zp_datskonc::text FROM vyradzp WHERE rc1 = '800115'"), QStringLiteral("2024-06-15"));
    QCOMPARE(value("SELECT count(*) FROM zp WHERE rc1 = '800115'"), QStringLiteral("0"));
    shot(*w, "end");
}

// A resident without a stay abroad: the stays frame shows nothing and Next names the table.
void tst_OdhlasenieZP::onePersonRefused()
{
    auto w = open(0);
    // This resident has no zp row.
    type(*w, "650303", "0006");
    w->frDatum1->EditDadozDatum->setText("15.06.2024");
    w->button(WizardBase::NextButton)->click();
    QCOMPARE(m_dialogs->errors, QStringList{"Rodné číslo 650303/0006 nenájdené v tabuľke ZP"});
    // With no stay, the whole stays frame is hidden and the start date stays empty.
    QVERIFY(w->ufrPobytyVyrad1->pgcPobyty->isHidden());
    QVERIFY(w->frDatumZP1->frDatum1->EditDadozDatum->text().isEmpty());
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
}

// The server refuses: the line ends with its text, the page stays and the counts are not read.
void tst_OdhlasenieZP::refusedWriteLeavesCounts()
{
    // A trigger that raises on every insert into vyradzp makes the server refuse the archive
    // write.
    exec("CREATE FUNCTION test_refuse() RETURNS trigger LANGUAGE plpgsql AS"
         " $$ BEGIN RAISE EXCEPTION 'Archív je zamknutý'; END; $$");
    exec("CREATE TRIGGER test_refuse BEFORE INSERT ON vyradzp FOR EACH ROW EXECUTE FUNCTION test_refuse()");
    auto w = open(0);
    type(*w, "855512", "0002");
    w->frDatum1->EditDadozDatum->setText("15.06.2024");
    m_fixture->form->pnlTP->hide();
    const int line = m_fixture->logCount();
    w->button(WizardBase::NextButton)->click();
    // Dropped before any check that could end the test early.
    exec("DROP TRIGGER test_refuse ON vyradzp");
    exec("DROP FUNCTION test_refuse()");
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().contains("Archív je zamknutý"), qPrintable(m_dialogs->errors.first()));
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Zapisujem občana Eva Krátka (855512/0002) do odkladacej evidencie ZP..." + m_dialogs->errors.first()});
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    // The counts panel stays hidden because a refused write does not read the counts again.
    QVERIFY(m_fixture->form->pnlTP->isHidden());
    QCOMPARE(value("SELECT count(*) FROM zp WHERE rc1 = '855512'"), QStringLiteral("1"));
}

// All stays listed: the expired one ends on its planned end, the one without a planned end on the
// entered date.
void tst_OdhlasenieZP::bulk()
{
    auto w = open(1);
    QCOMPARE(current(*w), w->JvWzrdIntrPageHromadne);
    QCOMPARE(w->btnEdit->text(), QStringLiteral("Karta ZP"));
    GridModel *m = w->frSMDBGrid1->SMDBGridDataSource;
    QCOMPARE(m->headerData(TfOdhlasenieZP::ColTreti, Qt::Horizontal).toString(), QStringLiteral("Štát pobytu"));
    // The checkbox widens the grid to all three stays, the open-ended one included.
    w->chk1->click();
    QCOMPARE(m->recordCount(), 3);
    // Clicking the third column's title sorts by state, so Česko comes first.
    w->frSMDBGrid1SMDBGridTitleClick(TfOdhlasenieZP::ColTreti);
    QCOMPARE(w->Triedit, QStringLiteral("Stat"));
    QCOMPARE(m->value(0, QStringLiteral("Stat")).toString().trimmed(), QStringLiteral("Česko"));
    for (const char *rc1 : {"750505", "855512"})
        m->setTicked(m->locate({QStringLiteral("RC1")}, {QString::fromLatin1(rc1)}, false), true);
    w->frDatum2->EditDadozDatum->setText("01.03.2025");
    shot(*w, "bulk");
    const int line = m_fixture->logCount();
    w->button(WizardBase::NextButton)->click();
    // The confirmation names the count of ticked stays.
    QCOMPARE(m_dialogs->questions, QStringList{"Naozaj zrušiť označené pobyty ? ( 2 )"});
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QCOMPARE(current(*w), w->JvWzrdIntrPageZaver);
    QCOMPARE(w->LabelZaverPopis->text(), QStringLiteral("Počet občanov preradených do odkladacej evidencie ZP:2"));
    QCOMPARE(m_fixture->logLines(line).size(), 2);
    // The open-ended stay ends on the entered date. The stay already over keeps its planned end,
    // because the entered date is later than that end.
    QCOMPARE(value("SELECT string_agg(rtrim(rc1) || ' ' || zp_datskonc::text, ',' ORDER BY rc1) FROM vyradzp"),
             QStringLiteral("750505 2025-03-01,855512 2023-09-30"));
}

void tst_OdhlasenieZP::fromResidentsList()
{
    TfTP list;
    // The residents list for stays abroad is opened on the person whose stay is open-ended.
    showResidentsListOn(list, QStringLiteral("ZP"), QStringLiteral("750505"));
    QVERIFY(list.mnuOdhl->isVisible());
    bool shown = false;
    // Every modal dialog passes through this hook. Only the wizard is checked, from a void lambda
    // so QCOMPARE can return on failure.
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfOdhlasenieZP *>(d);
        if (!w)
            return 0;
        shown = true;
        [&] {
            QCOMPARE(w->currentIndex(), 1);
            QCOMPARE(w->frRodicia1->EditDadozRC1->text(), QStringLiteral("750505"));
            QCOMPARE(w->ufrPobytyVyrad1->EditDadozObec_ZP->text(), QStringLiteral("Brno"));
            // The date shown is the start of that person's stay from the zp row written in init.
            QCOMPARE(w->frDatumZP1->frDatum1->EditDadozDatum->text(), QStringLiteral("01.01.2025"));
        }();
        return 0;
    });
    list.mnuOdhl->trigger();
    QVERIFY(shown);
}

QTEST_MAIN(tst_OdhlasenieZP)
#include "tst_OdhlasenieZP.moc"
