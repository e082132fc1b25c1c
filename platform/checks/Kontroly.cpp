/*
 * Checks and derives data for birth numbers, given as a six-digit date part rc1 (month plus 50 for
 * women) and a three- or four-digit suffix rc2, and checks names, dates and times. Each check
 * returns a Vysledok. zle marks it false with a message. A modulo-11 failure comes back marked
 * true with a message, and the same message is also passed to the optional varovanie callback. The
 * date helpers parse through DateText and give 0 or zeroDate on text they cannot read.
 */
#include "Kontroly.h"

#include "DateText.h"

#include <QCoreApplication>

namespace Kontroly {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("Kontroly", text);
}

bool jeCislo(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The number in the text, or -1 when the text is no number.
int cislo(const QString &s)
{
    // A sign or an empty text also gives -1, so callers can test for a negative value alone.
    return jeCislo(s) ? s.toInt() : -1;
}

Vysledok zle(const QString &sprava)
{
    return {false, sprava};
}

Vysledok neprazdne(const QString &text, const QString &sprava)
{
    return text.trimmed().isEmpty() ? zle(sprava) : Vysledok{};
}
} // namespace

QString GetStorocieRC(const QString &rc1, const QString &rc2)
{
    // Example: "800101" with "1234" gives "19", and "050101" with "1234" gives "20". "600101" with
    // a three-digit suffix gives "18".
    const int rok = cislo(rc1.left(2));
    const qsizetype dlzka = rc2.trimmed().size();
    if (rok < 0 || (dlzka != 3 && dlzka != 4))
        return {};
    if (rok >= 54)
        return dlzka == 3 ? QStringLiteral("18") : QStringLiteral("19");
    return dlzka == 3 ? QStringLiteral("19") : QStringLiteral("20");
}

QString GetMesiacRC(const QString &rc1)
{
    const QString cast = rc1.mid(2, 2);
    const int m = cislo(cast);
    if (m >= 1 && m <= 12)
        return cast;
    // Women's months are mapped back: 55 gives "05".
    if (m >= 51 && m <= 62)
        return QStringLiteral("%1").arg(m - 50, 2, 10, QLatin1Char('0'));
    return {};
}

QString GetDatNarRC(const QString &rc1, const QString &rc2)
{
    const QString storocie = GetStorocieRC(rc1, rc2);
    const QString mesiac = GetMesiacRC(rc1);
    const int den = cislo(rc1.mid(4, 2));
    if (storocie.isEmpty() || mesiac.isEmpty() || den < 0)
        return {};
    // An impossible day, such as 31 in April, gives an invalid QDate, and formatDate turns it into
    // an empty string, so the whole result is empty.
    const QDate d((storocie + rc1.left(2)).toInt(), mesiac.toInt(), den);
    return DateText::formatDate(d);
}

int GetPohlavieRC(const QString &rc1)
{
    const int m = cislo(rc1.mid(2, 2));
    if (m >= 1 && m <= 12)
        return 0;
    if (m >= 51 && m <= 62)
        return 1;
    // 255 means the month is neither a men's nor a women's month.
    return 255;
}

Vysledok KontrolaRC1(QString &rc1)
{
    // rc1 is changed in place: a short numeric part such as "10101" is padded on the left to
    // "010101" before the check.
    if (jeCislo(rc1) && rc1.size() < 6)
        rc1 = rc1.rightJustified(6, QLatin1Char('0'));
    const int den = cislo(rc1.mid(4, 2));
    if (den < 0 || GetMesiacRC(rc1).isEmpty() || den >= 32)
        return zle(tr("Neplatné rodné číslo!"));
    return {};
}

Vysledok KontrolaRC2(const QString &rc2)
{
    if (rc2.size() < 3)
        return zle(tr("Neplatné rodné číslo (RC2)!"));
    return {};
}

Vysledok KontrolaRC(const QString &rc1, const QString &rc2, const Varovanie &varovanie)
{
    if (!jeCislo(rc1))
        return zle(tr("Zadajte platné rodné číslo !"));
    if (GetDatNarRC(rc1, rc2).isEmpty())
        return zle(tr("Neplatné rodné číslo"));
    // A three-digit suffix has no check digit, so such numbers pass here without the modulo test.
    if (rc2.size() != 4)
        return {};
    // Letters in the second part make the number invalid rather than unreadable.
    if (!jeCislo(rc2))
        return zle(tr("Neplatné rodné číslo"));
    const qint64 cele = (rc1 + rc2).toLongLong();
    if (cele % 11 == 0)
        return {};
    // Until the end of 1984 a number whose first nine digits leave remainder 10 was issued with
    // the check digit 0; such numbers are valid.
    const qint64 prvychDevat = cele / 10;
    // The exception needs all three conditions: the first nine digits leave remainder 10, the last
    // digit is 0, and the birth date is before 1 January 1985.
    if (prvychDevat % 11 == 10 && cele % 10 == 0
        && DateText::parseDate(GetDatNarRC(rc1, rc2)) < QDate(1985, 1, 1))
        return {};
    Vysledok v{true, tr("Neplatné rodné číslo (modulo 11)")};
    if (varovanie)
        varovanie(v.sprava);
    return v;
}

