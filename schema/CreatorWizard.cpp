/*
 * Drives the creation run from a two-page wizard. Next on the welcome page schedules
 * SpustiVytvaranie. That run creates the database when the dictionary is missing, then connects,
 * runs each configured step through DictionaryCreator and finishes, marking each row with a tick
 * or a cross and writing progress to the memo. While m_running is set, Finish, Cancel, reject and
 * closing are all refused. The run clears the flag and shows Finish whatever the outcome, and any
 * result short of full creation makes the creator abandon its work.
 */
#include "CreatorWizard.h"

#include "DbError.h"
#include "DialogService.h"
#include "DictionaryCreator.h"
#include "HelpPages.h"
#include "WizardPictures.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kHeaderTitle = QStringLiteral("Tarvo - Kavendra");

} // namespace

CreatorWizard::CreatorWizard(const CreatorArgs &args, CreatorConfig config, Secrets secrets, QWidget *parent)
    : WizardBase(parent), Cesta(args.cesta), ConnType(args.connType), From(args.from),
      m_config(std::move(config)), m_location(args.location), m_secrets(std::move(secrets))
{
    setWindowTitle(m_config.applicationTitle);
    // CustomizeWindowHint with only the title hint leaves the frame without its close, minimize
    // and maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    buildUi();
    // The creator is made after buildUi and receives its own copy of the configuration, so later
    // changes to m_config do not reach it.
    m_creator = std::make_unique<DictionaryCreator>(m_config, m_location, ConnType, m_secrets);
    PanelCesta->setText(Cesta);
    LabelCesta->setText(tr("Databáza: ") + Cesta);
    // The memo is cleared before textChanged is connected, so this clearing does not bring up the
    // Finish button.
    MemoPriebeh->clear();
    connect(MemoPriebeh, &QPlainTextEdit::textChanged, this, &CreatorWizard::onMemoChanged);
    // The size is fixed first so that rect() already has its final size when the window is centred
    // on the primary screen's available area.
    setFixedSize(QSize(600, 420));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

CreatorWizard::~CreatorWizard() = default;

void CreatorWizard::buildUi()
{
    // The welcome page offers Next, Cancel and Help. The interior page starts with no buttons, so
    // the user has nothing to press during the run until Finish is set.
    m_welcomePage = addPage(buildWelcomePage(), {kHeaderTitle, tr("Vytvorenie prázdnej databázy"), true,
                                                 Buttons(NextButton | CancelButton | HelpButton)});
    m_interiorPage = addPage(buildInteriorPage(), {kHeaderTitle, m_config.interiorSubtitle, false, Buttons()});
    // These hidden labels only hold the tick and cross pixmaps that showResult copies onto the row
    // images.
    img_OK = new QLabel(this);
    img_OK->setPixmap(WizardIcons::tick());
    img_OK->hide();
    img_Error = new QLabel(this);
    img_Error->setPixmap(WizardIcons::cross());
    img_Error->hide();
}

QWidget *CreatorWizard::buildWelcomePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(18, 18, 18, 8);
    auto *heading = new QLabel(m_config.welcomeHeading, page);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.2);
    heading->setFont(hf);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    layout->addSpacing(8);
    auto *explain = new QLabel(tr("V predvolenom umiestnení neexistuje databáza. Kliknutím na tlačidlo "
                                  "\"Ďalej>\" ju program vytvorí v tomto umiestnení:"), page);
    explain->setWordWrap(true);
    layout->addWidget(explain);
    PanelCesta = new QLabel(page);
    PanelCesta->setFrameShape(QFrame::StyledPanel);
    PanelCesta->setFrameShadow(QFrame::Sunken);
    PanelCesta->setWordWrap(true);
    PanelCesta->setMargin(6);
    PanelCesta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(PanelCesta);
    if (!m_config.welcomeExtra.isEmpty()) {
        auto *extra = new QLabel(m_config.welcomeExtra, page);
        extra->setWordWrap(true);
        layout->addWidget(extra);
    }
    layout->addStretch(1);
    layout->addWidget(new QLabel(tr("Pre pokračovanie kliknite na tlačidlo \"Ďalej>\""), page));
    layout->addWidget(new QLabel(tr("Ak nechcete pokračovať, kliknite na \"Prerušiť\""), page));
    layout->addSpacing(6);
    layout->addWidget(new TfrWizardDedina(page));
    return page;
}

