/*
 * Preview window that shows a report while it is still being laid out. The constructor lays out a
 * first batch of rows and hands the shared layout to the view. If layout is unfinished, it starts
 * a zero-interval timer whose ticks lay out further batches between events, and updatePageControls
 * refreshes the page spin box and the count label after each batch. Jumping to the last page,
 * printing and saving as PDF call finishLayout first, which runs the rest synchronously and stops
 * the timer. Print and PDF failures arrive as ReportError and are shown through DialogService.
 */
#include "ReportPreviewDialog.h"

#include "DialogService.h"
#include "ModalRunner.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportView.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

ReportPreviewDialog::ReportPreviewDialog(std::shared_ptr<ReportLayout> layout, QWidget *parent)
    : QDialog(parent), m_layout(std::move(layout))
{
    buildUi();
    // Enough rows for the first page at once, the rest in steps between events.
    m_layout->step(500);
    m_view->setReport(m_layout);
    updatePageControls();
    m_timer = new QTimer(this);
    // Interval 0 fires whenever the event loop is idle, so each layoutStep runs between user
    // events and the window stays responsive.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &ReportPreviewDialog::layoutStep);
    if (!m_layout->finished())
        m_timer->start();
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

void ReportPreviewDialog::buildUi()
{
    setWindowTitle(m_layout->title().isEmpty() ? tr("Ukážka zostavy") : tr("Ukážka zostavy - %1").arg(m_layout->title()));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(640, 480);
    // Opens maximised. The 640×480 size is the geometry used when the window is restored.
    setWindowState(Qt::WindowMaximized);

    auto *bar = new QHBoxLayout;
    // Creates a text-only tool button with a tooltip and an optional shortcut, and appends it to
    // the toolbar row. The call order below is therefore the on-screen order.
    auto tool = [&](const QString &text, const QString &tip, const QKeySequence &key) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (!key.isEmpty())
            b->setShortcut(key);
        bar->addWidget(b);
        return b;
    };
    auto *first = tool(tr("|<"), tr("Prvá strana (Home)"), QKeySequence(Qt::CTRL | Qt::Key_Home));
    auto *prev = tool(tr("<"), tr("Predchádzajúca strana (PgUp)"), QKeySequence(Qt::Key_PageUp));
    spinPage = new QSpinBox(this);
    spinPage->setMinimum(1);
    spinPage->setToolTip(tr("Strana"));
    bar->addWidget(new QLabel(tr("Strana"), this));
    bar->addWidget(spinPage);
    m_pages = new QLabel(this);
    bar->addWidget(m_pages);
    auto *next = tool(tr(">"), tr("Nasledujúca strana (PgDn)"), QKeySequence(Qt::Key_PageDown));
    auto *last = tool(tr(">|"), tr("Posledná strana (End)"), QKeySequence(Qt::CTRL | Qt::Key_End));
    bar->addSpacing(16);
    bar->addWidget(new QLabel(tr("&Mierka"), this));
    comboZoom = new QComboBox(this);
    // The label added just before is the row's last item. It becomes the combo's buddy, so its
    // mnemonic focuses the zoom box.
    static_cast<QLabel *>(bar->itemAt(bar->count() - 1)->widget())->setBuddy(comboZoom);
    // Item data is either a fit mode or a percentage. setZoom receives it as an int in both cases.
    comboZoom->addItem(tr("Celá strana"), int(ReportView::FitPage));
    comboZoom->addItem(tr("Šírka strany"), int(ReportView::FitWidth));
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        comboZoom->addItem(tr("%1 %").arg(z), z);
    // Starts at 100 %. This is set before the currentIndexChanged connection, so the initial
    // choice does not call setZoom.
    comboZoom->setCurrentIndex(comboZoom->findData(100));
    bar->addWidget(comboZoom);
    bar->addSpacing(16);
    btnPrint = tool(tr("&Tlačiť..."), tr("Tlačiť zostavu (Ctrl+P)"), QKeySequence::Print);
    btnPdf = tool(tr("&Uložiť ako PDF..."), tr("Uložiť zostavu do súboru PDF (Ctrl+S)"), QKeySequence::Save);
    bar->addStretch();
    // No shortcut is set here; QDialog already rejects on Esc.
    auto *close = tool(tr("&Zavrieť"), tr("Zavrieť ukážku (Esc)"), QKeySequence());

    m_view = new ReportView(this);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->addLayout(bar);
    main->addWidget(m_view, 1);

    connect(first, &QToolButton::clicked, this, [this] { goToPage(0); });
    // Previous and next rely on goToPage ignoring pages outside 0 to pageCount() - 1, so the first
    // and last pages need no special case.
    connect(prev, &QToolButton::clicked, this, [this] { goToPage(m_view->page() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { goToPage(m_view->page() + 1); });
    // Layout is finished first because the real last page is not known until then.
    connect(last, &QToolButton::clicked, this, [this] {
        finishLayout();
        goToPage(pageCount() - 1);
    });
    // Spin box values are 1-based and view pages 0-based. A value that already matches the view is
    // not sent again.
    connect(spinPage, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != m_view->page())
            goToPage(v - 1);
    });
    connect(comboZoom, &QComboBox::currentIndexChanged, this,
            [this] { m_view->setZoom(comboZoom->currentData().toInt()); });
    connect(btnPrint, &QToolButton::clicked, this, &ReportPreviewDialog::printClick);
    connect(btnPdf, &QToolButton::clicked, this, &ReportPreviewDialog::pdfClick);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    auto *plus = new QShortcut(QKeySequence::ZoomIn, this);
    auto *minus = new QShortcut(QKeySequence::ZoomOut, this);
    // The standard zoom shortcuts step through the zoom list by index, clamped at both ends.
    // Changing the index triggers setZoom through the combo's signal.
    connect(plus, &QShortcut::activated, this, [this] {
        comboZoom->setCurrentIndex(qMin(comboZoom->count() - 1, comboZoom->currentIndex() + 1));
    });
    connect(minus, &QShortcut::activated, this, [this] { comboZoom->setCurrentIndex(qMax(0, comboZoom->currentIndex() - 1)); });
}

