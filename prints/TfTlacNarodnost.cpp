/*
 * Builds the print dialog for the nationality composition of residents, with a single residence
 * choice kept in the installation ini. PripravSestavu adds three report parameters in a fixed
 * order: a title with the municipality and today's date, the total number of persons, and a
 * sentence naming the residence choice. It then reads the per-nationality rows for that residence
 * as of today and hands them to the report.
 */
#include "TfTlacNarodnost.h"

#include "IniFile.h"
#include "Installation.h"
#include "PrintAkcie.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TfDM.h"
#include "UnsavedSettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString Section = QStringLiteral("Tlac_Narodnost");
const QString KeyPobyt = QStringLiteral("Pobyt");
}

TfTlacNarodnost::TfTlacNarodnost(QWidget *parent) : TlacFormular(parent)
{
    setWindowTitle(tr("Národnostné zloženie obyvateľov"));
    PrintAkcie::pomoc(this, 15000, QStringLiteral("Tlačové zostavy"));
    auto *layout = new QVBoxLayout(this);
    Pobyt = PobytVolba::vytvor(this, tr("Do výberu zaradiť obyvateľov, ktorí majú v obci:"));
    layout->addWidget(Pobyt.box);
    layout->addStretch(1);
    pridajTlacidla(layout);
    resize(440, 260);
}

void TfTlacNarodnost::FormShow()
{
    PanelPredloha->setText(templateName());
    IniFile ini(Installation::lindarIni());
    ini.load();
    Pobyt.setValue(ini.intValue(Section, KeyPobyt, 0));
}

void TfTlacNarodnost::FormClose()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    ini.setInt(Section, KeyPobyt, Pobyt.value());
    UnsavedSettings::save(ini, this);
}

bool TfTlacNarodnost::PripravSestavu()
{
    PrintAkcie::pripravSestavu(PanelPredloha->text());
    Sestava &sestava = *fDM->sestava();
    sestava.Parametry << tr("Národnostné zloženie obyvateľov %1 %2 ku dňu %3")
                             .arg(fDM->ObceMesta(), fDM->DetailNazov, PrintAkcie::dnesText());
    const int pobyt = Pobyt.value();
    const auto data = PrintAkcie::nacitaj(this, PrehladySql::narodnost(PrehladySql::pobytFromSetting(pobyt),
                                                                       PrintAkcie::dnes()));
    if (!data)
        return false;
    int osoby = 0;
    // The column index is looked up by name once. For example, rows with Pocet 120, 35 and 4 give
    // a total of 159; a value that is not a number adds 0.
    const int pocet = data->column(QStringLiteral("Pocet"));
    for (int r = 0; r < data->rowCount(); ++r)
        osoby += data->value(r, pocet).toInt();
    sestava.Parametry << QString::number(osoby);
    // 1 means permanent residence, 2 temporary, and any other stored value both. This sentence
    // must follow the total in the parameter list.
    sestava.Parametry << (pobyt == 1   ? tr("Občania prihlásení na trvalý pobyt v obci")
                          : pobyt == 2 ? tr("Občania prihlásení na prechodný pobyt v obci")
                                       : tr("Občania prihlásení na trvalý alebo prechodný pobyt v obci"));
    sestava.SetDataSource(data);
    return true;
}
