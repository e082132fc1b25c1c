#pragma once

#include "StayEndWizard.h"

class TfrDatumZP;

// "Skončenie pobytu v zahraničí": ends one person's recorded residence abroad, or the ticked ones
// of the list of all residences abroad (v_ZP). Each stay is one call of sp_RA_OdhlasenieZP, which
// moves it into VyradZP. The population counts are refreshed after a successful one-person write
// and after a bulk run.
class TfOdhlasenieZP : public StayEndWizard
{
    Q_OBJECT
public:
    explicit TfOdhlasenieZP(QWidget *parent = nullptr);

    TRadioGroup *rgOdhlZP = nullptr;
    TfrDatumZP *frDatumZP1 = nullptr;   // the planned period with its day count, read-only
    QWidget *JvWzrdIntrPageZaver = nullptr;

protected:
    void NacitajPobyt(const QString &rc1, const QString &rc2) override;
    void zapis(QSqlDatabase db, const Zapis &z) const override;
};
