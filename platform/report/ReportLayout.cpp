/*
 * Lays report rows out on pages as lists of DrawOps for a painter. begin opens the first page and
 * prints the report header; step then walks rows in batches, closing and reopening groups on key
 * changes, printing the detail sections and adding each row to the report, page and group
 * accumulators. After the last row, step closes the groups, prints the report footer and closes
 * the final page. printSection decides page breaks and consults the section hook, and placeElement
 * turns each element into a DrawOp whose text comes from parameters, fields, aggregates,
 * expressions or compiled placeholders. Compiled placeholders and loaded pictures are cached per
 * layout.
 */
#include "ReportLayout.h"

#include "DateText.h"
#include "ReportExpression.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <unordered_map>

// A text element split once into literal pieces and placeholders.
struct ReportLayout::Compiled
{
    struct Piece
    {
        enum class Kind { Literal, Param, Field, Page, Pages, Date, Title };
        Kind kind = Kind::Literal;
        QString text;          // literal, or format
        // For Param the index is already 0-based; for Field it is the data column, -1 when the
        // name is unknown.
        int index = -1;        // parameter (0-based) or column
    };
    std::vector<Piece> pieces;
    int column = -1;           // field source
};

namespace {

// Built once on first call; used only for doubles printed without a format.
QLocale slovak()
{
    static const QLocale l = [] {
        QLocale s(QLocale::Slovak, QLocale::Slovakia);
        s.setNumberOptions(QLocale::OmitGroupSeparator);
        return s;
    }();
    return l;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Null is false and booleans stand as they are; numbers are true when non-zero. Text is false when
// empty or equal, ignoring case and padding, to "0", "false", "f", "n" or "nie", and true
// otherwise.
bool truthy(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0;
    const QString s = v.toString().trimmed().toLower();
    return !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("false") || s == QLatin1String("f")
             || s == QLatin1String("n") || s == QLatin1String("nie"));
}

} // namespace

