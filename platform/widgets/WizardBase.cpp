/*
 * A wizard dialog: a header with title and subtitle above a line widget, a watermark beside a
 * stack of pages, and a row of buttons. Each page is kept in m_pages at the same index it has in
 * the stack, with its enabled flag, header texts, button set, own captions and enter/exit hooks.
 * Navigation goes through step, which skips disabled pages, and moveTo, which runs the old page's
 * exit hook, shows the new page and runs its enter hook. showPage only redraws header, buttons and
 * default button and emits pageChanged. Finish, Cancel, Help and the check before leaving a page
 * are handed to finishRequested, cancelRequested, helpRequested and nextRequested.
 */
#include "WizardBase.h"

#include "WizardPictures.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

WizardBase::WizardBase(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setAutoFillBackground(true);
    QPalette pal = m_header->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_header->setPalette(pal);
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(16, 10, 10, 6);
    auto *headerLayout = new QVBoxLayout;
    headerRow->addLayout(headerLayout, 1);
    m_title = new QLabel(m_header);
    QFont tf = m_title->font();
    tf.setBold(true);
    m_title->setFont(tf);
    m_subtitle = new QLabel(m_header);
    m_subtitle->setIndent(14);
    headerLayout->addWidget(m_title);
    headerLayout->addWidget(m_subtitle);
    outer->addWidget(m_header);
    m_line = new TfrWizardModraCiara(this);
    outer->addWidget(m_line);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    m_watermark = new TfrWizardWatermark(this);
    body->addWidget(m_watermark);
    m_stack = new QStackedWidget(this);
    body->addWidget(m_stack, 1);
    outer->addLayout(body, 1);

    auto *sep = new QFrame(this);
    sep->setFrameShape(QFrame::HLine);
    sep->setFrameShadow(QFrame::Sunken);
    outer->addWidget(sep);

    auto *buttons = m_buttonRow = new QHBoxLayout;
    buttons->setContentsMargins(10, 8, 10, 10);
    m_help = new QPushButton(tr("&Pomocník"), this);
    m_start = new QPushButton(tr("Na &začiatok"), this);
    m_end = new QPushButton(tr("Na &koniec"), this);
    m_back = new QPushButton(tr("< &Späť"), this);
    m_next = new QPushButton(tr("&Ďalej >"), this);
    m_finish = new QPushButton(tr("&Dokončiť"), this);
    m_cancel = new QPushButton(tr("Prerušiť"), this);
    buttons->addWidget(m_help);
    buttons->addStretch(1);
    for (QPushButton *b : {m_start, m_end, m_back, m_next, m_finish, m_cancel})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    connect(m_next, &QPushButton::clicked, this, &WizardBase::next);
    connect(m_back, &QPushButton::clicked, this, &WizardBase::back);
    connect(m_start, &QPushButton::clicked, this, &WizardBase::toStart);
    connect(m_end, &QPushButton::clicked, this, &WizardBase::toEnd);
    // Finish, Cancel and Help do no more than call their request methods, so whether the wizard
    // closes is decided there.
    connect(m_finish, &QPushButton::clicked, this, [this] { finishRequested(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancelRequested(); });
    connect(m_help, &QPushButton::clicked, this, [this] { helpRequested(); });
}

int WizardBase::addPage(QWidget *page, const PageInfo &info)
{
    // A new page starts enabled, with no hooks and no captions of its own; the first page added is
    // shown at once, so header and buttons match it from the start.
    m_pages.append({page, info, true, {}, {}, {}});
    m_stack->addWidget(page);
    if (m_pages.size() == 1)
        showPage(0);
    return int(m_pages.size()) - 1;
}

void WizardBase::setPageEnabled(int index, bool enabled)
{
    // Out-of-range indexes are ignored. A disabled page is skipped by step, but setCurrentIndex
    // can still show it.
    if (index >= 0 && index < m_pages.size())
        m_pages[index].enabled = enabled;
}

bool WizardBase::isPageEnabled(int index) const
{
    return index >= 0 && index < m_pages.size() && m_pages.at(index).enabled;
}

bool WizardBase::isWelcomePage(int index) const
{
    return index >= 0 && index < m_pages.size() && m_pages.at(index).info.welcome;
}

void WizardBase::setPageButtons(int index, Buttons buttons)
{
    if (index < 0 || index >= m_pages.size())
        return;
    m_pages[index].info.buttons = buttons;
    // The current page is shown again so its new button set and default button apply at once;
    // other pages pick them up when shown.
    if (index == currentIndex())
        showPage(index);
}

void WizardBase::setHeader(int index, const QString &title, const QString &subtitle)
{
    if (index < 0 || index >= m_pages.size())
        return;
    m_pages[index].info.title = title;
    m_pages[index].info.subtitle = subtitle;
    if (index == currentIndex())
        showPage(index);
}

void WizardBase::setButtonVisible(Button which, bool visible)
{
    if (QPushButton *b = button(which))
        b->setVisible(visible);
}

QPushButton *WizardBase::button(Button which) const
{
    switch (which) {
    case StartButton: return m_start;
    case EndButton: return m_end;
    case BackButton: return m_back;
    case NextButton: return m_next;
    case FinishButton: return m_finish;
    case CancelButton: return m_cancel;
    case HelpButton: return m_help;
    }
    // Reached only for a value outside the enum, so callers check for null.
    return nullptr;
}

int WizardBase::indexOf(const QWidget *page) const
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages.at(i).widget == page)
            return i;
    return -1;
}

