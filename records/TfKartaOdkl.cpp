/*
 * Shows and edits one person kept in an archive table named by From: VyradUM, VyradTP, VyradPP or
 * VyradZP, whose titles speak of the deceased, permanent, temporary and abroad stays. buildUi lays
 * shared frames on twelve tabs. FormShow loads by From, shows that table's home tab and title, and
 * then runs the Nastav* rules that hide or show the new-address, notification, death, adoption and
 * EP tabs. connectChanges re-runs the same rules on the edits they depend on. A context menu on
 * the tab control reveals the hidden death, adoption and EP tabs.
 */
#include "TfKartaOdkl.h"

#include "ArchiveKind.h"
#include "DateText.h"
#include "DialogService.h"
#include "FrameInput.h"
#include "Kontroly.h"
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
#include "TfrSkolyD.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Makes a date frame with the given caption. An optional date skips the empty test. Every frame
// made here shows its picker button and has KalendarUp set.
TfrDatum *datum(QWidget *parent, const QString &caption, bool optional = false)
{
    auto *d = new TfrDatum(parent);
    d->LabelDatum->setText(caption);
    d->SkipPrazdnyTest = optional;
    d->KalendarUp = true;
    d->EditDadozDatum->setButtonVisible(true);
    return d;
}

// Returns a tab page holding one inner panel, handed back through panel. The panels are what
// connectChanges watches and applyEditRight disables, so the page itself stays enabled.
QWidget *page(QWidget *&panel)
{
    auto *p = new QWidget;
    panel = new QWidget(p);
    (new QVBoxLayout(p))->addWidget(panel);
    return p;
}

} // namespace

TfKartaOdkl::TfKartaOdkl(QWidget *parent, std::optional<bool> editRight)
    : CardDialog(parent, editRight.value_or(fDM && fDM->DetailEdit))
{
    setWindowTitle(tr("Odkladacia evidencia - Karta občana"));
    // Fixed-size dialog with only a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    // The font is set before buildUi, so every child widget inherits Tahoma 8 pt.
    setFont(f);
    buildUi();
    connectChanges();
    applyEditRight();
}

TfKartaOdkl::~TfKartaOdkl() = default;

void TfKartaOdkl::buildUi()
{
    QGridLayout *top = buildUpperFrames();

    PageControlKarta = new QTabWidget(this);
    TabSheetTP = buildTP();
    TabSheetNovaAdresa = buildNovaAdresa();
    TabSheetZahr = buildZahr();
    TabSheetPP = buildPP();
    TabSheetRodicia = buildRodicia();
    TabSheetObyv512_Prist = new QWidget;
    frObyv1 = new TfrObyv512(TabSheetObyv512_Prist);
    (new QVBoxLayout(TabSheetObyv512_Prist))->addWidget(frObyv1);
    TabSheetObyv512_Odst = new QWidget;
    frObyv2 = new TfrObyv512(TabSheetObyv512_Odst);
    (new QVBoxLayout(TabSheetObyv512_Odst))->addWidget(frObyv2);
    // Both notification frames hide the PorCisAut field.
    for (TfrObyv512 *o : {frObyv1, frObyv2})
        o->setPorCisAutVisible(false);
    TabSheetUmrtie = buildUmrtie();
    TabSheetAdopcia = buildAdopcia();
    TabSheetPozn = new QWidget;
    frRichEditButtons = new TfrRichEditButtons(TabSheetPozn);
    (new QVBoxLayout(TabSheetPozn))->addWidget(frRichEditButtons);
    TabSheetVolbyEP = buildVolbyEP();
    tsPSD = new QWidget;
    frSkolyD1 = new TfrSkolyD(tsPSD);
    (new QVBoxLayout(tsPSD))->addWidget(frSkolyD1);
    // The tab order is fixed here. Later rules only hide or show pages and never reorder them.
    const QList<QPair<QWidget *, QString>> pages = {
        {TabSheetTP, tr("Trvalý pobyt")},
        {TabSheetNovaAdresa, tr("Nová adresa TP")},
        {TabSheetZahr, tr("Pobyt v zahraničí")},
        {TabSheetPP, tr("Prechodný pobyt")},
        {TabSheetRodicia, tr("Manžel(ka), rodičia")},
        {TabSheetObyv512_Prist, tr("Hlásenie (prisť.)")},
        {TabSheetObyv512_Odst, tr("Hlásenie (vysť.)")},
        {TabSheetUmrtie, tr("Úmrtie")},
        {TabSheetAdopcia, tr("Adopcia")},
        {TabSheetPozn, tr("Poznámky")},
        {TabSheetVolbyEP, tr("Voľby do EP")},
        {tsPSD, tr("Školy")},
    };
    for (const auto &[p, caption] : pages)
        PageControlKarta->addTab(p, caption);

    // One popup offers to reveal the death, adoption and EP tabs, each through showPage.
    pmUmrtieVisible = new QMenu(this);
    pumnuUmrtie = pmUmrtieVisible->addAction(tr("Zobraziť záložku Úmrtie"));
    mnuAdopcia = pmUmrtieVisible->addAction(tr("Zobraziť záložku Adopcia"));
    mnuEP = pmUmrtieVisible->addAction(tr("Zobraziť záložku Voľby do EP"));
    connect(pumnuUmrtie, &QAction::triggered, this, [this] { showPage(TabSheetUmrtie); });
    connect(mnuAdopcia, &QAction::triggered, this, [this] { showPage(TabSheetAdopcia); });
    connect(mnuEP, &QAction::triggered, this, [this] { showPage(TabSheetVolbyEP); });
    // Both the tab widget and its tab bar use the popup, so a right click on a tab or on the page
    // area opens it.
    for (QWidget *w : {static_cast<QWidget *>(PageControlKarta), static_cast<QWidget *>(PageControlKarta->tabBar())}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &pos) {
            // The popup opens only while the page control's policy is the custom one.
            if (PageControlKarta->contextMenuPolicy() != Qt::CustomContextMenu)
                return;
            pmUmrtieVisiblePopup();
            // pmUmrtieVisiblePopup hides the item of the current tab, and the EP item also outside
            // UM/TP. With all three items hidden no menu opens.
            if (!pumnuUmrtie->isVisible() && !mnuAdopcia->isVisible() && !mnuEP->isVisible())
                return;
            pmUmrtieVisible->popup(w->mapToGlobal(pos));
        });
    }

    QHBoxLayout *bottom = buildBottomLine();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControlKarta, 1);
    layout->addLayout(bottom);
    resize(1120, 760);
}

