/*
 * Builds the main window's menu items, hides each until setCommand installs its command, and runs
 * commands through trigger, which records the item being run and shows any std::exception in an
 * error box. Before a menu opens, the four slots connected to aboutToShow enable items from the
 * login state, user rights and election parameters held by TMainForm and fDM. Help section numbers
 * are stored as a property on items and menus, and an application-wide event filter turns F1 into
 * opening the help page at the highlighted item's, menu's or active form's section.
 */
#include "MainMenu.h"

#include "DateText.h"
#include "DialogService.h"
#include "HelpPages.h"
#include "Kontroly.h"
#include "TMainForm.h"
#include "TMenuItemHint.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace {
// Set by the latest MainMenu constructed and cleared by its destructor only while it is still the
// registered one; instance() returns nullptr before construction and after destruction.
MainMenu *g_instance = nullptr;

// The items whose forms move or read the name-day panel's day.
constexpr const char *kKeepsMeniny = "keepsMeninyButtons";
// Property holding an action's help section number; eventFilter reads it from items and menu
// actions.
constexpr const char *kHelpContext = "helpContext";
} // namespace

MainMenu::MainMenu(TMainForm &form) : QObject(&form), m_form(form)
{
    g_instance = this;
    build();
    connect(m_form.miSluzby, &QMenu::aboutToShow, this, &MainMenu::SluzbyClick);
    connect(m_form.miBeznaEvidencia, &QMenu::aboutToShow, this, &MainMenu::BeznaEvidenciaClick);
    connect(m_form.miVolby, &QMenu::aboutToShow, this, &MainMenu::VolbyClick);
    connect(m_form.miParametre, &QMenu::aboutToShow, this, &MainMenu::ParametreClick);
    // Filtering every object's events lets eventFilter see F1 in menus, the menu bar and any form;
    // with no application object nothing is installed.
    if (qApp)
        qApp->installEventFilter(this);
}

MainMenu::~MainMenu()
{
    if (g_instance == this)
        g_instance = nullptr;
}

MainMenu *MainMenu::instance()
{
    return g_instance;
}

QAction *MainMenu::item(QMenu *menu, const QString &caption, const QString &hint, int help, const char *name)
{
    auto *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setStatusTip(hint);
    // Only positive numbers are stored; an item without one falls back on F1 to its menu's
    // section.
    if (help > 0)
        a->setProperty(kHelpContext, help);
    // Hidden until its command is installed.
    a->setVisible(false);
    // The action is captured so trigger can find its command; m_items keeps every item built, for
    // items().
    connect(a, &QAction::triggered, this, [this, a] { trigger(a); });
    m_items << a;
    return a;
}

QMenu *MainMenu::submenu(QMenu *menu, const QString &caption, const QString &hint, int help, const char *name)
{
    QMenu *m = menu->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    m->menuAction()->setStatusTip(hint);
    // The submenu's own action carries the help number and hint, since that action stands for the
    // submenu in its parent menu.
    m->menuAction()->setProperty(kHelpContext, help);
    // Hovering an action in the submenu hands it to the form's hint item.
    connect(m, &QMenu::hovered, &m_form, [this](QAction *a) { m_form.miHint->DoActivateHint(a); });
    return m;
}

