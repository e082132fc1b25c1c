/*
 * Searches the current and archived person registers for people matching surname, name, birth
 * number or birth date, and opens the card of a chosen row. The user turns criteria on with their
 * boxes and picks registers in two groups. Find is enabled only when at least one criterion and
 * one register are checked. btnFindClick drops blank criteria and validates the date. hladaj then
 * builds one UNION ALL query, with every register mapped onto a common column set, binds the
 * filters and opens the grid. Any edit closes the grid; a title click re-sorts it while staying on
 * the same person, and a double click opens the card matching the row's register.
 */
#include "TfKtoToJe.h"

#include "RegisterFormats.h"
#include "DialogService.h"
#include "FrameInput.h"
#include "GridFooter.h"
#include "HelpPages.h"
#include "GridModel.h"
#include "GridQuery.h"
#include "ModalRunner.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfKarta.h"
#include "TfKartaCudzWithSkola.h"
#include "TfKartaOdkl.h"
#include "TfrSMDBGrid.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {

// A panel whose caption takes the colour of its "captionColor" property (the style's own when unset).
class CaptionPanel : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    // The whole group box is drawn here so that the caption colour can come from a property.
    // focusMoved changes that property and calls update to repaint.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        // The style paints the caption in the palette's window text.
        if (const QColor colour = property("captionColor").value<QColor>(); colour.isValid())
            option.palette.setColor(QPalette::WindowText, colour);
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }
};

// The current register reads the person through v_LD_Osoby and the address through v_Adresy.
QString current(const QString &table, const QString &evid, const QString &bez, const QString &datPrihl,
                const QString &datSkonc, bool address)
{
    // An empty bez becomes FALSE so that the CASE conditions remain valid SQL for registers
    // without that column. Without an address, each address column becomes NULL and the place
    // comes from the row's part of the municipality or the municipality.
    const QString noAddr = bez.isEmpty() ? QStringLiteral("FALSE") : bez;
    const QString place = address ? QStringLiteral("CASE WHEN %1 THEN OcU_Obec() ELSE a.CObce_Obec END").arg(noAddr)
                                  : QStringLiteral("COALESCE(NULLIF(btrim(t.CastObce), ''), t.Obec)");
    auto col = [&](const QString &expr) {
        return address ? QStringLiteral("CASE WHEN %1 THEN NULL ELSE %2 END").arg(noAddr, expr)
                       : QStringLiteral("NULL");
    };
    // Every register yields the same nineteen columns in the same order and types, which the UNION
    // ALL in searchSql needs. The first arg fills %1 to %9 and the second fills %10 to %13. %12
    // appears twice, so the table name is also the Pobyt value, e.g. 'TP'.
    return QStringLiteral("SELECT o.Pr_Meno::text AS Pr_Meno, t.RC1::text AS RC1, t.RC2::text AS RC2, "
                          "o.Priezv::text AS Priezv, o.Meno::text AS Meno, o.DatNar, "
                          "Vek(o.DatNar, curdate()) AS Vek, (%1)::text AS CObce_Obec, (%2)::integer AS CisDomu, "
                          "(%3)::text AS Adresa, (%4)::text AS CisByt, (%5)::integer AS CisBytI, "
                          "(%6)::text AS NazUlica, (%7)::integer AS CisOrien, (%8)::text AS CisOrienZn, "
                          "(%9)::date AS DatPrihl, (%10)::date AS DatSkonc, '%11'::text AS Evid, '%12'::text AS Pobyt "
                          "FROM %12 t JOIN v_LD_Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2%13")
        .arg(place, col(QStringLiteral("a.CisDomu")), col(QStringLiteral("a.Adresa")), col(QStringLiteral("t.CisByt")),
             col(QStringLiteral("udf_StrToInt(t.CisByt)")), col(QStringLiteral("a.NazUlica")),
             col(QStringLiteral("a.CisOrien")), col(QStringLiteral("a.CisOrienZn")), datPrihl)
        .arg(datSkonc, evid, table,
             address ? QStringLiteral(" LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa") : QString());
}

