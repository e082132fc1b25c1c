/*
 * Drives the permanent-residence registration wizard TfPrihlasenieTP through its pages against a
 * database filled once by MunicipalityFixture. The tests check the page order for each
 * registration kind, the refusals reported through RecordingDialogs, what a save writes to the
 * tables and the log, and how the residents, foreigners and archive lists pre-fill and open the
 * wizard. Most tests get a wizard from open(), which picks the kind on the welcome page and
 * presses Next. The others set fields the way a list would before showing. RecordingDialogs
 * collects every message and is emptied by init(). ModalRunner's hook catches dialogs a list opens
 * and is reset by cleanup(). The database is never reset between tests, so rows one test saves
 * stay for the tests after it.
 */
#include "DbQuery.h"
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
#include "WizardSnapshot.h"
#include "TfKarta.h"
#include "TfPrihlasenieTP.h"
#include "TfTP.h"
#include "TfOdklGridTPP.h"
#include "TfcTP.h"
#include "TfrSMDBGrid.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrCOP.h"
#include "TfrDatum.h"
#include "TfrDatumSobas.h"
#include "TfrMiestoNar.h"
#include "TfrObcanSR.h"
#include "TfrObyv512.h"
#include "TfrPrMeno.h"
#include "TfrPrihl.h"
#include "TfrPrvyPobytTP.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <functional>

namespace {

// Municipality id given to the fixture and to the data module's DetailId; the code lists insert
// this same id into obce, and the register's ocu and adresy rows point at it.
const QString kKod = QStringLiteral("529292");

// The DELETE runs before the INSERT, so inserting the municipality row cannot collide with a row
// of the same id already there.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('529292')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('529292', 'Lúčky', '603', '97701')",
};

// A resident with permanent residence at Hlavná 12/5 flat 1 since 01.03.2020, a deceased man, a
// foreigner with his school attendance, and a married man naming his wife.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('529292', 3, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '529292', '0001', 12, '0001', 5, '97701'), (2, '529292', '0001', 13, '0001', 7, '97701'),"
    " (3, '529292', '0001', 1, '0001', 1, '97701')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, rodstav, pohlavie, tp) VALUES"
    " ('800115', '0003', 'Novák', 'Ján', '1980-01-15', true, true, '1', 'M', true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('800115', '0003', 1, '1', false, '2020-03-01', true)",
    "INSERT INTO vyradum(rc1, rc2, priezv, meno, datnar, datumr) VALUES"
    " ('755101', '0005', 'Starý', 'Karol', '1975-01-01', '2021-01-01')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, zahrnar, statnar, miestonar, obcansr, svojpravny,"
    " rodstav, pohlavie, ctp) VALUES"
    " ('905115', '0009', 'Cudzia', 'Olena', '1990-01-15', true, 'Ukrajina', 'Kyjev', false, true, '1', 'Z', true)",
    "INSERT INTO ctp(rc1, rc2, idadresa, cisbyt, tp_bez) VALUES ('905115', '0009', 2, NULL, false)",
    "INSERT INTO psd(rc1, rc2, obdod) VALUES ('905115', '0009', '2005-09-01')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, rodstav, datzmrodstav, manzrc1, manzrc2,"
    " manzpriezv, manzmeno, manzrodeny, pohlavie, tp) VALUES"
    " ('500101', '0003', 'Kováč', 'Peter', '1950-01-01', true, '2', '2001-06-02', '855201', '0005', 'Kováčová',"
    " 'Eva', 'Malá', 'M', true)",
    "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl, prvetp) VALUES ('500101', '0003', 2, false, '1990-01-01', true)",
    // Two more foreigners for the foreigners list, at Hlavná 12/5 flat 7 and Hlavná 13/7.
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, zahrnar, statnar, obcansr, svojpravny, rodstav, pohlavie, ctp)"
    " VALUES ('925220', '0001', 'Bieleková', 'Zora', '1992-02-20', true, 'Česko', false, true, '1', 'Z', true),"
    " ('880808', '0006', 'Weiss', 'Otto', '1988-08-08', true, 'Rakúsko', false, true, '1', 'M', true)",
    "INSERT INTO ctp(rc1, rc2, idadresa, cisbyt, tp_bez) VALUES ('925220', '0001', 1, '7', false),"
    " ('880808', '0006', 2, NULL, false)",
    // Ended permanent residences: a citizen who moved from Hlavná 12/5 flat 2 to Martin and votes for
    // the European Parliament elsewhere, and a foreigner registered only in the municipality.
    "INSERT INTO vyradtp(rc1, rc2, priezv, meno, datnar, pohlavie, rodstav, svojpravny, obcansr, nevoliep,"
    " tp_datprihl, tp_datskonc, tp_bez, tp_obec, tp_cast, tp_ulica, tp_cisdomu, tp_cisorien, tp_cisbyt, tp_psc,"
    " nvtp_obec, nvtp_ulica, nvtp_cisdomu, nvtp_zahr) VALUES"
    " ('870707', '0009', 'Domov', 'Pavol', '1987-07-07', 'M', '1', true, true, true, '2010-01-01', '2015-01-01',"
    " false, 'Lúčky', 'Dolná Ves', 'Hlavná', 12, 5, '2', '97701', 'Martin', 'Dlhá', '8', false),"
    " ('916101', '0001', 'Nová', 'Iveta', '1991-11-01', 'Z', '1', true, false, NULL, '2012-01-01', '2016-01-01',"
    " true, 'Lúčky', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
    "SET session_replication_role = DEFAULT",
};

} // namespace

// QtTest case: QTest runs the private slots in declaration order, calls init and cleanup around
// each one, and feeds the rows of each _data slot to the test of the same name.
class tst_PrihlasenieTP : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageOrderByKind();
    void personRefused_data();
    void personRefused();
    void moveWithinTheMunicipality();
    void moveInRefusedThenSaved();
    void archivePrefillSurvivesShowing();
    void foreignerAcquiresCitizenship();
    void newNumberRecordedAsSpouse();
    void obyvPageRoute_data();
    void obyvPageRoute();
    void clearingThePage();
    void readFailuresShown_data();
    void readFailuresShown();
    void fromResidentsList_data();
    void fromResidentsList();
    void citizenshipFromForeignersList();
    void fromPermanentArchive_data();
    void fromPermanentArchive();

