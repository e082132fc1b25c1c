/*
 * Drives the birth wizard TfNarodenie through its pages against a register seeded with kCodeLists
 * and kRegister. The tests cover refusals of the child's and the mother's birth numbers, the
 * residence taken from the mother, an anonymous birth, the kind of birth with its report page, the
 * sex combo, opening from the residents list, Esc, and an empty orientation number. open() shows
 * the wizard and moves past the welcome page, typeChild and typeMother fill fields and call the
 * exit handlers the wizard reacts to, and next() presses Next. init removes child 230105's rows so
 * every test can save that child again, and cleanup drops the modal hook and ListCommands. Every
 * error and question is recorded by one shared RecordingDialogs.
 */
#include "EventsWiring.h"
#include "GridModel.h"
#include "ListCommands.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "ResidentsListOn.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TestSupport.h"
#include "TfNarodenie.h"
#include "TfTP.h"
#include "TfrDatum.h"
#include "TfrMiestoNar.h"
#include "TfrObyv512.h"
#include "TfrRCDadoz.h"
#include "TfrRodicia.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QTemporaryDir>

namespace {

// The municipality code the fixture is started with. The obce and ocu rows and every address use
// the same code.
const QString kKod = QStringLiteral("529295");

// Each insert is preceded by a delete of the same keys, so the rows go in even if the code lists
// already hold them.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('529295')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('529295', 'Lúčky', '603', '97701')",
    "DELETE FROM statyosn WHERE idstat IN ('703', '040')",
    "INSERT INTO statyosn(idstat, nazpls, nazsks) VALUES ('703', 'Slovenská republika', 'Slovensko'),"
    " ('040', 'Rakúsko', 'Rakúsko')",
};

// Ján Novák with permanent residence, married to Eva, who is registered with "TP len v obci"; a
// foreign mother with her flat at Hlavná 13; the office at Hlavná 1.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('529295', 3, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '529295', '0001', 12, '0001', 5, '97701'), (2, '529295', '0001', 13, '0001', 7, '97701'),"
    " (3, '529295', '0001', 1, '0001', 1, '97701')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, rodstav, pohlavie, tp, manzrc1, manzrc2,"
    " manzpriezv, manzmeno) VALUES"
    " ('800115', '0003', 'Novák', 'Ján', '1980-01-15', true, true, '2', 'M', true, '856201', '0006', 'Nováková', 'Eva'),"
    " ('856201', '0006', 'Nováková', 'Eva', '1985-12-01', true, true, '2', 'Z', true, '800115', '0003', 'Novák', 'Ján')",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('800115', '0003', 1, '1', false, '2020-03-01', true), ('856201', '0006', 1, NULL, true, '2020-03-01', true)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, zahrnar, statnar, miestonar, obcansr, svojpravny,"
    " rodstav, pohlavie, ctp) VALUES"
    " ('905115', '0009', 'Cudzia', 'Olena', '1990-01-15', true, 'Rakúsko', 'Linz', false, true, '1', 'Z', true)",
    "INSERT INTO ctp(rc1, rc2, idadresa, cisbyt, tp_bez) VALUES ('905115', '0009', 2, '7', false)",
    "SET session_replication_role = DEFAULT",
};

} // namespace

class tst_Narodenie : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void childRefused();
    void motherRefused_data();
    void motherRefused();
    void motherDecidesTheAddress_data();
    void motherDecidesTheAddress();
    void anonymousBirth();
    void kindAndMigrationReport_data();
    void kindAndMigrationReport();
    void sexFollowsTheNumber();
    void fromResidentsList();
    void escapeAndEmptyOrientationNumber();

private:
    std::unique_ptr<TfNarodenie> open();
    void typeChild(TfNarodenie &w, const QString &rc1, const QString &rc2);
    void typeMother(TfNarodenie &w, const QString &rc1, const QString &rc2);
    // When LINDAR_SHOTS names a directory, the current page is saved before the press, for example
    // as narodenie-childRefused-1.png for page 1. The Next button is then pressed, which also
    // triggers Save on the recapitulation page.
    void next(TfNarodenie &w)
    {
        if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
            w.grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                              .filePath(QStringLiteral("narodenie-%1-%2.png")
                                            .arg(QString::fromLatin1(QTest::currentTestFunction()))
                                            .arg(w.currentIndex())));
        w.button(WizardBase::NextButton)->click();
    }
    QWidget *current(TfNarodenie &w) { return w.pageWidget(w.currentIndex()); }
    // Reads one value over the fixture's data-module connection; tests compare it as text.
    QString value(const QString &sql) { return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql); }
    // On failure, QVERIFY2 returns only from this helper and marks the test failed; the caller
    // carries on.
    void exec(const QString &sql)
    {
        QSqlQuery q(m_fixture->dm->RAConnection());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_Narodenie::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    TfDM *dm = m_fixture->dm;
    // These Detail values are what the wizard shows and stores for the office; the
    // recapitulation's municipality panel reads " Lúčky".
    dm->DetailId = kKod;
    dm->DetailNazov = QStringLiteral("Lúčky");
    dm->DetailOkres = QStringLiteral("Ružomberok");
    dm->DetailEdit = true;
    // The baseline year for the report page. kindAndMigrationReport changes it per row and sets it
    // back to this value afterwards.
    dm->Obyv512_Od = QStringLiteral("2012");
}

