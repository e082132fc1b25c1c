/*
 * Builds a one-sheet BIFF2-style spreadsheet in memory and streams it to a QSaveFile. create()
 * writes the opening records, the Cell and WriteField calls append cell records, and close() adds
 * the closing record, writes the rest and commits. Every record goes through m_buffer, which is
 * written out whenever it reaches 1 MiB. Each write before create(), or after close() or
 * discard(), throws because m_file is null.
 */
#include "TXLSWriter.h"

#include "Cp1250.h"

#include <QtEndian>

#include <cstring>
#include <stdexcept>

namespace {
// Appends v as two little-endian bytes, the byte order of every header and number in the file.
void put16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
}

TXLSWriter::TXLSWriter() = default;

TXLSWriter::~TXLSWriter()
{
    // A writer destroyed without close() cancels its file, so nothing appears under the name.
    discard();
}

void TXLSWriter::create(const QString &fileName, int gridColumns)
{
    // A second create() first drops any unfinished earlier file.
    discard();
    m_file = std::make_unique<QSaveFile>(fileName);
    if (!m_file->open(QIODevice::WriteOnly))
        throw std::runtime_error(m_file->errorString().toStdString());
    m_buffer.clear();
    m_buffer.reserve(1 << 20);

    QByteArray bof;
    put16(bof, 0x0000);
    put16(bof, 0x0010);
    put16(bof, 0x0000);
    record(0x0809, bof);

    QByteArray codePage;
    put16(codePage, 1250);
    record(0x0042, codePage);

    QByteArray dim;
    put16(dim, 0);
    put16(dim, quint16(maxRows));
    put16(dim, 0);
    // The last column passes maxCols only for wider grids: 120 grid columns give 121, while 40
    // give 100.
    put16(dim, quint16(gridColumns > maxCols ? gridColumns + 1 : maxCols));
    record(0x0000, dim);
}

void TXLSWriter::close()
{
    if (!m_file)
        return;
    record(0x000A, {});
    // On a failed write or commit the file is dropped uncommitted, so the path keeps its earlier
    // state.
    if (m_file->write(m_buffer) != m_buffer.size() || !m_file->commit()) {
        const QString error = m_file->errorString();
        m_file.reset();
        throw std::runtime_error(error.toStdString());
    }
    m_buffer.clear();
    m_file.reset();
}

void TXLSWriter::discard()
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
    m_buffer.clear();
}

void TXLSWriter::record(quint16 id, const QByteArray &body)
{
    if (!m_file)
        throw std::runtime_error("TXLSWriter: no file");
    put16(m_buffer, id);
    put16(m_buffer, quint16(body.size()));
    m_buffer.append(body);
    flushIfFull();
}

void TXLSWriter::flushIfFull()
{
    // Runs only after a whole record is appended, once the buffer holds 1 MiB (1 << 20 bytes).
    if (m_buffer.size() < (1 << 20))
        return;
    if (m_file->write(m_buffer) != m_buffer.size())
        throw std::runtime_error(m_file->errorString().toStdString());
    m_buffer.clear();
}

void TXLSWriter::beginCell(quint16 id, int bodySize, int row, int col, quint32 attributes)
{
    if (!m_file)
        throw std::runtime_error("TXLSWriter: no file");
    char head[11];
    qToLittleEndian(id, head);
    // The length counts the row, the column and three attribute bytes (7) plus the body; the
    // caller appends the body and then calls flushIfFull().
    qToLittleEndian(quint16(7 + bodySize), head + 2);
    qToLittleEndian(quint16(row), head + 4);
    qToLittleEndian(quint16(col), head + 6);
    head[8] = char(attributes & 0xFF);
    head[9] = char((attributes >> 8) & 0xFF);
    head[10] = char((attributes >> 16) & 0xFF);
    m_buffer.append(head, sizeof head);
}

void TXLSWriter::CellWord(int row, int col, quint32 attributes, quint16 value)
{
    beginCell(0x0002, 2, row, col, attributes);
    put16(m_buffer, value);
    flushIfFull();
}

void TXLSWriter::CellDouble(int row, int col, quint32 attributes, double value)
{
    beginCell(0x0003, 8, row, col, attributes);
    char c[8];
    qToLittleEndian(value, c);
    m_buffer.append(c, 8);
    flushIfFull();
}

void TXLSWriter::CellStr(int row, int col, quint32 attributes, const QString &value)
{
    // The length is stored in one byte, so the text is cut to 255 characters, and again to 255
    // bytes after encoding.
    QByteArray text = Cp1250::encode(value.size() > 255 ? value.left(255) : value);
    if (text.size() > 255)
        text.truncate(255);
    beginCell(0x0004, 1 + int(text.size()), row, col, attributes);
    m_buffer.append(char(text.size()));
    m_buffer.append(text);
    flushIfFull();
}

void TXLSWriter::WriteField(int row, int col, ExportSource::FieldKind kind, const QVariant &value,
                            const QString &text)
{
    using Kind = ExportSource::FieldKind;
    // A null number becomes an empty text cell; a null Text value still writes its text.
    if (value.isNull() && kind != Kind::Text) {
        CellStr(row, col, 0, QString());
        return;
    }
    switch (kind) {
    case Kind::Text:
        CellStr(row, col, 0, text);
        break;
    case Kind::Integer: {
        const qlonglong v = value.toLongLong();
        // Example: 70000 and -1 do not fit the 16-bit unsigned cell, so they go through CellDouble
        // as 70000.0 and -1.0.
        if (v >= 0 && v <= 0xFFFF)
            CellWord(row, col, 0, quint16(v));
        else
            CellDouble(row, col, 0, double(v));
        break;
    }
    case Kind::Float:
        CellDouble(row, col, 0, value.toDouble());
        break;
    case Kind::Other:
        CellStr(row, col, 0, QString());
        break;
    }
}