QWidget *TfKartaOdkl::buildTP()
{
    QWidget *p = page(PanelPodTP);
    frAdresa1 = new TfrAdresa(PanelPodTP);
    frAdresa1->setup(TfrAdresa::Host::KartaOdklTP1);
    frAdresa1->PopisPanel->setText(tr("     Adresa trvalého pobytu v obci"));
    // NoteBook switches between the previous-address frame and the first-residence frame.
    // PrepniPredchAdresu chooses between them from the first-residence box.
    NoteBook = new QStackedWidget(PanelPodTP);
    frAdresaPred1 = new TfrAdresaPred;
    frPrvyPobytTP1 = new TfrPrvyPobytTP;
    NoteBook->addWidget(frAdresaPred1);
    NoteBook->addWidget(frPrvyPobytTP1);
    frDatum1 = datum(PanelPodTP, tr("Dátum prihl."));
    frDatum1->KalendarLeft = true;
    frDatumOdhl_TP = datum(PanelPodTP, tr("Dátum skončenia"));
    EditDadozPoznTP = new TEditDadoz(PanelPodTP);
    EditDadozPoznTP->setMaxLength(100);
    auto *grid = new QGridLayout(PanelPodTP);
    grid->addWidget(frAdresa1, 0, 0);
    auto *right = new QVBoxLayout;
    right->addWidget(frDatum1);
    right->addWidget(frDatumOdhl_TP);
    right->addWidget(captioned(tr("Poznámka"), EditDadozPoznTP));
    right->addStretch();
    grid->addLayout(right, 0, 1);
    grid->addWidget(NoteBook, 1, 0, 1, 2);
    // The stack's height is capped at the previous-address frame's height, so the spare space goes
    // to row 2, which has the stretch.
    NoteBook->setMaximumHeight(frAdresaPred1->sizeHint().height());
    grid->setRowStretch(2, 1);
    return p;
}

QWidget *TfKartaOdkl::buildNovaAdresa()
{
    QWidget *p = page(PanelPodNovaAdresa);
    frAdresaPred4 = new TfrAdresaPred(PanelPodNovaAdresa);
    frAdresaPred4->PopisPanel->setText(tr("    Nová adresa po sťahovaní "));
    auto *l = new QVBoxLayout(PanelPodNovaAdresa);
    l->addWidget(frAdresaPred4);
    l->addStretch();
    return p;
}

