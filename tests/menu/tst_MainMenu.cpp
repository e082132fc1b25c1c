/*
 * Drives the main menu of a logged-in test municipality through QtTest: each test sets rights,
 * election data or connection state on the shared data module and main form, triggers menu
 * actions, and checks enabled states, opened dialogs, help URLs and recorded message boxes. Modal
 * dialogs never block, because ModalRunner's hook receives each dialog, records what the menu had
 * set up for it, and rejects it. Message boxes are recorded by the session's RecordingDialogs,
 * which also supplies a preset answer to questions. The municipality's code-list rows go to the
 * session when it opens, and the register row is rewritten before each test, so a test may change
 * it freely. Order matters: init restores full rights and rebuilds the menu before each test, and
 * cleanup clears the hook and closes any popup the test left open.
 */
#include "AddressTestSupport.h"
#include "HelpPages.h"
#include "MainMenu.h"
#include "MenuCommands.h"
#include "ModalRunner.h"
#include "StartupChecks.h"
#include "TEditDadoz.h"
#include "TSMVersionInfo.h"
#include "TfDBOpen.h"
#include "TfInetVersion.h"
#include "TfOdklGridTPP.h"
#include "TfSkolyCis.h"
#include "TfTP.h"
#include "TfTlacBeznEvid.h"
#include "TfUPSVaR.h"
#include "TfUsersDetail.h"
#include "TfZaloha.h"
#include "TfrDatum.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The main menu of a logged-in municipality: the enabling rules by rights and election dates,
// every item's form with the fields its row sets, the reopen, the inline flows and the help.
class tst_MainMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls initTestCase once before all tests and cleanupTestCase once after them, and
    // init and cleanup around every test function, including each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // Each _data slot fills a table whose rows run the test slot of the same name once each, read
    // there with QFETCH.
    void rights_data();
    void rights();
    void elections_data();
    void elections();
    void itemsOpenTheirForms_data();
    void itemsOpenTheirForms();
    void closingAListReopensTheMenuOnItsItem();
    void districtRulesOfATown();
    void helpOnItemsAndForms();
    void changedConnectionLogsOut();
    void withoutMunicipality();
    void menusOpenFromTheKeyboard();

private:
    // Finds a menu action by object name, so data rows can name items as plain strings.
    QAction *action(const QString &name) const;
    // Closes every open popup, so the next step starts with no menu shown.
    void closeMenus();

    // Temporary root for the whole run; it must outlive the session that works inside it.
    QTemporaryDir m_root;
    // Holds the logged-in connection and the form, data module and dialog recorder that the
    // pointers below borrow.
    AddressTestSession m_session;
    // Borrowed from m_session in initTestCase; none of these pointers is deleted here.
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    // The menu singleton whose commands are installed once in initTestCase.
    MainMenu *m_menu = nullptr;
    // Records error, info, warning and question boxes with their titles, and supplies the answer
    // returned to questions.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// Municipality code used for the session, the code-list row and the register row; all three must
// agree.
const QString kObec = QStringLiteral("524349");

// The delete comes first so a row left by an aborted run cannot clash with the insert;
// cleanupTestCase runs only this first statement to remove the row again.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '524349'",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524349', 'Menovo', '512', '5', '2')",
};

// Run by init before every test: all ocu rows are dropped and one is added with okrskydef 1, so a
// test that lowers it, as districtRulesOfATown does, cannot affect the next.
const QStringList kRegister{
    "DELETE FROM ocu",
    "INSERT INTO ocu(kodobce, okrskydef, mensiny, udrzba) VALUES ('524349', 1, false, false)",
};

// Birth year of people turning 18 this year; the expected range of the miBranci print is built
// from it.
QString yyyy18()
{
    return QString::number(QDate::currentDate().year() - 18);
}

