/*
 * Tests the TfPrihlaseniePP wizard page by page against a seeded database: the length check on the
 * stay, page order for people with or without permanent residence here, refusal of a foreigner,
 * continuing an existing stay, what the final save stores, failing reads, and opening from the
 * archive list, the main menu and the residents list. Helpers open the wizard with a chosen kind,
 * type a birth number and start date, pick an address and press Next. init clears the recorded
 * messages before each test and cleanup removes the modal hook and ListCommands state. Stored rows
 * are read back through value().
 */
#include "EventsWiring.h"
#include "GridModel.h"
#include "ListCommands.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "ResidentsListOn.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TRadioGroup.h"
#include "TestSupport.h"
#include "TfKarta.h"
#include "TfOdklGridTPP.h"
#include "TfPrihlaseniePP.h"
#include "TfTP.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrDatumSobas.h"
#include "TfrMiestoNar.h"
#include "TfrPrMeno.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"
#include "TfrSMDBGrid.h"
#include "WizardSnapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// Municipality code for the fixture and DetailId; the SQL lists below repeat it as a literal.
const QString kKod = QStringLiteral("529292");

// The delete runs first so the insert does not meet a row already holding this idobce.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('529292')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('529292', 'Lúčky', '603', '97701')",
};

// A resident with permanent residence at Hlavná 12/5 flat 1, one with permanent residence only in
// the municipality (at the office's address), a foreigner, and a single man staying at Hlavná 13/7
// flat 3 since 01.02.2024 whose permanent residence is in Martin.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('529292', 3, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '529292', '0001', 12, '0001', 5, '97701'), (2, '529292', '0001', 13, '0001', 7, '97701'),"
    " (3, '529292', '0001', 1, '0001', 1, '97701')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, rodstav, pohlavie, tp) VALUES"
    " ('800115', '0003', 'Novák', 'Ján', '1980-01-15', true, true, '1', 'M', true),"
    " ('810101', '0005', 'Domáci', 'Ivan', '1981-01-01', true, true, '1', 'M', true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('800115', '0003', 1, '1', false, '2020-03-01', true), ('810101', '0005', 3, NULL, true, '2019-01-01', true)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, zahrnar, statnar, miestonar, obcansr, svojpravny,"
    " rodstav, pohlavie, ctp) VALUES"
    " ('905115', '0009', 'Cudzia', 'Olena', '1990-01-15', true, 'Ukrajina', 'Kyjev', false, true, '1', 'Z', true)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, miestonar, statnar, obcansr, svojpravny, rodstav, pohlavie,"
    " pp) VALUES ('750303', '0007', 'Dlhý', 'Karol', '1975-03-03', 'Martin', 'Slovenská republika', true, true, '1',"
    " 'M', true)",
    "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl, pp_do, tp_obec, tp_ulica, tp_cisdomu, tp_zahr, suhlas)"
    " VALUES ('750303', '0007', 2, '3', '2024-02-01', '2024-06-30', 'Martin', 'Dlhá', '8', false,"
    " '{\\rtf1\\ansi Súhlas majiteľa}')",
    // A divorced man whose stay at Hlavná 13/7 flat 4 ended in 2022, his permanent residence in Vienna.
    "INSERT INTO vyradpp(rc1, rc2, titulpred, priezv, meno, datnar, zahrnar, miestonar, statnar, pohlavie, rodstav,"
    " svojpravny, trest, obcansr, cop, manzrc1, manzrc2, manzpriezv, manzmeno, datzmrodstav, kodzastupca,"
    " pp_datprihl, pp_datskonc, pp_obec, pp_cast, pp_ulica, pp_cisdomu, pp_cisorien, pp_cisbyt, pp_psc,"
    " tp_obec, tp_ulica, tp_cisdomu, tp_zahr, tp_stat, zaznamo) VALUES"
    " ('770707', '0008', 'Ing.', 'Vrátený', 'Juraj', '1977-07-07', true, 'Viedeň', 'Rakúsko', 'M', '3', true, 0,"
    " true, 'EA123456', '500101', '0003', 'Kováčová', 'Eva', '2001-06-02', 0, '2022-01-01', '2022-12-31', 'Lúčky',"
    " 'Dolná Ves', 'Hlavná', 13, 7, '4', '97701', 'Wien', 'Ring', '1', true, 'Rakúsko', '{\\rtf1\\ansi Návrat}')",
    "SET session_replication_role = DEFAULT",
};

