/*
 * Binds every item of the main menu to its command. installCommands calls setCommand with a lambda
 * for each item. Some lambdas open a form through open or list, some call a subsystem's
 * showFromMenu, some run a direct print, and the rest run an inline action. item() reads the
 * menu's current item, and ShowForm or ReopenMenu receives it so the menu can come back on that
 * item. State travels through fDM (btn_OK, Current_Okrsok, Current_RC1/2) and MainForm. The
 * exported functions handle logging in to the database, the basic settings (which can restart the
 * connection), and the municipal office form.
 */
#include "MenuCommands.h"

#include "DialogService.h"
#include "MainMenu.h"
#include "PriameTlace.h"
#include "TAboutForm.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TSMVersionInfo.h"
#include "TerritorialPickers.h"
#include "TfAdresyZozn.h"
#include "TfCastiObceGrid.h"
#include "TfDM.h"
#include "TfDomoveZoznamy.h"
#include "TfExp4Dane.h"
#include "TfHlasenieZmien.h"
#include "TfInetVersion.h"
#include "TfKtoToJe.h"
#include "TfNarodenie.h"
#include "TfOcU.h"
#include "TfOdhlaseniePP.h"
#include "TfOdhlasenieTP.h"
#include "TfOdhlasenieZP.h"
#include "TfOdklGridTPP.h"
#include "TfOdklGridUM.h"
#include "TfOdklGridZP.h"
#include "TfOkrDef.h"
#include "TfOkrsky.h"
#include "TfPrihlaseniePP.h"
#include "TfPrihlasenieTP.h"
#include "TfPrihlasenieZP.h"
#include "TfSobasRozvod.h"
#include "TfTP.h"
#include "TfTlacBeznEvid.h"
#include "TfTlacJednoMeno.h"
#include "TfTlacNarodnost.h"
#include "TfTlacObyv.h"
#include "TfTlacPocetVekKuDnu.h"
#include "TfTlacSkoDKuDnu.h"
#include "TfTlacZrusenieTP.h"
#include "TfUPSVaR.h"
#include "TfUliceGrid.h"
#include "TfUsersDetail.h"
#include "TfUsersGrid.h"
#include "TfVOznamenia.h"
#include "TfVPreukazGrid.h"
#include "TfVolbyParam.h"
#include "TfZaloha.h"
#include "TfZoznamVolicov.h"
#include "TfcTP.h"
#include "TfoObci.h"
#include "ZqFunctions.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMessageBox>

