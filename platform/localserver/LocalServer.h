#pragma once

#include <QString>
#include <QStringList>

// The private PostgreSQL cluster of an installation that works with a local server
// (connection type 0). It lives in <DataPath>/pgsql, listens only on a Unix socket in a
// short private folder (never on TCP), and keeps running for the other programs of the
// suite once one of them has started it. When the program runs as root, the cluster is
// created and run by an unprivileged system user.
struct LocalServerConfig
{
    QString dataPath;
    QString binDir = QStringLiteral("/usr/lib/postgresql/15/bin");
    QString serverUser = QStringLiteral("postgres");   // used only when running as root
    QString adminUser = QStringLiteral("adssys");
    QString adminPassword;                             // set at initdb, never on a command line

    // Reads PgBinDir and PgServerUser of [Params] in Lindar.ini, with the Debian defaults.
    static LocalServerConfig fromSettings(const QString &dataPath, const QString &adminPassword);
};

class LocalServer
{
public:
    explicit LocalServer(LocalServerConfig config);

    QString clusterDir() const;          // <DataPath>/pgsql
    QString socketDir() const;           // the folder of the running server's socket
    bool isInitialized() const;
    bool isRunning() const;

    // Creates the cluster when it does not exist and starts it when it is not running.
    bool ensureRunning(QString *error);
    bool stop(QString *error);

    const QString &lastLog() const { return m_log; }

private:
    bool init(QString *error);
    bool start(QString *error);
    bool prepareSocketDir(QString *error) const;
    QString defaultSocketDir() const;
    bool runTool(const QString &tool, const QStringList &args, QString *error, int timeoutMs = 120000);
    bool asServerUser() const;
    bool giveToServerUser(const QString &path, QString *error) const;

    LocalServerConfig m_config;
    QString m_log;
};
