/*
 * Date helpers shared by the stay-period frames. They read a frame's trimmed date text and format
 * a date as dd.MM.yyyy. They also turn a date frame into an optional end, apply the 90-day rule
 * and check a registration date against the birth date.
 */
#include "StayDateRules.h"

#include "Kontroly.h"
#include "TEditDadoz.h"
#include "TfrDatum.h"
#include "ZqFunctions.h"

namespace StayDateRules {

QString text(const TfrDatum *frame)
{
    return frame->EditDadozDatum->text().trimmed();
}

QString dateText(const QDate &date)
{
    // An invalid date, such as an empty end, gives an empty text rather than a formatted one.
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

void makeEnd(TfrDatum *end)
{
    end->SkipPrazdnyTest = true;
    // Only slots whose receiver is the end frame itself are dropped. A host's own tabExit
    // connection stays as the check on leaving the end.
    QObject::disconnect(end->EditDadozDatum, &TEditDadoz::tabExit, end, nullptr);
}

void test90(TfrDatum *start, TfrDatum *end, const QString &message, bool &Stop)
{
    Stop = false;
    // Nothing is checked while either date is empty. A period that ViacAko90Dni accepts also
    // returns with Stop false.
    if (text(start).isEmpty() || text(end).isEmpty() || Kontroly::ViacAko90Dni(text(start), text(end)))
        return;
    ZqFunctions::ZobrazChybu(message, end->EditDadozDatum, QMessageBox::Critical, true);
    Stop = true;
}

bool datPrihlOK(TfrDatum *prihl, const QString &datNar)
{
    bool stop = false;
    // The frame's own test runs first. If it refuses, the comparison with the birth date is
    // skipped.
    prihl->TestDatumIsOK(stop, prihl->EditDadozDatum);
    if (stop)
        return false;
    const Kontroly::Vysledok v = Kontroly::KontrolaDatPrihl(datNar, prihl->EditDadozDatum->text().trimmed());
    if (!v.ok)
        ZqFunctions::ZobrazChybu(v.sprava.isEmpty() ? QObject::tr("Opravte údaj!") : v.sprava, prihl->EditDadozDatum,
                                 QMessageBox::Critical, true);
    return v.ok;
}

} // namespace StayDateRules
