/*
 * Lists the schools from LinkToKodrix.skoly, either all of them or one of two groups of school
 * types chosen in a combo box on the button frame. The chosen group lives in SkolyIndex.
 * typeCondition turns it into a WHERE clause that also admits the caller's school, select wraps
 * that into the query, and comboChanged swaps the query in and reloads. prepare fixes the kept
 * school, binds it, picks short or full names from SkoNazT, and installs the callbacks for
 * storing, locating and the printed subset text.
 */
#include "TfSkolyCis.h"

#include "FilterHeader.h"
#include "TAComboBox.h"
#include "TfDM.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QLabel>

namespace {
// One inclusive range of DruhSk codes; the bounds are compared as SQL strings.
struct TypeRange
{
    const char *from;
    const char *to;
};
// School types (DruhSk) of basic (index 1) and secondary schools (index 2).
const QList<TypeRange> kTypes[3] = {{}, {{"211", "233"}, {"622", "636"}}, {{"321", "492"}, {"661", "693"}}};
// The grid index of the name column, where showEvent puts the sort mark when full names are shown.
constexpr int kNameColumn = 1;
}

TfSkolyCis::TfSkolyCis(QWidget *parent)
    : CodeListDialog(parent), AComboBoxSkoly(new TAComboBox(frButtons1)), LabelFilter(new QLabel(tr("Filter:"), frButtons1))
{
    AComboBoxSkoly->addItems({tr("Všetky záznamy"), tr("Základné školy"), tr("Stredné školy")});
    AComboBoxSkoly->setGeometry(5, 21, 140, 23);
    LabelFilter->setGeometry(5, 2, 60, 17);
    LabelFilter->hide();
    connect(AComboBoxSkoly, &TAComboBox::entered, this, [this] { SkolyIndex = AComboBoxSkoly->currentIndex(); });
    connect(AComboBoxSkoly, &QComboBox::currentIndexChanged, this, &TfSkolyCis::comboChanged);
}

