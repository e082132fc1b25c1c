/*
 * Prints the residence notification slips and the residence confirmation for one person and one
 * kind of stay. open puts the person's identifiers into fDM and runs the dialog modally. On the
 * first show it fetches exactly one row from a view picked by the kind of stay, shows only the
 * tabs that apply and restores each tab's background choice from the ini. Each tab is a Sheet in
 * sheets: the background or data-only radios, a panel holding the template path and, on dated
 * tabs, a date group. Preview and template edit pass through guarded into PripravSestavu, which
 * sets the data, template and parameters of fDM's report object. On close the choices are written
 * back unless the form closed itself.
 */
#include "TfOhlasTP.h"

#include "DialogService.h"
#include "HelpPages.h"
#include "IniFile.h"
#include "Installation.h"
#include "Kontroly.h"
#include "ModalRunner.h"
#include "PredlohaTlacidla.h"
#include "ReportData.h"
#include "ReportError.h"
#include "Sestava.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "UnsavedSettings.h"
#include "ZqFunctions.h"

using namespace ZqFunctions;
using Kontroly::FormatujDatum;

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString KeyPozadie = QStringLiteral("Pozadie");
// Both tables are indexed by tab number, so their order must match the tab constants and the
// addSheet calls in buildUi. Sections gives the ini section names, Bases the template base names.
const char *const Sections[] = {"PrihlTP", "PrihlPP", "OdhlTP", "CivanTP", "CivanPP", "Potvrd", "Obyv512"};
const char *const Bases[] = {"prihl_tp", "prihl_pp", "odhl_tp", "civan_tp", "civan_pp", "potvrd", "obyv512"};
const QString ShortDate = QStringLiteral("dd.MM.yyyy");

QString templatePath(const QString &base, int index)
{
    // Index 1 gives the data-only template; any other index gives the one with background. For
    // example, ("odhl_tp", 1) gives REPORT\odhl_tp_bezpoz.pts.
    return QStringLiteral("REPORT\\%1_%2.pts").arg(base, index == 1 ? QStringLiteral("bezpoz") : QStringLiteral("pozadie"));
}

QDate readDate(const QString &text)
{
    // Text that does not parse as dd.MM.yyyy after FormatujDatum yields a fixed valid fallback
    // date rather than an invalid QDate, so callers can always compare it.
    QDate d = QDate::fromString(FormatujDatum(text.trimmed()), ShortDate);
    return d.isValid() ? d : QDate(1899, 12, 30);
}
} // namespace

TfOhlasTP::TfOhlasTP(QWidget *parent) : QDialog(parent)
{
    buildUi();
}

