#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads the part of RTF that notes use: fonts, sizes, bold, italic, underline, paragraph
// alignment, bullets, paragraphs and line breaks, tabs, "\'hh" escapes in code page 1250 and
// "\uN" characters. Pictures, colours, style sheets, document information and every other
// destination are skipped, unknown control words ignored.
class RtfReader
{
public:
    static bool isRtf(const QByteArray &data);      // starts with "{\rtf"
    // Replaces the document's content. Text that is not RTF is loaded as plain text (code
    // page 1250), so older notes stored without formatting still show.
    static void read(const QByteArray &data, QTextDocument *document);
};
