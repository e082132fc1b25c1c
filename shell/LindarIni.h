#pragma once

#include <QList>
#include <QString>

// Every key the main window keeps in Lindar.ini, with its default. load() reads the file once;
// save() writes the main window's own keys back and keeps whatever other programs (Kelmor, the
// print forms) wrote in the meantime. DataPath and ConnType are only read: Kelmor owns them.
class LindarIni
{
public:
    // [Form]
    int top = 0;
    int left = 0;
    int height = 600;
    int width = 800;
    int logHeight = 100;
    bool maximized = true;

    // [Params]
    bool iKalendar = true;
    bool predlohy = false;
    QString dataPath;              // read only
    int connType = 99;             // read only; 0 local server, 1 remote server, else not set up
    QString userName = QStringLiteral("Admin");
    QString backUpDir;             // default: <installation root>/Archiv
    bool backupOnExit = true;

    // [Volby]
    int druh = 0;
    QString datum1K;
    QString cas1K;
    QString datum2K;
    QString cas2K;
    bool vuc2K = false;
    bool prez2K = false;
    bool volbyCisByt = false;
    bool oznameniaNesvojpr = true;
    bool oznameniaTrest = true;
    bool oznameniaPreukaz = true;
    bool oznameniaNaMeno = false;  // written only; every run starts with false
    bool zoznVolNesvojpr = true;
    bool zoznVolTrest = true;
    bool zoznVolPreukaz = true;
    bool zoznVolUlicnyZV = false;
    int zoznVolTrieditId = 0;
    bool zoznVolPodpis = true;
    bool zoznVolSirka = true;
    bool zoznVolVyska = false;

    // [Log]
    QString logPath;               // written only, and only when not blank

    // [Internet], read only: the installation sets where the name-day feed and the update file
    // come from (a host name or a base URL such as "http://host:8080"), the program's home page
    // and the maker's support contact. Empty means not set up.
    QString calendarServer;
    QString updateServer;
    QString homePage;
    QString supportContact;

    // [ZoznamObci], read only: the municipalities the installation serves, in file order, one
    // line each: <six-digit code>=<name as shown>;<organisation number of the office>.
    struct Obec
    {
        QString kodObce;
        QString nazov;
        QString ico;
    };
    QList<Obec> zoznamObci;

    // The election date in force: the second round's date for a presidential election with a
    // second round prepared, else the first round's.
    QString datumVolieb() const;
    bool connectionConfigured() const { return connType == 0 || connType == 1; }

    static QString defaultBackUpDir();

    // Reads every key; a missing file or key leaves its default.
    static LindarIni load(const QString &file);
    // False when the file cannot be written; `error` then tells why, in Slovak.
    bool save(const QString &file, QString *error = nullptr) const;
};
