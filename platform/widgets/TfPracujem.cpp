/*
 * Builds a fixed 275 by 104 modeless window with a title bar but no window buttons, showing a
 * centred, wrapped message. Callers set lblPopis and call KresliLabel, which copies the text into
 * the label, centres and shows the window when it is hidden, and paints it at once.
 */
#include "TfPracujem.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

TfPracujem::TfPracujem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      LabelPopis(new QLabel(this)),
      btnStop(new QPushButton(tr("Prerušiť"), this))
{
    setWindowTitle(tr("Informácia"));
    setModal(false);
    setFixedSize(275, 104);
    LabelPopis->setAlignment(Qt::AlignCenter);
    LabelPopis->setWordWrap(true);
    btnStop->hide();
    btnStop->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelPopis);
    layout->addWidget(btnStop, 0, Qt::AlignHCenter);
}

void TfPracujem::KresliLabel()
{
    LabelPopis->setText(lblPopis);
    if (isHidden()) {
        if (const QScreen *screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    repaint();
    LabelPopis->repaint();
    // Paint events run here, so the text appears while the caller's work blocks the loop; user
    // input stays queued until a later unfiltered processEvents.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