private:
    // Returns a shown wizard already past the welcome page; kind 0 registers, kind 1 is the move
    // within the municipality that sets StahVObci.
    std::unique_ptr<TfPrihlasenieTP> open(int kind);
    void typePerson(TfPrihlasenieTP &w, const QString &rc1, const QString &rc2, const QString &datPrihl);
    void pickAddress(TfPrihlasenieTP &w, int cisDomu, int cisOrien, const QString &byt);
    QString value(const QString &sql);
    // With LINDAR_SHOTS set, the page shown is saved as a picture there.
    static void shot(TfPrihlasenieTP &w)
    {
        // The file name joins the test function's name and the page index. Each page a test leaves
        // gets its own picture, and a later shot of the same page in the same function, or in
        // another row of a data-driven test, overwrites it.
        if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
            w.grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                              .filePath(QStringLiteral("%1-%2.png").arg(QString::fromLatin1(QTest::currentTestFunction()))
                                            .arg(w.currentIndex())));
    }
    // Takes the shot before clicking, so the picture shows the page being left rather than the one
    // Next leads to or the result of a save.
    void next(TfPrihlasenieTP &w)
    {
        shot(w);
        w.button(WizardBase::NextButton)->click();
    }
    // The page widget the wizard stands on, compared with the named page members to see where Next
    // led or whether a refusal kept the page.
    QWidget *current(TfPrihlasenieTP &w) { return w.pageWidget(w.currentIndex()); }
    // Triggers a list's item with the wizard it opens checked by `check` (shown, then hidden).
    void launch(QAction *item, const std::function<void(TfPrihlasenieTP &w)> &check);
    // The new address as the address page shows it: street, part, numbers and flat.
    static QString addressText(const TfrAdresa *a)
    {
        // Parts are joined with fixed separators even when empty. An address with nothing filled
        // reads "  / ": two spaces, a slash and a space. The foreigner row of
        // fromPermanentArchive_data expects exactly that.
        return a->AComboBoxNazUlica->currentText() + " " + a->AComboBoxCObce->currentText() + " "
               + a->EditDadozCisDomu->text() + "/" + a->EditDadozCisOrien->text() + " " + a->EditDadozByt->text();
    }

    // Root directory handed to TestSupport::useFreshRoot; as a member it lives until the test
    // object is destroyed.
    QTemporaryDir m_root;
    // Owns the database set up from the code lists and the register; reset in cleanupTestCase
    // before m_dialogs is deleted.
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Collects infos, warnings, errors and questions shown during a test and holds the answer
    // given to questions; created once in initTestCase.
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_PrihlasenieTP::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    // The fixture's data module gets the municipality's id, name and district, with DetailEdit
    // set. Obyv512_Od is 2012, the value obyvPageRoute changes per row and sets back.
    TfDM *dm = m_fixture->dm;
    dm->DetailId = kKod;
    dm->DetailNazov = QStringLiteral("Lúčky");
    dm->DetailOkres = QStringLiteral("Ružomberok");
    dm->DetailEdit = true;
    dm->Obyv512_Od = QStringLiteral("2012");
}

void tst_PrihlasenieTP::cleanupTestCase()
{
    // The fixture is torn down first, while m_dialogs still exists.
    m_fixture.reset();
    delete m_dialogs;
}

void tst_PrihlasenieTP::init()
{
    // Each test starts with empty message lists, so no message from an earlier test shows up in a
    // later comparison.
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    // Questions are answered Yes unless a test sets another answer after this.
    m_dialogs->answer = QMessageBox::Yes;
}

void tst_PrihlasenieTP::cleanup()
{
    // The hooks installed by the tests capture their locals by reference. Clearing the hook here
    // keeps a dialog opened in a later test from reaching a finished test's variables. The list
    // commands are cleared for the same reason.
    ModalRunner::setHook({});
    ListCommands::clear();
}

QString tst_PrihlasenieTP::value(const QString &sql)
{
    // Runs one query on the fixture's connection and returns the value as text. Many tests build a
    // single string in SQL so that one comparison covers several columns.
    return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql);
}

std::unique_ptr<TfPrihlasenieTP> tst_PrihlasenieTP::open(int kind)
{
    auto w = std::make_unique<TfPrihlasenieTP>();
    w->show();
    // Made the active window so that focus changes and key clicks sent by the tests reach its
    // widgets.
    QApplication::setActiveWindow(w.get());
    // The kind must be set before Next on the welcome page, because that step decides which
    // address page comes first; pageOrderByKind shows both orders.
    w->rgDruhPrihl->setItemIndex(kind);
    next(*w);
    return w;
}

void tst_PrihlasenieTP::typePerson(TfPrihlasenieTP &w, const QString &rc1, const QString &rc2, const QString &datPrihl)
{
    // Fills the number as a clerk would, then calls SetDatNar and the two exit handlers directly
    // in the order focus would leave the fields. The wizard's group-box exit is what fills a known
    // person's name. The registration date is typed last.
    TfrRCDadoz *rc = w.frPrihl1->frRCPrihl1->frRC1;
    rc->EditDadozRC1->setText(rc1);
    rc->EditDadozRC2->setText(rc2);
    rc->SetDatNar();
    w.frPrihl1->frRCPrihl1->frRC1EditDadozRC1Exit();
    w.frRCPrihl1GroupBoxRCExit();
    w.frDatum1->EditDadozDatum->setText(datPrihl);
}

void tst_PrihlasenieTP::pickAddress(TfPrihlasenieTP &w, int cisDomu, int cisOrien, const QString &byt)
{
    TfrAdresa *a = w.frAdresa1;
    // Items are picked by their shown text. If a name is not in the list, findText gives -1 and
    // setCurrentIndex(-1) leaves nothing selected.
    a->AComboBoxNazUlica->setCurrentIndex(a->AComboBoxNazUlica->findText(QStringLiteral("Hlavná")));
    a->AComboBoxCObce->setCurrentIndex(a->AComboBoxCObce->findText(QStringLiteral("Dolná Ves")));
    a->EditDadozCisDomu->setText(QString::number(cisDomu));
    a->EditDadozCisOrien->setText(QString::number(cisOrien));
    a->EditDadozByt->setText(byt);
    // The clerk goes on without passing the PČD: the page's check finds the address.
}

void tst_PrihlasenieTP::pageOrderByKind()
{
    // Kind 0: the new address comes before the previous one, with the first-registration box and
    // the clearing button shown. defaultButtons() is false off the welcome page, and the
    // registration date defaults to today.
    auto w = open(0);
    QCOMPARE(w->indexOf(w->JvWzrdIntrPageAdresa), 2);
    QCOMPARE(w->indexOf(w->JvWzrdIntrPageAdresaPred), 3);
    QVERIFY(!w->frAdresa1->CheckBoxPrvyPobyt->isHidden());
    QVERIFY(!w->btnVyprazdni->isHidden());
    QVERIFY(!w->defaultButtons());
    QCOMPARE(w->frDatum1->EditDadozDatum->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

    // Back on the welcome page and on to a move within the municipality: the previous address
    // comes first and "Prvé prihlásenie" goes away unticked.
    w->frAdresa1->CheckBoxPrvyPobyt->setChecked(true);
    w->button(WizardBase::BackButton)->click();
    // On the welcome page the default buttons return and the clearing button hides.
    QVERIFY(w->defaultButtons());
    QVERIFY(w->btnVyprazdni->isHidden());
    w->rgDruhPrihl->setItemIndex(1);
    next(*w);
    // Kind 1 swaps the two address pages: previous address at index 2, new address at index 3.
    QCOMPARE(w->indexOf(w->JvWzrdIntrPageAdresaPred), 2);
    QCOMPARE(w->indexOf(w->JvWzrdIntrPageAdresa), 3);
    QVERIFY(!w->frAdresa1->CheckBoxPrvyPobyt->isChecked());
    QVERIFY(w->frAdresa1->CheckBoxPrvyPobyt->isHidden());
    QVERIFY(w->StahVObci);
}

// onTab tells whether leaving the number box already shows the message; every row expects it again
// when Next is pressed.
void tst_PrihlasenieTP::personRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<bool>("onTab");
    QTest::addColumn<QString>("message");
    // A number already in tp for kind 0, a number absent from tp for kind 1, and a number found in
    // vyradum, which is reported only by the Next check.
    QTest::newRow("kind 0, has TP") << 0 << "800115" << "0003" << true
                                    << "Rodné číslo 800115/0003 už existuje v tabuľke TP";
    QTest::newRow("kind 1, no TP") << 1 << "820202" << "0002" << true
                                   << "Rodné číslo 820202/0002 nenájdené v tabuľke TP";
    QTest::newRow("deceased") << 0 << "755101" << "0005" << false
                              << "Rodné číslo 755101/0005 už existuje v evidencii zomrelých";
}

