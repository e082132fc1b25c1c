#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The check of a typed cadastral-area code, shared by the dialogs of parts of the municipality,
// addresses and house lists and by the population list: the code must be a whole number; it is
// padded to six digits and looked up, as a bound value, among the areas of the code list.
namespace KatUzCheck {

enum class Outcome { Valid, NotANumber, Unknown, OtherMunicipality };

struct Result
{
    Outcome outcome = Outcome::NotANumber;
    QString code;      // as padded (unchanged when not a number)
    QString name;      // NazSkS of a known area, "???" for an unknown code
    QString idObce;    // the municipality the area belongs to
};

// How the forms word an area of another municipality (the code, then the name).
inline const QString NepatriKObci = QStringLiteral("KÚ \"%1 %2\" nepatrí k aktuálnej obci");
inline const QString NeplatnePreObec = QStringLiteral("Neplatné KÚ \"%1 %2\" pre aktuálnu obec");

// Checks the code against the logged-in municipality (any area passes while its code is not
// known); a whole number is written back padded. A valid area sets the data module's
// Current_KUNaz. A database failure throws DbException.
Result check(QString &code);
// The message of a failed check; otherMunicipality words an area of another municipality.
QString message(const Result &result, const QString &otherMunicipality);
// The check of an edit as the forms run it: the padded code goes back into the edit; a failure
// shows its message (error box) and returns the focus to the edit.
bool test(QWidget *parent, QLineEdit *edit, const QString &otherMunicipality, Result *result = nullptr);

}
