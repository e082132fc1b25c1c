#pragma once

#include <QDate>
#include <QString>

// Dates as the clerks read them, "dd.MM.yyyy", written digit by digit: QDate::toString goes
// through the calendar and a format parser, which counts on exports and prints of a register.
namespace DateText {

inline QString dmy(const QDate &d)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return d.toString(QStringLiteral("dd.MM.yyyy"));
    const int y = d.year(), m = d.month(), day = d.day();
    const char16_t text[10] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'.',
                               char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),   u'.',
                               char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

} // namespace DateText
