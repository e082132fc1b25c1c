#pragma once

#include "TfMatrikaDoklad.h"

class RCBlok;
class TfrRCDadoz;

// "Úmrtný list / Oznámenie o úmrtí": the death certificate or the notification of a death. The
// caller sets RC1 and RC2 and fills the form through GetObcan with GetTP or GetPP (the live
// register) or through GetVyradUm (the archive of the deceased) before showing it.
class TfUmrList : public TfMatrikaDoklad
{
    Q_OBJECT
public:
    explicit TfUmrList(QWidget *parent = nullptr);

    QString RC1, RC2;

    TfrRCDadoz *frRC1 = nullptr;
    RCBlok *rcOsoba = nullptr;
    TAComboBox *AComboBoxPohlavie = nullptr;
    TEditDadoz *EditDadozMiestoNar = nullptr;
    TfrDatum *frDatumUmr = nullptr;
    TEditDadoz *EditDadozMiestoUmr = nullptr;
    QAction *mnuMUmr = nullptr;
    TEditDadoz *EditDadozMePr = nullptr;
    TEditDadoz *EditDadozRodeny = nullptr;
    TEditDadoz *EditDadozAdrR1 = nullptr;
    TEditDadoz *EditDadozAdrR2 = nullptr;

    // Pre-fills; OK is false after an error, which is shown in an error box.
    void GetObcan(bool &OK);
    void GetTP(bool &OK);
    void GetPP(bool &OK);
    void GetVyradUm(bool &OK);
    void NastavAdresu(const QString &obec, const QString &cast, const QString &cisDomu, const QString &ulica,
                      const QString &cisOrien);

protected:
    bool &busyFlag() const override;
    QList<MatrikaRiadok::Stlpec> stlpce() const override;
    QHash<QString, QString> texty() const override;
    void kontroly(bool &Stop) override;
    QString datumParametra4() const override;
    void naZobrazenie() override;

private:
    template <typename Out> void osoba(const Out &out);
    template <typename Call> void predvypln(bool &OK, Call call);
    template <typename Proc> typename Proc::In vstup(bool silent) const;
    static bool s_busy;
};