void MainMenu::build()
{
    TMainForm &f = m_form;
    // Section numbers of the top-level menus, used on F1 when a highlighted item has no positive
    // number of its own, and when the menu title itself is highlighted in the menu bar.
    const std::pair<QMenu *, int> contexts[] = {{f.miSluzby, 11000},      {f.miBeznaEvidencia, 12000},
                                                {f.miOdkladaciaEvidencia, 13000}, {f.miVolby, 14000},
                                                {f.miTlacoveZostavy, 15000}, {f.miParametre, 16000}};
    for (const auto &[menu, help] : contexts)
        menu->menuAction()->setProperty(kHelpContext, help);
    f.miKoniec->setProperty(kHelpContext, 10000);

    QMenu *m = f.miSluzby;
    miVerzia = item(m, tr("Verzia"), tr("Informácia o verzii programu..."), 11100, "miVerzia");
    // Help number 0: F1 on this item opens the Služby menu's section 11000.
    miPomocnik = item(m, tr("Pomocník"), tr("Pomocník k programu..."), 0, "miPomocnik");
    miKontrolaAktualizacii = item(m, tr("Kontrola aktualizácií..."),
                                  tr("Kontrola aktualizácií programu na internete..."), 11200, "miKontrolaAktualizacii");
    m->addSeparator();
    // Reindexing and maintenance share 11000, the Služby menu's own section.
    miReindexacia = item(m, tr("Reindexácia databázy..."), tr("Reindexácia databázy..."), 11000, "miReindexacia");
    miUdrzba = item(m, tr("Údržba databázy..."), tr("Údržba tabuliek databázy..."), 11000, "miUdrzba");
    miFiskor = item(m, tr("Súbory pre Fiskor..."), tr("Spojovacie súbory pre Tarvo-DOS (Fiskor)..."), 11300, "miFiskor");
    miVyhladavanie = item(m, tr("Vyhľadávanie v evidencii..."),
                          tr("Vyhľadávanie v bežnej a odkladacej evidencii podľa rôznych kritérií..."), 0,
                          "miVyhladavanie");
    m->addSeparator();
    miZalohovanie = item(m, tr("Zálohovanie údajov"), tr("Vytvorenie bezpečnostnej kópie údajov..."), 11400,
                         "miZalohovanie");
    miObnova = item(m, tr("Obnova údajov"), tr("Obnova údajov z bezpečnostnej kópie..."), 11500, "miObnova");
    m->addSeparator();
    miSpravaPouzivatelov = item(m, tr("Správa používateľov"), tr("Správa používateľov databázy..."), 11700,
                                "miSpravaPouzivatelov");
    miZmenaHesla = item(m, tr("Zmena hesla používateľa"), tr("Zmena hesla prihláseného používateľa..."), 11600,
                        "miZmenaHesla");
    miPrihlasenieDB = item(m, tr("Prihlásenie do databázy"), tr("Prihlásenie do databázy, výber organizácie..."),
                           11800, "miPrihlasenieDB");

    m = f.miBeznaEvidencia;
    miNarodenie = item(m, tr("Narodenie"), tr("Narodenie dieťaťa..."), 12100, "miNarodenie");
    miPrihlasenie = submenu(m, tr("Prihlásenie"), tr("Prihlásenie občana na pobyt..."), 12000, "miPrihlasenie");
    miPrihlTP = item(miPrihlasenie, tr("Trvalý pobyt v obci"), tr("Prihlásenie občana na trvalý pobyt v obci..."),
                     12200, "miPrihlTP");
    miPrihlPP = item(miPrihlasenie, tr("Prechodný pobyt v obci"),
                     tr("Prihlásenie občana na prechodný pobyt v obci..."), 12300, "miPrihlPP");
    miPrihlZP = item(miPrihlasenie, tr("Pobyt v zahraničí"), tr("Prihlásenie občana na prechodný pobyt v zahraničí..."),
                     12400, "miPrihlZP");
    miSobasRozvod = item(m, tr("Sobáš/Rozvod"), tr("Zmena rodinného stavu /sobáš, rozvod/..."), 12500, "miSobasRozvod");
    miOdhlasenie = submenu(m, tr("Odhlásenie"), tr("Odhlásenie občana z pobytu..."), 12000, "miOdhlasenie");
    miOdhlTP = item(miOdhlasenie, tr("Odhlásenie občana z trvalého pobytu"),
                    tr("Sťahovanie, úmrtie, zrušenie trvalého pobytu, strata občianstva..."), 12600, "miOdhlTP");
    miOdhlPP = item(miOdhlasenie, tr("Ukončenie prechodného pobytu"), tr("Ukončenie prechodného pobytu občana v obci..."),
                    12700, "miOdhlPP");
    miOdhlZP = item(miOdhlasenie, tr("Ukončenie pobytu v zahraničí"), tr("Ukončenie prechodného pobytu občana v zahraničí"),
                    12800, "miOdhlZP");
    m->addSeparator();
    miTrvalyPobyt = item(m, tr("Trvalý pobyt"),
                         tr("Aktualizácia údajov občanov prihlásených na trvalý pobyt v obci..."), 12900, "miTrvalyPobyt");
    miPrechodnyPobyt = item(m, tr("Prechodný pobyt"),
                            tr("Aktualizácia údajov občanov prihlásených na prechodný pobyt v obci..."), 12950,
                            "miPrechodnyPobyt");
    miPobytZahranicie = item(m, tr("Pobyt v zahraničí"),
                             tr("Aktualizácia údajov občanov prihlásených na prechodný pobyt v zahraničí..."), 12970,
                             "miPobytZahranicie");

    m = f.miOdkladaciaEvidencia;
    miOdklTP = item(m, tr("&Odhlásené osoby z TP"),
                    tr("Vyradené karty občanov odhlásených z trvalého pobytu v obci..."), 13100, "miOdklTP");
    miOdklUM = item(m, tr("&Zomrelé osoby"), tr("Vyradená kartotéka zomrelých..."), 13200, "miOdklUM");
    miOdklPP = item(m, tr("Ukončené &prechodné pobyty"), tr("Ukončené prechodné pobyty občanov v obci..."), 13300,
                    "miOdklPP");
    miOdklZP = item(m, tr("Ukončené pobyty v &zahraničí"), tr("Ukončené prechodné pobyty občanov v zahraničí..."), 13400,
                    "miOdklZP");

    m = f.miVolby;
    miVolebneMiestnosti = item(m, tr("Volebné miestnosti"), tr("Zoznam volebných miestností..."), 14100,
                               "miVolebneMiestnosti");
    miParametreVolieb = item(m, tr("Parametre volieb, referenda"),
                             tr("Základné parametre volieb /dátum, druh volieb/ ..."), 14200, "miParametreVolieb");
    miZoznamVolicov = item(m, tr("Zoznam voličov"), tr("Tlač zoznamu voličov..."), 14300, "miZoznamVolicov");
    // No hint and no help number; F1 here opens the Voľby menu's section 14000.
    miVoliciBezAdresy = item(m, tr("Voliči na TP len na obci"), QString(), 0, "miVoliciBezAdresy");
    miVolebneOznamenia = item(m, tr("Volebné oznámenia"),
                              tr("Tlač oznámení o čase a mieste konania volieb/referenda..."), 14400,
                              "miVolebneOznamenia");
    miHlasovaciePreukazy = item(m, tr("Hlasovacie preukazy"), tr("Evidencia voličských preukazov..."), 14500,
                                "miHlasovaciePreukazy");
    m->addSeparator();
    miCudzinci = item(m, tr("Cudzinci na TP v obci"), tr("Pomocná evidencia cudzincov s trvalým pobytom v obci..."),
                      14600, "miCudzinci");

    m = f.miTlacoveZostavy;
    miBeznaEvidenciaVyber = item(m, tr("Bežná evidencia obce  - výber"),
                                 tr("Zoznamy občanov, výbery podľa rôznych kritériií..."), 15100, "miBeznaEvidenciaVyber");
    miPrehladZmien = item(m, tr("Prehľad zmien TP za obdobie"),
                          tr("Zmeny v evidencii /prihlásenie, odhlásenie, úmrtie/..."), 15200, "miPrehladZmien");
    miDomoveZoznamy = item(m, tr("Domové zoznamy"), tr("Zoznam občanov podľa domov..."), 15300, "miDomoveZoznamy");
    miUPSVaR = item(m, tr("Potvrdenie pre ÚPSVaR"), tr("Potvrdenie pre Úrad práce, sociálnych vecí a rodiny..."), 15000,
                    "miUPSVaR");
    miPocetPodlaDomov = item(m, tr("Prehľad o počte obyvateľov podľa domov"),
                             tr("Prehľad počtu obyvateľov prihlásených na pobyt v jednotlivých domoch..."), 15000,
                             "miPocetPodlaDomov");
    miObyv512 = item(m, tr("Hlásenia o sťahovaní /Obyv 5-12/"), tr("Pomocná evidencia a tlač hlásení o sťahovaní..."),
                     15400, "miObyv512");
    miZrusenieTP = item(m, tr("Oznámenie o zrušení TP"), tr("Tlač oznámenia o zrušení trvalého pobytu..."), 15500,
                        "miZrusenieTP");
    miJednoMeno = item(m, tr("Jedno meno za domácnosť - zoznam"), tr("Zoznam občanov, jedno meno za domácnosť..."),
                       15000, "miJednoMeno");
    miTpPp = item(m, tr("Trvalý aj prechodný pobyt v obci"),
                  tr("Zoznam občanov prihlásených na trvalý aj prechodný pobyt v obci..."), 15000, "miTpPp");
    miStalyZoznam = item(m, tr("Stály zoznam voličov"), tr("Stály zoznam voličov..."), 15600, "miStalyZoznam");
    miBranci = item(m, tr("Zoznam brancov"), tr("Zoznam brancov..."), 15000, "miBranci");
    miJubilanti = item(m, tr("Jubilanti s trvalým pobytom v obci"), tr("Zoznam jubilantov..."), 15000, "miJubilanti");
    miNarodnost = item(m, tr("Národnostné zloženie"), tr("Národnostné zloženie občanov..."), 15000, "miNarodnost");
    miPocetVek = item(m, tr("Počet a priemerný vek obyvateľov ku dňu..."),
                      tr("Počet a priemerný vek obyvateľov prihlásených na pobyt v ohlasovni..."), 15700, "miPocetVek");
    miSkolskaDochadzka = item(m, tr("Povinná školská dochádzka ku dňu..."), tr("Plnenie povinnej školskej dochádzky..."),
                              15000, "miSkolskaDochadzka");

    m = f.miParametre;
    miZakladneNastavenie = item(m, tr("Základné nastavenie"), tr("Základné parametre programu..."), 16100,
                                "miZakladneNastavenie");
    m->addSeparator();
    miCastiObce = item(m, tr("Časti obce"), tr("Číselník častí obce..."), 16200, "miCastiObce");
    miUlice = item(m, tr("Ulice"), tr("Číselník ulíc..."), 16300, "miUlice");
    miAdresy = item(m, tr("Adresy /pomocná evidencia/"), tr("Pomocná evidenci adries..."), 16400, "miAdresy");
    miObecnyUrad = item(m, tr("Obecný úrad"), QString(), 16500, "miObecnyUrad");
    miOkrskyPravidla = item(m, tr("Volebné okrsky - pravidlá"), tr("Pravidlá rozdelenia adries do volebných okrskov..."),
                            16600, "miOkrskyPravidla");
    m->addSeparator();
    miKraje = item(m, tr("Kraje SR"), tr("Štatistický číselník krajov..."), 16000, "miKraje");
    miOkresy = item(m, tr("Okresy SR"), tr("Štatistický číselník okresov..."), 16000, "miOkresy");
    miObce = item(m, tr("Obce SR"), tr("Štatistický číselník obcí..."), 16000, "miObce");
    miKatUz = item(m, tr("Katastrálne územia"), tr("Štatistický číselník katastrálnych území..."), 16000, "miKatUz");
    miStatyOSN = item(m, tr("Štáty OSN"), tr("Štatistický číselník štátov OSN..."), 16000, "miStatyOSN");
    miSkoly = item(m, tr("Školy"), tr("Zoznam škôl..."), 17000, "miSkoly");

    // These five carry the kKeepsMeniny property that keepsMeninyButtons reports.
    for (QAction *a : {miFiskor, miVyhladavanie, miBeznaEvidenciaVyber, miBranci, miJubilanti})
        a->setProperty(kKeepsMeniny, true);
}