// The archive keeps the names and the address as text under the prefix of the residence kind.
QString archive(const QString &table, const QString &pobyt, const QString &p, const QString &bez,
                const QString &datPrihl, const QString &datSkonc, bool address)
{
    // Each column expression holds %1 for the prefix of the residence kind. For example,
    // "t.%1_CisDomu" with p "TP" becomes t.TP_CisDomu.
    const QString noAddr = bez.isEmpty() ? QStringLiteral("FALSE") : bez;
    const QString place =
        address ? QStringLiteral("CASE WHEN %1 THEN t.%2_Obec ELSE COALESCE(NULLIF(btrim(t.%2_Cast), ''), t.%2_Obec) END")
                      .arg(noAddr, p)
                : QStringLiteral("t.%1_Obec").arg(p);
    auto col = [&](const QString &expr) {
        return address ? QStringLiteral("CASE WHEN %1 THEN NULL ELSE %2 END").arg(noAddr, expr.arg(p))
                       : QStringLiteral("NULL");
    };
    // The age is counted to the date of death when there is one, otherwise to today. Evid is
    // always 'O' here, and Pobyt comes from pobyt, so VyradUM rows show 'UM'.
    return QStringLiteral("SELECT CeleMeno(t.Priezv, t.Meno, t.TitulPred, t.TitulZa, 3) AS Pr_Meno, "
                          "t.RC1::text AS RC1, t.RC2::text AS RC2, t.Priezv::text AS Priezv, t.Meno::text AS Meno, "
                          "t.DatNar, Vek(t.DatNar, COALESCE(t.DatUmr, curdate())) AS Vek, (%1)::text AS CObce_Obec, "
                          "(%2)::integer AS CisDomu, (%3)::text AS Adresa, (%4)::text AS CisByt, "
                          "(%5)::integer AS CisBytI, (%6)::text AS NazUlica, (%7)::integer AS CisOrien, "
                          "(%8)::text AS CisOrienZn, (%9)::date AS DatPrihl, (%10)::date AS DatSkonc, "
                          "'O'::text AS Evid, '%11'::text AS Pobyt FROM %12 t")
        .arg(place, col(QStringLiteral("t.%1_CisDomu")),
             col(QStringLiteral("btrim(btrim(t.%1_Ulica) || ' ' || cOr_Zn(t.%1_CisOrien, t.%1_CisOrienZn))")),
             col(QStringLiteral("t.%1_CisByt")), col(QStringLiteral("udf_StrToInt(t.%1_CisByt)")),
             col(QStringLiteral("t.%1_Ulica")), col(QStringLiteral("t.%1_CisOrien")),
             col(QStringLiteral("t.%1_CisOrienZn")), datPrihl)
        .arg(datSkonc, pobyt, table);
}

QString registerSql(int r)
{
    // The cTP register has no stay dates and gets NULL for both. The PP and ZP end dates fall back
    // to the planned end when no end is recorded. Any index not listed reads the archived stays
    // abroad.
    switch (r) {
    case TfKtoToJe::BETP:
        return current(QStringLiteral("TP"), QStringLiteral("B"), QStringLiteral("t.TP_Bez IS TRUE"),
                       QStringLiteral("t.DatPrihl"), QStringLiteral("t.DatSkonc"), true);
    case TfKtoToJe::BEPP:
        return current(QStringLiteral("PP"), QStringLiteral("B"), QString(), QStringLiteral("t.DatPrihl"),
                       QStringLiteral("COALESCE(t.DatSkonc, t.PP_Do)"), true);
    case TfKtoToJe::BEZahr:
        return current(QStringLiteral("ZP"), QStringLiteral("B"), QString(), QStringLiteral("t.PobytOd"),
                       QStringLiteral("COALESCE(t.DatSkonc, t.PobytDo)"), false);
    case TfKtoToJe::BECudz:
        return current(QStringLiteral("cTP"), QStringLiteral("B"), QStringLiteral("t.TP_Bez IS TRUE"),
                       QStringLiteral("NULL"), QStringLiteral("NULL"), true);
    case TfKtoToJe::OETP:
        return archive(QStringLiteral("VyradTP"), QStringLiteral("TP"), QStringLiteral("TP"),
                       QStringLiteral("t.TP_Bez IS TRUE"), QStringLiteral("t.TP_DatPrihl"),
                       QStringLiteral("t.TP_DatSkonc"), true);
    case TfKtoToJe::OEZomr:
        return archive(QStringLiteral("VyradUM"), QStringLiteral("UM"), QStringLiteral("TP"),
                       QStringLiteral("t.TP_Bez IS TRUE"), QStringLiteral("t.TP_DatPrihl"), QStringLiteral("t.DatUmr"),
                       true);
    case TfKtoToJe::OEPP:
        return archive(QStringLiteral("VyradPP"), QStringLiteral("PP"), QStringLiteral("PP"), QString(),
                       QStringLiteral("t.PP_DatPrihl"), QStringLiteral("t.PP_DatSkonc"), true);
    default:
        return archive(QStringLiteral("VyradZP"), QStringLiteral("ZP"), QStringLiteral("ZP"), QString(),
                       QStringLiteral("t.ZP_PobytOd"), QStringLiteral("COALESCE(t.ZP_DatSkonc, t.ZP_PobytDo)"),
                       false);
    }
}

