#pragma once

class IniFile;
class QString;
class QWidget;

// What the clerk is told when settings cannot be saved to their file: which settings, the file and
// the cause, in one wording for the main window and for every form that keeps a section of its own.
namespace UnsavedSettings {

// "<what> sa nepodarilo uložiť do súboru <file>.\nPríčina: <cause>." with the file in the
// system's notation.
QString text(const QString &what, const QString &file, const QString &cause);

// Tells, in an error box over the form, that the form's settings (named by its caption) could not
// be saved to `file` for `cause`.
void tellForm(QWidget *form, const QString &file, const QString &cause);

// Saves the form's settings; a file that cannot be written is told as tellForm tells it. Returns
// whether the settings were saved.
bool save(IniFile &ini, QWidget *form);

} // namespace UnsavedSettings
