/*
 * Builds a filtered list of the residents in the register and hands it to the report engine for
 * preview, template editing or export. buildUi creates the widgets and wires every signal.
 * FormShow runs once on the first show: it repaints the filter inputs, reads the ini settings and
 * applies the preset chosen by preset or showMeninyVObci. Each action goes through guarded and
 * PripravSestavu, in this order: empty filters are unticked, the rest are checked, a temporary
 * table is built when a past date is chosen and the current one is stale, then the WHERE statement
 * with named bound values becomes the report's data source. done drops the temporary table and
 * writes the settings; rememberedTicks and today are shared by all instances.
 */
#include "TfTlacBeznEvid.h"

#include "AddressFilterFrame.h"
#include "BeznEvidSql.h"
#include "DbError.h"
#include "DialogService.h"
#include "HelpPages.h"
#include "IniFile.h"
#include "Installation.h"
#include "KatUzCheck.h"
#include "LogicalPath.h"
#include "MeninyPanel.h"
#include "ModalRunner.h"
#include "PgRows.h"
#include "ReportData.h"
#include "RecordWrite.h"
#include "ReportError.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TemplateComboBox.h"
#include "TfDM.h"
#include "TfExportWizard.h"
#include "TfPracujem.h"
#include "TfrDatum.h"
#include "UnsavedSettings.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The ini section where readSettings and writeSettings keep Predloha, VlPredloha, Triedenie and
// SpTried.
const QString kSection = QStringLiteral("RBeznEvid");
// Used both for the state date passed to the report as a parameter and for the today text FormShow
// puts into frDatumKuDnu.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
// Passed to ComboBoxPredloha->setSource in FormShow together with the REPORT and DEFAULT\REPORT
// folders.
const QString kTemplateMask = QStringLiteral("zozn-obyv-uziv*.pts");
// The two file names CallSetReportName adds, under the captions "Miesto narodenia" and
// "Jubilanti", when the template list is empty.
const QString kUziv1 = QStringLiteral("zozn-obyv-uziv1.pts");
const QString kUziv2 = QStringLiteral("zozn-obyv-uziv2.pts");
// FormShow puts this header into EditDadozHlavRep for the recruits preset, which it recognises by
// a filled birth-date start.
const QString kBranciHeader = QStringLiteral(
    "mužoch, ktorí majú trvalý pobyt v mieste stáleho bydliska a v kalendárnom roku dovŕšia 18 rokov veku");

// Ticks that the residence choice or the past-date state took away, kept for the program's run.
QMap<QString, bool> &rememberedTicks()
{
    // A function-local static, so the map is shared by every instance of the dialog. It is keyed
    // by checkbox caption, and a box whose caption changes is looked up under its new text.
    static QMap<QString, bool> ticks;
    return ticks;
}

QDate parseDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

// Table statements cannot be prepared: they run as they stand (they hold no values).
void execDdl(const QSqlDatabase &db, const QString &sql)
{
    // Any failure is turned into a DbException built from the query's last error, so callers
    // handle it like the other database errors.
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}

// Empty text means the bound is left open; dateInterval and statement rely on this.
QString dateText(const TfrDatum *frame)
{
    return frame->EditDadozDatum->text().trimmed();
}

// The label is hidden because the row's checkbox names the field. frDatumKuDnu later sets
// SkipPrazdnyTest back to false for itself.
TfrDatum *dateFrame(QWidget *parent, const char *name)
{
    auto *f = new TfrDatum(parent);
    f->setObjectName(QLatin1String(name));
    f->LabelDatum->hide();
    f->SkipPrazdnyTest = true;
    return f;
}

// The pattern "[0-9]*" also accepts an empty field, which statement treats as an open age bound.
// With maxLength 3 the values range from 0 to 999.
TAEdit *numberEdit(QWidget *parent, int maxLength)
{
    auto *e = new TAEdit(parent);
    e->setMaxLength(maxLength);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setFixedWidth(60);
    return e;
}

// When off, base and text both take the button colour, so any value left in the input is hidden as
// well as disabled. All three colour groups are set so the disabled look matches the enabled one.
void paintInput(QWidget *input, bool on)
{
    QPalette p = input->palette();
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, on ? QColor(Qt::white) : face);
        p.setColor(g, QPalette::Text, on ? QColor(Qt::black) : face);
    }
    input->setPalette(p);
    input->setEnabled(on);
}

} // namespace

// Every "current date" in the dialog comes from this replaceable function: preset via
// showFromMenu, stateDate and the default text of frDatumKuDnu.
std::function<QDate()> TfTlacBeznEvid::today = [] { return QDate::currentDate(); };

// The main form's name-day buttons stay disabled while the dialog is open; done enables them
// again.
TfTlacBeznEvid::TfTlacBeznEvid(QWidget *parent) : QDialog(parent)
{
    buildUi();
    if (MainForm)
        MainForm->DisableMeninyButtons();
}

TfTlacBeznEvid::~TfTlacBeznEvid() = default;