// A number typed with leading zeros as the integer it names; -1 when it is none.
int cislo(const QString &text)
{
    // Blank text gives -1 and text that does not parse gives -2. Both fall outside every range
    // tested in testDatNar.
    bool ok = false;
    const int n = ZqFunctions::OdstranNuly(text.trimmed()).toInt(&ok);
    return ok ? n : (text.trimmed().isEmpty() ? -1 : -2);
}

GridColumn column(const QString &field, const QString &title, int width, Qt::Alignment alignment = Qt::AlignLeft)
{
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    // Vertical centring is always added to the alignment the caller chooses.
    c.alignment = alignment | Qt::AlignVCenter;
    return c;
}

} // namespace

QString TfKtoToJe::searchSql(const Criteria &c, QVariantMap &binds)
{
    QStringList parts;
    // Checked registers are taken in index order. Find stays disabled unless at least one is
    // checked, so parts is not empty when a search runs.
    for (int r = 0; r < RegisterCount; ++r)
        if (c.registers[size_t(r)])
            parts << registerSql(r);
    QStringList where;
    // This is a case-insensitive containment match. For example, surname "nov" binds ":pPriezv" to
    // "%nov%".
    auto like = [&](const QString &field, const QString &name, const QString &value) {
        where << QStringLiteral("%1 ILIKE :%2").arg(field, name);
        binds.insert(QLatin1Char(':') + name, QLatin1Char('%') + value + QLatin1Char('%'));
    };
    if (c.priezvOn && !c.priezv.trimmed().isEmpty())
        like(QStringLiteral("Priezv"), QStringLiteral("pPriezv"), c.priezv.trimmed());
    if (c.menoOn && !c.meno.trimmed().isEmpty())
        like(QStringLiteral("Meno"), QStringLiteral("pMeno"), c.meno.trimmed());
    // Either half of the number may be given alone. When both are empty, the criterion adds no
    // filter.
    if (c.rcOn) {
        if (!c.rc1.trimmed().isEmpty())
            like(QStringLiteral("RC1"), QStringLiteral("pRC1"), c.rc1.trimmed());
        if (!c.rc2.trimmed().isEmpty())
            like(QStringLiteral("RC2"), QStringLiteral("pRC2"), c.rc2.trimmed());
    }
    if (c.datNarOn) {
        // Each non-empty part adds its own filter. For example, month "03" adds "month(DatNar) =
        // :pmonth" with 3 bound.
        const std::array<std::pair<const char *, const QString *>, 3> dateParts{
            {{"dayofmonth", &c.den}, {"month", &c.mes}, {"year", &c.rok}}};
        for (const auto &[fn, text] : dateParts) {
            if (text->trimmed().isEmpty())
                continue;
            const QString name = QStringLiteral("p") + QLatin1String(fn);
            where << QStringLiteral("%1(DatNar) = :%2").arg(QLatin1String(fn), name);
            binds.insert(QLatin1Char(':') + name, cislo(*text));
        }
    }
    // The filters are applied outside the union, so they use the common column names of every
    // register. All filters must hold, since they are joined with AND.
    QString sql = QStringLiteral("SELECT Pr_Meno, RC1 || '/' || btrim(RC2) AS RC, Vek, CObce_Obec, CisDomu, Adresa, "
                                 "CisByt, DatPrihl, DatSkonc, Evid, Pobyt, Priezv, Meno, RC1, RC2, NazUlica, CisOrien, "
                                 "CisOrienZn FROM (")
                  + parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") u");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql;
}

// An empty result means the date parts are acceptable. field tells the caller which edit to focus:
// 0 for the day, 1 for the month, 2 for the year.
QString TfKtoToJe::testDatNar(const QString &denText, const QString &mesText, const QString &rokText, int &field)
{
    const QString d = denText.trimmed(), m = mesText.trimmed(), y = rokText.trimmed();
    const int den = cislo(d), mes = cislo(m), rok = cislo(y);
    field = 0;
    // With all three parts given, they are padded and checked as a real date. For example, "31",
    // "4", "2000" gives "31.04.2000", which is refused.
    if (!d.isEmpty() && !m.isEmpty() && !y.isEmpty()) {
        const QString text = ZqFunctions::DoplnNuly(d, 2) + QLatin1Char('.') + ZqFunctions::DoplnNuly(m, 2)
                             + QLatin1Char('.') + ZqFunctions::DoplnNuly(y, 4);
        if (!QDate::fromString(text, QStringLiteral("dd.MM.yyyy")).isValid())
            return QObject::tr("Neplatný dátum narodenia %1").arg(text);
        return {};
    }
    // With only the day and the month, leap days are allowed. For example, 29 with month 2 passes,
    // and 31 with month 4 is refused.
    if (!d.isEmpty() && !m.isEmpty()) {
        const bool ok = (den >= 1 && den <= 31 && QList<int>{1, 3, 5, 7, 8, 10, 12}.contains(mes))
                        || (den >= 1 && den <= 30 && QList<int>{4, 6, 9, 11}.contains(mes))
                        || (den >= 1 && den <= 29 && mes == 2);
        return ok ? QString() : QObject::tr("Neplatná kombinácia deň/mesiac...");
    }
    // A day given with a year but no month lands here, and the year is not checked.
    if (!d.isEmpty())
        return den >= 1 && den <= 31 ? QString() : QObject::tr("Deň narodenia v intervale 1..31");
    if (!m.isEmpty()) {
        field = 1;
        return mes >= 1 && mes <= 12 ? QString() : QObject::tr("Mesiac narodenia v intervale 1..12");
    }
    if (!y.isEmpty()) {
        field = 2;
        // The upper bound of the year follows today's date.
        const int now = QDate::currentDate().year();
        return rok >= 1 && rok <= now ? QString() : QObject::tr("Rok narodenia v intervale 1..%1").arg(now);
    }
    return {};
}

