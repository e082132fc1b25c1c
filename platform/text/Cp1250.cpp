#include "Cp1250.h"

#include <QHash>

#include <array>
#include <iconv.h>

namespace {

struct Table
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;

    Table()
    {
        iconv_t cd = iconv_open("UTF-16LE", "CP1250");
        for (int b = 0; b < 256; ++b) {
            toUnicode[b] = b < 0x80 ? char16_t(b) : char16_t(0xFFFD);
            if (b < 0x80 || cd == iconv_t(-1))
                continue;
            char in = char(b);
            char out[4] = {};
            char *inp = &in;
            char *outp = out;
            size_t inLeft = 1, outLeft = sizeof out;
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outLeft == 2)
                toUnicode[b] = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
        for (int b = 255; b >= 0; --b)
            if (toUnicode[b] != 0xFFFD)
                fromUnicode.insert(toUnicode[b], uchar(b));
    }
};

const Table &table()
{
    static const Table t;
    return t;
}

} // namespace

namespace Cp1250 {

QString decode(const QByteArray &bytes)
{
    const Table &t = table();
    QString s;
    s.reserve(bytes.size());
    for (const char b : bytes)
        s.append(QChar(t.toUnicode[uchar(b)]));
    return s;
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int b = byteOf(c);
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

int byteOf(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode();
    const auto &map = table().fromUnicode;
    const auto it = map.constFind(c.unicode());
    return it == map.constEnd() ? -1 : *it;
}

QChar charOf(unsigned char byte)
{
    return QChar(table().toUnicode[byte]);
}

} // namespace Cp1250