// Today in the dd.MM.yyyy form the date edits use, e.g. 05.03.2025; the wizard's start date edit
// is compared with it.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Slots run in declaration order with init and cleanup around each test; _data slots supply the
// rows.
class tst_PrihlaseniePP : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void period_data();
    void period();
    void permanentResidenceHere_data();
    void permanentResidenceHere();
    void foreigner();
    void continuation();
    void written_data();
    void written();
    void readFailuresShown_data();
    void readFailuresShown();
    void fromArchive();
    void fromMainMenu();
    void fromResidentsList_data();
    void fromResidentsList();
    void notesKeys();

private:
    std::unique_ptr<TfPrihlaseniePP> open(int kind);
    void typePerson(TfPrihlaseniePP &w, const QString &rc1, const QString &rc2, const QString &od);
    void pickAddress(TfPrihlaseniePP &w, int cisDomu, int cisOrien, const QString &byt);
    // Reads a value as text through SchemaTestSupport::value on the fixture's RAConnection.
    QString value(const QString &sql) { return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql); }
    // With LINDAR_SHOTS set, the page shown is saved as a picture there.
    static void shot(TfPrihlaseniePP &w)
    {
        if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
            w.grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                              .filePath(QStringLiteral("pp-%1-%2.png").arg(QString::fromLatin1(QTest::currentTestFunction()))
                                            .arg(w.currentIndex())));
    }
    // The picture is taken before Next, so each file shows the page being left.
    void next(TfPrihlaseniePP &w)
    {
        shot(w);
        w.button(WizardBase::NextButton)->click();
    }
    // Widget of the page now shown, compared with the page members to tell where the wizard
    // stopped.
    QWidget *current(TfPrihlaseniePP &w) { return w.pageWidget(w.currentIndex()); }

    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Owned here and deleted in cleanupTestCase after the fixture is released.
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_PrihlaseniePP::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    TfDM *dm = m_fixture->dm;
    // Code, name, district and edit mode are set once and hold for every test.
    dm->DetailId = kKod;
    dm->DetailNazov = QStringLiteral("Lúčky");
    dm->DetailOkres = QStringLiteral("Ružomberok");
    dm->DetailEdit = true;
}

void tst_PrihlaseniePP::cleanupTestCase()
{
    m_fixture.reset();
    delete m_dialogs;
}

void tst_PrihlaseniePP::init()
{
    // Each test starts with empty message lists and Yes as the answer, so comparisons see only
    // that test's messages.
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    m_dialogs->answer = QMessageBox::Yes;
}

void tst_PrihlaseniePP::cleanup()
{
    // The hooks capture a test's locals by reference, so they are removed before the locals go.
    ModalRunner::setHook({});
    ListCommands::clear();
}

std::unique_ptr<TfPrihlaseniePP> tst_PrihlaseniePP::open(int kind)
{
    // Shows and activates the wizard, picks the kind on rgDruhPrihl (0 registers; 1 continues a
    // stay and sets PredlzPP) and presses Next once, so callers start on page 1.
    auto w = std::make_unique<TfPrihlaseniePP>();
    w->show();
    QApplication::setActiveWindow(w.get());
    w->rgDruhPrihl->setItemIndex(kind);
    next(*w);
    return w;
}

void tst_PrihlaseniePP::typePerson(TfPrihlaseniePP &w, const QString &rc1, const QString &rc2, const QString &od)
{
    // Calls the exit handlers in the order that leaving the fields triggers them: SetDatNar, the
    // RC1 exit, then the group box exit, which loads a person already in the register.
    TfrRCDadoz *rc = w.frPrihl1->frRCPrihl1->frRC1;
    rc->EditDadozRC1->setText(rc1);
    rc->EditDadozRC2->setText(rc2);
    rc->SetDatNar();
    w.frPrihl1->frRCPrihl1->frRC1EditDadozRC1Exit();
    w.frRCPrihl1GroupBoxRCExit();
    // A name is typed only when the lookup left the surname empty, so a loaded person keeps his
    // own.
    if (w.frPrihl1->frPrMeno1->EditDadozPriezv->text().isEmpty())
        w.frPrihl1->frPrMeno1->setValue({"Nový", "Igor", "", "", ""});
    w.frDatumPP1->frDatum1->EditDadozDatum->setText(od);
}