void tst_PrihlasenieTP::personRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(bool, onTab);
    QFETCH(QString, message);
    auto w = open(kind);
    TfrRCDadoz *rc = w->frPrihl1->frRCPrihl1->frRC1;
    rc->EditDadozRC1->setText(rc1);
    rc->EditDadozRC2->setText(rc2);
    rc->EditDadozRC2->setFocus();
    // Tab out of the second half of the number is how the clerk leaves the box, and it runs the
    // box's own check.
    QTest::keyClick(rc->EditDadozRC2, Qt::Key_Tab);
    QCOMPARE(m_dialogs->errors, onTab ? QStringList{message} : QStringList());
    m_dialogs->errors.clear();
    // A surname and first name are filled in, so the one error after Next is the one about the
    // number, and the wizard stays on the person page.
    w->frPrihl1->frPrMeno1->EditDadozPriezv->setText(QStringLiteral("Nový"));
    w->frPrihl1->frPrMeno1->EditDadozMeno->setText(QStringLiteral("Igor"));
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList{message});
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
}

void tst_PrihlasenieTP::moveWithinTheMunicipality()
{
    auto w = open(1);
    // 01.03.2020 equals datprihl of the current tp row, so Next refuses because the new date must
    // be later; 02.03.2020 then passes.
    typePerson(*w, QStringLiteral("800115"), QStringLiteral("0003"), QStringLiteral("01.03.2020"));
    QCOMPARE(w->frPrihl1->frPrMeno1->EditDadozPriezv->text(), QStringLiteral("Novák"));
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList{"Nový dátum prihlásenia musí byť vyšší ako 01.03.2020 !"});
    m_dialogs->errors.clear();
    w->frDatum1->EditDadozDatum->setText(QStringLiteral("02.03.2020"));
    next(*w);
    // Kind 1 puts the previous-address page right after the person page.
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresaPred);
    // The current address, read-only, as the previous one.
    QCOMPARE(w->frAdresaPred1->EditDadozNazUlica->text(), QStringLiteral("Hlavná"));
    QCOMPARE(w->frAdresaPred1->EditDadozCisDomu->text(), QStringLiteral("12"));
    QCOMPARE(w->frAdresaPred1->EditDadozByt->text(), QStringLiteral("1"));
    QVERIFY(w->frAdresaPred1->ReadOnly);
    QVERIFY(w->btnVyprazdni->isHidden());
    next(*w);
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresa);
    QCOMPARE(w->frAdresa1->PopisPanel->text(), QStringLiteral("     Adresa nového trvalého pobytu"));

    // Hlavná 12/5 flat 1 repeats the current address, adresy row 1 flat 1, and is refused as the
    // same; flat 2 is accepted.
    pickAddress(*w, 12, 5, QStringLiteral("1"));
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList{"Stará a nová adresa trvalého pobytu občana sú rovnaké !"});
    m_dialogs->errors.clear();
    w->frAdresa1->EditDadozByt->setText(QStringLiteral("2"));
    next(*w);
    QCOMPARE(current(*w), w->JvWzrdIntrPageRodicia);
    next(*w);   // the spouse page is skipped for the single man
    QCOMPARE(current(*w), w->JvWizardPozn);
    next(*w);   // neither the European Parliament nor the migration report
    QCOMPARE(current(*w), w->JvWzrdIntrPageRekap);
    // On the recapitulation the Next button is relabelled to save.
    QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Uložiť"));
    QCOMPARE(w->PanelMeno->text(), QStringLiteral(" Ján Novák"));
    QCOMPARE(w->PanelByt->text(), QStringLiteral("2"));
    // The address found shows its municipality, in the frame and in the recapitulation.
    QCOMPARE(w->frAdresa1->EditDadozObec->text() + QLatin1Char('|') + w->frAdresa1->EditDadozPSC->text(),
             QStringLiteral("Lúčky|97701"));
    QCOMPARE(w->PanelObec->text(), QStringLiteral(" Lúčky"));

    // Log lines are counted before the save, so logLines(line) returns only what the save adds.
    const int line = m_fixture->logCount();
    next(*w);
    QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
    QCOMPARE(w->LabelVysledok->text(), QStringLiteral("Občan  Ján Novák bol úspešne prihlásený na TP v obci"));
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Prihlasujem občana  Ján Novák (800115/0003) na trvlý pobyt...[OK]"});
    // The tp row now points at adresy 1, flat 2, with the new date. vyradtp gains a row for the
    // ended stay whose nvtp columns hold the new address, Hlavná 12/5 flat 2.
    QCOMPARE(value("SELECT idadresa || '/' || cisbyt || ' ' || to_char(datprihl, 'DD.MM.YYYY') FROM tp"
                   " WHERE rc1 = '800115'"),
             QStringLiteral("1/2 02.03.2020"));
    QCOMPARE(value("SELECT nvtp_ulica || ' ' || nvtp_cisdomu || '/' || nvtp_cisorien || ' ' || nvtp_cisbyt"
                   " FROM vyradtp WHERE rc1 = '800115'"),
             QStringLiteral("Hlavná 12/5 2"));
    QVERIFY(m_dialogs->errors.isEmpty());
    // The person's card, and the slips once the program installed them.
    QVERIFY(w->btnPrihlTP->isHidden());
    QString opened;
    // The hook takes the place of running the dialog. It records the person and residence kind the
    // card was opened for and returns 0 without showing anything.
    ModalRunner::setHook([&opened](QDialog *d) {
        if (auto *karta = qobject_cast<TfKarta *>(d))
            opened = karta->RC1 + QLatin1Char('/') + karta->RC2 + QLatin1Char(' ') + karta->From;
        return 0;
    });
    w->btnKarta->click();
    QCOMPARE(opened, QStringLiteral("800115/0003 TP"));
    EventsWiring::install({[&opened](QWidget *, const QString &rc1, const QString &rc2, const QString &druhPob) {
        opened = rc1 + QLatin1Char('/') + rc2 + QLatin1Char(' ') + druhPob + QStringLiteral(" slips");
    }});
    // Setting the current index again makes the end page re-evaluate its buttons. After the
    // install, that shows the slips button.
    w->setCurrentIndex(w->currentIndex());
    QVERIFY(!w->btnPrihlTP->isHidden());
    shot(*w);
    w->btnPrihlTP->click();
    QCOMPARE(opened, QStringLiteral("800115/0003 TP slips"));
    // Only Start and Finish on the end page; Start leads to the welcome page.
    QVERIFY(w->button(WizardBase::BackButton)->isHidden());
    QVERIFY(w->button(WizardBase::CancelButton)->isHidden());
    // Start is the only way back from the end page and returns to index 0.
    w->button(WizardBase::StartButton)->click();
    QCOMPARE(w->currentIndex(), 0);
}