TfKtoToJe::TfKtoToJe(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Vyhľadávanie v databáze..."));
    buildUi();
    resize(960, 620);
    setProperty("helpKeyword", QStringLiteral("Vyhľadávanie v databáze"));
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { HelpPages::openKeyword(property("helpKeyword").toString(), this); });
    // Every criterion starts off with its edits disabled. Both groups start with all four
    // registers checked, so Find stays disabled until a criterion is turned on.
    for (QCheckBox *b : {chkPriezv, chkMeno, chkRC, chkDNar})
        setCriterion(b, false);
    chkBEAll->setChecked(true);
    chkOEAll->setChecked(true);
    setGroup(BETP, 1);
    setGroup(OETP, 1);
    TestBtnFind();
}

TfKtoToJe::~TfKtoToJe()
{
    // The panels go before the form stops being one: no focus change may reach it meanwhile.
    disconnect(m_focusWatch);
}

void TfKtoToJe::otvor(QWidget *owner)
{
    // The dialog lives on the stack for the modal run. It is parented to the main form when one
    // exists, otherwise to owner.
    TfKtoToJe form(MainForm ? static_cast<QWidget *>(MainForm) : owner);
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

void TfKtoToJe::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    PlovouciPanelH = new CaptionPanel(tr("Kritériá vyhľadávania..."), this);
    auto *h = new QHBoxLayout(PlovouciPanelH);
    h->addWidget(buildCriteria(), 2);
    GroupBoxBE = buildGroup(tr("Bežná evidencia (B)"), BETP, chkBEAll);
    GroupBoxOE = buildGroup(tr("Odkladacia evidencia (O)"), OETP, chkOEAll);
    h->addWidget(GroupBoxBE, 1);
    h->addWidget(GroupBoxOE, 1);
    btnFind = new QPushButton(tr("Hľadať..."), PlovouciPanelH);
    btnFind->setDefault(true);
    h->addWidget(btnFind, 0, Qt::AlignBottom);
    layout->addWidget(PlovouciPanelH);

    PlovouciPanelD = new CaptionPanel(tr("Záznamy v evidencii..."), this);
    frSMDBGrid1 = new TfrSMDBGrid(PlovouciPanelD);
    GridColumn meno = column(QStringLiteral("Pr_Meno"), tr("Priezvisko a meno"), 180);
    // The name column's footer shows a label, and the birth number column's footer shows the row
    // count.
    meno.footer = GridColumn::Footer::Text;
    meno.footerText = QStringLiteral("                             Počet záznamov:");
    meno.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn rc = column(QStringLiteral("RC"), tr("RČ"), 70, Qt::AlignHCenter);
    rc.footer = GridColumn::Footer::Count;
    rc.footerAlignment = Qt::AlignCenter;
    GridColumn adresa = column(QStringLiteral("Adresa"), tr("Ulica a orientačné číslo"), 160);
    // A click on the address title sorts by street, number and letter rather than by the joined
    // text.
    adresa.sortFields = {QStringLiteral("NazUlica"), QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn")};
    QList<GridColumn> columns{meno,
                              rc,
                              column(QStringLiteral("CObce_Obec"), tr("Časť obce / Obec"), 160),
                              column(QStringLiteral("CisDomu"), tr("Súp.č."), 50, Qt::AlignRight),
                              adresa,
                              column(QStringLiteral("DatPrihl"), tr("Pobyt od"), 70, Qt::AlignHCenter),
                              column(QStringLiteral("DatSkonc"), tr("Pobyt do"), 70, Qt::AlignHCenter),
                              column(QStringLiteral("Evid"), tr("Ev."), 20, Qt::AlignHCenter),
                              column(QStringLiteral("Pobyt"), tr("Tab."), 30, Qt::AlignHCenter)};
    // The hidden columns carry fields that otvorKartu and the address sort read, and they cannot
    // be sorted by a title click.
    for (const char *f : {"Vek", "CisByt", "Priezv", "Meno", "RC1", "RC2", "NazUlica", "CisOrien", "CisOrienZn"}) {
        GridColumn c;
        c.fieldName = QString::fromLatin1(f);
        c.visible = false;
        c.sortable = false;
        columns << c;
    }
    RegisterFormats::apply(columns);
    frSMDBGrid1->setColumns(columns);
    // A part of a surname matches a few rows scattered over a register; the surnames' trigram index
    // reads just those, but the planner, counting a page read from memory as a random read from disk
    // and not counting the case-folding of every surname, would rather read the whole register. The
    // registers are held in memory: a page costs about the same either way.
    frSMDBGrid1->SMDBGridDataSource->setSessionSettings({QStringLiteral("SET LOCAL random_page_cost = 1.1")});
    frSMDBGrid1->SMDBGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new QVBoxLayout(PlovouciPanelD))->addWidget(frSMDBGrid1);
    layout->addWidget(PlovouciPanelD, 1);

    // Both captions start grey. focusMoved turns the one holding the focus navy.
    for (QGroupBox *panel : {PlovouciPanelH, PlovouciPanelD})
        panel->setProperty("captionColor", QColor(128, 128, 128));
    // The connection is kept so the destructor can break it before the panels go.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &TfKtoToJe::focusMoved);

    connect(btnFind, &QPushButton::clicked, this, &TfKtoToJe::btnFindClick);
    connect(frSMDBGrid1, &TfrSMDBGrid::titleClicked, this, &TfKtoToJe::titleClick);
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { otvorKartu(index.row()); });
}

