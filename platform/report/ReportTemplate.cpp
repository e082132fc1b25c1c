/*
 * Reads a report template from XML into a ReportTemplate and answers questions about the result. A
 * Parser wraps one QXmlStreamReader and walks the tree with nested readNextStartElement loops. run
 * handles the <report> root and dispatches to the page, background, group and section parsers;
 * sections read their elements, and elements read attributes through the number, integer and flag
 * helpers. Errors do not stop parsing: each is appended with its line to the optional issue list
 * and sets failed, so one pass reports every problem and run returns null if any was recorded. The
 * other ReportTemplate methods walk the parsed sections in print order to collect field names, the
 * highest parameter number and linked files.
 */
#include "ReportTemplate.h"

#include "ReportExpression.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// Attribute sets shared among element kinds: geometry, text styling and value source. parseElement
// unites them per kind before calling checkAttributes.
const QSet<QString> kCommon = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"), QStringLiteral("h")};
const QSet<QString> kFont = {QStringLiteral("font"), QStringLiteral("size"), QStringLiteral("bold"),
                             QStringLiteral("italic"), QStringLiteral("underline"), QStringLiteral("align"),
                             QStringLiteral("valign"), QStringLiteral("wrap"), QStringLiteral("frame"),
                             QStringLiteral("color")};
const QSet<QString> kSource = {QStringLiteral("field"), QStringLiteral("param"), QStringLiteral("format")};

// Parser objects are single-use. The reader position, the failed flag and the set of seen section
// indexes all belong to one parse.
class Parser
{
public:
    Parser(const QByteArray &xml, QList<TemplateIssue> *errors) : r(xml), errors(errors) {}

    std::unique_ptr<ReportTemplate> run();

private:
    // Records an issue at the given line, or at the reader's current line when none is given, and
    // marks the whole parse as failed. Callers then carry on with a fallback value.
    void error(const QString &message, int line = -1)
    {
        if (errors)
            errors->append({line < 0 ? int(r.lineNumber()) : line, message});
        failed = true;
    }
    // A missing attribute reads as an empty string.
    QString attr(const char *name) const { return r.attributes().value(QLatin1String(name)).toString(); }
    bool has(const char *name) const { return r.attributes().hasAttribute(QLatin1String(name)); }
    double number(const char *name, double fallback, bool required = false);
    int integer(const char *name, int fallback, bool required = false);
    bool flag(const char *name, bool fallback);
    void checkAttributes(const QSet<QString> &allowed);
    void parsePage(ReportTemplate &t);
    void parseBackground(ReportTemplate &t);
    void parseGroup(ReportTemplate &t);
    bool parseSection(ReportSection &s, const QString &kind);
    void parseElement(ReportSection &s);
    void parseSource(ValueSource &v);
    void checkFileName(const QString &name);
    void skipCurrent() { r.skipCurrentElement(); }

    QXmlStreamReader r;
    QList<TemplateIssue> *errors;
    bool failed = false;
    // Section index numbers seen so far, used for the duplicate check across the whole template,
    // groups included.
    QSet<int> indexes;
    // Font family from the <report> root. Each new element starts with it before its own font
    // attribute is applied.
    QString defaultFont;
};

// A missing attribute yields the fallback, with an error only if it is required. A decimal comma
// is accepted, so "12,5" reads as 12.5. Non-numbers and values outside ±10000 are reported and
// replaced by the fallback.
double Parser::number(const char *name, double fallback, bool required)
{
    if (!has(name)) {
        if (required)
            error(QStringLiteral("Chýba atribút %1").arg(QLatin1String(name)));
        return fallback;
    }
    bool ok = false;
    const double v = attr(name).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || v < -10000 || v > 10000) {
        error(QStringLiteral("Atribút %1 nie je číslo: \"%2\"").arg(QLatin1String(name), attr(name)));
        return fallback;
    }
    return v;
}

// Only 0 to 100000 is accepted. Example: with fallback -1, index="-3" reports an error and returns
// -1.
int Parser::integer(const char *name, int fallback, bool required)
{
    if (!has(name)) {
        if (required)
            error(QStringLiteral("Chýba atribút %1").arg(QLatin1String(name)));
        return fallback;
    }
    bool ok = false;
    const int v = attr(name).toInt(&ok);
    if (!ok || v < 0 || v > 100000) {
        error(QStringLiteral("Atribút %1 nie je celé číslo: \"%2\"").arg(QLatin1String(name), attr(name)));
        return fallback;
    }
    return v;
}

