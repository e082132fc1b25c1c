// The writes of the deregistration of permanent residence.
#include "TfOdhlasenieTP.h"

#include "DateText.h"
#include "DeregistrationPerson.h"
#include "Procs.h"
#include "RecordValues.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrObyv512.h"
#include "TfrRodicia.h"

#include <QCheckBox>

// One call for the person of the frame. The counts are refreshed whatever the outcome: a refused
// write may still have changed what the counts read in the meantime.
bool TfOdhlasenieTP::writeSimple(const QString &prefix, const QString &suffix,
                                 const std::function<void(QSqlDatabase)> &call)
{
    const QString log = prefix + m_osoba->celeMeno() + QStringLiteral(" (") + m_osoba->rcText() + suffix;
    const bool ok = writeEvent({frRodicia1->EditDadozRC1->text(), frRodicia1->EditDadozRC2->text(), std::nullopt, log,
                                true, call});
    if (!ok && MainForm)
        MainForm->VypisPocetTPP();
    return ok;
}

bool TfOdhlasenieTP::writeOdhlasenie()
{
    Procs::sp_RA_OdhlasenieTP::In in;
    in.RC1 = frRodicia1->EditDadozRC1->text();
    in.RC2 = frRodicia1->EditDadozRC2->text();
    RecordValues::fillNvTP(in, frAdresaPred1->value());
    if (isPageEnabled(page(JvWzrdIntrPageDovod))) {
        const QVariant vzdel = frObyv1->GetVzdel();
        const QVariant dovod = frObyv1->GetDovod();
        if (!vzdel.isNull())
            in.Vzdel_Odst = vzdel.toInt();
        if (!dovod.isNull())
            in.Dovod_Odst = dovod.toInt();
        if (frObyv1->CheckBoxPorCisAut->isChecked())
            in.SetPorCis_Odst = true;
        else
            in.PorCis_Odst = frObyv1->EditDadozPorCislo->text().trimmed().toInt();
    }
    const QDate skonc = DateText::parseDate(frDatumOdhl->EditDadozDatum->text());
    if (skonc.isValid())
        in.DatSkonc = skonc;
    return writeSimple(QStringLiteral("Odhlasujem občana "), QStringLiteral(") z trvalého pobytu..."),
                       [&in](QSqlDatabase db) { Procs::sp_RA_OdhlasenieTP::call(std::move(db), in); });
}
