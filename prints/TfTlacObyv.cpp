/*
 * Builds the list form behind the moving report: the rows of v_TlacObyv512_All for a chosen year,
 * or for one month of it, shown in a tickable grid. On the first showEvent it fills the year combo
 * from fDM->Obyv512_Od and restores the background choice; only after that (m_shown) do combo and
 * checkbox changes re-run the list. The month checkbox and combo decide whether nastavQuery binds
 * :Mesiac; m_zvolenyMesiac records the month the list shows, so a re-query happens only when the
 * month actually changes. The three report kinds choose a template in ZapniVypni_rb.
 * PripravSestavu then gives the report either rows copied from the grid, a per-month count for the
 * year, or the grid's data as shown.
 */
#include "TfTlacObyv.h"

#include "DialogService.h"
#include "GridModel.h"
#include "GridQuery.h"
#include "IniFile.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "PrintAkcie.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfKarta.h"
#include "TfKartaOdkl.h"
#include "TfrSMDBGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// This section is also handed to the TlacZoznam base. Pozadie holds 1 for the original form and 0
// for plain paper with the background.
const QString Section = QStringLiteral("Obyv512");
const QString KeyPozadie = QStringLiteral("Pozadie");

GridColumn column(const QString &field, const QString &title, int width, bool visible = true)
{
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.visible = visible;
    return c;
}

// The grid's hidden fields that the report copies (besides the columns shown).
const QStringList kSkryte{"YYYY", "RC1", "RC2", "Priezv", "Meno", "DatNar", "MiestoNar", "OkresNar", "StatNar",
                          "ZahrNar", "Pohlavie", "RodStav", "Narodnost", "PrTP_Obec", "PrTP_Okres", "PrTP_Stat",
                          "PrTP_Zahr", "NvTP_Obec", "NvTP_Okres", "NvTP_Stat", "NvTP_Zahr", "Vzdel", "Dovod",
                          "Kartoteka", "DatPrihl", "PohlavieText", "RodStavText", "VzdelText", "DovodText"};

// The visible columns come first, then every kSkryte field as an untitled hidden column. This way
// the model carries the fields that riadkyHlasenia, rekapitulacia and otvorKartu read by name.
QList<GridColumn> columns()
{
    GridColumn meno = column(QStringLiteral("Pr_Meno"), QStringLiteral("Priezvisko a meno"), 185);
    meno.footer = GridColumn::Footer::Text;
    meno.footerText = QStringLiteral("Počet záznamov:");
    meno.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn rc = column(QStringLiteral("RC"), QStringLiteral("RČ"), 90);
    rc.alignment = Qt::AlignCenter;
    // The row count is shown under the RČ column, next to the "Počet záznamov:" label of the name
    // column.
    rc.footer = GridColumn::Footer::Count;
    rc.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn nove = column(QStringLiteral("Nove_TP"), QStringLiteral("Miesto nového TP"), 185);
    nove.footer = GridColumn::Footer::Text;
    nove.footerText = QStringLiteral("Počet označených záznamov:");
    nove.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    QList<GridColumn> list{meno, rc, nove, column(QStringLiteral("ObyvDatPrihl"), QStringLiteral("DátPrihl."), 85),
                           column(QStringLiteral("MM"), QStringLiteral("Mes."), 30, false),
                           column(QStringLiteral("PorCis"), QStringLiteral("PČ"), 40)};
    for (const QString &f : kSkryte)
        list << column(f, QString(), 60, false);
    return list;
}

} // namespace