TfOhlasTP::Sheet &TfOhlasTP::addSheet(int tab, const QString &caption, bool dated)
{
    // sheets is indexed by the tab constant while addTab appends, so sheets must be added in
    // constant order for a tab index to find its Sheet.
    Sheet &s = sheets[size_t(tab)];
    s.page = new QWidget(pgcTlacOhlas);
    auto *box = new QVBoxLayout(s.page);
    s.rg = new QGroupBox(tr("Výber tlačiva"), s.page);
    auto *radios = new QVBoxLayout(s.rg);
    s.rb[0] = new QRadioButton(tr("Tlačiť na čistý papier aj s pozadím"), s.rg);
    s.rb[1] = new QRadioButton(tr("Tlačiť len údaje (originálne tlačivo)"), s.rg);
    for (int i = 0; i < 2; ++i) {
        radios->addWidget(s.rb[size_t(i)]);
        // A click stores the choice and shows its template path. On the confirmation tab the
        // template is then chosen again from the date as well.
        connect(s.rb[size_t(i)], &QRadioButton::clicked, this, [this, tab, i] {
            setPozadie(tab, i);
            if (tab == Potvrd)
                VyberPredlohuPotvrd();
        });
    }
    box->addWidget(s.rg);
    s.panel = new QLabel(s.page);
    s.panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    s.panel->setAlignment(Qt::AlignCenter);
    s.panel->setMinimumHeight(22);
    box->addWidget(s.panel);
    // Undated tabs leave dateGroup, frDatum and the date radios null. tabShown and NastavParametre
    // only reach them on dated tabs.
    if (dated) {
        s.dateGroup = new QGroupBox(tr("Dátum na tlačive"), s.page);
        auto *grid = new QHBoxLayout(s.dateGroup);
        auto *buttons = new QVBoxLayout;
        s.rbDatPrihl = new QRadioButton(tr("Dátum prihlásenia"), s.dateGroup);
        s.rbDnes = new QRadioButton(tr("Dnešný dátum"), s.dateGroup);
        s.rbInyDatum = new QRadioButton(tr("Iný dátum"), s.dateGroup);
        buttons->addWidget(s.rbDatPrihl);
        buttons->addWidget(s.rbDnes);
        buttons->addWidget(s.rbInyDatum);
        grid->addLayout(buttons);
        s.frDatum = new TfrDatum(s.dateGroup);
        s.frDatum->LabelDatum->setText(tr("Dátum:"));
        s.frDatum->KalendarUp = true;
        s.frDatum->SkipPrazdnyTest = true;
        grid->addWidget(s.frDatum, 0, Qt::AlignTop);
        box->addWidget(s.dateGroup);
        connect(s.rbDatPrihl, &QRadioButton::clicked, this, [this, tab] { rbDatPrihlClick(tab); });
        connect(s.rbDnes, &QRadioButton::clicked, this, [this, tab] { rbDnesClick(tab); });
        connect(s.rbInyDatum, &QRadioButton::clicked, this, [this, tab] { rbInyDatumClick(tab); });
    }
    // The confirmation tab gets its stretch later, after buildUi adds the date, note and
    // birth-number box below.
    if (tab != Potvrd)
        box->addStretch();
    pgcTlacOhlas->addTab(s.page, caption);
    return s;
}

void TfOhlasTP::buildUi()
{
    setWindowTitle(tr("Tlač ohlasovacích lístkov"));
    auto *top = new QVBoxLayout(this);
    pgcTlacOhlas = new QTabWidget(this);
    top->addWidget(pgcTlacOhlas);
    addSheet(PrihlTP, tr("Prihlasovací lístok na TP"), true);
    addSheet(PrihlPP, tr("Prihlasovací lístok na PP"), true);
    addSheet(OdhlTP, tr("Odhlasovací lístok"), false);
    addSheet(CivanTP, tr("Oznámenie zmeny TP /Civan/"), true);
    addSheet(CivanPP, tr("Oznámenie o prihlásení na PP /Civan/"), true);
    Sheet &potvrd = addSheet(Potvrd, tr("Potvrdenie o pobyte"), false);
    addSheet(Obyv512, tr("Obyv 5-12"), false);

    // addSheet gave the page a QVBoxLayout, so the cast holds.
    auto *potvrdBox = static_cast<QVBoxLayout *>(potvrd.page->layout());
    auto *dna = new QGroupBox(tr("Dňa"), potvrd.page);
    auto *dnaBox = new QHBoxLayout(dna);
    frDatumPotvrd = new TfrDatum(dna);
    frDatumPotvrd->LabelDatum->hide();
    frDatumPotvrd->SkipPrazdnyTest = true;
    dnaBox->addWidget(frDatumPotvrd);
    dnaBox->addStretch();
    potvrdBox->addWidget(dna);
    potvrdBox->addWidget(new QLabel(tr("Poznámka:"), potvrd.page));
    MemoPotvrd = new QPlainTextEdit(potvrd.page);
    MemoPotvrd->setTabChangesFocus(true);
    MemoPotvrd->setMaximumHeight(70);
    potvrdBox->addWidget(MemoPotvrd);
    chkRC = new QCheckBox(tr("Zobraziť rodné číslo"), potvrd.page);
    // The checkbox filter turns Enter into a focus move. The filter on the date edit re-picks the
    // template when the date edit loses focus.
    chkRC->installEventFilter(this);
    potvrdBox->addWidget(chkRC);
    potvrdBox->addStretch();
    frDatumPotvrd->EditDadozDatum->installEventFilter(this);

    const PredlohaTlacidla buttons = PredlohaTlacidla::pridaj(this, top);
    btnSablona = buttons.btnSablona;
    PopupMenuBtn = buttons.PopupMenuBtn;
    mnuUpravaSablony = buttons.mnuUpravaSablony;
    mnuOriginal = buttons.mnuOriginal;
    btnPreview = buttons.btnPreview;

    connect(pgcTlacOhlas, &QTabWidget::currentChanged, this, &TfOhlasTP::tabShown);
    connect(btnPreview, &QPushButton::clicked, this, &TfOhlasTP::btnUkazkaClick);
    connect(btnSablona, &QToolButton::clicked, this, &TfOhlasTP::btnSablonaClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TfOhlasTP::btnSablonaClick);
    connect(mnuOriginal, &QAction::triggered, this, &TfOhlasTP::mnuOriginalClick);
    setMinimumWidth(780);
}