void tst_PrihlasenieTP::moveInRefusedThenSaved()
{
    auto w = open(0);
    // 830303/0010 is in no table, so kind 0 takes the typed name, and Next goes straight to the
    // new address page.
    typePerson(*w, QStringLiteral("830303"), QStringLiteral("0010"), QStringLiteral("10.04.2024"));
    w->frPrihl1->frPrMeno1->EditDadozPriezv->setText(QStringLiteral("Prišlý"));
    w->frPrihl1->frPrMeno1->EditDadozMeno->setText(QStringLiteral("Marek"));
    next(*w);
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresa);
    // Hlavná 13/7 without a flat is adresy row 2.
    pickAddress(*w, 13, 7, QString());
    next(*w);
    QCOMPARE(current(*w), w->JvWzrdIntrPageAdresaPred);
    // A registration that is not a first one shows NoteBook page 0, the editable previous address;
    // foreignerAcquiresCitizenship sees page 1 for the first-registration reason.
    QCOMPARE(w->NoteBook->currentIndex(), 0);
    QVERIFY(!w->frAdresaPred1->ReadOnly);
    w->frAdresaPred1->EditDadozObec->setText(QStringLiteral("Martin"));
    w->frAdresaPred1->EditDadozNazUlica->setText(QStringLiteral("Dlhá"));
    next(*w);
    next(*w);   // parents
    QCOMPARE(current(*w), w->JvWizardPozn);
    w->frRichEditButtons->RichEditPozn->setPlainText(QStringLiteral("Prišiel z Martina"));
    next(*w);
    // From another municipality: the migration report, whose typed number must be 1 to 99999.
    QCOMPARE(current(*w), w->JvWzrdIntrPageDovod);
    // The automatic number starts ticked. After unticking it, the state handler is called
    // directly. A typed 0 is refused as below the range, and 12 passes.
    QVERIFY(w->frObyv1->CheckBoxPorCisAut->isChecked());
    w->frObyv1->CheckBoxPorCisAut->setChecked(false);
    w->frObyv1->CheckBoxPorCisAutStateTest();
    w->frObyv1->EditDadozPorCislo->setText(QStringLiteral("0"));
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList{"Zadajte poradové číslo 1 až 99999"});
    m_dialogs->errors.clear();
    w->frObyv1->EditDadozPorCislo->setText(QStringLiteral("12"));
    next(*w);
    QCOMPARE(current(*w), w->JvWzrdIntrPageRekap);

    // The server refuses: the wizard stays, the log line ends with the text, nothing is written.
    QSqlQuery q(m_fixture->dm->RAConnection());
    // A BEFORE INSERT trigger on tp raises with error code L9123. The wizard's message then ends
    // with " [Kód: 9123]", the code without its leading letter.
    QVERIFY(q.exec(QStringLiteral(
        "CREATE FUNCTION test_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'Zápis zakázaný' USING ERRCODE = 'L9123'; END $$")));
    QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER test_refuse BEFORE INSERT ON tp FOR EACH ROW EXECUTE FUNCTION "
                                  "test_refuse()")));
    const int line = m_fixture->logCount();
    next(*w);
    // The trigger and its function are dropped right after the refused save and before any check.
    // A failing comparison returns from the test, and without this order it would leave tp
    // refusing inserts for later tests.
    QVERIFY(q.exec(QStringLiteral("DROP TRIGGER test_refuse ON tp")));
    QVERIFY(q.exec(QStringLiteral("DROP FUNCTION test_refuse()")));
    QCOMPARE(current(*w), w->JvWzrdIntrPageRekap);
    QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Uložiť"));
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().endsWith(QStringLiteral(" [Kód: 9123]")), qPrintable(m_dialogs->errors.first()));
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Prihlasujem občana  Marek Prišlý (830303/0010) na trvlý pobyt..." + m_dialogs->errors.first()});
    // No osoby row exists either, so the refused save left nothing behind, and the override cursor
    // has been restored.
    QCOMPARE(value("SELECT count(*) FROM osoby WHERE rc1 = '830303'"), QStringLiteral("0"));
    QVERIFY(!QApplication::overrideCursor());

    // Saved again: a new log line.
    next(*w);
    // Next on the recapitulation saves again, and the new log line follows the one for the refused
    // attempt.
    QCOMPARE(current(*w), w->JvWzrdIntrPageKoniec);
    QCOMPARE(m_fixture->logLines(line + 1),
             QStringList{"Prihlasujem občana  Marek Prišlý (830303/0010) na trvlý pobyt...[OK]"});
    // porcis is the typed 12, prtp_obec and prtp_ulica come from the typed previous address,
    // cisbyt is null, the note is stored as RTF and nevoliep stays null.
    QCOMPARE(value("SELECT porcis || ' ' || prtp_obec || ' ' || prtp_ulica || ' ' || coalesce(cisbyt, '-') || ' '"
                   " || (left(pozni, 5) = '{\\rtf') || ' ' || coalesce(nevoliep::text, '-') FROM tp WHERE rc1 = '830303'"),
             QStringLiteral("12 Martin Dlhá - true -"));
    QCOMPARE(value("SELECT priezv || ' ' || meno || ' ' || pohlavie || ' ' || obcansr FROM osoby WHERE rc1 = '830303'"),
             QStringLiteral("Prišlý Marek M true"));
}

