#pragma once

#include "ReportData.h"
#include "ReportTemplate.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Called before each section is placed: the section's stable index, the data and the current row
// (-1 when there is none). Clearing `print` leaves the section out.
using SectionHook = std::function<void(int sectionIndex, const ReportData *data, int row, bool &print)>;

struct ReportInput
{
    std::shared_ptr<const ReportTemplate> tpl;
    std::shared_ptr<ReportData> data;
    QStringList params;        // parameter n of the template is params[n - 1]
    QString folder;            // the template's folder: pictures named by the template lie here
    QString background;        // the report's own background picture (bare name), printed on every page
    SectionHook hook;
};

// One thing to draw, positioned in millimetres from the paper's top-left corner.
struct DrawOp
{
    enum class Type : quint8 { Text, Boxes, Check, Line, Rect, Picture, Rich, Background, GuideBackground };
    Type type = Type::Text;
    bool pagesToken = false;   // text holds the page-count marker, filled when painting
    const ReportElement *el = nullptr;
    QRectF rect;
    QString text;              // text, characters of the boxes, picture path or RTF
};

struct ReportPage
{
    std::vector<DrawOp> ops;
};

// Lays the rows of a report out on pages. Rows are taken in steps, so that a preview can show the
// first page while the rest is still being laid out.
class ReportLayout
{
public:
    explicit ReportLayout(ReportInput input);
    ~ReportLayout();
    Q_DISABLE_COPY(ReportLayout)

    bool step(int maxRows);    // true once the whole report is laid out
    void run();
    bool finished() const { return m_finished; }
    int rowsDone() const { return m_next; }
    int pageCount() const { return int(m_pages.size()); }
    const ReportPage &page(int index) const { return m_pages[size_t(index)]; }
    const ReportInput &input() const { return m_input; }
    QString title() const { return m_input.tpl->title; }
    QImage picture(const QString &path) const;

    static QChar pagesMarker() { return QChar(0xE000); }
    static QString formatValue(const QVariant &value, const QString &format);

private:
    struct Acc
    {
        double sum = 0;
        qint64 values = 0;
    };
    struct Scope
    {
        std::vector<Acc> acc;  // per column
        qint64 rows = 0;
    };
    struct Compiled;

    void begin();
    void newPage();
    void closePage();
    void openGroup(int level, int row);
    void closeGroup(int level, int row);
    void printSection(const ReportSection &s, int row, const Scope *scope);
    void placeElement(const ReportElement &e, double top, int row, const Scope *scope);
    void accumulate(Scope &scope, int row);
    Scope scan(int from, int groupLevel) const;   // rows from `from` while the group's keys stay
    QString resolveText(const ReportElement &e, int row, bool *pagesToken) const;
    QVariant sourceValue(const ValueSource &v, int row) const;
    QVariant aggregateValue(const ReportElement &e, const Scope *scope) const;
    double evaluate(const ReportElement &e, int row) const;
    QString keyOf(int level, int row) const;
    QString picturePath(const QString &bareName) const;
    double bodyBottom() const;
    const Compiled &compiled(const ReportElement &e) const;

    ReportInput m_input;
    const ReportTemplate &t;
    std::vector<ReportPage> m_pages;
    ReportPage *m_page = nullptr;
    double m_y = 0;
    bool m_bodyOnPage = false;
    bool m_pendingNewPage = false;
    bool m_holdPageHeader = false;
    int m_recordsOnPage = 0;
    int m_next = 0;
    bool m_started = false;
    bool m_finished = false;
    int m_lastRow = -1;
    Scope m_report, m_pageScope;
    std::vector<Scope> m_groups;
    std::vector<int> m_keyColumns;
    std::vector<int> m_aggColumns;
    mutable std::unordered_map<const ReportElement *, std::unique_ptr<Compiled>> m_compiled;
    mutable QHash<QString, QImage> m_pictures;
};
