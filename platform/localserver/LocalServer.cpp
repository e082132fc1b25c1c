/*
 * Manages a private PostgreSQL cluster in a "pgsql" folder under the data path. It checks the data
 * folder's rights, creates the cluster with initdb when it is absent, and starts or stops it with
 * pg_ctl, reachable over a Unix socket only. When the program runs as root, the tools run through
 * runuser as the configured server user, and the folders it creates are handed to that user;
 * otherwise the program's own user owns everything. ensureRunning and startExisting reset the
 * failure kind and check the folder before they initialize or start, and fail records whether the
 * folder or the server was at fault. isRunning, which reads postmaster.pid and checks the process,
 * gates starting, stopping and the folder walk.
 */
#include "LocalServer.h"

#include "FileProblem.h"
#include "IniFile.h"
#include "Installation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kRunuser = QStringLiteral("/usr/sbin/runuser");

bool lookupUser(const QString &name, uid_t *uid, gid_t *gid)
{
    const QByteArray n = name.toLocal8Bit();
    struct passwd pwd {};
    struct passwd *result = nullptr;
    char buf[4096];
    // A 4096 byte buffer holds the entry's strings; an error, an entry too big for the buffer or
    // an unknown name all give false.
    if (getpwnam_r(n.constData(), &pwd, buf, sizeof buf, &result) != 0 || !result)
        return false;
    *uid = pwd.pw_uid;
    *gid = pwd.pw_gid;
    return true;
}

// Whether a user may do what `bits` asks (4 read, 2 write, 1 enter) by the owner, group and mode
// of the path, as the kernel decides it for a user other than root.
bool permits(const struct stat &st, uid_t uid, const QList<gid_t> &groups, int bits)
{
    // Only the first class that matches counts (owner, then group, then others). Example: mode
    // 0750 for a user in the file's group gives (0750 >> 3) & 7 = 5, so entering (1) is allowed
    // and writing (2) is not.
    int have = st.st_mode & 7;
    if (st.st_uid == uid)
        have = (st.st_mode >> 6) & 7;
    else if (groups.contains(st.st_gid))
        have = (st.st_mode >> 3) & 7;
    return (have & bits) == bits;
}

QList<gid_t> groupsOf(const QString &name, gid_t gid)
{
    // Up to 64 groups fit; getgrouplist returns -1 when the user has more, and then only the
    // primary group counts.
    QList<gid_t> groups(64);
    int count = int(groups.size());
    const QByteArray n = name.toLocal8Bit();
    if (getgrouplist(n.constData(), gid, groups.data(), &count) < 0)
        return {gid};
    groups.resize(count);
    return groups;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace

LocalServerConfig LocalServerConfig::fromSettings(const QString &dataPath, const QString &adminPassword)
{
    LocalServerConfig c;
    IniFile ini(Installation::lindarIni());
    ini.load();
    c.dataPath = dataPath;
    c.binDir = ini.value(QStringLiteral("Params"), QStringLiteral("PgBinDir"), c.binDir);
    c.serverUser = ini.value(QStringLiteral("Params"), QStringLiteral("PgServerUser"), c.serverUser);
    c.adminPassword = adminPassword;
    return c;
}

LocalServer::LocalServer(LocalServerConfig config) : m_config(std::move(config)) {}

QString LocalServer::clusterDir() const
{
    return QDir(m_config.dataPath).absoluteFilePath(QStringLiteral("pgsql"));
}

bool LocalServer::asServerUser() const
{
    // Only root can switch to the server user, so running as root means the tools run as that
    // user.
    return geteuid() == 0;
}

QString LocalServer::defaultSocketDir() const
{
    // Unix socket paths are short; the folder is named after the cluster it serves.
    QString canonical = QFileInfo(clusterDir()).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(clusterDir());
    // The first 12 hex digits of the path's SHA-1 give a short name of fixed length under /tmp.
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("/tmp/.lindar-") + QString::fromLatin1(hash);
}

QString LocalServer::socketDir() const
{
    // A running server records its socket folder on line 5 of postmaster.pid.
    QFile pid(QDir(clusterDir()).filePath(QStringLiteral("postmaster.pid")));
    if (pid.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = pid.readAll().split('\n');
        if (lines.size() > 4 && !lines.at(4).trimmed().isEmpty())
            return QString::fromLocal8Bit(lines.at(4).trimmed());
    }
    return defaultSocketDir();
}

bool LocalServer::isInitialized() const
{
    // initdb writes PG_VERSION, so its presence marks a cluster that is initialized.
    return QFile::exists(QDir(clusterDir()).filePath(QStringLiteral("PG_VERSION")));
}

bool LocalServer::runTool(const QString &tool, const QStringList &args, QString *error, int timeoutMs)
{
    const QString exe = QDir(m_config.binDir).filePath(tool);
    // A missing tool is reported before any process starts.
    if (!QFileInfo(exe).isExecutable()) {
        if (error)
            *error = QStringLiteral("Program %1 nebol nájdený.").arg(exe);
        return false;
    }
    QProcess p;
    // Output and errors are merged, so the text kept in m_log, and returned on failure, holds
    // both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(QDir::tempPath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tools' messages come in English, and the password variable is removed so that it never
    // reaches a tool from this environment.
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    env.remove(QStringLiteral("PGPASSWORD"));
    p.setProcessEnvironment(env);
    // As root the command becomes runuser -u <server user> -- <tool> <args>.
    if (asServerUser())
        p.start(kRunuser, QStringList{QStringLiteral("-u"), m_config.serverUser, QStringLiteral("--"), exe} + args);
    else
        p.start(exe, args);
    // The tool gets ten seconds to start and timeoutMs to finish; one still running after that is
    // killed and given one more second to end.
    if (!p.waitForStarted(10000) || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        if (error)
            *error = QStringLiteral("Program %1 neskončil.").arg(tool);
        return false;
    }
    m_log = QString::fromLocal8Bit(p.readAll());
    // A crash or a non-zero exit code fails, with the tool's whole output as the error text.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = m_log.trimmed();
        return false;
    }
    return true;
}

