#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Files and folders only their owner may read: secrets, backup archives and the temporary files
// of a backup. They are created with owner-only permissions from the start (never made private
// after something was written into them).
namespace PrivateFile {

// Opens path for writing, truncated; created owner-only (0600), and an existing file is made
// owner-only before anything is written. A symbolic link is not followed. False on failure,
// with file's error string set where Qt gives one.
bool open(QFile &file, const QString &path);

// Writes data into a new owner-only file beside path and renames it over path, so that readers
// see either the old or the whole new contents. False on failure (path is then unchanged).
bool writeAtomically(const QString &path, const QByteArray &data);

// Creates the folder and its missing parents; the folder itself is created owner-only (0700),
// and an existing one is made owner-only.
bool makeFolder(const QString &path);

}