QWidget *TfKartaOdkl::buildZahr()
{
    QWidget *p = page(PanelPodZahr);
    frAdresaPred3 = new TfrAdresaPred(PanelPodZahr);
    frAdresaPred3->configureStayAbroad();
    frAdresaPred3->PopisPanel->setText(tr("     Miesto pobytu v zahraničí"));
    // Foreign municipality and state accept up to 70 characters.
    frAdresaPred3->EditDadozObec->setMaxLength(70);
    frAdresaPred3->EditDadozStat->setMaxLength(70);
    frDatumZP1 = new TfrDatumZP(PanelPodZahr);
    frDatumOdhl_ZP = datum(PanelPodZahr, tr("Dátum skončenia"));
    EditDadozPoznZP = new TEditDadoz(PanelPodZahr);
    EditDadozPoznZP->setMaxLength(100);
    frAdresa3 = new TfrAdresa(PanelPodZahr);
    frAdresa3->setup(TfrAdresa::Host::KartaOdklTP2);
    auto *grid = new QGridLayout(PanelPodZahr);
    grid->addWidget(frAdresaPred3, 0, 0);
    auto *right = new QVBoxLayout;
    right->addWidget(frDatumZP1);
    right->addWidget(frDatumOdhl_ZP);
    right->addWidget(captioned(tr("Poznámka"), EditDadozPoznZP));
    right->addStretch();
    grid->addLayout(right, 0, 1);
    grid->addWidget(frAdresa3, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    return p;
}

QWidget *TfKartaOdkl::buildPP()
{
    QWidget *p = page(PanelPodPP);
    frAdresa2 = new TfrAdresa(PanelPodPP);
    frAdresa2->setup(TfrAdresa::Host::KartaOdklPP);
    frAdresaPred2 = new TfrAdresaPred(PanelPodPP);
    frAdresaPred2->PopisPanel->setText(tr("     Adresa trvalého pobytu"));
    frDatumPP1 = new TfrDatumPP(PanelPodPP);
    // The temporary-stay frame's second date is captioned as the expected end.
    frDatumPP1->frDatum2->LabelDatum->setText(tr("Predp. koniec:"));
    frDatumOdhl_PP = datum(PanelPodPP, tr("Dátum skončenia"));
    EditDadozPoznPP = new TEditDadoz(PanelPodPP);
    EditDadozPoznPP->setMaxLength(100);
    auto *grid = new QGridLayout(PanelPodPP);
    grid->addWidget(frAdresa2, 0, 0);
    auto *right = new QVBoxLayout;
    right->addWidget(frDatumPP1);
    right->addWidget(frDatumOdhl_PP);
    right->addWidget(captioned(tr("Poznámka"), EditDadozPoznPP));
    right->addStretch();
    grid->addLayout(right, 0, 1);
    grid->addWidget(frAdresaPred2, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    return p;
}

QWidget *TfKartaOdkl::buildRodicia()
{
    QWidget *p = page(PanelPodRodicia);
    frRodicia1 = new TfrRodicia(PanelPodRodicia);
    frRodicia2 = new TfrRodicia(PanelPodRodicia);
    frRodicia3 = new TfrRodicia(PanelPodRodicia);
    frRodicia1->GroupBoxOM->setTitle(tr("Otec"));
    frRodicia2->GroupBoxOM->setTitle(tr("Matka"));
    frRodicia2->LabelRodeny->setText(tr("Rodená"));
    frRodicia3->GroupBoxOM->setTitle(tr("Manžel/manželka"));
    for (TfrRodicia *r : {frRodicia1, frRodicia2, frRodicia3}) {
        // Each relative shows its birth number without the picker button.
        r->LabelRC1->setText(tr("Rodné číslo"));
        r->EditDadozRC1->setButtonVisible(false);
        // The archive keeps the names as they were: a number is not looked up.
        r->lookUpOnExit = false;
    }
    frDatumSobas1 = new TfrDatumSobas(PanelPodRodicia);
    frDatumSobas1->frDatum1->LabelDatum->setText(tr("Dátum zmeny rodinného stavu"));
    EditDadozZastupca = new TEditDadoz(PanelPodRodicia);
    EditDadozZastupca->setMaxLength(100);
    auto *l = new QVBoxLayout(PanelPodRodicia);
    l->addWidget(frRodicia1);
    l->addWidget(frRodicia2);
    l->addWidget(frRodicia3);
    l->addWidget(frDatumSobas1);
    l->addWidget(captioned(tr("Meno, priezvisko a adresa zákonného zástupcu, opatrovníka, vedúceho príslušného "
                              "zariadenia"),
                           EditDadozZastupca));
    l->addStretch();
    return p;
}

QWidget *TfKartaOdkl::buildUmrtie()
{
    QWidget *p = page(PanelPodUmrtie);
    frDatumUmr = datum(PanelPodUmrtie, tr("Dátum úmrtia"));
    EditDadozMiestoUmr = new TEditDadoz(PanelPodUmrtie);
    EditDadozMiestoUmr->setMaxLength(50);
    // Row 2 and column 2 stretch, which keeps the date and place packed at the top left.
    auto *grid = new QGridLayout(PanelPodUmrtie);
    grid->addWidget(frDatumUmr, 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Miesto úmrtia")), 1, 0);
    grid->addWidget(EditDadozMiestoUmr, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return p;
}

QWidget *TfKartaOdkl::buildAdopcia()
{
    QWidget *p = page(PanelPodAdopcia);
    chkAdopcia = new QCheckBox(tr("Dieťa bolo vyradené z bežnej evidencie obce z dôvodu adopcie osvojiteľom"),
                               PanelPodAdopcia);
    auto *l = new QVBoxLayout(PanelPodAdopcia);
    l->addWidget(chkAdopcia);
    l->addStretch();
    return p;
}

QWidget *TfKartaOdkl::buildVolbyEP()
{
    QWidget *p = page(PanelVolbyEP);
    CheckBoxVolbyEP = new QCheckBox(
        tr("Občan vo voľbách do Európskeho parlamentu hlasuje v inom členskom štáte EÚ"), PanelVolbyEP);
    auto *l = new QVBoxLayout(PanelVolbyEP);
    l->addWidget(CheckBoxVolbyEP);
    l->addStretch();
    return p;
}

void TfKartaOdkl::connectChanges()
{
    for (TEditDadoz *e : {EditDadozPoznTP, EditDadozPoznZP, EditDadozPoznPP, EditDadozMiestoUmr, EditDadozZastupca})
        FrameInput::attach(e);
    for (TfrAdresa *a : {frAdresa1, frAdresa2, frAdresa3}) {
        // The post-office code is typed here, not looked up; leaving it pads it (the frame's rule).
        connect(a->EditDadozPSC, &TEditDadoz::exited, this,
                [a] { a->EditDadozPSC->setText(ZqFunctions::FormatujPSC(a->EditDadozPSC->text())); });
    }
    FrameInput::enterAsTab(chkAdopcia);
    FrameInput::enterAsTab(CheckBoxVolbyEP);
    const auto notify = [this] { zmena(); };
    for (QWidget *w : QList<QWidget *>{frPrMeno1, frKartaStred1, frMiestoNar1, frObcanSR1, frCOP1, frObyv1, frObyv2,
                                       PanelPodTP, PanelPodNovaAdresa, PanelPodZahr, PanelPodPP, PanelPodRodicia,
                                       PanelPodUmrtie, PanelPodAdopcia, PanelVolbyEP})
        FrameInput::watchChanges(w, notify, FrameInput::Combos::OnLeave);
    // The notes page is not among the watched panels, so its three editors report edits directly.
    for (QTextEdit *e : {frRichEditButtons->RichEditSuhlas, frRichEditButtons->RichEditZaznam,
                         frRichEditButtons->RichEditPozn})
        connect(e, &QTextEdit::textChanged, this, notify);

    connect(frKartaStred1->frRCDadoz1, &TfrRCDadoz::datNarChanged, this, &TfKartaOdkl::datNarChanged);
    // Typing a death date recomputes the age at once.
    connect(frDatumUmr->EditDadozDatum, &QLineEdit::textChanged, this, &TfKartaOdkl::VypocitajVek);
    // For the deceased archive, leaving the death date copies it into the TP end date, as FormShow
    // does on load.
    connect(frDatumUmr->EditDadozDatum, &TEditDadoz::exited, this, [this] {
        if (From == QLatin1String("VyradUM"))
            frDatumOdhl_TP->EditDadozDatum->setText(frDatumUmr->EditDadozDatum->text());
    });
    // A change of marital status re-runs the spouse rule.
    connect(frKartaStred1->AComboBoxRodStav, &TAComboBox::currentIndexChanged, this, &TfKartaOdkl::NastavManzela);
    connect(frObcanSR1, &TfrObcanSR::obcanSRClicked, this, [this] {
        NastavNovuAdresu();
        NastavHlasenieOdst();
    });
    // The stack is switched first, then the previous-address abroad check runs, then the
    // first-residence default is set. PrepniPredchAdresu itself re-runs the arrival-notification
    // rule.
    connect(frAdresa1->CheckBoxPrvyPobyt, &QCheckBox::clicked, this, [this] {
        PrepniPredchAdresu();
        frAdresaPred1->CheckBoxZahrKontrola();
        NastavPrvyPobyt();
    });
    // The arrival-notification rule re-runs whenever one of the inputs it reads changes:
    // first-residence choice, birthplace abroad, previous address and registration date.
    connect(frPrvyPobytTP1, &TfrPrvyPobytTP::changed, this, &TfKartaOdkl::NastavHlaseniePrist);
    connect(frMiestoNar1, &TfrMiestoNar::zahranicieClicked, this, &TfKartaOdkl::NastavHlaseniePrist);
    connect(frAdresaPred1, &TfrAdresaPred::zahranicieClicked, this, &TfKartaOdkl::NastavHlaseniePrist);
    for (TEditDadoz *e : {frAdresaPred1->EditDadozObec, frAdresaPred1->EditDadozOkres})
        connect(e, &TEditDadoz::exited, this, &TfKartaOdkl::NastavHlaseniePrist);
    // Leaving the registration date re-evaluates the arrival tab and passes the date on to its
    // frame.
    connect(frDatum1->EditDadozDatum, &TEditDadoz::exited, this, [this] {
        NastavHlaseniePrist();
        ObnovObyvPrist();
    });
    connect(frAdresaPred4, &TfrAdresaPred::zahranicieClicked, this, &TfKartaOdkl::NastavHlasenieOdst);
    // Leaving the TP end date re-evaluates the departure tab and refreshes its frame.
    connect(frDatumOdhl_TP->EditDadozDatum, &TEditDadoz::exited, this, [this] {
        NastavHlasenieOdst();
        ObnovObyvOdst();
    });
    connect(chkAdopcia, &QCheckBox::clicked, this, &TfKartaOdkl::NastavZalozkuAdopcia);
    connect(CheckBoxVolbyEP, &QCheckBox::clicked, this, [this] {
        NastavTitulVolbyEP();
        NastavZalozkuVolbyEP();
    });
    for (TEditDadoz *e : {frDatumUmr->EditDadozDatum, EditDadozMiestoUmr})
        connect(e, &TEditDadoz::exited, this, &TfKartaOdkl::NastavZalozkuUmrtie);
}

void TfKartaOdkl::applyEditRight()
{
    for (QWidget *w : QList<QWidget *>{frPrMeno1, frKartaStred1, frMiestoNar1, frObcanSR1, frCOP1, frObyv1, frObyv2,
                                       PanelPodTP, PanelPodNovaAdresa, PanelPodZahr, PanelPodPP, PanelPodRodicia,
                                       PanelPodUmrtie, PanelPodAdopcia, PanelVolbyEP})
        w->setEnabled(m_edit);
    // The notes editors are not in the disabled panels, so they become read-only through the
    // frame's own RdOnly switch.
    frRichEditButtons->RdOnly = !m_edit;
    frRichEditButtons->NastavRdOnly();
    btnUloz->setVisible(m_edit);
}

// ---- Tab rules ----

void TfKartaOdkl::NastavNovuAdresu()
{
    // The new-address tab shows only in the TP archive and only while the SR citizen box is
    // ticked.
    setPageShown(TabSheetNovaAdresa,
                 From == QLatin1String("VyradTP") && frObcanSR1->CheckBoxObcanSR->isChecked());
}

void TfKartaOdkl::NastavZalozkuUmrtie()
{
    // The death tab shows for the deceased archive, or whenever a death date or place has been
    // entered. The departure frame is then refreshed.
    setPageShown(TabSheetUmrtie, From == QLatin1String("VyradUM")
                                     || !frDatumUmr->EditDadozDatum->text().trimmed().isEmpty()
                                     || !EditDadozMiestoUmr->text().trimmed().isEmpty());
    updatePopup();
    ObnovObyvOdst();
}

void TfKartaOdkl::NastavZalozkuAdopcia()
{
    setPageShown(TabSheetAdopcia, chkAdopcia->isChecked());
    updatePopup();
}

void TfKartaOdkl::NastavZalozkuVolbyEP()
{
    setPageShown(TabSheetVolbyEP, CheckBoxVolbyEP->isChecked());
    updatePopup();
}

void TfKartaOdkl::NastavTitulVolbyEP()
{
    PageControlKarta->setTabText(PageControlKarta->indexOf(TabSheetVolbyEP),
                                 CheckBoxVolbyEP->isChecked() ? tr("Voľby do EP (!)") : tr("Voľby do EP"));
}

// The popup that shows a hidden tab belongs to the page control once one of them is hidden.
void TfKartaOdkl::updatePopup()
{
    // Once this sets the custom policy, nothing here resets it, even if all three tabs show again.
    if (!pageShown(TabSheetUmrtie) || !pageShown(TabSheetAdopcia) || !pageShown(TabSheetVolbyEP))
        PageControlKarta->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TfKartaOdkl::pmUmrtieVisiblePopup()
{
    QWidget *current = PageControlKarta->currentWidget();
    // Each item hides while its own tab is current. The EP item also needs the UM or TP archive.
    pumnuUmrtie->setVisible(current != TabSheetUmrtie);
    mnuAdopcia->setVisible(current != TabSheetAdopcia);
    mnuEP->setVisible(current != TabSheetVolbyEP
                      && (From == QLatin1String("VyradUM") || From == QLatin1String("VyradTP")));
}

void TfKartaOdkl::NastavHlaseniePrist()
{
    bool shown = false;
    // No arrival notification without the TP tab.
    if (pageShown(TabSheetTP)) {
        // a and b are the years derived from Obyv512_Od and Obyv512Deti_Od, and y is the year of
        // the registration date.
        const int a = rokParametra(fDM->Obyv512_Od);
        const int b = rokParametra(fDM->Obyv512Deti_Od);
        const int y = rokDatumu(frDatum1->EditDadozDatum->text());
        if (NoteBook->currentWidget() == frAdresaPred1) {
            const auto differs = [](const QLineEdit *x, const QLineEdit *z) {
                return x->text().trimmed().compare(z->text().trimmed(), Qt::CaseInsensitive) != 0;
            };
            // With a previous address, the tab shows when y ≥ a and the municipality or district
            // differs, compared trimmed and case-insensitive, or the previous address was abroad.
            // For example, with a = 2015, y = 2016, "Nitra" against "nitra" and the same Okres,
            // the tab stays hidden.
            shown = y >= a
                    && (differs(frAdresa1->EditDadozObec, frAdresaPred1->EditDadozObec)
                        || differs(frAdresa1->EditDadozOkres, frAdresaPred1->EditDadozOkres)
                        || frAdresaPred1->CheckBoxZahr->isChecked());
        } else {
            // For a first residence, the tab shows only with rbNarod chosen, the birthplace-abroad
            // box ticked and y ≥ b.
            shown = frPrvyPobytTP1->rbNarod->isChecked() && frMiestoNar1->CheckBoxZahrNar->isChecked() && y >= b;
        }
    }
    setPageShown(TabSheetObyv512_Prist, shown);
    ObnovObyvPrist();
}

void TfKartaOdkl::ObnovObyvPrist()
{
    // A hidden page is left untouched. Otherwise the frame gets the registration and birth dates
    // and recomputes them through SetObyvYYMM.
    if (!pageShown(TabSheetObyv512_Prist))
        return;
    frObyv1->DateStrToYYMM = frDatum1->EditDadozDatum->text().trimmed();
    frObyv1->DatNarStr = frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed();
    frObyv1->SetObyvYYMM();
}

void TfKartaOdkl::NastavHlasenieOdst()
{
    const int a = rokParametra(fDM->Obyv512_Od);
    // Shows only when the TP end year is ≥ a, the card is from the TP archive, the new address is
    // abroad and the new-address tab is shown. That tab in turn needs the SR citizen box ticked.
    const bool shown = rokDatumu(frDatumOdhl_TP->EditDadozDatum->text()) >= a && From == QLatin1String("VyradTP")
                       && frAdresaPred4->CheckBoxZahr->isChecked() && pageShown(TabSheetNovaAdresa);
    setPageShown(TabSheetObyv512_Odst, shown);
    ObnovObyvOdst();
}

void TfKartaOdkl::ObnovObyvOdst()
{
    if (!pageShown(TabSheetObyv512_Odst))
        return;
    frObyv2->DateStrToYYMM = frDatumOdhl_TP->EditDadozDatum->text().trimmed();
    frObyv2->DatNarStr = frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed();
    frObyv2->SetObyvYYMM();
}

void TfKartaOdkl::PrepniPredchAdresu()
{
    if (!pageShown(TabSheetTP))
        return;
    const bool prve = frAdresa1->CheckBoxPrvyPobyt->isChecked();
    // Both frames stay in the stack. The unused one is also hidden and disabled, so it takes no
    // input.
    NoteBook->setCurrentWidget(prve ? static_cast<QWidget *>(frPrvyPobytTP1) : frAdresaPred1);
    frAdresaPred1->setVisible(!prve);
    frAdresaPred1->setEnabled(!prve);
    frPrvyPobytTP1->setVisible(prve);
    frPrvyPobytTP1->setEnabled(prve);
    // The choice of frame changes which branch of the arrival rule applies, so the rule re-runs.
    NastavHlaseniePrist();
}

void TfKartaOdkl::NastavPrvyPobyt()
{
    // Only the UM and TP archives set a default first residence.
    if (From != QLatin1String("VyradUM") && From != QLatin1String("VyradTP"))
        return;
    // The default is item 0, and it is set only when nothing is chosen yet.
    if (frAdresa1->CheckBoxPrvyPobyt->isChecked() && frPrvyPobytTP1->PrveTPIdx() < 0)
        frPrvyPobytTP1->setPrveTPIdx(0);
}

void TfKartaOdkl::NastavManzela()
{
    // The spouse fields open when the status is unselected (-1) or above item 1. Items 0 and 1
    // lock them, so index 2 unlocks and index 1 locks.
    const bool manz = frKartaStred1->AComboBoxRodStav->currentIndex() < 0
                      || frKartaStred1->AComboBoxRodStav->currentIndex() > 1;
    frRodicia3->GroupBoxOM->setEnabled(manz);
    for (TEditDadoz *e : {frRodicia3->EditDadozRC1, frRodicia3->EditDadozRC2, frRodicia3->EditDadozPriezv,
                          frRodicia3->EditDadozMeno, frRodicia3->EditDadozRodeny, frRodicia3->EditDadozTitulPred,
                          frRodicia3->EditDadozTitulZa, frDatumSobas1->frDatum1->EditDadozDatum})
        FrameInput::setLocked(e, !manz);
    frDatumSobas1->frDatum1->EditDadozDatum->setEnabled(manz);
}

void TfKartaOdkl::VypocitajVek()
{
    nastavVek(frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed(), frDatumUmr->EditDadozDatum->text());
}

void TfKartaOdkl::datNarChanged()
{
    zmena();
    VypocitajVek();
    // No identity card under 15 years of age.
    const QString vek = editDadozVek->text();
    // An empty age keeps the identity card open. An age of "14" disables its group and makes the
    // number and issuer read-only.
    const bool mlady = !vek.isEmpty() && vek.toInt() < 15;
    frCOP1->GroupBoxOP->setEnabled(!mlady);
    for (TEditDadoz *e : {frCOP1->EditDadozCOP, frCOP1->EditDadozOPVydany}) {
        if (mlady)
            ZqFunctions::SetEditReadOnly(e);
        else
            ZqFunctions::SetEditEditable(e);
    }
    // The arrival frame also uses the birth date, so it is refreshed.
    ObnovObyvPrist();
}

// ---- Showing ----

void TfKartaOdkl::FormShow()
{
    WaitCursor wait;
    m_loading = true;
    m_close = false;
    m_verZaznam.clear();
    // Each of these tabs starts hidden and is shown only by the load branch or the rules below.
    for (QWidget *p : {TabSheetTP, TabSheetPP, TabSheetZahr, TabSheetObyv512_Prist, TabSheetObyv512_Odst,
                       TabSheetUmrtie, TabSheetVolbyEP, TabSheetNovaAdresa})
        setPageShown(p, false);
    if (MainForm)
        MainForm->ListBoxLogAdd(QStringLiteral("Otváram kartu (%1) (%2/%3)").arg(From, RC1, RC2));
    // Local parameters are fetched before the load and before any tab rule runs.
    fDM->GetLocalParams();

    m_kind = ArchiveKind::find(From);
    bool ok = false;
    const QString akcia = m_edit ? tr(" - aktualizácia záznamu") : tr(" - prezeranie záznamu");
    // Each archive sets its help topic, loads through its own reader, shows its home tab and takes
    // its title. An unknown From is reported, ok stays false and the card closes.
    if (From == QLatin1String("VyradUM")) {
        setProperty("helpTopic", 13200);
        setHelpKeyword(QStringLiteral("Zomrelé osoby"));
        ok = NacitajUM();
        if (ok) {
            // UM and TP always show the EP tab.
            setPageShown(TabSheetVolbyEP, true);
            showPage(TabSheetTP);
            PrepniPredchAdresu();
            setWindowTitle(tr("Odkladacia evidencia zomrelých") + akcia);
        }
    } else if (From == QLatin1String("VyradTP")) {
        setProperty("helpTopic", 13100);
        setHelpKeyword(QStringLiteral("Odhlásené osoby z TP"));
        ok = NacitajTP();
        if (ok) {
            setPageShown(TabSheetVolbyEP, true);
            showPage(TabSheetTP);
            NastavNovuAdresu();
            PrepniPredchAdresu();
            setWindowTitle(tr("Odkladacia evidencia prihlásených na trvalý pobyt") + akcia);
        }
    } else if (From == QLatin1String("VyradPP")) {
        setProperty("helpTopic", 13300);
        setHelpKeyword(QStringLiteral("Ukončené prechodné pobyty"));
        ok = NacitajPP();
        if (ok) {
            showPage(TabSheetPP);
            setWindowTitle(tr("Odkladacia evidencia prihlásených na prechodný pobyt") + akcia);
        }
    } else if (From == QLatin1String("VyradZP")) {
        setProperty("helpTopic", 13400);
        setHelpKeyword(QStringLiteral("Ukončené pobyty v zahraničí"));
        ok = NacitajZP();
        if (ok) {
            showPage(TabSheetZahr);
            // Runs the abroad-date frame's exit handler on the loaded date, as if the field had
            // been left.
            frDatumZP1->frDatum1EditDadozDatumExit();
            setWindowTitle(tr("Odkladacia evidencia prihlásených na pobyt v zahraničí") + akcia);
        }
    } else {
        DialogService::instance().error(this, windowTitle(), tr("Neznáma tabuľka odkladacej evidencie: %1").arg(From));
    }
    if (!ok) {
        m_close = true;
        m_loading = false;
        return;
    }
    // For the deceased, the TP end date is the death date and cannot be edited.
    if (From == QLatin1String("VyradUM")) {
        TEditDadoz *koniec = frDatumOdhl_TP->EditDadozDatum;
        koniec->setText(frDatumUmr->EditDadozDatum->text());
        koniec->setEnabled(false);
        koniec->setButtonVisible(false);
        koniec->setAlignment(Qt::AlignCenter);
        ZqFunctions::SetEditReadOnly(koniec);
    }
    if (MainForm)
        MainForm->ListBoxLogUpdLast(QStringLiteral("Otváram kartu (%1) %2 (%3/%4)").arg(From, celeMeno(), RC1, RC2));

    // The rules run once after loading. NastavHlasenieOdst reads whether the new-address tab is
    // shown, which NastavNovuAdresu decided in the TP branch.
    NastavZalozkuUmrtie();
    NastavZalozkuAdopcia();
    NastavZalozkuVolbyEP();
    NastavTitulVolbyEP();
    NastavHlaseniePrist();
    NastavHlasenieOdst();
    NastavManzela();
    VypocitajVek();
    // datNarChanged is called here while m_loading is still set, together with its zmena call.
    datNarChanged();
    btnUloz->setEnabled(false);
    btnUloz->setVisible(m_edit);
    m_question = false;
    m_loading = false;

    // Derived values that differ from the stored ones show as a change.
    frKartaStred1->SetPohlavie();
    frKartaStred1->frRCDadoz1->SetDatNar();
    // The previous-address abroad check runs only in the TP and deceased archives while that frame
    // is visible. Temporary stays check frAdresaPred2 instead.
    if ((From == QLatin1String("VyradTP") || From == QLatin1String("VyradUM")) && frAdresaPred1->isVisible())
        frAdresaPred1->CheckBoxZahrKontrola();
    if (From == QLatin1String("VyradPP"))
        frAdresaPred2->CheckBoxZahrKontrola();
    frMiestoNar1->CheckBoxZahrNarClick();

    nastavZiaka(frSkolyD1, RC1, RC2);
    NastavPrvyPobyt();

    // The notes are set last, with a flag that is true only for the abroad archive.
    nastavPoznamky(From == QLatin1String("VyradZP"));
}
