#pragma once

#include <QString>

class QTextDocument;

// Fills a text document from the RTF of a rich-text note (the subset notes use: paragraphs,
// bold, italic, underline, code-page 1250 and Unicode characters). Text that is not RTF is taken
// as plain text.
namespace RtfText {
void fill(QTextDocument &doc, const QString &rtf);
QString toPlainText(const QString &rtf);
}