void tst_PrihlaseniePP::pickAddress(TfPrihlaseniePP &w, int cisDomu, int cisOrien, const QString &byt)
{
    TfrAdresa *a = w.frAdresa1;
    // setCurrentIndex(-1) from a failed findText would clear the choice, so both names must exist
    // in the fixture's lists.
    a->AComboBoxNazUlica->setCurrentIndex(a->AComboBoxNazUlica->findText(QStringLiteral("Hlavná")));
    a->AComboBoxCObce->setCurrentIndex(a->AComboBoxCObce->findText(QStringLiteral("Dolná Ves")));
    a->EditDadozCisDomu->setText(QString::number(cisDomu));
    a->EditDadozCisOrien->setText(QString::number(cisOrien));
    a->EditDadozByt->setText(byt);
    a->SetPCDByAdresa(a->EditDadozCisOrien);   // as leaving the numbers does
}

void tst_PrihlaseniePP::period_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    // Counting both ends from 01.01.2025, 31.03.2025 gives 90 days and is refused, while
    // 01.04.2025 gives 91 and passes; an empty end skips the check.
    QTest::newRow("90 days") << "31.03.2025" << "Prechodný pobyt len na viac ako 90 dní!";
    QTest::newRow("91 days") << "01.04.2025" << "";
    QTest::newRow("no end") << "" << "";
}

// The expected end is optional; a given period must be longer than 90 days.
void tst_PrihlaseniePP::period()
{
    QFETCH(QString, end);
    QFETCH(QString, message);
    auto w = open(0);
    // Opening has already filled the start date with today and labelled both dates.
    QCOMPARE(w->frDatumPP1->frDatum1->EditDadozDatum->text(), today());
    QCOMPARE(w->frDatumPP1->frDatum1->LabelDatum->text(), QStringLiteral("Prihl."));
    QCOMPARE(w->frDatumPP1->frDatum2->LabelDatum->text(), QStringLiteral("Prechodný pob. do:"));
    // 860606/0001 is not in the register, so typePerson gives him a new name.
    typePerson(*w, QStringLiteral("860606"), QStringLiteral("0001"), QStringLiteral("01.01.2025"));
    w->frDatumPP1->frDatum2->EditDadozDatum->setText(end);
    next(*w);
    // The refused row has exactly one error and keeps page 1; the others have none and move on.
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : QStringList{message});
    // Without permanent residence here the temporary address comes first.
    QCOMPARE(current(*w), message.isEmpty() ? w->JvWzrdIntrPageAdresa : w->JvWzrdIntrPageRCMeno);
    // With no permanent residence here, the address page sits at index 2.
    QCOMPARE(w->indexOf(w->JvWzrdIntrPageAdresa), 2);
    if (message.isEmpty()) {
        QCOMPARE(w->frAdresa1->PopisPanel->text(), QStringLiteral("     Adresa prechodného pobytu"));
        // The two permanent-residence boxes stay hidden on the temporary address.
        QVERIFY(w->frAdresa1->CheckBoxTPvObci->isHidden());
        QVERIFY(w->frAdresa1->CheckBoxPrvyPobyt->isHidden());
    }
}

void tst_PrihlaseniePP::permanentResidenceHere_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<int>("cisDomu");
    QTest::addColumn<int>("cisOrien");
    QTest::addColumn<QString>("byt");
    QTest::addColumn<bool>("refused");
    // The registered flat 1 at 12/5 is refused and flat 2 in that house passes; 810101, registered
    // only in the municipality at address 3 with no flat, passes at 1/1.
    QTest::newRow("same address and flat") << "800115" << "0003" << 12 << 5 << "1" << true;
    QTest::newRow("another flat") << "800115" << "0003" << 12 << 5 << "2" << false;
    QTest::newRow("TP len v obci at the address") << "810101" << "0005" << 1 << 1 << "" << false;
}