QWidget *TfKtoToJe::buildCriteria()
{
    auto *w = new QWidget(PlovouciPanelH);
    auto *g = new QGridLayout(w);
    // Centred edits are limited in width by their length. For example, 6 characters give 6 × 12 +
    // 16 = 88 pixels.
    auto edit = [&](int length, bool centred) {
        auto *e = new TEditDadoz(w);
        e->setMaxLength(length);
        if (centred) {
            e->setAlignment(Qt::AlignCenter);
            e->setMaximumWidth(length * 12 + 16);
        }
        FrameInput::attach(e);
        // textEdited fires only on the user's typing, so any typed change closes the grid. Text
        // set by the code, such as the padding below, does not close it.
        connect(e, &QLineEdit::textEdited, this, &TfKtoToJe::criteriaChanged);
        return e;
    };
    chkPriezv = new QCheckBox(tr("Priezvisko"), w);
    EditDadozPriezv = edit(50, false);
    chkMeno = new QCheckBox(tr("Meno"), w);
    EditDadozMeno = edit(50, false);
    chkRC = new QCheckBox(tr("Rodné číslo"), w);
    EditDadozRC1 = edit(6, true);
    EditDadozRC2 = edit(4, true);
    chkDNar = new QCheckBox(tr("Narodený(-á)"), w);
    EditDadozDen = edit(2, true);
    EditDadozMes = edit(2, true);
    EditDadozRok = edit(4, true);
    for (TEditDadoz *e : {EditDadozRC1, EditDadozRC2, EditDadozDen, EditDadozMes, EditDadozRok})
        FrameInput::digitsOnly(e);
    const std::array<std::pair<TEditDadoz *, int>, 3> pad{{{EditDadozDen, 2}, {EditDadozMes, 2}, {EditDadozRok, 4}}};
    // When a date edit is left with text, the trimmed text and the field's width (2, 2 or 4) are
    // passed to DoplnNuly.
    for (const auto &[e, n] : pad)
        connect(e, &TEditDadoz::exited, this, [e = e, n = n] {
            if (!e->text().trimmed().isEmpty())
                e->setText(ZqFunctions::DoplnNuly(e->text().trimmed(), n));
        });
    g->addWidget(chkPriezv, 0, 0);
    g->addWidget(EditDadozPriezv, 0, 1, 1, 3);
    g->addWidget(chkMeno, 1, 0);
    g->addWidget(EditDadozMeno, 1, 1, 1, 3);
    g->addWidget(chkRC, 2, 0);
    auto *rc = new QHBoxLayout;
    rc->addWidget(EditDadozRC1);
    rc->addWidget(new QLabel(QStringLiteral("/"), w));
    rc->addWidget(EditDadozRC2);
    rc->addStretch();
    g->addLayout(rc, 2, 1, 1, 3);
    g->addWidget(chkDNar, 3, 0);
    auto *dn = new QHBoxLayout;
    dn->addWidget(EditDadozDen);
    dn->addWidget(EditDadozMes);
    dn->addWidget(EditDadozRok);
    dn->addWidget(new QLabel(tr("deň / mesiac / rok"), w));
    dn->addStretch();
    g->addLayout(dn, 3, 1, 1, 3);
    for (QCheckBox *b : {chkPriezv, chkMeno, chkRC, chkDNar}) {
        FrameInput::enterAsTab(b);
        // A click on a criterion box enables or disables its edits and closes the grid.
        connect(b, &QCheckBox::clicked, this, [this, b](bool on) {
            setCriterion(b, on);
            criteriaChanged();
        });
    }
    return w;
}