// Comparison ignores case. 1, yes, true and áno mean true; 0, no, false and nie mean false.
// Anything else is reported and gives the fallback; a missing attribute gives the fallback
// silently.
bool Parser::flag(const char *name, bool fallback)
{
    if (!has(name))
        return fallback;
    const QString v = attr(name).toLower();
    if (v == QLatin1String("1") || v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("áno"))
        return true;
    if (v == QLatin1String("0") || v == QLatin1String("no") || v == QLatin1String("false") || v == QLatin1String("nie"))
        return false;
    error(QStringLiteral("Atribút %1 musí byť yes alebo no").arg(QLatin1String(name)));
    return fallback;
}

// Reports each attribute not in the allowed set, naming both the attribute and the current
// element.
void Parser::checkAttributes(const QSet<QString> &allowed)
{
    for (const QXmlStreamAttribute &a : r.attributes()) {
        if (!allowed.contains(a.name().toString()))
            error(QStringLiteral("Neznámy atribút %1 prvku <%2>").arg(a.name().toString(), r.name().toString()));
    }
}

// An empty name means no file and is accepted. Any other name must pass isBareFileName.
void Parser::checkFileName(const QString &name)
{
    if (!name.isEmpty() && !ReportTemplate::isBareFileName(name))
        error(QStringLiteral("Súbor \"%1\" musí byť holé meno súboru v priečinku predlohy").arg(name));
}

std::unique_ptr<ReportTemplate> Parser::run()
{
    auto t = std::make_unique<ReportTemplate>();
    // The first start element must be <report>. A reader error at this point is reported as
    // malformed XML rather than as a wrong root.
    if (!r.readNextStartElement() || r.name() != QLatin1String("report")) {
        if (r.hasError())
            error(QStringLiteral("Chybný zápis XML: %1").arg(r.errorString()));
        else
            error(QStringLiteral("Predloha musí začínať prvkom <report>"));
        return nullptr;
    }
    checkAttributes({QStringLiteral("title"), QStringLiteral("font"), QStringLiteral("version")});
    t->title = attr("title");
    // The template's default font changes only when the attribute is present. The parser keeps its
    // own copy for the elements.
    if (has("font"))
        t->defaultFont = attr("font");
    defaultFont = t->defaultFont;

    // Each iteration consumes one child of <report> completely, through its parser or skipCurrent,
    // so the next readNextStartElement lands on the following sibling.
    while (r.readNextStartElement()) {
        const QString name = r.name().toString();
        if (name == QLatin1String("page")) {
            parsePage(*t);
        } else if (name == QLatin1String("background")) {
            parseBackground(*t);
        } else if (name == QLatin1String("group")) {
            parseGroup(*t);
        } else if (name == QLatin1String("section")) {
            const QString kind = attr("kind");
            ReportSection s;
            // A section of unknown kind has already been reported and skipped.
            if (!parseSection(s, kind))
                continue;
            // Single-instance sections: a second one is reported and still replaces the first, and
            // the parse fails anyway.
            auto put = [&](std::unique_ptr<ReportSection> &slot) {
                if (slot)
                    error(QStringLiteral("Sekcia %1 je v predlohe dvakrát").arg(kind), s.line);
                slot = std::make_unique<ReportSection>(std::move(s));
            };
            switch (s.kind) {
            case ReportSection::Kind::ReportHeader: put(t->reportHeader); break;
            case ReportSection::Kind::PageHeader: put(t->pageHeader); break;
            case ReportSection::Kind::PageFooter: put(t->pageFooter); break;
            case ReportSection::Kind::ReportFooter: put(t->reportFooter); break;
            // Any number of detail sections is kept, in document order.
            case ReportSection::Kind::Detail: t->details.push_back(std::move(s)); break;
            // Group headers and footers at top level are errors; they belong inside <group>.
            default: error(QStringLiteral("Sekcia %1 patrí do prvku <group>").arg(kind), s.line);
            }
        } else {
            error(QStringLiteral("Neznámy prvok <%1>").arg(name));
            skipCurrent();
        }
    }
    // A reader error that ended the loop, such as unbalanced tags, is reported once here.
    if (r.hasError())
        error(QStringLiteral("Chybný zápis XML: %1").arg(r.errorString()));
    // Any recorded issue, even one already replaced by a fallback value, discards the whole
    // template.
    if (failed)
        return nullptr;
    return t;
}