void WizardBase::setPageHooks(int index, std::function<void()> onEnter, std::function<void()> onExit)
{
    if (index < 0 || index >= m_pages.size())
        return;
    m_pages[index].onEnter = std::move(onEnter);
    m_pages[index].onExit = std::move(onExit);
}

void WizardBase::movePage(int from, int to)
{
    if (from < 0 || from >= m_pages.size() || to < 0 || to >= m_pages.size() || from == to)
        return;
    // m_pages and the stack are moved together to keep their indexes paired. The widget shown
    // before the move is put back as current, because removing it from the stack changes the
    // current one. No hooks run and no page change is emitted.
    QWidget *current = m_stack->currentWidget();
    QWidget *moved = m_pages.at(from).widget;
    m_pages.move(from, to);
    m_stack->removeWidget(moved);
    m_stack->insertWidget(to, moved);
    m_stack->setCurrentWidget(current);
}

void WizardBase::setDefaultButtons(bool on)
{
    m_defaultButtons = on;
    applyDefaultButton();
}

// With the default buttons on, Next (else Finish) is the default button and a focused button
// takes Enter; off, no button is the default one and Enter moves on, even from a button.
void WizardBase::applyDefaultButton()
{
    for (QPushButton *b : {m_start, m_end, m_back, m_next, m_finish, m_cancel, m_help}) {
        b->setAutoDefault(m_defaultButtons);
        b->setDefault(false);
    }
    if (!m_defaultButtons || m_pages.isEmpty())
        return;
    // There is at least one page here and addPage has shown it, so the stack's index is a valid
    // page.
    const Buttons b = m_pages.at(currentIndex()).info.buttons;
    if (b & NextButton)
        m_next->setDefault(true);
    else if (b & FinishButton)
        m_finish->setDefault(true);
}

void WizardBase::setButtonCaption(Button which, const QString &caption)
{
    // The wizard-wide caption is stored and also shown at once, unless the current page has its
    // own caption for that button.
    m_captions[which] = caption;
    if (QPushButton *b = button(which))
        if (m_pages.isEmpty() || !m_pages.at(currentIndex()).captions.contains(which))
            b->setText(caption);
}

void WizardBase::setPageButtonCaption(int index, Button which, const QString &caption)
{
    if (index < 0 || index >= m_pages.size())
        return;
    // The wizard's own caption comes back on the pages without one.
    if (!m_captions.contains(which))
        if (QPushButton *b = button(which))
            m_captions[which] = b->text();
    m_pages[index].captions[which] = caption;
    if (index == currentIndex())
        applyCaptions(m_pages.at(index).captions);
}