namespace MenuCommands {

namespace {

// The item whose command runs: the menu reopens on it.
QAction *item()
{
    // Gives nullptr when no MainMenu exists, which is the same value open passes when a row asks
    // not to reopen the menu.
    return MainMenu::instance() ? MainMenu::instance()->currentItem() : nullptr;
}

// Creates the form with the main window as owner and shows it through ShowForm; setup fills the
// row's fields after the form is positioned. A form with a help keyword carries it, so that F1
// opens its own page as its help button does. reopen false: the row does not reopen the menu.
template <class Form> void open(const std::function<void(Form &)> &setup = {}, bool reopen = true)
{
    // The form is created on the heap with MainForm as its parent and passed to ShowForm; nothing
    // here deletes it.
    auto *form = new Form(MainForm);
    std::function<void(QDialog *)> fill;
    if (setup)
        fill = [setup](QDialog *d) { setup(*static_cast<Form *>(d)); };
    // A C++20 requires-expression checks at compile time whether Form has a HelpKeyword member;
    // forms without one get only the setup callback.
    if constexpr (requires { form->HelpKeyword; })
        fill = [fill](QDialog *d) {
            if (fill)
                fill(d);
            d->setProperty("helpKeyword", static_cast<Form *>(d)->HelpKeyword);
        };
    MainForm->ShowForm(form, fill, reopen ? item() : nullptr);
}

// The residents and archive lists: the picker switch off, the kind and the caption.
template <class Form> void list(const QString &druhPob, const QString &caption)
{
    // btn_OK is cleared before every list form opens.
    fDM->btn_OK = false;
    open<Form>([druhPob, caption](Form &f) {
        // Forms without a DruhPob member ignore druhPob, which is why some rows below pass an
        // empty kind.
        if constexpr (requires { f.DruhPob; })
            f.DruhPob = druhPob;
        f.setWindowTitle(caption);
    });
}

void zaloha(TfZaloha::Mode mode)
{
    // The header's read comes before the form shows: a failed read opens no half-filled form.
    open<TfZaloha>([mode](TfZaloha &f) {
        f.setMode(mode);
        f.load();
    }, mode == TfZaloha::Mode::Zaloha);
}

void reindexacia()
{
    // No is the default button, so pressing Enter does not start a reindex.
    if (DialogService::instance().question(MainForm, TMainForm::applicationTitle(),
                                           QObject::tr("Spustiť reindexáciu databázy ?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        fDM->Reindex_RA();
    // The menu reopens whether the reindex ran or was declined.
    MainForm->ReopenMenu(item());
}

void obnova()
{
    // The item is read before the restore form runs and is used only after the user name has been
    // written again and the maintenance test is queued.
    QAction *reopen = item();
    zaloha(TfZaloha::Mode::Obnova);
    MainForm->VypisUserName();
    MainForm->ReopenMenu(reopen);
    MainForm->TestUdrzba(true);
}

// A direct print: the print dialog or its preview, then the menu again.
std::function<void()> priamaTlac(PriameTlace::Druh druh)
{
    // Returns a lambda that captures the kind, so one helper serves every direct-print item; the
    // item is read when the command runs, not when it is installed.
    return [druh] {
        QAction *reopen = item();
        PriameTlace::spusti(druh, MainForm);
        MainForm->ReopenMenu(reopen);
    };
}

void installCommands(MainMenu &m)
{
    // Služby
    m.setCommand(m.miVerzia, [] { MainForm->ShowForm(new TAboutForm(fDM->SMVersionInfo1(), MainForm), {}, item()); });
    // The lambda holds a reference to the menu, so the MainMenu passed to install must outlive its
    // commands.
    m.setCommand(m.miPomocnik, [&m] { m.openHelp(0); });
    m.setCommand(m.miKontrolaAktualizacii, [] {
        open<TfInetVersion>([](TfInetVersion &f) {
            f.FileVersion = fDM->SMVersionInfo1().FileVersion();
            f.FileDatum = fDM->SMVersionInfo1().FileDatum();
        });
    });
    m.setCommand(m.miReindexacia, reindexacia);
    m.setCommand(m.miUdrzba, [] {
        MainForm->UdrzbaDotaz(true);
        MainForm->ReopenMenu(item());
    });
    m.setCommand(m.miFiskor, [] { open<TfExp4Dane>(); });
    m.setCommand(m.miVyhladavanie, [] { open<TfKtoToJe>(); });
    m.setCommand(m.miZalohovanie, [] { zaloha(TfZaloha::Mode::Zaloha); });
    m.setCommand(m.miObnova, obnova);
    m.setCommand(m.miSpravaPouzivatelov, [] {
        // Besides clearing btn_OK, user management sets Current_Okrsok to 0, and its reopen
        // argument is false.
        fDM->btn_OK = false;
        fDM->Current_Okrsok = 0;
        open<TfUsersGrid>({}, false);
    });
    m.setCommand(m.miZmenaHesla, [] {
        fDM->btn_OK = false;
        open<TfUsersDetail>([](TfUsersDetail &f) {
            f.setWindowTitle(QObject::tr("Zmena hesla"));
            f.Stav = 2;
            // Because the open wrapper reads HelpKeyword after this setup runs, F1 on this form
            // opens the "Zmena hesla" page rather than the form's own default.
            f.HelpKeyword = QObject::tr("Zmena hesla");
            f.EditDadozUsername->setText(MainForm->Current_User.trimmed());
        }, false);
    });
    m.setCommand(m.miPrihlasenieDB, PrihlasenieDoDatabazy);

    // Bežná evidencia
    m.setCommand(m.miNarodenie, [] { open<TfNarodenie>(); });
    m.setCommand(m.miPrihlTP, [] { open<TfPrihlasenieTP>(); });
    m.setCommand(m.miPrihlPP, [] { open<TfPrihlaseniePP>(); });
    m.setCommand(m.miPrihlZP, [] { open<TfPrihlasenieZP>(); });
    m.setCommand(m.miSobasRozvod, [] { open<TfSobasRozvod>(); });
    m.setCommand(m.miOdhlTP, [] { open<TfOdhlasenieTP>(); });
    m.setCommand(m.miOdhlPP, [] { open<TfOdhlaseniePP>(); });
    m.setCommand(m.miOdhlZP, [] { open<TfOdhlasenieZP>(); });
    m.setCommand(m.miTrvalyPobyt, [] { list<TfTP>(QStringLiteral("TP"), QObject::tr("Trvalý pobyt v obci")); });
    m.setCommand(m.miPrechodnyPobyt, [] { list<TfTP>(QStringLiteral("PP"), QObject::tr("Prechodný pobyt v obci")); });
    m.setCommand(m.miPobytZahranicie,
                 [] { list<TfTP>(QStringLiteral("ZP"), QObject::tr("Prechodný pobyt v zahraničí")); });

    // Odkladacia evidencia
    m.setCommand(m.miOdklTP, [] {
        list<TfOdklGridTPP>(QStringLiteral("TP"), QObject::tr("Odhlásení občania z trvalého pobytu"));
    });
    m.setCommand(m.miOdklUM, [] { list<TfOdklGridUM>({}, QObject::tr("Odkladacia evidencia zomrelých")); });
    m.setCommand(m.miOdklPP,
                 [] { list<TfOdklGridTPP>(QStringLiteral("PP"), QObject::tr("Ukončené prechodné pobyty v obci")); });
    m.setCommand(m.miOdklZP, [] {
        list<TfOdklGridZP>({}, QObject::tr("Odkladacia evidencia - Ukončené pobyty v zahraničí"));
    });

    // Voľby/Referendum
    m.setCommand(m.miVolebneMiestnosti, [&m] {
        // The polling-room form is shown first, and VolbyClick runs on the menu after that call
        // returns.
        TfOkrsky::showFromMenu(item());
        m.VolbyClick();
    });
    m.setCommand(m.miParametreVolieb, [] { TfVolbyParam::showFromMenu(item()); });
    m.setCommand(m.miZoznamVolicov, [] { TfZoznamVolicov::showFromMenu(item()); });
    m.setCommand(m.miVoliciBezAdresy, priamaTlac(PriameTlace::Druh::VoliciBezAdresy));
    m.setCommand(m.miVolebneOznamenia, [] { TfVOznamenia::showFromMenu(item()); });
    m.setCommand(m.miHlasovaciePreukazy, [] { TfVPreukazGrid::showFromMenu(item()); });
    m.setCommand(m.miCudzinci, [] { list<TfcTP>({}, QObject::tr("Cudzinci na trvalom pobyte")); });

    // Tlačové zostavy
    m.setCommand(m.miBeznaEvidenciaVyber, [] { TfTlacBeznEvid::showFromMenu(TfTlacBeznEvid::Entry::Vyber, item()); });
    m.setCommand(m.miPrehladZmien, [] { open<TfHlasenieZmien>(); });
    m.setCommand(m.miDomoveZoznamy, [] { TfDomoveZoznamy::showFromMenu(item()); });
    m.setCommand(m.miUPSVaR, [] {
        open<TfUPSVaR>([](TfUPSVaR &f) {
            // When opened from the menu, the form gets an empty source and empty birth-number
            // parts; all three are cleared explicitly.
            f.From.clear();
            f.RC1.clear();
            f.RC2.clear();
        });
    });
    m.setCommand(m.miPocetPodlaDomov, priamaTlac(PriameTlace::Druh::PocetPodlaDomov));
    m.setCommand(m.miObyv512, [] { TfTlacObyv::showFromMenu(item()); });
    m.setCommand(m.miZrusenieTP, [] { open<TfTlacZrusenieTP>(); });
    m.setCommand(m.miJednoMeno, [] { open<TfTlacJednoMeno>(); });
    m.setCommand(m.miTpPp, priamaTlac(PriameTlace::Druh::TpPp));
    m.setCommand(m.miStalyZoznam, priamaTlac(PriameTlace::Druh::StalyZoznam));
    m.setCommand(m.miBranci, [] { TfTlacBeznEvid::showFromMenu(TfTlacBeznEvid::Entry::Branci, item()); });
    m.setCommand(m.miJubilanti, [] { TfTlacBeznEvid::showFromMenu(TfTlacBeznEvid::Entry::Jubilanti, item()); });
    m.setCommand(m.miNarodnost, [] { open<TfTlacNarodnost>(); });
    m.setCommand(m.miPocetVek, [] { TfTlacPocetVekKuDnu::showFromMenu(item()); });
    m.setCommand(m.miSkolskaDochadzka, [] {
        // The municipality's parameters are read before the school-attendance form is shown.
        fDM->GetParamsFromKodrixObce();
        TfTlacSkoDKuDnu::showFromMenu(item());
    });

    // Parametre
    m.setCommand(m.miZakladneNastavenie, ZakladneNastavenie);
    m.setCommand(m.miCastiObce, [] { TfCastiObceGrid::showFromMenu(item()); });
    m.setCommand(m.miUlice, [] { TfUliceGrid::showFromMenu(item()); });
    m.setCommand(m.miAdresy, [] {
        fDM->btn_OK = false;
        open<TfAdresyZozn>();
    });
    m.setCommand(m.miObecnyUrad, ObecnyUrad);
    m.setCommand(m.miOkrskyPravidla, [] { TfOkrDef::showFromMenu(item()); });
    m.setCommand(m.miKraje, [] { TerritorialPickers::showKraje(item()); });
    m.setCommand(m.miOkresy, [] { TerritorialPickers::showOkresy(item()); });
    m.setCommand(m.miObce, [] { TerritorialPickers::showObce(item()); });
    m.setCommand(m.miKatUz, [] { TerritorialPickers::showKatUz(item()); });
    m.setCommand(m.miStatyOSN, [] { TerritorialPickers::showStatyOSN(item()); });
    m.setCommand(m.miSkoly, [] { TerritorialPickers::showSkoly(item()); });
}

} // namespace

void install(MainMenu &menu)
{
    // All binding is done by installCommands; install adds nothing of its own.
    installCommands(menu);
}

void PrihlasenieDoDatabazy()
{
    // On the first login the menu's startup chain runs, if one is set; otherwise the database is
    // opened directly.
    if (fDM->FirstLogin) {
        if (MainMenu::instance() && MainMenu::instance()->startupChain)
            MainMenu::instance()->startupChain();
    } else {
        MainForm->DBOpen();
    }
}

void ZakladneNastavenie()
{
    QAction *reopen = item();
    fDM->btn_OK = false;
    // The path and connection type are copied before the form opens, so changes made in the dialog
    // can be detected afterwards.
    const QString dataPath = MainForm->DataPath;
    const int connType = MainForm->ConnType;
    MainForm->ListBoxLogAdd(QObject::tr("Otváram základné parametre programu..."));
    auto *form = new TfoObci(MainForm);
    try {
        // The shared parameters and the data-module fields are loaded only when a municipality is
        // logged in; NaplnAdsInfo always runs.
        if (fDM->isMunicipalityLoggedIn()) {
            fDM->GetObecSpolParams();
            form->NaplnZDataModulu();
        }
        form->NaplnAdsInfo();
    } catch (const std::exception &e) {
        // The dialog shows what it could read; the connection's details stay "???".
        MainForm->ListBoxLogUpdLastEnd(ZqFunctions::GetAdsErrorText(e));
    }
    MainForm->ShowForm(form);
    MainForm->EnableMeninyButtons();
    // Any exception from SetPanelMeniny is caught and ignored, so the change check and the reopen
    // below still run.
    try {
        MainForm->SetPanelMeniny();
    } catch (...) {
    }

    // Only public users are asked to reconnect. Example: only the path changed, so the path
    // message is shown, followed by the two fixed lines.
    if (MainForm->User_isPublic) {
        const bool path = MainForm->DataPath != dataPath;
        const bool type = MainForm->ConnType != connType;
        QString text;
        if (path && type)
            text = QObject::tr("Bola zmenená cesta pre databázu a typ pripojenia !");
        else if (path)
            text = QObject::tr("Bola zmenená cesta umiestnenia databázy !");
        else if (type)
            text = QObject::tr("Bol zmenený spôsob pripojenia k databáze !");
        if (!text.isEmpty()
            && DialogService::instance().question(
                   MainForm, TMainForm::applicationTitle(),
                   text + QLatin1Char('\n') + QObject::tr("Zmeny sa prejavia pri ďalšom prihlásení do databázy.")
                       + QLatin1Char('\n') + QObject::tr("Ukončiť aktuálne pripojenie k databáze ?"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                   == QMessageBox::Yes) {
            // When the user answers Yes, the startup chain runs and the method returns without the
            // maintenance test and without reopening the menu.
            if (MainMenu::instance() && MainMenu::instance()->startupChain)
                MainMenu::instance()->startupChain();
            return;
        }
    }
    MainForm->TestUdrzba(true);
    MainForm->ReopenMenu(reopen);
}

void ObecnyUrad()
{
    fDM->btn_OK = false;
    // Without a logged-in municipality the command does nothing, and the menu is not reopened.
    if (!fDM->isMunicipalityLoggedIn())
        return;
    MainForm->ShowForm(CreateObecnyUrad(MainForm), {}, item());
}

} // namespace MenuCommands