void Parser::parsePage(ReportTemplate &t)
{
    checkAttributes({QStringLiteral("size"), QStringLiteral("width"), QStringLiteral("height"),
                     QStringLiteral("orientation"), QStringLiteral("left"), QStringLiteral("top"),
                     QStringLiteral("right"), QStringLiteral("bottom"), QStringLiteral("offset-x"),
                     QStringLiteral("offset-y")});
    const QString size = attr("size").toUpper();
    // An explicit width or height overrides size, and then both are required; each side must be at
    // least 20 mm. Example: width="100" alone reports the missing height and continues with
    // 100×297 from the fallback.
    if (has("width") || has("height")) {
        const double w = number("width", 210, true), h = number("height", 297, true);
        if (w < 20 || h < 20)
            error(QStringLiteral("Rozmer strany je príliš malý"));
        else
            t.pageSize = QPageSize(QSizeF(w, h), QPageSize::Millimeter);
    } else {
        static const QList<QPair<QString, QPageSize::PageSizeId>> sizes = {
            {QStringLiteral("A3"), QPageSize::A3}, {QStringLiteral("A4"), QPageSize::A4},
            {QStringLiteral("A5"), QPageSize::A5}, {QStringLiteral("A6"), QPageSize::A6},
            {QStringLiteral("B5"), QPageSize::B5}, {QStringLiteral("LETTER"), QPageSize::Letter},
            {QStringLiteral("LEGAL"), QPageSize::Legal}};
        // An empty size keeps the default page size. A named size is compared in upper case, so
        // "a4" matches A4.
        bool known = size.isEmpty();
        for (const auto &s : sizes) {
            if (s.first == size) {
                t.pageSize = QPageSize(s.second);
                known = true;
            }
        }
        if (!known)
            error(QStringLiteral("Neznámy formát strany %1").arg(attr("size")));
    }
    // A missing orientation keeps the default, and only landscape changes it.
    const QString o = attr("orientation").toLower();
    if (o == QLatin1String("landscape"))
        t.orientation = QPageLayout::Landscape;
    else if (!o.isEmpty() && o != QLatin1String("portrait"))
        error(QStringLiteral("Orientácia strany musí byť portrait alebo landscape"));
    // Margins default to 15 mm on each side and the printer offset to 0 mm.
    t.margins = QMarginsF(number("left", 15), number("top", 15), number("right", 15), number("bottom", 15));
    t.printerOffset = QPointF(number("offset-x", 0), number("offset-y", 0));
    // Any child content of <page> is skipped unread.
    skipCurrent();
}

void Parser::parseBackground(ReportTemplate &t)
{
    checkAttributes({QStringLiteral("file"), QStringLiteral("print")});
    t.background.file = attr("file");
    checkFileName(t.background.file);
    // Background printing defaults to on.
    t.background.print = flag("print", true);
    skipCurrent();
}

void Parser::parseGroup(ReportTemplate &t)
{
    checkAttributes({QStringLiteral("key"), QStringLiteral("new-page")});
    ReportGroup g;
    // Records the start tag's line for later messages about this group.
    g.line = int(r.lineNumber());
    g.key = attr("key");
    if (g.key.isEmpty())
        error(QStringLiteral("Skupina nemá kľúč (atribút key)"));
    g.newPage = flag("new-page", false);
    // Only <section> children are read. Any other child is reported and skipped.
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("section")) {
            error(QStringLiteral("V skupine môžu byť len sekcie"));
            skipCurrent();
            continue;
        }
        const QString kind = attr("kind");
        ReportSection s;
        if (!parseSection(s, kind))
            continue;
        auto &slot = s.kind == ReportSection::Kind::GroupHeader ? g.header
                   : s.kind == ReportSection::Kind::GroupFooter ? g.footer : g.header;
        // Only group-header and group-footer go into a group's slots. Any other kind is reported
        // and dropped after its content has been read.
        if (s.kind != ReportSection::Kind::GroupHeader && s.kind != ReportSection::Kind::GroupFooter) {
            error(QStringLiteral("V skupine môže byť len group-header a group-footer"), s.line);
            continue;
        }
        // A duplicate header or footer is reported and replaces the earlier one.
        if (slot)
            error(QStringLiteral("Sekcia %1 je v skupine dvakrát").arg(kind), s.line);
        slot = std::make_unique<ReportSection>(std::move(s));
    }
    // Groups are appended in document order. allSections emits their headers in this order and
    // their footers in reverse.
    t.groups.push_back(std::move(g));
}