void TfOhlasTP::open(QWidget *owner, const QString &rc1, const QString &rc2, const QString &druhPob,
                     const QDate &datPrihl)
{
    // The identifiers go into fDM before the dialog runs, because the first show queries with
    // them.
    fDM->Current_RC1 = rc1;
    fDM->Current_RC2 = rc2;
    TfOhlasTP form(owner);
    // This tab is only the starting one; NastavZalozky later switches to the registration tab of
    // the stay's kind.
    form.pgcTlacOhlas->setCurrentIndex(Potvrd);
    if (MainForm)
        MainForm->SetPosition(&form);
    // DruhPob and DatPrihl must be set before ModalRunner::exec, since the first showEvent reads
    // them.
    form.DruhPob = druhPob;
    form.DatPrihl = datPrihl;
    ModalRunner::exec(&form);
}

QString TfOhlasTP::sectionName(int tab)
{
    // No range check is made; tab must lie within the tables.
    return QString::fromLatin1(Sections[tab]);
}

QString TfOhlasTP::sqlFor(const QString &druhPob)
{
    // Only listed kinds are accepted because druhPob becomes part of the view name. Anything else
    // returns an empty string, which UkazQuery reports as unknown.
    static const QStringList kinds{"TP", "PP", "ZP", "VyradUM", "VyradTP", "VyradPP", "VyradZP"};
    if (!kinds.contains(druhPob))
        return {};
    QString sql = QStringLiteral("SELECT * FROM v_Tlac%1 WHERE RC1 = :ParRC1 AND RC2 = :ParRC2").arg(druhPob);
    // Archived stays other than VyradUM also match the date. For example, "VyradTP" gives SELECT *
    // FROM v_TlacVyradTP WHERE RC1 = :ParRC1 AND RC2 = :ParRC2 AND DatPrihl = :ParDatPrihl, while
    // "VyradUM" has no date term.
    if (druhPob.startsWith(QLatin1String("Vyrad")) && druhPob != QLatin1String("VyradUM"))
        sql += QStringLiteral(" AND DatPrihl = :ParDatPrihl");
    return sql;
}

QString TfOhlasTP::helpKeywordFor(const QString &druhPob)
{
    // Checking ZP before PP matters only for order: "VyradZP" gives the abroad page, "VyradPP" the
    // temporary page, and "TP" or "VyradUM" the permanent one.
    if (druhPob.endsWith(QLatin1String("ZP")))
        return QStringLiteral("Pobyt v zahraničí");
    if (druhPob.endsWith(QLatin1String("PP")))
        return QStringLiteral("Ohlasovacie lístky prechodného pobytu");
    return QStringLiteral("Ohlasovacie lístky trvalého pobytu");
}

