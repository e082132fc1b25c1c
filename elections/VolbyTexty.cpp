/*
 * Maps the election kinds 1 to 7 to their voter view, their wordings and the rules of certificates
 * and sentences. It also turns a dotted date and a region code into Slovak words. The lists and
 * tables here are indexed by kind or code minus one, so their order must follow the numbering.
 */
#include "VolbyTexty.h"

#include <QCoreApplication>
#include <QStringList>

namespace VolbyTexty {

QString voterView(int druh)
{
    switch (druh) {
    case 1: case 4: case 6: case 7: return QStringLiteral("v_Volici_SR");
    case 2: case 3: return QStringLiteral("v_Volici_Komun");
    case 5: return QStringLiteral("v_Volici_EU");
    default: return {};
    }
}

QStringList druhyVolieb()
{
    return {QCoreApplication::translate("VolbyTexty", "1 - Voľby do Národnej rady SR"),
            QCoreApplication::translate("VolbyTexty", "2 - Komunálne voľby"),
            QCoreApplication::translate("VolbyTexty", "3 - Voľby do samosprávnych krajov"),
            QCoreApplication::translate("VolbyTexty", "4 - Voľby prezidenta SR"),
            QCoreApplication::translate("VolbyTexty", "5 - Voľby do Európskeho parlamentu"),
            QCoreApplication::translate("VolbyTexty", "6 - Referendum"),
            QCoreApplication::translate("VolbyTexty", "7 - Miestne referendum")};
}

QString volbyDna(int druh)
{
    // QT_TRANSLATE_NOOP only marks the texts for the translation tools. The lookup happens in the
    // return below with the same context, so the entries must stay in kind order.
    static const char *const texts[] = {
        QT_TRANSLATE_NOOP("VolbyTexty", "Voľby do Národnej rady SR dňa "),
        QT_TRANSLATE_NOOP("VolbyTexty", "Voľby do orgánov samosprávy obcí dňa "),
        QT_TRANSLATE_NOOP("VolbyTexty", "Voľby do orgánov samosprávnych krajov dňa "),
        QT_TRANSLATE_NOOP("VolbyTexty", "Voľba prezidenta Slovenskej republiky dňa "),
        QT_TRANSLATE_NOOP("VolbyTexty", "Voľby do Európskeho parlamentu dňa "),
        QT_TRANSLATE_NOOP("VolbyTexty", "Referendum dňa "),
        QT_TRANSLATE_NOOP("VolbyTexty", "Miestne referendum dňa "),
    };
    // The range check comes before the indexing, so kind 0 or 8 gives an empty text instead of a
    // read past the array.
    return druh >= 1 && druh <= 7 ? QCoreApplication::translate("VolbyTexty", texts[druh - 1]) : QString();
}

QString opisNazov(int druh)
{
    return druh == 6 || druh == 7
               ? QCoreApplication::translate("VolbyTexty", "Opis zoznamu oprávnených občanov na hlasovanie v referende")
               : QCoreApplication::translate("VolbyTexty", "Opis zoznamu voličov");
}

bool maPreukazy(int druh)
{
    return druh == 1 || druh == 4 || druh == 5 || druh == 6;
}

bool maTrest(int druh)
{
    return druh == 2 || druh == 3 || druh == 7;
}

QString datumSlovom(const QString &date)
{
    // The months are in the genitive, each with its trailing blank, so the year can be appended
    // directly.
    static const QStringList months{"januára ", "februára ", "marca ", "apríla ", "mája ", "júna ", "júla ",
                                    "augusta ", "septembra ", "októbra ", "novembra ", "decembra "};
    // The date is read by position as day, month and year. A day written "05" becomes "5", while
    // "15" stays as it is.
    const QString day = date.startsWith(QLatin1Char('0')) ? date.mid(1, 1) : date.left(2);
    bool ok = false;
    const int month = date.mid(3, 2).toInt(&ok);
    // A month that is not a number, or is outside 1 to 12, returns the input untouched rather than
    // a partial text.
    if (!ok || month < 1 || month > 12)
        return date;
    return day + QStringLiteral(". ") + months.at(month - 1) + date.mid(6, 4);
}

QString krajPrivlastok(const QString &idKr)
{
    static const QStringList names{"Bratislavského", "Trnavského", "Trenčianskeho", "Nitrianskeho", "Žilinského",
                                   "Banskobystrického", "Prešovského", "Košického"};
    bool ok = false;
    // The code is trimmed first, so " 2" counts as 2. Codes outside 1 to 8 and non-numbers give an
    // empty text.
    const int code = idKr.trimmed().toInt(&ok);
    return ok && code >= 1 && code <= 8 ? names.at(code - 1) : QString();
}

} // namespace VolbyTexty