TfTlacObyv::TfTlacObyv(QWidget *parent) : TlacZoznam(parent, Section, 3, tr("Karta občana"))
{
    PrintAkcie::pomoc(this, 15400, QStringLiteral("Hlásenie o sťahovaní"));
    ListFormConfig config;
    config.caption = tr("Hlásenie o sťahovaní /Obyv 5-12/");
    config.columns = columns();
    // A row is keyed by the three fields together, so the same RČ with two registration dates
    // stays two rows.
    config.keyFields = {QStringLiteral("RC"), QStringLiteral("Kartoteka"), QStringLiteral("DatPrihl")};
    config.tickable = true;
    configure(config);
    PanelRepObyv512 = PanelPredloha;

    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(tr("Rok"), this));
    AComboBoxRok = new TAComboBox(this);
    period->addWidget(AComboBoxRok);
    chkMes = new QCheckBox(tr("Mesiac"), this);
    period->addWidget(chkMes);
    AComboBoxMesiac = new TAComboBox(this);
    AComboBoxMesiac->setToolTip(tr("Mesiac hlásenia"));
    // The combo stays disabled until mesacnyStav sees chkMes checked.
    AComboBoxMesiac->setEnabled(false);
    period->addWidget(AComboBoxMesiac);
    // The year, month checkbox and month controls go directly after the unselect-all button.
    ToolBar->insertLayout(ToolBar->indexOf(btnUnselectAll) + 1, period);

    GroupBoxZostava = new QGroupBox(tr("Zostava"), this);
    auto *zl = new QHBoxLayout(GroupBoxZostava);
    rbHlasenie = new QRadioButton(tr("Hlásenie o sťahovaní /Obyv 5-12/"), GroupBoxZostava);
    rbRekapitulacia = new QRadioButton(tr("Rekapitulácia hlásení"), GroupBoxZostava);
    rbOpis = new QRadioButton(tr("Opis"), GroupBoxZostava);
    for (QRadioButton *rb : {rbHlasenie, rbRekapitulacia, rbOpis})
        zl->addWidget(rb);
    rbHlasenie->setChecked(true);
    GroupBoxTlacivo = new QGroupBox(tr("Tlačivo"), this);
    auto *tl = new QHBoxLayout(GroupBoxTlacivo);
    rbCistyPapier = new QRadioButton(tr("Tlačiť na čistý papier aj s pozadím"), GroupBoxTlacivo);
    rbOriginalTlacivo = new QRadioButton(tr("Tlačiť len údaje (originálne tlačivo)"), GroupBoxTlacivo);
    tl->addWidget(rbCistyPapier);
    tl->addWidget(rbOriginalTlacivo);
    rbCistyPapier->setChecked(true);
    auto *choices = new QHBoxLayout;
    choices->addWidget(GroupBoxZostava);
    choices->addWidget(GroupBoxTlacivo);
    auto *top = static_cast<QVBoxLayout *>(layout());
    // The report and form choices are inserted above the template panel. The cast assumes the base
    // form's layout is a QVBoxLayout.
    top->insertLayout(top->indexOf(PanelPredloha), choices);

    // Before the first showEvent finishes, combo changes do not re-query.
    connect(AComboBoxRok, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            AComboBoxRokChange();
    });
    connect(AComboBoxMesiac, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            AComboBoxMesiacChange();
    });
    connect(chkMes, &QCheckBox::clicked, this, &TfTlacObyv::chkMesClick);
    // ZapniVypni_rb may run twice per change, once for the button turning off and once for the one
    // turning on; both runs end in the same template.
    for (QRadioButton *rb : {rbHlasenie, rbRekapitulacia, rbOpis, rbCistyPapier, rbOriginalTlacivo})
        connect(rb, &QRadioButton::toggled, this, &TfTlacObyv::ZapniVypni_rb);
    resize(900, 600);
}

void TfTlacObyv::showFromMenu(QAction *reopenItem)
{
    fDM->GetLocalParams();
    MainForm->ShowForm(new TfTlacObyv(MainForm), {}, reopenItem);
}

// Example with today in 2024: "2019" gives "2024" down to "2019", newest first; empty or "abc"
// gives "2024" only; "2026" gives "2026" alone.
QStringList TfTlacObyv::roky(const QString &obyv512Od, const QDate &dnes)
{
    bool ok = false;
    int od = obyv512Od.trimmed().toInt(&ok);
    if (!ok)
        od = dnes.year();
    if (od > dnes.year())
        return {QString::number(od)};
    QStringList years;
    for (int y = dnes.year(); y >= od; --y)
        years << QString::number(y);
    return years;
}