// What the form's row sets, as one line.
QString members(QDialog *d)
{
    // Each dialog class inspected here adds its own field group; a dialog of any other class
    // yields an empty string, which is what rows without members expect.
    QStringList m;
    if (auto *f = dynamic_cast<TfTP *>(d))
        m << QStringLiteral("DruhPob=") + f->DruhPob;
    if (auto *f = dynamic_cast<TfOdklGridTPP *>(d))
        m << QStringLiteral("DruhPob=") + f->DruhPob;
    // Prints 1 only when the form holds a non-empty file version equal to the program's own; an
    // empty version prints 0 even if the program's is empty too.
    if (auto *f = dynamic_cast<TfInetVersion *>(d))
        m << QStringLiteral("verzia=%1").arg(!f->FileVersion.isEmpty() && f->FileVersion == fDM->SMVersionInfo1().FileVersion());
    // Page index, visibility of tabs 0 and 1, and the help keyword, for example 0/1/0/Zálohovanie
    // for the backup showing only its first tab.
    if (auto *f = dynamic_cast<TfZaloha *>(d))
        m << QStringLiteral("strana=%1/%2/%3/%4")
                 .arg(f->pgcAO->currentIndex())
                 .arg(f->pgcAO->isTabVisible(0))
                 .arg(f->pgcAO->isTabVisible(1))
                 .arg(d->property("helpKeyword").toString());
    // State and the user name in the edit box, for example Stav=2/adssys for the password change
    // of the current user.
    if (auto *f = dynamic_cast<TfUsersDetail *>(d))
        m << QStringLiteral("Stav=%1/%2").arg(f->Stav).arg(f->EditDadozUsername->text());
    // Day and month ids, the two flags, both birth-date texts joined by a dash, the jubilee check
    // and the name-day memo; with both dates empty the range prints as a lone dash, as in Den=0.0
    // Branci=0 Jubilanti=1 - jub=1 meniny=.
    if (auto *f = dynamic_cast<TfTlacBeznEvid *>(d))
        m << QStringLiteral("Den=%1.%2 Branci=%3 Jubilanti=%4 %5-%6 jub=%7 meniny=%8")
                 .arg(f->DenId)
                 .arg(f->MesId)
                 .arg(f->Branci)
                 .arg(f->Jubilanti)
                 .arg(f->frDatumNarod_Od->EditDadozDatum->text(), f->frDatumNarod_Do->EditDadozDatum->text())
                 .arg(f->chkJubVyb->isChecked())
                 .arg(f->MemoMeniny->toPlainText());
    // With empty From and RC fields the group reads From= RC=, as the miUPSVaR row expects.
    if (auto *f = dynamic_cast<TfUPSVaR *>(d))
        m << QStringLiteral("From=%1 RC=%2%3").arg(f->From, f->RC1, f->RC2);
    if (auto *f = dynamic_cast<TfSkolyCis *>(d))
        m << QStringLiteral("SkolyIndex=%1 SkoNazT=%2").arg(f->SkolyIndex).arg(f->SkoNazT);
    return m.join(QLatin1Char(' '));
}

// Snapshot taken inside the modal hook, while the dialog is up, of the dialog and of the shared
// state the menu set before showing it.
struct Opened
{
    QString className, title, members;
    // Zero when the dialog has no helpContext property, since toInt on an invalid variant gives 0.
    int help = 0;
    bool btnOk = true;
    int okrsok = -1;
    bool meniny = false;
};

} // namespace