void TfTlacBeznEvid::buildUi()
{
    // Besides the help property, F1 below opens the help file directly.
    setWindowTitle(tr("Zoznam občanov prihlásených na pobyt v obci"));
    setProperty("helpContext", 15100);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { HelpPages::open(QStringLiteral("zoznam-obcanov.chm"), this); });

    // The filter options.
    GroupFilter = new QGroupBox(tr("Výberový filter:"), this);
    // The filter group is a grid: checkbox in column 0, the first input in 1, a dash in 2 and the
    // second input in 3. Column 4 stretches.
    auto *fg = new QGridLayout(GroupFilter);
    // A new label is made on each call, because one widget can sit in only one grid cell.
    auto dash = [this] { return new QLabel(QStringLiteral("-"), GroupFilter); };
    int row = 0;
    // row is captured by reference, so each call fills the current row and moves down one. A null
    // second input leaves out the dash as well.
    auto pair = [&](QCheckBox *box, QWidget *a, QWidget *b) {
        fg->addWidget(box, row, 0);
        fg->addWidget(a, row, 1);
        if (b) {
            fg->addWidget(dash(), row, 2);
            fg->addWidget(b, row, 3);
        }
        ++row;
    };
    chkDatNar = new QCheckBox(tr("Dátum narodenia / od - do /"), GroupFilter);
    frDatumNarod_Od = dateFrame(GroupFilter, "frDatumNarod_Od");
    frDatumNarod_Do = dateFrame(GroupFilter, "frDatumNarod_Do");
    pair(chkDatNar, frDatumNarod_Od, frDatumNarod_Do);
    chkVek = new QCheckBox(tr("Vek / od - do /"), GroupFilter);
    EditDadozVek_Od = numberEdit(GroupFilter, 3);
    EditDadozVek_Do = numberEdit(GroupFilter, 3);
    pair(chkVek, EditDadozVek_Od, EditDadozVek_Do);
    chkPohlavie = new QCheckBox(tr("Pohlavie"), GroupFilter);
    AComboBoxPohlavie = new TAComboBox(GroupFilter);
    AComboBoxPohlavie->addItems({tr("muž"), tr("žena")});
    pair(chkPohlavie, AComboBoxPohlavie, nullptr);

    // The address frame is embedded without its own title or border, and its flat controls are
    // hidden. Its checkboxes are aliased below so residenceChanged and rbKuDnu_Click can disable
    // and restore them.
    frAdresa = new AddressFilterFrame(GroupFilter);
    frAdresa->setTitle(QString());
    frAdresa->setFlat(true);
    frAdresa->chkByt->hide();
    frAdresa->EditDadozCisByt->hide();
    frAdresa->layout()->setContentsMargins(0, 0, 0, 0);
    fg->addWidget(frAdresa, row++, 0, 1, 5);
    chkCastiObce = frAdresa->chkCastiObce;
    chkKataster = frAdresa->chkKataster;
    chkSupisne = frAdresa->chkSupisne;
    chkUlice = frAdresa->chkUlice;
    chkOrient = frAdresa->chkOrient;
    EditDadozKUId = frAdresa->EditDadozKUId;

    chkDatPrihl = new QCheckBox(tr("Dátum prihlásenia"), GroupFilter);
    frDatumPrihl_Od = dateFrame(GroupFilter, "frDatumPrihl_Od");
    frDatumPrihl_Do = dateFrame(GroupFilter, "frDatumPrihl_Do");
    pair(chkDatPrihl, frDatumPrihl_Od, frDatumPrihl_Do);
    chkNarodnost = new QCheckBox(tr("Národnosť"), GroupFilter);
    // Editable, so any typed nationality up to 20 characters is allowed. statement compares it
    // case-insensitively, so "Slovenská" matches "slovenská".
    ComboBoxNarodnost = new QComboBox(GroupFilter);
    ComboBoxNarodnost->setEditable(true);
    ComboBoxNarodnost->lineEdit()->setMaxLength(20);
    ComboBoxNarodnost->addItems({tr("česká"), tr("slovenská"), tr("rusínska-ukrajinská"), tr("ruská"), tr("poľská"),
                                 tr("maďarská"), tr("nemecká"), tr("rómska")});
    ComboBoxNarodnost->setMinimumWidth(160);
    pair(chkNarodnost, ComboBoxNarodnost, nullptr);
    chkRodStav = new QCheckBox(tr("Rodinný stav"), GroupFilter);
    AComboBoxRodStav = new TAComboBox(GroupFilter);
    // The order matters: statement binds the index as text. "nezistený" becomes "0" and
    // "druh-družka" becomes "5".
    AComboBoxRodStav->addItems({tr("nezistený"), tr("slobodný(á)"), tr("ženatý-vydatá"), tr("rozvedený(á)"),
                                tr("vdovec-vdova"), tr("druh-družka")});
    pair(chkRodStav, AComboBoxRodStav, nullptr);
    chkDatZmRodStav = new QCheckBox(tr("Dátum zmeny rodinného stavu"), GroupFilter);
    frDatumZmRS_Od = dateFrame(GroupFilter, "frDatumZmRS_Od");
    frDatumZmRS_Do = dateFrame(GroupFilter, "frDatumZmRS_Do");
    pair(chkDatZmRodStav, frDatumZmRS_Od, frDatumZmRS_Do);
    // Both radios belong to one QButtonGroup on their own row widget, so each pair is exclusive
    // only within itself. Neither starts checked; VycistiFilter unticks the box in that case.
    auto radioPair = [&](QCheckBox *box, QRadioButton *&a, const QString &ta, QRadioButton *&b, const QString &tb) {
        auto *w = new QWidget(GroupFilter);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        a = new QRadioButton(ta, w);
        b = new QRadioButton(tb, w);
        auto *g = new QButtonGroup(w);
        g->addButton(a);
        g->addButton(b);
        h->addWidget(a);
        h->addWidget(b);
        fg->addWidget(box, row, 0);
        fg->addWidget(w, row++, 1, 1, 3);
    };
    chkSvojpravnost = new QCheckBox(tr("Svojprávnosť"), GroupFilter);
    radioPair(chkSvojpravnost, rbSvojpravny, tr("Svojprávny"), rbNesvojpravny, tr("Nesvojpr."));
    chkTrest = new QCheckBox(tr("Vo výkone trestu"), GroupFilter);
    radioPair(chkTrest, rbTrestAno, tr("Áno"), rbTrestNie, tr("Nie"));
    fg->setColumnStretch(4, 1);

    // Birthdays and name days.
    auto *groupNar = new QGroupBox(tr("Narodeniny / meniny"), this);
    auto *ng = new QGridLayout(groupNar);
    // This box has no inputs and is not handled by optionToggled. statement turns it into a
    // condition on the birth year.
    chkJubVyb = new QCheckBox(tr("Jubilanti - vek 60, 65, 70, 75, 80 rokov a viac..."), groupNar);
    ng->addWidget(chkJubVyb, 0, 0, 1, 5);
    chkJubilant = new QCheckBox(tr("Narodeniny / mesiac - deň /"), groupNar);
    AComboBoxJubilant = new TAComboBox(groupNar);
    // The index order drives jubilantChanged, KontrolaFiltra and statement: 0 equal, 1 at least, 2
    // at most, 3 interval.
    AComboBoxJubilant->addItems({tr("je rovný"), tr("väčší alebo rovný"), tr("menší alebo rovný"), tr("v intervale od - do")});
    ng->addWidget(chkJubilant, 1, 0, 1, 2);
    ng->addWidget(AComboBoxJubilant, 1, 2, 1, 3);
    const QStringList months = {tr("Január"), tr("Február"), tr("Marec"), tr("Apríl"), tr("Máj"), tr("Jún"),
                                tr("Júl"), tr("August"), tr("September"), tr("Október"), tr("November"), tr("December")};
    LabelJubOd = new QLabel(tr("- dňa"), groupNar);
    LabelJubDo = new QLabel(tr("- do"), groupNar);
    AComboBoxMesOd = new TAComboBox(groupNar);
    AComboBoxMesDo = new TAComboBox(groupNar);
    AComboBoxDenOd = new TAComboBox(groupNar);
    AComboBoxDenDo = new TAComboBox(groupNar);
    for (TAComboBox *m : {AComboBoxMesOd, AComboBoxMesDo})
        m->addItems(months);
    // Both day lists start with 01 to 31; monthChanged trims them to the length of the chosen
    // month.
    for (TAComboBox *d : {AComboBoxDenOd, AComboBoxDenDo})
        for (int i = 1; i <= 31; ++i)
            d->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    ng->addWidget(LabelJubOd, 2, 1);
    ng->addWidget(AComboBoxMesOd, 2, 2);
    ng->addWidget(AComboBoxDenOd, 2, 3);
    ng->addWidget(LabelJubDo, 3, 1);
    ng->addWidget(AComboBoxMesDo, 3, 2);
    ng->addWidget(AComboBoxDenDo, 3, 3);
    chkMeniny = new QCheckBox(tr("Meniny"), groupNar);
    // Names are separated by commas; menaZMemo describes how the text is read.
    MemoMeniny = new QPlainTextEdit(groupNar);
    MemoMeniny->setTabChangesFocus(true);
    MemoMeniny->setFixedHeight(48);
    btnPrev = new QPushButton(QStringLiteral("<"), groupNar);
    btnPrev->setToolTip(tr("Deň dozadu"));
    btnToday = new QPushButton(tr("Dnes"), groupNar);
    btnToday->setToolTip(tr("Dnes"));
    btnNext = new QPushButton(QStringLiteral(">"), groupNar);
    btnNext->setToolTip(tr("Deň dopredu"));
    // The day buttons take no focus, so stepping through days leaves the cursor where it was.
    for (QPushButton *b : {btnPrev, btnToday, btnNext})
        b->setFocusPolicy(Qt::NoFocus);
    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(btnPrev);
    dayRow->addWidget(btnToday);
    dayRow->addWidget(btnNext);
    ng->addWidget(chkMeniny, 4, 0);
    ng->addLayout(dayRow, 4, 2, 1, 3);
    ng->addWidget(MemoMeniny, 5, 0, 1, 5);

    // Residences.
    auto *groupPobyt = new QGroupBox(tr("Výber pobytu v obci:"), this);
    auto *pl = new QGridLayout(groupPobyt);
    // The four top-level radios share groupPobyt as parent, so they are auto-exclusive. The radios
    // inside GroupTP and GroupPP are exclusive only among themselves, so each subgroup keeps its
    // own choice.
    rbVsetky = new QRadioButton(tr("Všetky"), groupPobyt);
    rbTpAleboPp = new QRadioButton(tr("TP alebo PP /každé RČ len raz/"), groupPobyt);
    rbTrvaly = new QRadioButton(tr("Trvalý"), groupPobyt);
    rbPrechodny = new QRadioButton(tr("Prechodný"), groupPobyt);
    pl->addWidget(rbVsetky, 0, 0);
    pl->addWidget(rbTpAleboPp, 0, 1);
    GroupTP = new QGroupBox(tr("Trvalý pobyt"), groupPobyt);
    auto *tl = new QVBoxLayout(GroupTP);
    rbTpVsetky = new QRadioButton(tr("Všetky záznamy"), GroupTP);
    rbTpBez = new QRadioButton(tr("TP bez adresy /len obec/"), GroupTP);
    rbTpAdresy = new QRadioButton(tr("TP na adresách"), GroupTP);
    for (QRadioButton *rb : {rbTpVsetky, rbTpBez, rbTpAdresy})
        tl->addWidget(rb);
    GroupPP = new QGroupBox(tr("Prechodný pobyt"), groupPobyt);
    auto *ppl = new QVBoxLayout(GroupPP);
    rbPpVsetky = new QRadioButton(tr("Všetky záznamy"), GroupPP);
    rbPpPoDobe = new QRadioButton(tr("Po dátume predpokladanej doby"), GroupPP);
    rbPpPlatne = new QRadioButton(tr("Platné prechodné pobyty"), GroupPP);
    for (QRadioButton *rb : {rbPpVsetky, rbPpPoDobe, rbPpPlatne})
        ppl->addWidget(rb);
    pl->addWidget(rbTrvaly, 1, 0);
    pl->addWidget(rbPrechodny, 1, 1);
    pl->addWidget(GroupTP, 2, 0);
    pl->addWidget(GroupPP, 2, 1);
    // These are set before the toggled connections are made, so no handler runs here; FormShow
    // calls residenceChanged itself.
    rbVsetky->setChecked(true);
    rbTpVsetky->setChecked(true);
    rbPpVsetky->setChecked(true);

    // State of the register.
    auto *groupStav = new QGroupBox(this);
    auto *sl = new QGridLayout(groupStav);
    rb_Current = new QRadioButton(tr("Aktuálny stav bežnej evidencie"), groupStav);
    rb_ByDate = new QRadioButton(tr("Stav ku dňu:"), groupStav);
    frDatumKuDnu = dateFrame(groupStav, "frDatumKuDnu");
    // Unlike the filter dates, this frame's empty test stays on, because a by-date state needs a
    // date.
    frDatumKuDnu->KalendarUp = true;
    frDatumKuDnu->SkipPrazdnyTest = false;
    sl->addWidget(rb_Current, 0, 0, 1, 2);
    sl->addWidget(rb_ByDate, 1, 0);
    sl->addWidget(frDatumKuDnu, 1, 1);
    rb_Current->setChecked(true);

    // Sort and header.
    auto *groupSort = new QGroupBox(this);
    auto *ol = new QGridLayout(groupSort);
    AComboBoxTriedenie = new TAComboBox(groupSort);
    // The index is passed to BeznEvidSql::orderBy together with the sort direction index, so the
    // item order has to match there.
    AComboBoxTriedenie->addItems({tr("Priezvisko a meno"), tr("Súpisné číslo"), tr("Ulica a orientačné číslo"), tr("Vek"),
                                  tr("Rodné číslo"), tr("Dátum narodenia"), tr("Dátum prihlásenia"),
                                  tr("Mesiac a deň narod."), tr("Meno a priezvisko")});
    AComboBoxSortType = new TAComboBox(groupSort);
    // Index 0 is descending and 1 ascending; this is passed to orderBy and stored as SpTried.
    AComboBoxSortType->addItems({tr("Zostupne"), tr("Vzostupne")});
    auto *lblSort = new QLabel(tr("Zoznam triediť podľa"), groupSort);
    lblSort->setBuddy(AComboBoxTriedenie);
    auto *lblAko = new QLabel(tr("Ako"), groupSort);
    lblAko->setBuddy(AComboBoxSortType);
    ol->addWidget(lblSort, 0, 0);
    ol->addWidget(AComboBoxTriedenie, 0, 1);
    ol->addWidget(lblAko, 0, 2);
    ol->addWidget(AComboBoxSortType, 0, 3);
    chkHlavicka = new QCheckBox(tr("Vlastná hlavička zostavy"), groupSort);
    EditDadozHlavRep = new TAEdit(groupSort);
    EditDadozHlavRep->setMaxLength(100);
    // The header is read-only until chkHlavicka is ticked; while it is unticked, the text follows
    // defaultHeader.
    EditDadozHlavRep->setReadOnly(true);
    ol->addWidget(chkHlavicka, 1, 0);
    ol->addWidget(EditDadozHlavRep, 1, 1, 1, 3);

    // Template and buttons.
    auto *groupPredloha = new QGroupBox(tr("Predloha"), this);
    auto *gl = new QHBoxLayout(groupPredloha);
    // reportName maps each radio to a template file. readSettings and writeSettings store them as
    // 0 to 3 in this order.
    rbPredlohaRC = new QRadioButton(tr("RČ"), groupPredloha);
    rbPredlohaDatNar = new QRadioButton(tr("Dátum narod."), groupPredloha);
    rbPredlohaNic = new QRadioButton(tr("Nič"), groupPredloha);
    rbPredlohaVlastna = new QRadioButton(tr("Vlastná"), groupPredloha);
    ComboBoxPredloha = new TemplateComboBox(groupPredloha);
    ComboBoxPredloha->setMinimumWidth(180);
    for (QRadioButton *rb : {rbPredlohaRC, rbPredlohaDatNar, rbPredlohaNic, rbPredlohaVlastna})
        gl->addWidget(rb);
    gl->addWidget(ComboBoxPredloha, 1);
    rbPredlohaRC->setChecked(true);

    btnSablona = new QToolButton(this);
    btnSablona->setText(tr("&Predloha"));
    btnSablona->setToolTip(tr("Upraviť predlohu..."));
    PopupMenuBtn = new QMenu(this);
    mnuUpravaSablony = PopupMenuBtn->addAction(tr("Upraviť predlohu"));
    mnuOriginal = PopupMenuBtn->addAction(tr("Obnoviť z originálu"));
    btnSablona->setMenu(PopupMenuBtn);
    // The main part of the button edits the template directly; the arrow opens the menu with the
    // restore item.
    btnSablona->setPopupMode(QToolButton::MenuButtonPopup);
    btnExport = new QPushButton(tr("&Export údajov"), this);
    btnPreview = new QPushButton(tr("&Tlačivo /ukážka/"), this);
    // The default button is not pressed by Enter on the filtered checkboxes and radios;
    // eventFilter turns that key into a focus move.
    btnPreview->setDefault(true);
    btnKoniec = new QPushButton(tr("&Koniec"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSablona);
    buttons->addStretch();
    buttons->addWidget(btnExport);
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnKoniec);

    auto *right = new QVBoxLayout;
    right->addWidget(groupNar);
    right->addWidget(groupPobyt);
    right->addWidget(groupStav);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addWidget(GroupFilter);
    columns->addLayout(right);
    auto *top = new QVBoxLayout(this);
    top->addLayout(columns);
    top->addWidget(groupSort);
    top->addWidget(groupPredloha);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Each box passes itself, so one handler, optionToggled, can find its inputs through inputsOf.
    for (QCheckBox *box : {chkDatNar, chkVek, chkPohlavie, chkDatPrihl, chkNarodnost, chkRodStav, chkDatZmRodStav,
                           chkSvojpravnost, chkTrest, chkJubilant, chkMeniny}) {
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) { optionToggled(box, on); });
    }
    // Return or Enter on these widgets moves focus forward instead of starting the preview.
    for (QWidget *w : std::initializer_list<QWidget *>{
             chkDatNar, chkVek, chkPohlavie, chkDatPrihl, chkNarodnost, chkRodStav, chkDatZmRodStav, chkSvojpravnost,
             chkTrest, chkJubVyb, chkJubilant, chkMeniny, chkHlavicka, rbSvojpravny, rbNesvojpravny, rbTrestAno,
             rbTrestNie, rbVsetky, rbTpAleboPp, rbTrvaly, rbPrechodny, rbTpVsetky, rbTpBez, rbTpAdresy, rbPpVsetky,
             rbPpPoDobe, rbPpPlatne, rb_Current, rb_ByDate, rbPredlohaRC, rbPredlohaDatNar, rbPredlohaNic,
             rbPredlohaVlastna})
        w->installEventFilter(this);
    // Only the radio being turned on calls the handler, so one change inside a group runs
    // residenceChanged once.
    for (QRadioButton *rb : {rbVsetky, rbTpAleboPp, rbTrvaly, rbPrechodny, rbTpVsetky, rbTpBez, rbTpAdresy,
                             rbPpVsetky, rbPpPoDobe, rbPpPlatne})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                residenceChanged();
        });
    // clicked is not emitted by setChecked, so FormShow calls rbKuDnu_Click itself after choosing
    // rb_Current.
    connect(rb_Current, &QRadioButton::clicked, this, &TfTlacBeznEvid::rbKuDnu_Click);
    connect(rb_ByDate, &QRadioButton::clicked, this, &TfTlacBeznEvid::rbKuDnu_Click);
    // Any edit of the state date calls closeTmp, before any temporary table is used again.
    connect(frDatumKuDnu->EditDadozDatum, &QLineEdit::textChanged, this, [this] { closeTmp(); });
    // Unticking drops the custom text back to defaultHeader. Focus goes to the header only when
    // the tick came from the user on the checkbox.
    connect(chkHlavicka, &QCheckBox::toggled, this, [this](bool on) {
        chkHlavicka->setText(on ? tr("Vlastná hlavička zost.") : tr("Vlastná hlavička zostavy"));
        EditDadozHlavRep->setReadOnly(!on);
        if (!on)
            EditDadozHlavRep->setText(defaultHeader());
        else if (chkHlavicka->hasFocus())
            EditDadozHlavRep->setFocus();
    });
    // A change of comparison repaints which month and day combos are active.
    connect(AComboBoxJubilant, &QComboBox::currentIndexChanged, this, &TfTlacBeznEvid::jubilantChanged);
    // A month change resizes the paired day list, for example to 30 items for April.
    connect(AComboBoxMesOd, &QComboBox::currentIndexChanged, this, [this] { monthChanged(AComboBoxMesOd, AComboBoxDenOd); });
    connect(AComboBoxMesDo, &QComboBox::currentIndexChanged, this, [this] { monthChanged(AComboBoxMesDo, AComboBoxDenDo); });
    for (QRadioButton *rb : {rbPredlohaRC, rbPredlohaDatNar, rbPredlohaNic, rbPredlohaVlastna})
        connect(rb, &QRadioButton::clicked, this, &TfTlacBeznEvid::CallSetReportName);
    // The template list changes the report name only when the own-template radio is selected; the
    // buttons are refreshed in every case.
    connect(ComboBoxPredloha, &QComboBox::currentIndexChanged, this, [this] {
        if (fDM && rbPredlohaVlastna->isChecked())
            fDM->sestava()->SetReportName(reportName());
        setButtons();
    });
    // -1, 0 and 1 mean previous day, today and next day in btnDayClick.
    connect(btnPrev, &QPushButton::clicked, this, [this] { btnDayClick(-1); });
    connect(btnToday, &QPushButton::clicked, this, [this] { btnDayClick(0); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnDayClick(1); });
    connect(btnPreview, &QPushButton::clicked, this, &TfTlacBeznEvid::btnPreviewClick);
    connect(btnSablona, &QToolButton::clicked, this, &TfTlacBeznEvid::mnuUpravaSablonyClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TfTlacBeznEvid::mnuUpravaSablonyClick);
    connect(mnuOriginal, &QAction::triggered, this, &TfTlacBeznEvid::mnuOriginalClick);
    connect(btnExport, &QPushButton::clicked, this, &TfTlacBeznEvid::btnExportClick);
    // reject goes through done, which drops the temporary table and saves the settings.
    connect(btnKoniec, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- entry ---------------------------------------------------------------------------------

void TfTlacBeznEvid::preset(Entry entry, const QDate &day)
{
    // For the jubilee entry only chkJubVyb is ticked, and MesId and DenId keep their values.
    Branci = entry == Entry::Branci;
    Jubilanti = entry == Entry::Jubilanti;
    MemoMeniny->clear();
    if (entry == Entry::Jubilanti) {
        chkJubVyb->setChecked(true);
        return;
    }
    // MesId and DenId are zero-based indexes into the month and day combos that FormShow later
    // selects.
    MesId = day.month() - 1;
    DenId = day.day() - 1;
    // Recruits: the birth range covers everyone turning 18 in the year of day. For day 10.05.2024
    // it is 01.01.2006 to 31.12.2006. FormShow recognises this preset by the filled start date.
    if (Branci) {
        frDatumNarod_Od->EditDadozDatum->setText(QStringLiteral("01.01.%1").arg(day.year() - 18));
        frDatumNarod_Do->EditDadozDatum->setText(QStringLiteral("31.12.%1").arg(day.year() - 18));
    }
}

void TfTlacBeznEvid::showFromMenu(Entry entry, QAction *reopenItem)
{
    // The dialog is parented to the main form, and its callback presets it with today().
    MainForm->ShowForm(new TfTlacBeznEvid(MainForm),
                       [entry](QDialog *f) { static_cast<TfTlacBeznEvid *>(f)->preset(entry, today()); }, reopenItem);
}

void TfTlacBeznEvid::showMeninyVObci(const MeninyVObci &day)
{
    // Opens the list for the day and names chosen in the main form's name-day panel. FormShow
    // ticks chkMeniny because the memo is not empty.
    MainForm->ShowForm(new TfTlacBeznEvid(MainForm), [day](QDialog *f) {
        auto *form = static_cast<TfTlacBeznEvid *>(f);
        form->DenId = day.DenId;
        form->MesId = day.MesId;
        form->MemoMeniny->setPlainText(day.MemoMeniny);
        form->Branci = false;
    });
}

void TfTlacBeznEvid::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown keeps FormShow from running again when the dialog is shown a second time.
    if (!m_shown)
        FormShow();
}

