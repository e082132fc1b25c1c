#pragma once

#include <QSaveFile>
#include <QString>
#include <QVariant>

#include <stdexcept>

class QSqlQuery;

// A link file could not be written (folder, disk, rename); the old file stays.
class LinkFileError : public std::runtime_error
{
public:
    explicit LinkFileError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The XML link files another program reads, in their fixed layout:
//   <?xml version="1.0" encoding="windows-1250" ?>
//   <Zaznamy>
//     <Zaznam>                (two blanks, once per row)
//       <Name>value</Name>    (four blanks, once per column, in the statement's column order)
//     </Zaznam>
//   </Zaznamy>
// Every line ends with CR LF, the last one included; the text is code page 1250 without a byte
// order mark, a character the code page lacks becomes "?". Rows go to a temporary file in the
// target's folder, which replaces the target only when the file is complete.
class LinkFileWriter
{
public:
    explicit LinkFileWriter(const QString &path);
    ~LinkFileWriter();   // an uncommitted file is discarded

    void open();                                       // throws LinkFileError
    // Writes every row the executed query still delivers and returns their number. A failure
    // while reading throws DbException and discards the file.
    int writeRows(QSqlQuery &query);
    void commit();                                     // throws LinkFileError

    // A file without rows: the declaration, the empty root.
    static void writeEmpty(const QString &path);

    // A value's text: strings as stored (without the blanks that pad a fixed-length column),
    // integers in decimal, dates "dd.MM.yyyy", Booleans "True"/"False", NULL empty.
    static QString valueText(const QVariant &value, bool padded);
    // "&", "<" and ">" as entities, nothing else.
    static QString escape(const QString &text);

private:
    Q_DISABLE_COPY(LinkFileWriter)
    void write(const QString &lines);
    void fail();

    QSaveFile m_file;
    bool m_committed = false;
};