QString TfOhlasTP::potvrdBase(const QString &dateText)
{
    // Fixed-width yyyyMMdd strings sort like dates, so a plain string comparison with the literal
    // decides. An unreadable date takes readDate's fallback and gives "potvrd".
    return readDate(dateText).toString(QStringLiteral("yyyyMMdd")) < QLatin1String("20200301") ? QStringLiteral("potvrd")
                                                                                                 : QStringLiteral("potvrd20");
}

bool TfOhlasTP::isTabShown(int tab) const
{
    return pgcTlacOhlas->isTabVisible(tab);
}

int TfOhlasTP::pozadie(int tab) const
{
    const Sheet &s = sheets[size_t(tab)];
    // -1 means neither radio is checked yet. tabShown then sets 0, and UlozIniOnFormClose skips
    // the tab.
    return s.rb[1]->isChecked() ? 1 : s.rb[0]->isChecked() ? 0 : -1;
}

void TfOhlasTP::setPozadie(int tab, int index)
{
    Sheet &s = sheets[size_t(tab)];
    // Every value but 1, including -1 or an odd ini value, becomes 0. The confirmation's template
    // name follows its own date field.
    index = index == 1 ? 1 : 0;
    s.rb[size_t(index)]->setChecked(true);
    const QString base = tab == Potvrd ? potvrdBase(frDatumPotvrd->EditDadozDatum->text()) : QString::fromLatin1(Bases[tab]);
    s.panel->setText(templatePath(base, index));
}

QVariant TfOhlasTP::field(const QString &name) const
{
    // Only the first row is read. The result is null without data, without rows, or when the
    // column is missing.
    if (!m_data || m_data->rowCount() < 1)
        return {};
    const int c = m_data->column(name);
    return c < 0 ? QVariant() : m_data->value(0, c);
}

QString TfOhlasTP::text(const QString &name) const
{
    const QVariant v = field(name);
    if (v.isNull())
        return {};
    // Dates are written dd.MM.yyyy so FormatujDatum and readDate can read them back.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(ShortDate);
    return v.toString().trimmed();   // fixed-length columns come padded
}

bool TfOhlasTP::flag(const QString &name) const
{
    const QVariant v = field(name);
    // A null field counts as false.
    return !v.isNull() && v.toBool();
}

void TfOhlasTP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Everything below runs only on the first show.
    btnSablona->setEnabled(MainForm && MainForm->Predlohy && MainForm->User_isPower);
    m_closeRequest = false;
    // The local parameters are loaded before the query, since tsObyvByDate reads Obyv512_Od from
    // fDM.
    fDM->GetLocalParams();
    m_busy = false;
    m_helpKeyword = helpKeywordFor(DruhPob);
    chkRC->setChecked(true);
    // Closing is left to a zero timer, so done runs from the event loop after the show.
    // m_closeRequest keeps done from writing choices the user never made.
    if (!UkazQuery()) {
        m_closeRequest = true;
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
    }
}

bool TfOhlasTP::UkazQuery()
{
    // The old row is dropped first, so guarded and tabShown do nothing if the query fails.
    m_data.reset();
    const QString sql = sqlFor(DruhPob);
    try {
        if (sql.isEmpty())
            throw ReportError(tr("Neznámy druh pobytu: %1").arg(DruhPob));
        QVariantMap bound{{QStringLiteral(":ParRC1"), fDM->Current_RC1}, {QStringLiteral(":ParRC2"), fDM->Current_RC2}};
        // Only the archived-stay query has the date placeholder, so the date is bound only there.
        if (sql.contains(QLatin1String(":ParDatPrihl")))
            bound.insert(QStringLiteral(":ParDatPrihl"), DatPrihl);
        m_data = ReportData::fromSql(fDM->RAConnection(), sql, bound);
    } catch (const ReportError &e) {
        m_data.reset();
        DialogService::instance().error(this, windowTitle(), e.message());
        return false;
    }
    // No row (a stale list, an archived stay whose date matches no row) or more than one: the
    // form closes without a message.
    if (m_data->rowCount() != 1)
        return false;
    // The order matters. Tabs are shown or hidden first, because the ini choices are read only for
    // visible tabs. The report gets the row, and tabShown is called directly in case
    // setCurrentIndex emitted no change.
    NastavZalozky();
    OtvorIniOnFormShow();
    fDM->sestava()->SetDataSource(m_data);
    MemoPotvrd->clear();
    tabShown(pgcTlacOhlas->currentIndex());
    return true;
}

