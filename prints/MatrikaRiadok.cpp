/*
 * Builds the one-row data set a registry certificate prints from, and the name and address strings
 * the forms put into it. riadok looks up each column's text by the column's name and converts it
 * according to the column's kind. It returns a RowSetData whose single row follows the column
 * order. The other functions only join trimmed text.
 */
#include "MatrikaRiadok.h"

#include "DateText.h"
#include "ReportData.h"

namespace MatrikaRiadok {

std::shared_ptr<RowSetData> riadok(const QList<Stlpec> &stlpce, const QHash<QString, QString> &texty)
{
    QStringList mena;
    QVariantList hodnoty;
    for (const Stlpec &s : stlpce) {
        mena << s.meno;
        // A column missing from the hash gets an empty string, so it becomes empty text, a NULL
        // date or a NULL sex.
        const QString text = texty.value(s.meno);
        switch (s.druh) {
        case Druh::Text:
            // The width must be set: left(0) gives an empty string, while a width at or above the
            // text's length keeps it whole.
            hodnoty << QVariant(text.left(s.sirka));
            break;
        case Druh::Datum: {
            // Blank text is NULL without parsing, and a text the parser rejects also becomes NULL
            // rather than an invalid date.
            const QDate d = text.trimmed().isEmpty() ? QDate() : DateText::parseDate(text);
            hodnoty << (d.isValid() ? QVariant(d) : QVariant());
            break;
        }
        case Druh::Pohlavie:
            // There is no trimming or case folding, so "m" or "M " become NULL.
            hodnoty << (text == QLatin1String("M") || text == QLatin1String("Z") ? QVariant(text) : QVariant());
            break;
        case Druh::Memo:
            hodnoty << QVariant(text);
            break;
        }
    }
    auto data = std::make_shared<RowSetData>(mena);
    data->appendRow(hodnoty);
    return data;
}

QString celeMeno(const QString &titulPred, const QString &meno, const QString &priezv, const QString &titulZa)
{
    // The outer trim removes blanks at the ends only: ("", "Ján", "Novák", "") gives "Ján Novák",
    // but ("Ing.", "", "Novák", "") keeps two blanks between "Ing." and "Novák".
    return (titulPred.trimmed() + QLatin1Char(' ') + meno.trimmed() + QLatin1Char(' ') + priezv.trimmed()
            + QLatin1Char(' ') + titulZa.trimmed())
        .trimmed();
}

QString cisloOrientacne(std::optional<int> cislo, const QString &znak)
{
    return cislo ? QString::number(*cislo) + znak.trimmed() : QString();
}

QString cisloDomu(std::optional<int> cislo)
{
    return cislo ? QString::number(*cislo) : QString();
}

Adresa NastavAdresu(const QString &obecText, const QString &castText, const QString &cisDomuText,
                    const QString &ulicaText, const QString &cisOrienText, const QString &nazovObce)
{
    const QString obec = obecText.trimmed(), cast = castText.trimmed(), cisDomu = cisDomuText.trimmed(),
                  ulica = ulicaText.trimmed(), cisOrien = cisOrienText.trimmed();
    if (obec.isEmpty() && cast.isEmpty() && cisDomu.isEmpty() && ulica.isEmpty() && cisOrien.isEmpty())
        return {nazovObce, QString()};
    if (cast.isEmpty() && ulica.isEmpty() && cisOrien.isEmpty())
        return {obec + QLatin1Char(' ') + cisDomu, QString()};
    if (ulica.isEmpty() && cisOrien.isEmpty())
        return {obec, cast + QLatin1Char(' ') + cisDomu};
    Adresa a{obec, ulica};
    if (!cisDomu.isEmpty()) {
        a.r2 = (a.r2 + QLatin1Char(' ') + cisDomu).trimmed();
        if (!cisOrien.isEmpty())
            a.r2 = (a.r2 + QLatin1Char('/') + cisOrien).trimmed();
    } else {
        a.r2 = (a.r2 + QLatin1Char(' ') + cisOrien).trimmed();
    }
    return a;
}

} // namespace MatrikaRiadok