void tst_MainMenu::initTestCase()
{
    // Prepares the temporary root before the session opens; m_root keeps it alive for the whole
    // run.
    TestSupport::useFreshRoot(m_root);
    QString error;
    // Opens the connection for kObec with the code-list statements; the error text, if any,
    // becomes the failure message.
    QVERIFY2(m_session.open(kObec, kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_form = m_session.form;
    m_dialogs = m_session.dialogs;
    m_menu = MainMenu::instance();
    QVERIFY(m_menu);
    // Commands are installed once; every later trigger goes through them.
    MenuCommands::install(*m_menu);
    // This opener reports success without starting a browser, so help commands never leave the
    // test; helpOnItemsAndForms swaps in its own openers and restores this one.
    HelpPages::setOpener([](const QUrl &) { return true; });
    m_form->show();
    // The form must be exposed before menus can pop up from its menu bar or receive key clicks.
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void tst_MainMenu::cleanupTestCase()
{
    // Cleared first so no hook outlives the tests while the session closes.
    ModalRunner::setHook({});
    m_session.close(kObec);
    QString error;
    // Only the delete statement, removing the municipality row the run added; its error is not
    // checked.
    AddressTestSession::exec(kCodeLists.mid(0, 1), &error);
}

void tst_MainMenu::init()
{
    QString error;
    // Restores the single register row before every test.
    QVERIFY2(m_session.run(kRegister, &error), qPrintable(error));
    // Every test starts as the Menovo municipality with the edit right and all user flags set,
    // then narrows what it checks.
    m_dm->DetailId = kObec;
    m_dm->DetailNazov = QStringLiteral("Menovo");
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailIdKr = QStringLiteral("5");
    m_dm->DetailEdit = true;
    m_dm->FirstLogin = false;
    m_form->User_IsAdmin = true;
    m_form->User_IsBackup = true;
    m_form->User_isPower = true;
    m_form->User_isPublic = true;
    m_form->Predlohy = true;
    m_form->Current_User = QStringLiteral("adssys");
    // Rebuilds the menu from the flags just set; without it the states left by the previous test
    // would remain.
    m_form->SetMainMenu();
    m_dialogs->errors.clear();
    m_dialogs->infos.clear();
    m_dialogs->questions.clear();
    // Questions are answered No unless a test says otherwise, so no recorded question ends the
    // connection by default.
    m_dialogs->answer = QMessageBox::No;
}

void tst_MainMenu::cleanup()
{
    // Removes a hook that may capture locals of the finished test by reference, which would dangle
    // otherwise.
    ModalRunner::setHook({});
    closeMenus();
}

QAction *tst_MainMenu::action(const QString &name) const
{
    // Plain items are searched first; the two submenus are matched by their own name and returned
    // through their menu actions.
    for (QAction *a : m_menu->items())
        if (a->objectName() == name)
            return a;
    for (QMenu *m : {m_menu->miPrihlasenie, m_menu->miOdhlasenie})
        if (m->objectName() == name)
            return m->menuAction();
    // Null for an unknown name; itemsOpenTheirForms fails on it with the name as message.
    return nullptr;
}

void tst_MainMenu::closeMenus()
{
    // Lets popups opened by a queued reopen appear before they are looked for.
    QCoreApplication::processEvents();
    // Loops because closing a submenu can leave its parent as the active popup.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // Delivers the close events so the menu bar is idle when the next step begins.
    QCoreApplication::processEvents();
}

void tst_MainMenu::rights_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("eventsAndMaintenance");
    QTest::addColumn<bool>("passwordChange");
    QTest::addColumn<bool>("userAdministration");
    // A view-only user keeps the password change but has no event or maintenance items and no user
    // administration.
    QTest::newRow("view only") << false << false << "referent" << false << true << false;
    // An admin named Admin gets events, maintenance and user administration but no password
    // change.
    QTest::newRow("Admin") << true << true << "Admin" << true << false << true;
    // The name is in lower case with surrounding spaces, and the row expects the password change
    // hidden along with everything else.
    QTest::newRow("PUBLIC") << false << false << " public " << false << false << false;
}

void tst_MainMenu::rights()
{
    QFETCH(bool, edit);
    QFETCH(bool, admin);
    QFETCH(QString, user);
    m_dm->DetailEdit = edit;
    m_form->User_isPower = edit;
    m_form->User_IsAdmin = admin;
    m_form->Current_User = user;
    // The enabling rules run in these click handlers, so both are called before any state is read.
    m_menu->SluzbyClick();
    m_menu->BeznaEvidenciaClick();
    QFETCH(bool, eventsAndMaintenance);
    QCOMPARE(m_menu->miUdrzba->isEnabled(), eventsAndMaintenance);
    // Event items follow the same flag as maintenance, the two submenus through their menu
    // actions.
    for (QAction *a : {m_menu->miNarodenie, m_menu->miPrihlasenie->menuAction(), m_menu->miSobasRozvod,
                       m_menu->miOdhlasenie->menuAction()})
        QCOMPARE(a->isEnabled(), eventsAndMaintenance);
    // Permanent residence stays enabled in every row, even without the edit right.
    QVERIFY(m_menu->miTrvalyPobyt->isEnabled());
    QFETCH(bool, passwordChange);
    // Visibility and enabled state must both match, so the item is never shown disabled nor hidden
    // while enabled.
    QCOMPARE(m_menu->miZmenaHesla->isVisible(), passwordChange);
    QCOMPARE(m_menu->miZmenaHesla->isEnabled(), passwordChange);
    QFETCH(bool, userAdministration);
    QCOMPARE(m_menu->miSpravaPouzivatelov->isVisible(), userAdministration);
    // The view right governs Parametre but its basic settings.
    m_form->User_isPublic = false;
    m_menu->ParametreClick();
    QVERIFY(m_menu->miZakladneNastavenie->isEnabled());
    QVERIFY(!m_menu->miUlice->isEnabled());
    QVERIFY(!m_menu->miOkrskyPravidla->isEnabled());
}

void tst_MainMenu::elections_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("prez2k");
    QTest::addColumn<int>("days");   // the election date from today
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("enabled");   // Parametre, Zoznam, Voliči bez adresy, Oznámenia, Preukazy
    // Each character of enabled is one of the five actions read in elections, 1 for enabled; for
    // kind 1 a day ago only miParametreVolieb and miHlasovaciePreukazy stay enabled.
    QTest::newRow("kind 1 yesterday") << 1 << false << -1 << true << "10001";
    // Kind 4 with a second round tomorrow enables all five but miVolebneOznamenia.
    QTest::newRow("kind 4, second round tomorrow") << 4 << true << 1 << true << "11101";
    QTest::newRow("kind 2 today") << 2 << false << 0 << true << "11111";
    QTest::newRow("no kind") << 0 << false << 5 << true << "10000";
    // Without the edit right all five are disabled even with a date ahead.
    QTest::newRow("no edit right") << 2 << false << 5 << false << "00000";
    // 999 means no date: elections writes an empty Datum_Volieb, which leaves only
    // miParametreVolieb enabled.
    QTest::newRow("no date") << 2 << false << 999 << true << "10000";
}

void tst_MainMenu::elections()
{
    QFETCH(int, kind);
    QFETCH(bool, prez2k);
    QFETCH(int, days);
    QFETCH(bool, edit);
    QFETCH(QString, enabled);
    m_dm->DetailEdit = edit;
    m_form->Druh_Volieb = kind;
    m_form->Prez2k = prez2k;
    // Counted from today and written as dd.MM.yyyy, so each row keeps its distance to the election
    // whenever the test runs.
    m_form->Datum_Volieb = days == 999 ? QString() : QDate::currentDate().addDays(days).toString(QStringLiteral("dd.MM.yyyy"));
    // The rule runs when the menu opens.
    m_form->menuBar()->setActiveAction(m_form->miVolby->menuAction());
    // Waits until the menu is shown, as the rule only runs on opening.
    QTRY_VERIFY(m_form->miVolby->isVisible());
    QString got;
    // Builds the five-character string in the order of the enabled column.
    for (QAction *a : {m_menu->miParametreVolieb, m_menu->miZoznamVolicov, m_menu->miVoliciBezAdresy,
                       m_menu->miVolebneOznamenia, m_menu->miHlasovaciePreukazy})
        got += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(got, enabled);
    // miVolebneMiestnosti and miCudzinci stay enabled in every row.
    QVERIFY(m_menu->miVolebneMiestnosti->isEnabled());
    QVERIFY(m_menu->miCudzinci->isEnabled());
}

void tst_MainMenu::itemsOpenTheirForms_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");      // empty: the form's own
    QTest::addColumn<QString>("members");
    QTest::addColumn<bool>("btnOkCleared");
    QTest::addColumn<bool>("okrsokCleared");
    QTest::addColumn<bool>("meniny");        // the name-day buttons stay enabled
    QTest::addColumn<int>("help");

    const QDate today = QDate::currentDate();
    // The expected ids are today's day and month minus one: for day 15 and month 3 this gives
    // Den=14.2.
    const QString den = QStringLiteral("Den=%1.%2 ").arg(today.day() - 1).arg(today.month() - 1);
    // The miBranci row expects the whole year of yyyy18, from 01.01 to 31.12, and only the Branci
    // flag.
    const QString branci = den + QStringLiteral("Branci=1 Jubilanti=0 01.01.%1-31.12.%1 jub=0 meniny=").arg(yyyy18());
    // Defaults: nothing cleared, name-day buttons disabled while the form is up, and help not
    // checked (-1).
    auto row = [](const char *item, const char *cls, const QString &title = {}, const QString &members = {},
                  bool ok = false, bool okrsok = false, bool meniny = false, int help = -1) {
        QTest::newRow(item) << QString::fromLatin1(item) << QString::fromLatin1(cls) << title << members << ok
                            << okrsok << meniny << help;
    };
    row("miVerzia", "TAboutForm", {}, {}, false, false, false, 11100);
    // verzia=1 means the version form received the program's own file version.
    row("miKontrolaAktualizacii", "TfInetVersion", {}, "verzia=1");
    row("miFiskor", "TfExp4Dane", {}, {}, false, false, true, 11300);
    row("miVyhladavanie", "TfKtoToJe", {}, {}, false, false, true);
    // Backup and restore share TfZaloha: backup shows page 0 with only tab 0, restore page 1 with
    // only tab 1, each with its own help keyword.
    row("miZalohovanie", "TfZaloha", {}, "strana=0/1/0/Zálohovanie", false, false, false, 11400);
    row("miObnova", "TfZaloha", {}, "strana=1/0/1/Obnova údajov");
    row("miSpravaPouzivatelov", "TfUsersGrid", {}, {}, true, true);
    // The password change opens the user detail on the current user adssys with Stav 2 and clears
    // btn_OK.
    row("miZmenaHesla", "TfUsersDetail", "Zmena hesla", "Stav=2/adssys", true);
    row("miNarodenie", "TfNarodenie", {}, {}, false, false, false, 12100);
    row("miPrihlTP", "TfPrihlasenieTP");
    row("miPrihlPP", "TfPrihlaseniePP");
    row("miPrihlZP", "TfPrihlasenieZP");
    row("miSobasRozvod", "TfSobasRozvod");
    row("miOdhlTP", "TfOdhlasenieTP", {}, {}, false, false, false, 12600);
    row("miOdhlPP", "TfOdhlaseniePP", {}, {}, false, false, false, 12700);
    row("miOdhlZP", "TfOdhlasenieZP", {}, {}, false, false, false, 12800);
    // The three residence lists share TfTP and differ only in DruhPob, title and help.
    row("miTrvalyPobyt", "TfTP", "Trvalý pobyt v obci", "DruhPob=TP", true);
    row("miPrechodnyPobyt", "TfTP", "Prechodný pobyt v obci", "DruhPob=PP", true);
    row("miPobytZahranicie", "TfTP", "Prechodný pobyt v zahraničí", "DruhPob=ZP", true, false, false, 12970);
    row("miOdklTP", "TfOdklGridTPP", "Odhlásení občania z trvalého pobytu", "DruhPob=TP", true);
    row("miOdklUM", "TfOdklGridUM", "Odkladacia evidencia zomrelých", {}, true);
    row("miOdklPP", "TfOdklGridTPP", "Ukončené prechodné pobyty v obci", "DruhPob=PP", true);
    row("miOdklZP", "TfOdklGridZP", "Odkladacia evidencia - Ukončené pobyty v zahraničí", {}, true);
    row("miVolebneMiestnosti", "TfOkrsky", "Volebné okrsky, volebné miestnosti", {}, true, true);
    row("miParametreVolieb", "TfVolbyParam", "Parametre volieb, referenda", {}, true, true);
    row("miZoznamVolicov", "TfZoznamVolicov", "Tlač zoznamu voličov", {}, true, true);
    // The direct prints show the print dialog (templates may be edited).
    row("miVoliciBezAdresy", "TfDadozForm", "Zoznam voličov na trvalom pobyte len na obci", {}, false, false, true,
        15600);
    row("miVolebneOznamenia", "TfVOznamenia");
    row("miHlasovaciePreukazy", "TfVPreukazGrid", {}, {}, true, true, false, 14500);
    row("miCudzinci", "TfcTP", "Cudzinci na trvalom pobyte", {}, true);
    // The population list disables the name-day buttons itself while it is open; the menu leaves them.
    row("miBeznaEvidenciaVyber", "TfTlacBeznEvid", {}, den + QStringLiteral("Branci=0 Jubilanti=0 - jub=0 meniny="), false,
        false, false, 15100);
    row("miPrehladZmien", "TfHlasenieZmien");
    row("miDomoveZoznamy", "TfDomoveZoznamy");
    row("miUPSVaR", "TfUPSVaR", {}, "From= RC=");
    row("miPocetPodlaDomov", "TfDadozForm", "Prehľad o počte obyvateľov podľa domov", {}, false, false, true, 15000);
    row("miObyv512", "TfTlacObyv");
    row("miZrusenieTP", "TfTlacZrusenieTP");
    row("miJednoMeno", "TfTlacJednoMeno");
    row("miTpPp", "TfDadozForm", "Trvalý aj prechodný pobyt v obci", {}, false, false, true, 15000);
    row("miStalyZoznam", "TfDadozForm", "Stály zoznam voličov", {}, false, false, true, 15600);
    row("miBranci", "TfTlacBeznEvid", {}, branci);
    // The jubilee print has day and month ids 0 and no dates, unlike miBeznaEvidenciaVyber, which
    // gets today's ids.
    row("miJubilanti", "TfTlacBeznEvid", {}, QStringLiteral("Den=0.0 Branci=0 Jubilanti=1 - jub=1 meniny="), false, false,
        false);
    row("miNarodnost", "TfTlacNarodnost");
    row("miPocetVek", "TfTlacPocetVekKuDnu", "Počet a priemerný vek obyvateľov", {}, false, false, false, 15700);
    row("miSkolskaDochadzka", "TfTlacSkoDKuDnu", "Evidencia povinnej školskej dochádzky");
    row("miZakladneNastavenie", "TfoObci", {}, {}, true, false, false, 16100);
    row("miCastiObce", "TfCastiObceGrid", {}, {}, true);
    row("miUlice", "TfUliceGrid", {}, {}, true, false, false, 16300);
    row("miAdresy", "TfAdresyZozn", {}, {}, true);
    row("miObecnyUrad", "TfOcU", "Obecný úrad", {}, true);
    row("miOkrskyPravidla", "TfOkrDef", {}, {}, true);
    row("miKraje", "TfKraje", {}, {}, true);
    row("miOkresy", "TfOkresy", {}, {}, true);
    row("miObce", "TfObce", {}, {}, true);
    row("miKatUz", "TfKatUz", {}, {}, true);
    row("miStatyOSN", "TfStatyOSN", {}, {}, true);
    // Both SkolyIndex and SkoNazT read 0, the latter as set in itemsOpenTheirForms before the
    // trigger.
    row("miSkoly", "TfSkolyCis", {}, "SkolyIndex=0 SkoNazT=0", true, false, false, 17000);
}

