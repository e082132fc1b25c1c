#pragma once

#include "TfMatrikaDoklad.h"

class QGroupBox;
class RCBlok;
class TfrRCDadoz;

// "Rodný list / Oznámenie o narodení": the birth certificate or the notification of a birth of
// one child. The caller sets RC1 and RC2; the form reads the child and the parents itself when
// shown.
class TfRodList : public TfMatrikaDoklad
{
    Q_OBJECT
public:
    explicit TfRodList(QWidget *parent = nullptr);

    QString RC1, RC2;

    TfrRCDadoz *frRC1 = nullptr;
    RCBlok *rcDieta = nullptr;
    TAComboBox *AComboBoxPohlavie = nullptr;
    TEditDadoz *EditDadozMiestoNar = nullptr;
    TEditDadoz *EditDadozMeno = nullptr;
    TEditDadoz *EditDadozPriezv = nullptr;
    QAction *mnuMNarod = nullptr;

    // One parent's block ("Otec" or "Matka").
    struct Rodic
    {
        QGroupBox *group = nullptr;
        TEditDadoz *MePr = nullptr;
        TEditDadoz *Rod = nullptr;
        TfrDatum *DNar = nullptr;
        TEditDadoz *MiestoNar = nullptr;
        TEditDadoz *StObcianstvo = nullptr;
        TEditDadoz *RC1 = nullptr;
        TEditDadoz *RC2 = nullptr;
    };
    Rodic Otec, Matka;

    void GetObcan(bool &OK);
    void GetOtec();
    void GetMatka();

protected:
    bool &busyFlag() const override;
    QList<MatrikaRiadok::Stlpec> stlpce() const override;
    QHash<QString, QString> texty() const override;
    void kontroly(bool &Stop) override;
    QString datumParametra4() const override;
    void naZobrazenie() override;

private:
    Rodic rodic(const QString &caption, const QString &rodenyCaption);
    void dopln(Rodic &rodic);
    static bool s_busy;
};
