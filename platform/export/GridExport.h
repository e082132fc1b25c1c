#pragma once

#include "ExportSource.h"

#include <QString>

#include <functional>
#include <stdexcept>

// The three writers of the grid export. Each writes the source's visible columns that are bound
// to a field, with every row, to a temporary file that takes the path's name once complete, and
// throws ExportError on failure (nothing then appears under the path).
class ExportError : public std::runtime_error
{
public:
    explicit ExportError(const QString &message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

struct ExportResult
{
    qint64 rowsWritten = 0;
    qint64 rowsInSource = 0;
    bool nothingToWrite = false;   // no column qualified: no file was written
    bool truncated() const { return rowsWritten < rowsInSource; }
};

namespace GridExport {
// Called every few thousand rows with the rows done so far, so that a window can stay alive.
using Progress = std::function<void(qint64 done)>;

ExportResult toXls(const ExportSource &source, const QString &path, const Progress &progress = {});
ExportResult toCsv(const ExportSource &source, const QString &path, const QString &separator,
                   const QString &qualifier, const Progress &progress = {});
ExportResult toXml(const ExportSource &source, const QString &path, const Progress &progress = {});

QString EscapeXmlText(const QString &text);
// One value of a CSV line: in the qualifier with inner qualifiers doubled; a value holding the
// separator, a double quote or a line break is quoted even when no qualifier was chosen.
QString csvValue(const QString &value, const QString &separator, const QString &qualifier);
bool isXmlName(const QString &name);
}