// A person with permanent residence here sees it first, read-only, and cannot stay where he lives.
void tst_PrihlaseniePP::permanentResidenceHere()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(int, cisDomu);
    QFETCH(int, cisOrien);
    QFETCH(QString, byt);
    QFETCH(bool, refused);
    auto w = open(0);
    typePerson(*w, rc1, rc2, QStringLiteral("01.02.2025"));
    next(*w);
    // The stored permanent residence is shown first at index 2, read-only, with btnVyprazdni
    // hidden.
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresaPred);
    QCOMPARE(w->indexOf(w->JvWzrdIntrPageAdresaPred), 2);
    QVERIFY(w->frAdresaPred1->ReadOnly);
    QVERIFY(w->frAdresaPred1->EditDadozObec->isReadOnly());
    QVERIFY(w->btnVyprazdni->isHidden());
    QVERIFY(w->defaultButtons());
    QCOMPARE(w->frAdresaPred1->PopisPanel->text(), QStringLiteral("     Adresa trvalého pobytu"));
    QCOMPARE(w->frAdresaPred1->EditDadozObec->text(), QStringLiteral("Lúčky"));
    // Only 800115 has a street address on file; 810101's residence is the municipality alone, so
    // for him only the obec is checked.
    if (rc1 == QLatin1String("800115"))
        QCOMPARE(w->frAdresaPred1->EditDadozNazUlica->text() + w->frAdresaPred1->EditDadozCisDomu->text() + "/"
                     + w->frAdresaPred1->EditDadozCisOrien->text() + " " + w->frAdresaPred1->EditDadozByt->text(),
                 QStringLiteral("Hlavná12/5 1"));
    next(*w);
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresa);
    QVERIFY(!w->defaultButtons());
    pickAddress(*w, cisDomu, cisOrien, byt);
    next(*w);
    // The refused row leaves one error and stays on the address page; the others go on to the
    // parents page.
    QCOMPARE(m_dialogs->errors,
             refused ? QStringList{"Občan na aktuálnej adrese je prihlásený na trvalý pobyt"} : QStringList());
    QCOMPARE(current(*w), refused ? w->JvWzrdIntrPageAdresa : w->JvWzrdIntrPageRodicia);
    // Single: the spouse page is skipped.
    if (!refused) {
        next(*w);
        QCOMPARE(current(*w), w->JvWizardPozn);
    }
}

void tst_PrihlaseniePP::foreigner()
{
    auto w = open(0);
    typePerson(*w, QStringLiteral("905115"), QStringLiteral("0009"), QStringLiteral("01.02.2025"));
    // The lookup already warns while the number is typed; Next then repeats the text as an error
    // and keeps page 1.
    QCOMPARE(m_dialogs->warnings, QStringList{"Osoba je evidovaná ako cudzinec"});
    QCOMPARE(w->frPrihl1->frPrMeno1->EditDadozPriezv->text(), QStringLiteral("Cudzia"));
    // Found in the register, and obcansr false there makes ObcanSR false.
    QVERIFY(w->NajdenaOsoba && !w->ObcanSR);
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList{"Osoba je evidovaná ako cudzinec"});
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
}

