#pragma once

#include "EventWizard.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TRadioGroup;
class TfrAdresa;
class TfrAdresaPred;
class TfrDatum;
class TfrDatumSobas;
class TfrObyv512;
class TfrPrihl;
class TfrPrvyPobytTP;
class TfrRichEditButtons;
class TfrRodicia;
class TfrRodiciaZast;

// "Prihlásenie": the registration of permanent residence in the municipality, for a citizen who
// moves in or registers for the first time (kind 0) or who reports a new address within the
// municipality (kind 1). It looks the person up by birth number, collects the person, the new and
// the previous address or the reason of a first registration, parents, spouse, notes, the European
// Parliament choice and the migration report, shows a recapitulation and writes everything with one
// call of sp_RA_TP.
//
// Callers may pre-fill it before showing: RC1, RC2, rgDruhPrihl, JvWizardPrihl's page, the
// frames' controls and Preskoc_ACombo (they filled the address lists themselves), and then call
// JvWizardUvodNextButtonClick (and frRCPrihl1GroupBoxRCExit for a person to load). Showing keeps
// all of it; it sets today's registration date.
class TfPrihlasenieTP : public EventWizard
{
    Q_OBJECT
public:
    explicit TfPrihlasenieTP(QWidget *parent = nullptr);

    QString RC1, RC2;
    bool Preskoc_ACombo = false;
    WizardBase *const JvWizardPrihl = this;

    // Pages in their design order.
    QWidget *JvWizardUvod = nullptr;
    QWidget *JvWzrdIntrPageRCMeno = nullptr;
    QWidget *JvWzrdIntrPageAdresaPred = nullptr;
    QWidget *JvWzrdIntrPageAdresa = nullptr;
    QWidget *JvWzrdIntrPageRodicia = nullptr;
    QWidget *JvWzrdIntrPageManz = nullptr;
    QWidget *JvWizardPozn = nullptr;
    QWidget *JvWzrdIntrPageVolbyEP = nullptr;
    QWidget *JvWzrdIntrPageDovod = nullptr;
    QWidget *JvWzrdIntrPageRekap = nullptr;
    QWidget *JvWzrdIntrPageKoniec = nullptr;

    QLabel *LabelZakon = nullptr;
    TRadioGroup *rgDruhPrihl = nullptr;
    TfrPrihl *frPrihl1 = nullptr;
    TfrDatum *frDatum1 = nullptr;                  // "Dátum prihlásenia na trvalý pob."
    QStackedWidget *NoteBook = nullptr;            // page 0 "PredchTP", page 1 "PrveTP"
    TfrAdresaPred *frAdresaPred1 = nullptr;
    TfrPrvyPobytTP *frPrvyPobytTP1 = nullptr;
    TfrAdresa *frAdresa1 = nullptr;
    TfrRodiciaZast *frRodiciaZast1 = nullptr;
    TfrRodicia *frRodicia1 = nullptr;              // the spouse
    TfrDatumSobas *frDatumSobas1 = nullptr;
    TfrRichEditButtons *frRichEditButtons = nullptr;
    QCheckBox *chkVolbyEP = nullptr;
    TfrObyv512 *frObyv1 = nullptr;

    // Recapitulation.
    QGroupBox *GroupBoxZakl = nullptr, *GroupBoxZastupca = nullptr, *GroupBoxOP = nullptr,
              *GroupBoxRodStav = nullptr, *GroupBoxTP = nullptr, *GroupBoxDatPrihl = nullptr;
    QLabel *PanelMeno = nullptr, *PanelMiestoNar = nullptr, *PanelRC = nullptr, *PanelDatNar = nullptr,
           *PanelZastupca = nullptr, *PanelCOP = nullptr, *PanelVydOP = nullptr, *PanelRodStav = nullptr,
           *PanelUlica = nullptr, *PanelCObce = nullptr, *PanelObec = nullptr, *PanelCisDomu = nullptr,
           *PanelCisOrien = nullptr, *PanelByt = nullptr, *PanelDatPrihl = nullptr;

    // End page.
    QLabel *LabelVysledok = nullptr;
    QPushButton *btnKarta = nullptr;               // "Zobraziť kartu TP"
    QPushButton *btnPrihlTP = nullptr;             // "Tlačivá"

    // Handlers other forms call.
    void JvWizardUvodNextButtonClick(QObject *Sender, bool &Stop);
    void frRCPrihl1GroupBoxRCExit(QObject *Sender = nullptr);

    // The wizard state.
    bool StahVObci = false;                         // kind 1, a move within the municipality
    bool ObcanSR = true;                            // the looked-up person counts as a citizen
    bool PP_Je = false;
    qint32 PP_IdAdresa = 0;
    QString PP_CisByt;
    bool jeTP = false;
    qint32 TP_IdAdresa = 0;
    QString TP_CisByt;
    bool TP_Bez = false;
    QString TP_DatPrihl;
    bool PrefillDatSobas = false;                   // the marriage date was filled by a look-up
    bool PrefillManz = false;                       // the spouse was filled by a look-up

    // The checks of the pages' Next (true: the page may be left).
    bool JvWzrdIntrPageRCMenoNextButtonClick();
    bool JvWzrdIntrPageAdresaNextButtonClick();
    bool JvWzrdIntrPageAdresaPredNextButtonClick();
    bool JvWzrdIntrPageRodiciaNextButtonClick();
    bool JvWzrdIntrPageManzNextButtonClick();
    bool JvWzrdIntrPageDovodNextButtonClick();
    bool JvWzrdIntrPageRekapNextButtonClick();     // the write

    void btnKartaClick();
    void btnPrihlTPClick();

protected:
    bool nextRequested(int page) override;
    void clearPage(int index) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildWelcome();
    QWidget *buildPerson();
    QWidget *buildPreviousAddress();
    QWidget *buildNewAddress();
    QWidget *buildRecap();
    QWidget *buildEnd();
    void connectHooks();
    int page(QWidget *widget) const { return indexOf(widget); }

    bool residenceByKind();
    bool readTemporaryResidence();
    bool readCurrentResidence();
    bool databaseFailed(const std::exception &error);
    void loadPerson(const struct PersonLookup &found);
    void newAddressCaption();
    void fillRecap();
    QString celeMeno() const;

    bool m_shown = false;
};