bool LocalServer::giveToServerUser(const QString &path, QString *error) const
{
    // Without root, the program's own user already owns what it creates.
    if (!asServerUser())
        return true;
    uid_t uid;
    gid_t gid;
    if (!lookupUser(m_config.serverUser, &uid, &gid)) {
        if (error)
            *error = QStringLiteral("Používateľ %1 pre databázový server neexistuje.").arg(m_config.serverUser);
        return false;
    }
    if (chown(QFile::encodeName(path).constData(), uid, gid) != 0) {
        if (error)
            *error = QStringLiteral("Nepodarilo sa nastaviť vlastníka priečinka %1.").arg(path);
        return false;
    }
    return true;
}

bool LocalServer::prepareSocketDir(QString *error) const
{
    const QString dir = defaultSocketDir();
    const QByteArray native = QFile::encodeName(dir);
    struct stat st {};
    // lstat examines a symbolic link at the path itself instead of following it.
    if (lstat(native.constData(), &st) != 0) {
        // A new folder is created with mode 0700, given to the server user and examined again, so
        // the check below sees it as it now is.
        if (mkdir(native.constData(), 0700) != 0) {
            if (error)
                *error = QStringLiteral("Nepodarilo sa vytvoriť priečinok %1.").arg(dir);
            return false;
        }
        if (!giveToServerUser(dir, error))
            return false;
        if (lstat(native.constData(), &st) != 0)
            return false;
    }
    // Somebody else's folder, a link, or one that others may enter is never used.
    uid_t expected = geteuid();
    if (asServerUser()) {
        gid_t gid;
        lookupUser(m_config.serverUser, &expected, &gid);
    }
    // Example: a folder with mode 0750 fails, since 0750 & 0077 = 050.
    if (!S_ISDIR(st.st_mode) || st.st_uid != expected || (st.st_mode & 0077) != 0) {
        if (error)
            *error = QStringLiteral("Priečinok %1 nemá bezpečné nastavenie (vlastník, práva).").arg(dir);
        return false;
    }
    return true;
}