QString ReportLayout::formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        // An empty format or the default one goes through DateText; any other pattern goes to
        // QDate::toString.
        if (format.isEmpty() || format == QLatin1String("dd.MM.yyyy"))
            return DateText::formatDate(value.toDate());
        return value.toDate().toString(format);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(format.isEmpty() ? QStringLiteral("dd.MM.yyyy HH:mm") : format);
    case QMetaType::Bool: {
        // A format with exactly one bar, such as "ano|nie", picks the left word for true and the
        // right one for false; any other format gives the Slovak yes/no.
        const QStringList words = format.split(QLatin1Char('|'));
        if (words.size() == 2)
            return value.toBool() ? words[0] : words[1];
        return value.toBool() ? QStringLiteral("áno") : QStringLiteral("nie");
    }
    default:
        break;
    }
    // Numbers take this path, and so does any value whose format contains a 0. A value that does
    // not convert to a double is shown as its text.
    if (isNumber(value) || (!format.isEmpty() && format.contains(QLatin1Char('0')))) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        if (format.isEmpty()) {
            // An unformatted float prints up to 15 significant digits with the Slovak decimal
            // comma; an integer prints as it is.
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
                return slovak().toString(d, 'g', 15);
            return value.toString();
        }
        // Decimals are the characters after the last point or comma, e.g. "0.00" gives 2 and "0"
        // gives 0.
        const int point = qMax(format.lastIndexOf(QLatin1Char('.')), format.lastIndexOf(QLatin1Char(',')));
        const int decimals = point < 0 ? 0 : int(format.size()) - point - 1;
        QLocale l(QLocale::Slovak, QLocale::Slovakia);
        // Grouping appears only when the format has a # or a space; with "0.00", 1234.5 prints as
        // "1234,50".
        if (!format.contains(QLatin1Char('#')) && !format.contains(QLatin1Char(' ')))
            l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(d, 'f', decimals);
    }
    if (!format.isEmpty() && value.typeId() == QMetaType::QString) {
        // A date stored as text can still take a date format.
        const QDate d = QDate::fromString(value.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
        // Only a format containing y reformats a text date; otherwise the text passes through
        // unchanged.
        if (d.isValid() && format.contains(QLatin1Char('y')))
            return d.toString(format);
    }
    QString s = value.toString();
    // Only trailing whitespace is trimmed; leading spaces are kept.
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// Guarantees a non-null template, so the constructor can bind t to it.
static ReportInput checked(ReportInput input)
{
    if (!input.tpl)
        input.tpl = std::make_shared<ReportTemplate>();   // nothing to lay out: one empty page
    return input;
}

// m_input is declared before t, so it is initialised first and t refers into its template.
ReportLayout::ReportLayout(ReportInput input) : m_input(checked(std::move(input))), t(*m_input.tpl)
{
    const ReportData *d = m_input.data.get();
    // One key column per group, or -1 without data or column; keyOf then gives an empty key for
    // every row, so such a group never breaks.
    for (const ReportGroup &g : t.groups)
        m_keyColumns.push_back(d ? d->column(g.key) : -1);
    m_groups.resize(t.groups.size());
    if (d) {
        // Only columns used by field-sourced aggregates are accumulated, each listed once; row
        // counts need no column.
        for (const ReportSection *s : t.allSections())
            for (const ReportElement &e : s->elements)
                if (e.kind == ReportElement::Kind::Aggregate && e.value.kind == ValueSource::Kind::Field) {
                    const int c = d->column(e.value.field);
                    if (c >= 0 && std::find(m_aggColumns.begin(), m_aggColumns.end(), c) == m_aggColumns.end())
                        m_aggColumns.push_back(c);
                }
    }
}

ReportLayout::~ReportLayout() = default;

// Compiles on first use and caches by element address. The template is held by m_input, so these
// addresses stay valid.
const ReportLayout::Compiled &ReportLayout::compiled(const ReportElement &e) const
{
    auto it = m_compiled.find(&e);
    if (it != m_compiled.end())
        return *it->second;
    auto c = std::make_unique<Compiled>();
    const ReportData *d = m_input.data.get();
    if (e.value.kind == ValueSource::Kind::Field)
        c->column = d ? d->column(e.value.field) : -1;
    if (e.value.kind == ValueSource::Kind::Text) {
        // Matches escaped braces, {P:n}, {F:name} with an optional |format, and the fixed tokens;
        // braces matching none of these stay literal.
        static const QRegularExpression ph(QStringLiteral("\\{\\{|\\}\\}|\\{(P:(\\d+)|F:([A-Za-z0-9_]+)(\\|([^}]*))?|PAGE|PAGES|DATE|TITLE)\\}"));
        const QString &s = e.value.text;
        int last = 0;
        // Adjacent literals merge into one piece, e.g. "a{{b" becomes the single literal "a{b".
        auto lit = [&](const QString &text) {
            if (text.isEmpty())
                return;
            if (!c->pieces.empty() && c->pieces.back().kind == Compiled::Piece::Kind::Literal)
                c->pieces.back().text += text;
            else
                c->pieces.push_back({Compiled::Piece::Kind::Literal, text, -1});
        };
        auto it2 = ph.globalMatch(s);
        while (it2.hasNext()) {
            const auto m = it2.next();
            lit(s.mid(last, m.capturedStart() - last));
            last = m.capturedEnd();
            const QString all = m.captured(0);
            using K = Compiled::Piece::Kind;
            // Parameters are written 1-based, so {P:1} becomes index 0. For fields, capture 3 is
            // the name and capture 5 the format after the bar.
            if (all == QLatin1String("{{"))
                lit(QStringLiteral("{"));
            else if (all == QLatin1String("}}"))
                lit(QStringLiteral("}"));
            else if (all == QLatin1String("{PAGE}"))
                c->pieces.push_back({K::Page, {}, -1});
            else if (all == QLatin1String("{PAGES}"))
                c->pieces.push_back({K::Pages, {}, -1});
            else if (all == QLatin1String("{DATE}"))
                c->pieces.push_back({K::Date, {}, -1});
            else if (all == QLatin1String("{TITLE}"))
                c->pieces.push_back({K::Title, {}, -1});
            else if (!m.captured(2).isEmpty())
                c->pieces.push_back({K::Param, {}, m.captured(2).toInt() - 1});
            else
                c->pieces.push_back({K::Field, m.captured(5), d ? d->column(m.captured(3)) : -1});
        }
        // The text after the last placeholder.
        lit(s.mid(last));
    }
    return *(m_compiled[&e] = std::move(c));
}

// Only a bare file name is accepted, resolved in the template folder. Anything else yields an
// empty path, and the caller skips the picture.
QString ReportLayout::picturePath(const QString &bareName) const
{
    const QString name = bareName.trimmed();
    if (!ReportTemplate::isBareFileName(name))
        return {};
    return QDir(m_input.folder).filePath(name);
}

QImage ReportLayout::picture(const QString &path) const
{
    auto it = m_pictures.find(path);
    // Images are cached by path, including failed loads as null images, so a missing file is read
    // only once.
    if (it == m_pictures.end())
        it = m_pictures.insert(path, QImage(path));
    return *it;
}

double ReportLayout::bodyBottom() const
{
    // The page footer's height is reserved at the bottom of every page; body sections are broken
    // before this line.
    return t.pageSizeMm().height() - t.margins.bottom() - (t.pageFooter ? t.pageFooter->height : 0);
}

void ReportLayout::run()
{
    // Lays out batches of 20000 rows until step reports the end.
    while (!step(20000)) {
    }
}

void ReportLayout::begin()
{
    m_started = true;
    m_report.acc.assign(size_t(m_input.data ? m_input.data->columnCount() : 0), {});
    // The report header comes first on the first page, above the page header.
    m_holdPageHeader = t.reportHeader != nullptr;
    // newPage skips the page header while m_holdPageHeader is set; the header is printed after the
    // report header below.
    newPage();
    m_holdPageHeader = false;
    if (t.reportHeader) {
        const int rows = m_input.data ? m_input.data->rowCount() : 0;
        Scope all;
        const bool needsAll = std::any_of(t.reportHeader->elements.begin(), t.reportHeader->elements.end(),
                                          [](const ReportElement &e) { return e.kind == ReportElement::Kind::Aggregate; });
        // Report-header aggregates need totals before any row is laid out, so all rows are scanned
        // ahead; groupLevel -1 compares no keys.
        if (needsAll)
            all = scan(0, -1);
        printSection(*t.reportHeader, rows > 0 ? 0 : -1, &all);
        // Printed here only while still on the first page; if the report header spilled over,
        // newPage already printed the page header on the new page.
        if (t.pageHeader && m_pages.size() == 1)
            printSection(*t.pageHeader, rows > 0 ? 0 : -1, &m_pageScope);
    }
}

bool ReportLayout::step(int maxRows)
{
    if (m_finished)
        return true;
    if (!m_started)
        begin();
    const int rows = m_input.data ? m_input.data->rowCount() : 0;
    // The sum is taken in 64 bits so m_next + maxRows cannot overflow, and it is capped at the row
    // count.
    const int end = int(qMin<qint64>(rows, qint64(m_next) + maxRows));
    for (int r = m_next; r < end; ++r) {
        int level = -1;
        // The first row opens every group. A later row finds the outermost group whose key
        // changed, e.g. with groups A and B where only B changes, level is 1 and only B closes and
        // reopens.
        if (r == 0) {
            level = 0;
        } else {
            for (int g = 0; g < int(t.groups.size()); ++g) {
                if (keyOf(g, r) != keyOf(g, r - 1)) {
                    level = g;
                    break;
                }
            }
        }
        if (level >= 0 && !t.groups.empty()) {
            // Groups close innermost first, with their footers printed against the previous row,
            // then reopen from outer to inner.
            if (r > 0)
                for (int g = int(t.groups.size()) - 1; g >= level; --g)
                    closeGroup(g, r - 1);
            for (int g = level; g < int(t.groups.size()); ++g)
                openGroup(g, r);
        }
        // With perSheet 3, a new page starts before the fourth record placed on a page.
        const bool perSheet = std::any_of(t.details.begin(), t.details.end(),
                                          [this](const ReportSection &s) { return s.perSheet > 0 && m_recordsOnPage >= s.perSheet; });
        if (perSheet)
            newPage();
        bool placed = false;
        for (const ReportSection &s : t.details) {
            const size_t before = m_page->ops.size();
            const double y = m_y;
            printSection(s, r, &m_report);
            // A row counts toward perSheet only if some detail moved the cursor or added ops, so
            // rows the hook suppresses do not count.
            placed = placed || m_y != y || m_page->ops.size() != before;
        }
        if (placed)
            ++m_recordsOnPage;
        // Accumulation follows printing, so detail aggregates show totals of the preceding rows,
        // while a group footer printed at the next key change includes all rows of its group.
        accumulate(m_report, r);
        accumulate(m_pageScope, r);
        for (Scope &g : m_groups)
            accumulate(g, r);
        m_lastRow = r;
    }
    m_next = end;
    if (m_next < rows)
        return false;

    // Without rows no group footer is printed; the report footer still is, with row -1.
    for (int g = int(t.groups.size()) - 1; g >= 0 && m_lastRow >= 0; --g)
        closeGroup(g, m_lastRow);
    if (t.reportFooter)
        printSection(*t.reportFooter, m_lastRow, &m_report);
    // Clearing m_page keeps a later newPage from closing this page again; m_finished makes further
    // step calls return at once.
    closePage();
    m_page = nullptr;
    m_finished = true;
    return true;
}

void ReportLayout::newPage()
{
    // The current page is closed first, so its footer is printed before the next page starts.
    if (m_page)
        closePage();
    m_pages.emplace_back();
    // m_page is taken again after emplace_back, which can move the earlier pages.
    m_page = &m_pages.back();
    m_y = t.margins.top();
    m_bodyOnPage = false;
    m_pendingNewPage = false;
    m_recordsOnPage = 0;
    // The page accumulators restart with each page and feed aggregates in the page header and
    // footer.
    m_pageScope = Scope();
    m_pageScope.acc.assign(size_t(m_input.data ? m_input.data->columnCount() : 0), {});
    const QRectF paper(QPointF(0, 0), t.pageSizeMm());
    // The report's own background goes beneath the template's. A template background that is not
    // marked for printing becomes a GuideBackground.
    if (!m_input.background.isEmpty()) {
        const QString path = picturePath(m_input.background);
        if (!path.isEmpty())
            m_page->ops.push_back({DrawOp::Type::Background, false, nullptr, paper, path});
    }
    if (!t.background.file.isEmpty()) {
        const QString path = picturePath(t.background.file);
        if (!path.isEmpty())
            m_page->ops.push_back({t.background.print ? DrawOp::Type::Background : DrawOp::Type::GuideBackground,
                                   false, nullptr, paper, path});
    }
    if (t.pageHeader && !m_holdPageHeader) {
        // The page header sees the last laid-out row; on the first page it sees row 0 when there
        // is data, otherwise -1.
        const int row = m_lastRow >= 0 ? m_lastRow : (m_input.data && m_input.data->rowCount() > 0 ? 0 : -1);
        printSection(*t.pageHeader, row, &m_pageScope);
    }
}

void ReportLayout::closePage()
{
    if (!m_page)
        return;
    if (t.pageFooter) {
        // The footer sits at bodyBottom wherever the body ended.
        m_y = bodyBottom();
        printSection(*t.pageFooter, m_lastRow, &m_pageScope);
    }
}

void ReportLayout::openGroup(int level, int row)
{
    const ReportGroup &g = t.groups[size_t(level)];
    // A group that starts on a new page does not push the first group off the first page.
    if (g.newPage && m_bodyOnPage && row > 0)
        newPage();
    // The group's accumulator restarts for each new key value.
    m_groups[size_t(level)] = Scope();
    m_groups[size_t(level)].acc.assign(size_t(m_input.data->columnCount()), {});
    if (g.header) {
        Scope ahead;
        const bool needs = std::any_of(g.header->elements.begin(), g.header->elements.end(),
                                       [](const ReportElement &e) { return e.kind == ReportElement::Kind::Aggregate; });
        // A header with aggregates scans ahead from this row while this group's and the outer
        // groups' keys match, so it can show the group's totals before its rows.
        if (needs)
            ahead = scan(row, level);
        printSection(*g.header, row, &ahead);
    }
}

void ReportLayout::closeGroup(int level, int row)
{
    const ReportGroup &g = t.groups[size_t(level)];
    if (g.footer)
        printSection(*g.footer, row, &m_groups[size_t(level)]);
}

QString ReportLayout::keyOf(int level, int row) const
{
    const int c = m_keyColumns[size_t(level)];
    // Keys compare as text, so the number 1 and the string "1" are the same key.
    return c < 0 ? QString() : m_input.data->value(row, c).toString();
}

void ReportLayout::accumulate(Scope &scope, int row)
{
    // rows counts every row; values counts only the non-null values of each aggregated column.
    ++scope.rows;
    for (int c : m_aggColumns) {
        const QVariant v = m_input.data->value(row, c);
        if (v.isNull())
            continue;
        bool ok = false;
        // Booleans add 1 or 0. A value that is not a number still counts in values but adds
        // nothing to sum, so it lowers an average.
        const double d = v.typeId() == QMetaType::Bool ? double(v.toBool()) : v.toDouble(&ok);
        Acc &a = scope.acc[size_t(c)];
        ++a.values;
        if (ok || v.typeId() == QMetaType::Bool)
            a.sum += d;
    }
}

ReportLayout::Scope ReportLayout::scan(int from, int groupLevel) const
{
    Scope s;
    if (!m_input.data)
        return s;
    s.acc.assign(size_t(m_input.data->columnCount()), {});
    const int rows = m_input.data->rowCount();
    for (int r = from; r < rows; ++r) {
        bool same = true;
        // With groupLevel -1 no key is compared, so the scan runs to the last row.
        for (int g = 0; g <= groupLevel && same; ++g)
            same = keyOf(g, r) == keyOf(g, from);
        if (!same)
            break;
        // accumulate writes only to the Scope it is given, here the local s.
        const_cast<ReportLayout *>(this)->accumulate(s, r);
    }
    return s;
}

void ReportLayout::printSection(const ReportSection &s, int row, const Scope *scope)
{
    bool print = true;
    // The hook can drop any section, page headers and footers included.
    if (m_input.hook)
        m_input.hook(s.index, m_input.data.get(), row, print);
    if (!print)
        return;
    const bool body = s.kind != ReportSection::Kind::PageHeader && s.kind != ReportSection::Kind::PageFooter;
    if (body) {
        // A body section moves to a new page when a break is pending or when it would cross
        // bodyBottom by more than 1e-6 mm. The first body section on a page is placed even if it
        // is too tall, so an oversized section cannot open pages without end.
        if (m_pendingNewPage || (m_bodyOnPage && m_y + s.height > bodyBottom() + 1e-6))
            newPage();
        m_bodyOnPage = true;
    }
    for (const ReportElement &e : s.elements)
        placeElement(e, m_y, row, scope);
    m_y += s.height;
    // The break is only recorded and taken when the next body section prints, so a break on the
    // last section adds no empty page.
    if (s.newPageAfter)
        m_pendingNewPage = true;
}

QVariant ReportLayout::sourceValue(const ValueSource &v, int row) const
{
    switch (v.kind) {
    case ValueSource::Kind::Param:
        // Parameter numbers are 1-based; a number out of range yields an empty string.
        return m_input.params.value(v.param - 1);
    case ValueSource::Kind::Field: {
        if (row < 0 || !m_input.data)
            return {};
        const int c = m_input.data->column(v.field);
        return c < 0 ? QVariant() : m_input.data->value(row, c);
    }
    default:
        return {};
    }
}

QVariant ReportLayout::aggregateValue(const ReportElement &e, const Scope *scope) const
{
    // Without a scope every aggregate reads 0.
    if (!scope)
        return 0;
    if (e.aggregate == ReportElement::Aggregate::Count) {
        // Count over a non-field source counts rows; Count over a field counts that field's
        // non-null values.
        if (e.value.kind != ValueSource::Kind::Field)
            return scope->rows;
        const int c = m_input.data ? m_input.data->column(e.value.field) : -1;
        return c < 0 || size_t(c) >= scope->acc.size() ? 0 : scope->acc[size_t(c)].values;
    }
    const int c = m_input.data ? m_input.data->column(e.value.field) : -1;
    if (c < 0 || size_t(c) >= scope->acc.size())
        return {};
    const Acc &a = scope->acc[size_t(c)];
    if (e.aggregate == ReportElement::Aggregate::Sum)
        return a.sum;
    // An average over no values is null and prints empty; values 2 and 4 give 3.
    return a.values == 0 ? QVariant() : QVariant(a.sum / double(a.values));
}

double ReportLayout::evaluate(const ReportElement &e, int row) const
{
    return ReportExpression::evaluate(e.expression, [&](const QString &name) -> double {
        // Without a row every field reads 0, and a null value also reads 0. An unknown field is
        // NaN, so the element prints empty.
        if (row < 0 || !m_input.data)
            return 0;
        const int c = m_input.data->column(name);
        if (c < 0)
            return NAN;
        const QVariant v = m_input.data->value(row, c);
        return v.isNull() ? 0 : v.toDouble();
    });
}

QString ReportLayout::resolveText(const ReportElement &e, int row, bool *pagesToken) const
{
    const Compiled &c = compiled(e);
    QString out;
    for (const auto &p : c.pieces) {
        using K = Compiled::Piece::Kind;
        switch (p.kind) {
        case K::Literal: out += p.text; break;
        case K::Param: out += m_input.params.value(p.index); break;
        case K::Field:
            if (p.index >= 0 && row >= 0)
                out += formatValue(m_input.data->value(row, p.index), p.text);
            break;
        // The number of pages laid out so far, which is the current page.
        case K::Page: out += QString::number(m_pages.size()); break;
        case K::Pages:
            // The total page count is unknown until layout ends, so pagesMarker is written and the
            // op is flagged for painting.
            out += pagesMarker();
            *pagesToken = true;
            break;
        case K::Date: out += QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); break;
        case K::Title: out += t.title; break;
        }
    }
    return out;
}

