/*
 * Shows and edits one citizen's card for a permanent (TP), temporary (PP) or abroad (ZP)
 * residence. It builds the tabbed dialog, reads the person with GetObcan, then reads the residence
 * row of the kind in From and fills the frames. FormShow drives the load with m_loading set, and
 * the loaders store the row versions m_verOsoby and m_verZaznam. Rules on the data show or hide
 * pages: the migration report page by year and change of place, the death page by filled death
 * data, and the EP page by its box. An edit in any watched frame calls zmena().
 */
#include "TfKarta.h"

#include "DateText.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "FrameInput.h"
#include "GridFooter.h"
#include "Kontroly.h"
#include "Procs.h"
#include "RowVersion.h"
#include "RtfNote.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrCOP.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrDatumSobas.h"
#include "TfrDatumZP.h"
#include "TfrKartaStred.h"
#include "TfrMiestoNar.h"
#include "TfrObcanSR.h"
#include "TfrObyv512.h"
#include "TfrPrMeno.h"
#include "TfrPrvyPobytTP.h"
#include "TfrRCDadoz.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"
#include "TfrSMDBGrid.h"
#include "TfrSkolyD.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A NULL value is an empty text (QVariant gives "0" for a NULL number).
QString text(const QSqlQuery &q, const char *field)
{
    // Values other than NULL are trimmed of surrounding blanks.
    const QVariant v = q.value(QLatin1String(field));
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString dateText(const QVariant &v)
{
    // A NULL date gives an empty edit. Any other date is shown as dd.MM.yyyy.
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TfKarta::TfKarta(QWidget *parent, std::optional<bool> editRight)
    : CardDialog(parent, editRight.value_or(fDM && fDM->DetailEdit))
{
    setWindowTitle(tr("Karta občana"));
    // The order matters: the widgets must exist before connectChanges wires them and
    // applyEditRight enables them.
    buildUi();
    connectChanges();
    applyEditRight();
}

TfKarta::~TfKarta() = default;

void TfKarta::buildUi()
{
    QGridLayout *top = buildUpperFrames();

    PageControlKarta = new QTabWidget(this);
    TabSheetTP = buildTP();
    TabSheetZahr = buildZahr();
    TabSheetPP = buildPP();
    TabSheetRodicia = new QWidget;
    frRodiciaZast1 = new TfrRodiciaZast(TabSheetRodicia);
    (new QVBoxLayout(TabSheetRodicia))->addWidget(frRodiciaZast1);
    // The parents' frames and the representative's buttons are taken from the composite frame, so
    // the rest of the card reaches them directly.
    frRodicia1 = frRodiciaZast1->frRodicia1;
    frRodicia2 = frRodiciaZast1->frRodicia2;
    rb_ZastNeuved = frRodiciaZast1->rb_ZastNeuved;
    rb_ZastOtec = frRodiciaZast1->rb_ZastOtec;
    rb_ZastMatka = frRodiciaZast1->rb_ZastMatka;
    rb_ZastIna = frRodiciaZast1->rb_ZastIna;
    EditDadozZastupca = frRodiciaZast1->EditDadozZastupca;
    TabSheetManzDeti = buildManzDeti();
    TabSheetObyv512 = new QWidget;
    frObyv1 = new TfrObyv512(TabSheetObyv512);
    // The card hides the choice of a report number assigned at save time.
    frObyv1->setPorCisAutVisible(false);
    (new QVBoxLayout(TabSheetObyv512))->addWidget(frObyv1);
    TabSheetUmrtie = buildUmrtie();
    TabSheetPozn = new QWidget;
    frRichEditButtons = new TfrRichEditButtons(TabSheetPozn);
    (new QVBoxLayout(TabSheetPozn))->addWidget(frRichEditButtons);
    TabSheetVolbyEP = buildVolbyEP();
    tsPSD = new QWidget;
    frSkolyD1 = new TfrSkolyD(tsPSD);
    (new QVBoxLayout(tsPSD))->addWidget(frSkolyD1);
    const QList<QPair<QWidget *, QString>> pages = {
        {TabSheetTP, tr("Trvalý pobyt")},       {TabSheetZahr, tr("Pobyt v zahraničí")},
        {TabSheetPP, tr("Prechodný pobyt")},    {TabSheetRodicia, tr("Rodičia, zástupca")},
        {TabSheetManzDeti, tr("Manžel(ka), Deti")}, {TabSheetObyv512, tr("Hlásenie")},
        {TabSheetUmrtie, tr("Úmrtie")},         {TabSheetPozn, tr("Poznámky")},
        {TabSheetVolbyEP, tr("Voľby do EP")},   {tsPSD, tr("Školy")},
    };
    // Every page is added here. FormShow then hides the residence, report, death and EP pages
    // until the loaded data shows them.
    for (const auto &[page, caption] : pages)
        PageControlKarta->addTab(page, caption);
    PopupMenuZalozky = new QMenu(this);
    mnuEP = PopupMenuZalozky->addAction(tr("Zobraziť záložku Voľby do EP"));
    PageControlKarta->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PageControlKarta->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The menu offers the EP page only on a TP card while that page is hidden. Otherwise a
        // right click on the tabs does nothing.
        mnuEP->setVisible(From == QLatin1String("TP") && !pageShown(TabSheetVolbyEP));
        if (mnuEP->isVisible())
            PopupMenuZalozky->popup(PageControlKarta->tabBar()->mapToGlobal(pos));
    });
    connect(mnuEP, &QAction::triggered, this, &TfKarta::mnuEPClick);

    QHBoxLayout *bottom = buildBottomLine();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControlKarta, 1);
    layout->addLayout(bottom);
    resize(1180, 800);
}

