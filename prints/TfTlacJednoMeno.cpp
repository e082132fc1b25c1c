/*
 * Builds the print dialog for the one-name-per-household list, with a residence choice, an
 * editable header and a sort order. FormShow restores the three choices from the installation ini
 * and connects the residence buttons so that any change drops the cached households. FormClose
 * drops the cache and writes the choices back. PripravSestavu passes the header as a report
 * parameter, reads the households only when no cached set exists, and gives the report that set
 * ordered by the chosen sort.
 */
#include "TfTlacJednoMeno.h"

#include "IniFile.h"
#include "Installation.h"
#include "PrintAkcie.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "UnsavedSettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// FormShow and FormClose both use this section and these keys, so the saved choices are found
// again only while the names stay the same.
const QString Section = QStringLiteral("Tlac_JednoMeno");
const QString KeyHlavicka = QStringLiteral("Hlavicka");
const QString KeyPobyt = QStringLiteral("Pobyt");
const QString KeyTriedenie = QStringLiteral("Triedenie");
}

TfTlacJednoMeno::TfTlacJednoMeno(QWidget *parent) : TlacFormular(parent)
{
    setWindowTitle(tr("Zoznam obyvateľov - jedno meno za domácnosť"));
    PrintAkcie::pomoc(this, 15000, QStringLiteral("Tlačové zostavy"));
    auto *layout = new QVBoxLayout(this);
    Pobyt = PobytVolba::vytvor(this, tr("Do zoznamu zaradiť občanov, ktorí majú v obci:"));
    layout->addWidget(Pobyt.box);

    GroupBoxHlavicka = new QGroupBox(tr("Hlavička zostavy"), this);
    auto *hl = new QVBoxLayout(GroupBoxHlavicka);
    EditDadozHlavicka = new TEditDadoz(GroupBoxHlavicka);
    EditDadozHlavicka->setMaxLength(100);
    hl->addWidget(EditDadozHlavicka);
    layout->addWidget(GroupBoxHlavicka);

    GroupBoxTriedenie = new QGroupBox(tr("Triediť podľa:"), this);
    auto *tr_ = new QVBoxLayout(GroupBoxTriedenie);
    rbPrMeno = new QRadioButton(tr("Priezvisko a meno"), GroupBoxTriedenie);
    rbCisDomu = new QRadioButton(tr("Súpisné číslo"), GroupBoxTriedenie);
    rbAdresa = new QRadioButton(tr("Ulica, orientačné číslo"), GroupBoxTriedenie);
    for (QRadioButton *rb : {rbPrMeno, rbCisDomu, rbAdresa})
        tr_->addWidget(rb);
    rbPrMeno->setChecked(true);
    layout->addWidget(GroupBoxTriedenie);
    layout->addStretch(1);
    pridajTlacidla(layout);
    resize(480, 420);
}

int TfTlacJednoMeno::triedenie() const
{
    // Maps the buttons to the stored sort code: Súpisné číslo gives 1, Ulica 2, and anything else
    // 0 (name). The same code is saved under KeyTriedenie and passed to zoradJednoMeno as
    // JednoMenoPoradie.
    return rbCisDomu->isChecked() ? 1 : rbAdresa->isChecked() ? 2 : 0;
}

void TfTlacJednoMeno::FormShow()
{
    PanelPredloha->setText(templateName());
    IniFile ini(Installation::lindarIni());
    ini.load();
    EditDadozHlavicka->setText(ini.value(Section, KeyHlavicka, defaultHeader()));
    Pobyt.setValue(ini.intValue(Section, KeyPobyt, 0));
    // Any stored value other than 1 or 2, for example 5, selects the name sort.
    const int t = ini.intValue(Section, KeyTriedenie, 0);
    (t == 1 ? rbCisDomu : t == 2 ? rbAdresa : rbPrMeno)->setChecked(true);
    // toggled fires for the button turning off as well as the one turning on, so one change resets
    // the cache twice; resetting an empty pointer does nothing.
    for (QRadioButton *rb : {Pobyt.rbTPaPP, Pobyt.rbTP, Pobyt.rbPP})
        connect(rb, &QRadioButton::toggled, this, &TfTlacJednoMeno::rbDruhPob_Click);
}

void TfTlacJednoMeno::rbDruhPob_Click()
{
    // Dropping the cache makes the next PripravSestavu read again for the new residence. Header or
    // sort changes keep the cache, because the ordering works on the cached set.
    m_domacnosti.reset();
}

void TfTlacJednoMeno::FormClose()
{
    m_domacnosti.reset();
    IniFile ini(Installation::lindarIni());
    ini.load();
    ini.setValue(Section, KeyHlavicka, EditDadozHlavicka->text().trimmed());
    ini.setInt(Section, KeyPobyt, Pobyt.value());
    ini.setInt(Section, KeyTriedenie, triedenie());
    UnsavedSettings::save(ini, this);
}

bool TfTlacJednoMeno::PripravSestavu()
{
    PrintAkcie::pripravSestavu(PanelPredloha->text());
    // A blank header is replaced in the edit itself, so the default is printed and is also what
    // FormClose saves.
    if (EditDadozHlavicka->text().trimmed().isEmpty())
        EditDadozHlavicka->setText(defaultHeader());
    Sestava &sestava = *fDM->sestava();
    sestava.Parametry << EditDadozHlavicka->text().trimmed();
    // If nacitaj returns null, the cache stays empty and the next print tries the read again.
    if (!m_domacnosti) {
        m_domacnosti = PrintAkcie::nacitaj(this, PrehladySql::jednoMeno(PrehladySql::pobytFromSetting(Pobyt.value())));
        if (!m_domacnosti)
            return false;
    }
    sestava.SetDataSource(PrehladySql::zoradJednoMeno(*m_domacnosti, PrehladySql::JednoMenoPoradie(triedenie()),
                                                      fDM->BytAkoCislo));
    return true;
}