QGroupBox *TfKtoToJe::buildGroup(const QString &title, int first, QCheckBox *&all)
{
    // names is indexed by register index. Each group shows the four consecutive registers starting
    // at first.
    static const char *const names[RegisterCount] = {"Trvalý pobyt",          "Prechodný pobyt",
                                                     "Pobyt v zahraničí",     "Evidencia cudzincov",
                                                     "Odhlásené osoby z TP",  "Zomrelé osoby",
                                                     "Ukončené PP",           "Ukončené pob. v zahr."};
    auto *box = new QGroupBox(title, PlovouciPanelH);
    auto *l = new QVBoxLayout(box);
    for (int i = first; i < first + 4; ++i) {
        auto *c = new QCheckBox(tr(names[i]), box);
        chkRegister[size_t(i)] = c;
        FrameInput::enterAsTab(c);
        l->addWidget(c);
        connect(c, &QCheckBox::clicked, this, [this, i] { registerClicked(i); });
    }
    all = new QCheckBox(tr("Všetky"), box);
    FrameInput::enterAsTab(all);
    l->addWidget(all);
    // "Všetky" checks or clears the whole group. registerClicked later sets it to show whether any
    // register in the group is checked.
    connect(all, &QCheckBox::clicked, this, [this, first](bool on) { setGroup(first, on ? 1 : 0); });
    auto *menu = new QMenu(box);
    // The menu's modes are those of setGroup: 1 checks all, 2 inverts, 0 clears.
    menu->addAction(tr("Označiť všetky"), this, [this, first] { setGroup(first, 1); });
    menu->addAction(tr("Inverzné označenie"), this, [this, first] { setGroup(first, 2); });
    menu->addAction(tr("Odznačiť všetky"), this, [this, first] { setGroup(first, 0); });
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this,
            [box, menu](const QPoint &pos) { menu->popup(box->mapToGlobal(pos)); });
    return box;
}

void TfKtoToJe::setCriterion(QCheckBox *box, bool on)
{
    box->setChecked(on);
    QFont f = box->font();
    f.setBold(on);
    box->setFont(f);
    QList<TEditDadoz *> edits;
    // Any box that is not the surname, name or birth number box is taken as the date box.
    if (box == chkPriezv)
        edits = {EditDadozPriezv};
    else if (box == chkMeno)
        edits = {EditDadozMeno};
    else if (box == chkRC)
        edits = {EditDadozRC1, EditDadozRC2};
    else
        edits = {EditDadozDen, EditDadozMes, EditDadozRok};
    // Disabled edits get the button face for both their base and their text, so their content does
    // not show.
    for (TEditDadoz *e : edits) {
        e->setEnabled(on);
        QPalette p = e->palette();
        const QColor face = palette().color(QPalette::Button);
        p.setColor(QPalette::Base, on ? Qt::white : face);
        p.setColor(QPalette::Text, on ? palette().color(QPalette::Text) : face);
        p.setColor(QPalette::Disabled, QPalette::Text, face);
        p.setColor(QPalette::Disabled, QPalette::Base, face);
        e->setPalette(p);
    }
    // The first edit takes the focus only when the dialog is visible. The constructor calls this
    // before it is shown.
    if (on && isVisible())
        edits.first()->setFocus();
}

void TfKtoToJe::registerClicked(int index)
{
    QCheckBox *c = chkRegister[size_t(index)];
    QFont f = c->font();
    f.setBold(c->isChecked());
    c->setFont(f);
    // Indices below OETP belong to the current group.
    const int first = index < OETP ? BETP : OETP;
    bool any = false;
    for (int i = first; i < first + 4; ++i)
        any = any || chkRegister[size_t(i)]->isChecked();
    QCheckBox *all = first == BETP ? chkBEAll : chkOEAll;
    // The group's box and caption show whether any of its four registers is checked, not whether
    // all are.
    all->setChecked(any);
    QGroupBox *group = first == BETP ? GroupBoxBE : GroupBoxOE;
    QFont gf = group->font();
    gf.setBold(any);
    group->setFont(gf);
    criteriaChanged();
}

