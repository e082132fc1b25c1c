#pragma once

#include "ProgramLauncher.h"
#include "VersionInfo.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class TMainForm;

// What Lindar checks between showing its main window and the login: that the connection is set up
// (else the connection wizard Kelmor runs), that the server answers, that the databases were not
// opened by a newer program, that the code-list dictionary exists (else crKodrix14 runs), has the
// program's version and has its tables filled from the shipped seed files. Every step writes to the
// main window's log and stops the chain when it fails.
class StartupChecks
{
public:
    using Launcher = std::function<ProgramLauncher::Outcome(QWidget *caller, const QString &file,
                                                            const QStringList &arguments)>;

    StartupChecks(TMainForm &mainForm, ProgramIdentity program);
    ~StartupChecks();

    // Runs Kelmor when the data path is not set or the connection type is 2 or more, then reads
    // the settings again.
    static void SpustiKelmor(TMainForm &mainForm, const Launcher &launcher = {});

    // The data module's start: the alias of the code lists, then the check chain.
    void DataModuleCreate();
    // The check chain; after the first login dialog it only disconnects and sets the menus.
    void LogIn();

    // The steps.
    void KodrixToIni();
    bool GetVersionInfo();         // false: the databases need a newer program
    bool OtestujKodrix();
    void SaveVersionInfo();
    bool TestPrazdnKodrix();

    // The code lists' table names as people and files know them ("IdO_BaKe", "POSTY").
    static QString tableDisplayName(const QString &name);

    // Whether the chain runs before the first login dialog: the data module's FirstLogin, which
    // the login dialog clears (true without a data module).
    static bool firstLogin();
    QStringList Tables;                       // tables of the code lists, sorted
    Launcher launcher;                        // default: ProgramLauncher::runAndWait
    std::function<void()> SetPanelMeniny;     // the name-day panel; may throw
    QString meninyHost;                       // host of the name-day feed, for the log line
    std::function<void()> DBOpen;             // the login dialog
    QString kodrixConnectionName;             // the data module's KodrixConnection
    QString adsSysConnectionName;             // the data module's AdsSysConnection
    std::function<void()> closeRAConnection;  // the inhabitants connection of the data module

    const ProgramIdentity &program() const { return m_program; }
    QString kodrixCreatorProgram() const;     // "crKodrix14" for version 1.4
    static QString kelmorProgram() { return QStringLiteral("Kelmor"); }

private:
    bool kodrixConnected() const;
    bool connectKodrix(const QString &path, bool okWithBrackets);
    void fetchTables(const QSqlDatabase &db);
    QString tableFilePath(const QString &table) const;
    VersionRecord versionRecord(bool *available);
    void disconnectAll();
    QString errorText(const struct DbError &error) const;

    TMainForm &m_main;
    ProgramIdentity m_program;
    QString m_kodrixPath;
};
