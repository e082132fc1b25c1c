/*
 * Tests the wizard that records a marriage or a divorce on residents' cards. The tests drive it
 * page by page against a seeded municipality: a single man and a married couple who name each
 * other as spouse. `open` picks the reason in the radio group and moves past the first page. The
 * tests then fill the person frames and the date, press Next, and check the recorded error
 * dialogs, the log lines, the result labels and the `osoby` columns. Divorce is reached from the
 * residents list through a modal hook, with a database trigger that refuses one card mid-save.
 */
#include "EventsWiring.h"
#include "GridModel.h"
#include "ListCommands.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "ResidentsListOn.h"
#include "TEditDadoz.h"
#include "TRadioGroup.h"
#include "TestSupport.h"
#include "TfSobasRozvod.h"
#include "TfTP.h"
#include "TfrDatum.h"
#include "TfrRodicia.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QString kKod = QStringLiteral("529292");

const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('529292')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('529292', 'Lúčky', '603', '97701')",
};

// A single man, and a married couple who both live here and name each other.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('529292', 1, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '529292', '0001', 12, '0001', 5, '97701')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, rodstav, pohlavie, tp) VALUES"
    " ('800115', '0003', 'Novák', 'Ján', '1980-01-15', true, true, '1', 'M', true)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, rodstav, datzmrodstav, manzrc1, manzrc2,"
    " manzpriezv, manzmeno, manzrodeny, pohlavie, tp) VALUES"
    " ('820304', '0010', 'Kováč', 'Peter', '1982-03-04', true, true, '2', '2010-06-02', '855201', '0005', 'Kováčová',"
    " 'Eva', 'Malá', 'M', true),"
    " ('855201', '0005', 'Kováčová', 'Eva', '1985-02-01', true, true, '2', '2010-06-02', '820304', '0010', 'Kováč',"
    " 'Peter', NULL, 'Z', true)",
    "UPDATE osoby SET rodeny = 'Malá' WHERE rc1 = '855201'",
    "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl, prvetp) VALUES"
    " ('800115', '0003', 1, false, '2020-03-01', true), ('820304', '0010', 1, false, '2010-01-01', true),"
    " ('855201', '0005', 1, false, '2010-07-01', true)",
    "SET session_replication_role = DEFAULT",
};

// Today's date in the wizard's `dd.MM.yyyy` form, fixed once when the program starts. It is reused
// both as typed input and inside expected strings.
const QString kDnes = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

// Only fills the two birth-number parts. Callers decide whether to trigger the lookup by calling
// the frame's RC exit handler.
void typeRC(TfrRodicia *f, const QString &rc1, const QString &rc2)
{
    f->EditDadozRC1->setText(rc1);
    f->EditDadozRC2->setText(rc2);
}

} // namespace

class tst_SobasRozvod : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void marriageToSomeoneFromElsewhere();
    void refusedOnThePersonPage_data();
    void refusedOnThePersonPage();
    void dateTypedShort();
    void divorceFromTheResidentsList();

private:
    // `dovod` is the radio index chosen on the first page. Index 0 gives the marriage labels that
    // `marriageToSomeoneFromElsewhere` checks.
    std::unique_ptr<TfSobasRozvod> open(int dovod);
    QString value(const QString &sql) { return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql); }
    // The file name is the current test function plus the page index, so each Next pressed in a
    // run leaves one image when `LINDAR_SHOTS` is set.
    static void shot(TfSobasRozvod &w)
    {
        if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
            w.grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                              .filePath(QStringLiteral("%1-%2.png").arg(QString::fromLatin1(QTest::currentTestFunction()))
                                            .arg(w.currentIndex())));
    }
    // The screenshot is taken before the click, so it shows the page as filled in.
    static void next(TfSobasRozvod &w)
    {
        shot(w);
        w.button(WizardBase::NextButton)->click();
    }

    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_SobasRozvod::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    m_fixture->dm->DetailId = kKod;
    m_fixture->dm->DetailEdit = true;
}

void tst_SobasRozvod::cleanupTestCase()
{
    m_fixture.reset();
    delete m_dialogs;
}

void tst_SobasRozvod::init()
{
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    m_dialogs->answer = QMessageBox::Yes;
}

void tst_SobasRozvod::cleanup()
{
    ModalRunner::setHook({});
    ListCommands::clear();
}

