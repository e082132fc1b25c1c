/*
 * A template editor dialog loads a report template file, reparses it 400 ms after the last edit
 * and lists its parse issues, then warnings for fields and parameters the given report input
 * lacks. Each successful parse builds a new ReportLayout from a copy of the context, steps it and
 * hands it to the preview, keeping the shown page where it still exists. Saving writes the file
 * only when validate() succeeds. The Close button, Esc and the window's close button all pass
 * through confirmClose(), and m_closing stops a second prompt once the user has confirmed.
 */
#include "ReportEditorDialog.h"

#include "DialogService.h"
#include "ReportView.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

// A file that cannot be opened leaves the editor empty without a message. validate() runs once
// here so that the issues list and the preview are filled before the first edit.
ReportEditorDialog::ReportEditorDialog(const QString &path, ReportInput context, QWidget *parent)
    : QDialog(parent), m_path(path), m_context(std::move(context))
{
    buildUi();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        editSource->setPlainText(QString::fromUtf8(f.readAll()));
    // Clearing the flag after loading means only later edits make confirmClose() ask.
    editSource->document()->setModified(false);
    validate();
}

void ReportEditorDialog::buildUi()
{
    setWindowTitle(tr("Úprava predlohy - %1").arg(QFileInfo(m_path).fileName()));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(640, 480);
    setWindowState(Qt::WindowMaximized);

    editSource = new QPlainTextEdit(this);
    editSource->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops are two space widths of the fixed-pitch font.
    editSource->setTabStopDistance(editSource->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2);
    listErrors = new QListWidget(this);
    listErrors->setMaximumHeight(110);
    labelPosition = new QLabel(this);
    listParams = new QListWidget(this);
    listFields = new QListWidget(this);
    listParams->setToolTip(tr("Dvojklik vloží parameter do predlohy"));
    listFields->setToolTip(tr("Dvojklik vloží pole do predlohy"));
    viewPreview = new ReportView(this);
    viewPreview->setZoom(ReportView::FitWidth);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(tr("Zdrojový text predlohy:"), left));
    leftLayout->addWidget(editSource, 1);
    leftLayout->addWidget(labelPosition);
    leftLayout->addWidget(new QLabel(tr("Chyby predlohy:"), left));
    leftLayout->addWidget(listErrors);

    auto *tabs = new QTabWidget(this);
    tabs->addTab(viewPreview, tr("Ukážka"));
    tabs->addTab(listParams, tr("Parametre"));
    tabs->addTab(listFields, tr("Polia údajov"));

    auto *split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(tabs);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    btnSave = new QPushButton(tr("&Uložiť"), this);
    btnClose = new QPushButton(tr("&Zavrieť"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto *main = new QVBoxLayout(this);
    main->addWidget(split, 1);
    main->addLayout(buttons);

    // Parameter items are numbered from 1 to match {P:n}, for example "{P:2} = x" for the second
    // parameter. The insert lambda keeps the text before the first space, so only "{P:2}" is
    // inserted.
    for (int i = 0; i < m_context.params.size(); ++i)
        listParams->addItem(tr("{P:%1} = %2").arg(i + 1).arg(m_context.params[i]));
    if (m_context.data)
        for (const QString &n : m_context.data->columnNames())
            listFields->addItem(QStringLiteral("{F:%1}").arg(n));

    // Each textChanged restarts the single-shot timer, so a burst of typing causes one validation,
    // 400 ms after the last keystroke.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &ReportEditorDialog::validate);
    connect(editSource, &QPlainTextEdit::textChanged, m_timer, qOverload<>(&QTimer::start));
    connect(editSource, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        const QTextCursor c = editSource->textCursor();
        labelPosition->setText(tr("Riadok %1, stĺpec %2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
    });
    // Only parse issues store their line under Qt::UserRole. A warning item has no data, which
    // toInt() turns into 0, so activating it does nothing.
    connect(listErrors, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const int line = item->data(Qt::UserRole).toInt();
        if (line < 1)
            return;
        QTextCursor c(editSource->document()->findBlockByNumber(line - 1));
        editSource->setTextCursor(c);
        editSource->setFocus();
    });
    auto insert = [this](QListWidgetItem *item) {
        editSource->insertPlainText(item->text().section(QLatin1Char(' '), 0, 0));
        editSource->setFocus();
    };
    connect(listParams, &QListWidget::itemActivated, this, insert);
    connect(listFields, &QListWidget::itemActivated, this, insert);
    connect(btnSave, &QPushButton::clicked, this, &ReportEditorDialog::save);
    connect(btnClose, &QPushButton::clicked, this, &ReportEditorDialog::reject);
}

// Stopping the timer first means a direct call from save() is not followed by a second, pending
// validation. The function returns false only when parsing gives no template; warnings still let
// it succeed.
bool ReportEditorDialog::validate()
{
    m_timer->stop();
    listErrors->clear();
    QList<TemplateIssue> errors;
    std::shared_ptr<const ReportTemplate> tpl = ReportTemplate::parse(editSource->toPlainText().toUtf8(), &errors);
    for (const TemplateIssue &e : errors) {
        auto *item = new QListWidgetItem(tr("Riadok %1: %2").arg(e.line).arg(e.message), listErrors);
        item->setData(Qt::UserRole, e.line);
        item->setForeground(Qt::darkRed);
    }
    if (!tpl)
        return false;
    // Names the data does not carry and parameters the print does not pass are only warnings:
    // another print may use the same template with other data.
    if (m_context.data)
        for (const QString &f : tpl->fieldNames())
            if (m_context.data->column(f) < 0)
                new QListWidgetItem(tr("Upozornenie: pole %1 nie je v údajoch zostavy").arg(f), listErrors);
    // For example, if the template reads {P:3} and the context passes 2 parameters, the warning
    // shows 3 and 2.
    if (tpl->highestParameter() > m_context.params.size())
        new QListWidgetItem(tr("Upozornenie: predloha číta parameter %2, zostava odovzdáva parametrov: %1")
                                .arg(m_context.params.size()).arg(tpl->highestParameter()), listErrors);
    ReportInput input = m_context;
    input.tpl = tpl;
    m_layout = std::make_shared<ReportLayout>(input);
    m_layout->step(300);   // the preview needs the first pages only
    // The page is saved before setReport() and restored only if the new layout has that many
    // pages.
    const int page = viewPreview->page();
    viewPreview->setReport(m_layout);
    if (page < m_layout->pageCount())
        viewPreview->setPage(page);
    return true;
}

bool ReportEditorDialog::isModified() const
{
    return editSource->document()->isModified();
}

bool ReportEditorDialog::save()
{
    // Parse issues are added to the list before any warning, so item 0 is the first of them.
    if (!validate()) {
        DialogService::instance().error(this, windowTitle(),
                                        tr("Predloha obsahuje chyby a nebola uložená.\r\n%1").arg(listErrors->item(0)->text()));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces m_path only on commit(), so a failed write
    // leaves the old template in place.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly) || f.write(editSource->toPlainText().toUtf8()) < 0 || !f.commit()) {
        DialogService::instance().error(this, windowTitle(), tr("Predlohu %1 nemožno uložiť: %2").arg(m_path, f.errorString()));
        return false;
    }
    editSource->document()->setModified(false);
    return true;
}

// Yes gives save()'s result, so a template that fails to save keeps the dialog open. No closes
// without saving, and Cancel keeps the dialog open.
bool ReportEditorDialog::confirmClose()
{
    if (!isModified())
        return true;
    const auto answer = DialogService::instance().question(this, windowTitle(), tr("Uložiť prevedené zmeny ?"),
                                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                           QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        return save();
    return true;
}

void ReportEditorDialog::reject()
{
    if (!confirmClose())
        return;
    m_closing = true;
    QDialog::reject();
}

// When reject() has already confirmed, the event is accepted without asking again.
void ReportEditorDialog::closeEvent(QCloseEvent *event)
{
    if (m_closing || confirmClose()) {
        m_closing = true;
        event->accept();
    } else {
        event->ignore();
    }
}