QList<QAction *> MainMenu::items() const
{
    return m_items;
}

bool MainMenu::keepsMeninyButtons(const QAction *item)
{
    // A null or unmarked action gives false.
    return item && item->property(kKeepsMeniny).toBool();
}

void MainMenu::setCommand(QAction *item, const std::function<void()> &command)
{
    m_commands.insert(item, command);
    // Installing a command is what shows the item; SluzbyClick can still hide the user-management
    // and password items.
    item->setVisible(true);
}

void MainMenu::trigger(QAction *item)
{
    const auto found = m_commands.constFind(item);
    // An item with no installed command does nothing.
    if (found == m_commands.constEnd())
        return;
    // The command is copied before it runs, so a command that replaces its own entry does not
    // destroy the function being executed.
    const std::function<void()> command = found.value();
    // m_current names the item being run; the outer value is saved and restored so a command that
    // triggers another item gets its own item back afterwards. QPointer turns null if that action
    // is deleted meanwhile.
    QPointer<QAction> previous = m_current;
    m_current = item;
    try {
        command();
    } catch (const std::exception &e) {
        // A std::exception from the command becomes an error box titled with the application
        // title; m_current is still restored below.
        DialogService::instance().error(&m_form, TMainForm::applicationTitle(), ZqFunctions::GetAdsErrorText(e));
    }
    m_current = previous;
}