QWidget *TfKarta::buildTP()
{
    auto *page = new QWidget;
    PanelTP = new QWidget(page);
    frAdresa1 = new TfrAdresa(PanelTP);
    frAdresa1->setup(TfrAdresa::Host::KartaTP);
    frDatum1 = new TfrDatum(PanelTP);
    frDatum1->LabelDatum->setText(tr("Dátum prihl."));
    EditDadozPoznTP = new TEditDadoz(PanelTP);
    EditDadozPoznTP->setMaxLength(100);
    NotebookTP = new QStackedWidget(PanelTP);
    // The previous address and the first-registration details share one stacked area.
    // frAdresa1CheckBoxPrvyTest shows one of them by the first-residence box.
    frAdresaPred1 = new TfrAdresaPred;
    frPrvyPobytTP1 = new TfrPrvyPobytTP;
    NotebookTP->addWidget(frAdresaPred1);
    NotebookTP->addWidget(frPrvyPobytTP1);
    NotebookTP->setMaximumHeight(260);
    auto *grid = new QGridLayout(PanelTP);
    grid->addWidget(frAdresa1, 0, 0);
    auto *right = new QVBoxLayout;
    right->addWidget(frDatum1);
    right->addWidget(captioned(tr("Poznámka"), EditDadozPoznTP));
    right->addStretch();
    grid->addLayout(right, 0, 1);
    grid->addWidget(NotebookTP, 1, 0, 1, 2);
    (new QVBoxLayout(page))->addWidget(PanelTP);
    return page;
}

QWidget *TfKarta::buildZahr()
{
    auto *page = new QWidget;
    PanelZahr = new QWidget(page);
    frAdresaPred3 = new TfrAdresaPred(PanelZahr);
    frAdresaPred3->configureStayAbroad();
    frAdresaPred3->PopisPanel->setText(tr("     Miesto pobytu v zahraničí"));
    frDatumZP1 = new TfrDatumZP(PanelZahr);
    EditDadozPoznZP = new TEditDadoz(PanelZahr);
    EditDadozPoznZP->setMaxLength(100);
    frAdresa3 = new TfrAdresa(PanelZahr);
    frAdresa3->setup(TfrAdresa::Host::KartaTPvObci);
    frAdresa3->PopisPanel->setText(tr("     Adresa trvalého pobytu v obci"));
    // The permanent address shown on the abroad page is read-only. TestReadOnly applies the flag
    // just set.
    frAdresa3->ReadOnly = true;
    frAdresa3->TestReadOnly();
    auto *grid = new QGridLayout(PanelZahr);
    grid->addWidget(frAdresaPred3, 0, 0);
    auto *right = new QVBoxLayout;
    right->addWidget(frDatumZP1);
    right->addWidget(captioned(tr("Poznámka"), EditDadozPoznZP));
    right->addStretch();
    grid->addLayout(right, 0, 1);
    grid->addWidget(frAdresa3, 1, 0, 1, 2);
    (new QVBoxLayout(page))->addWidget(PanelZahr);
    return page;
}

QWidget *TfKarta::buildPP()
{
    auto *page = new QWidget;
    PanelPP = new QWidget(page);
    frAdresa2 = new TfrAdresa(PanelPP);
    frAdresa2->setup(TfrAdresa::Host::KartaPP);
    frAdresa2->PopisPanel->setText(tr("     Adresa prechodného pobytu"));
    frAdresaPred2 = new TfrAdresaPred(PanelPP);
    frAdresaPred2->PopisPanel->setText(tr("     Adresa trvalého pobytu"));
    frDatumPP1 = new TfrDatumPP(PanelPP);
    EditDadozPoznPP = new TEditDadoz(PanelPP);
    EditDadozPoznPP->setMaxLength(100);
    auto *grid = new QGridLayout(PanelPP);
    grid->addWidget(frAdresa2, 0, 0);
    auto *right = new QVBoxLayout;
    right->addWidget(frDatumPP1);
    right->addWidget(captioned(tr("Poznámka"), EditDadozPoznPP));
    right->addStretch();
    grid->addLayout(right, 0, 1);
    grid->addWidget(frAdresaPred2, 1, 0, 1, 2);
    (new QVBoxLayout(page))->addWidget(PanelPP);
    return page;
}

QWidget *TfKarta::buildManzDeti()
{
    auto *page = new QWidget;
    frRodicia3 = new TfrRodicia(page);
    frRodicia3->GroupBoxOM->setTitle(tr("Manžel/manželka"));
    frDatumSobas1 = new TfrDatumSobas(page);
    frDatumSobas1->frDatum1->LabelDatum->setText(tr("Dátum poslednej zmeny rodinného stavu"));
    auto *deti = new QGroupBox(tr("     Deti občana v bežnej evidencii obce"), page);
    btnRefreshDeti = new QPushButton(tr("Načítať znova"), deti);
    SMDBGridDeti = new TfrSMDBGrid(deti);
    // RC1 and RC2 are zero-width columns, and the last flag turns them off. They are kept so that
    // a child's birth number can be read from the model.
    SMDBGridDeti->setColumns({
        {QStringLiteral("Meno"), tr("Priezvisko a meno"), 220},
        {QStringLiteral("RC"), tr("RČ"), 90, Qt::AlignCenter},
        {QStringLiteral("Vek"), tr("Vek"), 40, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("TP"), tr("TP"), 32, Qt::AlignCenter},
        {QStringLiteral("PP"), tr("PP"), 32, Qt::AlignCenter},
        {QStringLiteral("RC1"), {}, 0, Qt::AlignLeft, Qt::AlignCenter, false},
        {QStringLiteral("RC2"), {}, 0, Qt::AlignLeft, Qt::AlignCenter, false},
    });
    auto *dl = new QVBoxLayout(deti);
    dl->addWidget(btnRefreshDeti, 0, Qt::AlignLeft);
    dl->addWidget(SMDBGridDeti);
    auto *l = new QVBoxLayout(page);
    l->addWidget(frRodicia3);
    l->addWidget(frDatumSobas1);
    l->addWidget(deti, 1);
    connect(btnRefreshDeti, &QPushButton::clicked, this, &TfKarta::btnRefreshDetiClick);
    connect(SMDBGridDeti, &TfrSMDBGrid::titleClicked, this, &TfKarta::SMDBGridDetiTitleClick);
    return page;
}