void tst_Narodenie::cleanupTestCase()
{
    m_fixture.reset();
    delete m_dialogs;
}

void tst_Narodenie::init()
{
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    // Yes is the default answer, so questions close the wizard unless a test says otherwise.
    m_dialogs->answer = QMessageBox::Yes;
    // The rows of child 230105 are removed before each test, because several tests save a child
    // with that number.
    exec(QStringLiteral("DELETE FROM tp WHERE rc1 = '230105'"));
    exec(QStringLiteral("DELETE FROM osoby WHERE rc1 = '230105'"));
}

void tst_Narodenie::cleanup()
{
    // Drops any hook a test left behind, such as fromResidentsList's, so later dialogs run
    // normally.
    ModalRunner::setHook({});
    ListCommands::clear();
}

std::unique_ptr<TfNarodenie> tst_Narodenie::open()
{
    auto w = std::make_unique<TfNarodenie>();
    w->show();
    QApplication::setActiveWindow(w.get());
    // One press leaves the welcome page; childRefused expects the child's page, JvWizardRCMeno, to
    // follow.
    next(*w);
    return w;
}

void tst_Narodenie::typeChild(TfNarodenie &w, const QString &rc1, const QString &rc2)
{
    w.EditDadozMeno->setText(QStringLiteral("Peter"));
    w.EditDadozPriezv->setText(QStringLiteral("Malý"));
    w.frRC1->EditDadozRC1->setText(rc1);
    w.frRC1->EditDadozRC2->setText(rc2);
    // SetDatNar fills the date of birth from the number. The exit handler then runs as if focus
    // had left the field, and for 230105/0004 the date field shows 05.01.2023.
    w.frRC1->SetDatNar();
    w.frRC1EditDadozRC1Exit();
    w.frMiestoNar1->EditDadozMiestoNar->setText(QStringLiteral("Lúčky"));
    w.frMiestoNar1->EditDadozOkresNar->setText(QStringLiteral("Ružomberok"));
}

void tst_Narodenie::typeMother(TfNarodenie &w, const QString &rc1, const QString &rc2)
{
    w.frRodicia2->EditDadozRC1->setText(rc1);
    w.frRodicia2->EditDadozRC2->setText(rc2);
    // The exit handler makes the wizard react to the typed mother's number, as leaving the field
    // would.
    w.frRodicia2->EditDadozRCExit();
}

void tst_Narodenie::childRefused()
{
    // Ján is a person with permanent residence: the person test speaks first.
    auto w = open();
    // Ján already exists in the register, so the child's page must refuse his number.
    typeChild(*w, QStringLiteral("800115"), QStringLiteral("0003"));
    next(*w);
    QCOMPARE(current(*w), w->JvWizardRCMeno);
    QCOMPARE(m_dialogs->errors, QStringList{"Rodné číslo 800115/0003 už existuje v tabuľke Osoby"});
    // After the refusal the wizard stays on the child's page and puts focus back on the first part
    // of the number.
    QCOMPARE(QApplication::focusWidget(), w->frRC1->EditDadozRC1);
}

void tst_Narodenie::motherRefused_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("message");
    // The four rows cover a number that is not in the register, Ján (a man), empty fields, and the
    // child's own number; each must keep the wizard on the parents' page.
    QTest::newRow("no permanent residence") << "756101" << "0006"
                                            << "Osoba s RČ 756101/0006 nie je prihlásená na trvalý pobyt";
    QTest::newRow("a man") << "800115" << "0003" << "Zadajte rodné číslo matky";
    QTest::newRow("no mother") << "" << "" << "Zadajte rodné číslo matky";
    QTest::newRow("the child") << "230105" << "0004" << "Rodné čísla matky a dieťaťa sú rovnaké !";
}

