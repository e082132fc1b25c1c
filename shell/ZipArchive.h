#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// ZIP archives of the backups, through libzip. Protected archives encrypt every entry with
// AES-256 (the traditional ZIP encryption is easily broken); reading always offers the password,
// which unprotected entries ignore.
namespace ZipArchive {

struct Error : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

struct Entry
{
    QString name;        // the name inside the archive, without folders
    QString file;        // the file whose contents it takes
    QByteArray sha256;   // the file's hash, checked when the written archive is read back
};

// Writes the entries (compressed) into path, a file only its owner may read (0600 from the start):
// first as path + ".part", then, once libzip has
// closed it and every entry read back matches its hash, renamed to path. On any failure nothing
// of that name is left and Error is thrown. An empty password writes an unprotected archive.
// progress gets 0..1 while libzip writes.
void write(const QString &path, const QList<Entry> &entries, const QString &password,
           const std::function<void(double)> &progress = {});

// Extracts those of the named entries the archive holds into folder (files of the same names);
// returns each extracted name with the SHA-256 of its contents. Names never come from the
// archive, so nothing is written outside folder; the files are owner-only. Throws Error on a damaged archive, a wrong
// password or a failed write.
QHash<QString, QByteArray> extract(const QString &path, const QStringList &names, const QString &folder,
                                   const QString &password, const std::function<void(double)> &progress = {});
// The same, trying each password in turn until one opens every entry (an archive made before the
// installation's archive password was changed); throws the last attempt's Error.
QHash<QString, QByteArray> extractWithPasswords(const QString &path, const QStringList &names, const QString &folder,
                                                const QStringList &passwords,
                                                const std::function<void(double)> &progress = {});

// The names of the archive's entries (throws Error when it cannot be opened).
QStringList entryNames(const QString &path);
// Whether the archive's entry is encrypted.
bool isEncrypted(const QString &path, const QString &name);

}
