/*
 * Builds two lookup tables on first use by asking iconv to convert each of the 256 bytes from
 * CP1250 to UTF-32LE. All public functions read that one table. If iconv lacks CP1250, the first
 * call throws. Because the static initialisation did not finish, a later call tries again.
 */
#include "Cp1250.h"


#include <array>
#include <cstring>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

struct Table
{
    // Index is the byte. Bytes iconv rejects keep 0.
    std::array<char32_t, 256> toUnicode{};   // 0 for bytes the code page leaves undefined
    // Indexed by a BMP code point. Only bytes 0x80 and above are stored, so 0 means absent, and
    // callers handle ASCII directly.
    std::array<unsigned char, 65536> fromUnicode{};   // 0: not in the code page (above 0x7F)
};

const Table &table()
{
    static const Table t = [] {
        Table t;
        iconv_t cd = iconv_open("UTF-32LE", "CP1250");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert from CP1250");
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char out[8] = {};
            char *inPtr = &in;
            char *outPtr = out;
            size_t inLeft = 1, outLeft = sizeof out;
            // Resets the conversion state before each byte, so an earlier failure leaves nothing
            // behind.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Exactly one UTF-32 unit, four bytes, must come out. Otherwise the byte stays
            // undefined.
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || outLeft != 4)
                continue;
            const auto *u = reinterpret_cast<const unsigned char *>(out);
            const char32_t cp = u[0] | (u[1] << 8) | (u[2] << 16) | (char32_t(u[3]) << 24);
            t.toUnicode[b] = cp;
            // If two bytes gave the same code point, the later byte would win.
            if (b >= 0x80 && cp < 0x10000)
                t.fromUnicode[cp] = static_cast<unsigned char>(b);
        }
        iconv_close(cd);
        return t;
    }();
    return t;
}

} // namespace

namespace Cp1250 {

bool canEncode(char32_t cp)
{
    return cp < 0x80 || (cp < 0x10000 && table().fromUnicode[cp] != 0);
}

// Each character writes at most one byte except references. A reference grows the buffer by its
// length minus the UTF-16 units it consumed. For example, U+4E2D becomes "&#20013;", growing the
// buffer by 7.
QByteArray encode(const QString &text, Unmappable policy)
{
    const Table &t = table();
    const qsizetype n = text.size();
    // One byte per character at most, but for character references; written in place.
    QByteArray out(n, Qt::Uninitialized);
    char *p = out.data();
    qsizetype pos = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t cp = text.at(i).unicode();
        if (cp < 0x80) {
            p[pos++] = static_cast<char>(cp);
            continue;
        }
        qsizetype used = 1;
        // A lone surrogate stays as its own code point and is not in the table, so it becomes '?'
        // or a reference.
        if (QChar::isHighSurrogate(cp) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(char16_t(cp), text.at(++i).unicode());
            used = 2;
        }
        if (cp < 0x10000 && t.fromUnicode[cp] != 0) {
            p[pos++] = static_cast<char>(t.fromUnicode[cp]);
        } else if (policy == Unmappable::CharacterReference) {
            const QByteArray reference = "&#" + QByteArray::number(quint32(cp)) + ';';
            if (reference.size() > used) {
                out.resize(out.size() + reference.size() - used);
                // resize may move the data, so the pointer is taken again.
                p = out.data();
            }
            memcpy(p + pos, reference.constData(), size_t(reference.size()));
            pos += reference.size();
        } else {
            p[pos++] = '?';
        }
    }
    // Drops the unused tail of the buffer.
    out.truncate(pos);
    return out;
}

QString decode(const QByteArray &bytes)
{
    const Table &t = table();
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const char32_t cp = t.toUnicode[static_cast<unsigned char>(c)];
        // The c != 0 test keeps NUL as NUL, while undefined bytes become U+FFFD.
        if (cp == 0 && c != 0)
            out.append(QChar(0xFFFD));
        else
            out.append(QString::fromUcs4(&cp, 1));
    }
    return out;
}

int byteOf(QChar c)
{
    const char16_t cp = c.unicode();
    if (cp < 0x80)
        return cp;
    const unsigned char b = table().fromUnicode[cp];
    return b == 0 ? -1 : b;
}

QChar charOf(unsigned char byte)
{
    const char32_t cp = table().toUnicode[byte];
    if (cp == 0 && byte != 0)
        return QChar(0xFFFD);
    return QChar(char16_t(cp));
}

} // namespace Cp1250
