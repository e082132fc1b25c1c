#include "RtfWriter.h"

#include "Cp1250.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

namespace {

// The character properties compared between runs. The -1 defaults are never produced by a real
// run, so the first fragment always writes its full set of controls.
struct Chars
{
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const Chars &) const = default;
};

// Uses the format's first family, or the document's default font. A fragment with no family set
// therefore maps to fonts[0], which is "\f0".
QString familyOf(const QTextCharFormat &f, const QTextDocument *document)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document->defaultFont().family();
}

// RTF's \fs counts half points, so 10.5 pt gives 21. An unset size falls back to the default font,
// then to 12 pt (24).
int halfPointsOf(const QTextCharFormat &f, const QTextDocument *document)
{
    double pt = f.fontPointSize();
    if (pt <= 0)
        pt = document->defaultFont().pointSizeF();
    if (pt <= 0)
        pt = 12;
    return qRound(pt * 2);
}

void appendText(QByteArray &out, const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\': out += "\\\\"; continue;
        case u'{': out += "\\{"; continue;
        case u'}': out += "\\}"; continue;
        case u'\t': out += "\\tab "; continue;
        case 0x2028: out += "\\line "; continue;
        case 0x00A0: out += "\\~"; continue;
        default: break;
        }
        // Printable ASCII goes out as it is.
        if (u >= 0x20 && u < 0x80) {
            out += char(u);
            continue;
        }
        // Remaining control characters are dropped.
        if (u < 0x20)
            continue;
        // byteOf only returns -1 or a byte of 0x80 and above here. So the else branch covers
        // exactly the characters the code page lacks.
        const int b = Cp1250::byteOf(c);
        if (b >= 0x80) {
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument *document)
{
    // Font table: the fonts the document uses, the default font first.
    QStringList fonts{document->defaultFont().family()};
    // Each family is numbered by its position in `fonts`, so indexOf later gives the N of \fN.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString family = familyOf(it.fragment().charFormat(), document);
            if (!fonts.contains(family))
                fonts.append(family);
        }

    // \ansicpg1250 matches the "\'hh" bytes that appendText writes. \deff0 makes the document's
    // default font the default.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1051{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset238 ";
        appendText(out, fonts.at(i));
        out += ";}";
    }
    out += "}\r\n\\uc1 ";

    // Kept across paragraphs, since \pard resets only paragraph properties and leaves character
    // formatting in force.
    Chars current;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        out += "\\pard";
        // \pntext gives a literal bullet to readers that skip the \*\pn destination, and
        // \fi-360\li720 hangs it. A block family used by no fragment (such as an empty bullet
        // line) gives -1, which becomes \f0.
        if (block.textList()) {
            const int font = int(fonts.indexOf(familyOf(block.charFormat(), document)));
            const QByteArray f = QByteArray::number(qMax(font, 0));
            out += "{\\pntext\\f" + f + "\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnf" + f
                   + "\\pnindent0{\\pntxtb\\'95}}\\fi-360\\li720";
        }
        // Center is tested before right. Left or no alignment writes nothing.
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            out += "\\qc";
        else if (a & Qt::AlignRight)
            out += "\\qr";
        else if (a & Qt::AlignJustify)
            out += "\\qj";
        // The space ends the last control word before text.
        out += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            Chars c;
            c.font = int(fonts.indexOf(familyOf(f, document)));
            c.halfPoints = halfPointsOf(f, document);
            // A weight of DemiBold or heavier counts as bold.
            c.bold = f.fontWeight() >= QFont::DemiBold;
            c.italic = f.fontItalic();
            c.underline = f.fontUnderline();
            if (!(c == current)) {
                out += "\\f" + QByteArray::number(c.font) + "\\fs" + QByteArray::number(c.halfPoints)
                       + (c.bold ? "\\b" : "\\b0") + (c.italic ? "\\i" : "\\i0") + (c.underline ? "\\ul" : "\\ulnone")
                       + ' ';
                current = c;
            }
            appendText(out, fragment.text());
        }
        // RTF readers ignore the CR/LF, which only splits the output into lines.
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}