bool LocalServer::checkDataFolder(QString *error) const
{
    const auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString path = QDir::cleanPath(m_config.dataPath);
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // ENOENT and ENOTDIR mean the path does not exist; any other errno gets its cause in the
        // message.
        if (errno == ENOENT || errno == ENOTDIR)
            return failed(QStringLiteral("Priečinok s údajmi %1 neexistuje.").arg(shown(path)));
        return failed(QStringLiteral("Priečinok s údajmi %1 nie je prístupný: %2.").arg(shown(path), FileProblem::cause(errno)));
    }
    if (!S_ISDIR(st.st_mode))
        return failed(QStringLiteral("Cesta k údajom %1 nie je priečinok.").arg(shown(path)));
    int refusal = 0;
    const int all = FileProblem::Read | FileProblem::Write | FileProblem::Enter;
    // All three rights are required of the program's own user; on EACCES the message shows the
    // owner and mode, otherwise the cause of the refusal.
    if (const QString missing = FileProblem::missingRights(path, all, &refusal); !missing.isEmpty())
        return failed(QStringLiteral("Program nemá prístup k priečinku s údajmi %1: chýba právo na %2 (%3).")
                          .arg(shown(path), missing,
                               refusal == EACCES ? FileProblem::ownerAndMode(path) : FileProblem::cause(refusal)));

    uid_t serverUid = geteuid();
    if (asServerUser()) {
        // The server runs as its own user: it must reach the data folder through every folder above
        // (a server that runs already has shown that it does).
        gid_t serverGid = 0;
        if (!lookupUser(m_config.serverUser, &serverUid, &serverGid))
            return failed(QStringLiteral("Používateľ %1 pre databázový server neexistuje.").arg(m_config.serverUser));
        const QList<gid_t> groups = groupsOf(m_config.serverUser, serverGid);
        // Climbs from the data folder towards the root, checking that the server user may enter
        // each folder on the way.
        for (QString folder = path; !isRunning(); folder = QFileInfo(folder).path()) {
            struct stat f {};
            // A folder that cannot be stat'ed is skipped rather than failed.
            if (::stat(QFile::encodeName(folder).constData(), &f) == 0 && !permits(f, serverUid, groups, 1))
                return failed(QStringLiteral("Databázový server (používateľ %1) nemá prístup k priečinku %2: chýba právo "
                                             "na vstup (%3).")
                                  .arg(m_config.serverUser, shown(folder), FileProblem::ownerAndMode(folder)));
            // QFileInfo("/").path() is "/", so the climb stops after checking the root.
            if (folder == QFileInfo(folder).path())
                break;
        }
    }

    // The cluster folder is the server's: PostgreSQL uses none that belongs to somebody else.
    const QString cluster = clusterDir();
    struct stat c {};
    // A missing cluster folder passes, as init creates it later.
    if (::lstat(QFile::encodeName(cluster).constData(), &c) != 0)
        return true;
    if (!S_ISDIR(c.st_mode))
        return failed(QStringLiteral("Cesta %1 nie je priečinok databázového servera.").arg(shown(cluster)));
    // serverUid is the server user under root, or the program's own user otherwise.
    if (c.st_uid != serverUid)
        return failed(QStringLiteral("Priečinok databázového servera %1 nemôže server použiť: patrí inému používateľovi "
                                     "(%2).")
                          .arg(shown(cluster), FileProblem::ownerAndMode(cluster)));
    if (!asServerUser()) {
        if (const QString missing = FileProblem::missingRights(cluster, all, &refusal); !missing.isEmpty())
            return failed(QStringLiteral("Program nemá prístup k priečinku databázového servera %1: chýba právo na %2 (%3).")
                              .arg(shown(cluster), missing,
                                   refusal == EACCES ? FileProblem::ownerAndMode(cluster) : FileProblem::cause(refusal)));
    } else if (!permits(c, serverUid, {}, 7)) {
        return failed(QStringLiteral("Databázový server (používateľ %1) nemá prístup k priečinku %2 (%3).")
                          .arg(m_config.serverUser, shown(cluster), FileProblem::ownerAndMode(cluster)));
    }
    return true;
}

bool LocalServer::fail(Failure failure, const QString &text, QString *error)
{
    m_failure = failure;
    // An empty text keeps whatever error text the failing step already wrote.
    if (error && !text.isEmpty())
        *error = text;
    return false;
}