QWidget *TfKarta::buildUmrtie()
{
    auto *page = new QWidget;
    PanelUmrtie = new QWidget(page);
    frDatumUmr = new TfrDatum(PanelUmrtie);
    frDatumUmr->LabelDatum->setText(tr("Dátum úmrtia"));
    frDatumUmr->SkipPrazdnyTest = true;
    EditDadozMiestoUmr = new TEditDadoz(PanelUmrtie);
    EditDadozMiestoUmr->setMaxLength(50);
    auto *grid = new QGridLayout(PanelUmrtie);
    grid->addWidget(frDatumUmr, 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Miesto úmrtia")), 1, 0);
    grid->addWidget(EditDadozMiestoUmr, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    (new QVBoxLayout(page))->addWidget(PanelUmrtie);
    return page;
}

QWidget *TfKarta::buildVolbyEP()
{
    auto *page = new QWidget;
    PanelVolbyEP = new QWidget(page);
    CheckBoxVolbyEP = new QCheckBox(
        tr("Občan vo voľbách do Európskeho parlamentu hlasuje v inom členskom štáte EÚ"), PanelVolbyEP);
    auto *l = new QVBoxLayout(PanelVolbyEP);
    l->addWidget(CheckBoxVolbyEP);
    l->addStretch();
    (new QVBoxLayout(page))->addWidget(PanelVolbyEP);
    connect(CheckBoxVolbyEP, &QCheckBox::clicked, this, &TfKarta::CheckBoxVolbyEPClick);
    return page;
}

void TfKarta::connectChanges()
{
    for (TEditDadoz *e : {EditDadozPoznTP, EditDadozPoznZP, EditDadozPoznPP, EditDadozMiestoUmr})
        FrameInput::attach(e);
    FrameInput::enterAsTab(CheckBoxVolbyEP);
    const auto notify = [this] { zmena(); };
    for (QWidget *w : QList<QWidget *>{frPrMeno1, frKartaStred1, frMiestoNar1, frObcanSR1, frCOP1, PanelTP, PanelZahr,
                                       PanelPP, frRodiciaZast1, frRodicia3, frDatumSobas1, frObyv1, PanelUmrtie,
                                       PanelVolbyEP})
        FrameInput::watchChanges(w, notify, FrameInput::Combos::OnLeave);
    for (QTextEdit *e : {frRichEditButtons->RichEditSuhlas, frRichEditButtons->RichEditZaznam,
                         frRichEditButtons->RichEditPozn})
        connect(e, &QTextEdit::textChanged, this, notify);

    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    connect(rc, &TfrRCDadoz::datNarChanged, this, [this] {
        NastavVek();
        NastavObyvBoxy();
    });
    connect(frDatumUmr->EditDadozDatum, &QLineEdit::textChanged, this, &TfKarta::NastavVek);
    connect(frKartaStred1->AComboBoxRodStav, &TAComboBox::currentIndexChanged, this, [this] {
        NastavManzela();
        // While loading, setting the marital status must not run the spouse's birth-number exit
        // handling. FormShow runs it once for all relatives after loading.
        if (!m_loading)
            frRodicia3->EditDadozRCExit();
    });
    connect(frRodiciaZast1, &TfrRodiciaZast::zastupcaClicked, this, notify);
    connect(frObcanSR1, &TfrObcanSR::obcanSRClicked, this, &TfKarta::frObcanSR1CheckBoxObcanSRClick);
    connect(frAdresa1->CheckBoxPrvyPobyt, &QCheckBox::clicked, this, [this] {
        frAdresa1CheckBoxPrvyTest();
        frAdresaPred1->CheckBoxZahrKontrola();
        // Ticking first residence with no first-registration type chosen selects index 0.
        if (frAdresa1->CheckBoxPrvyPobyt->isChecked() && frPrvyPobytTP1->PrveTPIdx() < 0)
            frPrvyPobytTP1->setPrveTPIdx(0);
    });
    // What decides the migration report page.
    connect(frPrvyPobytTP1, &TfrPrvyPobytTP::changed, this, &TfKarta::NastavZalozkuObyv512);
    connect(frMiestoNar1, &TfrMiestoNar::zahranicieClicked, this, &TfKarta::NastavZalozkuObyv512);
    connect(frAdresaPred1, &TfrAdresaPred::zahranicieClicked, this, &TfKarta::NastavZalozkuObyv512);
    for (TEditDadoz *e : {frAdresaPred1->EditDadozObec, frAdresaPred1->EditDadozOkres})
        connect(e, &TEditDadoz::exited, this, &TfKarta::NastavZalozkuObyv512);
    // Leaving the registration date re-decides the report page by its year and refreshes the
    // report's date-derived boxes.
    connect(frDatum1->EditDadozDatum, &TEditDadoz::exited, this, [this] {
        NastavZalozkuObyv512();
        NastavObyvBoxy();
    });
    // Opening the report tab refreshes its boxes from the current dates.
    connect(PageControlKarta, &QTabWidget::currentChanged, this, [this] {
        if (PageControlKarta->currentWidget() == TabSheetObyv512)
            NastavObyvBoxy();
        PageControlKartaEnter();
    });
}

void TfKarta::applyEditRight()
{
    // The same frames that are watched for changes are enabled only with the edit right.
    for (QWidget *w : QList<QWidget *>{frPrMeno1, frKartaStred1, frMiestoNar1, frCOP1, frObcanSR1, PanelTP, PanelZahr,
                                       PanelPP, frRodiciaZast1, frRodicia3, frDatumSobas1, frObyv1, PanelUmrtie,
                                       PanelVolbyEP})
        w->setEnabled(m_edit);
    frRichEditButtons->RdOnly = !m_edit;
    frRichEditButtons->NastavRdOnly();
    // Without the edit right the save button is hidden.
    btnUloz->setVisible(m_edit);
}

void TfKarta::FormShow()
{
    WaitCursor wait;
    m_loading = true;
    // The versions are cleared first, so a failed load leaves none from an earlier opening.
    m_verOsoby.clear();
    m_verZaznam.clear();
    for (QWidget *p : {TabSheetTP, TabSheetPP, TabSheetZahr, TabSheetObyv512, TabSheetUmrtie, TabSheetVolbyEP})
        setPageShown(p, false);
    // The log line is written before loading. NacitajOsobu updates it with the person's name.
    if (MainForm)
        MainForm->ListBoxLogAdd(QStringLiteral("Otváram kartu (%1) (%2/%3)").arg(From, RC1, RC2));
    // The person loads first. If that fails, no residence query runs.
    bool ok = NacitajOsobu();
    if (ok) {
        if (From == QLatin1String("TP")) {
            // Local parameters are read for TP only, before NacitajTP.
            fDM->GetLocalParams();
            setHelpKeyword(QStringLiteral("Karta trvalého pobytu"));
            ok = NacitajTP();
        } else if (From == QLatin1String("PP")) {
            setHelpKeyword(QStringLiteral("Karta prechodného pobytu"));
            ok = NacitajPP();
        } else if (From == QLatin1String("ZP")) {
            setHelpKeyword(QStringLiteral("Pobyt v zahraničí"));
            ok = NacitajZP();
        } else {
            // Any From other than "TP", "PP" or "ZP" is refused and the load fails.
            DialogService::instance().warning(this, windowTitle(), tr("Nedefinovaný druh pobytu!"));
            ok = false;
        }
    }
    if (!ok) {
        // m_close is set, m_loading is cleared, and the rest of the setup is skipped.
        m_close = true;
        m_loading = false;
        return;
    }
    const QString akcia = m_edit ? tr(" - aktualizácia záznamu") : tr(" - prezeranie záznamu");
    if (From == QLatin1String("TP")) {
        setWindowTitle(tr("Bežná evidencia občanov prihlásených na trvalý pobyt") + akcia);
        showPage(TabSheetTP);
        // Go2School opens the card on the schools tab instead of the TP page.
        if (Go2School)
            PageControlKarta->setCurrentWidget(tsPSD);
        frAdresa1CheckBoxPrvyTest();
        // The EP page appears only when its box was stored ticked. CheckBoxVolbyEPClick then marks
        // the caption.
        setPageShown(TabSheetVolbyEP, CheckBoxVolbyEP->isChecked());
        CheckBoxVolbyEPClick();
    } else if (From == QLatin1String("PP")) {
        setWindowTitle(tr("Bežná evidencia občanov prihlásených na prechodný pobyt") + akcia);
        showPage(TabSheetPP);
    } else {
        setWindowTitle(tr("Bežná evidencia pobytu občanov v zahraničí") + akcia);
        showPage(TabSheetZahr);
        frDatumZP1->frDatum1EditDadozDatumExit();
    }
    // The save button starts disabled after loading, whatever the load's change signals did to it.
    btnUloz->setEnabled(false);
    btnUloz->setVisible(m_edit);

    NastavManzela();
    frKartaStred1->SetPohlavie();
    frKartaStred1->frRCDadoz1->SetDatNar();
    // Runs each relative's birth-number exit handling once for the loaded values.
    for (TfrRodicia *r : {frRodicia1, frRodicia2, frRodicia3})
        r->EditDadozRCExit();
    // The previous address is checked only where it is shown: on TP when the previous-address
    // panel is current, and on PP always.
    if (From == QLatin1String("TP") && NotebookTP->currentWidget() == frAdresaPred1)
        frAdresaPred1->CheckBoxZahrKontrola();
    else if (From == QLatin1String("PP"))
        frAdresaPred2->CheckBoxZahrKontrola();
    frRodiciaZast1->rb_ZastClick();
    frMiestoNar1->CheckBoxZahrNarClick();
    // The death page is shown when either the death date or the death place is filled.
    setPageShown(TabSheetUmrtie, !frDatumUmr->EditDadozDatum->text().trimmed().isEmpty()
                                     || !EditDadozMiestoUmr->text().trimmed().isEmpty());

    NastavVek();
    NacitajDeti();
    nastavZiaka(frSkolyD1, RC1, RC2);

    NastavObyvBoxy();
    if (From == QLatin1String("TP") && frAdresa1->CheckBoxPrvyPobyt->isChecked() && frPrvyPobytTP1->PrveTPIdx() < 0)
        frPrvyPobytTP1->setPrveTPIdx(0);
    // m_loading is cleared before the citizenship tick below and the notes setup.
    m_loading = false;
    // The card keeps citizens of the Slovak Republic only.
    if (!frObcanSR1->CheckBoxObcanSR->isChecked())
        frObcanSR1->CheckBoxObcanSR->setChecked(true);

    nastavPoznamky(From == QLatin1String("ZP"));
}

bool TfKarta::NacitajOsobu()
{
    Procs::GetObcan::In in;
    in.RC1 = RC1;
    in.RC2 = RC2;
    in.Silent = false;
    std::optional<Procs::GetObcan::Out> o;
    try {
        o = Procs::GetObcan::call(fDM->RAConnection(), in);
    } catch (const std::exception &e) {
        loadFailed(e, QStringLiteral("GetObcan"));
        return false;
    }
    // A nullopt result ends the load as failed without filling anything.
    if (!o)
        return false;
    frPrMeno1->setValue({o->Priezv, o->Meno, o->Rodeny, o->TitulPred, o->TitulZa});
    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    rc->EditDadozRC1->setText(RC1);
    rc->EditDadozRC2->setText(RC2);
    rc->SetDatNar();
    // "M" selects index 0 and "Z" index 1. Anything else leaves no selection (-1).
    frKartaStred1->AComboBoxPohlavie->setCurrentIndex(o->Pohlavie == QLatin1String("M") ? 0
                                                      : o->Pohlavie == QLatin1String("Z") ? 1 : -1);
    frKartaStred1->AComboBoxNarodnost->setEditText(o->Narodnost);
    // The marital status is bounded to the combo's codes 0 to 5. "7" gives 5, and "-1" or a
    // non-number gives 0.
    frKartaStred1->AComboBoxRodStav->setCurrentIndex(qBound(0, o->RodStav.toInt(), 5));
    // Missing flags get defaults: not born abroad, not a citizen, legally capable (Nesvojpr
    // unticked) and Trest index 0.
    frMiestoNar1->setValue({o->ZahrNar.value_or(false), o->MiestoNar, o->OkresNar, o->StatNar});
    frObcanSR1->CheckBoxObcanSR->setChecked(o->ObcanSR.value_or(false));
    frObcanSR1->CheckBoxNesvojpr->setChecked(!o->Svojpravny.value_or(true));
    frObcanSR1->AComboBoxTrest->setCurrentIndex(o->Trest.value_or(0));
    frCOP1->EditDadozCOP->setText(o->COP);
    frCOP1->EditDadozOPVydany->setText(o->VydalOP);
    Family f;
    f.Otec = {o->OtecRC1, o->OtecRC2, {o->OtecPriezv, o->OtecMeno, o->OtecRodeny, o->OtecTitulPred, o->OtecTitulZa}};
    f.Matka = {o->MatkaRC1, o->MatkaRC2,
               {o->MatkaPriezv, o->MatkaMeno, o->MatkaRodena, o->MatkaTitulPred, o->MatkaTitulZa}};
    f.KodZastupca = o->KodZastupca.value_or(0);
    f.Zastupca = o->Zastupca;
    frRodiciaZast1->setValue(f);
    frRodicia3->setValue({o->ManzRC1, o->ManzRC2,
                          {o->ManzPriezv, o->ManzMeno, o->ManzRodeny, o->ManzTitulPred, o->ManzTitulZa}});
    frDatumSobas1->frDatum1->EditDadozDatum->setText(dateText(o->DatZmRodStav));
    frDatumUmr->EditDadozDatum->setText(dateText(o->DatUmr));
    EditDadozMiestoUmr->setText(o->MiestoUmr);
    EditDadozDatZmeny->setText(dateText(o->DatZmeny));
    m_verOsoby = o->ver_osoby;
    if (MainForm)
        MainForm->ListBoxLogUpdLast(QStringLiteral("Otváram kartu (%1) %2 (%3/%4)").arg(From, celeMeno(), RC1, RC2));
    return true;
}

namespace {

void nacitajPriznaky(const QSqlQuery &q, TfKarta *k)
{
    k->jeTP = q.value(QStringLiteral("jeTP")).toBool();
    k->jePP = q.value(QStringLiteral("jePP")).toBool();
    k->jeZP = q.value(QStringLiteral("jeZP")).toBool();
    k->jeCTP = q.value(QStringLiteral("jeCTP")).toBool();
}

// Flags for the residence records the person has, selected from Osoby by each loader and read by
// nacitajPriznaky.
const char *const kPriznaky = "LD.TP AS jeTP, LD.PP AS jePP, LD.ZP AS jeZP, LD.cTP AS jeCTP";

QVariantMap rcBinds(const QString &rc1, const QString &rc2)
{
    return {{QStringLiteral(":RC1"), rc1}, {QStringLiteral(":RC2"), rc2}};
}

} // namespace

bool TfKarta::NacitajTP()
{
    try {
        // The LEFT JOINs from Osoby give one row even without a TP record, so the flags and
        // version are read whenever the person exists.
        QSqlQuery q = DbQuery::exec(
            fDM->RAConnection(),
            QStringLiteral(
                "SELECT t.IdAdresa, t.TP_Bez, t.DatPrihl AS TP_DatPrihl, t.PrveTP, t.PrveTPIdx, a.Okres, a.Obec, "
                "a.NazCObce, a.CisDomu, a.NazUlica, a.CisOrien, a.CisOrienZn, t.CisByt, a.PCD, a.PSC, t.PrTP_Obec, "
                "t.PrTP_Cast, t.PrTP_CisDomu, t.PrTP_Ulica, t.PrTP_CisOrien, t.PrTP_CisByt, t.PrTP_Okres, "
                "t.PrTP_Stat, t.PrTP_PSC, t.PrTP_Zahr, t.Pozn AS TP_Pozn, t.Vzdel, t.Dovod, t.PorCis, t.Suhlas, "
                "t.ZaznamO, t.PoznI, t.NevoliEP, %1, %2 "
                "FROM Osoby LD LEFT JOIN TP t ON t.RC1 = LD.RC1 AND t.RC2 = LD.RC2 "
                "LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa WHERE LD.RC1 = :RC1 AND LD.RC2 = :RC2")
                .arg(QLatin1String(kPriznaky), RowVersion::select(QStringLiteral("t"))),
            rcBinds(RC1, RC2));
        // Without an Osoby row nothing is filled, but the load still succeeds.
        if (!q.next())
            return true;
        nacitajPriznaky(q, this);
        m_verZaznam = q.value(RowVersion::field()).toString();
        // Without a TP record the TP controls stay empty and the load succeeds.
        if (!jeTP)
            return true;
        const bool bez = q.value(QStringLiteral("TP_Bez")).toBool();
        // With "TP len v obci" only the address id is kept. SetAdrByIdAdr is not called, and the
        // flat, PCD and PSC stay empty.
        if (bez) {
            frAdresa1->CheckBoxTPvObci->setChecked(true);
            frAdresa1->CheckBoxTPvObciClick();
            frAdresa1->IdAdresa = q.value(QStringLiteral("IdAdresa")).toInt();
        } else {
            frAdresa1->IdAdresa = q.value(QStringLiteral("IdAdresa")).toInt();
            frAdresa1->SetAdrByIdAdr();
            frAdresa1->EditDadozByt->setText(text(q, "CisByt"));
            frAdresa1->EditDadozPCD->setText(text(q, "PCD"));
            frAdresa1->EditDadozPSC->setText(text(q, "PSC"));
        }
        // The municipality and district are set in both cases, and after SetAdrByIdAdr, so these
        // row values are the ones left in the edits.
        frAdresa1->EditDadozObec->setText(text(q, "Obec"));
        frAdresa1->EditDadozOkres->setText(text(q, "Okres"));
        const bool prve = q.value(QStringLiteral("PrveTP")).toBool();
        frAdresa1->CheckBoxPrvyPobyt->setChecked(prve);
        // The first-registration type is set only when first residence is stored and its index is
        // not null.
        if (prve && !q.value(QStringLiteral("PrveTPIdx")).isNull())
            frPrvyPobytTP1->setPrveTPIdx(q.value(QStringLiteral("PrveTPIdx")).toInt());
        frDatum1->EditDadozDatum->setText(dateText(q.value(QStringLiteral("TP_DatPrihl"))));
        frAdresaPred1->setValue({q.value(QStringLiteral("PrTP_Zahr")).toBool(), text(q, "PrTP_Obec"),
                                 text(q, "PrTP_Cast"), text(q, "PrTP_Ulica"), text(q, "PrTP_CisDomu"),
                                 text(q, "PrTP_CisOrien"), text(q, "PrTP_CisByt"), text(q, "PrTP_Okres"),
                                 text(q, "PrTP_Stat"), text(q, "PrTP_PSC")});
        EditDadozPoznTP->setText(text(q, "TP_Pozn"));
        // Null report columns stay nullopt, so the report frame shows no choice. PorCisAut stays
        // false on a loaded card.
        MigrationReport m;
        if (!q.value(QStringLiteral("Vzdel")).isNull())
            m.Vzdel = q.value(QStringLiteral("Vzdel")).toInt();
        if (!q.value(QStringLiteral("Dovod")).isNull())
            m.Dovod = q.value(QStringLiteral("Dovod")).toInt();
        if (!q.value(QStringLiteral("PorCis")).isNull())
            m.PorCis = q.value(QStringLiteral("PorCis")).toInt();
        frObyv1->setValue(m);
        nacitajPoznamky(q, true);
        CheckBoxVolbyEP->setChecked(q.value(QStringLiteral("NevoliEP")).toBool());
    } catch (const std::exception &e) {
        loadFailed(e, QStringLiteral("GetObcanTP"));
        return false;
    }
    return true;
}

bool TfKarta::NacitajPP()
{
    try {
        QSqlQuery q = DbQuery::exec(
            fDM->RAConnection(),
            QStringLiteral(
                "SELECT p.IdAdresa, p.CisByt AS PP_CisByt, p.DatPrihl AS PP_DatPrihl, p.PP_Do, p.TP_Obec, "
                "p.TP_Cast, p.TP_CisDomu, p.TP_Ulica, p.TP_CisOrien, p.TP_CisByt, p.TP_PSC, p.TP_Okres, p.TP_Stat, "
                "p.TP_Zahr, p.Pozn, p.Suhlas, p.ZaznamO, p.PoznI, a.PCD AS PP_PCD, %1, %2 "
                "FROM Osoby LD LEFT JOIN PP p ON p.RC1 = LD.RC1 AND p.RC2 = LD.RC2 "
                "LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa "
                "WHERE LD.RC1 = :RC1 AND LD.RC2 = :RC2")
                .arg(QLatin1String(kPriznaky), RowVersion::select(QStringLiteral("p"))),
            rcBinds(RC1, RC2));
        // Without a row, or without a PP record, nothing is filled. The read-only rule below still
        // applies.
        if (q.next()) {
            nacitajPriznaky(q, this);
            m_verZaznam = q.value(RowVersion::field()).toString();
            if (jePP) {
                frAdresa2->IdAdresa = q.value(QStringLiteral("IdAdresa")).toInt();
                frAdresa2->SetAdrByIdAdr();
                frAdresa2->EditDadozByt->setText(text(q, "PP_CisByt"));
                frAdresa2->EditDadozPCD->setText(text(q, "PP_PCD"));
                StayPeriod s;
                s.Od = q.value(QStringLiteral("PP_DatPrihl")).toDate();
                s.Do = q.value(QStringLiteral("PP_Do")).toDate();
                frDatumPP1->setValue(s);
                frAdresaPred2->setValue({q.value(QStringLiteral("TP_Zahr")).toBool(), text(q, "TP_Obec"),
                                         text(q, "TP_Cast"), text(q, "TP_Ulica"), text(q, "TP_CisDomu"),
                                         text(q, "TP_CisOrien"), text(q, "TP_CisByt"), text(q, "TP_Okres"),
                                         text(q, "TP_Stat"), text(q, "TP_PSC")});
                EditDadozPoznPP->setText(text(q, "Pozn"));
                nacitajPoznamky(q, true);
            }
        }
    } catch (const std::exception &e) {
        loadFailed(e, QStringLiteral("GetObcanPP"));
        return false;
    }
    // The permanent address on the PP page can be edited only while jeTP is false.
    frAdresaPred2->ReadOnly = jeTP;
    frAdresaPred2->TestReadOnly();
    return true;
}

bool TfKarta::NacitajZP()
{
    try {
        QSqlQuery q = DbQuery::exec(
            fDM->RAConnection(),
            QStringLiteral(
                "SELECT z.Obec AS ZP_Obec, z.Stat AS ZP_Stat, z.PobytOd, z.PobytDo, z.Pozn, z.PoznI, t.TP_Bez, "
                "t.IdAdresa, t.CisByt, a.PCD, CASE WHEN t.TP_Bez THEN OcU_Obec() ELSE a.Obec END AS Obec, "
                "CASE WHEN t.TP_Bez THEN OcU_Okres() ELSE a.Okres END AS Okres, %1, %2 "
                "FROM Osoby LD LEFT JOIN ZP z ON z.RC1 = LD.RC1 AND z.RC2 = LD.RC2 "
                "LEFT JOIN TP t ON t.RC1 = LD.RC1 AND t.RC2 = LD.RC2 "
                "LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa WHERE LD.RC1 = :RC1 AND LD.RC2 = :RC2")
                .arg(QLatin1String(kPriznaky), RowVersion::select(QStringLiteral("z"))),
            rcBinds(RC1, RC2));
        if (q.next()) {
            nacitajPriznaky(q, this);
            m_verZaznam = q.value(RowVersion::field()).toString();
            TextAddress stay;
            // The stay abroad is always marked abroad. Only its municipality and state come from
            // the row.
            stay.Zahr = true;
            stay.Obec = text(q, "ZP_Obec");
            stay.Stat = text(q, "ZP_Stat");
            frAdresaPred3->setValue(stay);
            StayPeriod s;
            s.Od = q.value(QStringLiteral("PobytOd")).toDate();
            s.Do = q.value(QStringLiteral("PobytDo")).toDate();
            frDatumZP1->setValue(s);
            EditDadozPoznZP->setText(text(q, "Pozn"));
            nacitajPoznamky(q, false);
            if (q.value(QStringLiteral("TP_Bez")).toBool()) {
                // For "TP len v obci" only the box is ticked, without running
                // CheckBoxTPvObciClick.
                frAdresa3->CheckBoxTPvObci->setChecked(true);
            } else if (!q.value(QStringLiteral("IdAdresa")).isNull()) {
                frAdresa3->IdAdresa = q.value(QStringLiteral("IdAdresa")).toInt();
                frAdresa3->SetAdrByIdAdr();
                frAdresa3->EditDadozByt->setText(text(q, "CisByt"));
                frAdresa3->EditDadozPCD->setText(text(q, "PCD"));
            }
            frAdresa3->EditDadozObec->setText(text(q, "Obec"));
            frAdresa3->EditDadozOkres->setText(text(q, "Okres"));
        }
    } catch (const std::exception &e) {
        loadFailed(e, QStringLiteral("GetObcanZP"));
        return false;
    }
    return true;
}

// ---- Layout rules ----

void TfKarta::frAdresa1CheckBoxPrvyTest()
{
    if (From != QLatin1String("TP"))
        return;
    const bool prve = frAdresa1->CheckBoxPrvyPobyt->isChecked();
    // First registration shows the first-registration details, otherwise the previous address.
    // Only the shown one is enabled.
    NotebookTP->setCurrentWidget(prve ? static_cast<QWidget *>(frPrvyPobytTP1) : frAdresaPred1);
    frPrvyPobytTP1->setEnabled(prve);
    frAdresaPred1->setEnabled(!prve);
    // The panel caption follows the same choice: "trvalého pobytu" for a first residence and
    // "nového trvalého pobytu" for a move.
    frAdresa1->PopisPanel->setText(prve ? tr("     Adresa trvalého pobytu") : tr("     Adresa nového trvalého pobytu"));
    NastavZalozkuObyv512();
}

void TfKarta::NastavZalozkuObyv512()
{
    if (From != QLatin1String("TP"))
        return;
    // y is the registration year. a and d are the parameter years from which the report is needed
    // for a move and for a first registration.
    const int y = rokDatumu(frDatum1->EditDadozDatum->text());
    const int a = rokParametra(fDM->Obyv512_Od);
    const int d = rokParametra(fDM->Obyv512Deti_Od);
    bool shown;
    if (frAdresa1->CheckBoxPrvyPobyt->isChecked()) {
        // First registration: shown only for type index 0 and a person born abroad, registered in
        // year d or later. Example: y 2020, d 2021 hides the page.
        shown = frPrvyPobytTP1->PrveTPIdx() == 0 && frMiestoNar1->CheckBoxZahrNar->isChecked() && y >= d;
    } else {
        const QString obec = frAdresa1->EditDadozObec->text().trimmed();
        const QString okres = frAdresa1->EditDadozOkres->text().trimmed();
        const QString prObec = frAdresaPred1->EditDadozObec->text().trimmed();
        const QString prOkres = frAdresaPred1->EditDadozOkres->text().trimmed();
        const bool inaObec = obec.compare(prObec, Qt::CaseInsensitive) != 0;
        const bool inyOkres = okres.compare(prOkres, Qt::CaseInsensitive) != 0;
        // A move: shown from year a when the municipality or the district differs, ignoring case,
        // or the previous address was abroad. Example: "Nitra" and "nitra" count as the same
        // place.
        shown = y >= a && (inaObec || inyOkres || frAdresaPred1->CheckBoxZahr->isChecked());
    }
    setPageShown(TabSheetObyv512, shown);
    NastavObyvBoxy();
}

void TfKarta::NastavObyvBoxy()
{
    // Nothing to refresh while the report page is hidden.
    if (!pageShown(TabSheetObyv512))
        return;
    // The report frame takes the registration and birth dates as texts before computing its YYMM
    // values.
    frObyv1->DateStrToYYMM = frDatum1->EditDadozDatum->text().trimmed();
    frObyv1->DatNarStr = frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed();
    frObyv1->SetObyvYYMM();
}

void TfKarta::NastavManzela()
{
    // Spouse data is enabled only for marital-status index 2 or higher, and only with the edit
    // right.
    const bool manz = frKartaStred1->AComboBoxRodStav->currentIndex() > 1;
    frRodicia3->GroupBoxOM->setEnabled(manz && m_edit);
    frDatumSobas1->setEnabled(manz && m_edit);
    for (QLineEdit *e : frRodicia3->findChildren<QLineEdit *>()) {
        QPalette p = e->palette();
        // Without a spouse the texts are painted in the window colour, so they are hidden but
        // kept.
        p.setColor(QPalette::Text, manz ? palette().color(QPalette::Text) : palette().color(QPalette::Window));
        e->setPalette(p);
    }
    if (!manz) {
        for (QLineEdit *e : frRodicia3->findChildren<QLineEdit *>())
            e->setReadOnly(true);
    } else {
        // With a spouse only the two birth-number edits are made editable. The other edits keep
        // their read-only state.
        frRodicia3->EditDadozRC1->setReadOnly(false);
        frRodicia3->EditDadozRC2->setReadOnly(false);
    }
}

void TfKarta::NastavVek()
{
    nastavVek(frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed(), frDatumUmr->EditDadozDatum->text());
}

void TfKarta::frObcanSR1CheckBoxObcanSRClick()
{
    // Unticking citizenship is refused: a warning is shown, then the box is ticked again.
    if (frObcanSR1->CheckBoxObcanSR->isChecked())
        return;
    DialogService::instance().warning(
        this, windowTitle(),
        tr(" Ohlasovne vedú evidenciu pobytu občanov SR.\r\nAk bol občan prepustený zo štátneho zväzku, je\r\n"
           "      potrebné ho vyradiť z bežnej evidencie !"));
    frObcanSR1->CheckBoxObcanSR->setChecked(true);
}

void TfKarta::CheckBoxVolbyEPClick()
{
    // The caption gets "(!)" while the box for voting in another member state is ticked.
    PageControlKarta->setTabText(PageControlKarta->indexOf(TabSheetVolbyEP),
                                 CheckBoxVolbyEP->isChecked() ? tr("Voľby do EP (!)") : tr("Voľby do EP"));
}

void TfKarta::mnuEPClick()
{
    showPage(TabSheetVolbyEP);
}

void TfKarta::PageControlKartaEnter()
{
    // Every tab switch ticks the abroad box of the stay-abroad address again, so it cannot stay
    // unticked.
    if (!frAdresaPred3->CheckBoxZahr->isChecked())
        frAdresaPred3->CheckBoxZahr->setChecked(true);
}

// ---- Children ----

void TfKarta::NacitajDeti()
{
    GridQuery *q = SMDBGridDeti->SMDBGridAdsQuery;
    // The children are persons whose father's or mother's birth number is the card's.
    q->setSelect(QStringLiteral(
        "SELECT CeleMeno(Priezv, Meno, TitulPred, TitulZa, 3) AS Meno, RC(RC1, RC2) AS RC, DatNar, "
        "Vek(DatNar, curdate()) AS Vek, RC1, RC2, TP, PP FROM Osoby "
        "WHERE (OtecRC1 = :RC1 AND OtecRC2 = :RC2) OR (MatkaRC1 = :RC1 AND MatkaRC2 = :RC2)"));
    q->clearBindings();
    q->bindValue(QStringLiteral(":RC1"), RC1.trimmed());
    q->bindValue(QStringLiteral(":RC2"), RC2.trimmed());
    // Sorts by the last column clicked, in the direction set by SMDBGridDetiTitleClick.
    q->setOrder(m_detiSort, m_detiAsc ? Qt::AscendingOrder : Qt::DescendingOrder);
    GridModel *model = SMDBGridDeti->SMDBGridDataSource;
    model->setDatabase(fDM->RAConnection());
    try {
        model->open();
    } catch (const std::exception &) {
        model->close();
        SMDBGridDeti->hide();
        return;
    }
    model->setBoldTitle(q->columnIndex(m_detiSort));
    const int n = model->rowCount();
    // The grid is hidden when the person has no children in the register.
    SMDBGridDeti->setVisible(n > 0);
    if (n == 0)
        return;
    SMDBGridDeti->Footer->setCell(0, QStringLiteral(" Počet viet: ") + QString::number(n));
    // If the remembered current person is empty or not among the children, the first child becomes
    // current.
    if (fDM->Current_RC1.trimmed().isEmpty() || fDM->LocateCurrentRC(*model) < 0) {
        fDM->Current_RC1 = model->value(0, QStringLiteral("RC1")).toString();
        fDM->Current_RC2 = model->value(0, QStringLiteral("RC2")).toString();
    }
    // qMax guards against a not-found result of -1.
    SMDBGridDeti->SMDBGrid->setCurrentRow(qMax(0, fDM->LocateCurrentRC(*model)));
}

void TfKarta::SMDBGridDetiTitleClick(int column)
{
    const GridQuery *q = SMDBGridDeti->SMDBGridAdsQuery;
    if (column < 0 || column >= q->columns().size())
        return;
    GridModel *model = SMDBGridDeti->SMDBGridDataSource;
    const int row = SMDBGridDeti->currentRow();
    // The selected child is remembered in the data module, so NacitajDeti selects it again after
    // sorting.
    if (model->isOpen() && row >= 0) {
        fDM->Current_RC1 = model->value(row, QStringLiteral("RC1")).toString();
        fDM->Current_RC2 = model->value(row, QStringLiteral("RC2")).toString();
    }
    const QString field = q->columns().at(column).fieldName;
    // Clicking the column already sorted ascending sorts it descending, and any other click sorts
    // ascending. Example: Meno ascending, then a click on Meno gives descending, a second click
    // gives ascending, and a click on Vek gives ascending.
    m_detiAsc = !(field == m_detiSort && m_detiAsc);
    m_detiSort = field;
    NacitajDeti();
}

void TfKarta::btnRefreshDetiClick()
{
    NacitajDeti();
}

// ---- Closing ----

void TfKarta::beforeClose()
{
    // Closes the children's model before the card closes.
    SMDBGridDeti->SMDBGridDataSource->close();
}
