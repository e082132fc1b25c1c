#pragma once

#include "EventWizard.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class TAComboBox;
class TEditDadoz;
class TfrDatum;
class TfrMiestoNar;
class TfrObyv512;
class TfrRCDadoz;
class TfrRichEditButtons;
class TfrRodicia;

// "Narodenie": a newborn child enters the register with permanent residence at the mother's
// address (her permanent residence as a citizen or as a foreigner) or, after an anonymous birth,
// at the municipal office with "TP len v obci". Pages: welcome, the child, the parents, notes,
// the migration report (a child born abroad), recapitulation, end. One call of sp_RA_Narodenie
// writes the person and the residence.
//
// Opened from the main menu nothing is set. A caller that pre-fills sets
// JvWizardNarod->setCurrentIndex(1) and the parent frames, and runs their look-ups
// (TfrRodicia::EditDadozRCExit) before showing.
class TfNarodenie : public EventWizard
{
    Q_OBJECT
public:
    explicit TfNarodenie(QWidget *parent = nullptr);

    WizardBase *const JvWizardNarod = this;
    int Id1 = 0;

    // Pages in their order.
    QWidget *JvWizardUvod = nullptr;
    QWidget *JvWizardRCMeno = nullptr;
    QWidget *JvWizardRodicia = nullptr;
    QWidget *JvWizardPozn = nullptr;
    QWidget *JvWzrdIntrPageDovod = nullptr;
    QWidget *JvWizardRekap = nullptr;
    QWidget *JvWizardKoniec = nullptr;

    // The child.
    TEditDadoz *EditDadozMeno = nullptr;
    TEditDadoz *EditDadozPriezv = nullptr;
    TAComboBox *AComboBoxNarodnost = nullptr;
    TfrRCDadoz *frRC1 = nullptr;
    TAComboBox *AComboBoxPohlavie = nullptr;
    TfrMiestoNar *frMiestoNar1 = nullptr;
    QWidget *PanelDatPrihl = nullptr;
    TfrDatum *frDatum1 = nullptr;                   // start of residence
    TAComboBox *AComboBoxTypNarod = nullptr;         // 0 home, 1 abroad, 2 anonymous

    TfrRodicia *frRodicia1 = nullptr;                // father
    TfrRodicia *frRodicia2 = nullptr;                // mother
    TfrRichEditButtons *frRichEditButtons = nullptr;
    TfrObyv512 *frObyv1 = nullptr;

    // Recapitulation.
    QLabel *PanelMeno = nullptr, *PanelMiestoNar = nullptr, *PanelRC = nullptr, *PanelDatNar = nullptr,
           *PanelUlica = nullptr, *PanelCObce = nullptr, *PanelObec = nullptr, *PanelCisDomu = nullptr,
           *PanelCisOrien = nullptr, *PanelByt = nullptr, *PanelMatkaMeno = nullptr, *PanelMatkaRC = nullptr,
           *PanelDatPrihlRekap = nullptr;

    // End page.
    QLabel *LabelVysledok = nullptr;
    QPushButton *btnKarta = nullptr;                 // "Zobraziť kartu TP"
    QPushButton *btnPrihlTP = nullptr;               // "Tlačivá"

    // The residence the child gets: without address ("TP len v obci") and the flat; the address
    // itself is TfDM::Current_IdAdr.
    bool TP_Bez = false;
    QString CisByt;

    void SetDatPrihlEnabled();
    void AComboBoxTypNarodChange();
    void frRC1EditDadozRC1Exit();
    // The checks of the pages' Next; true: the page may be left.
    bool JvWizardRCMenoNextButtonClick();
    bool JvWizardRodiciaNextButtonClick();
    bool JvWizardRekapFinishButtonClick();          // the write
    // Fills the recapitulation's address panels from the residence address.
    bool NaplnAdresu();
    void btnKartaClick();
    void btnPrihlTPClick();

protected:
    bool nextRequested(int page) override;
    void clearPage(int index) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildWelcome();
    QWidget *buildPerson();
    QWidget *buildRecap();
    QWidget *buildEnd();
    void connectHooks();
    void parentPicker(TfrRodicia *frame);
    void statNarLeft();
    bool personChecks(bool withDeceased);
    bool refuse(const QString &message, QWidget *focus);
    bool databaseFailed(const std::exception &error);
    void fillRecap();
    int kind() const;
    QString rc1() const;
    QString rc2() const;

    bool m_shown = false;
};