void TfKtoToJe::setGroup(int first, int mode)
{
    for (int i = first; i < first + 4; ++i) {
        QCheckBox *c = chkRegister[size_t(i)];
        c->setChecked(mode == 2 ? !c->isChecked() : mode == 1);
    }
    // registerClicked refreshes the group and the first box's font. The loop after it sets the
    // fonts of the other three.
    registerClicked(first);
    for (int i = first + 1; i < first + 4; ++i) {
        QFont f = chkRegister[size_t(i)]->font();
        f.setBold(chkRegister[size_t(i)]->isChecked());
        chkRegister[size_t(i)]->setFont(f);
    }
}

void TfKtoToJe::focusMoved(QWidget *old, QWidget *now)
{
    // The caption of the panel holding the focus is navy, the other grey; entering the criteria
    // evaluates the Find button.
    for (QGroupBox *panel : {PlovouciPanelH, PlovouciPanelD}) {
        // A panel is repainted only when the focus enters it or leaves it.
        const bool had = old && (old == panel || panel->isAncestorOf(old));
        const bool has = now && (now == panel || panel->isAncestorOf(now));
        if (had == has)
            continue;
        panel->setProperty("captionColor", QColor(has ? QColor(0, 0, 128) : QColor(128, 128, 128)));
        panel->update();
        if (has && panel == PlovouciPanelH)
            TestBtnFind();
    }
}

void TfKtoToJe::criteriaChanged()
{
    zatvorGrid();
    TestBtnFind();
}

// Closing the data also removes the bold mark from the sorted column's title.
void TfKtoToJe::zatvorGrid()
{
    frSMDBGrid1->SMDBGridDataSource->close();
    frSMDBGrid1->SMDBGridDataSource->setBoldTitle(-1);
}

bool TfKtoToJe::TestBtnFind()
{
    // Find needs at least one criterion box and at least one register box checked. The return
    // value is the resulting enabled state.
    bool criterion = false, reg = false;
    for (QCheckBox *b : {chkPriezv, chkMeno, chkRC, chkDNar})
        criterion = criterion || b->isChecked();
    for (QCheckBox *b : chkRegister)
        reg = reg || b->isChecked();
    btnFind->setEnabled(criterion && reg);
    return btnFind->isEnabled();
}

TfKtoToJe::Criteria TfKtoToJe::criteria() const
{
    Criteria c;
    c.priezvOn = chkPriezv->isChecked();
    c.menoOn = chkMeno->isChecked();
    c.rcOn = chkRC->isChecked();
    c.datNarOn = chkDNar->isChecked();
    // The text is taken raw, and searchSql trims it.
    c.priezv = EditDadozPriezv->text();
    c.meno = EditDadozMeno->text();
    c.rc1 = EditDadozRC1->text();
    c.rc2 = EditDadozRC2->text();
    c.den = EditDadozDen->text();
    c.mes = EditDadozMes->text();
    c.rok = EditDadozRok->text();
    for (int i = 0; i < RegisterCount; ++i)
        c.registers[size_t(i)] = chkRegister[size_t(i)]->isChecked();
    return c;
}

bool TfKtoToJe::testKriteria()
{
    m_focused = false;
    auto &dialogs = DialogService::instance();
    // A checked text criterion left empty fails without a message. For the birth number, either
    // half is enough.
    if ((chkPriezv->isChecked() && EditDadozPriezv->text().trimmed().isEmpty())
        || (chkMeno->isChecked() && EditDadozMeno->text().trimmed().isEmpty())
        || (chkRC->isChecked() && EditDadozRC1->text().trimmed().isEmpty() && EditDadozRC2->text().trimmed().isEmpty()))
        return false;
    if (chkDNar->isChecked()) {
        int field = 0;
        const QString message = testDatNar(EditDadozDen->text(), EditDadozMes->text(), EditDadozRok->text(), field);
        if (!message.isEmpty()) {
            dialogs.warning(this, windowTitle(), message);
            (field == 1 ? EditDadozMes : field == 2 ? EditDadozRok : EditDadozDen)->setFocus();
            m_focused = true;
            return false;
        }
    }
    return true;
}

void TfKtoToJe::btnFindClick()
{
    // A click arriving while a search is running is ignored.
    if (m_busy)
        return;
    const std::array<std::pair<QCheckBox *, bool>, 4> blank{
        {{chkPriezv, EditDadozPriezv->text().trimmed().isEmpty()},
         {chkMeno, EditDadozMeno->text().trimmed().isEmpty()},
         {chkRC, EditDadozRC1->text().trimmed().isEmpty() && EditDadozRC2->text().trimmed().isEmpty()},
         {chkDNar, EditDadozDen->text().trimmed().isEmpty() && EditDadozMes->text().trimmed().isEmpty()
                       && EditDadozRok->text().trimmed().isEmpty()}}};
    // Checked criteria with nothing typed are switched off first. If that leaves no criterion,
    // Find becomes disabled and the click stops.
    for (const auto &[box, empty] : blank)
        if (box->isChecked() && empty) {
            setCriterion(box, false);
            box->setFocus();
        }
    if (!TestBtnFind())
        return;
    if (testKriteria()) {
        hladaj();
        return;
    }
    if (m_focused)
        return;
    // After a silent failure, the focus goes to the first checked criterion box, or to the surname
    // box if none is checked.
    for (QCheckBox *b : {chkPriezv, chkMeno, chkRC, chkDNar})
        if (b->isChecked()) {
            b->setFocus();
            return;
        }
    chkPriezv->setFocus();
}

