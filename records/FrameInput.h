#pragma once

#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;
class TEditDadoz;

// The input conventions every person-entry frame follows: an edit remembers its text when it is
// entered (each edit its own) and Esc puts it back; entering paints the focus colour, leaving the
// window colour (the button face on a read-only edit) and trims the text; check boxes, radio
// buttons and drop-down lists move on with Enter like Tab.
namespace FrameInput {

void attach(TEditDadoz *edit);
// Keeps the edit's text as its text of entry (what Esc restores).
void rememberEntry(QLineEdit *edit);
// The text the edit had when it was last entered.
QString entryText(const QLineEdit *edit);
// Esc on the edit: puts the entry text back and selects it; true when the key was used.
bool restoreOnEsc(QLineEdit *edit);
void enterAsTab(QWidget *control);
// Locks an edit (button face, no tab stop) or unlocks it.
void setLocked(QLineEdit *edit, bool locked);
// How watchChanges counts a drop-down list: every change of its item, or only when the clerk
// leaves it with another value than on entering it (an editable list by its text), so that
// picking another item and then the first one back is no change.
enum class Combos { EveryChange, OnLeave };
// Calls notify whenever a value of an input below root changes (the frame's changed signal).
void watchChanges(QWidget *root, const std::function<void()> &notify, Combos combos = Combos::EveryChange);
// True when the list, watched with Combos::OnLeave and entered, holds another value than on entering.
bool comboChangedSinceEntry(const QComboBox *combo);
// A digits-only validator for the edit.
void digitsOnly(QLineEdit *edit);

} // namespace FrameInput
