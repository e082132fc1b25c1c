#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a document as RTF readable by RtfReader and by word processors: a font table of the
// fonts used, then per paragraph its alignment, its bullet and its runs with font, size and
// bold, italic and underline. Text outside ASCII goes as code page 1250 escapes ("\'hh"), and
// characters the code page lacks as "\uN?". The result is pure ASCII.
class RtfWriter
{
public:
    static QByteArray write(const QTextDocument *document);
};