void tst_Narodenie::motherRefused()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, message);
    auto w = open();
    typeChild(*w, QStringLiteral("230105"), QStringLiteral("0004"));
    next(*w);
    QCOMPARE(current(*w), w->JvWizardRodicia);
    typeMother(*w, rc1, rc2);
    // Errors are cleared after the mother is typed, so only the refusal caused by the Next press
    // is compared.
    m_dialogs->errors.clear();
    next(*w);
    QCOMPARE(current(*w), w->JvWizardRodicia);
    QCOMPARE(m_dialogs->errors, QStringList{message});
}

void tst_Narodenie::motherDecidesTheAddress_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("street");
    // stored is idadresa, tp_bez, the flat number or NULL, and kodzastupca, joined by spaces. The
    // foreign mother gives address 2 with flat 7. Eva, registered with "TP len v obci", gives
    // address 1 with tp_bez true and no flat, and the recapitulation shows no street.
    QTest::newRow("foreigner with a flat") << "905115" << "0009" << "2 false 7 2" << " Hlavná";
    QTest::newRow("TP len v obci") << "856201" << "0006" << "1 true NULL 2" << " ";
}

void tst_Narodenie::motherDecidesTheAddress()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, stored);
    QFETCH(QString, street);
    // The panel is hidden first; the check at the end shows that saving the birth brings it back.
    m_fixture->form->pnlTP->hide();
    auto w = open();
    typeChild(*w, QStringLiteral("230105"), QStringLiteral("0004"));
    QCOMPARE(w->frDatum1->EditDadozDatum->text(), QStringLiteral("05.01.2023"));
    // For a birth at home the registration date equals the birth date and its panel stays
    // disabled.
    QVERIFY(!w->PanelDatPrihl->isEnabled());
    next(*w);
    typeMother(*w, rc1, rc2);
    next(*w);
    // The parents' page leads to the notes page, and the notes page leads to the recapitulation.
    QCOMPARE(current(*w), w->JvWizardPozn);
    next(*w);
    QCOMPARE(current(*w), w->JvWizardRekap);
    QVERIFY(w->defaultButtons());
    QCOMPARE(w->PanelUlica->text(), street);
    QCOMPARE(w->PanelObec->text(), QStringLiteral(" Lúčky"));
    QCOMPARE(w->button(WizardBase::NextButton)->text(), QStringLiteral("&Uložiť"));
    // The log count before the save, so only the save's own line is compared.
    const int line = m_fixture->logCount();
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(current(*w), w->JvWizardKoniec);
    QCOMPARE(m_fixture->logLines(line),
             QStringList{"Prihlasujem dieťa  Peter Malý (230105/0004) na trvlý pobyt...[OK]"});
    QCOMPARE(w->LabelVysledok->text(), QStringLiteral("Dieťa  Peter Malý bolo úspešne zapísané do evidencie TP"));
    QCOMPARE(value("SELECT t.idadresa || ' ' || t.tp_bez || ' ' || coalesce(t.cisbyt, 'NULL') || ' '"
                   " || o.kodzastupca FROM tp t JOIN osoby o USING (rc1, rc2) WHERE rc1 = '230105'"),
             stored);
    // The child is stored with the mother's number, sex M, rodstav 1, the child's surname as the
    // birth surname, and the date of birth derived from the number.
    QCOMPARE(value("SELECT matkarc1 || ' ' || pohlavie || ' ' || rodstav || ' ' || rodeny || ' ' || datnar"
                   " FROM osoby WHERE rc1 = '230105'"),
             rc1 + QStringLiteral(" M 1 Malý 2023-01-05"));
    QVERIFY(!m_fixture->form->pnlTP->isHidden());
}

