// The recapitulation and the write of the permanent-residence registration.
#include "TfPrihlasenieTP.h"

#include "DateText.h"
#include "EventFields.h"
#include "Procs.h"
#include "RecordValues.h"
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

using ZqFunctions::SetPanelCaption;

using EventFields::joined;

namespace {

QString joinedName(const TfrRodicia *frame)
{
    return joined({frame->EditDadozTitulPred->text(), frame->EditDadozMeno->text(), frame->EditDadozPriezv->text(),
                   frame->EditDadozTitulZa->text()});
}

} // namespace

QString TfPrihlasenieTP::celeMeno() const
{
    const TfrPrMeno *m = frPrihl1->frPrMeno1;
    return joined({m->EditDadozTitulPred->text(), m->EditDadozMeno->text(), m->EditDadozPriezv->text(),
                   m->EditDadozTitulZa->text()});
}

void TfPrihlasenieTP::fillRecap()
{
    const TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    SetPanelCaption(celeMeno(), PanelMeno);
    SetPanelCaption(rc->EditDadozRC1->text() + QLatin1Char('/') + rc->EditDadozRC2->text(), PanelRC);
    SetPanelCaption(rc->EditDadozDatNar->text(), PanelDatNar);
    SetPanelCaption(frPrihl1->frMiestoNar1->EditDadozMiestoNar->text(), PanelMiestoNar);
    // The identity card, or, where the person block disabled it, the representative.
    const bool op = frPrihl1->frCOP1->isEnabled();
    GroupBoxOP->setVisible(op);
    GroupBoxZastupca->setVisible(!op);
    SetPanelCaption(frPrihl1->frCOP1->EditDadozCOP->text(), PanelCOP);
    SetPanelCaption(frPrihl1->frCOP1->EditDadozOPVydany->text(), PanelVydOP);
    QString zastupca;
    if (frRodiciaZast1->rb_ZastOtec->isChecked())
        zastupca = joinedName(frRodiciaZast1->frRodicia1);
    else if (frRodiciaZast1->rb_ZastMatka->isChecked())
        zastupca = joinedName(frRodiciaZast1->frRodicia2);
    else if (frRodiciaZast1->rb_ZastIna->isChecked())
        zastupca = frRodiciaZast1->EditDadozZastupca->text().trimmed();
    SetPanelCaption(zastupca, PanelZastupca);
    SetPanelCaption(frDatum1->EditDadozDatum->text(), PanelDatPrihl);
    SetPanelCaption(frAdresa1->AComboBoxNazUlica->currentText(), PanelUlica);
    SetPanelCaption(frAdresa1->EditDadozCisDomu->text(), PanelCisDomu);
    SetPanelCaption((frAdresa1->EditDadozCisOrien->text().trimmed() + frAdresa1->EditDadozCisOrienZn->text().trimmed())
                        .trimmed(),
                    PanelCisOrien);
    SetPanelCaption(frAdresa1->EditDadozByt->text(), PanelByt);
    SetPanelCaption(frAdresa1->AComboBoxCObce->currentText(), PanelCObce);
    SetPanelCaption(frAdresa1->EditDadozObec->text(), PanelObec);
    SetPanelCaption(frPrihl1->AComboBoxRodStav->currentText(), PanelRodStav);
}

bool TfPrihlasenieTP::JvWzrdIntrPageRekapNextButtonClick()
{
    const TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    const QString rc1 = rc->EditDadozRC1->text();
    const QString rc2 = rc->EditDadozRC2->text();

    Procs::sp_RA_TP::In in;
    RecordValues::fill(in, frPrihl1->value());
    in.RC1 = rc1;
    in.RC2 = rc2;
    if (frPrihl1->frRCPrihl1->pohlavie().isEmpty())
        in.Pohlavie.reset();
    in.Narodnost = frPrihl1->AComboBoxNarodnost->currentText();
    in.ObcanSR = true;
    in.ObcanEU = false;
    in.StatObc = QStringLiteral("SR");
    // Spouse and marriage date for married, divorced, widowed and partners, shown or not.
    if (frPrihl1->AComboBoxRodStav->currentIndex() > 1) {
        RecordValues::fillSpouse(in, frRodicia1->value());
        const QDate sobas = DateText::parseDate(frDatumSobas1->frDatum1->EditDadozDatum->text());
        if (!frDatumSobas1->frDatum1->EditDadozDatum->text().trimmed().isEmpty() && sobas.isValid())
            in.DatZmRodStav = sobas;
    }
    RecordValues::fill(in, frRodiciaZast1->value());
    in.TP_Bez = frAdresa1->CheckBoxTPvObci->isChecked();
    in.IdAdresa = frAdresa1->IdAdresa;
    if (!frAdresa1->CheckBoxTPvObci->isChecked())
        in.CisByt = frAdresa1->EditDadozByt->text();
    const QDate datPrihl = DateText::parseDate(frDatum1->EditDadozDatum->text());
    if (datPrihl.isValid())
        in.DatPrihl = datPrihl;
    const bool prve = frAdresa1->CheckBoxPrvyPobyt->isChecked();
    in.PrveTP = prve;
    if (prve)
        in.PrveTPIdx = frPrvyPobytTP1->rbObcianstvo->isChecked() ? 1 : 0;
    else
        RecordValues::fillPrTP(in, frAdresaPred1->value());
    if (isPageEnabled(page(JvWzrdIntrPageDovod)))
        EventFields::fillMigrationReport(in, frObyv1);
    in.StahVObci = StahVObci;
    in.Suhlas = EventFields::storedNote(frRichEditButtons->RichEditSuhlas);
    in.ZaznamO = EventFields::storedNote(frRichEditButtons->RichEditZaznam);
    in.PoznI = EventFields::storedNote(frRichEditButtons->RichEditPozn);
    if (isPageEnabled(page(JvWzrdIntrPageVolbyEP)) && chkVolbyEP->isChecked())
        in.NevoliEP = true;
    in.RC1_Orig = rc1;
    in.RC2_Orig = rc2;

    const QString log = QStringLiteral("Prihlasujem občana ") + PanelMeno->text() + QStringLiteral(" (")
                        + PanelRC->text() + QStringLiteral(") na trvlý pobyt...");
    return writeEvent({rc1, rc2, std::nullopt, log, true,
                       [&in](QSqlDatabase db) { Procs::sp_RA_TP::call(std::move(db), in); }});
}
