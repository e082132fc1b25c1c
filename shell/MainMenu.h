#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QUrl;
class QWidget;
class TMainForm;

// The items of the main window's six menus: caption, hint (status panel 0 and the hint window),
// help context (property "helpContext") and object name, in menu order; the enabling rules that
// run each time Služby, Bežná evidencia, Voľby/Referendum or Parametre opens; F1 on a highlighted
// item or in a form carrying a help keyword or context. The commands live in a library above every
// subsystem, which installs them with setCommand; an item without a command stays hidden.
class MainMenu : public QObject
{
    Q_OBJECT
public:
    explicit MainMenu(TMainForm &form);
    ~MainMenu() override;
    static MainMenu *instance();

    // Služby
    QAction *miVerzia, *miPomocnik, *miKontrolaAktualizacii, *miReindexacia, *miUdrzba, *miFiskor,
        *miVyhladavanie, *miZalohovanie, *miObnova, *miSpravaPouzivatelov, *miZmenaHesla, *miPrihlasenieDB;
    // Bežná evidencia
    QMenu *miPrihlasenie, *miOdhlasenie;
    QAction *miNarodenie, *miPrihlTP, *miPrihlPP, *miPrihlZP, *miSobasRozvod, *miOdhlTP, *miOdhlPP, *miOdhlZP,
        *miTrvalyPobyt, *miPrechodnyPobyt, *miPobytZahranicie;
    // Odkladacia evidencia
    QAction *miOdklTP, *miOdklUM, *miOdklPP, *miOdklZP;
    // Voľby/Referendum
    QAction *miVolebneMiestnosti, *miParametreVolieb, *miZoznamVolicov, *miVoliciBezAdresy, *miVolebneOznamenia,
        *miHlasovaciePreukazy, *miCudzinci;
    // Tlačové zostavy
    QAction *miBeznaEvidenciaVyber, *miPrehladZmien, *miDomoveZoznamy, *miUPSVaR, *miPocetPodlaDomov, *miObyv512,
        *miZrusenieTP, *miJednoMeno, *miTpPp, *miStalyZoznam, *miBranci, *miJubilanti, *miNarodnost, *miPocetVek,
        *miSkolskaDochadzka;
    // Parametre
    QAction *miZakladneNastavenie, *miCastiObce, *miUlice, *miAdresy, *miObecnyUrad, *miOkrskyPravidla, *miKraje,
        *miOkresy, *miObce, *miKatUz, *miStatyOSN, *miSkoly;

    // Every item of the menus that runs a command, in menu order.
    QList<QAction *> items() const;

    // Installs the command of an item and shows it. While the command runs, currentItem() is the
    // item; an exception that leaves the command is shown as an error box.
    void setCommand(QAction *item, const std::function<void()> &command);
    bool hasCommand(QAction *item) const { return m_commands.contains(item); }
    QAction *currentItem() const { return m_current; }
    // Runs the command of an item as its click does.
    void trigger(QAction *item);

    // The enabling rules.
    void SluzbyClick();
    void BeznaEvidenciaClick();
    void VolbyClick();
    void ParametreClick();

    // Whether a form opened by the item keeps the name-day buttons enabled (the population list,
    // the tax link files and the search move the panel's day or read it).
    static bool keepsMeninyButtons(const QAction *item);

    // The start-up chain of the data module's first login ("Prihlásenie do databázy" while
    // TfDM::FirstLogin); the program sets it.
    std::function<void()> startupChain;

    // Help: Lindar.html in the help folder, one section per help context ("#kontext-12000").
    static QString helpFile() { return QStringLiteral("Lindar.chm"); }
    static QUrl helpUrl(int context);
    bool openHelp(int context) const;
    // Opens the help of a window: its help keyword's page when that page exists, else the section
    // of its help context. False when it carries neither.
    bool openHelpFor(const QWidget *window) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *item(QMenu *menu, const QString &caption, const QString &hint, int help, const char *name);
    QMenu *submenu(QMenu *menu, const QString &caption, const QString &hint, int help, const char *name);
    void build();

    TMainForm &m_form;
    QHash<QAction *, std::function<void()>> m_commands;
    QPointer<QAction> m_current;
    QList<QAction *> m_items;
};