void tst_MainMenu::itemsOpenTheirForms()
{
    QFETCH(QString, item);
    QAction *a = action(item);
    QVERIFY2(a, qPrintable(item));
    // The action must have a command installed, not merely exist.
    QVERIFY(m_menu->hasCommand(a));

    // The name-day panel with days: its buttons are enabled before the command.
    m_form->PanelPodMeninyBtn->show();
    // With days present EnableMeninyButtons enables the buttons, so a disabled state seen in the
    // dialog comes from the command.
    m_form->meninyDayCount = 3;
    m_form->EnableMeninyButtons();
    // Non-default values a command may clear: btn_OK to false and Current_Okrsok to 0; SkoNazT is
    // the value the miSkoly row expects.
    m_dm->btn_OK = true;
    m_dm->Current_Okrsok = 7;
    m_dm->SkoNazT = 0;

    QList<Opened> opened;
    // Captures by reference, so cleanup must remove it before opened goes out of scope.
    ModalRunner::setHook([&](QDialog *d) {
        Opened o;
        o.className = QString::fromLatin1(d->metaObject()->className());
        o.title = d->windowTitle();
        o.members = members(d);
        o.help = d->property("helpContext").toInt();
        o.btnOk = fDM->btn_OK;
        o.okrsok = fDM->Current_Okrsok;
        // btnPrev stands for the name-day buttons; its state is read while the dialog is up.
        o.meniny = m_form->btnPrev->isEnabled();
        opened << o;
        // Closes the dialog at once so trigger returns without user input.
        d->done(QDialog::Rejected);
        return int(QDialog::Rejected);
    });
    m_menu->trigger(a);
    // Read right after the command returns, before the panel is hidden.
    const bool afterwards = m_form->btnCloseMeniny->isEnabled();
    closeMenus();
    m_form->PanelPodMeninyBtn->hide();

    // Any error box fails the row even if a form opened; the messages become the failure text.
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    // Exactly one dialog: a command that opens a second modal one fails here.
    QCOMPARE(opened.size(), 1);
    const Opened &o = opened.first();
    QFETCH(QString, className);
    QCOMPARE(o.className, className);
    QFETCH(QString, title);
    // An empty title in the row leaves the form's own title unchecked.
    if (!title.isEmpty())
        QCOMPARE(o.title, title);
    QFETCH(QString, members);
    QCOMPARE(o.members, members);
    QFETCH(bool, btnOkCleared);
    // btnOkCleared true expects btn_OK false inside the dialog; false expects it still true as set
    // above.
    QCOMPARE(o.btnOk, !btnOkCleared);
    QFETCH(bool, okrsokCleared);
    // Cleared means 0; otherwise the 7 set above must survive.
    QCOMPARE(o.okrsok, okrsokCleared ? 0 : 7);
    QFETCH(bool, meniny);
    QCOMPARE(o.meniny, meniny);
    QFETCH(int, help);
    // -1 skips the help check; rows give it only where the context is pinned.
    if (help >= 0)
        QCOMPARE(o.help, help);
    // Afterwards the buttons are enabled again.
    QVERIFY(afterwards);
}

