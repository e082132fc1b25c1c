/*
 * Writes an ExportSource's rows to an XLS, CSV or XML file, using only the visible columns that
 * are bound to a field. CSV and XML go through TextFile, which writes a megabyte at a time into a
 * QSaveFile. The QSaveFile replaces the target only on commit(), so an export that fails midway
 * leaves an earlier file as it was. Each writer reports progress every 5000 rows and returns how
 * many rows the source had and how many it wrote.
 */
#include "GridExport.h"

#include "Cp1250.h"
#include "TXLSWriter.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {

constexpr qint64 ProgressStep = 5000;

QString tr(const char *text)
{
    return QCoreApplication::translate("GridExport", text);
}

// Positions of the columns that are written: visible and bound to a field.
QList<int> exportedColumns(const QList<ExportSource::Column> &columns)
{
    QList<int> out;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).visible && !columns.at(i).fieldName.isEmpty())
            out << i;
    return out;
}

class TextFile
{
public:
    explicit TextFile(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw ExportError(tr("Súbor %1 nie je možné vytvoriť: %2").arg(path, m_file.errorString()));
        m_buffer.reserve(1 << 20);
    }
    // Destroyed before commit(), as when an exception leaves an export midway, the file discards
    // what was written and the target stays untouched.
    ~TextFile() { if (m_open) m_file.cancelWriting(); }

    void append(const QByteArray &bytes)
    {
        m_buffer.append(bytes);
        // About a megabyte is gathered before each write, which keeps writes few for millions of
        // lines.
        if (m_buffer.size() >= (1 << 20))
            flush();
    }
    void commit()
    {
        flush();
        // Cleared before commit() so the destructor does not cancel a file that commit() has
        // already handled, whether or not it succeeded.
        m_open = false;
        if (!m_file.commit())
            throw ExportError(tr("Súbor %1 nie je možné zapísať: %2").arg(m_file.fileName(), m_file.errorString()));
    }

private:
    void flush()
    {
        if (m_file.write(m_buffer) != m_buffer.size())
            throw ExportError(tr("Súbor %1 nie je možné zapísať: %2").arg(m_file.fileName(), m_file.errorString()));
        m_buffer.clear();
    }

    QSaveFile m_file;
    QByteArray m_buffer;
    bool m_open = true;
};

void report(const GridExport::Progress &progress, qint64 row)
{
    // row is a 1-based count, so the callback gets 5000, 10000 and so on; rows after the last
    // multiple are not reported.
    if (progress && row % ProgressStep == 0)
        progress(row);
}

} // namespace

namespace GridExport {

ExportResult toXls(const ExportSource &source, const QString &path, const Progress &progress)
{
    const QList<ExportSource::Column> columns = source.exportColumns();
    const QList<int> exported = exportedColumns(columns);
    ExportResult result;
    result.rowsInSource = source.exportRowCount();

    TXLSWriter xls;
    try {
        // The sheet is as wide as all the columns, hidden ones included, so each exported cell
        // keeps its grid position c.
        xls.create(path, int(columns.size()));
        for (int c : exported)
            xls.CellStr(0, c, 0, columns.at(c).fieldName);
        // Rows past the writer's limit are left out; rowsWritten is then smaller than
        // rowsInSource, which tells the caller the export was cut.
        const qint64 rows = qMin<qint64>(result.rowsInSource, xls.maxRows);
        using Kind = ExportSource::FieldKind;
        for (qint64 r = 0; r < rows; ++r) {
            for (int c : exported) {
                // A cell takes the text or the value, never both: reading a value costs.
                const Kind kind = columns.at(c).kind;
                // Data rows start at 1, under the header; the Other kind gets neither a value nor
                // text, so its cell stays empty.
                xls.WriteField(int(r + 1), c, kind,
                               kind == Kind::Integer || kind == Kind::Float ? source.exportValue(r, c) : QVariant(),
                               kind == Kind::Text ? source.exportText(r, c) : QString());
            }
            report(progress, r + 1);
        }
        result.rowsWritten = rows;
        xls.close();
    } catch (const ExportError &) {
        throw;
    } catch (const std::exception &e) {
        throw ExportError(tr("Súbor %1 nie je možné zapísať: %2").arg(path, QString::fromStdString(e.what())));
    }
    return result;
}

namespace {
// Appends one CSV value to a line without building it apart (the export writes millions).
void appendCsvValue(QString &line, const QString &value, const QString &separator, const QString &qualifier)
{
    const QString *q = &qualifier;
    static const QString doubleQuote = QStringLiteral("\"");
    // With no qualifier, a value is written bare unless it holds a quote, CR, LF or the separator;
    // then double quotes enclose it, so with ";" as separator a;b becomes "a;b".
    if (q->isEmpty()) {
        bool needs = false;
        for (const QChar c : value)
            if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                needs = true;
                break;
            }
        // A one-character separator is looked for as a single character; an empty one never counts
        // as held.
        const bool holdsSeparator = separator.size() == 1 ? value.contains(separator.front())
                                                          : !separator.isEmpty() && value.contains(separator);
        if (!needs && !holdsSeparator) {
            line += value;
            return;
        }
        q = &doubleQuote;
    }
    line += *q;
    // With a qualifier set, every value is enclosed, and qualifiers inside it are doubled: 5"x
    // with " becomes "5""x".
    if (q->size() == 1 ? value.contains(q->front()) : value.contains(*q)) {
        QString v = value;
        v.replace(*q, *q + *q);
        line += v;
    } else {
        line += value;
    }
    line += *q;
}
}

