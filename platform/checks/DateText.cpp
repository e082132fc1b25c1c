/*
 * Reads and writes dates and times in fixed formats that do not depend on the system locale.
 * parseDate accepts a missing or two-digit year and places it relative to the today argument.
 * formatDate writes the digits directly for years 1 to 9999 and uses Qt's formatter outside that
 * range. The time functions follow the same digit rules without a locale.
 */
#include "DateText.h"

#include <QLocale>
#include <QStringList>

namespace DateText {

QString dateFormat()
{
    return QStringLiteral("dd.MM.yyyy");
}

QString timeFormat()
{
    return QStringLiteral("hh:mm");
}

QString longTimeFormat()
{
    return QStringLiteral("hh:mm:ss");
}

namespace {
bool digitsOnly(const QString &s, int minLen, int maxLen)
{
    // Only ASCII digits are accepted, within the given length, so "+1", " 1" and an empty part all
    // fail.
    if (s.size() < minLen || s.size() > maxLen)
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

QDate parseDate(const QString &text, const QDate &today)
{
    // A trailing separator is accepted: "1.2." splits into three parts with an empty year, which
    // falls through to this year.
    const QStringList parts = text.trimmed().split(dateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    const QString &d = parts.at(0);
    const QString &m = parts.at(1);
    if (!digitsOnly(d, 1, 2) || !digitsOnly(m, 1, 2))
        return {};
    int year = today.year();
    if (parts.size() == 3) {
        const QString &y = parts.at(2);
        if (digitsOnly(y, 1, 2)) {
            // Two-digit years fall into the hundred years around today.
            const int base = today.year() - 50;
            // Example: today in 2026, base 1976. "30" gives 1930, which is below the base, so it
            // becomes 2030. "80" gives 1980 and stays. Two-digit years therefore map to 1976–2075.
            year = (base / 100) * 100 + y.toInt();
            if (year < base)
                year += 100;
        } else if (digitsOnly(y, 3, 4)) {
            year = y.toInt();
        } else if (!y.isEmpty()) {
            return {};
        }
    }
    // A three- or four-digit year "000" or "0000" gives 0 and is rejected here.
    if (year < 1)
        return {};
    // A day or month out of range, such as 31.2, gives an invalid QDate through QDate's own check.
    return QDate(year, m.toInt(), d.toInt());
}

QTime parseTime(const QString &text)
{
    const QStringList parts = text.trimmed().split(timeSeparator);
    // Single digits are allowed, so "8:5" reads as 08:05:00.
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    for (const QString &p : parts)
        if (!digitsOnly(p, 1, 2))
            return {};
    const int h = parts.at(0).toInt();
    const int m = parts.at(1).toInt();
    const int s = parts.size() == 3 ? parts.at(2).toInt() : 0;
    if (h > 23 || m > 59 || s > 59)
        return {};
    return QTime(h, m, s);
}

QString formatDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    const int y = date.year(), m = date.month(), d = date.day();
    if (y < 1 || y > 9999)
        return date.toString(dateFormat());
    // Digit by digit: the calendar's formatter costs more than whole exports and prints of a
    // register can afford.
    const char16_t text[10] = {char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       dateSeparator,
                               char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       dateSeparator,
                               char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString formatDateWithDay(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // The weekday name always comes from the Slovak locale, whatever the system locale is.
    return QStringLiteral("%1 (%2)").arg(formatDate(date),
                                         QLocale(QLocale::Slovak).dayName(date.dayOfWeek(), QLocale::ShortFormat));
}

QString formatTime(const QTime &time)
{
    return time.isValid() ? time.toString(timeFormat()) : QString();
}

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

} // namespace DateText