bool Parser::parseSection(ReportSection &s, const QString &kind)
{
    static const QList<QPair<QString, ReportSection::Kind>> kinds = {
        {QStringLiteral("report-header"), ReportSection::Kind::ReportHeader},
        {QStringLiteral("page-header"), ReportSection::Kind::PageHeader},
        {QStringLiteral("group-header"), ReportSection::Kind::GroupHeader},
        {QStringLiteral("detail"), ReportSection::Kind::Detail},
        {QStringLiteral("group-footer"), ReportSection::Kind::GroupFooter},
        {QStringLiteral("page-footer"), ReportSection::Kind::PageFooter},
        {QStringLiteral("report-footer"), ReportSection::Kind::ReportFooter}};
    checkAttributes({QStringLiteral("kind"), QStringLiteral("index"), QStringLiteral("height"),
                     QStringLiteral("per-sheet"), QStringLiteral("new-page-after")});
    s.line = int(r.lineNumber());
    // The kind is matched exactly and with case, against the list above. An unknown kind skips the
    // whole section and returns false, so the caller adds nothing.
    bool known = false;
    for (const auto &k : kinds) {
        if (k.first == kind) {
            s.kind = k.second;
            known = true;
        }
    }
    if (!known) {
        error(QStringLiteral("Neznámy druh sekcie \"%1\"").arg(kind));
        skipCurrent();
        return false;
    }
    // index is required. A missing or invalid value gives -1, which is not entered into the
    // duplicate set.
    s.index = integer("index", -1, true);
    if (s.index >= 0) {
        if (indexes.contains(s.index))
            error(QStringLiteral("Číslo sekcie %1 je v predlohe dvakrát").arg(s.index));
        indexes.insert(s.index);
    }
    // height is required, and a negative value is reported.
    s.height = number("height", 0, true);
    if (s.height < 0)
        error(QStringLiteral("Výška sekcie nemôže byť záporná"));
    // per-sheet defaults to 0 and new-page-after defaults to false.
    s.perSheet = integer("per-sheet", 0);
    s.newPageAfter = flag("new-page-after", false);
    // Every child start element up to the section's end tag is parsed as a report element.
    while (r.readNextStartElement())
        parseElement(s);
    return true;
}

void Parser::parseSource(ValueSource &v)
{
    // format is read for every source. field takes precedence over param when both are present;
    // with neither, the kind is left unchanged.
    v.format = attr("format");
    if (has("field")) {
        v.kind = ValueSource::Kind::Field;
        v.field = attr("field");
        if (v.field.isEmpty())
            error(QStringLiteral("Prázdne meno poľa"));
    } else if (has("param")) {
        v.kind = ValueSource::Kind::Param;
        // A non-numeric param is reported twice: once by integer, then as below 1, because the
        // fallback is 0.
        v.param = integer("param", 0);
        if (v.param < 1)
            error(QStringLiteral("Parametre sa číslujú od 1"));
    }
}

