#pragma once

#include "EventWizard.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class TRadioGroup;
class TfrAdresa;
class TfrAdresaPred;
class TfrDatumPP;
class TfrDatumSobas;
class TfrPrihl;
class TfrRichEditButtons;
class TfrRodicia;
class TfrRodiciaZast;
struct PersonLookup;

// "Prihlásenie": the registration of a temporary residence in the municipality (kind 0), or the
// continuation of the person's current temporary residence after its expected end (kind 1). It
// looks the person up by birth number, collects the person, the period, the temporary address, the
// permanent address (read-only when the person has permanent residence here), parents, spouse and
// notes, shows a recapitulation and writes everything with one call of sp_RA_PP.
//
// Opened from the main menu nothing is set. Callers that pre-fill set RC1, RC2, rgDruhPrihl,
// JvWizardPrihl's page, the frames' controls and Preskoc_ACombo (they filled the address lists
// themselves) before showing, and then call JvWizardUvodNextButtonClick (and
// frRCPrihl1GroupBoxRCExit for a person to load). Showing keeps all of it; it sets today's start.
class TfPrihlaseniePP : public EventWizard
{
    Q_OBJECT
public:
    explicit TfPrihlaseniePP(QWidget *parent = nullptr);

    QString RC1, RC2;
    bool Preskoc_ACombo = false;
    WizardBase *const JvWizardPrihl = this;

    // The address lists' entry values, kept for the whole program: the part and the street to
    // select when showing fills the lists (empty: none), and their names as the fill found them.
    static inline QString IdCObce, IdUlica, Cast_obce, Ulica;

    // Pages in their design order.
    QWidget *JvWizardUvod = nullptr;
    QWidget *JvWzrdIntrPageRCMeno = nullptr;
    QWidget *JvWzrdIntrPageAdresa = nullptr;
    QWidget *JvWzrdIntrPageAdresaPred = nullptr;
    QWidget *JvWzrdIntrPageRodicia = nullptr;
    QWidget *JvWzrdIntrPageManz = nullptr;
    QWidget *JvWizardPozn = nullptr;
    QWidget *JvWzrdIntrPageRekap = nullptr;
    QWidget *JvWzrdIntrPageKoniec = nullptr;

    TRadioGroup *rgDruhPrihl = nullptr;
    TfrPrihl *frPrihl1 = nullptr;
    TfrDatumPP *frDatumPP1 = nullptr;              // "Prihl." and "Prechodný pob. do:"
    TfrAdresa *frAdresa1 = nullptr;
    TfrAdresaPred *frAdresaPred1 = nullptr;
    TfrRodiciaZast *frRodiciaZast1 = nullptr;
    TfrRodicia *frRodicia1 = nullptr;              // the spouse
    TfrDatumSobas *frDatumSobas1 = nullptr;
    TfrRichEditButtons *frRichEditButtons = nullptr;

    // Recapitulation.
    QGroupBox *GroupBoxZakl = nullptr, *GroupBoxOP = nullptr, *GroupBoxZastupca = nullptr,
              *GroupBoxDoba = nullptr, *GroupBoxPP = nullptr, *GroupBoxRodStav = nullptr;
    QLabel *PanelRekapMeno = nullptr, *PanelRekapRC = nullptr, *PanelRekapDatNar = nullptr,
           *PanelRekapMiestonar = nullptr, *PanelRekapCOP = nullptr, *PanelRekapVydalOP = nullptr,
           *PanelRekapZastupca = nullptr, *PanelRekapDatprihl = nullptr, *PanelRekapPobytPPDo = nullptr,
           *PanelRekapUlica = nullptr, *PanelRekapCisDomu = nullptr, *PanelRekapCisOrien = nullptr,
           *PanelRekapByt = nullptr, *PanelRekapCObce = nullptr, *PanelRekapObec = nullptr,
           *PanelRekapRodStav = nullptr;

    // End page.
    QLabel *LabelZaverPopis = nullptr;
    QPushButton *btnKarta = nullptr;               // "Zobraziť kartu PP"
    QPushButton *btnPrihlTP = nullptr;             // "Tlačivá"

    // Handlers other forms call.
    void JvWizardUvodNextButtonClick(QObject *Sender, bool &Stop);
    void frRCPrihl1GroupBoxRCExit(QObject *Sender = nullptr);

    // The wizard state.
    bool PredlzPP = false;                          // kind 1, the continuation
    bool NajdenaOsoba = false;                      // the last look-up found the person in Osoby
    bool ObcanSR = true;                            // ... and that person counts as a citizen
    bool TP_Je = false;                             // permanent residence in the municipality
    qint32 TP_IdAdresa = 0;
    QString TP_CisByt;
    bool TP_Bez = false;
    QString PP_DatPrihl;                            // start of the current stay (continuation)
    bool PrefillDatSobas = false;                   // the marriage date was filled by a look-up
    bool PrefillManz = false;                       // the spouse was filled by a look-up

    // The checks of the pages' Next (true: the page may be left).
    bool JvWzrdIntrPageRCMenoNextButtonClick();
    bool JvWzrdIntrPageAdresaNextButtonClick();
    bool JvWzrdIntrPageRodiciaNextButtonClick();
    bool JvWzrdIntrPageManzNextButtonClick();
    bool JvWzrdIntrPageRekapNextButtonClick();     // the write

    void btnKartaClick();
    void btnPrihlTPClick();

protected:
    bool nextRequested(int page) override;
    void clearPage(int index) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildWelcome();
    QWidget *buildPerson();
    QWidget *buildAddress();
    QWidget *buildPermanentAddress();
    QWidget *buildRecap();
    QWidget *buildEnd();
    void connectHooks();
    int page(QWidget *widget) const { return indexOf(widget); }

    bool residenceByKind();
    bool readPermanentResidence();
    bool readCurrentStay();
    bool databaseFailed(const std::exception &error);
    void placeAddressPages();
    void fillRecap();

    bool m_shown = false;
};
