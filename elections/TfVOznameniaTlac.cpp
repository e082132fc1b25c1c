// The print side of the election notices: the choice of form and template, the pictures and
// the report's data and parameters.
#include "TfVOznamenia.h"

#include "DbError.h"
#include "DialogService.h"
#include "GridModel.h"
#include "Installation.h"
#include "LogicalPath.h"
#include "PredlohaTlacidla.h"
#include "ReportData.h"
#include "ReportError.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfObrazok.h"
#include "TfrSMDBGrid.h"
#include "TlacAkcie.h"
#include "VOznameniaSql.h"
#include "VolbyTexty.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Logical paths below the installation root, resolved by pictureExists.
const QString kPeciatka = QStringLiteral("REPORT\\peciatka_obce.jpg");
const QString kPodpis = QStringLiteral("REPORT\\podpis_starostu.jpg");
enum Form { StateLanguage = 0, Opis = 1, Minority1 = 2, Minority2 = 3 };

// A picture counts as present only if its path resolves and the file exists.
bool pictureExists(const QString &logical)
{
    const QString path = LogicalPath::resolve(Installation::root(), logical);
    return !path.isEmpty() && QFileInfo::exists(path);
}
}

void TfVOznamenia::buildPrintUi(QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    auto *formBox = new QGroupBox(tr("Tlačivo"), this);
    auto *formLayout = new QVBoxLayout(formBox);
    AComboBoxTlacivo = new TAComboBox(formBox);
    formLayout->addWidget(AComboBoxTlacivo);
    auto *modes = new QHBoxLayout;
    rbOriginalTlacivo = new QRadioButton(tr("Tlačiť do formulára"), formBox);
    rbCistyPapier = new QRadioButton(tr("Tlačiť na čistý papier aj s poz."), formBox);
    btnPozadie = new QPushButton(tr("Pozadie &oznám."), formBox);
    btnPozadie->setToolTip(tr("Pozadie oznámenia..."));
    modes->addWidget(rbOriginalTlacivo);
    modes->addWidget(rbCistyPapier);
    modes->addWidget(btnPozadie);
    formLayout->addLayout(modes);
    row->addWidget(formBox, 1);

    auto pictureBox = [&](const QString &title, QPushButton *&button, const QString &buttonText, QCheckBox *&box,
                          const QString &boxHint) {
        auto *group = new QGroupBox(title, this);
        auto *l = new QVBoxLayout(group);
        button = new QPushButton(buttonText, group);
        box = new QCheckBox(tr("Vložiť do oznámení"), group);
        box->setToolTip(boxHint);
        l->addWidget(button);
        l->addWidget(box);
        row->addWidget(group);
    };
    pictureBox(tr("Pečiatka"), btnPeciatka, tr("Pečiatka &obce"), chkPeciatka, tr("Vložiť pečiatku obce do oznámenia..."));
    btnPeciatka->setToolTip(tr("Pečiatka obce..."));
    pictureBox(tr("Podpis"), btnPodpis, tr("Podpis &starostu"), chkPodpis, tr("Vložiť podpis starostu do oznámenia..."));
    layout->addLayout(row);

    PanelRepNazov = new QLabel(this);
    PanelRepNazov->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelRepNazov->setAlignment(Qt::AlignCenter);
    PanelRepNazov->setMinimumHeight(22);
    layout->addWidget(PanelRepNazov);
    // The template and preview buttons and the template menu are created by PredlohaTlacidla and
    // kept as members.
    const PredlohaTlacidla buttons = PredlohaTlacidla::pridaj(this, layout);
    btnSablona = buttons.btnSablona;
    mnuUpravaSablony = buttons.mnuUpravaSablony;
    mnuOriginal = buttons.mnuOriginal;
    btnPreview = buttons.btnPreview;

    connect(AComboBoxTlacivo, &QComboBox::activated, this, &TfVOznamenia::tlacivoChange);
    connect(rbOriginalTlacivo, &QRadioButton::clicked, this, &TfVOznamenia::rbClick);
    connect(rbCistyPapier, &QRadioButton::clicked, this, &TfVOznamenia::rbClick);
    connect(btnPeciatka, &QPushButton::clicked, this, &TfVOznamenia::btnPeciatkaClick);
    connect(btnPodpis, &QPushButton::clicked, this, &TfVOznamenia::btnPodpisClick);
    connect(btnPozadie, &QPushButton::clicked, this, &TfVOznamenia::btnPozadieClick);
    connect(btnPreview, &QPushButton::clicked, this, &TfVOznamenia::btnPreviewClick);
    connect(btnSablona, &QToolButton::clicked, this, &TfVOznamenia::mnuUpravaSablonyClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TfVOznamenia::mnuUpravaSablonyClick);
    connect(mnuOriginal, &QAction::triggered, this, &TfVOznamenia::mnuOriginalClick);
}

