#pragma once

#include "TfMatrikaDoklad.h"

class QGroupBox;
class RCBlok;
class TfrRCDadoz;

// "Sobášny list / Oznámenie o uzavretí manželstva": the marriage certificate or the notification
// of a marriage. The caller loads the person chosen in the residents list into the block Pohlavie
// names ("M" the groom, "Z" the bride) through GetObcan, then the spouse; either spouse can also
// be picked from the residents list with the button of the birth number.
class TfSobasList : public TfMatrikaDoklad
{
    Q_OBJECT
public:
    explicit TfSobasList(QWidget *parent = nullptr);

    QString RC1, RC2;
    QString Pohlavie;   // "M" or "Z"

    // One spouse with the parents.
    struct Osoba
    {
        QGroupBox *group = nullptr;
        TfrRCDadoz *frRC = nullptr;
        RCBlok *rc = nullptr;
        TEditDadoz *MePr = nullptr;
        TEditDadoz *Rodeny = nullptr;
        TEditDadoz *MiestoNar = nullptr;
        TAComboBox *RodStav = nullptr;
        TEditDadoz *OtMePr = nullptr;
        TEditDadoz *OtRod = nullptr;
        TEditDadoz *MaMePr = nullptr;
        TEditDadoz *MaRod = nullptr;
    };
    Osoba Zenich, Nevesta;
    TfrRCDadoz *frRCZenich = nullptr;
    TfrRCDadoz *frRCNevesta = nullptr;
    TfrDatum *frDatumSobasa = nullptr;
    TEditDadoz *EditDadozMiestoSob = nullptr;
    QAction *mnuMSob = nullptr;
    TEditDadoz *EditDadozSpolPriezv_M = nullptr;
    TEditDadoz *EditDadozSpolPriezv_Z = nullptr;
    TEditDadoz *EditDadozSpolPriezvD_M = nullptr;
    TEditDadoz *EditDadozSpolPriezvD_Z = nullptr;

    // Loads RC1/RC2 into the block Pohlavie names; with UpdManz also the other spouse from the
    // spouse data and the marriage date.
    void GetObcan(bool UpdManz, bool &OK);
    // The residents list as a picker for the groom ("M") or the bride ("Z").
    void vyberZoZoznamu(const QString &pohlavie);

protected:
    bool &busyFlag() const override;
    QList<MatrikaRiadok::Stlpec> stlpce() const override;
    QHash<QString, QString> texty() const override;
    void kontroly(bool &Stop) override;
    QString datumParametra4() const override;
    void naZobrazenie() override;

private:
    Osoba osoba(const QString &caption, bool zenich);
    static bool s_busy;
};
