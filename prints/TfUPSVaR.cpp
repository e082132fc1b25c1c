/*
 * A dialog printing a confirmation that lists everyone with a permanent or temporary stay at one
 * address. Callers use open(); with "TP" or "PP", showEvent fills the part-of-municipality and
 * street lists once and copies that person's stay address, read through the matching stored
 * procedure, into the address frame. Preview and template actions run through guarded, which
 * refuses reentry while m_busy is set and drops m_data afterwards. PripravSestavu sets the report
 * parameters, checks the inputs and reads the list from zoznamSql bound to zoznamValues. The
 * constructor restores the issuer's name from the ini file, and done saves it.
 */
#include "TfUPSVaR.h"

#include "DbError.h"
#include "DialogService.h"
#include "IniFile.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "PredlohaTlacidla.h"
#include "Procs.h"
#include "ReportData.h"
#include "ReportError.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "TfrDatum.h"
#include "UnsavedSettings.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

using ZqFunctions::GetAdsErrorText;

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Read in the constructor and written in done.
const QString Section = QStringLiteral("UPSVaR");
const QString KeyMeno = QStringLiteral("Meno");

// A missing number becomes empty text, so showStay shows an empty field rather than 0.
QString number(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QString();
}
} // namespace

// One stay's address as the read procedures give it.
struct TfUPSVaR::Stay
{
    QString nazUlica, nazCObce, cisDomu, cisOrien, cisOrienZn, cisByt, pcd, psc, obec, okres;
    int idAdresa = 0;
};

TfUPSVaR::TfUPSVaR(QWidget *parent) : QDialog(parent)
{
    buildUi();
    IniFile ini(Installation::lindarIni());
    ini.load();
    // Without a stored name, the default is the user name from the main form's panel, or empty
    // text when there is no main form.
    const QString user = MainForm && MainForm->pnlUserName ? MainForm->pnlUserName->text().trimmed() : QString();
    EditDadozMeno->setText(ini.value(Section, KeyMeno, user));
    connect(btnPreview, &QPushButton::clicked, this, &TfUPSVaR::btnPreviewClick);
    // The template button and the menu item run the same handler.
    connect(btnSablona, &QToolButton::clicked, this, &TfUPSVaR::mnuUpravaSablonyClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TfUPSVaR::mnuUpravaSablonyClick);
    connect(mnuOriginal, &QAction::triggered, this, &TfUPSVaR::mnuOriginalClick);
}

void TfUPSVaR::buildUi()
{
    setWindowTitle(tr("Potvrdenie pre ÚPSVaR"));
    auto *top = new QVBoxLayout(this);
    GroupBoxParametre = new QGroupBox(tr("Parametre"), this);
    auto *form = new QFormLayout(GroupBoxParametre);
    EditDadoz_cPotvrd = new TEditDadoz(GroupBoxParametre);
    EditDadoz_cPotvrd->setMaxLength(20);
    form->addRow(tr("Poradové číslo potvrdenia"), EditDadoz_cPotvrd);
    frDatum1 = new TfrDatum(GroupBoxParametre);
    frDatum1->LabelDatum->hide();
    frDatum1->KalendarUp = true;
    // An empty date is allowed; OverVstupy tests the date only when text was entered.
    frDatum1->SkipPrazdnyTest = true;
    form->addRow(tr("Dňa:"), frDatum1);
    EditDadozMeno = new TEditDadoz(GroupBoxParametre);
    EditDadozMeno->setMaxLength(50);
    form->addRow(tr("Potvrdenie vydal(a)"), EditDadozMeno);
    top->addWidget(GroupBoxParametre);

    frAdresa1 = new TfrAdresa(this);
    frAdresa1->setup(TfrAdresa::Host::UPSVaR);
    top->addWidget(frAdresa1);

    PanelPredloha = new QLabel(this);
    PanelPredloha->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelPredloha->setAlignment(Qt::AlignCenter);
    PanelPredloha->setMinimumHeight(22);
    top->addWidget(PanelPredloha);

    // The created buttons and menu items are copied into the members that the constructor connects
    // and the handlers check.
    const PredlohaTlacidla buttons = PredlohaTlacidla::pridaj(this, top);
    btnSablona = buttons.btnSablona;
    PopupMenuBtn = buttons.PopupMenuBtn;
    mnuUpravaSablony = buttons.mnuUpravaSablony;
    mnuOriginal = buttons.mnuOriginal;
    btnPreview = buttons.btnPreview;
}

