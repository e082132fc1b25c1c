/*
 * Connects an edit's entry, exit and key signals to the shared colouring, and lets Esc restore the
 * text the edit held on entry.
 */
#include "EditEntry.h"

#include "EditColors.h"
#include "TEditDadoz.h"

namespace EditEntry {

namespace {
QString &enteredText()
{
    static QString text;
    return text;
}
}

void attach(TEditDadoz *edit)
{
    QObject::connect(edit, &TEditDadoz::entered, edit, [edit] {
        enteredText() = edit->text();
        EditColors::enter(edit);
    });
    QObject::connect(edit, &TEditDadoz::exited, edit, [edit] { EditColors::exit(edit); });
    QObject::connect(edit, &TEditDadoz::keyPressed, edit, [edit](QChar &key) {
        if (key != QChar(0x1B) || edit->text() == enteredText())
            return;
        edit->setText(enteredText());
        edit->selectAll();
        // The null character replaces the Esc in the emitter's variable; an Esc with the text
        // unchanged passes through untouched.
        key = QChar();
    });
}

} // namespace EditEntry