QWidget *CreatorWizard::buildInteriorPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(18, 12, 18, 8);
    LabelCesta = new QLabel(page);
    LabelCesta->setWordWrap(true);
    layout->addWidget(LabelCesta);
    layout->addSpacing(6);

    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(8);
    // Each row goes into the next free grid row: a fixed 16 by 16 picture in column 0 and a
    // disabled caption in column 1, which is enabled once its step starts. The key is recorded so
    // that row() can find the pair by step key.
    auto addRow = [&](const QString &key, const QString &caption, QLabel **label, QLabel **image) {
        *image = new QLabel(page);
        (*image)->setFixedSize(16, 16);
        *label = new QLabel(caption, page);
        (*label)->setEnabled(false);
        const int r = grid->rowCount();
        grid->addWidget(*image, r, 0);
        grid->addWidget(*label, r, 1);
        m_rows.append({key, *label, *image});
    };
    // The database and connection rows come first for both dictionaries, and the steps follow in
    // configuration order. That gives seven rows for the municipality and four for code lists.
    addRow(QStringLiteral("database"), tr("Vytvorenie databázy"), &LabelPopis_crDB, &img_crDB);
    addRow(QStringLiteral("connect"), tr("Kontrola pripojenia"), &LabelPopis_Connect, &img_conn);
    // A step key outside these five gets no row, so row() returns null pointers for it.
    for (const CreatorStep &step : std::as_const(m_config.steps)) {
        if (step.key == QLatin1String("tables"))
            addRow(step.key, step.designCaption, &LabelPopis_crTables, &img_crTables);
        else if (step.key == QLatin1String("functions"))
            addRow(step.key, step.designCaption, &LabelPopis_crFunc, &img_crFunc);
        else if (step.key == QLatin1String("views"))
            addRow(step.key, step.designCaption, &LabelPopis_crViews, &img_crViews);
        else if (step.key == QLatin1String("procedures"))
            addRow(step.key, step.designCaption, &LabelPopis_crSP, &img_crSP);
        else if (step.key == QLatin1String("users"))
            addRow(step.key, step.designCaption, &LabelPopis_crUsers, &img_crUsers);
    }
    layout->addLayout(grid);
    layout->addSpacing(8);

    // The memo sits in a disabled panel: it shows the progress and takes no typing.
    auto *panel = new QFrame(page);
    panel->setEnabled(false);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    MemoPriebeh = new QPlainTextEdit(panel);
    MemoPriebeh->setReadOnly(true);
    // The disabled-state colours are set as well, because the enclosing panel is disabled and
    // would otherwise grey out the memo.
    QPalette pal = MemoPriebeh->palette();
    pal.setColor(QPalette::Base, QColor(0xff, 0xff, 0xe1));
    pal.setColor(QPalette::Disabled, QPalette::Base, QColor(0xff, 0xff, 0xe1));
    pal.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    MemoPriebeh->setPalette(pal);
    panelLayout->addWidget(MemoPriebeh);
    layout->addWidget(panel, 1);
    return page;
}

// Searches the rows one by one. An unknown key yields a Row with a null label and image, which the
// run code checks before use.
CreatorWizard::Row CreatorWizard::row(const QString &key) const
{
    for (const Row &r : m_rows)
        if (r.key == key)
            return r;
    return {key, nullptr, nullptr};
}

bool CreatorWizard::nextRequested(int page)
{
    // Only the first Next from the welcome page starts a run; m_started keeps any later Next from
    // starting another.
    if (page != m_welcomePage || m_started)
        return true;
    m_started = true;
    // m_running is set here, before the run itself begins, so Cancel and closing are refused from
    // this moment on.
    m_running = true;
    // The run starts once the interior page is shown, as the worker of old did.
    QTimer::singleShot(0, this, &CreatorWizard::SpustiVytvaranie);
    return true;
}

void CreatorWizard::helpRequested()
{
    HelpPages::open(m_config.helpFile, this);
}

void CreatorWizard::finishRequested()
{
    // Finish and Cancel do nothing while the run is going.
    if (!m_running)
        accept();
}

void CreatorWizard::cancelRequested()
{
    if (!m_running)
        reject();
}

void CreatorWizard::reject()
{
    // Outside a run, the dialog may be rejected only from the welcome page or once Finish is
    // shown. Escape on the interior page before that point leaves it open.
    if (!m_running && (currentIndex() == m_welcomePage || button(FinishButton)->isVisible()))
        QDialog::reject();
}

void CreatorWizard::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open while m_running is set.
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CreatorWizard::onMemoChanged()
{
    // Any text reaching the memo, whether progress or an error, shows the Finish button on the
    // interior page.
    setPageButtons(m_interiorPage, FinishButton);
}

