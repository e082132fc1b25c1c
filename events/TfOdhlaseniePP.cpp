/*
 * Adapts the shared StayEndWizard to temporary stays. The anonymous kind() builds one
 * StayEndWizard::Kind with the captions, the v_PP_Hromadne select, its grid columns and two flags,
 * and the constructor passes it to the base. It then adds a group with the expected-period dates
 * to the person page. NacitajPobyt fills the stays frame and those dates for one person from
 * Procs::GetObcanPP, and zapis writes one stay through sp_RA_OdhlaseniePP on the connection the
 * base passes in.
 */
#include "TfOdhlaseniePP.h"

#include "RegisterFormats.h"
#include "DateText.h"
#include "Procs.h"
#include "TEditDadoz.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrPobytyVyrad.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Builds a visible grid column. AlignVCenter is always ORed in, so callers give only the
// horizontal part: Qt::AlignHCenter becomes AlignHCenter | AlignVCenter.
GridColumn shown(const char *field, const QString &title, int width, Qt::Alignment alignment = Qt::AlignLeft)
{
    return GridColumn{.fieldName = QString::fromLatin1(field), .title = title, .width = width,
                      .alignment = alignment | Qt::AlignVCenter};
}

// A hidden column keeps the field in the grid's row data without showing it or letting it be
// sorted on.
GridColumn hidden(const char *field)
{
    return GridColumn{.fieldName = QString::fromLatin1(field), .visible = false, .sortable = false};
}

StayEndWizard::Kind kind()
{
    StayEndWizard::Kind k;
    k.druh = QStringLiteral("PP");
    k.pickerCaption = TfOdhlaseniePP::tr("Prechodný pobyt v obci");
    k.welcomeTitle = TfOdhlaseniePP::tr("Odhlásenie občana z prechodného pobytu");
    k.welcomeSubtitle = TfOdhlaseniePP::tr("Vita Vás sprievodca vyradením občana z evidencie");
    k.ways = {TfOdhlaseniePP::tr(" Odhlásenie občana z prechodného pobytu"),
              TfOdhlaseniePP::tr(" Hromadné zrušenie PP po skončení predpokladanej doby")};
    k.personTitle = TfOdhlaseniePP::tr("Odhlásenie občana z prechodného pobytu");
    k.bulkTitle = TfOdhlaseniePP::tr("Hromadné odhlásenie občanov z prechodného pobytu");
    k.bulkSubtitle = TfOdhlaseniePP::tr("Zoznam občanov prihlásených na prechodný pobyt");
    k.endTitle = TfOdhlaseniePP::tr("Odhlásenie z prechodného pobytu");
    k.endDateLabel = TfOdhlaseniePP::tr("Dátum skutočného skončenia prechodného pobytu v obci");
    // The 18 fields listed here are exactly the 4 shown and 14 hidden columns below, in the same
    // order; startField and endField name DatPrihl and PP_Do from this list.
    k.select = QStringLiteral("SELECT Pr_Meno, RC, CastUl_cDomu, PP_Do, RC1, RC2, Nepl, CObce_Obec, CisDomu, TrPor,"
                              " NazUlica, CisOrien, CisOrienZn, DatPrihl, TitulPred, Meno, Priezv, TitulZa"
                              " FROM v_PP_Hromadne");
    k.startField = QStringLiteral("DatPrihl");
    k.endField = QStringLiteral("PP_Do");
    k.columns = {shown("Pr_Meno", TfOdhlaseniePP::tr("Priezvisko a meno"), 200),
                 shown("RC", TfOdhlaseniePP::tr("RČ"), 95, Qt::AlignHCenter),
                 shown("CastUl_cDomu", TfOdhlaseniePP::tr("Adresa"), 330),
                 shown("PP_Do", TfOdhlaseniePP::tr("Pobyt do"), 80, Qt::AlignHCenter)};
    // These are the select's remaining fields, RC1 through TitulZa, in select order after the four
    // shown ones.
    for (const char *f : {"RC1", "RC2", "Nepl", "CObce_Obec", "CisDomu", "TrPor", "NazUlica", "CisOrien", "CisOrienZn",
                          "DatPrihl", "TitulPred", "Meno", "Priezv", "TitulZa"})
        k.columns << hidden(f);
    // Runs only after all 18 columns exist, so hidden columns get their formats too.
    RegisterFormats::apply(k.columns);
    k.question = TfOdhlaseniePP::tr("Naozaj zrušiť označené prechodné pobyty ? ( %1 )");
    k.addressCycle = true;
    k.countsAlways = true;
    return k;
}

} // namespace

