#pragma once

#include "RtfNote.h"
#include "TfrRichEditButtons.h"

#include <QTextEdit>

// The notes of a card into the parameters of its procedure: each as stored RTF, an empty note
// not at all (it reaches the procedure as Null). PoznI always, Suhlas and ZaznamO where the
// procedure has them.
namespace CardNotes {

template <class In> void fill(In &in, const TfrRichEditButtons *rt)
{
    const auto stored = [](const QTextEdit *e) { return RtfNote::toStored(e->document()); };
    if (const QVariant v = stored(rt->RichEditPozn); !v.isNull())
        in.PoznI = v.toString();
    if constexpr (requires { in.Suhlas; in.ZaznamO; }) {
        if (const QVariant v = stored(rt->RichEditSuhlas); !v.isNull())
            in.Suhlas = v.toString();
        if (const QVariant v = stored(rt->RichEditZaznam); !v.isNull())
            in.ZaznamO = v.toString();
    }
}

} // namespace CardNotes