// ---- Enabling rules ----

void MainMenu::SluzbyClick()
{
    // fDM may be null; the fDM checks here treat that as not logged in, not connected and not
    // editable.
    const bool obec = fDM && fDM->isMunicipalityLoggedIn();
    const bool connected = fDM && fDM->isRAConnected();
    miReindexacia->setEnabled(obec);
    miFiskor->setEnabled(obec);
    miVyhladavanie->setEnabled(obec);
    miUdrzba->setEnabled(fDM && fDM->DetailEdit);
    // Backup needs the backup right and restore the admin right, both only with a municipality
    // logged in.
    miZalohovanie->setEnabled(obec && m_form.User_IsBackup);
    miObnova->setEnabled(obec && m_form.User_IsAdmin);
    const bool admin = m_form.User_IsAdmin && connected;
    miSpravaPouzivatelov->setEnabled(admin);
    // Visibility is recomputed at every opening, so user management shows only for a connected
    // admin and only once setCommand installed its command.
    miSpravaPouzivatelov->setVisible(admin && hasCommand(miSpravaPouzivatelov));
    // Password change is for connected non-admin users with the public flag, except the account
    // named PUBLIC, compared after trimming and upper-casing, so " public " is excluded too.
    const bool heslo = !m_form.User_IsAdmin && m_form.User_isPublic && connected
                       && m_form.Current_User.trimmed().toUpper() != QLatin1String("PUBLIC");
    miZmenaHesla->setEnabled(heslo);
    miZmenaHesla->setVisible(heslo && hasCommand(miZmenaHesla));
    // The help item is enabled only when the help page file exists.
    miPomocnik->setEnabled(QFileInfo::exists(HelpPages::pageFor(helpFile())));
}