void ReportLayout::placeElement(const ReportElement &e, double top, int row, const Scope *scope)
{
    const QPointF origin(t.margins.left(), top);
    // Element rectangles are relative to their section; they are shifted by the left margin and
    // the section's top.
    const QRectF rect = e.rect.translated(origin);
    using K = ReportElement::Kind;
    DrawOp op;
    op.el = &e;
    op.rect = rect;
    switch (e.kind) {
    case K::Text:
        op.text = resolveText(e, row, &op.pagesToken);
        break;
    case K::Field: {
        const Compiled &c = compiled(e);
        // A known column compiled for the element is read directly; otherwise sourceValue covers
        // parameters, unknown fields and the missing row.
        if (c.column >= 0 && row >= 0)
            op.text = formatValue(m_input.data->value(row, c.column), e.value.format);
        else
            op.text = formatValue(sourceValue(e.value, row), e.value.format);
        break;
    }
    case K::Aggregate:
        op.text = formatValue(aggregateValue(e, scope), e.value.format);
        break;
    case K::Calc: {
        const double v = evaluate(e, row);
        // A NaN or infinite result prints empty.
        op.text = std::isnan(v) || std::isinf(v) ? QString() : formatValue(v, e.value.format);
        break;
    }
    case K::Boxes:
        op.type = DrawOp::Type::Boxes;
        op.text = formatValue(sourceValue(e.value, row), e.value.format);
        break;
    case K::Check: {
        const QVariant v = sourceValue(e.value, row);
        // Without checkValue the tick follows truthy; otherwise the trimmed value must equal
        // checkValue ignoring case, e.g. "x " matches "X". Only a ticked check produces an op.
        const bool on = e.checkValue.isEmpty() ? truthy(v)
                                               : v.toString().trimmed().compare(e.checkValue, Qt::CaseInsensitive) == 0;
        if (!on)
            return;
        op.type = DrawOp::Type::Check;
        break;
    }
    case K::Rich:
        op.type = DrawOp::Type::Rich;
        op.text = sourceValue(e.value, row).toString();
        if (op.text.trimmed().isEmpty())
            return;
        break;
    case K::Line:
        op.type = DrawOp::Type::Line;
        // A line keeps its two endpoints in the rectangle's corners, shifted like any other
        // element.
        op.rect = QRectF(e.segment.p1() + origin, e.segment.p2() + origin);
        break;
    case K::Rect:
        op.type = DrawOp::Type::Rect;
        break;
    case K::Picture: {
        op.type = DrawOp::Type::Picture;
        QString name = e.file;
        // A fixed file name wins; otherwise the name comes from the element's value.
        if (name.isEmpty())
            name = sourceValue(e.value, row).toString();
        op.text = picturePath(name);   // a name with a path is never followed
        if (op.text.isEmpty())
            return;
        break;
    }
    }
    // Empty text is dropped unless the element has a frame, which is drawn even around nothing.
    if (op.type == DrawOp::Type::Text && op.text.isEmpty() && !e.frame)
        return;
    m_page->ops.push_back(std::move(op));
}
