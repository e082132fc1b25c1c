#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// Text in the Windows code page 1250 that exports and link files use. The table is read once
// from the C library's iconv; encoding is then a table look-up, fast enough for large exports.
namespace Cp1250 {
// What becomes of a character the code page lacks.
enum class Unmappable {
    Question,            // "?"
    CharacterReference,  // "&#NNN;" (XML)
};

QByteArray encode(const QString &text, Unmappable policy = Unmappable::Question);
QString decode(const QByteArray &bytes);
bool canEncode(char32_t codePoint);
int byteOf(QChar c);                    // the byte of one character, or -1 when the code page lacks it
QChar charOf(unsigned char byte);       // U+FFFD for the bytes the code page leaves unassigned
}