TfOdhlaseniePP::TfOdhlaseniePP(QWidget *parent) : StayEndWizard(kind(), parent)
{
    setObjectName(QStringLiteral("fOdhlaseniePP"));
    setWindowTitle(tr("Odhlásenie"));
    HelpKeyword = QStringLiteral("Odhlásenie z prechodného pobytu");
    HelpContext = 12700;
    // rgOdhlPP is not a new widget. It is the base's rgOdhl under a second name, so renaming it
    // renames the base's radio group.
    rgOdhlPP = rgOdhl;
    rgOdhlPP->setObjectName(QStringLiteral("rgOdhlPP"));
    auto *group = new QGroupBox(tr("Predpokladaná doba prechodného pobytu v obci"), JvWzrdIntrPageRCMeno);
    frDatumPP1 = new TfrDatumPP(group);
    frDatumPP1->frDatum2->LabelDatum->setText(tr("Prech.pobyt do:"));
    (new QVBoxLayout(group))->addWidget(frDatumPP1);
    // The base gets the group and its start and end frames. NacitajPobyt later writes the
    // registration date and PP_Do into these same two frames.
    setPeriod(group, frDatumPP1->frDatum1, frDatumPP1->frDatum2);
    ufrPobytyVyrad1->NastavSheets();
}

void TfOdhlaseniePP::NacitajPobyt(const QString &rc1, const QString &rc2)
{
    TfrPobytyVyrad *f = ufrPobytyVyrad1;
    Procs::GetObcanPP::In in;
    in.RC1 = rc1;
    in.RC2 = rc2;
    in.Silent = true;
    try {
        const auto o = Procs::GetObcanPP::call(fDM->RAConnection(), in);
        // PP_Je is true only when a result came back and its PP_Je is set and true. A missing
        // result or an unset flag both count as no stay, and the early return leaves the address
        // and date edits with whatever they held before.
        f->PP_Je = o && o->PP_Je.value_or(false);
        if (!f->PP_Je)
            return;
        f->EditDadozCisDomu_PP->setText(TfrPobytyVyrad::number(o->PP_CisDomu));
        f->EditDadozObecCObce_PP->setText(TfrPobytyVyrad::obecCObce(o->PP_NazCObce, o->PP_Obec));
        f->EditDadozUlicaCOr_PP->setText(TfrPobytyVyrad::ulicaCOr(o->PP_NazUlica, o->PP_CisOrien, o->PP_CisOrienZn));
        frDatumPP1->frDatum1->EditDadozDatum->setText(DateText::formatDate(o->PP_DatPrihl));
        frDatumPP1->frDatum2->EditDadozDatum->setText(DateText::formatDate(o->PP_Do));
    } catch (const std::exception &e) {
        // A failed read marks the stay as absent. Any edits already written before the throw keep
        // their new text.
        f->PP_Je = false;
        showReadError(e);
    }
}

void TfOdhlaseniePP::zapis(QSqlDatabase db, const Zapis &z) const
{
    Procs::sp_RA_OdhlaseniePP::In in;
    in.RC1 = z.rc1;
    in.RC2 = z.rc2;
    in.Datum = z.datum;
    in.AjNepl = z.ajNepl;
    // db is taken by value and moved into the call. Exceptions from the procedure are not caught
    // here and go to the caller.
    Procs::sp_RA_OdhlaseniePP::call(std::move(db), in);
}
