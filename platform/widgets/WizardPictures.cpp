/*
 * Paints the wizards' decorations with QPainter instead of loading images: a vertical-gradient
 * watermark with two layers of hills and a caption, a three-pixel gradient line, a fixed 60 by 60
 * framed house scene, and a row of houses with a church that grows with the width. It also draws
 * two 16-pixel status icons. Each widget sets its size policy in its constructor and redraws
 * everything in paintEvent from its current width and height, so nothing is cached between paints.
 * Each icon function builds a new pixmap on every call.
 */
#include "WizardPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

TfrWizardWatermark::TfrWizardWatermark(QWidget *parent) : QWidget(parent)
{
    // Width is fixed while height follows the window, so the scene stretches only vertically; the
    // 164 minimum matches the width in sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setMinimumWidth(164);
}

void TfrWizardWatermark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0x1f, 0x4e, 0x9a));
    g.setColorAt(0.6, QColor(0x4f, 0x86, 0xc6));
    g.setColorAt(1.0, QColor(0xd8, 0xe6, 0xf5));
    p.fillRect(rect(), g);
    // Rolling hills of the countryside.
    QPainterPath hills;
    // The hill curves are fractions of the current size; at a height of 314 the far ridge starts
    // at about y 245 and the near one at about y 283.
    const qreal h = height();
    const qreal w = width();
    hills.moveTo(0, h * 0.78);
    hills.cubicTo(w * 0.3, h * 0.70, w * 0.6, h * 0.86, w, h * 0.76);
    hills.lineTo(w, h);
    hills.lineTo(0, h);
    hills.closeSubpath();
    p.fillPath(hills, QColor(0x5b, 0x9b, 0x4a));
    // The near layer is filled after the far one, so it covers the lower part of the far hills in
    // a darker green.
    QPainterPath near;
    near.moveTo(0, h * 0.9);
    near.cubicTo(w * 0.4, h * 0.82, w * 0.7, h * 0.95, w, h * 0.88);
    near.lineTo(w, h);
    near.lineTo(0, h);
    near.closeSubpath();
    p.fillPath(near, QColor(0x3d, 0x7a, 0x32));
    QFont f = font();
    f.setBold(true);
    // The caption is bold at 1.6 times the widget font, in translucent white (alpha 200), centred
    // in a 40-pixel band that starts at 8% of the height.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRectF(0, h * 0.08, w, 40), Qt::AlignHCenter, QStringLiteral("Tarvo"));
}

TfrWizardModraCiara::TfrWizardModraCiara(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(3);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TfrWizardModraCiara::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0.0, QColor(0x1f, 0x4e, 0x9a));
    g.setColorAt(1.0, QColor(0xa9, 0xc8, 0xee));
    p.fillRect(rect(), g);
}

TfrWizardObrazok::TfrWizardObrazok(QWidget *parent) : QWidget(parent)
{
    // The size is fixed, so the hard-coded coordinates below always fit the widget.
    setFixedSize(60, 60);
}

void TfrWizardObrazok::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 60);
    sky.setColorAt(0.0, QColor(0x1f, 0x4e, 0x9a));
    sky.setColorAt(1.0, QColor(0xd8, 0xe6, 0xf5));
    QPainterPath frame;
    // The half-pixel offset puts the one-pixel outline on pixel centres, which keeps the
    // antialiased border sharp.
    frame.addRoundedRect(QRectF(0.5, 0.5, 59, 59), 6, 6);
    p.fillPath(frame, sky);
    // Clipping to the rounded frame keeps the hill from spilling over the rounded corners.
    p.setClipPath(frame);
    QPainterPath hill;
    hill.moveTo(0, 46);
    hill.cubicTo(18, 38, 40, 50, 60, 42);
    hill.lineTo(60, 60);
    hill.lineTo(0, 60);
    hill.closeSubpath();
    p.fillPath(hill, QColor(0x3d, 0x7a, 0x32));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xee, 0xe0));
    // With no pen, the wall, roof, door and windows are plain fills; the roof's base at y 29
    // overlaps the wall's top at y 28, so no gap shows.
    p.drawRect(QRectF(18, 28, 24, 17));
    p.setBrush(QColor(0xb0, 0x3a, 0x2e));
    QPainterPath roof;
    roof.moveTo(14, 29);
    roof.lineTo(30, 16);
    roof.lineTo(46, 29);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(QColor(0x1f, 0x4e, 0x9a));
    p.drawRect(QRectF(27, 34, 6, 11));
    p.setBrush(QColor(0xf2, 0xc1, 0x4e));
    p.drawRect(QRectF(21, 31, 4, 4));
    p.drawRect(QRectF(35, 31, 4, 4));
    // Clipping is turned off before the outline so the stroke is not cut in half by the frame's
    // own edge.
    p.setClipping(false);
    p.setPen(QColor(0x1f, 0x4e, 0x9a));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
}

TfrWizardDedina::TfrWizardDedina(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TfrWizardDedina::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = height();
    const qreal base = h - 4;
    p.setPen(Qt::NoPen);
    // A row of houses with a church in the middle.
    const int houses = qMax(3, width() / 46);
    for (int i = 0; i < houses; ++i) {
        const qreal x = 8 + i * (width() - 16.0) / houses;
        const qreal bw = 30;
        // Houses 1, 4, 7 and so on are 20 pixels tall; the rest are 16.
        const qreal bh = (i % 3 == 1) ? 20 : 16;
        p.setBrush(QColor(0xf2, 0xe8, 0xd5));
        p.drawRect(QRectF(x, base - bh, bw, bh));
        QPainterPath roof;
        roof.moveTo(x - 3, base - bh);
        roof.lineTo(x + bw / 2, base - bh - 12);
        roof.lineTo(x + bw + 3, base - bh);
        roof.closeSubpath();
        p.setBrush(QColor(0xb0, 0x3a, 0x2e));
        p.drawPath(roof);
        p.setBrush(QColor(0x4f, 0x86, 0xc6));
        p.drawRect(QRectF(x + 6, base - bh + 5, 6, 6));
        p.drawRect(QRectF(x + bw - 12, base - bh + 5, 6, 6));
        // The church tower stands to the right of the middle house, which is index 3 when there
        // are 6 houses.
        if (i == houses / 2) {
            p.setBrush(QColor(0xe8, 0xe0, 0xcc));
            p.drawRect(QRectF(x + bw + 6, base - 36, 10, 36));
            QPainterPath spire;
            spire.moveTo(x + bw + 4, base - 36);
            spire.lineTo(x + bw + 11, base - h + 2);
            spire.lineTo(x + bw + 18, base - 36);
            spire.closeSubpath();
            p.setBrush(QColor(0x3d, 0x5a, 0x3a));
            p.drawPath(spire);
        }
    }
    // The 4-pixel ground strip under the base line is painted last, over the foot of every
    // building.
    p.setBrush(QColor(0x5b, 0x9b, 0x4a));
    p.drawRect(QRectF(0, base, width(), 4));
}

namespace WizardIcons {

QPixmap tick()
{
    // Each call fills a new 16 by 16 pixmap with transparency, so only the strokes show.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x1e, 0x8c, 0x2d), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(QPolygonF{QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)});
    return pm;
}

QPixmap cross()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0xc8, 0x1e, 0x1e), 2.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    return pm;
}

} // namespace WizardIcons