void tst_PrihlasenieTP::archivePrefillSurvivesShowing()
{
    // What the archive list sets before showing: the archived person and address.
    TfPrihlasenieTP w;
    // Preskoc_ACombo is set before showing; the last part of this test shows that a wizard without
    // it fills both address lists on show with nothing chosen.
    w.Preskoc_ACombo = true;
    w.rgDruhPrihl->setItemIndex(0);
    // The wizard is put on page 1 before it is shown, which is where the archive list opens it.
    w.JvWizardPrihl->setCurrentIndex(1);
    TfrPrihl *p = w.frPrihl1;
    p->frRCPrihl1->frRC1->EditDadozRC1->setText(QStringLiteral("830303"));
    p->frRCPrihl1->frRC1->EditDadozRC2->setText(QStringLiteral("0010"));
    p->frRCPrihl1->frRC1->EditDadozDatNar->setText(QStringLiteral("03.03.1983"));
    p->frRCPrihl1->AComboBoxPohlavie->setCurrentIndex(0);
    p->frPrMeno1->setValue({"Vrátený", "Juraj", "Vrátený", "Mgr.", "PhD."});
    p->frMiestoNar1->CheckBoxZahrNar->setChecked(true);
    p->frMiestoNar1->EditDadozMiestoNar->setText(QStringLiteral("Viedeň"));
    p->frMiestoNar1->EditDadozStatNar->setText(QStringLiteral("Rakúsko"));
    p->AComboBoxNarodnost->setEditText(QStringLiteral("slovenská"));
    p->AComboBoxRodStav->setCurrentIndex(2);
    p->frObcanSR1->CheckBoxObcanSR->setChecked(true);
    p->frObcanSR1->CheckBoxNesvojpr->setChecked(true);
    p->frObcanSR1->AComboBoxTrest->setCurrentIndex(1);
    p->frCOP1->EditDadozCOP->setText(QStringLiteral("EA123456"));
    w.frRodicia1->setValue({"500101", "0003", {"Kováč", "Peter", "", "", ""}});
    w.frDatumSobas1->frDatum1->EditDadozDatum->setText(QStringLiteral("02.06.2001"));
    w.frRodiciaZast1->frRodicia2->setValue({"555101", "0001", {"Vrátená", "Anna", "Stará", "", ""}});
    w.frRodiciaZast1->rb_ZastIna->setChecked(true);
    w.frRodiciaZast1->EditDadozZastupca->setText(QStringLiteral("Opatrovník"));
    QString name;
    // With show() not filling the lists here, they are filled by hand with the names for part
    // 0001, then picked by text; name receives a value that is not used.
    fDM->AComboBoxCObce_NaplnDadoz(w.frAdresa1->AComboBoxCObce, QStringLiteral("0001"), name);
    fDM->AComboBoxNazUlica_NaplnDadoz(w.frAdresa1->AComboBoxNazUlica, QStringLiteral("0001"), name);
    w.frAdresa1->AComboBoxCObce->setCurrentIndex(w.frAdresa1->AComboBoxCObce->findText(QStringLiteral("Dolná Ves")));
    w.frAdresa1->AComboBoxNazUlica->setCurrentIndex(w.frAdresa1->AComboBoxNazUlica->findText(QStringLiteral("Hlavná")));
    w.frAdresa1->EditDadozCisDomu->setText(QStringLiteral("12"));
    w.frAdresa1->EditDadozCisOrien->setText(QStringLiteral("5"));
    w.frAdresa1->EditDadozByt->setText(QStringLiteral("4"));
    w.frAdresa1->EditDadozObec->setText(QStringLiteral("Lúčky"));
    w.frAdresa1->CheckBoxPrvyPobyt->setChecked(false);
    w.frAdresaPred1->setValue({true, "Wien", "", "Ring", "1", "", "", "", "Rakúsko", ""});
    w.frRichEditButtons->RichEditZaznam->setPlainText(QStringLiteral("Návrat z ciziny"));
    w.chkVolbyEP->setChecked(true);
    bool stop = false;
    // Runs the welcome page's Next handler directly, with no sender and stop passed by reference;
    // the value of stop is not checked afterwards.
    w.JvWizardUvodNextButtonClick(nullptr, stop);

    // Showing sets the date and ticks the automatic serial number; everything else stays.
    w.frObyv1->CheckBoxPorCisAut->setChecked(true);
    // The date field goes to snapshot separately because showing sets it to today; verifyKept
    // compares the states captured before and after show().
    const QMap<QString, QString> before = snapshot(&w, w.frDatum1->EditDadozDatum);
    w.show();
    const QMap<QString, QString> after = snapshot(&w, w.frDatum1->EditDadozDatum);
    verifyKept(before, after);
    // verifyKept records failures through QTest without leaving this function, so the test returns
    // here by itself once a failure is recorded.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.currentIndex(), 1);
    QCOMPARE(w.frDatum1->EditDadozDatum->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QVERIFY(w.frObyv1->CheckBoxPorCisAut->isChecked());

    // Without Preskoc_ACombo showing fills both lists with nothing chosen.
    TfPrihlasenieTP plain;
    plain.show();
    // The part list has entries but no current item, and the street list has none chosen either.
    QVERIFY(plain.frAdresa1->AComboBoxCObce->count() > 0);
    QCOMPARE(plain.frAdresa1->AComboBoxCObce->currentIndex(), -1);
    QCOMPARE(plain.frAdresa1->AComboBoxNazUlica->currentIndex(), -1);
}

void tst_PrihlasenieTP::foreignerAcquiresCitizenship()
{
    // The foreigners list's pre-fill ("Občianstvo").
    TfPrihlasenieTP w;
    w.Preskoc_ACombo = true;
    w.rgDruhPrihl->setItemIndex(0);
    w.JvWizardPrihl->setCurrentIndex(1);
    TfrPrihl *p = w.frPrihl1;
    p->frRCPrihl1->frRC1->EditDadozRC1->setText(QStringLiteral("905115"));
    p->frRCPrihl1->frRC1->EditDadozRC2->setText(QStringLiteral("0009"));
    p->frRCPrihl1->frRC1->SetDatNar();
    p->frRCPrihl1->AComboBoxPohlavie->setCurrentIndex(1);
    p->frPrMeno1->setValue({"Cudzia", "Olena", "", "", ""});
    p->frMiestoNar1->CheckBoxZahrNar->setChecked(true);
    p->frMiestoNar1->EditDadozMiestoNar->setText(QStringLiteral("Kyjev"));
    p->frMiestoNar1->EditDadozStatNar->setText(QStringLiteral("Ukrajina"));
    // The box is ticked the way the foreigners list does it, while osoby still holds obcansr false
    // for 905115.
    p->frObcanSR1->CheckBoxObcanSR->setChecked(true);
    QString name;
    fDM->AComboBoxCObce_NaplnDadoz(w.frAdresa1->AComboBoxCObce, QStringLiteral("0001"), name);
    fDM->AComboBoxNazUlica_NaplnDadoz(w.frAdresa1->AComboBoxNazUlica, QStringLiteral("0001"), name);
    pickAddress(w, 13, 7, QString());
    w.frAdresa1->CheckBoxPrvyPobyt->setChecked(true);
    w.frPrvyPobytTP1->rbObcianstvo->setChecked(true);
    // The data module's current person is set to 905115/0009, as the list would set it before
    // opening the wizard.
    fDM->Current_RC1 = QStringLiteral("905115");
    fDM->Current_RC2 = QStringLiteral("0009");
    bool stop = false;
    w.JvWizardUvodNextButtonClick(nullptr, stop);
    w.show();
    QApplication::setActiveWindow(&w);
    QCOMPARE(w.currentIndex(), 1);
    QVERIFY(w.frAdresa1->CheckBoxPrvyPobyt->isChecked());

    // Leaving the number box finds the foreigner and shows an info; ObcanSR is false after it,
    // although the box was ticked.
    w.frRCPrihl1GroupBoxRCExit();
    QCOMPARE(m_dialogs->infos, QStringList{"Osoba je evidovaná ako cudzinec"});
    QVERIFY(!w.ObcanSR);
    w.frDatum1->EditDadozDatum->setText(QStringLiteral("05.05.2024"));
    next(w);
    QCOMPARE(current(w), w.JvWzrdIntrPageAdresa);
    // A foreigner registers only as a first registration.
    w.frAdresa1->CheckBoxPrvyPobyt->setChecked(false);
    next(w);
    QCOMPARE(m_dialogs->errors, QStringList{"Osoba je evidovaná ako cudzinec"});
    m_dialogs->errors.clear();
    w.frAdresa1->CheckBoxPrvyPobyt->setChecked(true);
    next(w);
    QCOMPARE(current(w), w.JvWzrdIntrPageAdresaPred);
    // A first registration shows NoteBook page 1, the reason, on the previous-address page, and
    // that page has no clearing button.
    QCOMPARE(w.NoteBook->currentIndex(), 1);
    QVERIFY(w.btnVyprazdni->isHidden());
    // Birth is no reason for a foreigner.
    w.frPrvyPobytTP1->rbNarod->setChecked(true);
    next(w);
    QCOMPARE(m_dialogs->errors, QStringList{"Osoba je evidovaná ako cudzinec"});
    m_dialogs->errors.clear();
    w.frPrvyPobytTP1->rbObcianstvo->setChecked(true);
    // Next is pressed at most 8 times, stopping at the recapitulation whatever pages lie between;
    // the cap ends the loop if a page keeps refusing.
    for (int i = 0; i < 8 && current(w) != w.JvWzrdIntrPageRekap; ++i)
        next(w);
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(current(w), w.JvWzrdIntrPageRekap);
    next(w);
    QCOMPARE(current(w), w.JvWzrdIntrPageKoniec);
    QVERIFY(m_dialogs->errors.isEmpty());
    // After the save the ctp row is gone, the psd row stays, tp holds a first residence with
    // prvetpidx 1 at adresy 2, and osoby now has obcansr true.
    QCOMPARE(value("SELECT count(*) FROM ctp WHERE rc1 = '905115'"), QStringLiteral("0"));
    QCOMPARE(value("SELECT count(*) FROM psd WHERE rc1 = '905115'"), QStringLiteral("1"));
    QCOMPARE(value("SELECT prvetp || ' ' || prvetpidx || ' ' || idadresa FROM tp WHERE rc1 = '905115'"),
             QStringLiteral("true 1 2"));
    QCOMPARE(value("SELECT obcansr::text FROM osoby WHERE rc1 = '905115'"), QStringLiteral("true"));
}

void tst_PrihlasenieTP::newNumberRecordedAsSpouse()
{
    auto w = open(0);
    // 855201/0005 has no osoby row of its own but is the spouse number on 500101/0003's row. The
    // look-up fills the name with the birth surname, the spouse as 500101/0003 and the wedding
    // date 02.06.2001 from that row.
    typePerson(*w, QStringLiteral("855201"), QStringLiteral("0005"), QStringLiteral("10.04.2024"));
    QCOMPARE(w->frPrihl1->frPrMeno1->value(), PersonName({"Kováčová", "Eva", "Malá", "", ""}));
    QCOMPARE(w->frRodicia1->value(), PersonRef({"500101", "0003", {"Kováč", "Peter", "", "", ""}}));
    QCOMPARE(w->frDatumSobas1->frDatum1->EditDadozDatum->text(), QStringLiteral("02.06.2001"));
    // Both prefill flags are set after a spouse look-up.
    QVERIFY(w->PrefillManz && w->PrefillDatSobas);
    // Leaving the box again with the same number looks nothing up.
    w->frPrihl1->frPrMeno1->EditDadozMeno->setText(QStringLiteral("Evka"));
    w->frRCPrihl1GroupBoxRCExit();
    QCOMPARE(w->frPrihl1->frPrMeno1->EditDadozMeno->text(), QStringLiteral("Evka"));
    // A changed number is looked up again.
    w->frPrihl1->frRCPrihl1->frRC1->EditDadozRC2->setText(QStringLiteral("0004"));
    w->frPrihl1->frRCPrihl1->frRC1->EditDadozRC1->setText(QStringLiteral("800115"));
    w->frPrihl1->frRCPrihl1->frRC1->EditDadozRC2->setText(QStringLiteral("0003"));
    w->frRCPrihl1GroupBoxRCExit();
    QCOMPARE(w->frPrihl1->frPrMeno1->EditDadozMeno->text(), QStringLiteral("Ján"));
}

void tst_PrihlasenieTP::obyvPageRoute_data()
{
    QTest::addColumn<bool>("prvy");
    QTest::addColumn<bool>("bornAbroad");
    QTest::addColumn<bool>("narod");
    QTest::addColumn<QString>("previousObec");
    QTest::addColumn<QString>("obyvOd");
    QTest::addColumn<QString>("datPrihl");
    QTest::addColumn<bool>("shown");
    // Previous municipality Martin with first year 2012 shows the migration page. First year 2025
    // with a 2024 date hides it. A first year that is not a number shows it only for a date in the
    // current year. A previous address in the same municipality hides it. A first registration by
    // birth shows it only when born abroad.
    QTest::newRow("from another municipality") << false << false << false << "Martin" << "2012" << "10.04.2024" << true;
    QTest::newRow("before the first year") << false << false << false << "Martin" << "2025" << "10.04.2024" << false;
    QTest::newRow("first year not a number, this year")
        << false << false << false << "Martin" << "x" << QDate::currentDate().toString("dd.MM.yyyy") << true;
    QTest::newRow("first year not a number, last year") << false << false << false << "Martin" << "x" << "10.04.2020"
                                                        << false;
    QTest::newRow("same municipality") << false << false << false << "Lúčky" << "2012" << "10.04.2024" << false;
    QTest::newRow("born abroad") << true << true << true << "" << "2012" << "10.04.2024" << true;
    QTest::newRow("born at home") << true << false << true << "" << "2012" << "10.04.2024" << false;
}

void tst_PrihlasenieTP::obyvPageRoute()
{
    QFETCH(bool, prvy);
    QFETCH(bool, bornAbroad);
    QFETCH(bool, narod);
    QFETCH(QString, previousObec);
    QFETCH(QString, obyvOd);
    QFETCH(QString, datPrihl);
    QFETCH(bool, shown);
    // The wizard is never shown. The parents page's Next handler is called directly and decides
    // whether the migration page is enabled.
    fDM->Obyv512_Od = obyvOd;
    TfPrihlasenieTP w;
    w.frDatum1->EditDadozDatum->setText(datPrihl);
    w.frAdresa1->CheckBoxPrvyPobyt->setChecked(prvy);
    w.frAdresa1->EditDadozObec->setText(QStringLiteral("Lúčky"));
    w.frAdresaPred1->EditDadozObec->setText(previousObec);
    w.frPrihl1->frMiestoNar1->CheckBoxZahrNar->setChecked(bornAbroad);
    (narod ? w.frPrvyPobytTP1->rbNarod : w.frPrvyPobytTP1->rbObcianstvo)->setChecked(true);
    QVERIFY(w.JvWzrdIntrPageRodiciaNextButtonClick());
    QCOMPARE(w.isPageEnabled(w.indexOf(w.JvWzrdIntrPageDovod)), shown);
    // Set back to 2012 only when every check passed, because a failing QVERIFY or QCOMPARE returns
    // before this line and later tests would then see this row's value.
    fDM->Obyv512_Od = QStringLiteral("2012");
}

// "Vyčistiť polia" clears the page shown, wherever the kind put it, and nothing else.
void tst_PrihlasenieTP::clearingThePage()
{
    TfPrihlasenieTP w;
    w.show();
    w.frPrihl1->frPrMeno1->EditDadozPriezv->setText(QStringLiteral("Novák"));
    w.frAdresa1->EditDadozCisDomu->setText(QStringLiteral("12"));
    w.frAdresaPred1->EditDadozObec->setText(QStringLiteral("Martin"));
    w.frRodicia1->EditDadozMeno->setText(QStringLiteral("Eva"));
    w.chkVolbyEP->setChecked(true);
    // Moves to a page, checks that the clearing button is visible there, and presses it.
    auto clear = [&w](QWidget *page) {
        w.setCurrentIndex(w.indexOf(page));
        QVERIFY(!w.btnVyprazdni->isHidden());
        w.btnVyprazdni->click();
    };
    // Clearing the spouse page empties frRodicia1 but leaves the person page's surname.
    clear(w.JvWzrdIntrPageManz);
    QVERIFY(w.frRodicia1->EditDadozMeno->text().isEmpty());
    QCOMPARE(w.frPrihl1->frPrMeno1->EditDadozPriezv->text(), QStringLiteral("Novák"));
    clear(w.JvWzrdIntrPageAdresa);
    QVERIFY(w.frAdresa1->EditDadozCisDomu->text().isEmpty());
    QCOMPARE(w.frAdresaPred1->EditDadozObec->text(), QStringLiteral("Martin"));
    clear(w.JvWzrdIntrPageVolbyEP);
    QVERIFY(!w.chkVolbyEP->isChecked());
    // Clearing the person page also empties the registration date.
    clear(w.JvWzrdIntrPageRCMeno);
    QVERIFY(w.frPrihl1->frPrMeno1->EditDadozPriezv->text().isEmpty());
    QVERIFY(w.frDatum1->EditDadozDatum->text().isEmpty());
    // The reason of a first registration has no clearing.
    w.NoteBook->setCurrentIndex(1);
    w.setCurrentIndex(w.indexOf(w.JvWzrdIntrPageAdresaPred));
    QVERIFY(w.btnVyprazdni->isHidden());
    w.NoteBook->setCurrentIndex(0);
    clear(w.JvWzrdIntrPageAdresaPred);
    QVERIFY(w.frAdresaPred1->EditDadozObec->text().isEmpty());
    // The welcome, recapitulation and end pages never show the clearing button.
    for (QWidget *page : {w.JvWizardUvod, w.JvWzrdIntrPageRekap, w.JvWzrdIntrPageKoniec}) {
        w.setCurrentIndex(w.indexOf(page));
        QVERIFY(w.btnVyprazdni->isHidden());
    }
}

void tst_PrihlasenieTP::readFailuresShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("object");   // what the server misses for a moment
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    // Each row renames one server object away: the getobcan function during the look-up,
    // getobcanpp when Next checks an unknown number, and the v_adresy view when Next reads the
    // current residence for a move.
    QTest::newRow("person look-up") << 0 << "FUNCTION getobcan" << "800115" << "0003";
    QTest::newRow("temporary residence") << 0 << "FUNCTION getobcanpp" << "820202" << "0002";
    QTest::newRow("current residence") << 1 << "VIEW v_adresy" << "800115" << "0003";
}