// Only buttons with a wizard-wide caption are set: to the page's caption if it has one, else to
// the wizard-wide one. Example: the wizard sets Finish to "Uložiť" and page 2 sets "Odoslať";
// Finish reads "Odoslať" on page 2 and "Uložiť" again on page 3.
void WizardBase::applyCaptions(const QMap<Button, QString> &captions)
{
    for (auto it = m_captions.cbegin(); it != m_captions.cend(); ++it)
        if (QPushButton *b = button(it.key()))
            b->setText(captions.value(it.key(), it.value()));
}

void WizardBase::setHeaderPicture(QWidget *picture)
{
    // The previous picture is deleted; null only removes it. The picture joins the header row
    // after the title column, so it sits at the right, and like in showPage it is hidden on
    // welcome pages.
    delete m_headerPicture;
    m_headerPicture = picture;
    if (!picture)
        return;
    picture->setParent(m_header);
    static_cast<QHBoxLayout *>(m_header->layout())->addWidget(picture, 0, Qt::AlignTop | Qt::AlignRight);
    if (!m_pages.isEmpty())
        picture->setVisible(!m_pages.at(currentIndex()).info.welcome);
}

void WizardBase::addButtonRowWidget(QWidget *widget)
{
    widget->setParent(this);
    // Each widget goes in at m_buttonRowLeft, which then grows by one, so widgets added one after
    // another keep their order.
    m_buttonRow->insertWidget(m_buttonRowLeft++, widget);
}

void WizardBase::closeEvent(QCloseEvent *event)
{
    // The close box asks like Cancel; the wizard stays when the answer keeps it.
    if (!isVisible()) {
        event->accept();
        return;
    }
    // cancelRequested may close or even delete the wizard; the QPointer tells whether this object
    // still exists before isVisible is read.
    QPointer<WizardBase> self(this);
    cancelRequested();
    if (self && isVisible())
        event->ignore();
    else
        event->accept();
}

void WizardBase::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // Showing makes the first button the default one unless the wizard chose.
    if (visible)
        applyDefaultButton();
}

void WizardBase::keyPressEvent(QKeyEvent *event)
{
    // Enter on the keypad carries the keypad modifier, so it counts as plain too; Return or Enter
    // with Ctrl, Shift or Alt goes on to QDialog.
    const bool plain = event->modifiers() == Qt::NoModifier
                       || (event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Without default buttons Enter moves the focus like Tab. With them it clicks Next, or
        // else Finish, and only if that button is visible and enabled; otherwise nothing happens.
        if (!m_defaultButtons) {
            focusNextChild();
        } else if (m_next->isVisible() && m_next->isEnabled()) {
            m_next->click();
        } else if (m_finish->isVisible() && m_finish->isEnabled()) {
            m_finish->click();
        }
        return;
    }
    // Escape calls cancelRequested only with default buttons on. Either way it is consumed, so
    // QDialog never rejects the wizard by itself.
    if (plain && event->key() == Qt::Key_Escape) {
        if (m_defaultButtons)
            cancelRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}

int WizardBase::currentIndex() const
{
    // -1 while no page has been added.
    return m_stack->currentIndex();
}

QWidget *WizardBase::pageWidget(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index).widget : nullptr;
}

void WizardBase::setCurrentIndex(int index)
{
    // There is no enabled check, so a disabled page can be shown this way.
    if (index >= 0 && index < m_pages.size())
        moveTo(index);
}

int WizardBase::step(int from, int direction) const
{
    // Walks from `from` in the given direction to the first enabled page, or -1 if none. Example:
    // five pages with 2 and 3 disabled; step(1, +1) returns 4, and step(-1, +1) starts at 0.
    for (int i = from + direction; i >= 0 && i < m_pages.size(); i += direction)
        if (m_pages.at(i).enabled)
            return i;
    return -1;
}

void WizardBase::next()
{
    const int from = currentIndex();
    // nextRequested may refuse to leave the page; Back, Start and End do no such check.
    if (!nextRequested(from))
        return;
    const int to = step(from, +1);
    if (to >= 0)
        moveTo(to);
}