void TfVOznamenia::tlacivoChange()
{
    const bool opis = AComboBoxTlacivo->currentIndex() == Opis;
    // The paper mode is remembered only from the state-language form while its radios are enabled.
    if (rbOriginalTlacivo->isEnabled() && rbCistyPapier->isEnabled() && AComboBoxTlacivo->currentIndex() == StateLanguage)
        m_originalMode = rbOriginalTlacivo->isChecked();
    rbOriginalTlacivo->setEnabled(!opis);
    rbCistyPapier->setEnabled(!opis);
    // Auto-exclusive radios cannot both be unchecked, so exclusivity is lifted while the data copy
    // clears both radios. For example, state language with the form sheet, then the data copy:
    // both radios are unchecked and disabled. Back on a notice form, the form-sheet radio is
    // checked again.
    rbOriginalTlacivo->setAutoExclusive(false);
    rbCistyPapier->setAutoExclusive(false);
    rbOriginalTlacivo->setChecked(!opis && m_originalMode);
    rbCistyPapier->setChecked(!opis && !m_originalMode);
    rbOriginalTlacivo->setAutoExclusive(true);
    rbCistyPapier->setAutoExclusive(true);
    // The picture boxes are rechecked before the whole group is enabled or disabled for the chosen
    // form.
    testObrazky();
    for (QWidget *w : std::initializer_list<QWidget *>{btnPeciatka, chkPeciatka, btnPodpis, chkPodpis, btnPozadie})
        w->setEnabled(!opis);
    // Runs last, so btnPozadie ends up enabled only when there is a background picture.
    zvolPredlohu();
}

void TfVOznamenia::rbClick()
{
    if (AComboBoxTlacivo->currentIndex() == StateLanguage)
        m_originalMode = rbOriginalTlacivo->isChecked();
    zvolPredlohu();
}

void TfVOznamenia::zvolPredlohu()
{
    // The form-sheet radio gives "bezpoz" and plain paper gives "pozadie". With neither checked,
    // as for the data copy, the mode is empty.
    const QString mode = rbOriginalTlacivo->isChecked() ? QStringLiteral("bezpoz")
                         : rbCistyPapier->isChecked()   ? QStringLiteral("pozadie")
                                                        : QString();
    QString report;
    QString picture;
    switch (AComboBoxTlacivo->currentIndex()) {
    case Opis:
        report = QStringLiteral("REPORT\\Volici_Opis.pts");
        break;
    case Minority1:
        // For example, kind 4 on plain paper gives REPORT\VOzn_M1_V4_pozadie.pts with the picture
        // REPORT\VOzn_M1_V4_pozadie.jpg.
        report = QStringLiteral("REPORT\\VOzn_M1_V%1_%2.pts").arg(m_druh).arg(mode);
        picture = QStringLiteral("REPORT\\VOzn_M1_V%1_%2.jpg").arg(m_druh).arg(mode);
        break;
    case Minority2:
        // The second minority form prints on the picture of the first.
        report = QStringLiteral("REPORT\\VOzn_M2_V%1_%2.pts").arg(m_druh).arg(mode);
        picture = QStringLiteral("REPORT\\VOzn_M1_V%1_%2.jpg").arg(m_druh).arg(mode);
        break;
    default:
        report = QStringLiteral("REPORT\\VOzn_SJ_V%1_%2.pts").arg(m_druh).arg(mode);
        picture = QStringLiteral("REPORT\\VOzn_SJ_V%1_%2.jpg").arg(m_druh).arg(mode);
    }
    // A background picture is used only on plain paper; printing into the pre-printed sheet needs
    // none.
    if (mode != QLatin1String("pozadie"))
        picture.clear();
    PanelRepNazov->setText(report);
    m_pozadie = picture;
    btnPozadie->setEnabled(!picture.isEmpty());
}