// A failing read is shown and keeps the page; a failed look-up guesses no names and runs again.
void tst_PrihlasenieTP::readFailuresShown()
{
    QFETCH(int, kind);
    QFETCH(QString, object);
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    auto w = open(kind);
    // Only the getobcan row fails during the look-up itself; the others fail on Next, so only they
    // need a name typed and Next pressed.
    const bool lookup = object.endsWith(QLatin1String("getobcan"));
    QSqlQuery q(m_fixture->dm->RAConnection());
    QVERIFY(q.exec(QStringLiteral("ALTER %1 RENAME TO test_missing").arg(object)));
    // back is rebuilt from the object's kind and name. For example, "FUNCTION getobcan" gives
    // "ALTER FUNCTION test_missing RENAME TO getobcan".
    const QString back = QStringLiteral("ALTER %1 RENAME TO %2").arg(object.section(QLatin1Char(' '), 0, 0)
                                                                         + QStringLiteral(" test_missing"),
                                                                     object.section(QLatin1Char(' '), 1, 1));
    typePerson(*w, rc1, rc2, QStringLiteral("02.03.2020"));
    if (!lookup) {
        w->frPrihl1->frPrMeno1->EditDadozPriezv->setText(QStringLiteral("Nový"));
        w->frPrihl1->frPrMeno1->EditDadozMeno->setText(QStringLiteral("Igor"));
        next(*w);
    }
    // The object is renamed back before any check, so a failing check never leaves it missing for
    // the tests that follow.
    QVERIFY(q.exec(back));
    QCOMPARE(m_dialogs->errors.size(), 1);
    QCOMPARE(current(*w), w->JvWzrdIntrPageRCMeno);
    if (lookup) {
        // The failed look-up left the surname empty. Leaving the box again with the same number
        // repeats the look-up, which now fills the surname without a second message.
        QVERIFY(w->frPrihl1->frPrMeno1->EditDadozPriezv->text().isEmpty());
        w->frRCPrihl1GroupBoxRCExit();
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(w->frPrihl1->frPrMeno1->EditDadozPriezv->text(), QStringLiteral("Novák"));
    }
}