void TfUPSVaR::open(QWidget *owner, const QString &from, const QString &rc1, const QString &rc2)
{
    // Modal and on the stack: the form is destroyed when exec returns, after done has saved the
    // issuer's name.
    TfUPSVaR form(owner);
    if (MainForm)
        MainForm->SetPosition(&form);
    form.From = from;
    form.RC1 = rc1;
    form.RC2 = rc2;
    ModalRunner::exec(&form);
}

void TfUPSVaR::fillLists(bool selectFirstPart)
{
    try {
        // The part list is filled before the first part is selected and before the street list. A
        // database error shows a message and skips the street list.
        fDM->AComboBoxCObce_NaplnDadoz(frAdresa1->AComboBoxCObce, IdCObce, Cast_obce);
        // Only the "TP" and "PP" cases preselect the first part; showStay may then select the
        // stay's own part.
        if (selectFirstPart && frAdresa1->AComboBoxCObce->count() > 0)
            frAdresa1->AComboBoxCObce->setCurrentIndex(0);
        fDM->AComboBoxNazUlica_NaplnDadoz(frAdresa1->AComboBoxNazUlica, IdUlica, Ulica);
    } catch (const DbException &e) {
        DialogService::instance().error(this, tr("Chyba"), GetAdsErrorText(e.error()));
    }
}

void TfUPSVaR::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs each time the dialog is shown; the setup runs only the first time, so showing
    // it again keeps the user's edits.
    if (m_shown)
        return;
    m_shown = true;
    PanelPredloha->setText(templateName());
    // Only a power user with Predlohy may edit templates. The menu handlers test this button again
    // because the menu action stays enabled.
    btnSablona->setEnabled(MainForm && MainForm->Predlohy && MainForm->User_isPower);
    if (From == QLatin1String("TP")) {
        fDM->GetLocalParams();
        fillLists(true);
        NacitajTP();
    } else if (From == QLatin1String("PP")) {
        fillLists(true);
        NacitajPPAdresu();
    } else {
        fillLists(false);
    }
    // Always today's date in dd.MM.yyyy on first show, and after any stay has been read.
    frDatum1->EditDadozDatum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // Actions are let through only from here on, once the first show's setup is done.
    m_busy = false;
}

void TfUPSVaR::showStay(const Stay &stay)
{
    // A name that findText cannot find gives index -1.
    auto select = [](TAComboBox *combo, const QString &name) { combo->setCurrentIndex(combo->findText(name.trimmed())); };
    select(frAdresa1->AComboBoxNazUlica, stay.nazUlica);
    select(frAdresa1->AComboBoxCObce, stay.nazCObce);
    frAdresa1->IdAdresa = stay.idAdresa;
    // While CheckBoxTPvObci is checked, the numbers, flat, PCD and PSC keep their current text;
    // municipality and district are always overwritten.
    if (!frAdresa1->CheckBoxTPvObci->isChecked()) {
        frAdresa1->EditDadozCisDomu->setText(stay.cisDomu.trimmed());
        frAdresa1->EditDadozCisOrien->setText(stay.cisOrien.trimmed());
        frAdresa1->EditDadozCisOrienZn->setText(stay.cisOrienZn.trimmed());
        frAdresa1->EditDadozByt->setText(stay.cisByt.trimmed());
        frAdresa1->EditDadozPCD->setText(stay.pcd.trimmed());
        frAdresa1->EditDadozPSC->setText(stay.psc.trimmed());
    }
    frAdresa1->EditDadozObec->setText(stay.obec.trimmed());
    frAdresa1->EditDadozOkres->setText(stay.okres.trimmed());
}

template <typename Read> void TfUPSVaR::readStay(Read read)
{
    // A database error is shown with its ADS text and any other std::exception with its message;
    // the form stays open with whatever was filled before the throw.
    try {
        read();
    } catch (const DbException &e) {
        DialogService::instance().error(this, tr("Chyba"), GetAdsErrorText(e.error()));
    } catch (const std::exception &e) {
        DialogService::instance().error(this, tr("Chyba"), QString::fromUtf8(e.what()));
    }
}

