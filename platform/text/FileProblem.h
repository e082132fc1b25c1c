#pragma once

#include <QString>

// Why a file or folder cannot be used, in Slovak words for the user: the rights the program
// lacks, the owner and mode of the path, or the system's cause. Root ignores the mode bits, but
// not a path protected against changes (chattr +i) or on a read-only disk; both are told.
namespace FileProblem {

enum Right { Read = 4, Write = 2, Enter = 1 };

// The system's error number (errno) in words.
QString cause(int error);
// "vlastník <user>, práva <octal mode>" of an existing path; '' when it cannot be read.
QString ownerAndMode(const QString &path);
// The rights (of Right) the program lacks on an existing path, as "čítanie a zápis"; '' when it
// has them all. `error` receives the errno of the first refusal.
QString missingRights(const QString &path, int rights, int *error = nullptr);
// Why the file cannot be written (created or replaced through a temporary file in its folder):
// "<cause>" naming the folder or the file; '' when nothing that stops writing is found.
QString whyNotWritable(const QString &file);

} // namespace FileProblem