void TfOhlasTP::NastavZalozky()
{
    std::array<bool, TabCount> show{};
    // PP and ZP kinds print the temporary slips. Every other kind, VyradUM included, uses the
    // permanent ones.
    TPP = (DruhPob.right(2) == QLatin1String("PP") || DruhPob.right(2) == QLatin1String("ZP")) ? QStringLiteral("PP")
                                                                                                 : QStringLiteral("TP");
    if (TPP == QLatin1String("TP")) {
        show[PrihlTP] = true;
        // For a new permanent stay the departure slip is shown only after an earlier stay at home
        // in another municipality or district. For example, PrveTP false, PrTP_Zahr false and a
        // different Obec show OdhlTP and CivanTP, and Obyv512 too when the year test passes.
        if (DruhPob == QLatin1String("TP")) {
            const bool first = flag(QStringLiteral("PrveTP"));
            const bool abroad = flag(QStringLiteral("PrTP_Zahr"));
            const bool bornAbroad = flag(QStringLiteral("ZahrNar"));
            const bool samePlace = text(QStringLiteral("Obec")).trimmed() == text(QStringLiteral("PrTP_Obec")).trimmed()
                && text(QStringLiteral("Okres")).trimmed() == text(QStringLiteral("PrTP_Okres")).trimmed();
            show[OdhlTP] = !first && !abroad && !samePlace;
            show[CivanTP] = true;
            show[Obyv512] = ((!first && !samePlace) || (first && bornAbroad)) && tsObyvByDate();
        } else if (DruhPob == QLatin1String("VyradTP")) {
            const bool abroad = flag(QStringLiteral("NvTP_Zahr"));
            show[OdhlTP] = show[CivanTP] = abroad;
            show[Obyv512] = abroad && tsObyvByDate();
        }
    } else {
        show[PrihlPP] = show[CivanPP] = true;
    }
    show[Potvrd] = true;
    for (int t = 0; t < TabCount; ++t)
        pgcTlacOhlas->setTabVisible(t, show[size_t(t)]);
    pgcTlacOhlas->setCurrentIndex(TPP == QLatin1String("TP") ? PrihlTP : PrihlPP);
}

bool TfOhlasTP::tsObyvByDate() const
{
    bool ok = false;
    // A threshold that is not an integer becomes the current year. A missing or invalid
    // registration date falls back to the fixed year in the code, so it passes only a threshold at
    // or below it. For example, a threshold of 2015 and a 2014 registration give false.
    int threshold = fDM->Obyv512_Od.trimmed().toInt(&ok);
    if (!ok)
        threshold = QDate::currentDate().year();
    const QVariant d = field(QStringLiteral("ObyvDatPrihl"));
    const int year = d.isNull() || !d.toDate().isValid() ? 1899 : d.toDate().year();
    return year >= threshold;
}

void TfOhlasTP::tabShown(int tab)
{
    // Index -1 (no tab) and calls before the row arrives are ignored; setCurrentIndex during setup
    // can emit before m_data is set.
    if (tab < 0 || !m_data)
        return;
    Sheet &s = sheets[size_t(tab)];
    if (pozadie(tab) < 0)
        setPozadie(tab, 0);
    if (tab == Potvrd) {
        // A blank confirmation date is filled with today, and the template is then re-chosen from
        // that date.
        if (frDatumPotvrd->EditDadozDatum->text().trimmed().isEmpty())
            frDatumPotvrd->EditDadozDatum->setText(QDate::currentDate().toString(ShortDate));
        VyberPredlohuPotvrd();
        return;
    }
    if (!s.dateGroup)
        return;
    // On CivanTP the first radio names the departure date for every kind but "TP", matching the
    // field rbDatPrihlClick reads.
    if (tab == CivanTP)
        s.rbDatPrihl->setText(DruhPob == QLatin1String("TP") ? tr("Dátum prihlásenia") : tr("Dátum odhlásenia"));
    // A tab opened for the first time gets the registration date, applied at once so the date
    // field is never left blank.
    if (!s.rbDnes->isChecked() && !s.rbInyDatum->isChecked()) {
        s.rbDatPrihl->setChecked(true);
        rbDatPrihlClick(tab);
    }
}