void tst_PrihlasenieTP::fromResidentsList_data()
{
    QTest::addColumn<bool>("stahovanie");
    QTest::newRow("Prihlásenie") << false;
    QTest::newRow("Sťahovanie v obci") << true;
}

void tst_PrihlasenieTP::fromResidentsList()
{
    QFETCH(bool, stahovanie);
    TfTP list;
    // Shows the TP residents list standing on 800115, where both menu items must be visible.
    showResidentsListOn(list, QStringLiteral("TP"), QStringLiteral("800115"));
    QVERIFY(list.mnuPrihl->isVisible());
    QVERIFY(list.mnuStahObci->isVisible());

    bool shown = false;
    // The hook receives the wizard the menu item opens as a modal dialog. The checks run inside an
    // immediately called lambda, so a failing QCOMPARE returns from that lambda and the hook still
    // returns 0.
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfPrihlasenieTP *>(d);
        shown = w;
        if (!w)
            return 0;
        TfrRCDadoz *rc = w->frPrihl1->frRCPrihl1->frRC1;
        [&] {
            QCOMPARE(w->currentIndex(), 1);
            QCOMPARE(w->StahVObci, stahovanie);
            QCOMPARE(w->RC1 + w->RC2, QStringLiteral("8001150003"));
            QCOMPARE(fDM->Current_RC1 + fDM->Current_RC2, QStringLiteral("8001150003"));
            // Registering, the clerk types the person; moving, the row's person is loaded.
            QCOMPARE(rc->EditDadozRC1->text(), stahovanie ? QStringLiteral("800115") : QString());
            QCOMPARE(w->frPrihl1->frPrMeno1->EditDadozPriezv->text(), stahovanie ? QStringLiteral("Novák") : QString());
            QCOMPARE(w->frAdresa1->CheckBoxPrvyPobyt->isHidden(), stahovanie);
            QCOMPARE(w->indexOf(w->JvWzrdIntrPageAdresaPred), stahovanie ? 2 : 3);
        }();
        return 0;
    });
    (stahovanie ? list.mnuStahObci : list.mnuPrihl)->trigger();
    // shown is true only if the hook saw a TfPrihlasenieTP, so a menu item that opened nothing
    // fails here.
    QVERIFY(shown);
}

void tst_PrihlasenieTP::launch(QAction *item, const std::function<void(TfPrihlasenieTP &w)> &check)
{
    bool shown = false;
    // check runs where the dialog would run modally. Hiding the wizard afterwards takes the place
    // of closing it, and the hook returns 0 for any dialog.
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfPrihlasenieTP *>(d);
        shown = w;
        if (w) {
            check(*w);
            w->hide();
        }
        return 0;
    });
    item->trigger();
    // Fails when triggering the item opened no TfPrihlasenieTP.
    QVERIFY(shown);
}