void tst_MainMenu::closingAListReopensTheMenuOnItsItem()
{
    // Pairs an item with the menu that must show it active after its list closes.
    struct Case
    {
        QAction *item;
        QMenu *menu;
    };
    // A submenu's item reopens the menu, the submenu and the item.
    const Case cases[] = {{m_menu->miUlice, m_form->miParametre}, {m_menu->miOdhlPP, m_menu->miOdhlasenie}};
    // Rejects at once, as closing the list would.
    ModalRunner::setHook([](QDialog *) { return int(QDialog::Rejected); });
    for (const Case &c : cases) {
        m_menu->trigger(c.item);
        // The reopen is not immediate, so QTRY polls until the menu shows and its active action is
        // the item.
        QTRY_VERIFY(c.menu->isVisible());
        QTRY_COMPARE(c.menu->activeAction(), c.item);
        closeMenus();
    }
    // After the loop nothing of miParametre remains open, so the next check starts from a closed
    // menu.
    QTRY_VERIFY(!m_form->miParametre->isVisible());

    // Rows that do not reopen.
    m_menu->trigger(m_menu->miSpravaPouzivatelov);
    // Gives a queued reopen time to happen before asserting that none did.
    QTest::qWait(50);
    QVERIFY(!QApplication::activePopupWidget());
}

