#pragma once

#include "StayEndWizard.h"

class TfrDatumPP;

// "Odhlásenie" of a temporary residence: ends one person's temporary residence in the
// municipality on the actual end date, or the ticked temporary residences of the list of all of
// them (v_PP_Hromadne). Each stay is one call of sp_RA_OdhlaseniePP, which moves it into VyradPP.
// The population counts are refreshed after every write, a refused one too.
class TfOdhlaseniePP : public StayEndWizard
{
    Q_OBJECT
public:
    explicit TfOdhlaseniePP(QWidget *parent = nullptr);

    TRadioGroup *rgOdhlPP = nullptr;
    TfrDatumPP *frDatumPP1 = nullptr;   // the expected period, read-only

protected:
    void NacitajPobyt(const QString &rc1, const QString &rc2) override;
    void zapis(QSqlDatabase db, const Zapis &z) const override;
};
