#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Dates and times as the clerks type and read them. The formats are fixed, whatever the system
// locale says: "dd.MM.yyyy" for dates, "hh:mm" for times.
namespace DateText {
inline constexpr char16_t dateSeparator = u'.';
inline constexpr char16_t timeSeparator = u':';
QString dateFormat();              // "dd.MM.yyyy"
QString timeFormat();              // "hh:mm"
QString longTimeFormat();          // "hh:mm:ss"

// Reads day.month[.year]: one or two digits for day and month; the year may be missing (this
// year), two digits (the century that puts it within 50 years of today) or four digits.
// Blanks around the text are ignored. An invalid QDate when the text is no calendar date.
QDate parseDate(const QString &text, const QDate &today = QDate::currentDate());
// Reads h:mm or h:mm:ss (hours 0-23, minutes and seconds 0-59).
QTime parseTime(const QString &text);
QString formatDate(const QDate &date);
// "dd.MM.yyyy (ddd)" with the Slovak short name of the weekday: "16.12.2026 (st)".
QString formatDateWithDay(const QDate &date);
QString formatTime(const QTime &time);

// The day the date-time values of the old system count from; routines that cannot decode a
// date return it.
QDate zeroDate();
}
