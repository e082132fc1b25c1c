// The recapitulation and the write of the temporary-residence registration.
#include "TfPrihlaseniePP.h"

#include "DateText.h"
#include "Procs.h"
#include "RecordValues.h"
#include "RegistrationForm.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrCOP.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrDatumSobas.h"
#include "TfrMiestoNar.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"
#include "ZqFunctions.h"

#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>

using RegistrationForm::storedNote;

// The shared filler sets the person, representative, ID card, address and marital-status panels.
// The two period dates are specific to temporary residence and are set here.
void TfPrihlaseniePP::fillRecap()
{
    RegistrationForm::fillRecap({frPrihl1, frRodicia1, frDatumSobas1, frRodiciaZast1}, frAdresa1,
                                {PanelRekapMeno, PanelRekapRC, PanelRekapDatNar, PanelRekapMiestonar, GroupBoxOP,
                                 GroupBoxZastupca, PanelRekapCOP, PanelRekapVydalOP, PanelRekapZastupca, PanelRekapUlica,
                                 PanelRekapCisDomu, PanelRekapCisOrien, PanelRekapByt, PanelRekapCObce, PanelRekapObec,
                                 PanelRekapRodStav});
    ZqFunctions::SetPanelCaption(frDatumPP1->frDatum1->EditDadozDatum->text(), PanelRekapDatprihl);
    ZqFunctions::SetPanelCaption(frDatumPP1->frDatum2->EditDadozDatum->text(), PanelRekapPobytPPDo);
}

// Builds the sp_RA_PP input from the frames. It takes the person and relatives, the address id and
// flat from the temporary-address frame, and the period and permanent address through
// RecordValues. It adds the kind, the three notes and the birth number as typed.
bool TfPrihlaseniePP::JvWzrdIntrPageRekapNextButtonClick()
{
    const TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    const QString rc1 = rc->EditDadozRC1->text();
    const QString rc2 = rc->EditDadozRC2->text();

    Procs::sp_RA_PP::In in;
    RegistrationForm::fillPerson(in, {frPrihl1, frRodicia1, frDatumSobas1, frRodiciaZast1});
    in.IdAdresa = frAdresa1->IdAdresa;
    in.CisByt = frAdresa1->EditDadozByt->text();
    RecordValues::fill(in, frDatumPP1->value());
    RecordValues::fillTP(in, frAdresaPred1->value());
    in.PredlzPP = PredlzPP;
    // A registration, not a continuation: refused when another workstation has just registered it.
    if (!PredlzPP)
        in.NovyPobyt = true;
    in.Suhlas = storedNote(frRichEditButtons->RichEditSuhlas);
    in.ZaznamO = storedNote(frRichEditButtons->RichEditZaznam);
    in.PoznI = storedNote(frRichEditButtons->RichEditPozn);
    // The original birth number is the one in the boxes, the same pair that writeEvent receives.
    in.RC1_Orig = rc1;
    in.RC2_Orig = rc2;

    // Built from the recap panels, so it names the person only when fillRecap has run on the recap
    // page before this write.
    const QString log = QStringLiteral("Prihlasujem občana ") + PanelRekapMeno->text() + QStringLiteral(" (")
                        + PanelRekapRC->text() + QStringLiteral(") na prechodný pobyt...");
    // The lambda writes through the connection writeEvent passes in, and writeEvent's result is
    // the page's Next result.
    return writeEvent({rc1, rc2, std::nullopt, log, true,
                       [&in](QSqlDatabase db) { Procs::sp_RA_PP::call(std::move(db), in); }});
}