void TfUPSVaR::NacitajTP()
{
    readStay([this] {
        Procs::GetObcanTP::In in;
        in.RC1 = RC1;
        in.RC2 = RC2;
        in.Silent = false;
        const auto out = Procs::GetObcanTP::call(fDM->RAConnection(), in);
        // No result, or TP_Je false or missing, leaves the address fields as they are.
        if (!out || !out->TP_Je.value_or(false))
            return;
        // Positional initialisation follows the member order of Stay, so reordering Stay's fields
        // would put these values into the wrong fields.
        showStay({out->TP_NazUlica, out->TP_NazCObce, number(out->TP_CisDomu), number(out->TP_CisOrien),
                  out->TP_CisOrienZn, out->TP_CisByt, out->TP_PCD, out->TP_PSC, out->TP_Obec, out->TP_Okres,
                  out->TP_IdAdresa.value_or(0)});
    });
}

void TfUPSVaR::NacitajPPAdresu()
{
    readStay([this] {
        Procs::GetObcanPP::In in;
        in.RC1 = RC1;
        in.RC2 = RC2;
        in.Silent = false;
        const auto out = Procs::GetObcanPP::call(fDM->RAConnection(), in);
        // Same rule as NacitajTP: PP_Je false or missing leaves the fields untouched.
        if (!out || !out->PP_Je.value_or(false))
            return;
        showStay({out->PP_NazUlica, out->PP_NazCObce, number(out->PP_CisDomu), number(out->PP_CisOrien),
                  out->PP_CisOrienZn, out->PP_CisByt, out->PP_PCD, out->PP_PSC, out->PP_Obec, out->PP_Okres,
                  out->PP_IdAdresa.value_or(0)});
    });
}

