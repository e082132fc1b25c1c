#pragma once

#include <QDate>
#include <QString>

class TfrDatum;

// What the two stay periods share: the texts of their dates, the optional end date and the rule
// that a period of two dates must be longer than 90 days counting both ends.
namespace StayDateRules {

QString text(const TfrDatum *frame);
QString dateText(const QDate &date);
// The end date: optional, and checked by the host's interval test instead of the frame's own.
void makeEnd(TfrDatum *end);
// Sets Stop, shows the message and focuses the end when both dates are given and the period is
// not longer than 90 days.
void test90(TfrDatum *start, TfrDatum *end, const QString &message, bool &Stop);
// The registration date: its frame's test, then against the birth date (KontrolaDatPrihl) with the
// message ("Opravte údaj!" when it gives none) at the registration date; false when refused.
bool datPrihlOK(TfrDatum *prihl, const QString &datNar);

} // namespace StayDateRules
