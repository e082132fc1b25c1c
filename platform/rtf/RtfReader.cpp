/*
 * Turns RTF bytes into a QTextDocument in two steps. Parser walks the bytes once and collects the
 * font table and paragraphs of runs, each run a stretch of text with one character format. read
 * then rebuilds these as blocks with alignment, disc bullet lists and character formats. The
 * parser keeps group state in a stack that is pushed at '{' and restored at '}', while paragraph
 * state lives outside the stack until \pard resets it. The destination of the current group
 * decides whether characters become text, a font name or nothing. Input that is not RTF is decoded
 * as code page 1250 plain text.
 */
#include "RtfReader.h"

#include "Cp1250.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

struct CharState
{
    int font = -1;          // index into the font table; -1: the default font
    // Font size in half points, as \fs gives it; 24 is 12 pt.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Compared in addChar: a new run starts only where this changes.
    bool operator==(const CharState &) const = default;
};

enum class Destination { Text, FontTable, FontEntry, Skip };

struct GroupState
{
    CharState chars;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

// Not part of the group stack: it lasts across groups until \pard, and it is copied into each
// paragraph when that paragraph ends.
struct ParaState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    bool bullet = false;
};

struct Run
{
    CharState chars;
    QString text;
};

struct Paragraph
{
    ParaState para;
    QList<Run> runs;
};

// Destinations whose content is not text of the note.
const QSet<QByteArray> &skippedDestinations()
{
    static const QSet<QByteArray> names{
        "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "pntext", "pntxta", "pntxtb", "listtable",
        "listoverridetable", "listtext", "generator", "themedata", "colorschememapping", "latentstyles",
        "datastore", "xmlnstbl", "rsidtbl", "mmathPr", "fldinst", "bkmkstart", "bkmkend", "annotation",
        "atnid", "atnauthor", "revtbl", "filetbl", "author", "operator", "title", "subject", "keywords",
        "comment", "doccomm", "nonshppict", "shppict", "sp", "sn", "sv", "txe", "wgrffmtfilter",
    };
    return names;
}

class Parser
{
public:
    explicit Parser(const QByteArray &data) : m_data(data) {}

    QList<Paragraph> parse();
    const QHash<int, QString> &fonts() const { return m_fonts; }
    int defaultFont() const { return m_defaultFont; }

private:
    void controlWord(const QByteArray &word, bool hasParam, int param);
    void addChar(QChar c);
    void addUnicode(int value);
    void endParagraph();
    bool skipping() const { return m_state.destination == Destination::Skip; }

    // A reference: the byte array passed in must outlive the parser.
    const QByteArray &m_data;
    qsizetype m_pos = 0;
    GroupState m_state;
    QList<GroupState> m_stack;
    ParaState m_para;
    Paragraph m_current;
    QList<Paragraph> m_paragraphs;
    QHash<int, QString> m_fonts;
    int m_fontEntry = -1;
    QString m_fontName;
    int m_defaultFont = 0;
    int m_pendingSkip = 0;      // fallback characters still to drop after "\uN"
    // Set by "\*"; only the next control word sees it.
    bool m_ignorableNext = false;
};