void TfKtoToJe::hladaj(bool relocate)
{
    m_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QVariantMap binds;
    GridQuery *q = frSMDBGrid1->SMDBGridAdsQuery;
    q->setSelect(searchSql(criteria(), binds));
    q->clearBindings();
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q->bindValue(it.key(), it.value());
    q->setOrder(m_sort, m_asc ? Qt::AscendingOrder : Qt::DescendingOrder);
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // The connection is attached to the model only on the first search.
    if (fDM && !model->database().isValid())
        model->setDatabase(fDM->RAConnection());
    try {
        model->open();
    } catch (...) {
        m_busy = false;
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    m_busy = false;
    // An empty result closes the grid and returns the focus to the criteria.
    if (model->rowCount() == 0) {
        zatvorGrid();
        DialogService::instance().information(this, windowTitle(), tr("Zadaným podmienkam nevyhovuje žiaden záznam"));
        PlovouciPanelH->setFocus();
        return;
    }
    TestBtnFind();
    model->setBoldTitle(q->columnIndex(m_sort));
    frSMDBGrid1->SMDBGrid->setFocus();
    // A new search starts on its first row; a re-sorted one stays on the person it stood on.
    int row = 0;
    if (relocate && fDM && !fDM->Current_RC1.isEmpty())
        row = qMax(0, fDM->LocateCurrentRC(*model));
    frSMDBGrid1->SMDBGrid->setCurrentRow(row);
}

void TfKtoToJe::titleClick(int column)
{
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // Only the first seven columns, from the name to the end date, sort on a click. Clicks on Ev.
    // and Tab. are ignored.
    if (!model->isOpen() || column < 0 || column > 6)
        return;
    const QString field = frSMDBGrid1->SMDBGridAdsQuery->columns().at(column).fieldName;
    const int row = frSMDBGrid1->currentRow();
    // The current person is saved so that hladaj(true) can return to it after re-sorting.
    if (fDM && row >= 0)
        fDM->SaveCurrentRC(*model, row);
    // A click on the column sorted ascending turns it descending. Any other click sorts ascending.
    // For example, name ascending, then name again gives descending, then a third click gives
    // ascending.
    m_asc = !(field == m_sort && m_asc);
    m_sort = field;
    hladaj(true);
}

bool TfKtoToJe::otvorKartu(int row)
{
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    if (!model->isOpen() || row < 0 || row >= model->rowCount())
        return false;
    auto text = [&](const char *f) { return model->value(row, QLatin1String(f)).toString().trimmed(); };
    const QString rc1 = text("RC1"), rc2 = text("RC2"), evid = text("Evid"), pobyt = text("Pobyt");
    if (fDM) {
        fDM->SaveCurrentRC(*model, row);
        fDM->btn_OK = false;
    }
    QWidget *owner = MainForm ? static_cast<QWidget *>(MainForm) : this;
    // A current foreigner's row opens its own card before the check for an empty birth number.
    if (evid == QLatin1String("B") && pobyt == QLatin1String("cTP")) {
        TfKartaCudzWithSkola::otvor(owner, rc1, rc2, false);
        return true;
    }
    if (rc1.isEmpty() || rc2.isEmpty())
        return false;
    if (evid == QLatin1String("B")) {
        TfKarta karta(owner, false);
        karta.RC1 = rc1;
        karta.RC2 = rc2;
        // For the current registers, Pobyt is TP, PP or ZP, which is what the card's checks and
        // save branch on.
        karta.From = pobyt;
        if (MainForm)
            MainForm->SetPosition(&karta);
        ModalRunner::exec(&karta);
        return true;
    }
    TfKartaOdkl karta(owner, false);
    karta.RC1 = rc1;
    karta.RC2 = rc2;
    // From becomes the archive table, e.g. VyradPP. Deceased rows are not given a registration
    // date.
    karta.From = pobyt == QLatin1String("UM") ? QStringLiteral("VyradUM") : QStringLiteral("Vyrad") + pobyt;
    if (pobyt != QLatin1String("UM"))
        karta.DatPrihl = model->value(row, QStringLiteral("DatPrihl")).toDate();
    if (MainForm)
        MainForm->SetPosition(&karta);
    ModalRunner::exec(&karta);
    return true;
}