std::unique_ptr<TfSobasRozvod> tst_SobasRozvod::open(int dovod)
{
    auto w = std::make_unique<TfSobasRozvod>();
    w->show();
    QApplication::setActiveWindow(w.get());
    // The reason must be chosen before Next, since leaving the first page is what sets up the
    // titles and labels of the person page.
    w->rgDovodZmeny->setItemIndex(dovod);
    next(*w);
    return w;
}

void tst_SobasRozvod::marriageToSomeoneFromElsewhere()
{
    auto w = open(0);
    QCOMPARE(w->currentIndex(), 1);
    QCOMPARE(w->frRodicia1->GroupBoxOM->title(), QStringLiteral("Ženích"));
    QCOMPARE(w->frRodicia2->GroupBoxOM->title(), QStringLiteral("Nevesta"));
    QCOMPARE(w->frDatum1->LabelDatum->text(), QStringLiteral("Dátum sobáša"));
    QVERIFY(w->chkClearManzMeno->isHidden());
    QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Uložiť"));

    typeRC(w->frRodicia1, "800115", "0003");
    // The groom is on the register, so the exit handler fills his surname from his card without a
    // warning.
    w->frRodicia1EditDadozRCExit();
    QCOMPARE(w->frRodicia1->EditDadozPriezv->text(), QStringLiteral("Novák"));
    QVERIFY(m_dialogs->warnings.isEmpty());
    // The bride lives elsewhere: her typed data become his spouse's.
    typeRC(w->frRodicia2, "875315", "0010");
    w->frRodicia2EditDadozRCExit();
    w->frRodicia2->EditDadozPriezv->setText(QStringLiteral("Horská"));
    w->frRodicia2->EditDadozMeno->setText(QStringLiteral("Jana"));
    w->frRodicia2->EditDadozRodeny->setText(QStringLiteral("Veselá"));

    // A wedding tomorrow is refused; today's is written.
    const QDate zajtra = QDate::currentDate().addDays(1);
    w->frDatum1->EditDadozDatum->setText(zajtra.toString(QStringLiteral("dd.MM.yyyy")));
    next(*w);
    QCOMPARE(w->currentIndex(), 1);
    // The error text puts today's date in Slovak format with the weekday abbreviation before the
    // refusal line, joined by CR LF.
    QCOMPARE(m_dialogs->errors,
             QStringList{"Dnes je len " + QLocale(QLocale::Slovak).toString(QDate::currentDate(), "dd.MM.yyyy (ddd)")
                         + "\r\nDátum sobáša je vyšší ako dnešný dátum !"});
    m_dialogs->errors.clear();

    w->frDatum1->EditDadozDatum->setText(kDnes);
    const int line = m_fixture->logCount();
    next(*w);
    QCOMPARE(w->currentIndex(), 2);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('|')));
    // The expected log line has two spaces before the birth number, while the result label below
    // has one.
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Aktualizujem rodinný stav občana Ján Novák  (800115/0003) na [ženatý/vydatá]...[OK]"});
    QCOMPARE(w->LabelZaverPopis_M->text(),
             QStringLiteral("Rodinný stav občana Ján Novák (800115/0003) bol úspešne aktualizovaný na [ženatý/vydatá]..."));
    QVERIFY(w->LabelZaverPopis_Z->text().isEmpty());
    // The missing spouse title comes back NULL and is shown as `-`. That, together with the spouse
    // fields, proves the bride's typed data were saved.
    QCOMPARE(value("SELECT rodstav || ' ' || to_char(datzmrodstav, 'DD.MM.YYYY') || ' ' || manzrc1 || '/' || manzrc2"
                   " || ' ' || manzpriezv || ' ' || manzmeno || ' ' || manzrodeny || ' ' || coalesce(manztitulpred, '-')"
                   " FROM osoby WHERE rc1 = '800115'"),
             "2 " + kDnes + " 875315/0010 Horská Jana Veselá -");
    // Three married cards: the existing couple plus the groom. The unregistered bride gets no
    // card.
    QCOMPARE(value("SELECT count(*) FROM osoby WHERE rodstav = '2'"), QStringLiteral("3"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(w->button(WizardBase::FinishButton)->isVisible());
    QVERIFY(!w->button(WizardBase::BackButton)->isVisible());
}

void tst_SobasRozvod::refusedOnThePersonPage_data()
{
    QTest::addColumn<QStringList>("muz");
    QTest::addColumn<QStringList>("zena");
    QTest::addColumn<QString>("message");
    // Each row fails on the person page before anything is written. Birth numbers with month 53
    // belong to a woman and month 03 to a man, so swapping them triggers the groom and bride
    // checks. The last row has valid sexes but neither person on record.
    QTest::newRow("nobody") << QStringList{"", ""} << QStringList{"", ""}
                            << "Doplňte rodné číslo aspoň jedného z manželov";
    QTest::newRow("woman as the groom") << QStringList{"875315", "0010"} << QStringList{"", ""}
                                        << "Zadajte rodné číslo manžela !";
    QTest::newRow("man as the bride") << QStringList{"", ""} << QStringList{"780315", "0003"}
                                      << "Zadajte rodné číslo manželky !";
    QTest::newRow("neither on record") << QStringList{"780315", "0003"} << QStringList{"875315", "0010"}
                                       << "Ani jeden z manželov nemá kartu v evidencii obce";
}

void tst_SobasRozvod::refusedOnThePersonPage()
{
    QFETCH(QStringList, muz);
    QFETCH(QStringList, zena);
    QFETCH(QString, message);
    auto w = open(0);
    typeRC(w->frRodicia1, muz[0], muz[1]);
    typeRC(w->frRodicia2, zena[0], zena[1]);
    // Names are filled for every typed birth number, so a refusal cannot come from missing names.
    for (TfrRodicia *f : {w->frRodicia1, w->frRodicia2})
        if (!f->EditDadozRC1->text().isEmpty()) {
            f->EditDadozPriezv->setText(QStringLiteral("Cudzí"));
            f->EditDadozMeno->setText(QStringLiteral("Karol"));
        }
    w->frDatum1->EditDadozDatum->setText(kDnes);
    const int line = m_fixture->logCount();
    next(*w);
    QCOMPARE(w->currentIndex(), 1);
    QCOMPARE(m_dialogs->errors, QStringList{message});
    // An unchanged log count shows the refusal came before any card update was attempted.
    QCOMPARE(m_fixture->logCount(), line);
}

// A date typed without leading zeros passes the date check, so the future test and the write read
// it the same way: a short date after today is refused, a short past date is written.
void tst_SobasRozvod::dateTypedShort()
{
    auto w = open(0);
    typeRC(w->frRodicia1, "800115", "0003");
    w->frRodicia1EditDadozRCExit();
    typeRC(w->frRodicia2, "875315", "0010");
    w->frRodicia2EditDadozRCExit();
    w->frRodicia2->EditDadozPriezv->setText(QStringLiteral("Horská"));
    w->frRodicia2->EditDadozMeno->setText(QStringLiteral("Jana"));

    // Day and month without leading zeros in next year is still after today, so it must meet the
    // same future-date refusal.
    w->frDatum1->EditDadozDatum->setText("1.1." + QString::number(QDate::currentDate().year() + 1));
    next(*w);
    QCOMPARE(w->currentIndex(), 1);
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().endsWith("Dátum sobáša je vyšší ako dnešný dátum !"),
             qPrintable(m_dialogs->errors.first()));
    m_dialogs->errors.clear();

    w->frDatum1->EditDadozDatum->setText(QStringLiteral("5.3.2024"));
    next(*w);
    QCOMPARE(w->currentIndex(), 2);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('|')));
    // 5.3.2024 is read day first, giving 5 March, and the stored date matches what the future
    // check saw.
    QCOMPARE(value("SELECT rodstav || ' ' || to_char(datzmrodstav, 'YYYY-MM-DD') FROM osoby WHERE rc1 = '800115'"),
             QStringLiteral("2 2024-03-05"));
}