void tst_PrihlaseniePP::continuation()
{
    auto w = open(1);
    QVERIFY(w->PredlzPP);
    TfrRCDadoz *rc = w->frPrihl1->frRCPrihl1->frRC1;
    // Leaving the second part with Tab checks the stay at once: a continuation needs one.
    rc->EditDadozRC1->setText(QStringLiteral("800115"));
    rc->EditDadozRC2->setText(QStringLiteral("0003"));
    rc->EditDadozRC2->setFocus();
    QTest::keyClick(rc->EditDadozRC2, Qt::Key_Tab);
    // 800115 has permanent residence but no row in pp, which a continuation needs.
    QCOMPARE(m_dialogs->errors, QStringList{"Rodné číslo 800115/0003 nenájdené v tabuľke PP"});
    m_dialogs->errors.clear();

    // 750303's stay began 01.02.2024; keeping that date is refused because the new start must be
    // later.
    typePerson(*w, QStringLiteral("750303"), QStringLiteral("0007"), QStringLiteral("01.02.2024"));
    QCOMPARE(w->frPrihl1->frPrMeno1->EditDadozPriezv->text(), QStringLiteral("Dlhý"));
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList{"Nový dátum prihlásenia musí byť vyšší ako 01.02.2024 !"});
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    m_dialogs->errors.clear();
    w->frDatumPP1->frDatum1->EditDadozDatum->setText(QStringLiteral("01.03.2024"));
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList());
    // The current stay fills the address, the permanent address and the notes.
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresa);
    QCOMPARE(w->frAdresa1->AComboBoxNazUlica->currentText(), QStringLiteral("Hlavná"));
    QCOMPARE(w->frAdresa1->EditDadozCisDomu->text() + "/" + w->frAdresa1->EditDadozCisOrien->text() + " "
                 + w->frAdresa1->EditDadozByt->text(),
             QStringLiteral("13/7 3"));
    // The permanent address comes from the pp row's tp_obec and stays editable.
    QCOMPARE(w->frAdresaPred1->EditDadozObec->text(), QStringLiteral("Martin"));
    QVERIFY(!w->frAdresaPred1->ReadOnly);
    // The consent stored as RTF is shown as its plain text.
    QCOMPARE(w->frRichEditButtons->RichEditSuhlas->toPlainText(), QStringLiteral("Súhlas majiteľa"));
    next(*w);
    // In a continuation the permanent address follows the address page and can be cleared.
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresaPred);
    QVERIFY(!w->btnVyprazdni->isHidden());
    // At most five more presses to reach the summary, so a changed page order cannot loop forever;
    // the next check fails if it was not reached.
    for (int i = 0; i < 5 && current(*w) != w->JvWzrdIntrPageRekap; ++i)
        next(*w);
    QCOMPARE(current(*w), w->JvWzrdIntrPageRekap);
    QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Uložiť"));
    QCOMPARE(w->PanelRekapDatprihl->text(), QStringLiteral("01.03.2024"));
    // Exactly one of the ID and representative boxes is visible.
    QVERIFY(w->GroupBoxOP->isVisible() != w->GroupBoxZastupca->isVisible());

    // The log line count before saving, so only lines written by this save are compared.
    const int line = m_fixture->logCount();
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Prihlasujem občana  Karol Dlhý (750303/0007) na prechodný pobyt...[OK]"});
    QCOMPARE(w->LabelZaverPopis->text(), QStringLiteral("Občan  Karol Dlhý bol úspešne prihlásený na PP v obci"));
    // The old stay starting 01.02.2024 is archived in vyradpp, while the pp row now starts
    // 01.03.2024 at address 2, flat 3, consent still RTF.
    QCOMPARE(value("SELECT to_char(pp_datprihl, 'DD.MM.YYYY') FROM vyradpp WHERE rc1 = '750303'"),
             QStringLiteral("01.02.2024"));
    QCOMPARE(value("SELECT to_char(datprihl, 'DD.MM.YYYY') || ' ' || idadresa || ' ' || cisbyt || ' ' || tp_obec"
                   " || ' ' || (left(suhlas, 5) = '{\\rtf') FROM pp WHERE rc1 = '750303'"),
             QStringLiteral("01.03.2024 2 3 Martin true"));
    // The card and the slips act on the same person.
    QVERIFY(w->btnPrihlTP->isHidden());
    QString opened;
    // Records the person and kind of a card; every dialog gets 0.
    ModalRunner::setHook([&opened](QDialog *d) {
        if (auto *karta = qobject_cast<TfKarta *>(d))
            opened = karta->RC1 + QLatin1Char('/') + karta->RC2 + QLatin1Char(' ') + karta->From;
        return 0;
    });
    w->btnKarta->click();
    QCOMPARE(opened, QStringLiteral("750303/0007 PP"));
    // The callback records the slips request; installing an empty set at the end keeps it from
    // reaching later tests.
    EventsWiring::install({[&opened](QWidget *, const QString &rc1, const QString &rc2, const QString &druhPob) {
        opened = rc1 + QLatin1Char('/') + rc2 + QLatin1Char(' ') + druhPob + QStringLiteral(" slips");
    }});
    // Entering the current page again updates the buttons, after which btnPrihlTP shows.
    w->setCurrentIndex(w->currentIndex());
    QVERIFY(!w->btnPrihlTP->isHidden());
    shot(*w);
    w->btnPrihlTP->click();
    QCOMPARE(opened, QStringLiteral("750303/0007 PP slips"));
    EventsWiring::install({});
}

