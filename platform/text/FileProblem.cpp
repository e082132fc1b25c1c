/*
 * Turns failed file access into Slovak explanations for the user. whyNotWritable checks, in order,
 * that the folder can be reached and is a directory, and that the program may write and enter it.
 * It then checks that an existing target is not a directory and may be written, and that the file
 * system has free blocks. It returns the first problem found. missingRights tests with faccessat
 * against the effective IDs. When the refusal is EACCES, ownerAndMode adds the path's owner and
 * mode.
 */
#include "FileProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace FileProblem {

QString cause(int error)
{
    switch (error) {
    case EACCES:
        return QStringLiteral("chýbajú prístupové práva");
    case EPERM:
        return QStringLiteral("súbor alebo priečinok je chránený proti zmenám");
    case EROFS:
        return QStringLiteral("disk je pripojený len na čítanie");
    case ENOSPC:
    // A full quota is reported the same way as a full disk.
    case EDQUOT:
        return QStringLiteral("na disku nie je voľné miesto");
    case ENOENT:
        return QStringLiteral("priečinok alebo súbor neexistuje");
    case ENOTDIR:
        return QStringLiteral("časť cesty nie je priečinok");
    case EISDIR:
        return QStringLiteral("na mieste súboru je priečinok");
    case EIO:
        return QStringLiteral("chyba čítania alebo zápisu na disk");
    default:
        // Other errors use the system text in the locale's encoding.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString ownerAndMode(const QString &path)
{
    // stat follows symbolic links.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    QString owner = QString::number(st.st_uid);
    struct passwd pwd {};
    struct passwd *result = nullptr;
    char buf[4096];
    // If the user has no name, or the 4096-byte buffer is too small, the numeric uid stays.
    if (getpwuid_r(st.st_uid, &pwd, buf, sizeof buf, &result) == 0 && result)
        owner = QString::fromLocal8Bit(pwd.pw_name);
    // Keeps the permission bits plus setuid, setgid and sticky, padded to four octal digits, so
    // mode 644 reads "0644".
    return QStringLiteral("vlastník %1, práva %2").arg(owner, QString::number(st.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0')));
}

QString missingRights(const QString &path, int rights, int *error)
{
    const QByteArray native = QFile::encodeName(path);
    QStringList missing;
    int first = 0;
    const struct { int right; int mode; const char *word; } checks[] = {
        {Read, R_OK, "čítanie"}, {Write, W_OK, "zápis"}, {Enter, X_OK, "vstup"}};
    for (const auto &c : checks) {
        if (!(rights & c.right))
            continue;
        // AT_EACCESS checks the effective IDs the program runs with, not the real ones.
        if (faccessat(AT_FDCWD, native.constData(), c.mode, AT_EACCESS) != 0) {
            if (!first)
                first = errno;
            missing << QString::fromUtf8(c.word);
        }
    }
    if (error)
        *error = first;
    // Three refusals read "čítanie, zápis a vstup". One reads as itself, and none gives an empty
    // string.
    if (missing.size() > 1)
        return missing.mid(0, missing.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" a ") + missing.last();
    return missing.value(0);
}

QString whyNotWritable(const QString &file)
{
    const QFileInfo info(file);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    struct stat st {};
    if (::stat(QFile::encodeName(info.absolutePath()).constData(), &st) != 0)
        return QStringLiteral("priečinok %1 nie je dostupný: %2").arg(folder, cause(errno));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 nie je priečinok").arg(folder);
    int error = 0;
    // A file is saved through a temporary file in its folder and a rename over the old one.
    if (const QString missing = missingRights(info.absolutePath(), Write | Enter, &error); !missing.isEmpty())
        return error == EACCES ? QStringLiteral("do priečinka %1 nemá program právo zapisovať (%2)")
                                     .arg(folder, ownerAndMode(info.absolutePath()))
                               : QStringLiteral("do priečinka %1 nemožno zapisovať: %2").arg(folder, cause(error));
    // isSymLink lets a dangling link, for which exists() is false, still go through the check.
    if (info.exists() || info.isSymLink()) {
        if (info.isDir())
            return cause(EISDIR);
        if (const QString missing = missingRights(file, Write, &error); !missing.isEmpty())
            return error == EACCES ? QStringLiteral("súbor je len na čítanie (%1)").arg(ownerAndMode(file))
                                   : QStringLiteral("súbor nemožno prepísať: %1").arg(cause(error));
    }
    struct statvfs fs {};
    // f_bavail counts the blocks free to unprivileged users. A failing statvfs is ignored.
    if (statvfs(QFile::encodeName(info.absolutePath()).constData(), &fs) == 0 && fs.f_bavail == 0)
        return cause(ENOSPC);
    // Empty means no cause was found, and callers fall back to their own text.
    return {};
}

} // namespace FileProblem
