#pragma once

#include <QVariant>

class QTextDocument;

// A formatted note as the dictionary stores it: RTF text, or NULL when the note holds nothing
// but blanks.
namespace RtfNote {
QVariant toStored(const QTextDocument *document);
void load(const QVariant &stored, QTextDocument *document);
}
