/*
 * Sets up the shared stay-ending wizard for residences abroad. kind() supplies the texts, the v_ZP
 * query and the grid columns. The constructor adds the read-only planned-period frame to the
 * person page. NacitajPobyt and zapis are the overrides through which StayEndWizard reads one
 * person's stay abroad and writes one end of stay with sp_RA_OdhlasenieZP.
 */
#include "TfOdhlasenieZP.h"

#include "RegisterFormats.h"
#include "DateText.h"
#include "Procs.h"
#include "TEditDadoz.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "TfrDatumZP.h"
#include "TfrPobytyVyrad.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Builds a visible grid column. Vertical centring is always added to the horizontal alignment
// given, so the default is left and vertically centred.
GridColumn shown(const char *field, const QString &title, int width, Qt::Alignment alignment = Qt::AlignLeft)
{
    return GridColumn{.fieldName = QString::fromLatin1(field), .title = title, .width = width,
                      .alignment = alignment | Qt::AlignVCenter};
}

StayEndWizard::Kind kind()
{
    StayEndWizard::Kind k;
    k.druh = QStringLiteral("ZP");
    k.pickerCaption = TfOdhlasenieZP::tr("Prechodný pobyt v zahraničí");
    k.welcomeTitle = TfOdhlasenieZP::tr("Skončenie pobytu občana v zahraničí");
    k.welcomeSubtitle = TfOdhlasenieZP::tr("Vita Vás sprievodca vyradením karty občana z evidencie");
    k.ways = {TfOdhlasenieZP::tr("Zrušenie záznamu o pobyte občana v zahraničí"),
              TfOdhlasenieZP::tr("Hromadné zrušenie záznamov o pobyte občanov v zahraničí")};
    k.personTitle = TfOdhlasenieZP::tr("Skončenie pobytu občana v zahraničí");
    k.bulkTitle = TfOdhlasenieZP::tr(" Hromadné zrušenie pobytov v zahraničí  po skončení predpokl. doby");
    k.endTitle = TfOdhlasenieZP::tr("Skončenie pobytu občana v zahraničí");
    k.endDateLabel = TfOdhlasenieZP::tr("Dátum skončenia pobytu");
    // The select returns 15 fields. Four of them become visible columns and the other eleven are
    // added below as hidden, unsortable columns.
    k.select = QStringLiteral("SELECT Pr_Meno, RC, Obec, Stat, PobytDo, RC1, RC2, TP, PP, Nepl, PobytOd, TitulPred,"
                              " Meno, Priezv, TitulZa FROM v_ZP");
    k.startField = QStringLiteral("PobytOd");
    k.endField = QStringLiteral("PobytDo");
    k.columns = {shown("Pr_Meno", TfOdhlasenieZP::tr("Priezvisko a meno"), 200),
                 shown("RC", TfOdhlasenieZP::tr("RČ"), 95, Qt::AlignHCenter),
                 shown("Stat", TfOdhlasenieZP::tr("Štát pobytu"), 175),
                 shown("PobytDo", TfOdhlasenieZP::tr("Pobyt do"), 80, Qt::AlignHCenter)};
    // These eleven are every select field not shown above, so each field the query returns has a
    // column.
    for (const char *f : {"Obec", "RC1", "RC2", "TP", "PP", "Nepl", "PobytOd", "TitulPred", "Meno", "Priezv", "TitulZa"})
        k.columns << GridColumn{.fieldName = QString::fromLatin1(f), .visible = false, .sortable = false};
    RegisterFormats::apply(k.columns);
    k.question = TfOdhlasenieZP::tr("Naozaj zrušiť označené pobyty ? ( %1 )");
    return k;
}

} // namespace

TfOdhlasenieZP::TfOdhlasenieZP(QWidget *parent) : StayEndWizard(kind(), parent)
{
    setObjectName(QStringLiteral("fOdhlasenieZP"));
    setWindowTitle(tr("Skončenie pobytu v zahraničí"));
    HelpKeyword = QStringLiteral("Ukončenie pobytu v zahraničí");
    HelpContext = 12800;
    // rgOdhlZP and JvWzrdIntrPageZaver point at the base's rgOdhl and end page. They are second
    // names for the same widgets, not new widgets.
    rgOdhlZP = rgOdhl;
    rgOdhlZP->setObjectName(QStringLiteral("rgOdhlZP"));
    JvWzrdIntrPageZaver = JvWzrdIntrPageKoniec;
    auto *group = new QGroupBox(tr("Predpokladaná doba pobytu v zahraničí"), JvWzrdIntrPageRCMeno);
    frDatumZP1 = new TfrDatumZP(group);
    frDatumZP1->frDatum1->LabelDatum->setText(tr("V zahraničí od:"));
    (new QVBoxLayout(group))->addWidget(frDatumZP1);
    setPeriod(group, frDatumZP1->frDatum1, frDatumZP1->frDatum2);
    // The day count follows the period shown, also when it is cleared.
    connect(frDatumZP1, &TfrDatumZP::changed, frDatumZP1, &TfrDatumZP::frDatum1EditDadozDatumExit);
    ufrPobytyVyrad1->NastavSheets();
}

void TfOdhlasenieZP::NacitajPobyt(const QString &rc1, const QString &rc2)
{
    TfrPobytyVyrad *f = ufrPobytyVyrad1;
    Procs::GetObcanZP::In in;
    in.RC1 = rc1;
    in.RC2 = rc2;
    in.Silent = true;
    try {
        const auto o = Procs::GetObcanZP::call(fDM->RAConnection(), in);
        // A missing row or an unset ZP_Je leaves the flag false and returns early, so the place,
        // state and period fields keep whatever they held before.
        f->ZP_Je = o && o->ZP_Je.value_or(false);
        if (!f->ZP_Je)
            return;
        f->EditDadozObec_ZP->setText(o->ZP_Obec.trimmed());
        f->EditDadozStat_ZP->setText(o->ZP_Stat.trimmed());
        frDatumZP1->frDatum1->EditDadozDatum->setText(DateText::formatDate(o->ZP_PobytOd));
        frDatumZP1->frDatum2->EditDadozDatum->setText(DateText::formatDate(o->ZP_PobytDo));
    } catch (const std::exception &e) {
        // A failed read clears the flag and shows the error. Nothing is rethrown, so the caller
        // carries on as if no stay abroad exists.
        f->ZP_Je = false;
        showReadError(e);
    }
}

// Each stay is written from the Zapis alone: the two birth-number parts and its end date.
void TfOdhlasenieZP::zapis(QSqlDatabase db, const Zapis &z) const
{
    Procs::sp_RA_OdhlasenieZP::In in;
    in.RC1 = z.rc1;
    in.RC2 = z.rc2;
    in.DatSkonc = z.datum;
    Procs::sp_RA_OdhlasenieZP::call(std::move(db), in);
}
