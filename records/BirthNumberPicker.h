#pragma once

#include <QString>

#include <functional>

class QWidget;
class TEditDadoz;

// The residents list as a birth-number picker. The records library cannot reach the list itself;
// the program installs it here at start. While no list is installed the frames hide their picker
// buttons.
namespace BirthNumberPicker {

// Shows the list modally (the data module's btn_OK and Current_RC1/Current_RC2 already set, the
// main window its owner) and returns its modal result; an OK leaves the chosen person in
// Current_RC1/Current_RC2.
using Hook = std::function<int(QWidget *caller)>;

void install(Hook hook);   // an empty hook uninstalls
bool installed();

// Runs the list for the given parts (they go to Current_RC1/Current_RC2 first) through the data
// module's picker protocol; true when a person was chosen, whose parts are then in
// Current_RC1/Current_RC2.
bool choose(QWidget *caller, const QString &rc1, const QString &rc2);

// The picker of a birth-number pair: the typed parts go to Current_RC1/Current_RC2, the list runs
// through the data module's picker protocol, and an OK writes the chosen parts into the edits,
// focuses rc1 and moves on with one Tab, so that the exit handling of the number runs. Returns
// whether a person was chosen.
bool pick(QWidget *caller, TEditDadoz *rc1, TEditDadoz *rc2);

} // namespace BirthNumberPicker
