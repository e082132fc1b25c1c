/*
 * Builds and runs the dialog that lists pupils of compulsory school age as of a chosen date, with
 * a sort key and direction kept in the installation's ini file between runs. The constructor lays
 * out the date frame, the two combo boxes and an export button placed next to the preview button.
 * nastavZMenu sets the caption, label and template after construction. FormShow restores the sort
 * choices and resets the date to today, and FormClose stores them. PripravSestavu checks the date,
 * builds the query options from the form and fDM, and hands the rows to the report; btnExportClick
 * reuses it to feed the export wizard instead.
 */
#include "TfTlacSkoDKuDnu.h"

#include "DateText.h"
#include "DialogService.h"
#include "IniFile.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "PrintAkcie.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfExportWizard.h"
#include "TfrDatum.h"
#include "UnsavedSettings.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Read by FormShow and written by FormClose; renaming any of these strings loses the choices
// already stored.
const QString Section = QStringLiteral("RSkoKuDnu");
const QString KeyTriedenie = QStringLiteral("Triedenie");
const QString KeySpTried = QStringLiteral("SpTried");
}

TfTlacSkoDKuDnu::TfTlacSkoDKuDnu(QWidget *parent) : TlacFormular(parent)
{
    PrintAkcie::pomoc(this, 15000, QStringLiteral("Tlačové zostavy"));
    auto *layout = new QVBoxLayout(this);
    frDatum = new TfrDatum(this);
    frDatum->EditDadozDatum->setButtonVisible(true);
    layout->addWidget(frDatum);
    auto *form = new QFormLayout;
    AComboBoxTriedenie = new TAComboBox(this);
    AComboBoxTriedenie->addItems({tr("Priezvisko a meno"), tr("Súpisné číslo"), tr("Ulica a orientačné číslo"),
                                  tr("Dátum narodenia"), tr("Názov školy")});
    form->addRow(tr("Zoznam triediť podľa"), AComboBoxTriedenie);
    AComboBoxSortType = new TAComboBox(this);
    AComboBoxSortType->addItems({tr("Zostupne"), tr("Vzostupne")});
    form->addRow(tr("Ako"), AComboBoxSortType);
    layout->addLayout(form);
    layout->addStretch(1);
    // The insertion below takes the layout's last item as the button row, so pridajTlacidla must
    // stay the last thing added before it; otherwise the export button falls back to the bottom of
    // the form.
    pridajTlacidla(layout);
    btnExport = new QPushButton(tr("&Export údajov"), this);
    // Without auto-default the export button never becomes the default button that Enter presses.
    btnExport->setAutoDefault(false);
    // Beside the preview button.
    if (auto *row = qobject_cast<QBoxLayout *>(layout->itemAt(layout->count() - 1)->layout()))
        row->insertWidget(row->indexOf(btnPreview), btnExport);
    else
        layout->addWidget(btnExport);
    connect(btnExport, &QPushButton::clicked, this, &TfTlacSkoDKuDnu::btnExportClick);
    resize(520, 260);
}

void TfTlacSkoDKuDnu::nastavZMenu()
{
    // Reloads fDM's local parameters; PripravSestavu later reads several fDM flags into the query
    // options.
    fDM->GetLocalParams();
    setWindowTitle(tr("Evidencia povinnej školskej dochádzky"));
    frDatum->LabelDatum->setText(tr("Zobraziť stav evidencie žiakov ku dňu:"));
    PanelPredloha->setText(QStringLiteral("REPORT\\ziaci.pts"));
}

void TfTlacSkoDKuDnu::showFromMenu(QAction *reopenItem)
{
    MainForm->ShowForm(new TfTlacSkoDKuDnu(MainForm),
                       [](QDialog *f) { static_cast<TfTlacSkoDKuDnu *>(f)->nastavZMenu(); }, reopenItem);
}

void TfTlacSkoDKuDnu::FormShow()
{
    // Runs on every show, so the date always starts as today rather than the last date used.
    frDatum->EditDadozDatum->setText(PrintAkcie::dnesText());
    IniFile ini(Installation::lindarIni());
    ini.load();
    const int t = ini.intValue(Section, KeyTriedenie, 0);
    // A stored index outside the list, for example 7 with five items or -1, falls back to 0,
    // sorting by name.
    AComboBoxTriedenie->setCurrentIndex(t >= 0 && t < AComboBoxTriedenie->count() ? t : 0);
    const int s = ini.intValue(Section, KeySpTried, 0);
    // Only a stored 1 selects the second item; any other value gives index 0.
    AComboBoxSortType->setCurrentIndex(s == 1 ? 1 : 0);
}

void TfTlacSkoDKuDnu::FormClose()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    // Indexes are stored, not texts, so reordering the combo items changes what the stored values
    // mean.
    ini.setInt(Section, KeyTriedenie, AComboBoxTriedenie->currentIndex());
    ini.setInt(Section, KeySpTried, AComboBoxSortType->currentIndex());
    UnsavedSettings::save(ini, this);
}

bool TfTlacSkoDKuDnu::PripravSestavu()
{
    PrintAkcie::pripravSestavu(PanelPredloha->text());
    const QString datum = frDatum->EditDadozDatum->text().trimmed();
    // The trimmed text goes into the caption as typed, before the date is checked.
    fDM->sestava()->Parametry << tr("Stav ku dňu %1").arg(datum);
    bool stop = false;
    // TestDatumIsOK sets stop for an unacceptable date; returning false leaves the report without
    // a data source.
    frDatum->TestDatumIsOK(stop, frDatum->EditDadozDatum);
    if (stop)
        return false;
    PrehladySql::ZiaciVolby volby;
    volby.datum = DateText::parseDate(datum, PrintAkcie::dnes());
    volby.skoCudzB = fDM->SkoCudzB;
    volby.skoNazT = fDM->SkoNazT != 0;
    volby.bytAkoCislo = fDM->BytAkoCislo;
    volby.triedenie = AComboBoxTriedenie->currentIndex();
    // zostupne is true only for the second item, index 1.
    volby.zostupne = AComboBoxSortType->currentIndex() == 1;
    const auto data = PrintAkcie::nacitaj(this, PrehladySql::ziaci(volby));
    // A failed load gives null, so no data source is set and the caller stops.
    if (!data)
        return false;
    fDM->sestava()->SetDataSource(data);
    return true;
}

void TfTlacSkoDKuDnu::btnExportClick()
{
    akcia([this] {
        if (!PripravSestavu())
            return;
        const auto data = fDM->sestava()->dataSource();
        // An empty list shows a message instead of opening the wizard.
        if (data->rowCount() == 0) {
            DialogService::instance().information(this, windowTitle(), tr("Zoznam je prázdny"));
        } else {
            TfExportWizard wizard(this);
            if (MainForm)
                MainForm->SetPosition(&wizard);
            wizard.fName = QStringLiteral("Žiaci");
            wizard.setData(data);
            ModalRunner::exec(&wizard);
        }
        // Runs after either branch, but not when PripravSestavu failed, which returns earlier.
        poTlaci();
    });
}
