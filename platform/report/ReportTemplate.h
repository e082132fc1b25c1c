#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A report template (.pts): an XML file that describes the page, the sections and the elements
// placed on them in millimetres. It holds data only; no SQL, no scripts, and the only file it may
// name is a bare file name in the template's own folder. docs/report-templates.md describes it.

struct TemplateIssue
{
    int line = 0;
    QString message;
};

// Where an element takes its value from: a data field, a positional parameter (1-based), or a
// text with placeholders ({P:n}, {F:Name|format}, {PAGE}, {PAGES}, {DATE}, {TITLE}).
struct ValueSource
{
    enum class Kind { None, Field, Param, Text };
    Kind kind = Kind::None;
    QString field;
    int param = 0;
    QString text;
    QString format;
};

struct ReportElement
{
    enum class Kind { Text, Field, Aggregate, Calc, Boxes, Check, Rich, Line, Rect, Picture };
    enum class Aggregate { Count, Sum, Avg };

    Kind kind = Kind::Text;
    int line = 0;                    // source line, for messages
    QRectF rect;                     // mm, relative to the section's top-left corner
    QLineF segment;                  // mm, lines only
    ValueSource value;
    Aggregate aggregate = Aggregate::Count;
    QString expression;              // calc: + - * / ( ) over field names and numbers
    QString checkValue;              // check: ticked when the value equals this (empty: when true)
    int boxes = 0;                   // boxes: number of boxes
    bool frame = false;              // boxes, text, field: draw a frame around
    QString fontFamily;
    double fontSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    double penWidth = 0.2;           // mm
    QColor color = Qt::black;
    QColor fill;                     // rect fill, invalid = none
    QString file;                    // picture: bare file name in the template folder
    bool keepAspect = true;
};

struct ReportSection
{
    enum class Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

    Kind kind = Kind::Detail;
    int index = -1;                  // the stable number the section hook receives
    int line = 0;
    double height = 0;               // mm
    int perSheet = 0;                // detail: records per sheet (0 = as many as fit)
    bool newPageAfter = false;
    std::vector<ReportElement> elements;
};

struct ReportGroup
{
    QString key;                     // field whose change starts a new group
    bool newPage = false;            // each group starts on a new page
    int line = 0;
    std::unique_ptr<ReportSection> header;
    std::unique_ptr<ReportSection> footer;
};

struct ReportBackground
{
    QString file;                    // bare name; empty = none
    bool print = true;               // false: a guide for data-only sheets, shown only in the preview
};

class ReportTemplate
{
public:
    QString title;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{15, 15, 15, 15};   // mm
    QPointF printerOffset;               // mm, added only when printing on a printer
    ReportBackground background;
    QString defaultFont = QStringLiteral("Liberation Sans");

    std::unique_ptr<ReportSection> reportHeader, pageHeader, pageFooter, reportFooter;
    std::vector<ReportGroup> groups;     // outermost first
    std::vector<ReportSection> details;  // printed in this order for every record

    // Parses the XML text; returns nullptr and fills errors (with line numbers) when it is not a
    // valid template. Warnings do not stop loading.
    static std::unique_ptr<ReportTemplate> parse(const QByteArray &xml, QList<TemplateIssue> *errors);
    static std::unique_ptr<ReportTemplate> load(const QString &path, QList<TemplateIssue> *errors);

    QSizeF pageSizeMm() const;           // oriented
    // The further files the template names: its background picture first, then the pictures its
    // elements name by file (each once). Values of a field or parameter are not among them.
    QStringList linkedFiles() const;
    QStringList fieldNames() const;      // every field the template refers to
    int highestParameter() const;
    std::vector<const ReportSection *> allSections() const;

    static bool isBareFileName(const QString &name);
    // The stored title of a template file, or empty (read without parsing the whole file).
    static QString storedTitle(const QString &path);
};