void Parser::parseElement(ReportSection &s)
{
    static const QList<QPair<QString, ReportElement::Kind>> kinds = {
        {QStringLiteral("text"), ReportElement::Kind::Text},      {QStringLiteral("field"), ReportElement::Kind::Field},
        {QStringLiteral("aggregate"), ReportElement::Kind::Aggregate}, {QStringLiteral("calc"), ReportElement::Kind::Calc},
        {QStringLiteral("boxes"), ReportElement::Kind::Boxes},    {QStringLiteral("check"), ReportElement::Kind::Check},
        {QStringLiteral("rich"), ReportElement::Kind::Rich},      {QStringLiteral("line"), ReportElement::Kind::Line},
        {QStringLiteral("rect"), ReportElement::Kind::Rect},      {QStringLiteral("picture"), ReportElement::Kind::Picture}};
    const QString name = r.name().toString();
    ReportElement e;
    e.line = int(r.lineNumber());
    // Each element starts with the report's default font.
    e.fontFamily = defaultFont;
    bool known = false;
    for (const auto &k : kinds) {
        if (k.first == name) {
            e.kind = k.second;
            known = true;
        }
    }
    if (!known) {
        error(QStringLiteral("Neznámy prvok <%1>").arg(name));
        skipCurrent();
        return;
    }

    // Allowed attributes are the geometry plus the sets that suit the kind. A line replaces the
    // geometry with its two end points.
    QSet<QString> allowed = kCommon;
    using K = ReportElement::Kind;
    switch (e.kind) {
    case K::Text: allowed += kFont; break;
    case K::Field: allowed += kFont + kSource; break;
    case K::Aggregate: allowed += kFont + kSource + QSet<QString>{QStringLiteral("function")}; break;
    case K::Calc: allowed += kFont + QSet<QString>{QStringLiteral("expr"), QStringLiteral("format")}; break;
    case K::Boxes: allowed += kFont + kSource + QSet<QString>{QStringLiteral("count")}; break;
    case K::Check: allowed += kSource + QSet<QString>{QStringLiteral("value"), QStringLiteral("pen"), QStringLiteral("color")}; break;
    case K::Rich: allowed += kSource; break;
    case K::Line: allowed = {QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"), QStringLiteral("y2"),
                             QStringLiteral("pen"), QStringLiteral("color")}; break;
    case K::Rect: allowed += {QStringLiteral("pen"), QStringLiteral("color"), QStringLiteral("fill")}; break;
    case K::Picture: allowed += kSource + QSet<QString>{QStringLiteral("file"), QStringLiteral("keep-aspect")}; break;
    }
    checkAttributes(allowed);

    // Lines read x1, y1, x2 and y2, all required. Other kinds read a required x, y, w, h rectangle
    // whose size must not be negative.
    if (e.kind == K::Line) {
        e.segment = QLineF(number("x1", 0, true), number("y1", 0, true), number("x2", 0, true), number("y2", 0, true));
    } else {
        e.rect = QRectF(number("x", 0, true), number("y", 0, true), number("w", 0, true), number("h", 0, true));
        if (e.rect.width() < 0 || e.rect.height() < 0)
            error(QStringLiteral("Šírka a výška prvku nemôžu byť záporné"));
    }
    // Text styling is read only for kinds that allow a font. Size defaults to 10 and must lie
    // above 0 and at most 200.
    if (allowed.contains(QStringLiteral("font"))) {
        if (has("font"))
            e.fontFamily = attr("font");
        e.fontSize = number("size", 10);
        if (e.fontSize <= 0 || e.fontSize > 200)
            error(QStringLiteral("Veľkosť písma musí byť medzi 0 a 200"));
        e.bold = flag("bold", false);
        e.italic = flag("italic", false);
        e.underline = flag("underline", false);
        e.wrap = flag("wrap", false);
        e.frame = flag("frame", false);
        const QString a = attr("align").toLower(), v = attr("valign").toLower();
        // Default alignment is left and vertically centred.
        Qt::Alignment h = Qt::AlignLeft, vv = Qt::AlignVCenter;
        if (a == QLatin1String("center"))
            h = Qt::AlignHCenter;
        else if (a == QLatin1String("right"))
            h = Qt::AlignRight;
        else if (a == QLatin1String("justify"))
            h = Qt::AlignJustify;
        else if (!a.isEmpty() && a != QLatin1String("left"))
            error(QStringLiteral("Zarovnanie musí byť left, center, right alebo justify"));
        if (v == QLatin1String("top"))
            vv = Qt::AlignTop;
        else if (v == QLatin1String("bottom"))
            vv = Qt::AlignBottom;
        else if (!v.isEmpty() && v != QLatin1String("middle"))
            error(QStringLiteral("Zvislé zarovnanie musí byť top, middle alebo bottom"));
        e.align = h | vv;
        // Boxes always centre their characters, whatever align says.
        if (e.kind == K::Boxes)
            e.align = Qt::AlignCenter;
    }
    if (has("color")) {
        // Colours are parsed by QColor, so both colour names and #rrggbb are accepted.
        e.color = QColor(attr("color"));
        if (!e.color.isValid())
            error(QStringLiteral("Neznáma farba %1").arg(attr("color")));
    }
    if (has("fill")) {
        e.fill = QColor(attr("fill"));
        if (!e.fill.isValid())
            error(QStringLiteral("Neznáma farba %1").arg(attr("fill")));
    }
    // Pen width defaults to 0.2 for every kind, including kinds that allow no pen attribute.
    e.penWidth = number("pen", 0.2);

    // The value source is read only for kinds whose allowed set includes kSource.
    if (allowed.contains(QStringLiteral("field")))
        parseSource(e.value);

    switch (e.kind) {
    case K::Aggregate: {
        const QString f = attr("function").toLower();
        if (f == QLatin1String("count"))
            e.aggregate = ReportElement::Aggregate::Count;
        else if (f == QLatin1String("sum"))
            e.aggregate = ReportElement::Aggregate::Sum;
        else if (f == QLatin1String("avg") || f == QLatin1String("average"))
            e.aggregate = ReportElement::Aggregate::Avg;
        else
            error(QStringLiteral("Funkcia súhrnu musí byť count, sum alebo avg"));
        // sum and avg need a field source; count does not.
        if (e.aggregate != ReportElement::Aggregate::Count && e.value.kind != ValueSource::Kind::Field)
            error(QStringLiteral("Súčet a priemer potrebujú pole (atribút field)"));
        break;
    }
    case K::Calc:
        // The expression is checked in three stages, each only if the previous one passed: not
        // blank, then only letters, digits, underscores, spaces, dots, + - * / and parentheses,
        // then ReportExpression::check, whose non-empty result is the error message.
        e.expression = attr("expr");
        e.value.format = attr("format");
        if (e.expression.trimmed().isEmpty())
            error(QStringLiteral("Výpočet nemá výraz (atribút expr)"));
        else if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9_ .+\\-*/()]*$")).match(e.expression).hasMatch())
            error(QStringLiteral("Výraz smie obsahovať len mená polí, čísla, + - * / a zátvorky"));
        else if (const QString deep = ReportExpression::check(e.expression); !deep.isEmpty())
            error(deep);
        break;
    case K::Boxes:
        e.boxes = integer("count", 0, true);
        if (e.boxes < 1)
            error(QStringLiteral("Počet políčok musí byť aspoň 1"));
        // Boxes are framed unless the template sets frame explicitly.
        if (!has("frame"))
            e.frame = true;
        break;
    case K::Check:
        e.checkValue = attr("value");
        // A check mark must be tied to a field or a parameter.
        if (e.value.kind == ValueSource::Kind::None)
            error(QStringLiteral("Značka potrebuje pole alebo parameter"));
        break;
    case K::Picture:
        e.file = attr("file");
        checkFileName(e.file);
        // keep-aspect defaults to true. A picture needs at least a file, a parameter or a field.
        e.keepAspect = flag("keep-aspect", true);
        if (e.file.isEmpty() && e.value.kind == ValueSource::Kind::None)
            error(QStringLiteral("Obrázok potrebuje súbor, parameter alebo pole"));
        break;
    case K::Field:
    case K::Rich:
        if (e.value.kind == ValueSource::Kind::None)
            error(QStringLiteral("Prvok <%1> potrebuje pole alebo parameter").arg(name));
        break;
    default:
        break;
    }

    // Only <text> has content. Its body becomes the literal text, and a nested element inside it
    // is an XML error. The content of other elements is skipped.
    if (e.kind == K::Text) {
        e.value.kind = ValueSource::Kind::Text;
        e.value.text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    } else {
        skipCurrent();
    }
    // The element is added even when it had errors; the failed flag already discards the template.
    s.elements.push_back(std::move(e));
}

} // namespace

