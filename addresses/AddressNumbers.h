#pragma once

#include <QString>

class QLineEdit;

// The checks of an address's numbers that the address dialog and the address-entry frame share.
// Each writes the normalised text back into its edit and returns the message of a failure, or an
// empty text when the value is valid.
namespace AddressNumbers {
// House number: trimmed, leading zeros removed; required.
QString cisDomu(QLineEdit *edit);
// Orientation number: trimmed, leading zeros removed; only with a street name.
QString cisOrien(QLineEdit *edit, const QString &street);
// Its letter: A to Z, upper-cased; only with an orientation number.
QString cisOrienZn(QLineEdit *edit, const QString &orien);
}