QList<Paragraph> Parser::parse()
{
    const qsizetype n = m_data.size();
    while (m_pos < n) {
        const char c = m_data.at(m_pos++);
        if (c == '{') {
            m_stack.append(m_state);
            continue;
        }
        if (c == '}') {
            // A font entry closed by '}' without its ';' is still recorded.
            if (m_state.destination == Destination::FontEntry && m_fontEntry >= 0 && !m_fontName.trimmed().isEmpty())
                m_fonts.insert(m_fontEntry, m_fontName.trimmed());
            // The '}' of the outermost group ends parsing; anything after it is ignored.
            if (m_stack.isEmpty())
                break;
            const Destination leaving = m_state.destination;
            m_state = m_stack.takeLast();
            if (leaving == Destination::FontEntry)
                m_fontName.clear();
            m_pendingSkip = 0;
            m_ignorableNext = false;
            continue;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            addChar(Cp1250::charOf(uchar(c)));
            continue;
        }
        if (m_pos >= n)
            break;
        const char s = m_data.at(m_pos);
        if ((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z')) {
            const qsizetype start = m_pos;
            while (m_pos < n && ((m_data.at(m_pos) >= 'a' && m_data.at(m_pos) <= 'z')
                                 || (m_data.at(m_pos) >= 'A' && m_data.at(m_pos) <= 'Z')))
                ++m_pos;
            const QByteArray word = m_data.mid(start, m_pos - start);
            bool hasParam = false;
            bool negative = false;
            qint64 param = 0;
            if (m_pos < n && m_data.at(m_pos) == '-') {
                negative = true;
                ++m_pos;
            }
            while (m_pos < n && m_data.at(m_pos) >= '0' && m_data.at(m_pos) <= '9') {
                hasParam = true;
                // Capped at 2^30 so that a long run of digits cannot overflow.
                param = qMin<qint64>(param * 10 + (m_data.at(m_pos) - '0'), 1 << 30);
                ++m_pos;
            }
            if (m_pos < n && m_data.at(m_pos) == ' ')
                ++m_pos;
            // \binN is followed by N raw bytes, which are stepped over whole.
            if (word == "bin") {
                m_pos += param;      // binary data, never text
                continue;
            }
            controlWord(word, hasParam, int(negative ? -param : param));
            continue;
        }
        ++m_pos;
        switch (s) {
        case '\'': {
            // Two characters are always consumed; a pair that is not hex adds nothing.
            const QByteArray hex = m_data.mid(m_pos, 2);
            m_pos += 2;
            bool ok = false;
            const int b = hex.toInt(&ok, 16);
            if (ok)
                addChar(Cp1250::charOf(uchar(b)));
            break;
        }
        case '*':
            m_ignorableNext = true;
            break;
        case '~':
            addChar(QChar(0x00A0));
            break;
        case '_':
            addChar(QChar(0x2011));
            break;
        case '-':
            break;
        // A backslash before a line break counts as \par.
        case '\r':
        case '\n':
            controlWord("par", false, 0);
            break;
        default:
            addChar(QLatin1Char(s));   // "\\", "\{", "\}"
        }
    }
    endParagraph();
    return m_paragraphs;
}

void Parser::controlWord(const QByteArray &word, bool hasParam, int param)
{
    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    if (word != "u")
        m_pendingSkip = 0;

    // The bullet of a paragraph is announced inside an ignorable group: "{\*\pn\pnlvlblt ...}".
    if (word == "pnlvlblt") {
        m_para.bullet = true;
        return;
    }
    // The \pn group goes to Skip, yet a \pnlvlblt after it still counts, because that word is
    // tested above the skipping() check.
    if (word == "pn") {
        m_state.destination = Destination::Skip;
        return;
    }
    if (skipping())
        return;
    // In the font table, \fN starts an entry whose name is the text up to ';'. Ignorable or listed
    // destinations, such as {\*\panose ...}, are skipped, and other words, like the font family,
    // change nothing.
    if (m_state.destination == Destination::FontTable || m_state.destination == Destination::FontEntry) {
        if (word == "f") {
            m_state.destination = Destination::FontEntry;
            m_fontEntry = param;
            m_fontName.clear();
        } else if (ignorable || skippedDestinations().contains(word) || word == "panose") {
            m_state.destination = Destination::Skip;
        }
        return;
    }
    if (word == "fonttbl") {
        m_state.destination = Destination::FontTable;
        return;
    }
    if (skippedDestinations().contains(word)) {
        m_state.destination = Destination::Skip;
        return;
    }

    CharState &ch = m_state.chars;
    // \b and \b1 switch on; \b0 switches off.
    const bool on = !hasParam || param != 0;
    // Tables are flattened: each row ends a paragraph and each cell adds a tab.
    if (word == "par" || word == "row") {
        endParagraph();
    } else if (word == "pard") {
        m_para = ParaState{};
    } else if (word == "plain") {
        ch = CharState{};
    } else if (word == "deff") {
        m_defaultFont = param;
    } else if (word == "f") {
        ch.font = param;
    } else if (word == "fs") {
        // \fs20 gives 10 pt; zero or negative sizes are ignored.
        if (param > 0)
            ch.halfPoints = param;
    } else if (word == "b") {
        ch.bold = on;
    } else if (word == "i") {
        ch.italic = on;
    } else if (word == "ul") {
        ch.underline = on;
    } else if (word == "ulnone") {
        ch.underline = false;
    } else if (word == "ql") {
        m_para.alignment = Qt::AlignLeft;
    } else if (word == "qc") {
        m_para.alignment = Qt::AlignHCenter;
    } else if (word == "qr") {
        m_para.alignment = Qt::AlignRight;
    } else if (word == "qj") {
        m_para.alignment = Qt::AlignJustify;
    } else if (word == "ls") {
        // A list override number above zero marks the paragraph as a bullet.
        m_para.bullet = param > 0;
    } else if (word == "tab" || word == "cell") {
        addChar(QLatin1Char('\t'));
    } else if (word == "line") {
        addChar(QChar::LineSeparator);
    } else if (word == "uc") {
        m_state.unicodeSkip = qMax(0, param);
    } else if (word == "u") {
        addUnicode(param);
    } else if (word == "emdash") {
        addChar(QChar(0x2014));
    } else if (word == "endash") {
        addChar(QChar(0x2013));
    } else if (word == "bullet") {
        addChar(QChar(0x2022));
    } else if (word == "lquote") {
        addChar(QChar(0x2018));
    } else if (word == "rquote") {
        addChar(QChar(0x2019));
    } else if (word == "ldblquote") {
        addChar(QChar(0x201C));
    } else if (word == "rdblquote") {
        addChar(QChar(0x201D));
    } else if (ignorable) {
        // An unknown "{\*\word ...}" group is dropped whole; other unknown words change nothing.
        m_state.destination = Destination::Skip;
    }
}

void Parser::addUnicode(int value)
{
    if (value < 0)
        value += 65536;
    addChar(QChar(char16_t(value)));
    m_pendingSkip = m_state.unicodeSkip;
}

void Parser::addChar(QChar c)
{
    if (m_pendingSkip > 0 && c.unicode() != 0 && m_state.destination != Destination::Skip) {
        // The fallback of the preceding "\uN" for readers without Unicode.
        --m_pendingSkip;
        return;
    }
    switch (m_state.destination) {
    case Destination::Skip:
    case Destination::FontTable:
        return;
    case Destination::FontEntry:
        // Text "Arial;" records font N as "Arial" and closes the entry.
        if (c == QLatin1Char(';')) {
            if (m_fontEntry >= 0)
                m_fonts.insert(m_fontEntry, m_fontName.trimmed());
            m_fontName.clear();
            m_fontEntry = -1;
        } else {
            m_fontName.append(c);
        }
        return;
    case Destination::Text:
        break;
    }
    // Characters with the same format join the last run.
    if (m_current.runs.isEmpty() || !(m_current.runs.last().chars == m_state.chars))
        m_current.runs.append(Run{m_state.chars, {}});
    m_current.runs.last().text.append(c);
}

void Parser::endParagraph()
{
    // The alignment and bullet in force when the paragraph ends apply to all of it.
    m_current.para = m_para;
    // Once parsing has ended, an empty last paragraph is not added, so a final \par gives no empty
    // block.
    const bool finalMark = m_pos >= m_data.size() || m_stack.isEmpty();
    if (finalMark && m_current.runs.isEmpty())
        return;   // the text ended with its last paragraph mark
    m_paragraphs.append(m_current);
    m_current = Paragraph{};
}

} // namespace