void TfTlacBeznEvid::FormShow()
{
    m_shown = true;
    // -1 means nothing is remembered, so optionToggled selects the first item when the box is
    // ticked.
    m_pohlavie = m_rodStav = -1;
    m_narodnost.clear();
    if (fDM) {
        // Address lists and template folders are filled only when fDM is present.
        frAdresa->fillLists(QString(), QString());
        // The own templates of the report folder and the shipped ones not copied there yet (a
        // template is copied on its first use).
        const QString root = fDM->sestava()->root();
        ComboBoxPredloha->setSource({LogicalPath::resolve(root, QStringLiteral("REPORT")),
                                     LogicalPath::resolve(root, QStringLiteral("DEFAULT\\REPORT"))},
                                    kTemplateMask);
    }
    frAdresa->AComboBoxCObce->setCurrentIndex(-1);
    frAdresa->AComboBoxNazUlica->setCurrentIndex(-1);
    // Selecting the month runs monthChanged first, so DenId is clamped to the trimmed list. MesId
    // 1 (February) with DenId 30 gives a 29-item list and index 28.
    AComboBoxMesOd->setCurrentIndex(qBound(0, MesId, 11));
    AComboBoxMesDo->setCurrentIndex(qBound(0, MesId, 11));
    AComboBoxDenOd->setCurrentIndex(qMin(DenId, AComboBoxDenOd->count() - 1));
    AComboBoxDenDo->setCurrentIndex(qMin(DenId, AComboBoxDenDo->count() - 1));
    AComboBoxJubilant->setCurrentIndex(0);
    // Replays optionToggled for the current state of each filter box. Unticked boxes get their
    // inputs hidden and their combos cleared before the settings are read.
    for (QCheckBox *box : {chkDatNar, chkVek, chkPohlavie, chkDatPrihl, chkNarodnost, chkRodStav, chkDatZmRodStav,
                           chkSvojpravnost, chkTrest, chkJubilant, chkMeniny})
        optionToggled(box, box->isChecked());
    frAdresa->applyStates();
    // The template choice read here does not emit clicked, so CallSetReportName below brings the
    // report name up to date.
    readSettings();
    m_busy = false;
    // The state date defaults to today. rb_Current is then set, and rbKuDnu_Click runs explicitly
    // because setChecked emits no clicked.
    frDatumKuDnu->EditDadozDatum->setText(today().toString(kDateFormat));
    rb_Current->setChecked(true);
    rbKuDnu_Click();
    // Runs explicitly so GroupTP and GroupPP get enabled from the default radios, which were set
    // before the connections existed.
    residenceChanged();
    CallSetReportName();
    const bool panel = MainForm && MainForm->iKalendar;
    // The day buttons are visible only with the main form's calendar panel. They stay disabled
    // until chkMeniny is ticked and copies the main form's states.
    for (QPushButton *b : {btnPrev, btnToday, btnNext}) {
        b->setVisible(panel);
        b->setEnabled(false);
    }
    if (!chkHlavicka->isChecked())
        EditDadozHlavRep->setText(defaultHeader());

    // Chooses the start-up preset. Non-empty names mean the name-day entry; a filled birth-date
    // start means the recruits list; chkJubVyb means jubilees; otherwise nothing is preset.
    if (!MemoMeniny->toPlainText().trimmed().isEmpty()) {
        chkMeniny->setChecked(true);
        chkMeniny->setFocus();
    } else if (!dateText(frDatumNarod_Od).isEmpty()) {
        // Recruits: men with permanent residence, an own header, and the "Miesto narodenia"
        // template. CallSetReportName is called because setChecked does not emit clicked.
        chkDatNar->setChecked(true);
        chkPohlavie->setChecked(true);
        AComboBoxPohlavie->setCurrentIndex(0);
        rbTrvaly->setChecked(true);
        chkHlavicka->setChecked(true);
        rbPredlohaVlastna->setChecked(true);
        CallSetReportName();
        EditDadozHlavRep->setText(kBranciHeader);
        // findText gives -1 when the caption is missing, and qMax turns that into the first
        // template.
        ComboBoxPredloha->setCurrentIndex(qMax(0, ComboBoxPredloha->findText(tr("Miesto narodenia"))));
        EditDadozHlavRep->setFocus();
    } else if (chkJubVyb->isChecked()) {
        // Jubilees: permanent residence, an own header, and the "Jubilanti" template chosen the
        // same way as for recruits.
        rbTrvaly->setChecked(true);
        chkHlavicka->setChecked(true);
        rbPredlohaVlastna->setChecked(true);
        CallSetReportName();
        EditDadozHlavRep->setText(tr("Zoznam jubilantov"));
        ComboBoxPredloha->setCurrentIndex(qMax(0, ComboBoxPredloha->findText(tr("Jubilanti"))));
        EditDadozHlavRep->setFocus();
    } else {
        chkDatNar->setFocus();
    }
    setButtons();
}