QString TfUPSVaR::zoznamSql()
{
    // The addresses that match are found first, so that only their stays are read through the
    // indexes on IdAdresa instead of the whole list of stays. Every value is compared trimmed,
    // without case and with a missing one as empty. Stays without an address (registered at the
    // office, or an address since removed) belong to the blank address only; their branches are
    // switched off by a one-time test of the bound values.
    const QString person = QStringLiteral(
        "o.Priezv, o.Meno, o.Rodeny, o.TitulPred, o.TitulZa, o.DatNar, "
        "Vek(o.DatNar, coalesce(o.DatUmr, curdate())) AS Vek");
    // Inserted as %2 in the branches that have a matching address.
    const QString address = QStringLiteral(
        "a.IdCObce, a.NazCObce, a.CisDomu, a.NazUlica, a.CisOrien, a.CisOrienZn");
    // Typed NULLs in the same column order as address, so the UNION ALL branches agree on column
    // types.
    const QString noAddress = QStringLiteral(
        "NULL::char(4) AS IdCObce, NULL::text AS NazCObce, NULL::integer AS CisDomu, NULL::text AS NazUlica, "
        "NULL::integer AS CisOrien, NULL::char(1) AS CisOrienZn");
    // True only when part, house number, street, orientation number and its letter are all empty.
    // The flat number is left out because each branch compares it separately.
    const QString blank = QStringLiteral(
        "(SELECT f.cobce = '' AND f.domu = '' AND f.ulica = '' AND f.orien = '' AND f.orienzn = '' FROM f)");
    // arg fills %1 to %4 in one pass. Addressless permanent stays marked TP_Bez get no flat and
    // the office's municipality from OcU_Obec(). A person with both a permanent and a temporary
    // stay at the address appears twice, with Pobyt 'TP' and 'PP'.
    return QStringLiteral(
        "WITH f AS (SELECT lower(:NazCObce) AS cobce, lower(:CisDomu) AS domu, lower(:NazUlica) AS ulica, "
        "lower(:CisOrien) AS orien, lower(:CisOrienZn) AS orienzn, lower(:CisByt) AS byt), "
        "ids AS MATERIALIZED (SELECT a.IdAdresa FROM Adresy a CROSS JOIN f "
        "LEFT JOIN CastiObc c ON c.IdCObce = a.IdCObce LEFT JOIN Ulice u ON u.IdUlica = a.IdUlice "
        "WHERE lower(lindar_txt(c.NazCObce)) = f.cobce AND lower(coalesce(btrim(a.CisDomu::text), '')) = f.domu "
        "AND lower(lindar_txt(u.NazUlica)) = f.ulica AND lower(coalesce(btrim(a.CisOrien::text), '')) = f.orien "
        "AND lower(coalesce(btrim(a.CisOrienZn), '')) = f.orienzn) "
        "SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, Vek, RC1, RC2, IdCObce, NazCObce, CisDomu, "
        "NazUlica, CisOrien, CisOrienZn, CisByt, Obec, IdKU, KUNazov, TP, PP, Pobyt, "
        "lindar_adresa_tlac(NazUlica, cOr_Zn(CisOrien, CisOrienZn), NazCObce, 'súp. č.', CisDomu::text, CisByt) "
        "AS AdresaTlac FROM ("
        // Stays at a matching address.
        "SELECT %1, t.RC1, t.RC2, %2, t.CisByt, a.Obec, a.IdKU, a.KUNazov, o.TP, o.PP, 'TP'::text AS Pobyt "
        "FROM ids JOIN TP t ON t.IdAdresa = ids.IdAdresa JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2 "
        "JOIN v_Adresy a ON a.IdAdresa = ids.IdAdresa WHERE t.TP_Bez IS NOT TRUE "
        "AND lower(coalesce(btrim(t.CisByt), '')) = (SELECT byt FROM f) "
        "UNION ALL "
        "SELECT %1, p.RC1, p.RC2, %2, p.CisByt, a.Obec, a.IdKU, a.KUNazov, o.TP, o.PP, 'PP'::text "
        "FROM ids JOIN PP p ON p.IdAdresa = ids.IdAdresa JOIN Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2 "
        "JOIN v_Adresy a ON a.IdAdresa = ids.IdAdresa WHERE lower(coalesce(btrim(p.CisByt), '')) = (SELECT byt FROM f) "
        "UNION ALL "
        // Stays without an address.
        "SELECT %1, t.RC1, t.RC2, %3, CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END, "
        "CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) END, NULL, NULL, o.TP, o.PP, 'TP'::text "
        "FROM TP t JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2 LEFT JOIN Adresy x ON x.IdAdresa = t.IdAdresa "
        "WHERE %4 AND (t.TP_Bez OR x.IdAdresa IS NULL) "
        "AND lower(coalesce(btrim(CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END), '')) = (SELECT byt FROM f) "
        "UNION ALL "
        "SELECT %1, p.RC1, p.RC2, %3, p.CisByt, NULL, NULL, NULL, o.TP, o.PP, 'PP'::text "
        "FROM PP p JOIN Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2 LEFT JOIN Adresy x ON x.IdAdresa = p.IdAdresa "
        "WHERE %4 AND x.IdAdresa IS NULL "
        "AND lower(coalesce(btrim(p.CisByt), '')) = (SELECT byt FROM f)"
        ") r ORDER BY Priezv, Meno, DatNar")
        .arg(person, address, noAddress, blank);
}

QVariantMap TfUPSVaR::zoznamValues() const
{
    // The six keys must match the placeholders of zoznamSql; the values are trimmed here and
    // lowercased in the statement.
    return {{QStringLiteral(":NazCObce"), frAdresa1->AComboBoxCObce->currentText().trimmed()},
            {QStringLiteral(":CisDomu"), frAdresa1->EditDadozCisDomu->text().trimmed()},
            {QStringLiteral(":NazUlica"), frAdresa1->AComboBoxNazUlica->currentText().trimmed()},
            {QStringLiteral(":CisOrien"), frAdresa1->EditDadozCisOrien->text().trimmed()},
            {QStringLiteral(":CisOrienZn"), frAdresa1->EditDadozCisOrienZn->text().trimmed()},
            {QStringLiteral(":CisByt"), frAdresa1->EditDadozByt->text().trimmed()}};
}

