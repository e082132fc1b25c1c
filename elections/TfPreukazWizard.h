#pragma once

#include "WizardBase.h"

#include <QDate>

class QGroupBox;
class QLabel;
class QPushButton;
class TEditDadoz;
class TRadioGroup;
class TfrDatum;

// "Vydanie hlasovacieho preukazu": the election, then the voter as the election's voters view
// knows him, then the certificate written by sp_VPreukaz from his current register data.
class TfPreukazWizard : public WizardBase
{
    Q_OBJECT
public:
    explicit TfPreukazWizard(QWidget *parent = nullptr);

    TRadioGroup *rgDruhVolieb;
    TfrDatum *frDatumVolieb;
    QGroupBox *GroupBoxOM;
    TEditDadoz *EditDadozRC1;
    TEditDadoz *EditDadozRC2;
    TEditDadoz *EditDadozTitulPred;
    TEditDadoz *EditDadozPriezv;
    TEditDadoz *EditDadozMeno;
    TEditDadoz *EditDadozRodeny;
    TEditDadoz *EditDadozTitulZa;
    TEditDadoz *EditDadozVek;
    QLabel *LabelPreChkObcanSR;
    TEditDadoz *EditDadozObecCObce_TP;
    TEditDadoz *EditDadozCisDomu_TP;
    TEditDadoz *EditDadozUlicaCOr_TP;
    TEditDadoz *EditDadozOkrsok;
    TEditDadoz *EditDadozCisloPr;
    TfrDatum *frDatumVolPr;
    QLabel *LabelZaverPopis;
    QPushButton *btnZiadost;
    QPushButton *btnPreukaz;
    QPushButton *btnVyprazdni;

    // Replaces the voters picker (tests); true with the picked number in rc1 and rc2.
    static std::function<bool(QWidget *parent, QString &rc1, QString &rc2)> pickVoter;

    int kind() const;                      // 1, 4, 5, 6; 0 without a choice
    bool JvWizardUvod1NextButtonClick();
    bool JvWzrdIntrPageRCMenoNextButtonClick();
    // The voter look-up; with messages it says why the voter cannot have a certificate.
    bool NajdiVolica(bool spravy);
    // Tab or Enter out of a birth-number part: RC1 is padded with zeros; a part that fails its
    // check shows the error and takes the focus back. An empty part is left for the page's check.
    void EditDadozRCTabExit(TEditDadoz *edit);
    void btnVyprazdniClick();
    QString celeMeno() const;

    // "rok", "roky" or "rokov" after an age.
    static QString slovoRok(int vek);
    // "Dnes je dd.MM.yyyy (ddd)".
    static QString dnesJe(const QDate &dnes);

protected:
    bool nextRequested(int page) override;
    void cancelRequested() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearVoter();
    void voterGroupLeft();
    void print(bool preukaz);

    QString m_rcOnEnter;
    int m_uvod = 0, m_rcMeno = 1, m_koniec = 2;
};