void tst_MainMenu::districtRulesOfATown()
{
    QString error;
    // okrskydef 0 with statut Mesto makes the district rules command report in a box instead of
    // opening its form.
    QVERIFY2(m_session.run({QStringLiteral("UPDATE ocu SET okrskydef = 0")}, &error), qPrintable(error));
    m_dm->DetailStatut = QStringLiteral("Mesto");
    bool formOpened = false;
    ModalRunner::setHook([&](QDialog *) {
        formOpened = true;
        return int(QDialog::Rejected);
    });
    // Log row count before the trigger, so only lines written by it are read.
    const int line = m_form->logModel()->rowCount();
    m_menu->trigger(m_menu->miOkrskyPravidla);
    const QString text = QStringLiteral("Podľa nastavených parametrov /Základné nastavenie/ celé mesto patrí do jedného okrsku.");
    QVERIFY(!formOpened);
    QCOMPARE(m_dialogs->infos, QStringList{text});
    // The log line joins the opening message and the info text with no separator.
    QCOMPARE(m_session.logSince(line).value(0), QStringLiteral("Otváram definičný súbor volebných okrskov...") + text);
    // The data module takes the 0 from the register row.
    QCOMPARE(m_dm->OkrskyDef, 0);
}

void tst_MainMenu::helpOnItemsAndForms()
{
    QList<QUrl> urls;
    // Collects every URL instead of opening it, so each F1 press can be counted.
    HelpPages::setOpener([&urls](const QUrl &u) {
        urls << u;
        return true;
    });
    // F1 on the highlighted "Ulice" of the open Parametre menu.
    m_form->menuBar()->setActiveAction(m_form->miParametre->menuAction());
    QTRY_VERIFY(m_form->miParametre->isVisible());
    // Highlights the item without triggering it, so F1 asks for its help.
    m_form->miParametre->setActiveAction(m_menu->miUlice);
    QTest::keyClick(m_form->miParametre, Qt::Key_F1);
    QCOMPARE(urls.size(), 1);
    // The fragment carries miUlice's help context, the same 16300 its itemsOpenTheirForms row
    // expects.
    QCOMPARE(urls.first().fragment(), QStringLiteral("kontext-16300"));
    // The help is a local file that must exist.
    QVERIFY(QFileInfo::exists(urls.first().toLocalFile()));
    closeMenus();

    // F1 in a form opened by a command: the item's section.
    ModalRunner::setHook([](QDialog *d) {
        // Shown so the key click reaches the dialog's own F1 handling.
        d->show();
        QTest::keyClick(d, Qt::Key_F1);
        return int(QDialog::Rejected);
    });
    m_menu->trigger(m_menu->miPrehladZmien);
    closeMenus();
    QCOMPARE(urls.size(), 2);
    // The form gets the help context of the item that opened it.
    QCOMPARE(urls.last().fragment(), QStringLiteral("kontext-15200"));

    // F1 in a wizard: its own page, the one its help button opens.
    for (QAction *a : {m_menu->miNarodenie, m_menu->miPrihlTP, m_menu->miPrihlPP, m_menu->miPrihlZP,
                       m_menu->miSobasRozvod, m_menu->miOdhlTP, m_menu->miOdhlPP, m_menu->miOdhlZP}) {
        // Each wizard must add exactly one URL.
        const qsizetype before = urls.size();
        m_menu->trigger(a);
        closeMenus();
        QCOMPARE(urls.size(), before + 1);
        const QString file = urls.last().toLocalFile();
        // The page must be the wizard's own file, not the one excluded by name, and must exist.
        QVERIFY2(QFileInfo(file).fileName() != QLatin1String("Lindar.html") && QFileInfo::exists(file),
                 qPrintable(a->objectName() + QLatin1Char(' ') + file));
    }

    // Every help context of the menu has its section in the page.
    QFile page(urls.first().toLocalFile());
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // Adds the top menus, the miPrihlasenie submenu and miKoniec to the items, so their contexts
    // are checked too.
    QList<QAction *> all = m_menu->items();
    for (QMenu *m : m_form->topMenus())
        all << m->menuAction();
    all << m_menu->miPrihlasenie->menuAction() << m_form->miKoniec;
    for (QAction *a : all) {
        const int context = a->property("helpContext").toInt();
        // Actions without a context, or with 0, need no section.
        if (context > 0)
            QVERIFY2(html.contains(QStringLiteral("id=\"kontext-%1\"").arg(context)), qPrintable(a->objectName()));
    }
    m_menu->SluzbyClick();
    // The help item is enabled once SluzbyClick has run the rules.
    QVERIFY(m_menu->miPomocnik->isEnabled());

    // No browser opens the page: "Pomocník" says so in a box of the main window.
    HelpPages::setOpener([](const QUrl &) { return false; });
    // Cleared so only the warning from this trigger is compared.
    m_dialogs->warnings.clear();
    m_dialogs->titles.clear();
    m_menu->trigger(m_menu->miPomocnik);
    QCOMPARE(m_dialogs->warnings, QStringList{HelpPages::noBrowserMessage(MainMenu::helpUrl(0))});
    QVERIFY2(m_dialogs->warnings.first().startsWith(QStringLiteral("Stránku pomocníka ")), qPrintable(m_dialogs->warnings.first()));
    // The warning box is titled with the main window's title.
    QCOMPARE(m_dialogs->titles, QStringList{m_form->windowTitle()});
    // Restores the opener installed in initTestCase for the following tests.
    HelpPages::setOpener([](const QUrl &) { return true; });
}

