/*
 * Tests the wizard that records a registered resident's stay abroad. The tests drive it through
 * its buttons against a throwaway municipality database and check the pages, the refusals, the
 * saved `zp` row, the log and the person's card. `initTestCase` seeds the code lists and a
 * two-person register once, and `init` resets the recorded dialogs before every test. `open` and
 * `type` are the shared way into the data page. Rows written by one test stay for later ones, so
 * `fromStaysAbroadList` inserts with `ON CONFLICT DO NOTHING`.
 */
#include "EventsWiring.h"
#include "GridModel.h"
#include "ListCommands.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "ResidentsListOn.h"
#include "TEditDadoz.h"
#include "TestSupport.h"
#include "TfPrihlasenieZP.h"
#include "TfTP.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumZP.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

const QString kKod = QStringLiteral("529294");

const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('529294')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('529294', 'Lúčky', '603', '97701')",
    "DELETE FROM statyosn WHERE idstat IN ('703', '040')",
    "INSERT INTO statyosn(idstat, nazpls, nazsks) VALUES ('703', 'Slovenská republika', 'Slovensko'),"
    " ('040', 'Rakúsko', 'Rakúsko')",
};

// A resident with permanent residence, and a person of the register without any residence.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('529294', 1, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '529294', '0001', 12, '0001', 5, '97701')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, rodstav, pohlavie, tp) VALUES"
    " ('800115', '0003', 'Novák', 'Ján', '1980-01-15', true, true, '1', 'M', true),"
    " ('660101', '0009', 'Bez', 'Pobytu', '1966-01-01', true, true, '1', 'M', false)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('800115', '0003', 1, '1', false, '2020-03-01', true)",
    "SET session_replication_role = DEFAULT",
};

} // namespace

// QtTest runs the private slots in declaration order. `initTestCase` and `cleanupTestCase` run
// once, and `init` and `cleanup` run around each test function and each data row.
class tst_PrihlasenieZP : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pagesAsShown();
    void refused_data();
    void refused();
    void savedOnceOnly();
    void fromStaysAbroadList();

private:
    // Shows the wizard, makes it the active window and presses Next once, so callers start on the
    // data page rather than the first page.
    std::unique_ptr<TfPrihlasenieZP> open();
    // Fills the person, the foreign address and the stay dates. `doDatum` may be empty for an
    // open-ended stay.
    void type(TfPrihlasenieZP &w, const QString &rc1, const QString &rc2, const QString &od, const QString &doDatum);
    void next(TfPrihlasenieZP &w) { w.button(WizardBase::NextButton)->click(); }
    QWidget *current(TfPrihlasenieZP &w) { return w.pageWidget(w.currentIndex()); }
    QString value(const QString &sql) { return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql); }

    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Raw pointer, created in `initTestCase` and deleted in `cleanupTestCase` only after the
    // fixture is reset.
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_PrihlasenieZP::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    // The fixture gets the municipality code, the code-list SQL and the register SQL, and `start`
    // brings it up. `DetailId` and `DetailEdit` are set afterwards for the forms the tests open.
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    m_fixture->dm->DetailId = kKod;
    m_fixture->dm->DetailEdit = true;
}

void tst_PrihlasenieZP::cleanupTestCase()
{
    m_fixture.reset();
    delete m_dialogs;
}

void tst_PrihlasenieZP::init()
{
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    // Questions are answered Yes unless a test sets otherwise, and recorded messages from an
    // earlier test cannot leak into the next comparison.
    m_dialogs->answer = QMessageBox::Yes;
}

void tst_PrihlasenieZP::cleanup()
{
    // Removes any modal hook and list commands a test left behind, so a later test's dialogs are
    // not intercepted by a stale lambda.
    ModalRunner::setHook({});
    ListCommands::clear();
}

std::unique_ptr<TfPrihlasenieZP> tst_PrihlasenieZP::open()
{
    auto w = std::make_unique<TfPrihlasenieZP>();
    w->show();
    QApplication::setActiveWindow(w.get());
    next(*w);
    return w;
}

