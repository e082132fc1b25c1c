#pragma once

#include <QString>

// Query files: written as UTF-8; read as UTF-8, or as code page 1250 when the bytes are not
// valid UTF-8 (files of the former program). Errors come back as the system's message.
namespace QueryFile {
bool read(const QString &path, QString &text, QString &error);
bool write(const QString &path, const QString &text, QString &error);
}