void tst_MainMenu::changedConnectionLogsOut()
{
    // The chain after the first login only disconnects: it neither checks nor shows the login.
    StartupChecks checks(*m_form, ProgramIdentity::fromVersion(m_dm->SMVersionInfo1().FileVersion(),
                                                               m_dm->SMVersionInfo1().FileDatum()));
    int logins = 0;
    // Counts login attempts; the chain after the first login must leave it at 0.
    checks.DBOpen = [&logins] { ++logins; };
    checks.closeRAConnection = [this] { m_dm->RADisconnect(); };
    m_menu->startupChain = [&checks] { checks.LogIn(); };
    // Opening TfoObci flips ConnType between 0 and 1, which is how the settings form is made to
    // change the connection type.
    ModalRunner::setHook([this](QDialog *d) {
        if (QString::fromLatin1(d->metaObject()->className()) == QLatin1String("TfoObci"))
            m_form->ConnType = m_form->ConnType == 0 ? 1 : 0;
        return int(QDialog::Rejected);
    });
    // Saved to restore the connection type after both triggers.
    const int connType = m_form->ConnType;

    // No: the program stays logged in.
    m_dialogs->answer = QMessageBox::No;
    m_menu->trigger(m_menu->miZakladneNastavenie);
    closeMenus();
    const QString question = QStringLiteral("Bol zmenený spôsob pripojenia k databáze !\n"
                                            "Zmeny sa prejavia pri ďalšom prihlásení do databázy.\n"
                                            "Ukončiť aktuálne pripojenie k databáze ?");
    QCOMPARE(m_dialogs->questions.value(0), question);
    // Answer No keeps the connection.
    QVERIFY(m_dm->isRAConnected());

    // Resets ConnType so the second trigger starts from the same value and the hook flips it
    // again.
    m_form->ConnType = connType;
    m_dialogs->questions.clear();
    m_dialogs->answer = QMessageBox::Yes;
    // No closeMenus after this trigger: the check below expects the logout to leave no popup open
    // on its own.
    m_menu->trigger(m_menu->miZakladneNastavenie);
    QCOMPARE(m_dialogs->questions.value(0), question);
    QVERIFY(!m_dm->isRAConnected());
    QVERIFY(!m_dm->isMunicipalityLoggedIn());
    // The chain ran LogIn, but DBOpen was never called.
    QCOMPARE(logins, 0);
    // Event menus are disabled once no municipality is logged in.
    QVERIFY(!m_form->miBeznaEvidencia->menuAction()->isEnabled());
    QTest::qWait(50);
    QVERIFY(!QApplication::activePopupWidget());
    // Undoes the injected chain and reconnects, since later tests need the live connection.
    m_menu->startupChain = {};
    m_form->ConnType = connType;
    m_dm->RAConnect(QStringLiteral("adssys"), Secrets::load().adminPassword);
}