void MainMenu::BeznaEvidenciaClick()
{
    const bool edit = fDM && fDM->DetailEdit;
    // Disabling a submenu's action disables the whole Prihlásenie or Odhlásenie submenu.
    for (QAction *a : {miNarodenie, miPrihlasenie->menuAction(), miSobasRozvod, miOdhlasenie->menuAction()})
        a->setEnabled(edit);
}

void MainMenu::VolbyClick()
{
    const bool e = fDM && fDM->DetailEdit;
    // k: the kind of election is within 1 to 7; d: the stored date is valid; f: that date is today
    // or later.
    const bool k = m_form.Druh_Volieb >= 1 && m_form.Druh_Volieb <= 7;
    const bool d = Kontroly::IsDate(m_form.Datum_Volieb);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Both dates are compared as yyyyMMdd text, which sorts in calendar order because year, month
    // and day are fixed-width and run from most to least significant.
    const bool f = d && DateText::parseDate(m_form.Datum_Volieb).toString(QStringLiteral("yyyyMMdd")) >= today;
    miParametreVolieb->setEnabled(e);
    miZoznamVolicov->setEnabled(e && k && d && f);
    miVoliciBezAdresy->setEnabled(e && k && d && f);
    // Notices also require Prez2k to be off.
    miVolebneOznamenia->setEnabled(e && k && d && f && !m_form.Prez2k);
    // Voting certificates need the edit right, a valid kind and a valid date, but stay available
    // after the election date has passed.
    miHlasovaciePreukazy->setEnabled(e && k && d);
}