Vysledok KontrolaPriezvisko(const QString &text)
{
    return neprazdne(text, tr("Zadajte priezvisko"));
}

Vysledok KontrolaMeno(const QString &text)
{
    return neprazdne(text, tr("Zadajte meno"));
}

Vysledok KontrolaMiestoZahr(const QString &text)
{
    return neprazdne(text, tr("Zadajte miesto pobytu v zahraničí"));
}

bool IsDate(const QString &text)
{
    return DateText::parseDate(text).isValid();
}

bool IsTime(const QString &text)
{
    return DateText::parseTime(text).isValid();
}

QString FormatujDatum(const QString &text)
{
    const QDate d = DateText::parseDate(text);
    return d.isValid() ? DateText::formatDate(d) : text;
}

Vysledok KontrolaDatum(const QString &text)
{
    if (IsDate(text))
        return {};
    return zle(QLatin1Char('"') + text + QLatin1Char('"') + tr(" je neplatný dátum.") + QStringLiteral("\r\n")
               + tr("Doplňte dátum v tvare \"dd.MM.yyyy\"!"));
}

Vysledok KontrolaCas(const QString &text)
{
    QString cas = text;
    // Dots are accepted in place of colons: "8.30" is checked as "8:30", and an error message
    // shows the converted text.
    cas.replace(QLatin1Char('.'), QLatin1Char(':'));
    if (IsTime(cas))
        return {};
    return zle(QLatin1Char('"') + cas + QLatin1Char('"') + tr(" je neplatný časový údaj.") + QStringLiteral("\r\n")
               + tr("Doplňte čas v tvare \"hh.mm\"!"));
}

Vysledok KontrolaDatPrihl(const QString &datNar, const QString &datPrihl)
{
    if (datNar.trimmed().isEmpty() || datPrihl.trimmed().isEmpty())
        return {};
    const QDate nar = DateText::parseDate(datNar);
    const QDate prihl = DateText::parseDate(datPrihl);
    // Callers check both dates first; texts that are no dates are left to those checks.
    if (nar.isValid() && prihl.isValid() && prihl < nar)
        return zle(tr("Dátum prihlásenia je nižší ako dátum narodenia !"));
    return {};
}

int PocetDni(const QString &od, const QString &po)
{
    const QDate a = DateText::parseDate(od);
    const QDate b = DateText::parseDate(po);
    if (!a.isValid() || !b.isValid())
        return 0;
    const qint64 dni = a.daysTo(b);
    // Both end days are counted. Example: 1.1 to 3.1 gives 3 and the same day gives 1; backwards,
    // 3.1 to 1.1 gives -3. Unreadable text gives 0.
    return int(dni >= 0 ? dni + 1 : dni - 1);
}

bool ViacAko90Dni(const QString &od, const QString &po)
{
    // Exactly 90 days, both ends included, is not more than 90.
    return PocetDni(od, po) > 90;
}

int VekVRokoch(const QString &datNar, const QString &datum)
{
    const QDate nar = DateText::parseDate(datNar);
    const QDate ku = DateText::parseDate(datum);
    if (!nar.isValid() || !ku.isValid())
        return 0;
    int vek = ku.year() - nar.year();
    // One year is taken off until the birthday is reached. Example: born 15.6.2000, on 14.6.2026
    // the age is 25.
    if (ku.month() < nar.month() || (ku.month() == nar.month() && ku.day() < nar.day()))
        --vek;
    return vek;
}

QDate ZaciatokSkolskehoRoka(const QDate &datum, const Varovanie &varovanie)
{
    if (!datum.isValid()) {
        if (varovanie)
            varovanie(tr("Začiatok školského roka. Chyba pri dekódovaní dátumového údaja"));
        return DateText::zeroDate();
    }
    // The school year starts on 1 September. Example: 10.3.2026 gives 1.9.2025, and 1.9.2026 gives
    // 1.9.2026.
    return QDate(datum.month() >= 9 ? datum.year() : datum.year() - 1, 9, 1);
}

QDate KoniecSkolskehoRoka(const QDate &datum)
{
    if (!datum.isValid())
        return DateText::zeroDate();
    // From September on, the school year ends on 31 August of the next year. Example: 15.9.2026
    // gives 31.8.2027.
    return QDate(datum.month() >= 9 ? datum.year() + 1 : datum.year(), 8, 31);
}

} // namespace Kontroly