void tst_PrihlasenieZP::type(TfPrihlasenieZP &w, const QString &rc1, const QString &rc2, const QString &od,
                             const QString &doDatum)
{
    TfrRodicia *r = w.frRodicia1;
    r->EditDadozRC1->setText(rc1);
    r->EditDadozRC2->setText(rc2);
    // Called as if the birth-number field were left, so the wizard looks the person up before Next
    // is pressed.
    r->EditDadozRCExit();
    // The address is given only through place and country, the two address edits that
    // `pagesAsShown` finds visible.
    w.frAdresaPred1->EditDadozObec->setText(QStringLiteral("Viedeň"));
    w.frAdresaPred1->EditDadozStat->setText(QStringLiteral("Rakúsko"));
    w.frDatumZP1->frDatum1->EditDadozDatum->setText(od);
    w.frDatumZP1->frDatum2->EditDadozDatum->setText(doDatum);
}

void tst_PrihlasenieZP::pagesAsShown()
{
    auto w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Prihlásenie"));
    QCOMPARE(w->button(WizardBase::CancelButton)->text(), QStringLiteral("Prerušiť"));
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    QCOMPARE(w->frRodicia1->GroupBoxOM->title(), QStringLiteral("Občan"));
    TfrAdresaPred *a = w->frAdresaPred1;
    // The abroad checkbox starts checked, and with it only the place and country edits of the
    // address frame are visible.
    QVERIFY(a->CheckBoxZahr->isChecked());
    QList<QWidget *> shown;
    for (TEditDadoz *e : a->findChildren<TEditDadoz *>())
        if (!e->isHidden())
            shown << e;
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.contains(a->EditDadozObec) && shown.contains(a->EditDadozStat));
    QCOMPARE(a->EditDadozStat->maxLength(), 70);
    QCOMPARE(a->EditDadozStat->text(), QString());
    // The end-date frame skips the empty test, which is what lets `savedOnceOnly` store a stay
    // with no end as NULL.
    QVERIFY(w->frDatumZP1->frDatum2->SkipPrazdnyTest);
    TfrRichEditButtons *n = w->frRichEditButtons;
    QVERIFY(!n->PageControlRT->isTabVisible(n->PageControlRT->indexOf(n->tsSuhlas)));
    QVERIFY(!n->PageControlRT->isTabVisible(n->PageControlRT->indexOf(n->tsZaznam)));
    QCOMPARE(n->PageControlRT->currentWidget(), n->tsPozn);
    QCOMPARE(n->cRichEdit, n->RichEditPozn);
    // A screenshot is saved only when `LINDAR_SHOTS` names a directory.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
        w->grab().save(qEnvironmentVariable("LINDAR_SHOTS") + QStringLiteral("/zp-data.png"));
}

void tst_PrihlasenieZP::refused_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("doDatum");
    QTest::addColumn<QString>("message");
    // Both rows start on 01.01.2023. The first person has no permanent-residence row. With
    // 31.03.2023 the stay spans 89 days and is refused, while `savedOnceOnly` shows 01.04.2023, 90
    // days, being accepted.
    QTest::newRow("no permanent residence") << "660101" << "0009" << "01.04.2023"
                                            << "Občan s rodným číslom 660101/0009 nie je prihlásený na TP v obci";
    QTest::newRow("90 days") << "800115" << "0003" << "31.03.2023"
                             << "Prechodný pobyt v zahraničí len na viac ako 90 dní!";
}

void tst_PrihlasenieZP::refused()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, doDatum);
    QFETCH(QString, message);
    auto w = open();
    type(*w, rc1, rc2, QStringLiteral("01.01.2023"), doDatum);
    next(*w);
    // A refusal keeps the wizard on the data page, raises exactly one error and writes nothing to
    // `zp`.
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    QCOMPARE(m_dialogs->errors.size(), 1);
    QCOMPARE(m_dialogs->errors.first(), message);
    QCOMPARE(value("SELECT count(*) FROM zp"), QStringLiteral("0"));
}