bool TfUPSVaR::OverVstupy()
{
    // frAdresaTest sets ok; a database error counts as a failed check after its message is shown.
    bool ok = false;
    try {
        frAdresa1->frAdresaTest(ok);
    } catch (const DbException &e) {
        DialogService::instance().error(this, tr("Chyba"), GetAdsErrorText(e.error()));
        return false;
    }
    if (!ok)
        return false;
    // With the date left empty, the test is skipped and the parameter is printed empty.
    if (!frDatum1->EditDadozDatum->text().trimmed().isEmpty()) {
        bool stop = false;
        frDatum1->TestDatum(stop, frDatum1->EditDadozDatum);
        if (stop)
            return false;
    }
    return true;
}

bool TfUPSVaR::OtvorZoznam()
{
    WaitCursor wait;
    // Reset first, so a failed read leaves m_data null rather than holding the previous list.
    m_data.reset();
    try {
        m_data = ReportData::fromSql(fDM->RAConnection(), zoznamSql(), zoznamValues());
    } catch (const ReportError &) {
        // The message shows the statement text; the bound address values are not shown.
        DialogService::instance().error(this, tr("Chyba"), tr("Chybný príkaz:") + QLatin1Char('\n') + zoznamSql());
        return false;
    }
    return true;
}

bool TfUPSVaR::PripravSestavu()
{
    Sestava &sestava = *fDM->sestava();
    // Parameters, background and data source from any earlier report are cleared first. The
    // appends below set positions: statute, name, office address, ICO, NazovSkl, number, date,
    // issuer.
    sestava.Parametry.clear();
    sestava.SetBackground(QString());
    sestava.SetDataSource(nullptr);
    sestava.ReportName = PanelPredloha->text();
    sestava.Parametry << fDM->DetailStatut << fDM->DetailNazov;
    fDM->SestavaAppendOcuAdresa();
    sestava.Parametry << fDM->DetailICO << fDM->DetailNazovSkl << EditDadoz_cPotvrd->text().trimmed()
                      << frDatum1->EditDadozDatum->text() << EditDadozMeno->text();
    // The parameters are already set when a check fails; the data source stays null.
    if (!OverVstupy() || !OtvorZoznam())
        return false;
    sestava.SetDataSource(m_data);
    return true;
}

template <typename Action> void TfUPSVaR::guarded(Action action)
{
    // A call while m_busy is set does nothing, so a repeated click during a running action is
    // ignored.
    if (m_busy)
        return;
    PrintBusyFlag busy(m_busy);
    try {
        action();
    } catch (const ReportError &e) {
        DialogService::instance().error(this, windowTitle(), e.message());
    }
    // Runs after success, failure or a caught error alike, so the list is read again for each
    // action.
    m_data.reset();
}

void TfUPSVaR::btnPreviewClick()
{
    guarded([this] {
        if (!PripravSestavu())
            return;
        // An empty list shows a message instead of a preview.
        if (m_data->rowCount() == 0) {
            DialogService::instance().information(this, windowTitle(), tr("Zoznam je prázdny"));
            return;
        }
        fDM->sestava()->PreviewWhere(this);
    });
}

void TfUPSVaR::mnuUpravaSablonyClick()
{
    // The menu action stays enabled, so the permission is checked here through the button.
    if (!btnSablona->isEnabled())
        return;
    guarded([this] {
        // The template opens for editing only when the list was read and has rows.
        if (PripravSestavu() && m_data->rowCount() > 0)
            fDM->sestava()->EditWhere(this);
    });
}

void TfUPSVaR::mnuOriginalClick()
{
    if (!btnSablona->isEnabled())
        return;
    guarded([this] {
        // Only the template name is set; no parameters or data are prepared for this action.
        fDM->sestava()->ReportName = PanelPredloha->text();
        fDM->sestava()->ObnovaSestava(this);
    });
}

void TfUPSVaR::done(int result)
{
    // Runs whether the dialog is accepted or rejected; an empty name leaves the stored value
    // unchanged.
    const QString meno = EditDadozMeno->text().trimmed();
    if (!meno.isEmpty()) {
        IniFile ini(Installation::lindarIni());
        ini.load();
        ini.setValue(Section, KeyMeno, meno);
        UnsavedSettings::save(ini, this);
    }
    QDialog::done(result);
}