// The session_replication_role replica setting lets PostgreSQL accept the update without its
// trigger checks, such as foreign keys, so ocu can point to an address id that does not exist.
void tst_Narodenie::anonymousBirth()
{
    // The office's address not among the addresses (as a damaged register has it).
    exec(QStringLiteral("SET session_replication_role = replica"));
    exec(QStringLiteral("UPDATE ocu SET idadresa = 99"));
    exec(QStringLiteral("SET session_replication_role = DEFAULT"));
    auto w = open();
    typeChild(*w, QStringLiteral("230105"), QStringLiteral("0004"));
    w->frRodicia2->EditDadozRC1->setText(QStringLiteral("905115"));
    // Item 2 of the kind combo fills the place of birth with the municipality and locks it.
    w->AComboBoxTypNarod->setCurrentIndex(2);
    QCOMPARE(w->frMiestoNar1->EditDadozMiestoNar->text(), QStringLiteral("Lúčky"));
    QVERIFY(w->frMiestoNar1->EditDadozMiestoNar->isReadOnly());
    // With the office's address missing, Next must stay on the child's page and report it.
    next(*w);
    QCOMPARE(current(*w), w->JvWizardRCMeno);
    QCOMPARE(m_dialogs->errors, QStringList{"Adresa obecného úradu nie je v zozname adries !"});
    // The office's address is restored to 3 before the next press.
    exec(QStringLiteral("UPDATE ocu SET idadresa = 3"));

    // Straight to the recapitulation and back, the parents emptied.
    next(*w);
    QCOMPARE(current(*w), w->JvWizardRekap);
    QCOMPARE(w->frRodicia2->EditDadozRC1->text(), QString());
    QCOMPARE(w->PanelUlica->text(), QString(" "));
    // Back returns to the child's page, again passing over the parents' pages.
    w->button(WizardBase::BackButton)->click();
    QCOMPARE(current(*w), w->JvWizardRCMeno);
    next(*w);
    next(*w);
    QCOMPARE(current(*w), w->JvWizardKoniec);
    // The child is stored at the office's address 3, with tp_bez true, no flat, no kodzastupca and
    // no mother.
    QCOMPARE(value("SELECT t.idadresa || ' ' || t.tp_bez || ' ' || coalesce(t.cisbyt, 'NULL') || ' '"
                   " || coalesce(o.kodzastupca::text, 'NULL') || ' ' || coalesce(o.matkarc1, 'NULL')"
                   " FROM tp t JOIN osoby o USING (rc1, rc2) WHERE rc1 = '230105'"),
             QStringLiteral("3 true NULL NULL NULL"));
}

void tst_Narodenie::kindAndMigrationReport_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("odRoku");
    QTest::addColumn<bool>("obyv");
    // Kind 1 is a birth abroad, with dates entered in 2023. A report year of 2023 enables the
    // report page, 2024 does not, and a birth at home never enables it.
    QTest::newRow("abroad, report in force") << 1 << "2023" << true;
    QTest::newRow("abroad, before the report") << 1 << "2024" << false;
    QTest::newRow("home") << 0 << "2012" << false;
}

