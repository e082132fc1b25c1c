/*
 * Writes query results as a windows-1250 XML file of Zaznam records, with one element per column
 * named after that column and CRLF line ends. A writer is used as open, then writeRows, then
 * commit: open writes the header and commit writes the footer. A failed write cancels the file and
 * throws LinkFileError, and a failing query throws DbException. An uncommitted writer cancels its
 * output when destroyed.
 */
#include "LinkFileWriter.h"

#include "Cp1250.h"
#include "DateText.h"
#include "DbError.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString Crlf = QStringLiteral("\r\n");
const QString Header = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\" ?>\r\n<Zaznamy>\r\n");
const QString Footer = QStringLiteral("</Zaznamy>\r\n");
const QString RowStart = QStringLiteral("  <Zaznam>\r\n");
const QString RowEnd = QStringLiteral("  </Zaznam>\r\n");
constexpr int BpcharOid = 1042;   // PostgreSQL's blank-padded character type
}

LinkFileWriter::LinkFileWriter(const QString &path) : m_file(path) {}

LinkFileWriter::~LinkFileWriter()
{
    if (!m_committed && m_file.isOpen())
        m_file.cancelWriting();
}

void LinkFileWriter::open()
{
    // fail throws, so the header is written only to an opened file.
    if (!m_file.open(QIODevice::WriteOnly))
        fail();
    write(Header);
}

void LinkFileWriter::write(const QString &lines)
{
    // Characters with no windows-1250 code become question marks; a short write counts as a
    // failure.
    const QByteArray bytes = Cp1250::encode(lines, Cp1250::Unmappable::Question);
    if (m_file.write(bytes) != bytes.size())
        fail();
}

void LinkFileWriter::fail()
{
    const QString reason = m_file.errorString();
    if (m_file.isOpen())
        m_file.cancelWriting();
    throw LinkFileError(QObject::tr("Súbor %1 nie je možné zapísať: %2")
                            .arg(QDir::toNativeSeparators(m_file.fileName()), reason));
}

int LinkFileWriter::writeRows(QSqlQuery &query)
{
    const QSqlRecord columns = query.record();
    QStringList open, close;
    QList<bool> padded;
    // Tags are built once per column: a column Meno yields "    <Meno>" and "</Meno>" followed by
    // CRLF.
    for (int i = 0; i < columns.count(); ++i) {
        const QString name = columns.fieldName(i);
        open << QStringLiteral("    <") + name + QLatin1Char('>');
        close << QStringLiteral("</") + name + QLatin1Char('>') + Crlf;
        padded << (columns.field(i).typeID() == BpcharOid);
    }
    int rows = 0;
    // Rows gather in a buffer that goes to the file in pieces of about 64 KiB.
    constexpr qsizetype Piece = 64 * 1024;
    QString text;
    // The extra room lets the row that crosses the threshold fit before the flush.
    text.reserve(Piece + 4096);
    while (query.next()) {
        text += RowStart;
        for (int i = 0; i < open.size(); ++i) {
            text += open.at(i);
            text += escape(valueText(query.value(i), padded.at(i)));
            text += close.at(i);
        }
        text += RowEnd;
        ++rows;
        if (text.size() >= Piece) {
            write(text);
            text.truncate(0);
        }
    }
    write(text);
    // next() also returns false on an error, so the error is checked after the loop and the file
    // is cancelled instead of committed.
    if (query.lastError().isValid()) {
        m_file.cancelWriting();
        throw DbException(DbError::fromSqlError(query.lastError()));
    }
    return rows;
}

void LinkFileWriter::commit()
{
    write(Footer);
    if (!m_file.commit()) {
        const QString reason = m_file.errorString();
        throw LinkFileError(QObject::tr("Súbor %1 nie je možné zapísať: %2")
                                .arg(QDir::toNativeSeparators(m_file.fileName()), reason));
    }
    m_committed = true;
}

void LinkFileWriter::writeEmpty(const QString &path)
{
    LinkFileWriter writer(path);
    writer.open();
    writer.commit();
}

QString LinkFileWriter::valueText(const QVariant &value, bool padded)
{
    // NULL gives an empty element, such as <Meno></Meno>.
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        // Booleans are written as True or False, dates through DateText, and a timestamp by its
        // date alone.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return DateText::formatDate(value.toDate());
    case QMetaType::QDateTime:
        return DateText::formatDate(value.toDateTime().date());
    case QMetaType::QString: {
        QString text = value.toString();
        // For char(n) columns only trailing spaces are removed: "ab   " becomes "ab", and leading
        // spaces stay.
        if (padded) {
            qsizetype end = text.size();
            while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
                --end;
            text.truncate(end);
        }
        return text;
    }
    default:
        return value.toString();
    }
}

QString LinkFileWriter::escape(const QString &text)
{
    // Text with no &, < or > is returned unchanged; quotes need no escaping in element content.
    if (!text.contains(QLatin1Char('&')) && !text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('>')))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}