void tst_SobasRozvod::divorceFromTheResidentsList()
{
    // A trigger that refuses the wife's card while the session asks for it.
    QSqlQuery q(m_fixture->dm->RAConnection());
    // The trigger raises only for the wife's row, and only while the session setting is on.
    // `current_setting` with `missing_ok` true yields NULL when the setting was never set, so
    // other updates pass.
    QVERIFY(q.exec(QStringLiteral(
        "CREATE FUNCTION test_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.rc1 = '855201' AND current_setting('lindar.test_refuse', true) = 'on' THEN "
        "RAISE EXCEPTION 'Zápis zakázaný' USING ERRCODE = 'L9123'; END IF; RETURN NEW; END $$")));
    QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER test_refuse BEFORE UPDATE ON osoby FOR EACH ROW EXECUTE "
                                  "FUNCTION test_refuse()")));
    TfTP list;
    showResidentsListOn(list, QStringLiteral("TP"), QStringLiteral("820304"));
    QVERIFY(list.mnuRozvod->isVisible());

    bool shown = false;
    // `shown` becomes true only when the intercepted dialog is the marriage/divorce wizard.
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfSobasRozvod *>(d);
        shown = w;
        if (!w)
            return 0;
        // QCOMPARE and QVERIFY return on failure. The void lambda keeps them out of the
        // int-returning hook.
        [&] {
            QCOMPARE(w->currentIndex(), 1);
            QVERIFY(!w->defaultButtons());
            QCOMPARE(w->frRodicia1->GroupBoxOM->title(), QStringLiteral("Manžel"));
            // Opened from the list for a divorce, the option to clear the spouse's name is
            // visible, unlike in the marriage flow.
            QVERIFY(!w->chkClearManzMeno->isHidden());
            // The husband is loaded and his wife's frame filled from his card.
            QCOMPARE(w->frRodicia1->EditDadozPriezv->text(), QStringLiteral("Kováč"));
            QCOMPARE(w->frRodicia2->EditDadozRC1->text() + w->frRodicia2->EditDadozRC2->text(),
                     QStringLiteral("8552010005"));
            QCOMPARE(w->frRodicia2->EditDadozRodeny->text(), QStringLiteral("Malá"));
            QVERIFY(m_dialogs->warnings.isEmpty());
            w->frDatum1->EditDadozDatum->setText(kDnes);
            w->chkClearManzMeno->setChecked(true);

            // Her card is refused: neither card changes and both lines say so.
            QSqlQuery q(m_fixture->dm->RAConnection());
            QVERIFY(q.exec(QStringLiteral("SET lindar.test_refuse = 'on'")));
            int line = m_fixture->logCount();
            // The setting is turned off right after the save attempt, so the retry below runs
            // without the refusal.
            next(*w);
            QVERIFY(q.exec(QStringLiteral("SET lindar.test_refuse = 'off'")));
            QCOMPARE(w->currentIndex(), 1);
            QCOMPARE(m_dialogs->errors.size(), 1);
            QVERIFY2(m_dialogs->errors.first().endsWith(QStringLiteral(" [Kód: 9123]")),
                     qPrintable(m_dialogs->errors.first()));
            // The husband's line ends in an error, and the wife's line carries the same text as
            // the one error dialog, ending with the trigger's code without its letter.
            QCOMPARE(m_fixture->logLines(line),
                     (QStringList{"Aktualizujem rodinný stav občana Peter Kováč  (820304/0010) na [rozvedený/(-á)]..."
                                  "[Chyba]:Zmena nebola uložená...",
                                  "Aktualizujem rodinný stav občana Eva Kováčová  (855201/0005) na [rozvedený/(-á)]..."
                                      + m_dialogs->errors.first()}));
            // Each card still reads status 2 followed by the other's birth number, so the
            // husband's update did not persist either, even though only the wife's row was
            // refused.
            QCOMPARE(value("SELECT string_agg(rodstav || coalesce(manzrc1, '-'), ' ' ORDER BY rc1) FROM osoby"
                           " WHERE rc1 IN ('820304', '855201')"),
                     QStringLiteral("2855201 2820304"));
            QVERIFY(!QApplication::overrideCursor());

            // Saved again: both cards divorced, their spouse data gone.
            m_dialogs->errors.clear();
            line = m_fixture->logCount();
            next(*w);
            QCOMPARE(w->currentIndex(), 2);
            QVERIFY(m_dialogs->errors.isEmpty());
            QCOMPARE(m_fixture->logLines(line).size(), 2);
            QVERIFY(m_fixture->logLines(line).constLast().endsWith(QStringLiteral("[OK]")));
            // `coalesce` over all spouse columns yields `-` only when every one of them is NULL.
            // Both cards must read status 3, today's date and `-`.
            QCOMPARE(value("SELECT string_agg(rodstav || to_char(datzmrodstav, 'DD.MM.YYYY')"
                           " || coalesce(manzrc1, manzrc2, manzpriezv, manzmeno, manzrodeny, '-'), ' ' ORDER BY rc1)"
                           " FROM osoby WHERE rc1 IN ('820304', '855201')"),
                     "3" + kDnes + "- 3" + kDnes + "-");
            QVERIFY(!w->LabelZaverPopis_Z->text().isEmpty());
        }();
        return 0;
    });
    list.mnuRozvod->trigger();
    QVERIFY(shown);
    // The list is closed explicitly after the hook has run and the shown check has passed.
    list.close();
}

QTEST_MAIN(tst_SobasRozvod)
#include "tst_SobasRozvod.moc"