// Returns an empty string for index 0 or any value outside 1 to 2, so select adds no WHERE. For
// index 1 with kept school 123 written out, it gives ((DruhSk BETWEEN '211' AND '233') OR (DruhSk
// BETWEEN '622' AND '636') OR KodSko = '123'); when not written out, the last part is KodSko =
// :KodSko.
QString TfSkolyCis::typeCondition(bool writtenOut) const
{
    if (SkolyIndex < 1 || SkolyIndex > 2)
        return {};
    QStringList parts;
    for (const TypeRange &r : kTypes[SkolyIndex])
        parts << QStringLiteral("(DruhSk BETWEEN '%1' AND '%2')").arg(QLatin1String(r.from), QLatin1String(r.to));
    // The OR keeps the caller's school in the list whatever its type.
    parts << QStringLiteral("KodSko = ")
                 + (writtenOut ? QLatin1Char('\'') + m_keptSchool + QLatin1Char('\'') : QStringLiteral(":KodSko"));
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString TfSkolyCis::select() const
{
    QString sql = QStringLiteral("SELECT * FROM LinkToKodrix.skoly");
    const QString condition = typeCondition(false);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

void TfSkolyCis::prepare()
{
    const bool fullNames = SkoNazT == 1;
    // Taken once here, so later picks that overwrite Current_IdSkoly do not change which school
    // the filter keeps.
    m_keptSchool = Current_IdSkoly;
    constexpr Qt::Alignment centred = Qt::AlignCenter;
    ListFormConfig c;
    c.caption = tr("Zoznam škôl");
    c.select = select();
    // Fills the :KodSko placeholder that select leaves in the query; the binding has no use when
    // SkolyIndex is 0 and no WHERE is added.
    c.bindings.insert(QStringLiteral(":KodSko"), m_keptSchool);
    c.columns = {filterCell({.fieldName = QStringLiteral("KodSko"), .title = tr("Kód školy"), .width = 75, .alignment = centred}),
                 {.fieldName = fullNames ? QStringLiteral("Nazov") : QStringLiteral("SNazov"), .title = tr("Názov školy"),
                  .width = fullNames ? 400 : 150},
                 {.fieldName = QStringLiteral("Obec"), .title = tr("Obec"), .width = 150,
                  .footer = GridColumn::Footer::Text, .footerText = QStringLiteral(" ")},
                 {.fieldName = QStringLiteral("Ulica"), .title = tr("Ulica"), .width = 150,
                  .footer = GridColumn::Footer::Text, .footerText = QString(22, QLatin1Char(' ')) + tr("Počet záznamov:"),
                  .footerAlignment = Qt::AlignRight | Qt::AlignVCenter},
                 {.fieldName = QStringLiteral("PSC"), .title = tr("PSČ"), .width = 50, .alignment = centred,
                  .footer = GridColumn::Footer::Count},
                 {.fieldName = QStringLiteral("DruhSk"), .title = tr("Druh"), .width = 50, .alignment = centred,
                  .footer = GridColumn::Footer::Text, .footerText = QStringLiteral(" ")}};
    // The list starts in the order of the short names, which the find box searches until the
    // first title click, also while the full names are shown.
    if (fullNames)
        c.columns << GridColumn{.fieldName = QStringLiteral("SNazov"), .visible = false};
    c.initialSort = QStringLiteral("SNazov");
    c.keyFields = {QStringLiteral("KodSko")};
    c.templateFile = QStringLiteral("skoly.pts");
    c.printTitle = tr("Školy");
    c.exportName = QStringLiteral("Skoly");
    c.filterStateColumn = 1;
    configure(c);
    // The window is 250 pixels wider for full names, matching the difference between the 400- and
    // 150-pixel name columns.
    resize(fullNames ? 914 : 664, height());

    {
        // Blocked so that setting the index does not reach comboChanged. The clamp only picks a
        // valid item; SkolyIndex itself stays as the caller set it.
        const QSignalBlocker block(AComboBoxSkoly);
        AComboBoxSkoly->setCurrentIndex(qBound(0, SkolyIndex, 2));
    }
    setOwnFilter(SkolyIndex > 0);
    saveCurrent = [this](GridModel &model, int row) { SaveCurrentSkola(model, row); };
    locateCurrent = [this](GridModel &model) { return LocateCurrentSkola(model); };
    // Builds the subset line for the print. With a type filter, the line is "Podmnožina: " plus
    // the written-out condition. A grid subset passed as "Podmnožina: X" is then appended as " AND
    // X" with its prefix cut off, or used as it stands when there is no type filter.
    printParameters = [this](const QString &subset) {
        static const QString prefix = QStringLiteral("Podmnožina: ");
        QString text;
        if (SkolyIndex > 0)
            text = prefix + typeCondition(true);
        if (!subset.isEmpty())
            text = text.isEmpty() ? subset : text + QStringLiteral(" AND ") + subset.mid(prefix.size());
        return QStringList{text};
    };
}

void TfSkolyCis::showEvent(QShowEvent *event)
{
    CodeListDialog::showEvent(event);
    // Runs after the base dialog's own show handling and is skipped once TrieditId already points
    // at the name column; UkazQuery reloads the list so that it agrees with the mark.
    if (SkoNazT == 1 && TrieditId != kNameColumn) {
        // Sorted by the hidden short names, marked on the name column.
        TrieditId = kNameColumn;
        frSMDBGrid1->SMDBGrid->filterHeader()->setSortMark(kNameColumn, SortType);
        UkazQuery();
    }
}

void TfSkolyCis::comboChanged(int index)
{
    // Also returns when the entered handler has already stored this index.
    if (index == SkolyIndex)
        return;
    SkolyIndex = index;
    frSMDBGrid1->SMDBGridAdsQuery->setSelect(select());
    setOwnFilter(SkolyIndex > 0);
    UkazQuery();
}

void TfSkolyCis::SaveCurrentSkola(const GridModel &model, int row)
{
    // Rows out of range, negative ones included, leave Current_IdSkoly unchanged; a null code
    // clears it.
    if (row < 0 || row >= model.rowCount())
        return;
    const QVariant v = model.value(row, QStringLiteral("KodSko"));
    Current_IdSkoly = v.isNull() ? QString() : v.toString().trimmed();
}

int TfSkolyCis::LocateCurrentSkola(const GridModel &model) const
{
    return TfDM::locate(model, {QStringLiteral("KodSko")}, {Current_IdSkoly}, true);
}