void WizardBase::back()
{
    const int to = step(currentIndex(), -1);
    if (to >= 0)
        moveTo(to);
}

void WizardBase::toStart()
{
    const int to = step(-1, +1);
    if (to >= 0)
        moveTo(to);
}

void WizardBase::moveTo(int index)
{
    const int from = currentIndex();
    // onExit runs only when a different page is left; moving to the page already shown runs only
    // its onEnter.
    if (from >= 0 && from < m_pages.size() && from != index && m_pages.at(from).onExit)
        m_pages.at(from).onExit();
    showPage(index);
    if (m_pages.at(index).onEnter)
        m_pages.at(index).onEnter();
}

void WizardBase::toEnd()
{
    while (true) {
        const int from = currentIndex();
        const int to = step(from, +1);
        // Stops when no enabled page follows, the page has no Next button, Next was hidden, or the
        // Next check refuses; each step runs the same check and hooks as a click on Next.
        if (to < 0 || !(m_pages.at(from).info.buttons & NextButton) || m_next->isHidden() || !nextRequested(from))
            return;
        // A Next check may itself have moved on (or closed the wizard): follow it from there.
        if (currentIndex() != from)
            continue;
        moveTo(to);
    }
}

// A caller may start the wizard past its welcome page (a list's command). The window still takes
// the size it has when started from the welcome page, whose watermark stands beside the page: the
// same wizard is one size and one layout whichever command opens it.
void WizardBase::showEvent(QShowEvent *event)
{
    if (!m_sized) {
        // Done on the first show only, so later shows keep the size the user gave.
        m_sized = true;
        const int current = currentIndex();
        int welcome = -1;
        for (int i = 0; i < m_pages.size() && welcome < 0; ++i)
            if (m_pages.at(i).info.welcome)
                welcome = i;
        if (welcome >= 0 && welcome != current && current >= 0) {
            const QSignalBlocker quiet(this);   // no page change for the hosts: the page stays
            showPage(welcome);
            // activate makes the layout take the welcome page and its watermark into account now,
            // before the size is read.
            layout()->activate();
            // A wizard its host did not size takes the size the welcome page would give it.
            if (!testAttribute(Qt::WA_Resized))
                adjustSize();
            // expandedTo keeps the welcome layout's minimum even when the host had set a smaller
            // size.
            const QSize welcomeSize = size().expandedTo(minimumSize());
            showPage(current);
            layout()->activate();
            // Back on the starting page, the welcome size is kept so the window does not shrink to
            // the page without a watermark.
            resize(welcomeSize);
        }
    }
    QDialog::showEvent(event);
}

void WizardBase::showPage(int index)
{
    const Page &page = m_pages.at(index);
    m_stack->setCurrentIndex(index);
    // The header and its line hide when both title and subtitle are empty. The watermark shows
    // only on welcome pages, the header picture only on the others. No hooks run here.
    m_header->setVisible(!page.info.title.isEmpty() || !page.info.subtitle.isEmpty());
    m_line->setVisible(m_header->isVisible());
    m_watermark->setVisible(page.info.welcome);
    if (m_headerPicture)
        m_headerPicture->setVisible(!page.info.welcome);
    applyCaptions(page.captions);
    m_title->setText(page.info.title);
    m_subtitle->setText(page.info.subtitle);
    const Buttons b = page.info.buttons;
    m_start->setVisible(b & StartButton);
    m_end->setVisible(b & EndButton);
    m_back->setVisible(b & BackButton);
    m_next->setVisible(b & NextButton);
    m_finish->setVisible(b & FinishButton);
    m_cancel->setVisible(b & CancelButton);
    m_help->setVisible(b & HelpButton);
    // The default button follows the new page's button set, so Next or Finish takes Enter.
    applyDefaultButton();
    // Also emitted during the swap in showEvent, where the signal blocker keeps it from the hosts.
    Q_EMIT pageChanged(index);
}
