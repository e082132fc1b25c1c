#pragma once

#include <QString>

#include <functional>

class QWidget;
class TEditDadoz;

// The territorial lists the person-entry frames pick from (municipalities, districts, UN states,
// all schools), run through the data module's picker protocol by the addresses library. The caller
// puts the typed value into the data module's current fields first; each returns whether a value
// was picked, which is then in the same fields.
namespace RecordPickers {

bool pickObec(QWidget *parent);
bool pickOkres(QWidget *parent);
bool pickStat(QWidget *parent);
bool pickSkola(QWidget *parent);

// Focuses the edit and runs a picker; after a pick the edit gets picked() and the focus moves on
// with one Tab, so that the edit's exit handling runs. Returns whether a value was picked.
bool pickInto(TEditDadoz *edit, bool (*picker)(QWidget *), const std::function<QString()> &picked);
// The focus on the edit and one Tab from it.
void tabOn(TEditDadoz *edit);

} // namespace RecordPickers
