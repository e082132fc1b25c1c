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

    // Creates the cluster when it does not exist and starts it when it is not running. The data
    // folder must exist already: nothing is made outside it.
    bool ensureRunning(QString *error);
    // Starts the cluster when it is not running; never creates one (reconnecting after the server
    // went away must not put an empty server where the data were).
    bool startExisting(QString *error);
    bool stop(QString *error);

    // The data folder exists and the program may read and write it; when the program runs as
    // root, the server's user may enter it; the cluster folder in it, when there is one, belongs
    // to the server's user. Else the reason in Slovak, naming the folder and the cause.
    bool checkDataFolder(QString *error) const;

    // Why the last ensureRunning or startExisting failed: the data folder (its text names the
    // folder and the cause, for the user as it stands) or the server itself (its tools' output).
    enum class Failure { None, Folder, Server };
    Failure lastFailure() const { return m_failure; }

    const QString &lastLog() const { return m_log; }

private:
    bool init(QString *error);
    bool start(QString *error);
    bool prepareSocketDir(QString *error) const;
    QString defaultSocketDir() const;
    bool runTool(const QString &tool, const QStringList &args, QString *error, int timeoutMs = 120000);
    bool asServerUser() const;
    bool giveToServerUser(const QString &path, QString *error) const;
    bool fail(Failure failure, const QString &text, QString *error);

    LocalServerConfig m_config;
    QString m_log;
    Failure m_failure = Failure::None;
};
