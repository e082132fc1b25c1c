/*
 * Wires the input conventions of the person frames onto existing widgets. The remembered entry
 * text of an edit and the value a combo had on entry are kept as dynamic properties on the widget
 * itself, so no frame needs its own fields. attach() links a TEditDadoz's enter, key and exit
 * signals to rememberEntry, restoreOnEsc and EditColors. watchChanges() connects one notify
 * callback to every input found below a root at the time of the call; inputs created afterwards
 * are not watched.
 */
#include "FrameInput.h"

#include "EditColors.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "ZqFunctions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace FrameInput {

namespace {

const char *const kEntryText = "lindarEntryText";
const char *const kComboEntry = "lindarComboEntry";

QVariant comboValue(const QComboBox *combo)
{
    // An editable combo is compared by its text and any other combo by its index.
    return combo->isEditable() ? QVariant(combo->currentText()) : QVariant(combo->currentIndex());
}

class EnterAsTabFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Consumes Return and Enter and sends a Tab in their place, moving focus on. While a combo's
    // popup is open the key passes through, so it still picks the highlighted item.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->view()->isVisible())
            return false;
        ZqFunctions::StlacKlavesy(Qt::Key_Tab, 1, widget);
        return true;
    }
};

} // namespace

void rememberEntry(QLineEdit *edit)
{
    edit->setProperty(kEntryText, edit->text());
}

QString entryText(const QLineEdit *edit)
{
    return edit->property(kEntryText).toString();
}

bool restoreOnEsc(QLineEdit *edit)
{
    const QString before = entryText(edit);
    // A read-only edit or an unchanged text leaves the key unused, so Esc can still reach the
    // dialog, for example to close it.
    if (edit->isReadOnly() || edit->text() == before)
        return false;
    edit->setText(before);
    edit->selectAll();
    return true;
}

void attach(TEditDadoz *edit)
{
    QObject::connect(edit, &TEditDadoz::entered, edit, [edit] {
        rememberEntry(edit);
        EditColors::enter(edit);
    });
    QObject::connect(edit, &TEditDadoz::keyPressed, edit, [edit](QChar &key) {
        // When the text was put back the key is cleared, so the edit does not also handle Esc.
        if (key == QChar(0x1B) && restoreOnEsc(edit))
            key = QChar();
    });
    QObject::connect(edit, &TEditDadoz::exited, edit, [edit] { EditColors::exit(edit); });
}

void enterAsTab(QWidget *control)
{
    // The filter is parented to the control and is deleted with it.
    control->installEventFilter(new EnterAsTabFilter(control));
}

void setLocked(QLineEdit *edit, bool locked)
{
    if (locked)
        ZqFunctions::SetEditReadOnly(edit);
    else
        ZqFunctions::SetEditEditable(edit);
}

bool comboChangedSinceEntry(const QComboBox *combo)
{
    const QVariant entry = combo->property(kComboEntry);
    // An invalid property means the list is not entered or was already left, which counts as no
    // change.
    return entry.isValid() && entry != comboValue(combo);
}

void watchChanges(QWidget *root, const std::function<void()> &notify, Combos combos)
{
    for (QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        // An editable combo's line edit is skipped so one typed character is not reported twice,
        // through the edit and through the combo.
        if (qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;   // an editable combo reports through the combo
        QObject::connect(edit, &QLineEdit::textChanged, root, notify);
    }
    for (QComboBox *combo : root->findChildren<QComboBox *>()) {
        // With OnLeave a TAComboBox reports only on exit: entered at index 2, moved to 3 and back
        // to 2, then left, notify is not called.
        if (auto *list = qobject_cast<TAComboBox *>(combo); list && combos == Combos::OnLeave) {
            QObject::connect(list, &TAComboBox::entered, root,
                             [list] { list->setProperty(kComboEntry, comboValue(list)); });
            QObject::connect(list, &TAComboBox::exited, root, [list, notify] {
                const bool changed = comboChangedSinceEntry(list);
                // The entry value is cleared before notify runs, so a later check outside an entry
                // reports no change.
                list->setProperty(kComboEntry, QVariant());
                if (changed)
                    notify();
            });
            continue;
        }
        // All connections use root as context, so they end when root is destroyed.
        QObject::connect(combo, &QComboBox::currentIndexChanged, root, notify);
        if (combo->isEditable())
            QObject::connect(combo, &QComboBox::editTextChanged, root, notify);
    }
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->isCheckable())
            QObject::connect(button, &QAbstractButton::toggled, root, notify);
}

void digitsOnly(QLineEdit *edit)
{
    // The pattern also accepts an empty text.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace FrameInput