void tst_PrihlaseniePP::written_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<int>("rodStav");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("stored");
    // Rodstav 3 stores the spouse and marriage date with no end; rodstav 1 stores no spouse
    // although the spouse fields are filled. Both store the blank consent as Null ('-'), the note
    // as RTF in pozni and Null in pozn.
    QTest::newRow("divorced, no end") << "880808" << "0006" << 3 << ""
                                      << "500101 Kováčová 02.06.2001 - Martin Dlhá 8 - rtf -";
    QTest::newRow("single, with an end") << "930909" << "0010" << 1 << "30.09.2025"
                                         << "- - - 30.09.2025 Martin Dlhá 8 - rtf -";
}

// What the write sends: the spouse for anybody once married, whether the spouse page was shown or
// not; no end and blank notes as Null.
void tst_PrihlaseniePP::written()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(int, rodStav);
    QFETCH(QString, end);
    QFETCH(QString, stored);
    // The welcome handler is called directly, fields on several pages are filled and the wizard
    // jumps to the summary, so no page checks run on the way.
    TfPrihlaseniePP w;
    w.show();
    bool stop = false;
    w.JvWizardUvodNextButtonClick(nullptr, stop);
    typePerson(w, rc1, rc2, QStringLiteral("01.05.2025"));
    w.frPrihl1->AComboBoxRodStav->setCurrentIndex(rodStav);
    w.frDatumPP1->frDatum2->EditDadozDatum->setText(end);
    w.frRodicia1->setValue({"500101", "0003", {"Kováčová", "Eva", "", "", ""}});
    w.frDatumSobas1->frDatum1->EditDadozDatum->setText(QStringLiteral("02.06.2001"));
    // The address id is set directly, without picking it in the lists.
    w.frAdresa1->IdAdresa = 2;
    w.frAdresaPred1->setValue({false, "Martin", "", "Dlhá", "8", "", "", "", "", ""});
    // Consent of only spaces and a newline counts as blank.
    w.frRichEditButtons->RichEditSuhlas->setPlainText(QStringLiteral("  \n  "));
    w.frRichEditButtons->RichEditPozn->setPlainText(QStringLiteral("Býva u dcéry"));
    w.setCurrentIndex(w.indexOf(w.JvWzrdIntrPageRekap));
    next(w);
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(current(w), w.JvWzrdIntrPageKoniec);
    // The {\rtf prefix is replaced so the expected strings need no escaping.
    QCOMPARE(value("SELECT coalesce(o.manzrc1, '-') || ' ' || coalesce(o.manzpriezv, '-') || ' '"
                   " || coalesce(to_char(o.datzmrodstav, 'DD.MM.YYYY'), '-') || ' '"
                   " || coalesce(to_char(p.pp_do, 'DD.MM.YYYY'), '-') || ' ' || p.tp_obec || ' ' || p.tp_ulica || ' '"
                   " || p.tp_cisdomu || ' ' || coalesce(p.suhlas, '-') || ' ' || left(p.pozni, 5) || ' '"
                   " || coalesce(p.pozn, '-')"
                   " FROM osoby o JOIN pp p USING (rc1, rc2) WHERE rc1 = '" + rc1 + "'")
                 .replace(QStringLiteral("{\\rtf"), QStringLiteral("rtf")),
             stored);
    // The new person is stored as a citizen with statobc SR and the chosen rodstav.
    QCOMPARE(value("SELECT obcansr || ' ' || statobc || ' ' || rodstav FROM osoby WHERE rc1 = '" + rc1 + "'"),
             QStringLiteral("true SR %1").arg(rodStav));
}

void tst_PrihlaseniePP::readFailuresShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("breaking");   // what the server misses for a moment, and how it returns
    QTest::addColumn<QString>("mending");
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    // Row 0 renames getobcantp so reading permanent residence for 770707 fails; row 1 renames a pp
    // column so reading 750303's current stay fails.
    QTest::newRow("permanent residence") << 0 << "ALTER FUNCTION getobcantp RENAME TO test_missing"
                                         << "ALTER FUNCTION test_missing RENAME TO getobcantp" << "770707" << "0008";
    QTest::newRow("current stay") << 1 << "ALTER TABLE pp RENAME COLUMN pozn TO test_missing"
                                  << "ALTER TABLE pp RENAME COLUMN test_missing TO pozn" << "750303" << "0007";
}

