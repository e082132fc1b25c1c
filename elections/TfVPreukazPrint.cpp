/*
 * Builds the report that prints the voting certificates, or the applications and authorisations,
 * from the rows a caller has already put into the temporary print table. On each show the template
 * combo is refilled for the kind of print. The saved choice is then applied. The dialog hands the
 * report object from fDM the chosen template, a query over the print table and the header
 * parameters. Preview, template editing and template restore share the Bezim flag, so a click that
 * arrives while one of them runs does nothing. Lindar.ini is read in the constructor and written
 * back in done.
 */
#include "TfVPreukazPrint.h"

#include "DialogService.h"
#include "EditEntry.h"
#include "IniFile.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "PredlohaTlacidla.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "UnsavedSettings.h"
#include "VPreukazTemp.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every key this dialog reads or writes is in this section, except the fallback clerk name, which
// comes from UPSVaR.
const QString Section = QStringLiteral("Volby");

// The position of an entry in its array is its index in AComboBoxPredloha. templatePath and
// priprav rely on that match.
struct Predloha
{
    const char *item;
    const char *file;
};

// Entry 1 is offered only when minority names are on. Index 1 is also what showEvent and priprav
// test for the minority variant.
const Predloha kPreukaz[] = {
    {QT_TRANSLATE_NOOP("TfVPreukazPrint", "Hlasovací preukaz len v štátnom jazyku"), "REPORT\\VPreukaz.pts"},
    {QT_TRANSLATE_NOOP("TfVPreukazPrint", "Preukaz aj v jazyku národnostných menšín"), "REPORT\\VPreukaz_Men.pts"}};
// All three entries are always offered for the application print, whatever the minority setting.
const Predloha kZiadost[] = {
    {QT_TRANSLATE_NOOP("TfVPreukazPrint", "Žiadosť o vydanie hlasovacieho preukazu"), "REPORT\\VPreukaz_Ziadost.pts"},
    {QT_TRANSLATE_NOOP("TfVPreukazPrint", "Žiadosť o vydanie preukazu a splnomocnenie"),
     "REPORT\\VPreukaz_Ziadost_splm.pts"},
    {QT_TRANSLATE_NOOP("TfVPreukazPrint", "Splnomocnenie na podanie žiadosti"), "REPORT\\VPreukaz_Splnomocnenie.pts"}};

// Empty when there is no main form or no user-name panel. It is the clerk name of last resort.
QString userName()
{
    return MainForm && MainForm->pnlUserName ? MainForm->pnlUserName->text().trimmed() : QString();
}

} // namespace

TfVPreukazPrint::TfVPreukazPrint(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Tlač hlasovacích preukazov"));
    auto *layout = new QVBoxLayout(this);
    auto *predloha = new QFormLayout;
    AComboBoxPredloha = new TAComboBox(this);
    AComboBoxPredloha->setMinimumWidth(320);
    predloha->addRow(tr("Predloha zostavy"), AComboBoxPredloha);
    layout->addLayout(predloha);

    PanelPodPreukazVydal = new QWidget(this);
    auto *vydal = new QFormLayout(PanelPodPreukazVydal);
    vydal->setContentsMargins(0, 0, 0, 0);
    EditDadozMeno = new TEditDadoz(PanelPodPreukazVydal);
    EditDadozMeno->setMaxLength(50);
    EditEntry::attach(EditDadozMeno);
    vydal->addRow(tr("Preukaz vydal(a)"), EditDadozMeno);
    layout->addWidget(PanelPodPreukazVydal);

    PanelPredloha = new QLabel(this);
    PanelPredloha->setFrameShape(QFrame::StyledPanel);
    PanelPredloha->setAlignment(Qt::AlignCenter);
    layout->addWidget(PanelPredloha);
    const PredlohaTlacidla t = PredlohaTlacidla::pridaj(this, layout);
    btnSablona = t.btnSablona;
    mnuUpravaSablony = t.mnuUpravaSablony;
    mnuOriginal = t.mnuOriginal;
    btnPreview = t.btnPreview;
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(AComboBoxPredloha, &QComboBox::currentIndexChanged, this, &TfVPreukazPrint::AComboBoxPredlohaChange);
    connect(btnPreview, &QPushButton::clicked, this, &TfVPreukazPrint::btnPreviewClick);
    connect(btnSablona, &QToolButton::clicked, this, &TfVPreukazPrint::mnuUpravaSablonyClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TfVPreukazPrint::mnuUpravaSablonyClick);
    connect(mnuOriginal, &QAction::triggered, this, &TfVPreukazPrint::mnuOriginalClick);

    // The clerk: the certificates' own setting, else the labour-office confirmation's, else the
    // logged-in user; the template: the certificates' own choice, else the notices' language.
    IniFile ini(Installation::lindarIni());
    ini.load();
    EditDadozMeno->setText(ini.value(Section, QStringLiteral("Preukaz_Vydal"),
                                     ini.value(QStringLiteral("UPSVaR"), QStringLiteral("Meno"), userName())));
    Preukaz_Men = ini.intValue(Section, QStringLiteral("Preukaz_SkMen"),
                               ini.intValue(Section, QStringLiteral("Oznamenia_SkMen"), 0));
}

// The dialog lives on the stack for the length of the modal run. bPreukaz is set before exec, so
// the first showEvent already offers the right templates. The title set here replaces the one from
// the constructor.
void TfVPreukazPrint::otvor(QWidget *owner, bool preukaz)
{
    TfVPreukazPrint form(owner);
    if (MainForm)
        MainForm->SetPosition(&form);
    form.setWindowTitle(preukaz ? tr("Tlač hlasovacích preukazov") : tr("Žiadosť o vydanie hlasovacieho preukazu"));
    form.bPreukaz = preukaz;
    ModalRunner::exec(&form);
}