void tst_Narodenie::kindAndMigrationReport()
{
    QFETCH(int, kind);
    QFETCH(QString, odRoku);
    QFETCH(bool, obyv);
    m_fixture->dm->Obyv512_Od = odRoku;
    auto w = open();
    typeChild(*w, QStringLiteral("230105"), QStringLiteral("0004"));
    w->AComboBoxTypNarod->setCurrentIndex(kind);
    if (kind == 1) {
        QVERIFY(w->PanelDatPrihl->isEnabled());
        QVERIFY(!w->frDatum1->EditDadozDatum->isReadOnly());
        // For a birth abroad the registration date becomes editable and starts at today's date.
        QCOMPARE(w->frDatum1->EditDadozDatum->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        w->frMiestoNar1->EditDadozMiestoNar->setText(QStringLiteral("Viedeň"));
        w->frMiestoNar1->EditDadozStatNar->setText(QStringLiteral("Rakúsko"));
        w->frDatum1->EditDadozDatum->setText(QStringLiteral("01.02.2023"));
    }
    next(*w);
    QCOMPARE(m_dialogs->errors, QStringList());
    // The report page's enabled state is decided when Next leaves the child's page.
    QCOMPARE(w->isPageEnabled(w->indexOf(w->JvWzrdIntrPageDovod)), obyv);
    typeMother(*w, QStringLiteral("905115"), QStringLiteral("0009"));
    next(*w);
    // Two presses lead from the parents' page through the notes page to either the report page or
    // the recapitulation.
    next(*w);
    QCOMPARE(current(*w), obyv ? w->JvWzrdIntrPageDovod : w->JvWizardRekap);
    if (kind == 1) {
        // The Slovak Republic as the state of birth returns the kind to a birth at home.
        w->setCurrentIndex(w->indexOf(w->JvWizardRCMeno));
        w->frMiestoNar1->EditDadozStatNar->setText(QStringLiteral("Slovenská republika"));
        w->frMiestoNar1->EditDadozStatNar->setFocus();
        // Tab leaves the state field, and leaving it applies the state entered there to the kind
        // of birth.
        QTest::keyClick(w->frMiestoNar1->EditDadozStatNar, Qt::Key_Tab);
        QCOMPARE(w->AComboBoxTypNarod->currentIndex(), 0);
        QVERIFY(!w->PanelDatPrihl->isEnabled());
        // Back at a birth at home, the registration date returns to the birth date 05.01.2023.
        QCOMPARE(w->frDatum1->EditDadozDatum->text(), QStringLiteral("05.01.2023"));
    }
    // Restored so later tests see the year initTestCase set.
    m_fixture->dm->Obyv512_Od = QStringLiteral("2012");
}

void tst_Narodenie::sexFollowsTheNumber()
{
    auto w = open();
    // The child's number selects "žena" in the sex combo.
    typeChild(*w, QStringLiteral("235105"), QStringLiteral("0009"));
    QCOMPARE(w->AComboBoxPohlavie->currentText(), QStringLiteral("žena"));
    // Choosing another item does not change the sex, which stays as the number gave it. The combo
    // also cannot be reached with Tab.
    w->AComboBoxPohlavie->setCurrentIndex(0);
    QCOMPARE(w->AComboBoxPohlavie->currentText(), QStringLiteral("žena"));
    QCOMPARE(w->AComboBoxPohlavie->focusPolicy() & Qt::TabFocus, 0);
}

void tst_Narodenie::fromResidentsList()
{
    TfTP list;
    // The list shows the TP residents with 800115 as its row, the person from whom the birth is
    // started.
    showResidentsListOn(list, QStringLiteral("TP"), QStringLiteral("800115"));
    QVERIFY(list.mnuNarod->isVisible());
    bool shown = false;
    // Only the birth wizard is inspected; every dialog is answered with 0 instead of running
    // modally.
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfNarodenie *>(d);
        if (!w)
            return 0;
        shown = true;
        // The checks run in an immediately invoked void lambda because QCOMPARE returns on
        // failure, which an int-returning hook could not do.
        [&] {
            QCOMPARE(w->currentIndex(), 1);
            QCOMPARE(w->frRodicia1->EditDadozRC1->text() + w->frRodicia1->EditDadozMeno->text(), QStringLiteral("800115Ján"));
            // The wizard opens on page 1 with Ján as the first parent and his wife Eva, taken from
            // his register row, as the second parent, and with the child's number empty.
            QCOMPARE(w->frRodicia2->EditDadozRC1->text() + w->frRodicia2->EditDadozMeno->text(), QStringLiteral("856201Eva"));
            // Both looked up: names from the register, locked.
            QVERIFY(w->frRodicia2->EditDadozMeno->isReadOnly());
            QCOMPARE(w->frRC1->EditDadozRC1->text(), QString());
        }();
        return 0;
    });
    list.mnuNarod->trigger();
    QVERIFY(shown);
}

// Creates the application and runs every private slot of tst_Narodenie, including the one defined
// below.
QTEST_MAIN(tst_Narodenie)
void tst_Narodenie::escapeAndEmptyOrientationNumber()
{
    // Esc on the welcome page asks like the other wizards; No keeps the wizard.
    auto w = std::make_unique<TfNarodenie>();
    w->show();
    QApplication::setActiveWindow(w.get());
    QCOMPARE(current(*w), w->JvWizardUvod);
    m_dialogs->answer = QMessageBox::No;
    // Esc on the welcome page asks the same close question as the other wizards; answering No
    // keeps the wizard open.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QCOMPARE(m_dialogs->questions, QStringList{"Zatvoriť okno sprievodcu?"});
    QVERIFY(w->isVisible());
    m_dialogs->answer = QMessageBox::Yes;

    // The mother's address has no orientation number: the recapitulation shows none, not 0.
    exec("UPDATE adresy SET cisorien = NULL WHERE idadresa = 2");
    // Leaves the welcome page before the child is typed.
    next(*w);
    typeChild(*w, QStringLiteral("230105"), QStringLiteral("0004"));
    next(*w);
    typeMother(*w, QStringLiteral("905115"), QStringLiteral("0009"));
    next(*w);
    next(*w);
    // The values are read before the orientation number is restored, so the restore runs even if a
    // later comparison fails and returns early.
    const QString shown = w->PanelCisOrien->text();
    const QWidget *page = current(*w);
    exec("UPDATE adresy SET cisorien = 7 WHERE idadresa = 2");
    QCOMPARE(page, w->JvWizardRekap);
    QCOMPARE(shown.trimmed(), QString());
    // Only the orientation number disappears; the house number 13 is still shown.
    QCOMPARE(w->PanelCisDomu->text().trimmed(), QStringLiteral("13"));
}

#include "tst_Narodenie.moc"