// A failing read of page 1 is shown and keeps the page.
void tst_PrihlaseniePP::readFailuresShown()
{
    QFETCH(int, kind);
    QFETCH(QString, breaking);
    QFETCH(QString, mending);
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    auto w = open(kind);
    typePerson(*w, rc1, rc2, QStringLiteral("01.05.2025"));
    QSqlQuery q(m_fixture->dm->RAConnection());
    // Broken just before Next and mended right after, so only that one read fails.
    QVERIFY(q.exec(breaking));
    next(*w);
    QVERIFY(q.exec(mending));
    // One error and page 1 kept; the second Next, with the server mended, adds no error and moves
    // on.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    next(*w);
    QCOMPARE(m_dialogs->errors.size(), 1);
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresa);
}

// "Prihlásenie" of the archive of ended stays: the archived stay pre-fills a new registration, and
// showing sets the start date and keeps the rest.
void tst_PrihlaseniePP::fromArchive()
{
    // Starts with an empty EventsWiring.
    EventsWiring::install({});
    TfOdklGridTPP list;
    list.DruhPob = QStringLiteral("PP");
    list.show();
    QApplication::processEvents();
    GridModel *m = list.frSMDBGrid1->SMDBGridDataSource;
    // Selects the archived row of 770707 so the menu acts on it.
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(m->locate({QStringLiteral("RC1")}, {QStringLiteral("770707")}, false));
    QVERIFY(list.mnuPrihl->isVisible());
    bool shown = false;
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfPrihlaseniePP *>(d);
        if (!w)
            return 0;
        shown = true;
        // QCOMPARE and QVERIFY leave with a plain return, which an int-returning hook cannot do,
        // so the checks run in an inner void lambda and the hook still returns 0.
        [&] {
            // snapshot is given the start date edit, the one field show() is expected to change.
            const QMap<QString, QString> before = snapshot(w, w->frDatumPP1->frDatum1->EditDadozDatum);
            w->show();
            const QMap<QString, QString> after = snapshot(w, w->frDatumPP1->frDatum1->EditDadozDatum);
            verifyKept(before, after);
            // Failures inside verifyKept do not leave this lambda, so the test's state is checked
            // here.
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(w->currentIndex(), 1);
            QVERIFY(!w->PredlzPP);
            QCOMPARE(w->frDatumPP1->frDatum1->EditDadozDatum->text(), today());
            QCOMPARE(w->frPrihl1->frPrMeno1->value(), PersonName({"Vrátený", "Juraj", "", "Ing.", ""}));
            // Rodstav 3 from the archived row.
            QCOMPARE(w->frPrihl1->AComboBoxRodStav->currentIndex(), 3);
            QCOMPARE(w->frRodicia1->value().RC1, QStringLiteral("500101"));
            QCOMPARE(w->frAdresa1->AComboBoxNazUlica->currentText() + " " + w->frAdresa1->AComboBoxCObce->currentText()
                         + " " + w->frAdresa1->EditDadozCisDomu->text() + "/" + w->frAdresa1->EditDadozCisOrien->text()
                         + " " + w->frAdresa1->EditDadozByt->text(),
                     QStringLiteral("Hlavná Dolná Ves 13/7 4"));
            QCOMPARE(w->frAdresaPred1->value().Obec, QStringLiteral("Wien"));
            // tp_obec Wien with tp_zahr true is shown as an address abroad.
            QVERIFY(w->frAdresaPred1->CheckBoxZahr->isChecked());
            QCOMPARE(w->frRichEditButtons->RichEditZaznam->toPlainText(), QStringLiteral("Návrat"));
            // Leaving the number keeps the archived person; page 1 passes.
            w->frRCPrihl1GroupBoxRCExit();
            QCOMPARE(w->frPrihl1->frPrMeno1->EditDadozPriezv->text(), QStringLiteral("Vrátený"));
            next(*w);
            QCOMPARE(m_dialogs->errors, QStringList());
            QCOMPARE(current(*w), w->JvWzrdIntrPageAdresa);
            w->hide();
        }();
        return 0;
    });
    // The hook sees the wizard opened by the menu; shown proves it did.
    list.mnuPrihl->trigger();
    QVERIFY(shown);
}