void TfVOznamenia::testObrazky()
{
    const bool peciatka = pictureExists(kPeciatka);
    const bool podpis = pictureExists(kPodpis);
    chkPeciatka->setEnabled(peciatka);
    if (!peciatka)
        chkPeciatka->setChecked(false);
    chkPodpis->setEnabled(podpis);
    if (!podpis)
        chkPodpis->setChecked(false);
}

void TfVOznamenia::btnPeciatkaClick()
{
    ShowObrazok(this, tr("Okrúhla pečiatka obce"), kPeciatka, style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The picture may have changed while it was shown, so the box is enabled or unticked again.
    testObrazky();
}

void TfVOznamenia::btnPodpisClick()
{
    ShowObrazok(this, tr("Podpis starostu obce"), kPodpis, style()->standardIcon(QStyle::SP_FileDialogContentsView));
    testObrazky();
}

void TfVOznamenia::btnPozadieClick()
{
    if (m_pozadie.isEmpty())
        return;
    ShowObrazok(this, tr("Pozadie oznámenia"), m_pozadie, style()->standardIcon(QStyle::SP_DesktopIcon));
    testObrazky();
}

QStringList TfVOznamenia::parametre() const
{
    // Both minority forms, index 2 and up, count as minority.
    const bool mensina = AComboBoxTlacivo->currentIndex() >= Minority1;
    auto men = [&](const QString &slovak, const QString &minority) {
        // A minority name is used only when it is not blank after trimming; otherwise the
        // state-language name stands.
        return mensina && !minority.trimmed().isEmpty() ? minority.trimmed() : slovak;
    };
    QStringList p;
    // The report expects its parameters in this order, and the kind adds some. Kind 1 gets 8
    // parameters, kind 3 gets 9 with the region, and kind 4 gets 11 with the second round's date
    // in words, its time and its plain date.
    p << men(fDM->DetailNazov, fDM->DetailNazMen) << MainForm->Cas1k << men(fDM->DetailNazovSkl, fDM->DetailNazMenSkl)
      << VolbyTexty::datumSlovom(MainForm->Datum_Volieb);
    if (m_druh == 3)
        p << VolbyTexty::krajPrivlastok(fDM->DetailIdKr);
    if (m_druh == 4)
        p << VolbyTexty::datumSlovom(MainForm->Datum2k) << MainForm->Cas2k;
    p << ZqFunctions::DatumBezNul(MainForm->Datum1k);
    if (m_druh == 4)
        p << ZqFunctions::DatumBezNul(MainForm->Datum2k);
    // Only the file names of the ticked pictures are passed; an unticked picture gives an empty
    // parameter.
    p << fDM->DetailNazov << (chkPeciatka->isChecked() ? QStringLiteral("peciatka_obce.jpg") : QString())
      << (chkPodpis->isChecked() ? QStringLiteral("podpis_starostu.jpg") : QString());
    return p;
}

QStringList TfVOznamenia::tickedInOrder() const
{
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    QStringList rc = model->tickedKeys();
    // With nothing ticked, only the current household is printed.
    if (rc.isEmpty()) {
        const int row = frSMDBGrid1->currentRow();
        if (row >= 0)
            rc << model->value(row, QStringLiteral("RC")).toString();
    }
    return rc;
}

void TfVOznamenia::Priprav(bool &Stop)
{
    // Stop stays true until the end, so every early return cancels the print.
    Stop = true;
    Sestava *sestava = fDM->sestava();
    // Parameters, background and data from an earlier run are cleared before the new report name
    // is set.
    sestava->Parametry.clear();
    sestava->SetBackground(QString());
    sestava->SetDataSource(nullptr);
    sestava->SetReportName(PanelRepNazov->text());
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    if (AComboBoxTlacivo->currentIndex() == Opis) {
        // The data copy prints straight from the grid's model and needs no print table.
        sestava->SetDataSource(ReportData::fromModel(model));
        sestava->Parametry << fDM->DetailStatut << fDM->DetailNazov
                           << (m_druh == 4 ? tr("Voľby prezidenta Slovenskej republiky dňa ") : VolbyTexty::volbyDna(m_druh))
                                  + MainForm->Datum_Volieb
                           << VolbyTexty::opisNazov(m_druh);
        QString subset;
        if (!m_filterSql.isEmpty()) {
            // Entry 0 is never used, because a filter is set only for entries 1 to 3.
            static const char *const fields[] = {"", "NazCObce", "NazUlica", "Okrsok"};
            // The district is written as it is, while a part or street name is quoted with its
            // quotes doubled; for example, a'b becomes 'a''b'.
            const QString value = m_filterIndex == 3 ? m_filterText
                                                     : QLatin1Char('\'') + QString(m_filterText).replace(QLatin1Char('\''), QStringLiteral("''"))
                                                           + QLatin1Char('\'');
            subset = QStringLiteral("Podmnožina: %1 = %2").arg(QLatin1String(fields[m_filterIndex]), value);
        }
        sestava->Parametry << subset;
        Stop = false;
        return;
    }
    const bool mensina = AComboBoxTlacivo->currentIndex() >= Minority1;
    try {
        VOznameniaSql::clearPrintTable(m_db);
        // On an empty grid the print table is left cleared and the report still gets it as its
        // data source.
        if (model->rowCount() > 0) {
            VOznameniaSql::PrintOptions options;
            options.cisByt = MainForm->Volby_CisByt;
            options.mensina = mensina;
            options.obecMen = fDM->DetailNazMen;
            if (VOznameniaSql::fillPrintTable(m_db, tickedInOrder(), options) == 0)
                DialogService::instance().warning(this, tr("Upozornenie"),
                                                  tr("Dočasná tabuľka voličov pre tlač oznámení je prázdna!"));
            // Without polling stations, the table is cleared and Stop stays true, so nothing
            // prints.
            if (!VOznameniaSql::addPollingStations(m_db, mensina)) {
                DialogService::instance().information(this, tr("Informácia"), tr("Číselník volebných miestností je prázdny !"));
                VOznameniaSql::clearPrintTable(m_db);
                return;
            }
            if (mensina)
                VOznameniaSql::addMinorityNames(m_db);
        }
        // The report reads the print table ordered by its poradie column.
        sestava->SetDataSource(ReportData::fromTable(m_db, VOznameniaSql::printTable(), QStringLiteral("poradie")));
    } catch (const DbException &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e.error()));
        return;
    } catch (const ReportError &e) {
        DialogService::instance().error(this, tr("Chyba"), e.message());
        return;
    }
    sestava->Parametry = parametre();
    Stop = false;
}

