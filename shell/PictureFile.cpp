/*
 * Reads facts from raw picture bytes and prepares pictures for print. It gets the horizontal DPI
 * from BMP and JFIF headers and estimates a JPEG's quality from its first luminance table. It also
 * fits an image centred into a filled box and formats a pixel size as centimetres at 96 DPI. The
 * JPEG readers share forEachSegment, which walks the marker segments up to the scan data.
 */
#include "PictureFile.h"

#include <QPainter>
#include <QtEndian>

#include <cmath>

namespace PictureFile {

namespace {
// The standard luminance table of the JPEG norm (Annex K); the encoders scale it by quality.
constexpr int kStdLuminance[64] = {
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

quint8 byteAt(const QByteArray &b, qsizetype i) { return static_cast<quint8>(b.at(i)); }
int be16(const QByteArray &b, qsizetype i) { return (byteAt(b, i) << 8) | byteAt(b, i + 1); }

// Calls visit(marker, start of the segment's data, its length) for every segment before the
// picture data; stops when visit returns false.
template <typename Visit>
void forEachSegment(const QByteArray &b, Visit visit)
{
    // The file must begin with the start-of-image marker FF D8, or no segment is visited.
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8)
        return;
    qsizetype pos = 2;
    // Four bytes are needed for the marker and the two-byte length.
    while (pos + 4 <= b.size()) {
        if (byteAt(b, pos) != 0xFF)
            return;
        const quint8 marker = byteAt(b, pos + 1);
        if (marker == 0xFF) {   // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)   // end of picture, start of scan
            return;
        const int length = be16(b, pos + 2);
        // The length counts its own two bytes, so the data is length-2 bytes starting at pos+4. A
        // length that runs past the buffer ends the walk.
        if (length < 2 || pos + 2 + length > b.size())
            return;
        if (!visit(marker, pos + 4, length - 2))
            return;
        pos += 2 + length;
    }
}
}

int bmpHorzDpi(const QByteArray &bytes)
{
    if (bytes.size() < 42 || !bytes.startsWith("BM"))
        return 0;
    // Offset 38 is the horizontal pixels-per-metre field of the bitmap info header.
    const qint32 perMetre = qFromLittleEndian<qint32>(bytes.constData() + 38);
    // Dividing by inches per metre converts to DPI: 3780 px/m gives 96.01, which rounds to 96. A
    // zero or negative value gives 0.
    return perMetre <= 0 ? 0 : static_cast<int>(std::lround(perMetre / 39.370079));
}

int jfifHorzDpi(const QByteArray &bytes)
{
    int dpi = 0;
    forEachSegment(bytes, [&](quint8 marker, qsizetype data, int length) {
        if (marker != 0xE0 || length < 12 || bytes.mid(data, 5) != QByteArray("JFIF\0", 5))
            return true;
        // JFIF\0, version (2), units, horizontal density (2), vertical density (2)
        if (byteAt(bytes, data + 7) == 1)
            dpi = be16(bytes, data + 8);
        return false;
    });
    return dpi;
}

int jpegQuality(const QByteArray &bytes)
{
    int quality = 0;
    forEachSegment(bytes, [&](quint8 marker, qsizetype data, int length) {
        if (marker != 0xDB)
            return true;
        qsizetype pos = data;
        const qsizetype end = data + length;
        while (pos < end) {
            const int precision = byteAt(bytes, pos) >> 4;
            const int table = byteAt(bytes, pos) & 0x0F;
            // A high precision nibble means 16-bit entries, taking 128 bytes instead of 64.
            const int size = precision ? 128 : 64;
            // A table running past the segment stops the walk, so quality stays 0.
            if (pos + 1 + size > end)
                return false;
            if (table == 0) {
                // The order of the entries does not matter for the sums.
                double sum = 0, stdSum = 0;
                for (int i = 0; i < 64; ++i) {
                    sum += precision ? be16(bytes, pos + 1 + 2 * i) : byteAt(bytes, pos + 1 + i);
                    stdSum += kStdLuminance[i];
                }
                const double scale = sum * 100.0 / stdSum;
                // This inverts the usual quality scaling. A table equal to the standard gives
                // scale 100 and quality 50, half of it gives 50 and 75, and double gives 200 and
                // 25.
                const double q = scale <= 100.0 ? (200.0 - scale) / 2.0 : 5000.0 / scale;
                quality = std::clamp(static_cast<int>(std::lround(q)), 1, 100);
                return false;
            }
            pos += 1 + size;
        }
        return true;
    });
    return quality;
}

QImage resizeIntoBox(const QImage &picture, int width, int height, const QColor &background)
{
    // The box is at least 1×1 and is returned filled even when the picture is empty.
    QImage box(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    box.fill(background);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return box;
    int w, h;
    // A wider picture takes the full width, and a tall or square one takes the full height. The
    // product is computed in 64 bits. For 400×200 into 100×100, this gives 100×50 drawn at (0,25).
    if (picture.width() > picture.height()) {
        w = width;
        h = static_cast<int>(static_cast<qint64>(picture.height()) * width / picture.width());
    } else {
        h = height;
        w = static_cast<int>(static_cast<qint64>(picture.width()) * height / picture.height());
    }
    QPainter p(&box);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect((width - w) / 2, (height - h) / 2, w, h), picture);
    return box;
}

QString printedSize(int widthPx, int heightPx)
{
    // Slovak decimal comma, no trailing zero ("10" or "10,6").
    const auto cm = [](int px) {
        // The size is rounded to one decimal, and 'g' drops a trailing zero. 400 px gives 10.58,
        // shown as "10,6", and 378 px gives "10".
        return QString::number(std::round(px * 2.54 / 96.0 * 10.0) / 10.0, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    return QStringLiteral("%1 x %2 cm").arg(cm(widthPx), cm(heightPx));
}

}