void TfTlacBeznEvid::done(int result)
{
    // The destructor of this local runs on every way out of done, including an exception thrown
    // below, so the main form's name-day buttons are always enabled again.
    struct Enable
    {
        ~Enable()
        {
            if (MainForm)
                MainForm->EnableMeninyButtons();
        }
    } enable;
    // closeTmp is called before the temporary table is dropped.
    closeTmp();
    // Dropping needs the connection of fDM; a dialog without it skips this step.
    if (fDM) {
        try {
            execDdl(fDM->RAConnection(), BeznEvidSql::dropTmpTable());
        } catch (const std::exception &) {
            // The table goes with the connection anyway.
        }
    }
    // A dialog that was never shown skips this, so the stored choices are not overwritten by
    // untouched defaults.
    if (m_shown)
        writeSettings();
    QDialog::done(result);
}

bool TfTlacBeznEvid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only the bare key is taken; with Shift or Ctrl the event goes on as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- option behaviour ----------------------------------------------------------------------

QList<QWidget *> TfTlacBeznEvid::inputsOf(QCheckBox *box) const
{
    // Maps each filter checkbox to the inputs painted with it. Unknown boxes, for example
    // chkJubVyb, get an empty list.
    if (box == chkDatNar)
        return {frDatumNarod_Od->EditDadozDatum, frDatumNarod_Do->EditDadozDatum};
    if (box == chkVek)
        return {EditDadozVek_Od, EditDadozVek_Do};
    if (box == chkPohlavie)
        return {AComboBoxPohlavie};
    if (box == chkDatPrihl)
        return {frDatumPrihl_Od->EditDadozDatum, frDatumPrihl_Do->EditDadozDatum};
    if (box == chkNarodnost)
        return {ComboBoxNarodnost};
    if (box == chkRodStav)
        return {AComboBoxRodStav};
    if (box == chkDatZmRodStav)
        return {frDatumZmRS_Od->EditDadozDatum, frDatumZmRS_Do->EditDadozDatum};
    if (box == chkSvojpravnost)
        return {rbSvojpravny, rbNesvojpravny};
    if (box == chkTrest)
        return {rbTrestAno, rbTrestNie};
    if (box == chkJubilant)
        return {AComboBoxJubilant, AComboBoxMesOd, AComboBoxDenOd, AComboBoxMesDo, AComboBoxDenDo};
    if (box == chkMeniny)
        return {MemoMeniny};
    return {};
}