void TfVOznamenia::btnPreviewClick()
{
    // The prepare step, the preview and the table clean-up are passed as three callables, together
    // with m_busy.
    TlacAkcie::spusti(
        this, m_busy, [this](bool &stop) { Priprav(stop); }, [this] { TlacAkcie::ukazka(this); },
        [this] { vycistiTlac(); });
}

void TfVOznamenia::mnuUpravaSablonyClick()
{
    // The menu command is refused while the template button is disabled, the same rule as for the
    // button.
    if (!btnSablona->isEnabled())
        return;
    TlacAkcie::spusti(
        this, m_busy, [this](bool &stop) { Priprav(stop); }, [this] { TlacAkcie::predloha(this); },
        [this] { vycistiTlac(); });
}

void TfVOznamenia::vycistiTlac()
{
    // The data copy filled no print table, so there is nothing to clear.
    if (AComboBoxTlacivo->currentIndex() == Opis)
        return;
    try {
        VOznameniaSql::clearPrintTable(m_db);
    } catch (const DbException &) {
        // The rows go with the grid's next snapshot anyway.
    }
}

void TfVOznamenia::mnuOriginalClick()
{
    // The template named on the panel is passed as the one to restore.
    TlacAkcie::obnov(this, m_busy, PanelRepNazov->text());
}
