/*
 * Shows one page of a shared, laid-out report as a pixmap on a label inside a scroll area. Each
 * setter stores its value and calls refresh, which picks a resolution from the zoom, paints the
 * current page through ReportPainter into a white image and puts that image on the label. The fit
 * zooms depend on the viewport, so a resize paints again.
 */
#include "ReportView.h"

#include "ReportLayout.h"
#include "ReportPainter.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

ReportView::ReportView(QWidget *parent) : QScrollArea(parent), m_label(new QLabel)
{
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setBackgroundRole(QPalette::Base);
    setWidget(m_label);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

void ReportView::setReport(std::shared_ptr<const ReportLayout> layout)
{
    m_layout = std::move(layout);
    m_page = 0;
    refresh();
}

void ReportView::setPage(int page)
{
    m_page = page;
    refresh();
    verticalScrollBar()->setValue(0);
}

void ReportView::setZoom(int percentOrFit)
{
    m_zoom = percentOrFit;
    refresh();
}

void ReportView::setGuide(bool on)
{
    m_guide = on;
    refresh();
}

double ReportView::effectiveDpi() const
{
    const double screen = logicalDpiX() > 0 ? logicalDpiX() : 96;
    if (!m_layout)
        return screen;
    const QSizeF mm = m_layout->input().tpl->pageSizeMm();
    // Leaves 24 px of room around the page. FitWidth on A4 (210 mm) in an 818 px viewport gives
    // (818 - 24) * 25.4 / 210 ≈ 96 dpi; the fit zooms never go below 20 dpi.
    const QSize room = viewport()->size() - QSize(24, 24);
    if (m_zoom == FitWidth)
        return qMax(20.0, room.width() * 25.4 / mm.width());
    if (m_zoom == FitPage)
        return qMax(20.0, qMin(room.width() * 25.4 / mm.width(), room.height() * 25.4 / mm.height()));
    // A percentage scales the screen's logical dpi: 150 at 96 dpi gives 144.
    return screen * m_zoom / 100.0;
}

QImage ReportView::renderPage(double dpi) const
{
    if (!m_layout || m_page >= m_layout->pageCount())
        return {};
    const QSizeF mm = m_layout->input().tpl->pageSizeMm();
    // 210 mm at 96 dpi is 210 * 96 / 25.4 ≈ 794 px; the dots-per-metre values carry the same
    // resolution (96 / 0.0254 ≈ 3780).
    QImage img(QSize(qRound(mm.width() * dpi / 25.4), qRound(mm.height() * dpi / 25.4)), QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter painter(&img);
    PaintOptions options;
    options.dpi = dpi;
    options.guide = m_guide;
    ReportPainter::paintPage(*m_layout, m_page, painter, options);
    return img;
}

void ReportView::refresh()
{
    const QImage img = renderPage(effectiveDpi());
    m_label->setPixmap(QPixmap::fromImage(img));
    // An empty image (no layout, or a page past the last) still leaves the label at least 1 x 1
    // px.
    m_label->resize(img.size().expandedTo(QSize(1, 1)));
}

void ReportView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Both fit zooms are negative, and only they depend on the viewport size.
    if (m_zoom < 0)
        refresh();
}