QStringList TfTlacObyv::mesiace(int rok, const QDate &dnes)
{
    // A past year gives "01" to "12". The current year, or any later one, stops at today's month,
    // so in April it gives "01" to "04".
    const int last = rok < dnes.year() ? 12 : dnes.month();
    QStringList months;
    for (int m = 1; m <= last; ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return months;
}

QString TfTlacObyv::mesiacNazov(int index)
{
    static const QStringList names{"Január", "Február", "Marec", "Apríl", "Máj", "Jún", "Júl", "August",
                                   "September", "Október", "November", "December"};
    // An index outside 0 to 11 gives an empty string.
    return names.value(index);
}

QString TfTlacObyv::sprievodnaVeta(const QString &statut, const QString &nazov, const QString &rok)
{
    return QStringLiteral("          Zasielame Vám rekapituláciu s počtom odoslaných hlásení  o sťahovaní Obyv 5-12 za ")
           + statut.toLower() + QLatin1Char(' ') + nazov + QLatin1Char(' ')
           + QStringLiteral("podľa jednotlivých mesiacov v roku ") + rok + QLatin1Char('.');
}

// YYYY and MM sit at indexes 2 and 3, which riadkyHlasenia fills for an empty month. Obec, Okres,
// Stat and Zahr are not grid fields and are filled from the PrTP_ fields.
QStringList TfTlacObyv::stlpceHlasenia()
{
    return {"Pr_Meno", "RC", "YYYY", "MM", "PorCis", "RC1", "RC2", "DatNar", "MiestoNar", "OkresNar", "StatNar",
            "ZahrNar", "Pohlavie", "RodStav", "Narodnost", "ObyvDatPrihl", "PrTP_Obec", "PrTP_Okres", "PrTP_Stat",
            "PrTP_Zahr", "Obec", "Okres", "Stat", "Zahr", "NvTP_Obec", "NvTP_Okres", "NvTP_Stat", "NvTP_Zahr",
            "Vzdel", "Dovod", "Kartoteka", "DatPrihl", "Priezv", "Meno", "PohlavieText", "RodStavText", "VzdelText",
            "DovodText"};
}

void TfTlacObyv::showEvent(QShowEvent *event)
{
    // Setup runs only on the first show. The year list is filled with signals blocked so that
    // AComboBoxRokChange does not fire, and m_shown is set last.
    if (!m_shown) {
        IniFile ini(Installation::lindarIni());
        ini.load();
        (ini.intValue(Section, KeyPozadie, 0) == 1 ? rbOriginalTlacivo : rbCistyPapier)->setChecked(true);
        // Called directly because setChecked on the button that is already checked (plain paper,
        // from the constructor) emits no toggled, so the template would otherwise not be set.
        ZapniVypni_rb();
        const QSignalBlocker block(AComboBoxRok);
        AComboBoxRok->clear();
        AComboBoxRok->addItems(roky(fDM->Obyv512_Od, PrintAkcie::dnes()));
        AComboBoxRok->setCurrentIndex(0);
        naplnMesiace();
        m_shown = true;
    }
    TlacZoznam::showEvent(event);
}

void TfTlacObyv::zapisNastavenia(IniFile &ini) const
{
    ini.setInt(Section, KeyPozadie, rbOriginalTlacivo->isChecked() ? 1 : 0);
}

// After a year change the months are rebuilt with no selection (index -1). mesacnyStav then
// selects one again if the checkbox is on.
void TfTlacObyv::naplnMesiace()
{
    {
        const QSignalBlocker block(AComboBoxMesiac);
        AComboBoxMesiac->clear();
        AComboBoxMesiac->addItems(mesiace(AComboBoxRok->currentText().toInt(), PrintAkcie::dnes()));
        AComboBoxMesiac->setCurrentIndex(-1);
    }
    mesacnyStav();
}

void TfTlacObyv::mesacnyStav()
{
    {
        const QSignalBlocker block(AComboBoxMesiac);
        if (chkMes->isChecked()) {
            // Uses the remembered month, or else today's month, as a 0-based index. If it lies
            // beyond the list, for example month 11 remembered while the current year has only 4
            // months, the choice falls back to "01".
            const int wanted = (m_mesiac > 0 ? m_mesiac : PrintAkcie::dnes().month()) - 1;
            AComboBoxMesiac->setCurrentIndex(wanted < AComboBoxMesiac->count() ? wanted : 0);
            AComboBoxMesiac->setEnabled(true);
        } else {
            // When the filter is switched off, the month is remembered so that switching it on
            // again restores it.
            if (AComboBoxMesiac->currentIndex() >= 0)
                m_mesiac = AComboBoxMesiac->currentIndex() + 1;
            AComboBoxMesiac->setEnabled(false);
        }
    }
    // The recapitulation covers a whole year.
    const bool rekap = !AComboBoxMesiac->isEnabled() && AComboBoxMesiac->count() == 12;
    // The recapitulation is available only without a month filter and for a year with all 12
    // months, that is, a past year. In April of the current year the count is 4, so it is disabled
    // and a checked recapitulation moves to the report.
    rbRekapitulacia->setEnabled(rekap);
    if (!rekap && rbRekapitulacia->isChecked())
        rbHlasenie->setChecked(true);
}

void TfTlacObyv::chkMesClick()
{
    mesacnyStav();
    // m_zvolenyMesiac is empty when the list covers the whole year. For example, switching the
    // filter off while "03" is shown compares "" with "03" and re-queries.
    const QString month = mesiacZvoleny() ? AComboBoxMesiac->currentText() : QString();
    if (m_shown && month != m_zvolenyMesiac)
        UkazQueryGrid();
}

bool TfTlacObyv::mesiacZvoleny() const
{
    // The index can be -1 between naplnMesiace and mesacnyStav, which counts as no month.
    return chkMes->isChecked() && AComboBoxMesiac->currentIndex() >= 0;
}

void TfTlacObyv::AComboBoxRokChange()
{
    naplnMesiace();
    UkazQueryGrid();
}

void TfTlacObyv::AComboBoxMesiacChange()
{
    if (mesiacZvoleny() && AComboBoxMesiac->currentText() != m_zvolenyMesiac)
        UkazQueryGrid();
}

void TfTlacObyv::ZapniVypni_rb()
{
    // The paper choice matters only for the report itself. The template is chosen in order:
    // recapitulation, listing, original form, then plain paper with background.
    const bool hlasenie = rbHlasenie->isChecked();
    GroupBoxTlacivo->setEnabled(hlasenie);
    QString name;
    if (rbRekapitulacia->isChecked())
        name = QStringLiteral("REPORT\\hlasenie_rekap.pts");
    else if (rbOpis->isChecked())
        name = QStringLiteral("REPORT\\hlasenie_opis.pts");
    else if (rbOriginalTlacivo->isChecked())
        name = QStringLiteral("REPORT\\obyv512_bezpoz.pts");
    else
        name = QStringLiteral("REPORT\\obyv512_pozadie.pts");
    PanelPredloha->setText(name);
    // Before the first show the buttons are left as they are.
    if (m_shown)
        NastavTlacidla();
}

QString TfTlacObyv::zoznamSql(bool mesiac)
{
    const QString sql = QStringLiteral(
        "SELECT CeleMeno(Priezv, Meno, TitulPred, TitulZa, 3) AS \"Pr_Meno\", RC AS \"RC\", "
        "CASE WHEN NvTP_Zahr = True THEN NvTP_Stat ELSE NvTP_Obec END AS \"Nove_TP\", YYYY AS \"YYYY\", MM AS \"MM\", "
        "PorCis AS \"PorCis\", RC1 AS \"RC1\", RC2 AS \"RC2\", Priezv AS \"Priezv\", Meno AS \"Meno\", "
        "DatNar AS \"DatNar\", Pohlavie AS \"Pohlavie\", RodStav AS \"RodStav\", Narodnost AS \"Narodnost\", "
        "ObyvDatPrihl AS \"ObyvDatPrihl\", PrTP_Obec AS \"PrTP_Obec\", PrTP_Okres AS \"PrTP_Okres\", "
        "PrTP_Stat AS \"PrTP_Stat\", PrTP_Zahr AS \"PrTP_Zahr\", NvTP_Obec AS \"NvTP_Obec\", "
        "NvTP_Okres AS \"NvTP_Okres\", NvTP_Stat AS \"NvTP_Stat\", NvTP_Zahr AS \"NvTP_Zahr\", "
        "MiestoNar AS \"MiestoNar\", OkresNar AS \"OkresNar\", StatNar AS \"StatNar\", ZahrNar AS \"ZahrNar\", "
        "Vzdel AS \"Vzdel\", Dovod AS \"Dovod\", Kartoteka AS \"Kartoteka\", DatPrihl AS \"DatPrihl\" "
        "FROM v_TlacObyv512_All WHERE YYYY = :Rok");
    // :Mesiac appears only with a month filter; nastavQuery binds it under the same condition.
    return mesiac ? sql + QStringLiteral(" AND MM = :Mesiac") : sql;
}

void TfTlacObyv::nastavQuery()
{
    GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
    // Clearing first means a :Mesiac bound for an earlier month filter is not left over for a
    // statement that lacks it.
    query->clearBindings();
    query->bindValue(QStringLiteral(":Rok"), AComboBoxRok->currentText().toInt());
    // The month is bound as combo text such as "03", and the same text is recorded for the later
    // comparisons in chkMesClick and AComboBoxMesiacChange.
    m_zvolenyMesiac.clear();
    if (mesiacZvoleny()) {
        m_zvolenyMesiac = AComboBoxMesiac->currentText();
        query->bindValue(QStringLiteral(":Mesiac"), m_zvolenyMesiac);
    }
    query->setSelect(zoznamSql(mesiacZvoleny()));
}

// Kartoteka "TP" opens TfKarta. "VP", "VO" and "UM" open TfKartaOdkl, with From set to VyradUM for
// UM and VyradTP otherwise, and DatPrihl passed only for the latter. Any other value shows an
// error and returns false. The result is true only when the card dialog is accepted.
bool TfTlacObyv::otvorKartu(int row)
{
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    const QString kartoteka = model.value(row, QStringLiteral("Kartoteka")).toString().trimmed();
    const QString rc1 = model.value(row, QStringLiteral("RC1")).toString().trimmed();
    const QString rc2 = model.value(row, QStringLiteral("RC2")).toString().trimmed();
    if (kartoteka == QLatin1String("TP")) {
        TfKarta karta(this);
        if (MainForm)
            MainForm->SetPosition(&karta);
        karta.RC1 = rc1;
        karta.RC2 = rc2;
        karta.From = QStringLiteral("TP");
        return ModalRunner::exec(&karta) == QDialog::Accepted;
    }
    const bool zomrely = kartoteka == QLatin1String("UM");
    if (!zomrely && kartoteka != QLatin1String("VP") && kartoteka != QLatin1String("VO")) {
        DialogService::instance().error(this, windowTitle(), tr("Chyba na vstupe: ") + kartoteka);
        return false;
    }
    TfKartaOdkl karta(this);
    if (MainForm)
        MainForm->SetPosition(&karta);
    karta.RC1 = rc1;
    karta.RC2 = rc2;
    karta.From = zomrely ? QStringLiteral("VyradUM") : QStringLiteral("VyradTP");
    if (!zomrely)
        karta.DatPrihl = model.value(row, QStringLiteral("DatPrihl")).toDate();
    return ModalRunner::exec(&karta) == QDialog::Accepted;
}

bool TfTlacObyv::prazdnaTlacPovolena() const
{
    // An empty list may still be printed only as an enabled recapitulation, which lists the months
    // even with no rows.
    return rbRekapitulacia->isChecked() && rbRekapitulacia->isEnabled();
}

std::shared_ptr<RowSetData> TfTlacObyv::riadkyHlasenia() const
{
    const QStringList names = stlpceHlasenia();
    auto data = std::make_shared<RowSetData>(names);
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    // An empty grid gives one row holding only the year and the month, all other values empty,
    // when a month is chosen, and no rows otherwise.
    if (model.rowCount() == 0) {
        // An empty month still gets its report, with only the year and the month.
        if (mesiacZvoleny()) {
            QVariantList values(names.size());
            values[2] = AComboBoxRok->currentText().toInt();
            values[3] = AComboBoxMesiac->currentText();
            data->appendRow(values);
        }
        return data;
    }
    for (int row : riadkyTlace()) {
        QVariantList values;
        for (const QString &name : names) {
            QString field = name;
            // The report's Obec, Okres, Stat and Zahr carry the same values as its PrTP_ columns.
            if (name == QLatin1String("Obec") || name == QLatin1String("Okres") || name == QLatin1String("Stat")
                || name == QLatin1String("Zahr"))
                field = QStringLiteral("PrTP_") + name;
            values << model.value(row, field);
        }
        data->appendRow(values);
    }
    return data;
}

// Counts every record of the model, not only ticked ones, skipping rows whose PorCis is not a
// positive number or whose year differs. MM is matched to the month items ignoring case. Example:
// rows with MM "03", "03" and "07" give March 2, July 1 and 0 for the rest. Each month item gets a
// row, including months with 0.
std::shared_ptr<RowSetData> TfTlacObyv::rekapitulacia() const
{
    auto data = std::make_shared<RowSetData>(QStringList{"YYYY", "MM", "Mesiac", "Pocet"});
    const int rok = AComboBoxRok->currentText().toInt();
    QList<int> pocty(AComboBoxMesiac->count(), 0);
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    const int rows = model.recordCount();
    for (int row = 0; row < rows; ++row) {
        bool ok = false;
        const int porCis = model.value(row, QStringLiteral("PorCis")).toString().trimmed().toInt(&ok);
        if (!ok || porCis <= 0 || model.value(row, QStringLiteral("YYYY")).toInt() != rok)
            continue;
        const QString mm = model.value(row, QStringLiteral("MM")).toString().trimmed();
        for (int i = 0; i < AComboBoxMesiac->count(); ++i)
            if (AComboBoxMesiac->itemText(i).compare(mm, Qt::CaseInsensitive) == 0)
                ++pocty[i];
    }
    for (int i = 0; i < AComboBoxMesiac->count(); ++i)
        data->appendRow({rok, AComboBoxMesiac->itemText(i), mesiacNazov(i), pocty.at(i)});
    return data;
}

bool TfTlacObyv::PripravSestavu()
{
    PrintAkcie::pripravSestavu(PanelPredloha->text());
    Sestava &sestava = *fDM->sestava();
    // Each branch builds its own parameter list from scratch.
    sestava.Parametry.clear();
    const QString rok = AComboBoxRok->currentText();
    if (rbRekapitulacia->isChecked() && rbRekapitulacia->isEnabled()) {
        // The order is status, name and year, then the office address added by fDM, then the
        // covering sentence and DetailNazovSkl.
        sestava.Parametry << fDM->DetailStatut << fDM->DetailNazov << rok;
        fDM->SestavaAppendOcuAdresa();
        sestava.Parametry << sprievodnaVeta(fDM->DetailStatut, fDM->DetailNazov, rok) << fDM->DetailNazovSkl;
        sestava.SetDataSource(rekapitulacia());
    } else if (rbOpis->isChecked()) {
        sestava.Parametry << fDM->DetailStatut << fDM->DetailNazov << QStringLiteral("Rok: ") + rok;
        if (mesiacZvoleny())
            sestava.Parametry << QStringLiteral("Mesiac: ") + AComboBoxMesiac->currentText();
        // The listing takes its data from the grid's data source as a whole.
        sestava.SetDataSource(ReportData::fromModel(frSMDBGrid1->SMDBGridDataSource));
    } else {
        sestava.Parametry << QStringLiteral("TP");
        // The background image is set only for plain paper; the original form prints the data
        // alone.
        if (rbCistyPapier->isChecked())
            sestava.SetBackground(QStringLiteral("Obyv512_pozadie.jpg"));
        sestava.SetDataSource(riadkyHlasenia());
    }
    return true;
}
