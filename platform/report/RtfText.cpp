#include "RtfText.h"

#include <QTextCursor>
#include <QTextDocument>

#include <iconv.h>

#include <vector>

namespace {

// Bytes below 0x80 map to the same character; others go through iconv, and '?' stands in when
// iconv cannot be opened or the byte cannot be converted.
QString cp1250Char(unsigned char byte)
{
    if (byte < 0x80)
        return QString(QChar(byte));
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    if (cd == iconv_t(-1))
        return QStringLiteral("?");
    char in[1] = {char(byte)};
    char out[8] = {};
    char *pin = in, *pout = out;
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t r = iconv(cd, &pin, &inLeft, &pout, &outLeft);
    iconv_close(cd);
    if (r == size_t(-1))
        return QStringLiteral("?");
    return QString::fromUtf8(out, int(sizeof out - outLeft));
}

struct State
{
    bool bold = false, italic = false, underline = false, skip = false;
    int ucSkip = 1;
};

void parse(const QString &rtf, QTextCursor *cursor, QString *plain)
{
    std::vector<State> stack{State()};
    int i = 0;
    const int n = int(rtf.size());
    int pendingSkip = 0;
    auto put = [&](const QString &text) {
        if (stack.back().skip || text.isEmpty())
            return;
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (plain)
            *plain += text;
        if (cursor) {
            QTextCharFormat f;
            f.setFontWeight(stack.back().bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(stack.back().italic);
            f.setFontUnderline(stack.back().underline);
            cursor->insertText(text, f);
        }
    };
    auto newParagraph = [&] {
        if (stack.back().skip)
            return;
        if (plain)
            *plain += QLatin1Char('\n');
        if (cursor)
            cursor->insertBlock();
    };
    while (i < n) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            // The group starts as a copy of the enclosing state, so formatting set inside it ends
            // at its '}'; "{\*" marks the whole group as skipped.
            stack.push_back(stack.back());
            ++i;
            if (i + 1 < n && rtf[i] == QLatin1Char('\\') && rtf[i + 1] == QLatin1Char('*'))
                stack.back().skip = true;
            continue;
        }
        if (c == QLatin1Char('}')) {
            // The outermost state is never popped, so a surplus '}' leaves the formatting as it
            // is.
            if (stack.size() > 1)
                stack.pop_back();
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            put(QString(c));
            ++i;
            continue;
        }
        ++i;
        if (i >= n)
            break;
        const QChar d = rtf[i];
        if (d == QLatin1Char('\\') || d == QLatin1Char('{') || d == QLatin1Char('}')) {
            put(QString(d));
            ++i;
            continue;
        }
        if (d == QLatin1Char('\'')) {
            // Two hex digits follow the quote; i += 3 steps over the quote and both digits.
            const unsigned char byte = uchar(rtf.mid(i + 1, 2).toInt(nullptr, 16));
            put(cp1250Char(byte));
            i += 3;
            continue;
        }
        if (d == QLatin1Char('~')) {
            put(QString(QChar(0xA0)));
            ++i;
            continue;
        }
        if (!d.isLetter()) {
            ++i;
            continue;
        }
        // A control word is letters, then an optional signed number, then one space that belongs
        // to it: "\b0 text" gives word "b" and value 0, and the text starts at 't'.
        int start = i;
        while (i < n && rtf[i].isLetter())
            ++i;
        const QString word = rtf.mid(start, i - start);
        start = i;
        if (i < n && (rtf[i] == QLatin1Char('-') || rtf[i].isDigit())) {
            ++i;
            while (i < n && rtf[i].isDigit())
                ++i;
        }
        const QString num = rtf.mid(start, i - start);
        const bool hasNum = !num.isEmpty();
        const int value = num.toInt();
        if (i < n && rtf[i] == QLatin1Char(' '))
            ++i;
        State &s = stack.back();
        // These destinations hide the rest of their group.
        if (word == QLatin1String("fonttbl") || word == QLatin1String("colortbl") || word == QLatin1String("stylesheet")
            || word == QLatin1String("info") || word == QLatin1String("pict") || word == QLatin1String("header")
            || word == QLatin1String("footer"))
            s.skip = true;
        else if (word == QLatin1String("par") || word == QLatin1String("line"))
            newParagraph();
        else if (word == QLatin1String("tab"))
            put(QStringLiteral("\t"));
        else if (word == QLatin1String("b"))
            s.bold = !hasNum || value != 0;
        else if (word == QLatin1String("i"))
            s.italic = !hasNum || value != 0;
        else if (word == QLatin1String("ul"))
            s.underline = !hasNum || value != 0;
        else if (word == QLatin1String("ulnone"))
            s.underline = false;
        else if (word == QLatin1String("plain"))
            s.bold = s.italic = s.underline = false;
        else if (word == QLatin1String("uc"))
            s.ucSkip = value;
        else if (word == QLatin1String("u")) {
            put(QString(QChar(ushort(value < 0 ? value + 65536 : value))));
            pendingSkip = s.ucSkip;
        }
    }
}

bool isRtf(const QString &text)
{
    // Leading blanks are ignored before the "{\rtf" check.
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

} // namespace

namespace RtfText {

void fill(QTextDocument &doc, const QString &rtf)
{
    doc.clear();
    if (!isRtf(rtf)) {
        doc.setPlainText(rtf);
        return;
    }
    QTextCursor cursor(&doc);
    parse(rtf, &cursor, nullptr);
}

QString toPlainText(const QString &rtf)
{
    if (!isRtf(rtf))
        return rtf;
    QString plain;
    parse(rtf, nullptr, &plain);
    // Each \par adds a newline, so a final paragraph mark leaves trailing newlines: "a\n\n"
    // becomes "a".
    while (plain.endsWith(QLatin1Char('\n')))
        plain.chop(1);
    return plain;
}

} // namespace RtfText