void TfOhlasTP::lockDate(TfrDatum *frame, const QString &value)
{
    // The field shows a computed date, so it is made read-only and its button is hidden.
    TEditDadoz *edit = frame->EditDadozDatum;
    edit->setText(value);
    SetEditReadOnly(edit);
    edit->setButtonVisible(false);
    edit->setAlignment(Qt::AlignCenter);
}

void TfOhlasTP::rbDatPrihlClick(int tab)
{
    // CivanTP of any kind but "TP" takes DatSkonc; every other case takes DatPrihl.
    const bool end = tab == CivanTP && DruhPob != QLatin1String("TP");
    lockDate(sheets[size_t(tab)].frDatum, FormatujDatum(text(end ? QStringLiteral("DatSkonc") : QStringLiteral("DatPrihl"))));
}

void TfOhlasTP::rbDnesClick(int tab)
{
    lockDate(sheets[size_t(tab)].frDatum, QDate::currentDate().toString(ShortDate));
}

void TfOhlasTP::rbInyDatumClick(int tab)
{
    // The current text is left in the field for editing, and focus moves there.
    TEditDadoz *edit = sheets[size_t(tab)].frDatum->EditDadozDatum;
    SetEditEditable(edit);
    edit->setButtonVisible(true);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setFocus();
}

void TfOhlasTP::VyberPredlohuPotvrd()
{
    // Re-applies the current choice so the template base follows the date. With nothing checked,
    // setPozadie maps -1 to 0 and checks that radio.
    setPozadie(Potvrd, pozadie(Potvrd));
}

void TfOhlasTP::NastavPredlohu()
{
    Sestava &sestava = *fDM->sestava();
    // The background is cleared first, so only the Obyv512 tab with its background template ends
    // up with an image; the name is compared case-insensitively.
    sestava.SetBackground(QString());
    const int tab = pgcTlacOhlas->currentIndex();
    if (tab == Potvrd)
        VyberPredlohuPotvrd();
    sestava.ReportName = sheets[size_t(tab)].panel->text();
    if (tab == Obyv512 && sestava.ReportName.compare(templatePath(QStringLiteral("obyv512"), 0), Qt::CaseInsensitive) == 0)
        sestava.SetBackground(QStringLiteral("Obyv512_pozadie.jpg"));
}

QStringList TfOhlasTP::NastavParametre() const
{
    const int tab = pgcTlacOhlas->currentIndex();
    // dateOf is used only for dated tabs, whose frDatum exists.
    auto dateOf = [this](int t) { return sheets[size_t(t)].frDatum->EditDadozDatum->text(); };
    switch (tab) {
    case PrihlTP:
    case PrihlPP:
    case CivanPP:
        return {dateOf(tab)};
    case CivanTP:
        return {DruhPob, dateOf(tab)};
    case Potvrd: {
        // potvrd20 takes the whole note as one parameter and leaves the fourth blank. The older
        // template takes the first two lines, so "a\nb\nc" gives "a" and "b" and drops "c".
        const bool potvrd20 = sheets[Potvrd].panel->text().contains(QLatin1String("potvrd20"), Qt::CaseInsensitive);
        const QString note = MemoPotvrd->toPlainText();
        const QStringList lines = note.split(QLatin1Char('\n'));
        const QString p3 = potvrd20 ? note.trimmed() : lines.value(0).trimmed();
        const QString p4 = potvrd20 ? QString() : lines.value(1).trimmed();
        return {TPP,
                frDatumPotvrd->EditDadozDatum->text(),
                p3,
                p4,
                text(QStringLiteral("Obec")),
                text(QStringLiteral("NazCObce")),
                text(QStringLiteral("NazUlica")),
                text(QStringLiteral("CisDomu")),
                text(QStringLiteral("CisOrien")),
                text(QStringLiteral("Okres")),
                text(QStringLiteral("Stat")),
                FormatujDatum(text(QStringLiteral("DatPrihl"))),
                FormatujDatum(text(QStringLiteral("PotvrdDatSkonc"))),
                chkRC->isChecked() ? QStringLiteral("RC") : QStringLiteral("DN"),
                text(QStringLiteral("CisByt"))};
    }
    // OdhlTP and Obyv512 get only the kind of stay.
    default:
        return {DruhPob};
    }
}

