/*
 * Turns the draw operations of a laid-out report page into QPainter calls, scaling each op's
 * millimetre geometry by k = dpi / 25.4 into device pixels. paintPage is the shared core.
 * exportPdf and print each apply a zero-margin, full-page layout from the template, begin a
 * painter, fill PaintOptions with the device's resolution and loop over pages, starting a new
 * device page before every page after the first. paintPage saves and restores the painter state
 * around its work, so one painter serves all pages. Failures to open, begin or commit the output
 * surface as ReportError.
 */
#include "ReportPainter.h"

#include "ReportError.h"
#include "ReportLayout.h"
#include "RtfText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

namespace {

// Builds the element's font from its family, point size and style flags. Hinting is switched off
// so glyph shapes are not adjusted to one device's pixel grid.
QFont fontOf(const ReportElement &e)
{
    QFont f(e.fontFamily);
    f.setPointSizeF(e.fontSize);
    f.setBold(e.bold);
    f.setItalic(e.italic);
    f.setUnderline(e.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Pen in the element's colour, whose width is the element's pen width in millimetres scaled by k.
// Widths below 0.05 mm are raised to 0.05, so a zero or negative width still draws a thin line.
// Example: 0.2 mm at 600 dpi is 0.2 × 23.62 ≈ 4.7 px.
QPen penOf(const ReportElement &e, double k)
{
    QPen pen(e.color);
    pen.setWidthF(qMax(0.05, e.penWidth) * k);
    return pen;
}

// Zero margins in full-page mode put device coordinate (0,0) at the paper corner, so the
// template's own millimetre positions place everything.
void pageSetup(const ReportTemplate &t, QPagedPaintDevice &device)
{
    QPageLayout layout(t.pageSize, t.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
}

} // namespace

namespace ReportPainter {

void paintPage(const ReportLayout &layout, int page, QPainter &painter, const PaintOptions &options)
{
    // Out-of-range page numbers draw nothing.
    if (page < 0 || page >= layout.pageCount())
        return;
    // Pixels per millimetre at 25.4 mm per inch: 96 dpi gives about 3.78, 600 dpi about 23.6.
    const double k = options.dpi / 25.4;
    const ReportTemplate &t = *layout.input().tpl;
    auto px = [k](const QRectF &r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Only a native printer shifts the whole page by the template's printer offset, which is in
    // millimetres and scaled like everything else.
    if (options.printer)
        painter.translate(t.printerOffset.x() * k, t.printerOffset.y() * k);
    // The total page count as text, computed once per call and substituted into every text op that
    // carries the pages token.
    const QString pages = QString::number(layout.pageCount());
    // Element whose font is currently set on the painter, so consecutive text ops of the same
    // element skip setFont. Ops that set a font some other way reset it to null.
    const ReportElement *fontFor = nullptr;

    for (const DrawOp &op : layout.page(page).ops) {
        const QRectF r = px(op.rect);
        switch (op.type) {
        // The guide background draws only when the options ask for it. Otherwise the case ends
        // here; when it does draw, it falls through to ordinary picture drawing.
        case DrawOp::Type::GuideBackground:
            if (!options.guide)
                break;
            [[fallthrough]];
        case DrawOp::Type::Background:
        case DrawOp::Type::Picture: {
            // op.text names the picture to fetch from the layout. A null image draws nothing.
            const QImage img = layout.picture(op.text);
            if (img.isNull())
                break;
            QRectF target = r;
            // With keepAspect the image is scaled to fit inside the rect and centred. Example: a
            // 200×100 image in a 50×50 rect becomes 50×25, placed 12.5 below the rect's top.
            if (op.el && op.el->keepAspect) {
                QSizeF s = img.size();
                s.scale(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
            }
            // Guide pictures are faded to 45% opacity. Opacity is reset right after, so later ops
            // draw solid.
            if (op.type == DrawOp::Type::GuideBackground)
                painter.setOpacity(0.45);
            painter.drawImage(target, img);
            painter.setOpacity(1.0);
            break;
        }
        case DrawOp::Type::Text: {
            const ReportElement &e = *op.el;
            if (fontFor != &e) {
                painter.setFont(fontOf(e));
                fontFor = &e;
            }
            if (e.frame) {
                painter.setPen(penOf(e, k));
                painter.drawRect(r);
            }
            painter.setPen(e.color);
            // When the op carries the pages token, the layout's pages marker in its text is
            // replaced by the current total page count.
            const QString text = op.pagesToken ? QString(op.text).replace(ReportLayout::pagesMarker(), pages) : op.text;
            // Framed text is inset by half a millimetre on the left and right, so glyphs do not
            // touch the frame lines.
            const QRectF inner = e.frame ? r.adjusted(0.5 * k, 0, -0.5 * k, 0) : r;
            // Alignment flags come from the element. wrap chooses word wrapping over a single
            // line.
            painter.drawText(inner, int(e.align) | (e.wrap ? Qt::TextWordWrap : Qt::TextSingleLine), text);
            break;
        }
        case DrawOp::Type::Boxes: {
            const ReportElement &e = *op.el;
            // Boxes set their font on every op and clear fontFor, so the next text op sets its own
            // font again.
            painter.setFont(fontOf(e));
            fontFor = nullptr;
            // Splits the rect into e.boxes equal cells with one character per cell. Example: "AB"
            // in 4 boxes across 40 mm fills the first two 10 mm cells and leaves the last two
            // empty.
            const double w = r.width() / e.boxes;
            for (int i = 0; i < e.boxes; ++i) {
                const QRectF box(r.x() + i * w, r.y(), w, r.height());
                if (e.frame) {
                    painter.setPen(penOf(e, k));
                    painter.drawRect(box);
                }
                if (i < op.text.size()) {
                    painter.setPen(e.color);
                    painter.drawText(box, Qt::AlignCenter, QString(op.text[i]));
                }
            }
            break;
        }
        case DrawOp::Type::Check: {
            painter.setPen(penOf(*op.el, k));
            // The cross is drawn inside a 15% inset on each side, so it spans 70% of the width and
            // height.
            const QRectF in = r.adjusted(r.width() * 0.15, r.height() * 0.15, -r.width() * 0.15, -r.height() * 0.15);
            painter.drawLine(in.topLeft(), in.bottomRight());
            painter.drawLine(in.topRight(), in.bottomLeft());
            break;
        }
        case DrawOp::Type::Line:
            painter.setPen(penOf(*op.el, k));
            // For a line, op.rect holds the segment: it runs from the rect's top-left to its
            // bottom-right.
            painter.drawLine(QPointF(op.rect.left() * k, op.rect.top() * k), QPointF(op.rect.right() * k, op.rect.bottom() * k));
            break;
        case DrawOp::Type::Rect:
            // A pen width of zero or less draws no outline, and an invalid fill colour draws no
            // fill. The brush is cleared afterwards so later frames and text are not filled.
            painter.setPen(op.el->penWidth > 0 ? penOf(*op.el, k) : QPen(Qt::NoPen));
            painter.setBrush(op.el->fill.isValid() ? QBrush(op.el->fill) : Qt::NoBrush);
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        case DrawOp::Type::Rich: {
            // Rich text is laid out afresh for each op in a QTextDocument with no margin and the
            // element's font as its default, then filled from op.text.
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultFont(fontOf(*op.el));
            RtfText::fill(doc, op.text);
            // The document lays out in points at the device's resolution.
            doc.documentLayout()->setPaintDevice(painter.device());
            // The width is set after the paint device, so the wrapping is computed with the
            // device's metrics.
            doc.setTextWidth(r.width());
            painter.save();
            // Translated to the op's corner and clipped to its size, so overflowing rich text
            // stays inside its own rect. The nested save and restore keep this transform local to
            // the op.
            painter.translate(r.topLeft());
            painter.setClipRect(QRectF(QPointF(0, 0), r.size()));
            doc.drawContents(&painter);
            painter.restore();
            // Drawing the document can change the painter's font, so the cached fontFor is
            // cleared.
            fontFor = nullptr;
            break;
        }
        }
    }
    painter.restore();
}

void exportPdf(const ReportLayout &layout, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed export
    // leaves any existing file at path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Súbor %1 nemožno zapísať: %2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        // The 600 dpi set here is read back into options.dpi and becomes the pixel scale k in
        // paintPage.
        writer.setResolution(600);
        writer.setTitle(layout.title());
        writer.setCreator(QStringLiteral("Lindar"));
        pageSetup(*layout.input().tpl, writer);
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Súbor %1 nemožno zapísať").arg(path));
        PaintOptions options;
        options.dpi = writer.resolution();
        for (int p = 0; p < layout.pageCount(); ++p) {
            // The writer starts with one page open, so a new page is added only before the second
            // and later pages.
            if (p > 0)
                writer.newPage();
            paintPage(layout, p, painter, options);
        }
        painter.end();
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("Súbor %1 nemožno zapísať: %2").arg(path, file.errorString()));
}

void print(const ReportLayout &layout, QPrinter &printer)
{
    pageSetup(*layout.input().tpl, printer);
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Tlačová úloha Tarvo"));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Tlačiareň nemožno použiť"));
    // Printer page numbers are 1-based. The loop below passes p - 1 to paintPage.
    int from = 1, to = layout.pageCount();
    // A range chosen in the dialog is clamped to the report: from is at least 1, to is at most the
    // page count, and a toPage of 0 keeps the last page. Example: a range of 3–99 on a 10-page
    // report prints pages 3 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = qMin(layout.pageCount(), printer.toPage() > 0 ? printer.toPage() : to);
    }
    PaintOptions options;
    options.dpi = printer.resolution();
    // Only native-format output counts as a printer for the offset, so PDF output through QPrinter
    // is not shifted.
    options.printer = printer.outputFormat() == QPrinter::NativeFormat;
    for (int p = from; p <= to; ++p) {
        if (p > from)
            printer.newPage();
        paintPage(layout, p - 1, painter, options);
    }
    painter.end();
}

} // namespace ReportPainter