// Applies the same quoting rules as the export lines to a single value.
QString csvValue(const QString &value, const QString &separator, const QString &qualifier)
{
    QString out;
    appendCsvValue(out, value, separator, qualifier);
    return out;
}

ExportResult toCsv(const ExportSource &source, const QString &path, const QString &separator,
                   const QString &qualifier, const Progress &progress)
{
    const QList<ExportSource::Column> columns = source.exportColumns();
    const QList<int> exported = exportedColumns(columns);
    ExportResult result;
    result.rowsInSource = source.exportRowCount();
    // With no column to write, no file is created and nothing is replaced.
    if (exported.isEmpty()) {
        result.nothingToWrite = true;
        return result;
    }

    TextFile file(path);
    const QByteArray crlf("\r\n");
    QStringList names;
    for (int c : exported)
        names << columns.at(c).fieldName;
    // The header names are joined without any quoting.
    file.append(Cp1250::encode(names.join(separator)) + crlf);

    QString line;
    for (qint64 r = 0; r < result.rowsInSource; ++r) {
        line.resize(0);   // keeps the line's memory for the next row
        for (qsizetype i = 0; i < exported.size(); ++i) {
            if (i)
                line += separator;
            appendCsvValue(line, source.exportText(r, exported.at(i)), separator, qualifier);
        }
        line += QLatin1String("\r\n");
        file.append(Cp1250::encode(line));
        report(progress, r + 1);
    }
    // Committed only after every row, so a failure before this leaves the target as it was.
    file.commit();
    result.rowsWritten = result.rowsInSource;
    return result;
}

QString EscapeXmlText(const QString &text)
{
    QString out = text;
    // & is replaced first so the ampersands of the entities added next are not escaped again:
    // <a&b> becomes &lt;a&amp;b&gt;. Quotes stay as they are; toXml puts the result only into
    // element content.
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

bool isXmlName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name.at(i);
        // A name starts with a letter or _ and goes on with letters, digits, - or ., so a-1 passes
        // while 1a and a:b do not.
        const bool start = ch.isLetter() || ch == QLatin1Char('_');
        const bool inner = start || ch.isDigit() || ch == QLatin1Char('-') || ch == QLatin1Char('.');
        if (i == 0 ? !start : !inner)
            return false;
    }
    return true;
}

namespace {
// Drops the characters XML 1.0 does not allow (controls other than tab and line breaks).
QString xmlCharacters(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // Tab, LF and CR are the only controls kept; U+FFFE and U+FFFF are dropped as well.
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += ch;
    }
    return out;
}
}

ExportResult toXml(const ExportSource &source, const QString &path, const Progress &progress)
{
    const QList<ExportSource::Column> columns = source.exportColumns();
    const QList<int> exported = exportedColumns(columns);
    // Names are checked before the file is opened, so a bad name fails without creating or
    // replacing anything.
    for (int c : exported)
        if (!isXmlName(columns.at(c).fieldName))
            throw ExportError(tr("Názov stĺpca \"%1\" nemôže byť názvom prvku XML.").arg(columns.at(c).fieldName));

    ExportResult result;
    result.rowsInSource = source.exportRowCount();
    TextFile file(path);
    const auto put = [&file](const QString &line) {
        // Encoded with the CharacterReference mode for characters Windows-1250 cannot hold; the
        // declaration written first names the same encoding.
        file.append(Cp1250::encode(line, Cp1250::Unmappable::CharacterReference));
        file.append("\r\n");
    };
    put(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\" ?>"));
    put(QStringLiteral("<Záznamy>"));
    QList<QString> open, close;
    // Tags are built once per column instead of once per row.
    for (int c : exported) {
        open << QLatin1Char('<') + columns.at(c).fieldName + QLatin1Char('>');
        close << QLatin1String("</") + columns.at(c).fieldName + QLatin1Char('>');
    }
    for (qint64 r = 0; r < result.rowsInSource; ++r) {
        put(QStringLiteral("<Záznam>"));
        for (qsizetype i = 0; i < exported.size(); ++i)
            put(open.at(i) + EscapeXmlText(xmlCharacters(source.exportText(r, exported.at(i)))) + close.at(i));
        put(QStringLiteral("</Záznam>"));
        report(progress, r + 1);
    }
    put(QStringLiteral("</Záznamy>"));
    file.commit();
    result.rowsWritten = result.rowsInSource;
    return result;
}

} // namespace GridExport