// "Občianstvo" of the foreigners list: the wizard opens on the person page as a first registration
// by acquiring citizenship at the foreigner's address; finished, it removes the foreigner, and the
// list stands on his neighbour.
void tst_PrihlasenieTP::citizenshipFromForeignersList()
{
    // Replaces any handler an earlier test installed, such as the one in moveWithinTheMunicipality
    // that captures a local variable which is gone by now.
    EventsWiring::install({});
    TfcTP list;
    list.show();
    QApplication::processEvents();
    QVERIFY(list.mnuObcianstvo->isVisible());
    GridModel *m = list.frSMDBGrid1->SMDBGridDataSource;
    // The neighbour is read as the next row's RC1 before the save. After the foreigner's row is
    // removed, the grid's current row must hold it.
    const int row = m->locate({QStringLiteral("RC1")}, {QStringLiteral("925220")}, false);
    QVERIFY(row >= 0 && row + 1 < m->rowCount());
    const QString neighbour = m->value(row + 1, QStringLiteral("RC1")).toString().trimmed();
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(row);

    launch(list.mnuObcianstvo, [&](TfPrihlasenieTP &w) {
        w.show();
        QApplication::setActiveWindow(&w);
        QCOMPARE(w.currentIndex(), 1);
        QCOMPARE(w.frPrihl1->frRCPrihl1->frRC1->EditDadozRC1->text(), QStringLiteral("925220"));
        QCOMPARE(w.frPrihl1->frPrMeno1->EditDadozPriezv->text(), QStringLiteral("Bieleková"));
        QVERIFY(w.frPrihl1->frObcanSR1->CheckBoxObcanSR->isChecked());
        QCOMPARE(addressText(w.frAdresa1), QStringLiteral("Hlavná Dolná Ves 12/5 7"));
        QVERIFY(w.frAdresa1->CheckBoxPrvyPobyt->isChecked());
        QVERIFY(w.frPrvyPobytTP1->rbObcianstvo->isChecked());
        // At most 10 Next presses reach the end page; the save happens on the recapitulation.
        for (int i = 0; i < 10 && current(w) != w.JvWzrdIntrPageKoniec; ++i)
            next(w);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(current(w), w.JvWzrdIntrPageKoniec);
    });
    // ctp loses 925220, and tp gets a first residence with prvetpidx 1 at adresy 1, flat 7, the
    // foreigner's address from ctp.
    QCOMPARE(value("SELECT count(*) FROM ctp WHERE rc1 = '925220'"), QStringLiteral("0"));
    QCOMPARE(value("SELECT prvetp || ' ' || prvetpidx || ' ' || idadresa || ' ' || cisbyt FROM tp WHERE rc1 = '925220'"),
             QStringLiteral("true 1 1 7"));
    // The model no longer finds 925220, and the current row shows the neighbour read before the
    // save.
    QCOMPARE(m->locate({QStringLiteral("RC1")}, {QStringLiteral("925220")}, false), -1);
    QCOMPARE(m->value(list.frSMDBGrid1->currentRow(), QStringLiteral("RC1")).toString().trimmed(), neighbour);
}

void tst_PrihlasenieTP::fromPermanentArchive_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("address");       // as addressText() gives it
    QTest::addColumn<bool>("tpVObci");
    QTest::addColumn<bool>("prve");             // "Prvé prihlásenie" by acquiring citizenship
    QTest::addColumn<QString>("previous");      // the previous address's municipality
    QTest::addColumn<bool>("nevoliEP");
    // The citizen row had Hlavná 12/5 flat 2 and moved to Martin with nevoliep true. The foreigner
    // row has tp_bez true and every address part null. It expects empty address fields, the
    // in-municipality box ticked and a first registration by citizenship.
    QTest::newRow("citizen") << "870707" << "Hlavná Dolná Ves 12/5 2" << false << false << "Martin" << true;
    QTest::newRow("foreigner without address") << "916101" << "  / " << true << true << "" << false;
}

// "Prihlásenie" of the archive of ended permanent residences: the archived stay pre-fills a new
// registration, which showing keeps.
void tst_PrihlasenieTP::fromPermanentArchive()
{
    QFETCH(QString, rc1);
    QFETCH(QString, address);
    QFETCH(bool, tpVObci);
    QFETCH(bool, prve);
    QFETCH(QString, previous);
    QFETCH(bool, nevoliEP);
    EventsWiring::install({});
    TfOdklGridTPP list;
    // The archive list is set to TP before it is shown and its rows are loaded.
    list.DruhPob = QStringLiteral("TP");
    list.show();
    QApplication::processEvents();
    GridModel *m = list.frSMDBGrid1->SMDBGridDataSource;
    // locate gives -1 for an RC1 not in the grid; both data rows are present in vyradtp.
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(m->locate({QStringLiteral("RC1")}, {rc1}, false));
    QVERIFY(list.mnuPrihl->isVisible() && list.mnuPrihl->isEnabled());
    launch(list.mnuPrihl, [&](TfPrihlasenieTP &w) {
        w.frObyv1->CheckBoxPorCisAut->setChecked(true);   // showing ticks it
        const QMap<QString, QString> before = snapshot(&w, w.frDatum1->EditDadozDatum);
        w.show();
        verifyKept(before, snapshot(&w, w.frDatum1->EditDadozDatum));
        if (QTest::currentTestFailed())
            return;
        TfrAdresa *a = w.frAdresa1;
        QCOMPARE(w.currentIndex(), 1);
        QVERIFY(!w.StahVObci);
        QCOMPARE(w.frPrihl1->frRCPrihl1->frRC1->EditDadozRC1->text(), rc1);
        QVERIFY(w.frPrihl1->frObcanSR1->CheckBoxObcanSR->isChecked());
        QCOMPARE(fDM->Current_RC1, rc1);
        QCOMPARE(addressText(a), address);
        QCOMPARE(a->CheckBoxTPvObci->isChecked(), tpVObci);
        // The street combo is disabled exactly when the in-municipality box is ticked.
        QCOMPARE(a->AComboBoxNazUlica->isEnabled(), !tpVObci);
        QCOMPARE(a->CheckBoxPrvyPobyt->isChecked(), prve);
        QCOMPARE(w.frPrvyPobytTP1->rbObcianstvo->isChecked(), prve);
        QCOMPARE(w.frAdresaPred1->EditDadozObec->text(), previous);
        QCOMPARE(w.chkVolbyEP->isChecked(), nevoliEP);
        QCOMPARE(w.frDatum1->EditDadozDatum->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // Leaving the number keeps the archived person; the person page passes.
        w.frRCPrihl1GroupBoxRCExit();
        QVERIFY(!w.frPrihl1->frPrMeno1->EditDadozPriezv->text().isEmpty());
        next(w);
        QCOMPARE(m_dialogs->errors, QStringList());
        // The person page passes with no error and leads to the new address page.
        QCOMPARE(current(w), w.JvWzrdIntrPageAdresa);
    });
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot of the test
// class.
QTEST_MAIN(tst_PrihlasenieTP)
#include "tst_PrihlasenieTP.moc"