void TfOhlasTP::PripravSestavu()
{
    // The parameters are replaced as a whole after the template is chosen, because NastavPredlohu
    // may re-pick the confirmation template.
    Sestava &sestava = *fDM->sestava();
    sestava.Parametry.clear();
    sestava.SetBackground(QString());
    sestava.SetDataSource(m_data);
    NastavPredlohu();
    sestava.Parametry = NastavParametre();
}

template <typename Action> void TfOhlasTP::guarded(Action action)
{
    // Nothing runs without a row or while m_busy is set. A ReportError becomes an error box under
    // the window title.
    if (m_busy || !m_data)
        return;
    PrintBusyFlag busy(m_busy);
    try {
        action();
    } catch (const ReportError &e) {
        DialogService::instance().error(this, windowTitle(), e.message());
    }
}

void TfOhlasTP::btnUkazkaClick()
{
    guarded([this] {
        PripravSestavu();
        fDM->sestava()->PreviewWhere(this);
    });
}

void TfOhlasTP::btnSablonaClick()
{
    // The same test guards both entry points, the button and the menu action.
    if (!btnSablona->isEnabled())
        return;
    guarded([this] {
        PripravSestavu();
        fDM->sestava()->EditWhere(this);
    });
}

void TfOhlasTP::mnuOriginalClick()
{
    if (!btnSablona->isEnabled())
        return;
    // Only the template is set before ObnovaSestava; no parameters are built.
    guarded([this] {
        NastavPredlohu();
        fDM->sestava()->ObnovaSestava(this);
    });
}

void TfOhlasTP::OtvorIniOnFormShow()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    // Only visible tabs are restored. A missing value gives 0, and setPozadie turns any value but
    // 1 into 0.
    for (int t = 0; t < TabCount; ++t)
        if (isTabShown(t))
            setPozadie(t, ini.intValue(sectionName(t), KeyPozadie, 0));
}

void TfOhlasTP::UlozIniOnFormClose()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    // Hidden tabs and tabs with no choice keep their earlier ini values.
    for (int t = 0; t < TabCount; ++t)
        if (isTabShown(t) && pozadie(t) >= 0)
            ini.setInt(sectionName(t), KeyPozadie, pozadie(t));
    UnsavedSettings::save(ini, this);
}

void TfOhlasTP::done(int result)
{
    // Nothing is saved if the dialog was never shown, has no row, or closed itself after a failed
    // query.
    if (m_shown && m_data && !m_closeRequest)
        UlozIniOnFormClose();
    QDialog::done(result);
}

void TfOhlasTP::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        // The help keyword was set from the kind of stay on the first show.
        HelpPages::openKeyword(m_helpKeyword, this);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfOhlasTP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == chkRC && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on the checkbox moves focus and is consumed, so it does not reach the dialog's
        // Enter handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    // The confirmation template depends on its date, so leaving the date edit re-picks it. The
    // event is still passed on.
    if (watched == frDatumPotvrd->EditDadozDatum && event->type() == QEvent::FocusOut)
        VyberPredlohuPotvrd();
    return QDialog::eventFilter(watched, event);
}
