/*
 * Lays out a list's fixed-height button bar by hand, without a layout manager. FrameResize places
 * the visible buttons from the right edge leftwards, then the find box and its label. It runs
 * again on resize, show, hide, layout requests and changes of the find width. An event filter on
 * the find box turns F3 and Esc into the findLeaveRequested signal.
 */
#include "TfrButtons.h"

#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace {
QIcon filterIcon()
{
    // Draws a 16 by 16 funnel in a fixed blue on a transparent pixmap, so the icon needs no
    // resource file.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x30, 0x60, 0xA0));
    p.setPen(Qt::NoPen);
    const QPointF funnel[] = {{1, 2}, {15, 2}, {9.5, 8.5}, {9.5, 14}, {6.5, 12}, {6.5, 8.5}};
    p.drawPolygon(funnel, 6);
    return QIcon(pm);
}
}

TfrButtons::TfrButtons(QWidget *parent)
    : QWidget(parent),
      LabelFindRecordText(new QLabel(tr("Hľadaj v stĺpci"), this)),
      EditDadozFindRecord(new TAEdit(this)),
      btnFilter(new QToolButton(this)),
      btnOK(new QPushButton(tr("&OK"), this)),
      btnKoniec(new QPushButton(tr("&Koniec"), this))
{
    setFixedHeight(53);
    LabelFindRecordText->setBuddy(EditDadozFindRecord);
    EditDadozFindRecord->setToolTip(tr("Vyhľadávanie podľa triediaceho kľúča [F3]"));
    EditDadozFindRecord->setKeyLikeTab({});
    // With the bar as filter, it sees the box's key presses before the box does.
    EditDadozFindRecord->installEventFilter(this);
    btnFilter->setIcon(filterIcon());
    btnFilter->setToolTip(tr("Filter záznamov"));
    // NoFocus keeps the filter button out of the tab order and leaves focus where it was when the
    // button is clicked.
    btnFilter->setFocusPolicy(Qt::NoFocus);
    btnFilter->setCheckable(true);
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    // Only OK answers Enter; Koniec never becomes the default even when focused.
    btnKoniec->setAutoDefault(false);
    FrameResize();
}

void TfrButtons::setFindWidth(int width)
{
    // Widths below 40 pixels are raised to 40.
    m_findWidth = qMax(40, width);
    FrameResize();
}

void TfrButtons::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FrameResize();
}

bool TfrButtons::event(QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent
        || event->type() == QEvent::LayoutRequest)
        FrameResize();
    return QWidget::event(event);
}

bool TfrButtons::eventFilter(QObject *watched, QEvent *event)
{
    // Ahead of the edit's own Esc (which would restore the text it had on entry).
    if (watched == EditDadozFindRecord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F3 || key == Qt::Key_Escape) {
            Q_EMIT findLeaveRequested();
            // Consuming the key keeps the edit from handling it too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrButtons::FrameResize()
{
    const int buttonTop = 20, buttonHeight = 25;
    int right = width() - 20;
    int leftmost = right;
    // Each visible widget is placed at the current right edge, and the next one ends 6 pixels
    // further left; hidden ones take no room and leave leftmost alone.
    auto place = [&](QWidget *w, int wantedWidth) {
        if (w->isHidden())
            return;
        w->setGeometry(right - wantedWidth, buttonTop, wantedWidth, buttonHeight);
        leftmost = right - wantedWidth;
        right = leftmost - 6;
    };
    // Example at width 600: right starts at 580, Koniec 75 wide goes to x 505, OK to 424 and the
    // filter button to 393, which becomes leftmost.
    place(btnKoniec, qMax(75, btnKoniec->sizeHint().width()));
    place(btnOK, qMax(75, btnOK->sizeHint().width()));
    place(btnFilter, 25);
    if (FindBesideLabel) {
        const int labelWidth = LabelFindRecordText->sizeHint().width();
        LabelFindRecordText->setGeometry(5, buttonTop + 1, labelWidth, buttonHeight - 2);
        EditDadozFindRecord->setGeometry(5 + labelWidth + 6, buttonTop + 1, m_findWidth, buttonHeight - 2);
        return;
    }
    // With leftmost 393 and the default width 120, the find box starts at 267; when no room is
    // left it moves to x 5 and may overlap the buttons.
    int findLeft = leftmost - 6 - m_findWidth;
    if (findLeft <= 0)
        findLeft = 5;
    EditDadozFindRecord->setGeometry(findLeft, buttonTop + 1, m_findWidth, buttonHeight - 2);
    // The label starts above the find box, but moves left rather than run past the bar's edge.
    const int labelWidth = qMax(m_findWidth, LabelFindRecordText->sizeHint().width());
    // Example: a 150 pixel label on the 600 pixel bar gets min(267, 446) = 267, so it starts right
    // above the find box.
    const int labelLeft = qMax(0, qMin(findLeft, width() - labelWidth - 4));
    LabelFindRecordText->setGeometry(labelLeft, 2, labelWidth, 17);
}