bool RtfReader::isRtf(const QByteArray &data)
{
    // Leading blanks are ignored before the "{\rtf" check.
    return data.trimmed().startsWith("{\\rtf");
}

void RtfReader::read(const QByteArray &data, QTextDocument *document)
{
    document->clear();
    if (!isRtf(data)) {
        document->setPlainText(Cp1250::decode(data));
        return;
    }
    Parser parser(data);
    const QList<Paragraph> paragraphs = parser.parse();
    const QHash<int, QString> &fonts = parser.fonts();

    QTextCursor cursor(document);
    cursor.beginEditBlock();
    QTextList *list = nullptr;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const Paragraph &p = paragraphs.at(i);
        QTextBlockFormat bf;
        bf.setAlignment(p.para.alignment);
        // A cleared document already has one block, which the first paragraph takes; each later
        // paragraph inserts a block.
        if (i == 0)
            cursor.setBlockFormat(bf);
        else
            cursor.insertBlock(bf);
        // Consecutive bullet paragraphs share one disc list; a paragraph without a bullet ends it.
        if (p.para.bullet) {
            if (list) {
                list->add(cursor.block());
            } else {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                list = cursor.createList(lf);
            }
        } else {
            list = nullptr;
        }
        for (const Run &r : p.runs) {
            QTextCharFormat cf;
            // A run without \f uses the \deff font; a number missing from the table leaves the
            // family unset.
            const QString family = fonts.value(r.chars.font < 0 ? parser.defaultFont() : r.chars.font);
            if (!family.isEmpty())
                cf.setFontFamilies(QStringList{family});
            // Half points to points: 24 gives 12.
            cf.setFontPointSize(r.chars.halfPoints / 2.0);
            cf.setFontWeight(r.chars.bold ? QFont::Bold : QFont::Normal);
            cf.setFontItalic(r.chars.italic);
            cf.setFontUnderline(r.chars.underline);
            cursor.insertText(r.text, cf);
        }
    }
    cursor.endEditBlock();
    // A freshly loaded document counts as unmodified.
    document->setModified(false);
}