void MainMenu::ParametreClick()
{
    // Every Parametre item except Základné nastavenie follows User_isPublic; separators are
    // skipped.
    for (QAction *a : m_form.miParametre->actions())
        if (a != miZakladneNastavenie && !a->isSeparator())
            a->setEnabled(m_form.User_isPublic);
}

// ---- Help ----

QUrl MainMenu::helpUrl(int context)
{
    // Context 14300 yields the page URL with fragment kontext-14300; zero or a negative number
    // opens the page without a fragment.
    QUrl url = QUrl::fromLocalFile(HelpPages::pageFor(helpFile()));
    if (context > 0)
        url.setFragment(QStringLiteral("kontext-%1").arg(context));
    return url;
}

bool MainMenu::openHelp(int context) const
{
    // Without the help file nothing opens and the result is false.
    if (!QFileInfo::exists(HelpPages::pageFor(helpFile())))
        return false;
    // The help opens over the active window, or over the main form when none is active.
    QWidget *active = QApplication::activeWindow();
    return HelpPages::show(helpUrl(context), active ? active : &m_form);
}

bool MainMenu::openHelpFor(const QWidget *window) const
{
    if (!window)
        return false;
    const QString keyword = window->property("helpKeyword").toString();
    // A form's helpKeyword page wins when that file exists; otherwise its numeric help context is
    // tried.
    if (!keyword.isEmpty() && QFileInfo::exists(HelpPages::pageForKeyword(keyword)))
        return HelpPages::show(QUrl::fromLocalFile(HelpPages::pageForKeyword(keyword)), const_cast<QWidget *>(window));
    const int context = window->property(kHelpContext).toInt();
    // A context of 0 or less, or no property at all, gives false, so the key passes on.
    if (context > 0)
        return openHelp(context);
    return false;
}

bool MainMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Only F1 without modifiers is handled; Shift+F1 and all other events pass on unchanged.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1
        || static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // F1 on a highlighted item: its section, else its menu's.
    if (auto *menu = qobject_cast<QMenu *>(watched)) {
        const QAction *a = menu->activeAction();
        // For example, F1 on Zoznam voličov opens section 14300; on Voliči na TP len na obci,
        // which has no number, it opens the Voľby menu's 14000.
        int context = a ? a->property(kHelpContext).toInt() : 0;
        if (context <= 0)
            context = menu->menuAction()->property(kHelpContext).toInt();
        openHelp(context);
        // The key is consumed even when no help file exists, so in a menu F1 does not reach the
        // menu itself.
        return true;
    }
    if (auto *bar = qobject_cast<QMenuBar *>(watched)) {
        if (const QAction *a = bar->activeAction()) {
            // A highlighted menu title carries its menu's section set in build, such as 14000 for
            // Voľby.
            openHelp(a->property(kHelpContext).toInt());
            return true;
        }
        // With nothing highlighted in the menu bar, F1 continues to its normal handling.
        return false;
    }
    // F1 in a form that carries a help keyword or context and did not handle the key itself.
    if (auto *w = qobject_cast<QWidget *>(watched)) {
        // window() climbs to the top-level form, so F1 in any child control finds the form's help
        // properties.
        if (openHelpFor(w->window()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
