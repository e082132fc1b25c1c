#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class RowSetData;

// The one printed row of a registry document (birth, death or marriage certificate) and the
// texts the forms compose for it.
namespace MatrikaRiadok {

enum class Druh { Text, Datum, Pohlavie, Memo };

struct Stlpec
{
    QString meno;
    Druh druh = Druh::Text;
    int sirka = 0;   // characters of a text column
};

// One row with the columns in their order. Texts longer than their column are cut to its width;
// a date column gets a date only from a non-empty text (else NULL); the sex column "M", "Z" or
// NULL; the memo the text as it is.
std::shared_ptr<RowSetData> riadok(const QList<Stlpec> &stlpce, const QHash<QString, QString> &texty);

// Titles, first name and surname joined by blanks, each part trimmed first.
QString celeMeno(const QString &titulPred, const QString &meno, const QString &priezv, const QString &titulZa);

// An orientation number with its letter ("3" + "A" = "3A"); empty without a number.
QString cisloOrientacne(std::optional<int> cislo, const QString &znak);
QString cisloDomu(std::optional<int> cislo);

// The two address lines of a death certificate from the municipality, its part, the house number,
// the street and the orientation number; nazovObce is the office's municipality, line 1 of an
// address without anything.
struct Adresa
{
    QString r1, r2;
};
Adresa NastavAdresu(const QString &obec, const QString &cast, const QString &cisDomu, const QString &ulica,
                    const QString &cisOrien, const QString &nazovObce);

} // namespace MatrikaRiadok
