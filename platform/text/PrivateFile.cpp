/*
 * Creates files and folders with owner-only permissions, through POSIX calls on Unix and Qt's
 * permission setting elsewhere; open truncates a file in place, while writeAtomically renames a
 * finished temporary file over the target.
 */
#include "PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PrivateFile {

bool open(QFile &file, const QString &path)
{
    file.setFileName(path);
#ifdef Q_OS_UNIX
    // Mode 0600 applies only when the file is created; O_NOFOLLOW makes the open fail when path is
    // a symbolic link.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // fchmod makes an existing file owner-only, since O_CREAT keeps an existing file's mode; the
    // descriptor is closed here only when Qt has not taken it over.
    if (::fchmod(fd, 0600) != 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}

bool writeAtomically(const QString &path, const QByteArray &data)
{
    const QFileInfo target(path);
    // QTemporaryFile creates its file owner-only.
    QTemporaryFile temp(target.absoluteDir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temp.open())
        return false;
    if (!temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || temp.write(data) != data.size()
        || !temp.flush())
        return false;
#ifdef Q_OS_UNIX
    if (::fsync(temp.handle()) != 0)
        return false;
    temp.close();
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return false;
    // After the rename the temporary name no longer exists, so the destructor must not try to
    // delete it; on any earlier return the destructor removes the temporary file.
    temp.setAutoRemove(false);
    return true;
#else
    temp.close();
    QFile::remove(path);
    if (!temp.rename(path))
        return false;
    temp.setAutoRemove(false);
    return true;
#endif
}

bool makeFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString parent = QFileInfo(absolute).absolutePath();
    // Missing parents get default permissions; only the last folder is made private.
    if (!QDir().mkpath(parent))
        return false;
#ifdef Q_OS_UNIX
    if (::mkdir(QFile::encodeName(absolute).constData(), 0700) != 0 && errno != EEXIST)
        return false;
#else
    if (!QDir().mkpath(absolute))
        return false;
#endif
    if (!QFileInfo(absolute).isDir())
        return false;
    return QFile::setPermissions(absolute, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}