void TfTlacBeznEvid::optionToggled(QCheckBox *box, bool on)
{
    // A ticked filter shows its caption in bold, which marks it as active.
    QFont font = box->font();
    font.setBold(on);
    box->setFont(font);
    for (QWidget *input : inputsOf(box))
        paintInput(input, on);

    // Unticking stores the current index and clears the combo, so VycistiFilter and statement see
    // no value. Re-ticking brings it back. For example, with "žena" picked and the box unticked,
    // m_pohlavie becomes 1 and the index -1; ticking again selects index 1.
    auto remember = [on](TAComboBox *list, int &memory) {
        if (on) {
            list->setCurrentIndex(memory < 0 ? 0 : memory);
        } else if (list->currentIndex() >= 0) {
            memory = list->currentIndex();
            list->setCurrentIndex(-1);
        }
    };
    if (box == chkPohlavie)
        remember(AComboBoxPohlavie, m_pohlavie);
    else if (box == chkRodStav)
        remember(AComboBoxRodStav, m_rodStav);
    else if (box == chkNarodnost) {
        // Nationality does the same with text; with nothing remembered, "slovenská" is filled in.
        if (on) {
            ComboBoxNarodnost->setEditText(m_narodnost.isEmpty() ? tr("slovenská") : m_narodnost);
        } else {
            if (!ComboBoxNarodnost->currentText().isEmpty())
                m_narodnost = ComboBoxNarodnost->currentText();
            ComboBoxNarodnost->setCurrentIndex(-1);
            ComboBoxNarodnost->setEditText(QString());
        }
    } else if (box == chkDatZmRodStav) {
        // When ticked, the caption is shortened; the text is also the key under which
        // rbKuDnu_Click remembers the tick.
        box->setText(on ? tr("Dátum zmeny rod. stavu") : tr("Dátum zmeny rodinného stavu"));
    } else if (box == chkJubilant) {
        jubilantChanged();
    } else if (box == chkMeniny) {
        meninyToggled(on);
    }
    // Birth date and age exclude each other, and so do birthdays and name days. Unticking the
    // other box runs optionToggled again for it with off.
    if (on) {
        if (box == chkDatNar)
            chkVek->setChecked(false);
        else if (box == chkVek)
            chkDatNar->setChecked(false);
        else if (box == chkJubilant)
            chkMeniny->setChecked(false);
        else if (box == chkMeniny)
            chkJubilant->setChecked(false);
        // Focus moves into the first input only when the checkbox itself had focus, that is, when
        // the user ticked it.
        if (box->hasFocus() && !inputsOf(box).isEmpty())
            inputsOf(box).first()->setFocus();
    }
}

void TfTlacBeznEvid::jubilantChanged()
{
    const bool on = chkJubilant->isChecked();
    const int c = AComboBoxJubilant->currentIndex();
    // The "from" pair serves equal, at-least and interval; the "to" pair serves at-most and
    // interval. Unticked, both are off.
    const bool from = on && (c == 0 || c == 1 || c == 3);
    const bool to = on && (c == 2 || c == 3);
    paintInput(AComboBoxMesOd, from);
    paintInput(AComboBoxDenOd, from);
    paintInput(AComboBoxMesDo, to);
    paintInput(AComboBoxDenDo, to);
    // For example, index 1 labels the first row "- od" and index 2 labels it "- do", while its
    // inputs stay off.
    LabelJubOd->setText(c == 1 || c == 3 ? tr("- od") : c == 2 ? tr("- do") : tr("- dňa"));
    LabelJubDo->setText(tr("- do"));
}