bool LocalServer::init(QString *error)
{
    // Only inside the data folder, which the check found: a missing folder is never made here.
    const QString dir = clusterDir();
    // QDir::mkdir fails on an existing folder, which is accepted only if it really is a folder;
    // parents are not created, so a missing data folder stops here.
    if (!QDir().mkdir(dir) && !QFileInfo(dir).isDir()) {
        if (error)
            *error = QStringLiteral("Nepodarilo sa vytvoriť priečinok %1.").arg(dir);
        return false;
    }
    // Mode 0700 is set before the folder is handed over.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!giveToServerUser(dir, error))
        return false;

    // The administrator's password reaches initdb through a private file, never its command line.
    QTemporaryDir secretDir;
    if (!secretDir.isValid())
        return false;
    const QString pwFile = secretDir.filePath(QStringLiteral("pw"));
    {
        QFile f(pwFile);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // Read and write for the owner only, set before the password is written.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(m_config.adminPassword.toUtf8());
        f.write("\n");
    }
    // The server user must be able to read the file when initdb runs as that user.
    if (!giveToServerUser(secretDir.path(), error) || !giveToServerUser(pwFile, error))
        return false;

    const QStringList args{
        QStringLiteral("-D"), dir,
        QStringLiteral("-E"), QStringLiteral("UTF8"),
        QStringLiteral("--locale-provider=icu"), QStringLiteral("--icu-locale=sk-SK"),
        QStringLiteral("--locale=C.UTF-8"),
        QStringLiteral("-U"), m_config.adminUser,
        QStringLiteral("--pwfile=") + pwFile,
        QStringLiteral("--auth-local=scram-sha-256"), QStringLiteral("--auth-host=reject"),
    };
    // initdb gets up to 300000 ms, five minutes.
    if (!runTool(QStringLiteral("initdb"), args, error, 300000))
        return false;

    // Settings of every start: no TCP at all, messages in English for the error translator,
    // day-month-year dates, and the log kept inside the cluster.
    QFile conf(QDir(dir).filePath(QStringLiteral("postgresql.conf")));
    // The lines are appended after initdb's own file, so they take effect over its earlier
    // settings.
    if (!conf.open(QIODevice::Append | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("Nepodarilo sa zapísať nastavenia servera.");
        return false;
    }
    QTextStream out(&conf);
    out << "\n# Private server of the Lindar suite\n"
        << "listen_addresses = ''\n"
        << "unix_socket_permissions = 0700\n"
        << "lc_messages = 'C'\n"
        << "datestyle = 'iso, dmy'\n"
        << "password_encryption = 'scram-sha-256'\n"
        << "logging_collector = on\n"
        << "log_directory = 'log'\n"
        << "max_connections = 200\n";
    return true;
}

bool LocalServer::isRunning() const
{
    // Without PG_VERSION no server can be running.
    if (!isInitialized())
        return false;
    // The postmaster's pid file names a live process only while the server runs.
    QFile pid(QDir(clusterDir()).filePath(QStringLiteral("postmaster.pid")));
    if (!pid.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    // The first line of postmaster.pid is the postmaster's process id.
    const qint64 serverPid = pid.readLine().trimmed().toLongLong(&ok);
    if (!ok || serverPid <= 0)
        return false;
    // Signal 0 only tests the process; EPERM means it exists under another user, which still
    // counts as alive.
    if (::kill(pid_t(serverPid), 0) != 0 && errno != EPERM)
        return false;
    // A server whose main process was killed stays a zombie until its parent collects it; where
    // nobody does, the pid still answers, but no server runs.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(serverPid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        // The state letter follows ") " after the command name, which may itself hold ')', hence
        // the last one: "1234 (postgres) Z ..." gives 'Z'. When /proc cannot be read, the pid
        // check alone decides.
        if (end >= 0 && end + 2 < line.size() && line.at(end + 2) == 'Z')
            return false;
    }
    return true;
}

bool LocalServer::start(QString *error)
{
    // The socket folder must exist with safe ownership before the server puts its socket there.
    if (!prepareSocketDir(error))
        return false;
    const QStringList args{
        QStringLiteral("start"), QStringLiteral("-D"), clusterDir(), QStringLiteral("-w"),
        QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-s"),
        QStringLiteral("-o"), QStringLiteral("-k ") + defaultSocketDir(),
    };
    QString startError;
    if (runTool(QStringLiteral("pg_ctl"), args, &startError))
        return true;
    // Another program of the suite may have started it at the same moment.
    for (int i = 0; i < 50 && !isRunning(); ++i)
        QThread::msleep(100);
    if (isRunning())
        return true;
    if (error)
        *error = startError;
    return false;
}

bool LocalServer::ensureRunning(QString *error)
{
    m_failure = Failure::None;
    // pg_ctl hands the cluster folder to a shell: a path that a shell would read as code is refused.
    static const QString unsafe = QStringLiteral("\"$`\\\n");
    for (const QChar c : clusterDir())
        if (unsafe.contains(c))
            return fail(Failure::Folder, QStringLiteral("Cesta k údajom obsahuje nepovolený znak: %1").arg(c), error);
    QString problem;
    if (!checkDataFolder(&problem))
        return fail(Failure::Folder, problem, error);
    // init writes its own error text, so fail adds none.
    if (!isInitialized() && !init(error))
        return fail(Failure::Server, {}, error);
    if (isRunning())
        return true;
    // start's error text stands, and fail only records Failure::Server.
    return start(error) || fail(Failure::Server, {}, error);
}

bool LocalServer::startExisting(QString *error)
{
    m_failure = Failure::None;
    QString problem;
    if (!checkDataFolder(&problem))
        return fail(Failure::Folder, problem, error);
    // Unlike ensureRunning, this never creates a missing cluster and counts it as a folder
    // problem.
    if (!isInitialized())
        return fail(Failure::Folder,
                    QStringLiteral("V priečinku s údajmi %1 sa databázový server nenachádza.").arg(shown(m_config.dataPath)),
                    error);
    if (isRunning())
        return true;
    return start(error) || fail(Failure::Server, {}, error);
}

bool LocalServer::stop(QString *error)
{
    // A server that is not running counts as stopped.
    if (!isRunning())
        return true;
    // Fast mode together with -w waits until the server has ended.
    return runTool(QStringLiteral("pg_ctl"),
                   {QStringLiteral("stop"), QStringLiteral("-D"), clusterDir(), QStringLiteral("-w"),
                    QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-s")},
                   error);
}