void tst_PrihlaseniePP::fromMainMenu()
{
    // Nothing preset: the lists filled, nothing chosen, the welcome page with registration.
    TfPrihlaseniePP plain;
    plain.show();
    QVERIFY(plain.frAdresa1->AComboBoxCObce->count() > 0);
    // Filled lists but nothing chosen: -1 in both boxes.
    QCOMPARE(plain.frAdresa1->AComboBoxCObce->currentIndex(), -1);
    QCOMPARE(plain.frAdresa1->AComboBoxNazUlica->currentIndex(), -1);
    QCOMPARE(plain.currentIndex(), 0);
    QCOMPARE(plain.rgDruhPrihl->itemIndex(), 0);
    QVERIFY(plain.btnVyprazdni->isHidden());
}

void tst_PrihlaseniePP::fromResidentsList_data()
{
    QTest::addColumn<bool>("predlz");
    QTest::newRow("Prihlásenie") << false;
    QTest::newRow("Predĺženie PP") << true;
}

void tst_PrihlaseniePP::fromResidentsList()
{
    QFETCH(bool, predlz);
    TfTP list;
    showResidentsListOn(list, QStringLiteral("PP"), QStringLiteral("750303"));
    QVERIFY(list.mnuPrihl->isVisible());
    QVERIFY(list.mnuPredlzPP->isVisible());

    bool shown = false;
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfPrihlaseniePP *>(d);
        // Any opened dialog sets shown, the pointer converting to bool; only the wizard is
        // checked.
        shown = w;
        if (!w)
            return 0;
        [&] {
            TfrRCDadoz *rc = w->frPrihl1->frRCPrihl1->frRC1;
            const QMap<QString, QString> before = snapshot(w, w->frDatumPP1->frDatum1->EditDadozDatum);
            w->show();
            const QMap<QString, QString> after = snapshot(w, w->frDatumPP1->frDatum1->EditDadozDatum);
            verifyKept(before, after);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(w->currentIndex(), 1);
            QCOMPARE(w->PredlzPP, predlz);
            // Both menu items set the current person from the row.
            QCOMPARE(fDM->Current_RC1 + fDM->Current_RC2, QStringLiteral("7503030007"));
            // Registering, the clerk types the person; continuing, the row's person is loaded.
            QCOMPARE(rc->EditDadozRC1->text(), predlz ? QStringLiteral("750303") : QString());
            QCOMPARE(w->frPrihl1->frPrMeno1->EditDadozPriezv->text(), predlz ? QStringLiteral("Dlhý") : QString());
            QVERIFY(!w->defaultButtons());
            QCOMPARE(w->frDatumPP1->frDatum1->EditDadozDatum->text(), today());
            w->hide();
        }();
        return 0;
    });
    (predlz ? list.mnuPredlzPP : list.mnuPrihl)->trigger();
    QVERIFY(shown);
}

// Enter on the notes' tab bar moves on like Tab; in the font-name box it applies the font.
void tst_PrihlaseniePP::notesKeys()
{
    TfPrihlaseniePP w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.setCurrentIndex(w.indexOf(w.JvWizardPozn));
    w.setDefaultButtons(false);
    QTabBar *bar = w.frRichEditButtons->PageControlRT->tabBar();
    bar->setFocus();
    QVERIFY(bar->hasFocus());
    // Return leaves the tab bar, and the page stays the same.
    QTest::keyClick(bar, Qt::Key_Return);
    QVERIFY(!bar->hasFocus());
    QCOMPARE(w.currentIndex(), w.indexOf(w.JvWizardPozn));

    QTextEdit *edit = w.frRichEditButtons->RichEditSuhlas;
    edit->setPlainText(QStringLiteral("Text"));
    edit->selectAll();
    // cRichEdit points at the consent edit, so the font goes to its selected text.
    w.frRichEditButtons->cRichEdit = edit;
    QComboBox *font = w.frRichEditButtons->cbbFontName;
    // The last family in the list is typed into the font box.
    const QString family = font->itemText(font->count() - 1);
    font->setEditText(family);
    QTest::keyClick(font->lineEdit(), Qt::Key_Return);
    QCOMPARE(w.currentIndex(), w.indexOf(w.JvWizardPozn));
    // The selected text now carries that family first.
    QCOMPARE(edit->textCursor().charFormat().fontFamilies().toStringList().value(0), family);
}

// QTEST_MAIN supplies main and the QApplication; the moc include is needed for the Q_OBJECT class
// declared in this .cpp.
QTEST_MAIN(tst_PrihlaseniePP)
#include "tst_PrihlaseniePP.moc"