// A certificate print without minorities gets one item; with minorities it gets two. The
// application print always gets three.
QStringList TfVPreukazPrint::templates(bool preukaz, bool mensiny)
{
    QStringList items;
    if (preukaz) {
        items << tr(kPreukaz[0].item);
        if (mensiny)
            items << tr(kPreukaz[1].item);
    } else {
        for (const Predloha &p : kZiadost)
            items << tr(p.item);
    }
    return items;
}

// pg_temp names the session's temporary schema in PostgreSQL. The print table must therefore exist
// on the same connection the report reads through. Adresa is computed row by row by the database
// function.
QString TfVPreukazPrint::dataSql()
{
    return QStringLiteral(
               "SELECT t.*, lindar_adresa_tlac(TP_Ulica, cOr_Zn(TP_CisOrien, TP_CisOrienZn), TP_Cast, '', "
               "TP_CisDomu::text, NULL) AS Adresa FROM pg_temp.%1 t")
        .arg(VPreukazTemp::tableName());
}

// An empty combo gives index -1 and an empty path. Otherwise the index picks from the array of the
// current kind of print.
QString TfVPreukazPrint::templatePath() const
{
    const int i = AComboBoxPredloha->currentIndex();
    if (i < 0)
        return {};
    return QLatin1String(bPreukaz ? kPreukaz[i].file : kZiadost[i].file);
}

// The template button is enabled only for a power user when templates are allowed. Both template
// actions test it again before they do anything.
void TfVPreukazPrint::showEvent(QShowEvent *event)
{
    btnSablona->setEnabled(MainForm && MainForm->Predlohy && MainForm->User_isPower);
    {
        // The signal is blocked while the items are refilled, so the path label is set once, by
        // the explicit call after the block.
        const QSignalBlocker block(AComboBoxPredloha);
        AComboBoxPredloha->clear();
        AComboBoxPredloha->addItems(templates(bPreukaz, fDM && fDM->Mensiny));
        AComboBoxPredloha->setCurrentIndex(0);
        // Only the minority choice is taken over; the notices' forms 2 and 3 are not certificates.
        if (bPreukaz && AComboBoxPredloha->count() > 1 && Preukaz_Men == 1)
            AComboBoxPredloha->setCurrentIndex(1);
    }
    AComboBoxPredlohaChange();
    PanelPodPreukazVydal->setVisible(bPreukaz);
    PanelPodPreukazVydal->setEnabled(bPreukaz);
    QDialog::showEvent(event);
}

void TfVPreukazPrint::AComboBoxPredlohaChange()
{
    PanelPredloha->setText(templatePath());
}

// Parametry is cleared first, so repeated previews do not add to it. Parameter 4 is the minority
// name only for template 1 with a non-blank DetailNazMen. Template 1 with a blank minority name
// falls back to DetailNazov.
void TfVPreukazPrint::priprav()
{
    Sestava &sestava = *fDM->sestava();
    sestava.ReportName = templatePath();
    sestava.Parametry.clear();
    sestava.SetBackground({});
    sestava.setEmptyMessage(tr("Zoznam je prázdny"));
    sestava.SetDataSource(ReportData::fromSql(fDM->RAConnection(), dataSql()));
    sestava.Parametry << fDM->DetailNazov << fDM->DetailNazovSkl;
    if (bPreukaz) {
        const bool men = AComboBoxPredloha->currentIndex() == 1 && !fDM->DetailNazMen.trimmed().isEmpty();
        sestava.Parametry << EditDadozMeno->text() << (men ? fDM->DetailNazMen : fDM->DetailNazov);
    }
}

// Bezim stops a second start while this preview runs; busy covers the whole method. An empty print
// table gives a message instead of an empty report. Errors thrown while building the report are
// shown, not passed on.
void TfVPreukazPrint::btnPreviewClick()
{
    if (Bezim)
        return;
    PrintBusyFlag busy(Bezim);
    try {
        priprav();
        if (fDM->sestava()->dataSource()->rowCount() == 0) {
            DialogService::instance().information(this, windowTitle(), tr("Zoznam je prázdny"));
            return;
        }
        fDM->sestava()->PreviewWhere(this);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

// The disabled-button check covers the menu action too, which can fire on its own.
void TfVPreukazPrint::mnuUpravaSablonyClick()
{
    if (Bezim || !btnSablona->isEnabled())
        return;
    PrintBusyFlag busy(Bezim);
    try {
        priprav();
        fDM->sestava()->EditWhere(this);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

// Only the template name is set here, without data or parameters, before the report object
// restores its template.
void TfVPreukazPrint::mnuOriginalClick()
{
    if (Bezim || !btnSablona->isEnabled())
        return;
    PrintBusyFlag busy(Bezim);
    fDM->sestava()->ReportName = templatePath();
    fDM->sestava()->ObnovaSestava(this);
}

// A blank clerk name leaves the stored one unchanged. The template index is stored as it stands,
// so 0 or 1 comes back as Preukaz_Men. The application print writes nothing.
void TfVPreukazPrint::done(int result)
{
    // Only the certificate print keeps its clerk and its template.
    if (bPreukaz) {
        IniFile ini(Installation::lindarIni());
        ini.load();
        if (!EditDadozMeno->text().trimmed().isEmpty())
            ini.setValue(Section, QStringLiteral("Preukaz_Vydal"), EditDadozMeno->text().trimmed());
        if (AComboBoxPredloha->currentIndex() >= 0)
            ini.setInt(Section, QStringLiteral("Preukaz_SkMen"), AComboBoxPredloha->currentIndex());
        UnsavedSettings::save(ini, this);
    }
    QDialog::done(result);
}
