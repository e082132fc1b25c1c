#include "RtfNote.h"

#include "Cp1250.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QTextDocument>

namespace RtfNote {

QVariant toStored(const QTextDocument *document)
{
    if (document->toPlainText().trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return QString::fromLatin1(RtfWriter::write(document));
}

void load(const QVariant &stored, QTextDocument *document)
{
    if (stored.isNull()) {
        document->clear();
        return;
    }
    // The stored text is ASCII when written here; older notes may hold code page 1250 bytes.
    RtfReader::read(Cp1250::encode(stored.toString()), document);
}

} // namespace RtfNote
