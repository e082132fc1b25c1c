#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// Windows code page 1250 (Central European), which the suite's files and stored notes use.
// Qt has no codec for it; the table comes from the C library's iconv once.
namespace Cp1250 {
QString decode(const QByteArray &bytes);           // bytes without a character become U+FFFD
// Characters the code page lacks become '?'.
QByteArray encode(const QString &text);
// The byte of one character, or -1 when the code page lacks it.
int byteOf(QChar c);
QChar charOf(unsigned char byte);                  // U+FFFD for the five unassigned bytes
}