void CreatorWizard::showResult(QLabel *image, bool ok)
{
    // The pixmap is copied from the hidden img_OK or img_Error label. A null image, which a step
    // without a row has, is skipped.
    if (image)
        image->setPixmap((ok ? img_OK : img_Error)->pixmap());
}

void CreatorWizard::reportError(QLabel *image, const QString &text)
{
    // An error goes to the memo, to the row's cross and to a dialog. One application override
    // cursor is removed before the modal dialog appears.
    MemoPriebeh->appendPlainText(text);
    showResult(image, false);
    QApplication::restoreOverrideCursor();
    DialogService::instance().error(this, windowTitle(), text);
}

void CreatorWizard::SpustiVytvaranie()
{
    // created reports whether this run made the database. For example, an existing dictionary
    // returns ok true with created false, so no objects are made, no success lines appear and the
    // creator is abandoned.
    bool created = false;
    bool ok = VytvorDatabazu(&created);
    if (created && ok)
        ok = VytvorObjektyDatabazy();
    if (created && ok) {
        MemoPriebeh->appendPlainText(m_config.successLine);
        MemoPriebeh->appendPlainText(tr("Kliknutím na tlačidlo \"Dokončiť\" zatvoríte okno sprievodcu."));
    }
    // Every outcome except a full creation abandons the creator, which drops its open transaction
    // and closes its connection.
    if (!created || !ok)
        m_creator->abandon();
    m_running = false;
    // Whatever happened, the window can be closed now.
    setPageButtons(m_interiorPage, FinishButton);
    // ok is true both after a full creation and when the dictionary already existed.
    Q_EMIT runFinished(ok);
}

bool CreatorWizard::VytvorDatabazu(bool *created)
{
    *created = false;
    // When the dictionary already exists, nothing is created and *created stays false.
    if (m_creator->dictionaryExists())
        return true;
    // Events other than user input are processed before and after the caption change, so the label
    // is repainted before the blocking call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    activateWindow();
    LabelPopis_crDB->setEnabled(true);
    LabelPopis_crDB->setText(m_config.createCaption);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    WaitCursor wait;
    try {
        m_creator->createDatabase();
    } catch (const DbException &e) {
        // A failed connection carries no SQL code; its engine code says what went wrong.
        const DbError &err = e.error();
        reportError(img_crDB, err.message(err.sqlCode != 0 ? err.sqlCode : err.aceCode));
        return false;
    }
    *created = true;
    showResult(img_crDB, true);
    return true;
}

bool CreatorWizard::VytvorObjektyDatabazy()
{
    // The connection is made only when the creator lacks an open connection with an active
    // transaction; otherwise the steps run on the existing one.
    if (!m_creator->isConnected()) {
        WaitCursor wait;
        LabelPopis_Connect->setEnabled(true);
        LabelPopis_Connect->setText(m_config.connectCaption);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            m_creator->connect();
        } catch (const DbException &e) {
            const DbError &err = e.error();
            // Here the choice is the reverse of database creation: the engine code is shown unless
            // it is the generic SqlError, in which case the SQL code is used.
            reportError(img_conn, err.message(err.aceCode != DbError::SqlError ? err.aceCode : err.sqlCode));
            return false;
        }
        showResult(img_conn, true);
    }
    // Steps run in configuration order on the creator's one connection and transaction. The first
    // failure stops the loop and leaves later rows disabled.
    for (const CreatorStep &step : std::as_const(m_config.steps)) {
        const Row r = row(step.key);
        bool ok = true;
        {
            // The WaitCursor sits in its own block, so it ends before the events are processed and
            // before a failure returns.
            WaitCursor wait;
            if (r.label) {
                r.label->setEnabled(true);
                r.label->setText(step.runCaption);
            }
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            try {
                m_creator->runStep(step);
            } catch (const DbException &e) {
                reportError(r.image, e.error().sqlMessage());
                ok = false;
            } catch (const std::exception &e) {
                // Any other standard exception from runStep is reported with its own text in the
                // same way.
                reportError(r.image, QString::fromLocal8Bit(e.what()));
                ok = false;
            }
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!ok)
            return false;
        // A tick is drawn only after the step succeeds; a step without a row gets none.
        showResult(r.image, true);
    }
    // finish commits the work. If it fails, the cross goes on the last step's row, or on the
    // connection row when there are no steps.
    try {
        m_creator->finish();
    } catch (const DbException &e) {
        reportError(row(m_config.steps.isEmpty() ? QStringLiteral("connect") : m_config.steps.last().key).image,
                    e.error().sqlMessage());
        return false;
    }
    return true;
}