// February counts 29 days so 29 February birthdays can be chosen. Any value outside 1 to 12, such
// as 0 for no month, gives 31.
int TfTlacBeznEvid::dniVMesiaci(int month)
{
    switch (month) {
    case 2: return 29;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

void TfTlacBeznEvid::monthChanged(TAComboBox *month, TAComboBox *day)
{
    // An unselected month (-1) gives month 0 and thus 31 days.
    const int days = dniVMesiaci(month->currentIndex() + 1);
    const int selected = day->currentIndex();
    // Signals of the day combo are blocked while items are removed and added.
    const QSignalBlocker block(day);
    while (day->count() > days)
        day->removeItem(day->count() - 1);
    while (day->count() < days)
        day->addItem(QStringLiteral("%1").arg(day->count() + 1, 2, 10, QLatin1Char('0')));
    // An empty selection stays empty; otherwise it is clamped. Day 31 (index 30) becomes index 29
    // when April is chosen.
    day->setCurrentIndex(selected < 0 ? -1 : qMin(selected, days - 1));
}

// Keeps the residence subgroups, the address filters and the default header in step with the
// residence radios.
void TfTlacBeznEvid::residenceChanged()
{
    GroupTP->setEnabled(rbTrvaly->isChecked());
    GroupPP->setEnabled(rbPrechodny->isChecked());
    // Address filters do not apply to "TP or PP" or to permanent residence without an address.
    const bool noAddress = rbTpAleboPp->isChecked() || (rbTrvaly->isChecked() && rbTpBez->isChecked());
    auto &ticks = rememberedTicks();
    const QList<QCheckBox *> address = {chkCastiObce, chkKataster, chkSupisne, chkUlice, chkOrient};
    if (noAddress) {
        // An enabled chkCastiObce marks the first disabling. Ticks are saved only then, so a
        // repeated call does not overwrite them with false.
        if (chkCastiObce->isEnabled()) {
            for (QCheckBox *box : address) {
                ticks.insert(box->text(), box->isChecked());
                box->setChecked(false);
            }
        }
        for (QCheckBox *box : address)
            box->setEnabled(false);
    } else if (!chkCastiObce->isEnabled()) {
        // The cadastral box stays off while a past date is chosen, because rbKuDnu_Click has taken
        // it away.
        for (QCheckBox *box : {chkCastiObce, chkSupisne, chkUlice})
            box->setEnabled(true);
        chkKataster->setEnabled(!byDate());
        for (QCheckBox *box : address)
            if (box != chkKataster || !byDate())
                box->setChecked(ticks.value(box->text(), false));
        // The orientation number is usable only together with the street filter.
        chkOrient->setEnabled(chkUlice->isChecked());
    }
    // A header the user has not taken over follows the residence text.
    if (!chkHlavicka->isChecked())
        EditDadozHlavRep->setText(defaultHeader());
    closeTmp();
}

void TfTlacBeznEvid::rbKuDnu_Click()
{
    // The past-date state unticks and disables five filters and saves their ticks; the current
    // state brings them back.
    const bool on = byDate();
    TEditDadoz *edit = frDatumKuDnu->EditDadozDatum;
    paintInput(edit, on);
    edit->setButtonVisible(on);
    auto &ticks = rememberedTicks();
    const QList<QCheckBox *> lacking = {chkRodStav, chkDatZmRodStav, chkSvojpravnost, chkTrest, chkKataster};
    if (on) {
        // An enabled chkRodStav marks the first switch to a past date, so the saved ticks are not
        // overwritten by a second call.
        if (chkRodStav->isEnabled()) {
            for (QCheckBox *box : lacking) {
                // chkKataster may already be disabled by residenceChanged; its earlier saved tick
                // is then kept.
                if (box->isEnabled())
                    ticks.insert(box->text(), box->isChecked());
                box->setChecked(false);
                box->setEnabled(false);
            }
        }
    } else if (!chkRodStav->isEnabled()) {
        // With address filters off, the cadastral box is left for residenceChanged to restore.
        const bool addressOn = chkCastiObce->isEnabled();
        for (QCheckBox *box : lacking) {
            if (box == chkKataster && !addressOn)
                continue;
            box->setEnabled(true);
            box->setChecked(ticks.value(box->text(), false));
        }
    }
    closeTmp();
    // Called directly from FormShow there is no sender, so focus is left alone.
    if (auto *rb = qobject_cast<QRadioButton *>(sender()))
        rb->setFocus();
}

void TfTlacBeznEvid::meninyToggled(bool on)
{
    // Without the calendar panel the day buttons are hidden and nothing is done.
    if (!MainForm || !MainForm->iKalendar)
        return;
    // When ticked, the main form's buttons are enabled only long enough to copy their states, then
    // disabled again.
    if (on) {
        MainForm->EnableMeninyButtons();
        copyDayButtons();
        MainForm->DisableMeninyButtons();
    } else {
        // When unticked, the main form's button states are copied as they stand.
        copyDayButtons();
    }
}

void TfTlacBeznEvid::copyDayButtons()
{
    btnPrev->setEnabled(MainForm->btnPrev->isEnabled());
    btnToday->setEnabled(MainForm->btnToday->isEnabled());
    btnNext->setEnabled(MainForm->btnNext->isEnabled());
}

// Steps the main form's name-day panel and takes its names into the memo. direction -1 is previous
// day, 1 next day and 0 today.
void TfTlacBeznEvid::btnDayClick(int direction)
{
    if (!MainForm || !MainForm->meniny)
        return;
    // The main form's buttons are enabled for the step and disabled again at the end, as in
    // meninyToggled.
    MainForm->EnableMeninyButtons();
    if (direction < 0)
        MainForm->btnPrevClick();
    else if (direction > 0)
        MainForm->btnNextClick();
    else
        MainForm->meniny->btnTodayClick();
    copyDayButtons();
    QString names;
    MainForm->GetMeniny(names);
    // Line breaks are removed from the names before they go into the memo.
    MemoMeniny->setPlainText(ZqFunctions::ZrusCRLF(names).trimmed());
    MainForm->DisableMeninyButtons();
}

// ---- checks --------------------------------------------------------------------------------

void TfTlacBeznEvid::VycistiFilter()
{
    // Unticking disables the inputs, so if focus is in one of them it is moved to the checkbox
    // first.
    auto untick = [](QCheckBox *box, const QList<QWidget *> &inputs) {
        for (QWidget *w : inputs)
            if (w->hasFocus())
                box->setFocus();
        box->setChecked(false);
    };
    // A range filter counts as empty only when both ends are blank; one filled end is an
    // open-ended range.
    auto bothEmpty = [](const QString &a, const QString &b) { return a.trimmed().isEmpty() && b.trimmed().isEmpty(); };
    if (chkDatNar->isChecked() && bothEmpty(dateText(frDatumNarod_Od), dateText(frDatumNarod_Do)))
        untick(chkDatNar, inputsOf(chkDatNar));
    if (chkVek->isChecked() && bothEmpty(EditDadozVek_Od->text(), EditDadozVek_Do->text()))
        untick(chkVek, inputsOf(chkVek));
    // Gender is unticked without the focus step.
    if (chkPohlavie->isChecked() && AComboBoxPohlavie->currentIndex() < 0)
        chkPohlavie->setChecked(false);
    if (chkKataster->isChecked() && EditDadozKUId->text().trimmed().isEmpty())
        untick(chkKataster, {EditDadozKUId});
    // The address frame unticks its own empty filters.
    frAdresa->untickEmpty();
    if (chkDatPrihl->isChecked() && bothEmpty(dateText(frDatumPrihl_Od), dateText(frDatumPrihl_Do)))
        untick(chkDatPrihl, inputsOf(chkDatPrihl));
    if (chkNarodnost->isChecked() && ComboBoxNarodnost->currentText().trimmed().isEmpty())
        untick(chkNarodnost, inputsOf(chkNarodnost));
    if (chkRodStav->isChecked() && AComboBoxRodStav->currentIndex() < 0)
        untick(chkRodStav, inputsOf(chkRodStav));
    if (chkDatZmRodStav->isChecked() && bothEmpty(dateText(frDatumZmRS_Od), dateText(frDatumZmRS_Do)))
        untick(chkDatZmRodStav, inputsOf(chkDatZmRodStav));
    if (chkSvojpravnost->isChecked() && !rbSvojpravny->isChecked() && !rbNesvojpravny->isChecked())
        untick(chkSvojpravnost, inputsOf(chkSvojpravnost));
    if (chkTrest->isChecked() && !rbTrestAno->isChecked() && !rbTrestNie->isChecked())
        untick(chkTrest, inputsOf(chkTrest));
    if (chkJubilant->isChecked()
        && (AComboBoxMesOd->currentIndex() < 0 || AComboBoxDenOd->currentIndex() < 0
            || AComboBoxMesDo->currentIndex() < 0 || AComboBoxDenDo->currentIndex() < 0))
        untick(chkJubilant, inputsOf(chkJubilant));
    // A memo with no names is cleared too. ", ," gives an empty list in menaZMemo and is removed
    // this way.
    if (chkMeniny->isChecked() && menaZMemo(MemoMeniny->toPlainText()).isEmpty()) {
        MemoMeniny->clear();
        untick(chkMeniny, inputsOf(chkMeniny));
    }
}

// Each non-empty end is checked by its frame first; a stop from the frame ends the check with
// false. Then a reversed range is rejected: 10.05.2000 to 01.05.2000 gives daysTo -9 and an error,
// while equal dates pass.
bool TfTlacBeznEvid::dateInterval(TfrDatum *from, TfrDatum *to, const QString &message)
{
    bool stop = false;
    for (TfrDatum *f : {from, to}) {
        if (!dateText(f).isEmpty()) {
            f->TestDatum(stop, f->EditDadozDatum);
            if (stop)
                return false;
        }
    }
    const QDate a = parseDate(dateText(from)), b = parseDate(dateText(to));
    if (a.isValid() && b.isValid() && a.daysTo(b) < 0) {
        from->EditDadozDatum->setFocus();
        DialogService::instance().error(from->window(), tr("Chyba"), message);
        from->EditDadozDatum->setFocus();
        return false;
    }
    return true;
}

bool TfTlacBeznEvid::KontrolaFiltra()
{
    // Focus is set before and after the message so it returns to the faulty field once the dialog
    // closes.
    auto fail = [this](QWidget *focus, const QString &message) {
        focus->setFocus();
        DialogService::instance().error(this, tr("Chyba"), message);
        focus->setFocus();
        return false;
    };
    if (chkDatNar->isChecked()
        && !dateInterval(frDatumNarod_Od, frDatumNarod_Do, tr("Zle nastavený interval dátumu narodenia")))
        return false;
    // Ages are compared only when both ends are filled. 65 to 60 fails; 60 alone passes.
    if (chkVek->isChecked()) {
        const QString a = EditDadozVek_Od->text().trimmed(), b = EditDadozVek_Do->text().trimmed();
        if (!a.isEmpty() && !b.isEmpty() && b.toInt() < a.toInt())
            return fail(EditDadozVek_Od, tr("Zle nastavený interval pre vek obyvateľov"));
    }
    if (chkKataster->isChecked() && !TestEditDadozKUId())
        return false;
    // The cadastral area passed above; the frame checks the house and orientation numbers.
    if (!frAdresa->check(KatUzCheck::NeplatnePreObec))
        return false;
    if (chkDatPrihl->isChecked()
        && !dateInterval(frDatumPrihl_Od, frDatumPrihl_Do, tr("Zle nastavený interval dátumu prihlásenia")))
        return false;
    if (chkDatZmRodStav->isChecked()
        && !dateInterval(frDatumZmRS_Od, frDatumZmRS_Do, tr("Zle nastavený interval pre dátum zmeny rodinného stavu ")))
        return false;
    // Only the interval needs an order check. Months are compared by index, and days only within
    // one month. 20 March to 10 March fails; 20 March to 10 April passes. A range over the year's
    // end, such as December to January, is rejected.
    if (chkJubilant->isChecked() && AComboBoxJubilant->currentIndex() == 3) {
        if (AComboBoxMesDo->currentIndex() < AComboBoxMesOd->currentIndex())
            return fail(chkJubilant, tr("Zle nastavený výber mesiacov pre jubilantov"));
        if (AComboBoxMesDo->currentIndex() == AComboBoxMesOd->currentIndex()
            && AComboBoxDenDo->currentIndex() < AComboBoxDenOd->currentIndex())
            return fail(chkJubilant, tr("Zle nastavený výber dní pre jubilantov"));
    }
    // The state date is tested only when a past date is chosen; in the current state it is not
    // used.
    if (byDate()) {
        bool stop = false;
        frDatumKuDnu->TestDatumIsOK(stop, frDatumKuDnu->EditDadozDatum);
        if (stop)
            return false;
    }
    return true;
}

bool TfTlacBeznEvid::TestEditDadozKUId()
{
    // A disabled or empty cadastral field passes. A failure thrown by KatUzCheck::test is shown
    // and counts as invalid.
    if (!EditDadozKUId->isEnabled() || EditDadozKUId->text().trimmed().isEmpty())
        return true;
    try {
        return KatUzCheck::test(this, EditDadozKUId, KatUzCheck::NeplatnePreObec);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
}

// ---- statement -----------------------------------------------------------------------------

QStringList TfTlacBeznEvid::menaZMemo(const QString &text)
{
    // The memo's text trimmed, one leading and one trailing comma taken away, line breaks made
    // blanks, then blanks and apostrophes dropped: the commas alone separate the names, so names
    // on separate lines without a comma run together into one.
    QString memo = text.trimmed();
    // Only one comma is taken from each end, so ",,Ján" still starts with an empty name.
    if (memo.startsWith(QLatin1Char(',')))
        memo.remove(0, 1);
    if (memo.endsWith(QLatin1Char(',')))
        memo.chop(1);
    memo = ZqFunctions::ZrusCRLF(memo);
    memo.remove(QLatin1Char(' '));
    memo.remove(QLatin1Char('\''));
    // split keeps empty parts, so "Ján,,Mária" gives three items, the middle one empty.
    return memo.isEmpty() ? QStringList() : memo.split(QLatin1Char(','));
}

// Anything but the three named radios falls back to all residences.
int TfTlacBeznEvid::residence() const
{
    if (rbTpAleboPp->isChecked())
        return BeznEvidSql::TpAleboPp;
    if (rbTrvaly->isChecked())
        return BeznEvidSql::Trvaly;
    if (rbPrechodny->isChecked())
        return BeznEvidSql::Prechodny;
    return BeznEvidSql::Vsetky;
}

bool TfTlacBeznEvid::byDate() const
{
    return rb_ByDate->isChecked();
}

QDate TfTlacBeznEvid::stateDate() const
{
    // An unparsable date gives an invalid QDate. PripravSestavu reaches this only after
    // KontrolaFiltra has tested the date.
    return byDate() ? parseDate(dateText(frDatumKuDnu)) : today();
}

// Collects conditions joined by AND. Every value typed by the user is bound by name in bound,
// while the column names are fixed literals. The result is the base select for the residence and
// state, the WHERE line, and the ordering.
QString TfTlacBeznEvid::statement(QVariantMap &bound) const
{
    QStringList where;
    // Placeholders are the column name plus Od or Do. DatNar gives "DatNar >= :DatNarOd" bound to
    // the start date. Each end is added only if it parses, so either end can stay open.
    auto dates = [&](QCheckBox *box, const QString &column, TfrDatum *from, TfrDatum *to) {
        if (!box->isChecked())
            return;
        const QDate a = parseDate(dateText(from)), b = parseDate(dateText(to));
        if (a.isValid()) {
            where << column + QStringLiteral(" >= :") + column + QStringLiteral("Od");
            bound.insert(QLatin1Char(':') + column + QStringLiteral("Od"), a);
        }
        if (b.isValid()) {
            where << column + QStringLiteral(" <= :") + column + QStringLiteral("Do");
            bound.insert(QLatin1Char(':') + column + QStringLiteral("Do"), b);
        }
    };
    dates(chkDatNar, QStringLiteral("DatNar"), frDatumNarod_Od, frDatumNarod_Do);
    // Empty age ends add nothing; the validator has already limited the text to digits.
    if (chkVek->isChecked()) {
        if (!EditDadozVek_Od->text().trimmed().isEmpty()) {
            where << QStringLiteral("Vek >= :VekOd");
            bound.insert(QStringLiteral(":VekOd"), EditDadozVek_Od->text().trimmed().toInt());
        }
        if (!EditDadozVek_Do->text().trimmed().isEmpty()) {
            where << QStringLiteral("Vek <= :VekDo");
            bound.insert(QStringLiteral(":VekDo"), EditDadozVek_Do->text().trimmed().toInt());
        }
    }
    if (chkPohlavie->isChecked() && AComboBoxPohlavie->currentIndex() >= 0) {
        where << QStringLiteral("Pohlavie = :Pohlavie");
        // Index 0 (muž) binds "M", and index 1 (žena) binds "Z".
        bound.insert(QStringLiteral(":Pohlavie"), AComboBoxPohlavie->currentIndex() == 0 ? QStringLiteral("M") : QStringLiteral("Z"));
    }
    where << frAdresa->conditions(bound);
    dates(chkDatPrihl, QStringLiteral("DatPrihl"), frDatumPrihl_Od, frDatumPrihl_Do);
    // Both sides are lower-cased, so the case of the typed text does not matter.
    if (chkNarodnost->isChecked() && !ComboBoxNarodnost->currentText().trimmed().isEmpty()) {
        where << QStringLiteral("lower(lindar_txt(Narodnost)) = lower(:Narodnost)");
        bound.insert(QStringLiteral(":Narodnost"), ComboBoxNarodnost->currentText().trimmed());
    }
    // For example "rozvedený(á)" at index 3 binds "3".
    if (chkRodStav->isChecked() && AComboBoxRodStav->currentIndex() >= 0) {
        where << QStringLiteral("lindar_txt(RodStav) = :RodStav");
        bound.insert(QStringLiteral(":RodStav"), QString::number(AComboBoxRodStav->currentIndex()));
    }
    dates(chkDatZmRodStav, QStringLiteral("DatZmRodStav"), frDatumZmRS_Od, frDatumZmRS_Do);
    // The radios of the pair are mutually exclusive, so one branch is taken.
    if (chkSvojpravnost->isChecked() && (rbSvojpravny->isChecked() || rbNesvojpravny->isChecked()))
        where << (rbSvojpravny->isChecked() ? QStringLiteral("Svojpravny IS TRUE") : QStringLiteral("Svojpravny IS FALSE"));
    // "Áno" means Trest above zero, and "Nie" means Trest below 1.
    if (chkTrest->isChecked() && (rbTrestAno->isChecked() || rbTrestNie->isChecked()))
        where << (rbTrestAno->isChecked() ? QStringLiteral("Trest > 0") : QStringLiteral("Trest < 1"));
    // The age is measured by birth year alone, against the state date's year. For 2024: births in
    // 1964, 1959, 1954 and 1949, plus all births in 1944 or earlier.
    if (chkJubVyb->isChecked()) {
        const int y = stateDate().year();
        where << QStringLiteral("(:JubRok - year(DatNar) IN (60, 65, 70, 75) OR year(DatNar) <= :JubRok80)");
        bound.insert(QStringLiteral(":JubRok"), y);
        bound.insert(QStringLiteral(":JubRok80"), y - 80);
    }
    if (chkJubilant->isChecked()) {
        // Month and day as one position in the year: 15 March before 1 April.
        const QString day = QStringLiteral("(month(DatNar) * 100 + dayofmonth(DatNar))");
        // For 15 March: (2 + 1) * 100 + 14 + 1 = 315. 1 April gives 401, so the numbers order like
        // dates within a year.
        const int from = (AComboBoxMesOd->currentIndex() + 1) * 100 + AComboBoxDenOd->currentIndex() + 1;
        const int to = (AComboBoxMesDo->currentIndex() + 1) * 100 + AComboBoxDenDo->currentIndex() + 1;
        // The at-most case uses the "to" combos, which jubilantChanged makes active for it.
        switch (AComboBoxJubilant->currentIndex()) {
        case 0:
            where << day + QStringLiteral(" = :NarOd");
            bound.insert(QStringLiteral(":NarOd"), from);
            break;
        case 1:
            where << day + QStringLiteral(" >= :NarOd");
            bound.insert(QStringLiteral(":NarOd"), from);
            break;
        case 2:
            where << day + QStringLiteral(" <= :NarDo");
            bound.insert(QStringLiteral(":NarDo"), to);
            break;
        default:
            where << day + QStringLiteral(" BETWEEN :NarOd AND :NarDo");
            bound.insert(QStringLiteral(":NarOd"), from);
            bound.insert(QStringLiteral(":NarDo"), to);
            break;
        }
    }
    if (chkMeniny->isChecked()) {
        const QStringList names = menaZMemo(MemoMeniny->toPlainText());
        if (!names.isEmpty()) {
            // One bound text, the names separated by line breaks.
            where << QStringLiteral("lower(lindar_txt(Meno)) = ANY (string_to_array(lower(:Meniny), E'\\n'))");
            // The SQL splits the text at line breaks, and both sides are lower-cased. An empty
            // name from a double comma stays in the list as an empty item.
            bound.insert(QStringLiteral(":Meniny"), names.join(QLatin1Char('\n')));
        }
    }
    // "All records" adds nothing. "On addresses" uses IS NOT TRUE, so a null TP_Bez also counts as
    // having an address.
    if (rbTrvaly->isChecked()) {
        if (rbTpBez->isChecked())
            where << QStringLiteral("TP_Bez IS TRUE");
        else if (rbTpAdresy->isChecked())
            where << QStringLiteral("TP_Bez IS NOT TRUE");
    }
    if (rbPrechodny->isChecked() && !rbPpVsetky->isChecked()) {
        const bool expired = rbPpPoDobe->isChecked();
        // With a past date, validity compares PP_Do with the state date; in the current state the
        // Nepl flag decides.
        if (byDate()) {
            where << (expired ? QStringLiteral("PP_Do < :Datum") : QStringLiteral("PP_Do >= :Datum"));
            bound.insert(QStringLiteral(":Datum"), stateDate());
        } else {
            where << (expired ? QStringLiteral("Nepl IS TRUE") : QStringLiteral("Nepl IS FALSE"));
        }
    }
    // With no conditions the WHERE line is left empty.
    const QString whereLine = where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
    // The sort also depends on whether fDM marks flat numbers as numeric.
    return BeznEvidSql::baseSelect(residence(), byDate()) + QLatin1Char('\n') + whereLine + QLatin1Char('\n')
        + BeznEvidSql::orderBy(AComboBoxTriedenie->currentIndex(), AComboBoxSortType->currentIndex(),
                               fDM && fDM->BytAkoCislo);
}

bool TfTlacBeznEvid::buildTmpTable()
{
    // A progress window without a stop button, because the build cannot be interrupted here.
    TfPracujem progress(this);
    progress.setWindowTitle(tr("Informácia"));
    progress.btnStop->setEnabled(false);
    progress.btnStop->hide();
    progress.lblPopis = tr("Prípravujem dočasnú tabuľku");
    progress.KresliLabel();
    try {
        WaitCursor wait;
        const QSqlDatabase db = fDM->RAConnection();
        // Any earlier table is dropped first, so the create starts from an empty slot.
        execDdl(db, BeznEvidSql::dropTmpTable());
        // Run as a whole-result read (its settings, the sort of the register in memory); the
        // statement makes the table and returns no rows.
        PgRows::query(db, BeznEvidSql::createTmpTable(residence()), {{QStringLiteral(":Datum"), stateDate()}});
    } catch (const std::exception &e) {
        progress.hide();
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    // Only a successful build sets m_tmpCurrent and counts the build; a failure leaves both
    // unchanged.
    progress.hide();
    m_tmpCurrent = true;
    ++m_tmpBuilds;
    return true;
}

// ---- templates and actions -----------------------------------------------------------------

QString TfTlacBeznEvid::defaultHeader() const
{
    // The default header follows the residence choice; the residence handler and the header toggle
    // both use it.
    switch (residence()) {
    case BeznEvidSql::TpAleboPp: return tr("Zoznam obyvateľov prihlásených na trvalý alebo prechodný pobyt");
    case BeznEvidSql::Trvaly: return tr("Zoznam obyvateľov prihlásených na trvalý pobyt v obci");
    case BeznEvidSql::Prechodny: return tr("Zoznam obyvateľov prihlásených na prechodný pobyt v obci");
    default: return tr("Zoznam obyvateľov prihlásených na pobyt v obci");
    }
}

QString TfTlacBeznEvid::reportName() const
{
    if (rbPredlohaDatNar->isChecked())
        return QStringLiteral("REPORT\\zozn-obyv-datnar.pts");
    if (rbPredlohaNic->isChecked())
        return QStringLiteral("REPORT\\zozn-obyv-nic.pts");
    // An own template with no file gives an empty name, which disables the restore item in
    // setButtons.
    if (rbPredlohaVlastna->isChecked())
        return ComboBoxPredloha->currentFileName().isEmpty() ? QString()
                                                             : QStringLiteral("REPORT\\") + ComboBoxPredloha->currentFileName();
    return QStringLiteral("REPORT\\zozn-obyv-rc.pts");
}

void TfTlacBeznEvid::CallSetReportName()
{
    if (rbPredlohaVlastna->isChecked()) {
        // An empty list gets two built-in templates. Signals are blocked so the index handler does
        // not run halfway through filling.
        if (ComboBoxPredloha->count() == 0) {
            const QSignalBlocker block(ComboBoxPredloha);
            ComboBoxPredloha->addItem(tr("Miesto narodenia"), kUziv1);
            ComboBoxPredloha->addItem(tr("Jubilanti"), kUziv2);
        }
        if (ComboBoxPredloha->currentIndex() < 0)
            ComboBoxPredloha->setCurrentIndex(0);
    }
    // The list is usable only for own templates; the name is pushed to the report whenever fDM
    // exists.
    ComboBoxPredloha->setEnabled(rbPredlohaVlastna->isChecked());
    if (fDM)
        fDM->sestava()->SetReportName(reportName());
    setButtons();
}

void TfTlacBeznEvid::setButtons()
{
    const QString name = reportName();
    mnuOriginal->setEnabled(fDM && !name.isEmpty()
                            && QFileInfo::exists(LogicalPath::resolve(fDM->sestava()->root(),
                                                                      QStringLiteral("DEFAULT\\") + name)));
    btnPreview->setEnabled(true);
    // Editing needs the template right and a power user, and for own templates a selected entry.
    const bool edit = MainForm && MainForm->Predlohy && MainForm->User_isPower
                      && (!rbPredlohaVlastna->isChecked() || ComboBoxPredloha->currentIndex() >= 0);
    btnSablona->setEnabled(edit);
    mnuUpravaSablony->setEnabled(edit);
}

void TfTlacBeznEvid::readSettings()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    // The template choice is restored only outside the recruits and jubilee presets, which
    // FormShow sets itself.
    if (!Branci && !Jubilanti) {
        const int predloha = ini.intValue(kSection, QStringLiteral("Predloha"), 0);
        QList<QRadioButton *> radios = {rbPredlohaRC, rbPredlohaDatNar, rbPredlohaNic, rbPredlohaVlastna};
        // An out-of-range stored value falls back to the RČ template.
        radios.value(predloha, rbPredlohaRC)->setChecked(true);
        if (predloha == 3) {
            QString file = ini.value(kSection, QStringLiteral("VlPredloha"));
            // Only the file name after the last backslash is kept: "report\zozn-obyv-uziv1.pts"
            // becomes "zozn-obyv-uziv1.pts". If it is not in the list, CallSetReportName selects
            // the first entry.
            file = file.mid(file.lastIndexOf(QLatin1Char('\\')) + 1);
            if (!ComboBoxPredloha->selectFileName(file))
                CallSetReportName();
        }
    }
    const int triedenie = ini.intValue(kSection, QStringLiteral("Triedenie"), 0);
    const int spTried = ini.intValue(kSection, QStringLiteral("SpTried"), 0);
    // A stored index outside the list leaves the combo unselected.
    AComboBoxTriedenie->setCurrentIndex(triedenie >= 0 && triedenie < AComboBoxTriedenie->count() ? triedenie : -1);
    AComboBoxSortType->setCurrentIndex(spTried >= 0 && spTried < AComboBoxSortType->count() ? spTried : -1);
}

void TfTlacBeznEvid::writeSettings()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    if (!Branci && !Jubilanti) {
        // Encodes the radios as 0 to 3 in the order readSettings decodes them.
        const int predloha = rbPredlohaDatNar->isChecked() ? 1 : rbPredlohaNic->isChecked() ? 2
                             : rbPredlohaVlastna->isChecked() ? 3 : 0;
        ini.setInt(kSection, QStringLiteral("Predloha"), predloha);
        // Stored with a "report\" prefix, which readSettings strips again.
        if (predloha == 3 && ComboBoxPredloha->currentIndex() >= 0)
            ini.setValue(kSection, QStringLiteral("VlPredloha"), QStringLiteral("report\\") + ComboBoxPredloha->currentFileName());
    }
    // -1 is stored as is for an empty selection, and readSettings maps it back to none.
    ini.setInt(kSection, QStringLiteral("Triedenie"), AComboBoxTriedenie->currentIndex());
    ini.setInt(kSection, QStringLiteral("SpTried"), AComboBoxSortType->currentIndex());
    UnsavedSettings::save(ini, this);
}

bool TfTlacBeznEvid::PripravSestavu()
{
    // Assumes fDM is set. The data source, background and parameters are reset before the new run.
    Sestava &s = *fDM->sestava();
    s.SetDataSource(nullptr);
    s.SetBackground(QString());
    s.Parametry.clear();
    CallSetReportName();
    s.SetSestavaStandardParam({fDM->DetailStatut, fDM->DetailNazov});
    // The own parameters are the header first, then the state date in dd.MM.yyyy.
    s.Parametry << EditDadozHlavRep->text().trimmed() << stateDate().toString(kDateFormat);

    // Empty filters are unticked before checking, so they neither fail the check nor enter the
    // statement.
    VycistiFilter();
    if (!KontrolaFiltra())
        return false;
    // The temporary table is built only for a past date, and only when the last one is no longer
    // current.
    if (byDate() && !m_tmpCurrent && !buildTmpTable())
        return false;
    QVariantMap bound;
    // The statement is kept in m_statement as well as passed to the report data.
    m_statement = statement(bound);
    try {
        WaitCursor wait;
        s.SetDataSource(ReportData::fromSql(fDM->RAConnection(), m_statement, bound));
    } catch (const ReportError &e) {
        DialogService::instance().error(this, tr("Chyba"), e.message());
        return false;
    } catch (const std::exception &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    return true;
}

// Releases the report's data source; guarded calls this after each action.
void TfTlacBeznEvid::closeQuery()
{
    if (fDM)
        fDM->sestava()->SetDataSource(nullptr);
}

template <class Action> void TfTlacBeznEvid::guarded(Action action)
{
    // m_busy stops a second action, for example a click during a running preview, from starting
    // inside the first.
    if (m_busy)
        return;
    m_busy = true;
    // The destructor clears the flag and releases the data source on every exit from action,
    // including an exception.
    struct Release
    {
        TfTlacBeznEvid *form;
        ~Release()
        {
            form->m_busy = false;
            form->closeQuery();
        }
    } release{this};
    action();
}

void TfTlacBeznEvid::btnPreviewClick()
{
    guarded([this] {
        if (!PripravSestavu())
            return;
        // An empty result gives a message instead of an empty preview.
        if (fDM->sestava()->dataSource()->rowCount() == 0) {
            DialogService::instance().information(this, tr("Informácia"), tr("Zoznam je prázdny"));
            return;
        }
        fDM->sestava()->PreviewWhere(this);
    });
}

void TfTlacBeznEvid::mnuUpravaSablonyClick()
{
    // Returns at once when setButtons has disabled editing.
    if (!btnSablona->isEnabled())
        return;
    guarded([this] {
        if (PripravSestavu())
            fDM->sestava()->EditWhere(this);
    });
}

void TfTlacBeznEvid::mnuOriginalClick()
{
    if (!mnuOriginal->isEnabled())
        return;
    guarded([this] {
        // The report name is refreshed first, so the restore works on the current template without
        // preparing any data.
        CallSetReportName();
        fDM->sestava()->ObnovaSestava(this);
    });
}

void TfTlacBeznEvid::btnExportClick()
{
    guarded([this] {
        if (!PripravSestavu())
            return;
        const auto data = fDM->sestava()->dataSource();
        if (data->rowCount() == 0) {
            DialogService::instance().information(this, tr("Informácia"), tr("Zoznam je prázdny"));
            return;
        }
        // The wizard is placed by the main form, named "Obyvatelia", and given the report's data
        // source before it runs modally.
        TfExportWizard wizard(this);
        if (MainForm)
            MainForm->SetPosition(&wizard);
        wizard.fName = QStringLiteral("Obyvatelia");
        wizard.setData(data);
        ModalRunner::exec(&wizard);
    });
}
