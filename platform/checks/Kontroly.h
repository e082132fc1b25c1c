#pragma once

#include <QDate>
#include <QString>

#include <functional>

// Checks of birth numbers, names, dates and times that every person form uses. They keep no
// state and show nothing: each returns its verdict and its message, and the caller decides how
// to show the message and where to put the focus.
//
// A birth number has two parts typed separately: RC1 "YYMMDD" (women have the month raised by 50)
// and RC2, three characters for persons born before 1954 and four from 1954 on.
namespace Kontroly {

struct Vysledok
{
    bool ok = true;
    QString sprava;   // the message; may be set although ok is true (a warning)
};

// Receives a warning the caller should show in a warning box.
using Varovanie = std::function<void(const QString &)>;

// Birth number.
QString GetStorocieRC(const QString &rc1, const QString &rc2);   // "18", "19", "20" or ''
QString GetMesiacRC(const QString &rc1);                          // "01".."12" or ''
QString GetDatNarRC(const QString &rc1, const QString &rc2);     // "dd.MM.yyyy" or ''
int GetPohlavieRC(const QString &rc1);                            // 0 man, 1 woman, 255 unknown
Vysledok KontrolaRC1(QString &rc1);                               // pads a numeric RC1 to six digits
Vysledok KontrolaRC2(const QString &rc2);
// A ten-digit number not divisible by 11 passes with the message "Neplatné rodné číslo
// (modulo 11)", which also goes once to the warning receiver. A number born before 1985 whose
// first nine digits leave remainder 10 and whose check digit is 0 is valid without a warning.
Vysledok KontrolaRC(const QString &rc1, const QString &rc2, const Varovanie &varovanie = {});

// Person fields.
Vysledok KontrolaPriezvisko(const QString &text);
Vysledok KontrolaMeno(const QString &text);
Vysledok KontrolaMiestoZahr(const QString &text);

// Dates and times as texts ("dd.MM.yyyy", "hh:mm"; a time may be typed with a dot).
bool IsDate(const QString &text);
bool IsTime(const QString &text);
QString FormatujDatum(const QString &text);
Vysledok KontrolaDatum(const QString &text);
Vysledok KontrolaCas(const QString &text);
Vysledok KontrolaDatPrihl(const QString &datNar, const QString &datPrihl);
int PocetDni(const QString &od, const QString &po);
bool ViacAko90Dni(const QString &od, const QString &po);
int VekVRokoch(const QString &datNar, const QString &datum);
// School years run from 1 September to 31 August. A date that cannot be decoded gives the zero
// date; the start also warns.
QDate ZaciatokSkolskehoRoka(const QDate &datum, const Varovanie &varovanie = {});
QDate KoniecSkolskehoRoka(const QDate &datum);

} // namespace Kontroly
