// The recapitulation and the write of the permanent-residence registration.
#include "TfPrihlasenieTP.h"

#include "DateText.h"
#include "EventFields.h"
#include "Procs.h"
#include "RecordValues.h"
#include "RegistrationForm.h"
#include "RtfNote.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrCOP.h"
#include "TfrDatum.h"
#include "TfrDatumSobas.h"
#include "TfrMiestoNar.h"
#include "TfrObyv512.h"
#include "TfrPrMeno.h"
#include "TfrPrihl.h"
#include "TfrPrvyPobytTP.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>


using RegistrationForm::storedNote;

QString TfPrihlasenieTP::celeMeno() const
{
    return RegistrationForm::fullName(frPrihl1->frPrMeno1);
}

void TfPrihlasenieTP::fillRecap()
{
    // The shared helper fills the person and new-address panels; the registration date goes to its
    // panel here.
    RegistrationForm::fillRecap({frPrihl1, frRodicia1, frDatumSobas1, frRodiciaZast1}, frAdresa1,
                                {PanelMeno, PanelRC, PanelDatNar, PanelMiestoNar, GroupBoxOP, GroupBoxZastupca, PanelCOP,
                                 PanelVydOP, PanelZastupca, PanelUlica, PanelCisDomu, PanelCisOrien, PanelByt,
                                 PanelCObce, PanelObec, PanelRodStav});
    ZqFunctions::SetPanelCaption(frDatum1->EditDadozDatum->text(), PanelDatPrihl);
}

bool TfPrihlasenieTP::JvWzrdIntrPageRekapNextButtonClick()
{
    const TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    const QString rc1 = rc->EditDadozRC1->text();
    const QString rc2 = rc->EditDadozRC2->text();

    Procs::sp_RA_TP::In in;
    RegistrationForm::fillPerson(in, {frPrihl1, frRodicia1, frDatumSobas1, frRodiciaZast1});
    in.TP_Bez = frAdresa1->CheckBoxTPvObci->isChecked();
    in.IdAdresa = frAdresa1->IdAdresa;
    // The flat number is sent only for a residence with an address.
    if (!frAdresa1->CheckBoxTPvObci->isChecked())
        in.CisByt = frAdresa1->EditDadozByt->text();
    const QDate datPrihl = DateText::parseDate(frDatum1->EditDadozDatum->text());
    // An unparsable date leaves DatPrihl unset instead of sending an invalid value.
    if (datPrihl.isValid())
        in.DatPrihl = datPrihl;
    const bool prve = frAdresa1->CheckBoxPrvyPobyt->isChecked();
    in.PrveTP = prve;
    // A first registration sends only the reason, 1 for the citizenship option and 0 otherwise;
    // any other registration sends the previous address.
    if (prve)
        in.PrveTPIdx = frPrvyPobytTP1->rbObcianstvo->isChecked() ? 1 : 0;
    else
        RecordValues::fillPrTP(in, frAdresaPred1->value());
    // The migration report is sent only when the parents check enabled its page.
    if (isPageEnabled(page(JvWzrdIntrPageDovod)))
        EventFields::fillMigrationReport(in, frObyv1);
    in.StahVObci = StahVObci;
    // A registration, not a move: refused when another workstation has just registered the number.
    if (!StahVObci)
        in.NovyPobyt = true;
    in.Suhlas = storedNote(frRichEditButtons->RichEditSuhlas);
    in.ZaznamO = storedNote(frRichEditButtons->RichEditZaznam);
    in.PoznI = storedNote(frRichEditButtons->RichEditPozn);
    // A checked box on a disabled page is ignored.
    if (isPageEnabled(page(JvWzrdIntrPageVolbyEP)) && chkVolbyEP->isChecked())
        in.NevoliEP = true;
    in.RC1_Orig = rc1;
    in.RC2_Orig = rc2;

    // The log line reads the recap panels, so fillRecap must have run before this page is left.
    const QString log = QStringLiteral("Prihlasujem občana ") + PanelMeno->text() + QStringLiteral(" (")
                        + PanelRC->text() + QStringLiteral(") na trvlý pobyt...");
    return writeEvent({rc1, rc2, std::nullopt, log, true,
                       [&in](QSqlDatabase db) { Procs::sp_RA_TP::call(std::move(db), in); }});
}