int ReportPreviewDialog::pageCount() const
{
    return m_layout->pageCount();
}

void ReportPreviewDialog::goToPage(int page)
{
    // Ignores pages out of range, including pages not laid out yet.
    if (page < 0 || page >= pageCount())
        return;
    m_view->setPage(page);
    updatePageControls();
}

void ReportPreviewDialog::layoutStep()
{
    // Lays out another batch. When step returns true, the timer stops.
    if (m_layout->step(5000))
        m_timer->stop();
    updatePageControls();
}

void ReportPreviewDialog::finishLayout()
{
    if (m_layout->finished())
        return;
    // Shows the wait cursor while run() lays out the remainder and blocks the event loop.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_layout->run();
    QApplication::restoreOverrideCursor();
    m_timer->stop();
    updatePageControls();
    m_view->refresh();   // the page count shown on the page may have been unknown
}

void ReportPreviewDialog::updatePageControls()
{
    // Blocking signals keeps the range and value changes below from calling goToPage back.
    const QSignalBlocker block(spinPage);
    // The maximum stays at least 1 to match the minimum, even while there are no pages.
    spinPage->setMaximum(qMax(1, pageCount()));
    spinPage->setValue(m_view->page() + 1);
    // A trailing "..." marks a count that can still grow while layout runs.
    m_pages->setText(m_layout->finished() ? tr("z %1").arg(pageCount()) : tr("z %1 ...").arg(pageCount()));
    // The first time layout is seen finished, the view is refreshed once so that pages drawn
    // before the total was known are repainted. m_shownFirst limits this to one refresh.
    if (m_layout->finished() && !m_shownFirst) {
        m_shownFirst = true;
        m_view->refresh();
    }
}

void ReportPreviewDialog::savePdf(const QString &path)
{
    // Finishes layout itself, so it can be called directly without the dialog's buttons; the same
    // holds for printTo.
    finishLayout();
    ReportPainter::exportPdf(*m_layout, path);
}

void ReportPreviewDialog::printTo(QPrinter &printer)
{
    finishLayout();
    ReportPainter::print(*m_layout, printer);
}

void ReportPreviewDialog::printClick()
{
    // Layout is finished before the dialog opens, so the offered page range covers the whole
    // report.
    finishLayout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Tlačová úloha Tarvo"));
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Tlač zostavy"));
    dialog.setMinMax(1, pageCount());
    // Any result other than Accepted cancels without printing.
    if (ModalRunner::exec(&dialog) != QDialog::Accepted)
        return;
    try {
        printTo(printer);
    } catch (const ReportError &e) {
        DialogService::instance().error(this, windowTitle(), e.message());
    }
}

void ReportPreviewDialog::pdfClick()
{
    QFileDialog dialog(this, tr("Uložiť zostavu ako PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("Dokumenty PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Cancelling, or accepting with no selected file, ends without saving. The default suffix
    // appends .pdf to a name typed without one.
    if (ModalRunner::exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        savePdf(dialog.selectedFiles().constFirst());
    } catch (const ReportError &e) {
        DialogService::instance().error(this, windowTitle(), e.message());
    }
}