// Saved with an end date, then with an empty end on a clean register: the person's record stays,
// the counts are not refreshed; a second stay of the same person is refused.
void tst_PrihlasenieZP::savedOnceOnly()
{
    // Snapshots the register's person rows into a temp table, so the column-by-column comparison
    // after the loop can tell what the two saves changed.
    QSqlQuery(m_fixture->dm->RAConnection()).exec(QStringLiteral("CREATE TEMP TABLE osoby_pred AS SELECT * FROM osoby"));
    for (const QString &doDatum : {QStringLiteral("01.04.2023"), QString()}) {
        // `zp` is emptied each round, otherwise the second save would be refused as a duplicate,
        // as the final attempt shows.
        QSqlQuery(m_fixture->dm->RAConnection()).exec(QStringLiteral("DELETE FROM zp"));
        // The panel is hidden before the save, and staying hidden afterwards shows the main form
        // was not refreshed.
        m_fixture->form->pnlTP->hide();
        auto w = open();
        type(*w, QStringLiteral("800115"), QStringLiteral("0003"), QStringLiteral("01.01.2023"), doDatum);
        next(*w);
        QCOMPARE(current(*w), w->JvWizardPozn);
        QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Uložiť"));
        w->frRichEditButtons->RichEditPozn->setPlainText(QStringLiteral("Práca v zahraničí"));
        const int line = m_fixture->logCount();
        next(*w);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
        QCOMPARE(m_fixture->logLines(line),
                 QStringList{"Zapisujem občana Ján Novák (800115/0003) do tabuľky ZP...[OK]"});
        QCOMPARE(w->LabelVysledok->text(), QStringLiteral("Občanovi Ján Novák bol zaznamenaný pobyt v zahraničí"));
        // One string carries the start date, the end date or NULL, the place, the country and
        // whether the note was stored as RTF. With an empty end date the expected middle part
        // becomes `NULL`.
        QCOMPARE(value("SELECT pobytod || ' ' || coalesce(pobytdo::text, 'NULL') || ' ' || obec || ' ' || stat"
                       " || ' ' || (left(pozni, 5) = '{\\rtf') FROM zp WHERE rc1 = '800115'"),
                 QStringLiteral("2023-01-01 %1 Viedeň Rakúsko true")
                     .arg(doDatum.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("2023-04-01")));
        QVERIFY(m_fixture->form->pnlTP->isHidden());
        QVERIFY(w->btnPrihlTP->isHidden());
    }
    // Of the person's record only what the register keeps itself changed: the residence flags and
    // the date of the last change.
    QCOMPARE(value("SELECT string_agg(n.key, ',' ORDER BY n.key) FROM osoby o JOIN osoby_pred p USING (rc1, rc2),"
                   " jsonb_each(to_jsonb(o)) n WHERE n.value IS DISTINCT FROM to_jsonb(p) -> n.key"),
             QStringLiteral("ctp,datzmeny,pp,zp"));

    // `zp` is not emptied this time, so the same person's new stay hits the existing row and is
    // refused on the data page.
    auto again = open();
    type(*again, QStringLiteral("800115"), QStringLiteral("0003"), QStringLiteral("01.01.2024"), QString());
    next(*again);
    QCOMPARE(current(*again), again->JvWzrdIntrPageRCMeno);
    QCOMPARE(m_dialogs->errors, QStringList{"Rodné číslo 800115/0003 už existuje v tabuľke ZP"});
}

void tst_PrihlasenieZP::fromStaysAbroadList()
{
    // The row may already exist from `savedOnceOnly`, and `ON CONFLICT DO NOTHING` keeps this test
    // independent of that.
    QSqlQuery(m_fixture->dm->RAConnection())
        .exec(QStringLiteral("INSERT INTO zp(rc1, rc2, pobytod, obec, stat) VALUES ('800115', '0003', '2023-01-01',"
                             " 'Viedeň', 'Rakúsko') ON CONFLICT DO NOTHING"));
    TfTP list;
    showResidentsListOn(list, QStringLiteral("ZP"), QStringLiteral("800115"));
    QVERIFY(list.mnuPrihl->isVisible());
    bool shown = false;
    // The hook receives every modal dialog the list opens and returns 0 instead of running it.
    // Only the stay-abroad wizard is inspected.
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfPrihlasenieZP *>(d);
        if (!w)
            return 0;
        shown = true;
        // QCOMPARE returns from the enclosing function on failure. The checks sit in a void lambda
        // because the hook itself must return an int.
        [&] {
            QCOMPARE(w->currentIndex(), 1);
            // Opened from the list, the wizard starts on page 1 with the person taken into `fDM`'s
            // current birth number, while the birth-number edits stay empty.
            QCOMPARE(fDM->Current_RC1 + fDM->Current_RC2, QStringLiteral("8001150003"));
            QCOMPARE(w->frRodicia1->EditDadozRC1->text(), QString());
            QCOMPARE(w->frRodicia1->EditDadozRC2->text(), QString());
        }();
        return 0;
    });
    list.mnuPrihl->trigger();
    QVERIFY(shown);
}

QTEST_MAIN(tst_PrihlasenieZP)
#include "tst_PrihlasenieZP.moc"