std::unique_ptr<ReportTemplate> ReportTemplate::parse(const QByteArray &xml, QList<TemplateIssue> *errors)
{
    // Each call uses a fresh Parser, so seen section indexes never carry over between templates.
    Parser p(xml, errors);
    return p.run();
}

std::unique_ptr<ReportTemplate> ReportTemplate::load(const QString &path, QList<TemplateIssue> *errors)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (errors)
            errors->append({0, QStringLiteral("Predlohu %1 nemožno otvoriť: %2").arg(path, f.errorString())});
        return nullptr;
    }
    return parse(f.readAll(), errors);
}

// Page size in millimetres, with width and height swapped for landscape: A4 gives 210×297, or
// 297×210 in landscape.
QSizeF ReportTemplate::pageSizeMm() const
{
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

// Sections in print nesting order: report and page header, group headers in document order,
// details, group footers in reverse order, then page and report footer. Absent optional sections
// are left out.
std::vector<const ReportSection *> ReportTemplate::allSections() const
{
    std::vector<const ReportSection *> all;
    for (const auto *s : {reportHeader.get(), pageHeader.get()})
        if (s)
            all.push_back(s);
    for (const auto &g : groups)
        if (g.header)
            all.push_back(g.header.get());
    for (const auto &d : details)
        all.push_back(&d);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if (it->footer)
            all.push_back(it->footer.get());
    for (const auto *s : {pageFooter.get(), reportFooter.get()})
        if (s)
            all.push_back(s);
    return all;
}

// Collects distinct field names, keeping the first spelling and ignoring case: group keys, field
// sources, {F:name} placeholders in literal text, and every identifier in calc expressions.
QStringList ReportTemplate::fieldNames() const
{
    QStringList names;
    auto add = [&](const QString &n) {
        if (!n.isEmpty() && !names.contains(n, Qt::CaseInsensitive))
            names << n;
    };
    static const QRegularExpression placeholder(QStringLiteral("\\{F:([A-Za-z0-9_]+)"));
    // Identifiers cannot start with a digit, so a number such as 12 or 2.5 in an expression adds
    // no name.
    static const QRegularExpression ident(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (const auto &g : groups)
        add(g.key);
    for (const ReportSection *s : allSections()) {
        for (const ReportElement &e : s->elements) {
            if (e.value.kind == ValueSource::Kind::Field)
                add(e.value.field);
            if (e.value.kind == ValueSource::Kind::Text) {
                auto it = placeholder.globalMatch(e.value.text);
                while (it.hasNext())
                    add(it.next().captured(1));
            }
            if (e.kind == ReportElement::Kind::Calc) {
                auto it = ident.globalMatch(e.expression);
                while (it.hasNext())
                    add(it.next().captured(0));
            }
        }
    }
    return names;
}

// Largest parameter number from param sources and {P:n} placeholders, or 0 when there is none.
// Example: the text "{P:2} and {P:10}" gives 10.
int ReportTemplate::highestParameter() const
{
    int highest = 0;
    static const QRegularExpression placeholder(QStringLiteral("\\{P:(\\d+)"));
    for (const ReportSection *s : allSections()) {
        for (const ReportElement &e : s->elements) {
            if (e.value.kind == ValueSource::Kind::Param)
                highest = qMax(highest, e.value.param);
            if (e.value.kind == ValueSource::Kind::Text) {
                auto it = placeholder.globalMatch(e.value.text);
                while (it.hasNext())
                    highest = qMax(highest, it.next().captured(1).toInt());
            }
        }
    }
    return highest;
}

// Background file first, then picture files in section order. Empty names are skipped, and
// duplicates are dropped ignoring case.
QStringList ReportTemplate::linkedFiles() const
{
    QStringList files;
    auto add = [&files](const QString &name) {
        if (!name.isEmpty() && !files.contains(name, Qt::CaseInsensitive))
            files << name;
    };
    add(background.file);
    for (const ReportSection *section : allSections())
        for (const ReportElement &e : section->elements)
            if (e.kind == ReportElement::Kind::Picture)
                add(e.file);
    return files;
}

// Rejects empty names, "." and "..", and any name containing /, \, : or a character below code 32,
// so the name can carry no directory part or drive prefix.
bool ReportTemplate::isBareFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    }
    return true;
}

// Reads only as far as the root start tag to get its title. A file that cannot be opened, or a
// different root, gives an empty string.
QString ReportTemplate::storedTitle(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader r(&f);
    if (r.readNextStartElement() && r.name() == QLatin1String("report"))
        return r.attributes().value(QLatin1String("title")).toString();
    return {};
}