void tst_MainMenu::withoutMunicipality()
{
    // Disconnects and clears rights, then rebuilds the menu as it looks without a logged-in
    // municipality.
    m_dm->RADisconnect();
    m_form->ClearRights();
    m_form->SetMainMenu();
    for (QMenu *m : {m_form->miBeznaEvidencia, m_form->miOdkladaciaEvidencia, m_form->miVolby, m_form->miTlacoveZostavy})
        QVERIFY2(!m->menuAction()->isEnabled(), qPrintable(m->objectName()));
    // miSluzby stays enabled so the login item remains reachable.
    QVERIFY(m_form->miSluzby->menuAction()->isEnabled());
    m_menu->SluzbyClick();
    for (QAction *a : {m_menu->miReindexacia, m_menu->miFiskor, m_menu->miVyhladavanie, m_menu->miZalohovanie,
                       m_menu->miObnova})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    // Login and version stay available without a database.
    QVERIFY(m_menu->miPrihlasenieDB->isEnabled());
    QVERIFY(m_menu->miVerzia->isEnabled());

    // "Prihlásenie do databázy": the start-up chain before the first login dialog, the dialog after it.
    QStringList calls;
    // Both hooks only record the call, so neither the chain nor the dialog does real work.
    m_menu->startupChain = [&calls] { calls << QStringLiteral("chain"); };
    m_form->runLoginDialog = [&calls](TfDBOpen *) {
        calls << QStringLiteral("dialog");
        return int(QDialog::Rejected);
    };
    m_dm->FirstLogin = true;
    m_menu->trigger(m_menu->miPrihlasenieDB);
    // With FirstLogin set, only the start-up chain runs.
    QCOMPARE(calls, QStringList{QStringLiteral("chain")});
    m_dm->FirstLogin = false;
    m_menu->trigger(m_menu->miPrihlasenieDB);
    // Without it, only the login dialog runs.
    QCOMPARE(calls, (QStringList{QStringLiteral("chain"), QStringLiteral("dialog")}));
    m_menu->startupChain = {};
    m_form->runLoginDialog = {};
    // Removes both hooks and reconnects for the tests that follow.
    m_dm->RAConnect(QStringLiteral("adssys"), Secrets::load().adminPassword);
}

// Each menu opens with Alt and its letter and shows its first item's hint in the status bar. With
// LINDAR_MENU_SHOTS set, each open menu is saved there as a picture.
void tst_MainMenu::menusOpenFromTheKeyboard()
{
    // An empty value skips every picture.
    const QString shots = qEnvironmentVariable("LINDAR_MENU_SHOTS");
    // Each top menu with its Alt letter; a letter that is not the menu title's mnemonic would
    // leave the menu closed.
    const QList<QPair<QMenu *, char>> menus{{m_form->miSluzby, 's'},         {m_form->miBeznaEvidencia, 'b'},
                                            {m_form->miOdkladaciaEvidencia, 'o'}, {m_form->miVolby, 'v'},
                                            {m_form->miTlacoveZostavy, 't'}, {m_form->miParametre, 'p'}};
    m_form->activateWindow();
    // The window must be active, or the Alt shortcuts do not reach its menu bar.
    QApplication::setActiveWindow(m_form);
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    for (const auto &[menu, letter] : menus) {
        QTest::keyClick(m_form, letter, Qt::AltModifier);
        QTRY_VERIFY2(menu->isVisible(), qPrintable(menu->objectName()));
        // The first item's hint in status panel 0.
        menu->setActiveAction(menu->actions().first());
        // Polls until the tip has reached panel 0, compared after trimming the panel's text.
        QTRY_COMPARE(m_form->statusPanel(0)->text().trimmed(), menu->actions().first()->statusTip());
        if (!shots.isEmpty()) {
            // Waits for the menu to finish painting before the grab.
            QTest::qWait(300);
            menu->grab().save(shots + QStringLiteral("/") + menu->objectName() + QStringLiteral(".png"));
        }
        closeMenus();
    }
    if (!shots.isEmpty()) {
        m_form->menuBar()->setActiveAction(m_form->miBeznaEvidencia->menuAction());
        QTRY_VERIFY(m_form->miBeznaEvidencia->isVisible());
        m_form->miBeznaEvidencia->setActiveAction(m_menu->miOdhlasenie->menuAction());
        // Places the submenu at the top-right corner of its action in miBeznaEvidencia, beside the
        // highlighted entry.
        m_menu->miOdhlasenie->popup(m_form->miBeznaEvidencia->pos()
                                    + m_form->miBeznaEvidencia->actionGeometry(m_menu->miOdhlasenie->menuAction()).topRight());
        QTest::qWait(300);
        m_menu->miOdhlasenie->grab().save(shots + QStringLiteral("/miOdhlasenie.png"));
        // Also saves the main form itself.
        m_form->grab().save(shots + QStringLiteral("/MainForm.png"));
        closeMenus();
    }
}

// Creates the application the widgets need and runs every test slot.
QTEST_MAIN(tst_MainMenu)
#include "tst_MainMenu.moc"
