/*
 * Reads and writes query text files. Reading drops a leading byte order mark and decodes UTF-8,
 * falling back to code page 1250 when the bytes are not valid UTF-8; writing always stores UTF-8
 * through a save file. Both report failure as the native path followed by the system's message.
 */
#include "QueryFile.h"

#include "Cp1250.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace QueryFile {

bool read(const QString &path, QString &text, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    QByteArray bytes = f.readAll();
    // Dropping the UTF-8 byte order mark keeps it out of the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    // The stateless decoder reports any invalid sequence through hasError, and then the whole file
    // is decoded as code page 1250 instead.
    text = utf8.hasError() ? Cp1250::decode(bytes) : decoded;
    return true;
}

bool write(const QString &path, const QString &text, QString &error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    return true;
}

}
