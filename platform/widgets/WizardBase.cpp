#include "WizardBase.h"

#include "WizardPictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    auto *headerLayout = new QVBoxLayout(m_header);
    headerLayout->setContentsMargins(16, 10, 16, 10);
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

    auto *buttons = new QHBoxLayout;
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
    connect(m_finish, &QPushButton::clicked, this, [this] { finishRequested(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancelRequested(); });
    connect(m_help, &QPushButton::clicked, this, [this] { helpRequested(); });
}

int WizardBase::addPage(QWidget *page, const PageInfo &info)
{
    m_pages.append({page, info, true});
    m_stack->addWidget(page);
    if (m_pages.size() == 1)
        showPage(0);
    return int(m_pages.size()) - 1;
}

void WizardBase::setPageEnabled(int index, bool enabled)
{
    if (index >= 0 && index < m_pages.size())
        m_pages[index].enabled = enabled;
}

bool WizardBase::isPageEnabled(int index) const
{
    return index >= 0 && index < m_pages.size() && m_pages.at(index).enabled;
}

void WizardBase::setPageButtons(int index, Buttons buttons)
{
    if (index < 0 || index >= m_pages.size())
        return;
    m_pages[index].info.buttons = buttons;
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
    return nullptr;
}

int WizardBase::currentIndex() const
{
    return m_stack->currentIndex();
}

QWidget *WizardBase::pageWidget(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index).widget : nullptr;
}

void WizardBase::setCurrentIndex(int index)
{
    if (index >= 0 && index < m_pages.size())
        showPage(index);
}

int WizardBase::step(int from, int direction) const
{
    for (int i = from + direction; i >= 0 && i < m_pages.size(); i += direction)
        if (m_pages.at(i).enabled)
            return i;
    return -1;
}

void WizardBase::next()
{
    const int from = currentIndex();
    if (!nextRequested(from))
        return;
    const int to = step(from, +1);
    if (to >= 0)
        showPage(to);
}

void WizardBase::back()
{
    const int to = step(currentIndex(), -1);
    if (to >= 0)
        showPage(to);
}

void WizardBase::toStart()
{
    const int to = step(-1, +1);
    if (to >= 0)
        showPage(to);
}

void WizardBase::toEnd()
{
    while (true) {
        const int from = currentIndex();
        const int to = step(from, +1);
        if (to < 0 || !(m_pages.at(from).info.buttons & NextButton) || m_next->isHidden() || !nextRequested(from))
            return;
        // A Next check may itself have moved on (or closed the wizard): follow it from there.
        if (currentIndex() != from)
            continue;
        showPage(to);
    }
}

void WizardBase::showPage(int index)
{
    const Page &page = m_pages.at(index);
    m_stack->setCurrentIndex(index);
    m_header->setVisible(!page.info.title.isEmpty() || !page.info.subtitle.isEmpty());
    m_line->setVisible(m_header->isVisible());
    m_watermark->setVisible(page.info.welcome);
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
    if (b & NextButton)
        m_next->setDefault(true);
    else if (b & FinishButton)
        m_finish->setDefault(true);
    Q_EMIT pageChanged(index);
}
