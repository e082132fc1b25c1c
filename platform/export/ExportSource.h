#pragma once

#include <QString>
#include <QVariant>

// What the grid exports read: the grid's columns in their order (hidden ones too, so that XLS
// cells keep their grid positions) and the rows of its data set from the first to the last.
class ExportSource
{
public:
    // How a field is written to an XLS cell.
    enum class FieldKind {
        Text,      // string, Boolean, date, time, date-time: the display text
        Integer,   // small integer, integer, auto-increment
        Float,     // floating point, numeric
        Other,     // money, binary and the like: an empty cell
    };

    struct Column
    {
        QString fieldName;   // empty when the column is bound to no field
        bool visible = true;
        FieldKind kind = FieldKind::Text;
    };

    virtual ~ExportSource() = default;
    virtual QList<Column> exportColumns() const = 0;
    virtual qint64 exportRowCount() const = 0;
    // Column indexes are positions in exportColumns().
    virtual QVariant exportValue(qint64 row, int column) const = 0;
    virtual QString exportText(qint64 row, int column) const = 0;   // empty for NULL
};
