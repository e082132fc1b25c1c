#pragma once

#include <QString>

class QWidget;

// The registry documents as the residents lists and the archive of the deceased open them: each
// call takes the list's current person, makes it the data module's current person, pre-fills the
// form as its list does and shows it modally over the main window.
namespace MatrikaDoklady {

// "Rodný list": the form reads the child and the parents itself.
void RodnyList(const QString &rc1, const QString &rc2);

// Where the death certificate takes the person from: the residents list of permanent residence
// (and the other live lists), the temporary-residence list (the permanent address recorded with
// that residence), or the archive of the deceased.
enum class Zdroj { TP, PP, Archiv };
void UmrtnyList(const QString &rc1, const QString &rc2, Zdroj zdroj);

// "Sobášny list": the person into the block of the sex the birth number gives, then the spouse
// recorded with that person.
void SobasnyList(const QString &rc1, const QString &rc2);

} // namespace MatrikaDoklady
