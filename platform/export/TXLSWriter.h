#pragma once

#include "ExportSource.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <memory>

// A one-sheet spreadsheet in the record layout of BIFF2: BOF, CODEPAGE 1250, DIMENSIONS, cell
// records, EOF. The file is written under a temporary name and takes its real name on close().
class TXLSWriter
{
public:
    // Optional attribute bits of a cell (the exports write none).
    enum Attribute : quint32 {
        Hidden = 0x80, Locked = 0x40,                                    // byte 0
        Shaded = 0x800000, BottomBorder = 0x400000, TopBorder = 0x200000,   // byte 2
        RightBorder = 0x100000, LeftBorder = 0x080000,
        AlignLeft = 0x010000, AlignCentre = 0x020000, AlignRight = 0x030000, AlignFill = 0x040000,
    };

    TXLSWriter();
    ~TXLSWriter();
    Q_DISABLE_COPY(TXLSWriter)

    int maxCols = 100;
    int maxRows = 65535;

    // Starts the file (an existing one is replaced on close) and writes BOF, CODEPAGE and
    // DIMENSIONS for the given number of grid columns. Throws std::runtime_error on failure.
    void create(const QString &fileName, int gridColumns = 0);
    void close();    // writes EOF and commits; throws on failure
    void discard();  // drops the unfinished file

    void CellWord(int row, int col, quint32 attributes, quint16 value);
    void CellDouble(int row, int col, quint32 attributes, double value);
    void CellStr(int row, int col, quint32 attributes, const QString &value);
    // The record the field's kind calls for; integers an INTEGER record cannot hold go as NUMBER.
    void WriteField(int row, int col, ExportSource::FieldKind kind, const QVariant &value, const QString &text);

private:
    void record(quint16 id, const QByteArray &body);
    void flushIfFull();
    // The record header and the cell's row, column and attributes, written straight into the
    // buffer; the body of `bodySize` bytes follows.
    void beginCell(quint16 id, int bodySize, int row, int col, quint32 attributes);

    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_buffer;
};
