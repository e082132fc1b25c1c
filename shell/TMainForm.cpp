/*
 * Builds and runs the main window: the log list in the lower pane of a vertical splitter, a
 * right-hand info panel with population counts, the user and the name-day controls, the menu bar
 * and a five-part status bar. The constructor publishes itself in the global MainForm, builds the
 * widgets and then reads the settings; closeEvent writes them back. The log helpers record the
 * last announced line in m_openLine, so a later completion is appended to the line that announced
 * the operation. ShowForm runs modal forms centred over the free area, disables the name-day
 * buttons meanwhile and can reopen the menu afterwards.
 */
#include "TMainForm.h"

#include "DialogService.h"
#include "Installation.h"
#include "KeyLocks.h"
#include "LogListView.h"
#include "LogModel.h"
#include "MainMenu.h"
#include "MeninyPanel.h"
#include "ModalRunner.h"
#include "TMenuItemHint.h"
#include "TfDM.h"
#include "TfZaloha.h"
#include "UnsavedSettings.h"
#include "ZqFunctions.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSessionManager>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// Global handle through which other code reaches the window. The constructor sets it, and the
// destructor clears it only if it still points to that instance.
TMainForm *MainForm = nullptr;

namespace {
constexpr int kRightPanelWidth = 190;
constexpr int kLineDesignHeight = 13;
// Widths of the five status labels in m_status order: the hint, NUM, CAPS, the version and the
// notice. The hint label stretches, so the 0 at index 0 is never applied.
const int kStatusWidths[5] = {0, 38, 38, 55, 310};

QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss"));
}

// The default height of 20 matches the 20-pixel rows that buildUi uses when it places these labels
// by hand.
QLabel *panelLabel(QWidget *parent, const QString &text, int height = 20)
{
    auto *l = new QLabel(text, parent);
    l->setFixedHeight(height);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    return l;
}
} // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    // Assigned first, so that code reaching the window through the global during the rest of
    // construction already finds it.
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    buildUi();
    buildMenus();
    new MainMenu(*this);
    // The default action for answering Yes in backupReminder; the member can be replaced with
    // another callback.
    onBackupRequested = [] { TfZaloha::runModal(TfZaloha::Mode::Zaloha); };

    // Start of the run: the log's line height follows the screen, the log begins with the start
    // time, and the settings are read.
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    // The design height scales with the screen, but a line is never shorter than the font. For
    // example, at 144 dpi 13*144/96 = 19 pixels, used unless the font is taller. A non-positive
    // dpi is treated as 96.
    ListBoxLog->setItemHeight(std::max(kLineDesignHeight * dpi / 96, QFontMetrics(ListBoxLog->font()).height()));
    // The hover lambdas connected in buildMenus dereference miHint. It is created here, before the
    // window can be shown and hovered.
    miHint = new TMenuItemHint(this);
    meniny = new MeninyPanel(*this);
    m_log->clear();
    // No operation is announced yet; the ListBoxLogAdd call below makes the start line the open
    // line.
    m_openLine = -1;
    ListBoxLogAdd(QStringLiteral("Začiatok: ") + nowText());
    OtvorIni();
    // The caption and the menu state depend on fDM, which may still be null. In that case only the
    // title appears and only Služby and Parametre are enabled.
    SetCaption();
    SetMainMenu();

    // The lock-key state is polled every 300 ms. It is also read once straight away, so NUM and
    // CAPS are right from the first paint.
    m_keyTimer = new QTimer(this);
    m_keyTimer->setInterval(300);
    connect(m_keyTimer, &QTimer::timeout, this, &TMainForm::updateKeyLocks);
    m_keyTimer->start();
    updateKeyLocks();

    if (qApp) {
        // At session end, when interaction is allowed, the user confirms. release ends the
        // interaction, and any answer other than Yes cancels the logout. Without interaction the
        // session ends without a question.
        connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
            if (!manager.allowsInteraction())
                return;
            const auto answer = DialogService::instance().question(
                this, applicationTitle(), QStringLiteral("Ukončiť prácu a odhlásiť sa zo systému ?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            manager.release();
            if (answer != QMessageBox::Yes)
                manager.cancel();
        });
    }
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::buildUi()
{
    resize(677, 606);
    setMinimumHeight(100);

    // The layout is a row: the stretching MainPanel, whose splitter has an empty top pane and the
    // log frame below, and the fixed-width RightPanel holding InfoPanel.
    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    MainPanel = new QWidget(central);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setAutoFillBackground(true);
    QPalette mp = MainPanel->palette();
    // The free area above the log takes the palette's Dark colour, so it stands apart from the log
    // frame.
    mp.setColor(QPalette::Window, mp.color(QPalette::Dark));
    MainPanel->setPalette(mp);
    auto *mainLayout = new QVBoxLayout(MainPanel);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    MainSplitter = new QSplitter(Qt::Vertical, MainPanel);
    MainSplitter->setChildrenCollapsible(false);
    // The empty top pane has a minimum height of 1. Together with the non-collapsible splitter,
    // this keeps both panes alive and matches the max(1, ...) sizes set later.
    auto *free = new QWidget(MainSplitter);
    free->setMinimumHeight(1);
    PlovouciPanel1 = new QFrame(MainSplitter);
    PlovouciPanel1->setObjectName(QStringLiteral("PlovouciPanel1"));
    PlovouciPanel1->setFrameShape(QFrame::StyledPanel);
    PlovouciPanel1->setMinimumHeight(30);
    PlovouciPanel1->setAutoFillBackground(true);
    // The application palette is set again so the log frame does not inherit MainPanel's dark
    // background.
    PlovouciPanel1->setPalette(QApplication::palette());
    auto *logLayout = new QVBoxLayout(PlovouciPanel1);
    logLayout->setContentsMargins(0, 0, 0, 0);
    ListBoxLog = new LogListView(PlovouciPanel1);
    ListBoxLog->setObjectName(QStringLiteral("ListBoxLog"));
    m_log = new LogModel(this);
    ListBoxLog->setModel(m_log);
    // The right-click menu lists the widget's own actions, which are the save and print actions
    // added below.
    ListBoxLog->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *saveAction = new QAction(QStringLiteral("&Uložiť ako..."), ListBoxLog);
    auto *printAction = new QAction(QStringLiteral("&Tlačiť"), ListBoxLog);
    connect(saveAction, &QAction::triggered, this, &TMainForm::SaveLogAs);
    connect(printAction, &QAction::triggered, this, &TMainForm::PrintLog);
    ListBoxLog->addAction(saveAction);
    ListBoxLog->addAction(printAction);
    logLayout->addWidget(ListBoxLog);
    // When the window is resized, the free pane grows or shrinks and the log keeps its height.
    MainSplitter->setStretchFactor(0, 1);
    MainSplitter->setStretchFactor(1, 0);
    connect(MainSplitter, &QSplitter::splitterMoved, this, [this] { ZqFunctions::SetListBoxExtent(ListBoxLog); });
    mainLayout->addWidget(MainSplitter);
    row->addWidget(MainPanel, 1);

    RightPanel = new QWidget(central);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    RightPanel->setFixedWidth(kRightPanelWidth);
    auto *rightLayout = new QVBoxLayout(RightPanel);
    rightLayout->setContentsMargins(0, 0, 0, 3);
    InfoPanel = new QFrame(RightPanel);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    InfoPanel->setFrameShape(QFrame::StyledPanel);
    rightLayout->addWidget(InfoPanel);
    row->addWidget(RightPanel);
    setMinimumWidth(kRightPanelWidth + 8);
    setCentralWidget(central);

    // Information panel: placed by hand, because MeninyPanelPosition moves its parts.
    const int w = kRightPanelWidth - 4;
    PanelDnesJe = panelLabel(InfoPanel, QStringLiteral("  Dnes je:"));
    PanelDatum = panelLabel(InfoPanel, QString(), 24);
    QFont dateFont(QStringLiteral("Arial"));
    dateFont.setBold(true);
    PanelDatum->setFont(dateFont);
    PanelDatum->setAlignment(Qt::AlignCenter);
    PanelPocetObyvatelov = panelLabel(InfoPanel, QStringLiteral("  Počet obyvateľov:"));
    pnlTP = countPanel(QStringLiteral("Trvalý pobyt:"), lblTP);
    pnlPP = countPanel(QStringLiteral("Prechodný pobyt:"), lblPP);
    pnlTPP = countPanel(QStringLiteral("TP alebo PP:"), lblTPP);
    pnlcTP = countPanel(QStringLiteral("Cudzinci:"), lblcTP);
    pnlUserHead = panelLabel(InfoPanel, QStringLiteral("  Prihlásený používateľ:"));
    pnlUserName = panelLabel(InfoPanel, QString());
    pnlUserName->setAlignment(Qt::AlignCenter);

    PanelPodMeninyBtn = new QFrame(InfoPanel);
    PanelPodMeninyBtn->setFrameShape(QFrame::Panel);
    PanelPodMeninyBtn->setFrameShadow(QFrame::Raised);
    auto *btnGrid = new QGridLayout(PanelPodMeninyBtn);
    btnGrid->setContentsMargins(2, 2, 2, 2);
    btnGrid->setSpacing(2);
    btnGrid->addWidget(new QLabel(QStringLiteral("        Meniny:"), PanelPodMeninyBtn), 0, 0, 1, 3);
    auto button = [this](const QString &caption, const QString &hint, const char *name) {
        auto *b = new QPushButton(caption, PanelPodMeninyBtn);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setStatusTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnCloseMeniny = button(QStringLiteral("×"), QStringLiteral("Zavrieť panel menín"), "btnCloseMeniny");
    btnFind = button(QStringLiteral("Obec"), QStringLiteral("Meniny v obci"), "btnFind");
    btnToday = button(QStringLiteral("Dnes"), QStringLiteral("Dnes"), "btnToday");
    btnPrev = button(QStringLiteral("<"), QStringLiteral("Deň dozadu"), "btnPrev");
    btnNext = button(QStringLiteral(">"), QStringLiteral("Deň dopredu"), "btnNext");
    btnRefresh = button(QStringLiteral("Znova"), QStringLiteral("Načítať znova"), "btnRefresh");
    btnGrid->addWidget(btnCloseMeniny, 0, 3);
    btnGrid->addWidget(btnFind, 1, 0);
    btnGrid->addWidget(btnPrev, 1, 1);
    btnGrid->addWidget(btnToday, 1, 2);
    btnGrid->addWidget(btnNext, 1, 3);
    btnGrid->addWidget(btnRefresh, 2, 0, 1, 4);
    PanelPodMeniny = new QFrame(InfoPanel);
    PanelPodMeniny->setFrameShape(QFrame::Panel);
    PanelPodMeniny->setFrameShadow(QFrame::Sunken);
    auto *menLayout = new QVBoxLayout(PanelPodMeniny);
    menLayout->setContentsMargins(4, 4, 4, 4);
    LabelMeniny = new QLabel(QString(68, QLatin1Char(' ')) + QStringLiteral("<<< Meniny >>>"), PanelPodMeniny);
    LabelMeniny->setWordWrap(true);
    LabelMeniny->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    menLayout->addWidget(LabelMeniny);

    // The parts are stacked by hand. PanelDnesJe (20) sits at y 2 and PanelDatum (24) at 22,
    // giving y = 46 and then 54 after the gap. The five count rows fill 54 to 154, the user rows
    // sit at 162 and 182, the buttons (80) at 210 and the name-day text (160) at 290.
    int y = 2;
    for (QWidget *wgt : {static_cast<QWidget *>(PanelDnesJe), static_cast<QWidget *>(PanelDatum)}) {
        wgt->setGeometry(2, y, w - 4, wgt->height());
        y += wgt->height();
    }
    y += 8;
    for (QWidget *wgt : {static_cast<QWidget *>(PanelPocetObyvatelov), static_cast<QWidget *>(pnlTP),
                         static_cast<QWidget *>(pnlPP), static_cast<QWidget *>(pnlTPP),
                         static_cast<QWidget *>(pnlcTP)}) {
        wgt->setGeometry(2, y, w - 4, 20);
        y += 20;
    }
    pnlUserHead->setGeometry(2, y + 8, w - 4, 20);
    pnlUserName->setGeometry(2, y + 28, w - 4, 20);
    PanelPodMeninyBtn->setGeometry(2, y + 56, w - 4, 80);
    PanelPodMeniny->setGeometry(2, y + 136, w - 4, 160);
    // Every direct child of InfoPanel starts hidden. MeninyPanelPosition restacks whichever parts
    // are visible.
    for (QWidget *wgt : InfoPanel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        wgt->hide();

    // Status bar: the hint, NUM, CAPS, the version and the notice.
    auto *bar = new QStatusBar(this);
    bar->setSizeGripEnabled(true);
    StatusBar_Main = bar;
    StatusBar_Main->setObjectName(QStringLiteral("StatusBar_Main"));
    // Index 0 goes to the stretching left side and the others are permanent widgets on the right.
    // event() and updateKeyLocks rely on this index order in m_status.
    for (int i = 0; i < 5; ++i) {
        auto *l = new QLabel(bar);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        if (i == 0) {
            bar->addWidget(l, 1);
        } else {
            l->setAlignment(Qt::AlignCenter);
            l->setFixedWidth(kStatusWidths[i]);
            bar->addPermanentWidget(l);
        }
        m_status << l;
    }
    const QString version = QCoreApplication::applicationVersion();
    // A version such as 1.2 is shown as v1.2. An empty version leaves the label blank.
    m_status[3]->setText(version.isEmpty() ? QString() : QStringLiteral("v") + version);
    m_status[4]->setText(QStringLiteral("© %1 Tarvo - Kavendra, register obyvateľov obce")
                             .arg(QDate::currentDate().year()));
    setStatusBar(bar);
}

QFrame *TMainForm::countPanel(const QString &caption, QLabel *&number)
{
    auto *f = new QFrame(InfoPanel);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    auto *l = new QHBoxLayout(f);
    l->setContentsMargins(12, 0, 8, 0);
    l->addWidget(new QLabel(caption, f));
    number = new QLabel(QStringLiteral("???"), f);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(number, 1);
    return f;
}

void TMainForm::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Each menu sends its hovered item to miHint and clears the hint with nullptr when it hides.
    auto menu = [&](const QString &caption, const QString &hint, const char *name) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setStatusTip(hint);
        connect(m, &QMenu::hovered, this, [this](QAction *a) { miHint->DoActivateHint(a); });
        connect(m, &QMenu::aboutToHide, this, [this] { miHint->DoActivateHint(nullptr); });
        return m;
    };
    miSluzby = menu(QStringLiteral("&Služby"), QStringLiteral("Verzia, pomocník, bezpečnostná kópia..."), "miSluzby");
    miBeznaEvidencia = menu(QStringLiteral("&Bežná evidencia"),
                            QStringLiteral("Bežná evidencia ohlasovne /Aktuálna kartotéka/..."), "miBeznaEvidencia");
    miOdkladaciaEvidencia = menu(QStringLiteral("&Odkladacia evidencia"),
                                 QStringLiteral("Odkladacia evidencia /Vyradená kartotéka/..."), "miOdkladaciaEvidencia");
    miVolby = menu(QStringLiteral("&Voľby/Referendum"),
                   QStringLiteral("Volebné zoznamy, oznámenia, evidencia cudzincov..."), "miVolby");
    miTlacoveZostavy = menu(QStringLiteral("&Tlačové zostavy"), QStringLiteral("Výstupné tlačové zostavy..."),
                            "miTlacoveZostavy");
    miParametre = menu(QStringLiteral("&Parametre"), QStringLiteral("Číselníky, parametre programu..."), "miParametre");
    // Koniec is a plain action on the menu bar, not a menu. topMenus leaves it out, so
    // DisableMainMenu and SetMainMenu never change it.
    miKoniec = bar->addAction(QStringLiteral("&Koniec"));
    miKoniec->setObjectName(QStringLiteral("miKoniec"));
    miKoniec->setStatusTip(QStringLiteral("Ukončiť program..."));
    connect(miKoniec, &QAction::triggered, this, &TMainForm::KoniecClick);
    connect(bar, &QMenuBar::hovered, this, [this](QAction *a) { miHint->DoActivateHint(a); });
}

QList<QMenu *> TMainForm::topMenus() const
{
    return {miSluzby, miBeznaEvidencia, miOdkladaciaEvidencia, miVolby, miTlacoveZostavy, miParametre};
}

// ---- Log list ----

void TMainForm::repaintLog()
{
    ListBoxLog->viewport()->repaint();
}

void TMainForm::scrollLogToEnd()
{
    ListBoxLog->scrollToBottom();
}

void TMainForm::updateLogExtent(const QString &newLine)
{
    // The extent only grows, with 5 pixels of margin. For example, a 200-pixel line raises a
    // smaller extent to 205, while a shorter line leaves it unchanged.
    const int w = QFontMetrics(ListBoxLog->font()).horizontalAdvance(newLine) + 5;
    if (w > ListBoxLog->horizontalExtent())
        ListBoxLog->setHorizontalExtent(w);
}

int TMainForm::ListBoxLogAdd(const QString &text)
{
    // The new row becomes the open line, so a later ListBoxLogUpdLastEnd appends its result here.
    // The synchronous repaint below makes the line visible before a blocking operation that
    // follows, such as the HTTP request in TCalendarVlakno.
    m_openLine = m_log->append(text);
    updateLogExtent(text);
    scrollLogToEnd();
    repaintLog();
    return m_openLine;
}

void TMainForm::ListBoxLogAddLine(const QString &text)
{
    // Unlike ListBoxLogAdd, this leaves m_openLine unchanged and neither scrolls nor repaints. It
    // suits lines that must not take over a pending completion.
    m_log->append(text);
    updateLogExtent(text);
}

void TMainForm::ListBoxLogUpdLine(int line, const QString &text)
{
    m_log->replace(line, text);
    updateLogExtent(text);
    scrollLogToEnd();
    repaintLog();
}

void TMainForm::ListBoxLogUpdLineEnd(int line, const QString &text)
{
    m_log->appendTo(line, text);
    // The width is measured on the whole line after appending, because the new text extends the
    // existing line.
    updateLogExtent(m_log->line(line));
    repaintLog();
    scrollLogToEnd();
}

// A completion belongs to the line that announced the operation, which is the last line unless
// a background writer has added lines since.
void TMainForm::ListBoxLogUpdLast(const QString &text)
{
    ListBoxLogUpdLine(m_openLine >= 0 ? m_openLine : m_log->rowCount() - 1, text);
}

void TMainForm::ListBoxLogUpdLastEnd(const QString &text)
{
    ListBoxLogUpdLineEnd(m_openLine >= 0 ? m_openLine : m_log->rowCount() - 1, text);
}

QString TMainForm::proposedLogFileName(const QString &folder, const QDateTime &now)
{
    // Builds the name Lindar-Log-yyyyMMdd-HHmmss.txt inside the folder from the given time, so
    // repeated saves seconds apart get different names.
    return QDir(folder).filePath(QStringLiteral("Lindar-Log-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"))
                                 + QStringLiteral(".txt"));
}

void TMainForm::SaveLogAs()
{
    DialogService &dialogs = DialogService::instance();
    // A blank log folder falls back to LOGS under the installation, with a trailing slash. mkpath
    // ensures the dialog can open there.
    if (LogPath.trimmed().isEmpty())
        LogPath = Installation::filePath(QStringLiteral("LOGS")) + QLatin1Char('/');
    QDir().mkpath(LogPath);
    const QString file = dialogs.saveFileName(
        this, QStringLiteral("Uložiť ako"), proposedLogFileName(LogPath, QDateTime::currentDateTime()),
        QStringLiteral("Textové dokumenty (*.txt);;Všetky súbory (*)"), QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    // Overwriting needs an explicit Yes; No is the default button.
    if (QFileInfo::exists(file)
        && dialogs.question(this, applicationTitle(), QStringLiteral("Súbor %1 už existuje!\nPrepísať ?").arg(file),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
        return;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ListBoxLogAdd(QStringLiteral("Ukladám: (log) %1").arg(file));
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // therefore leaves an existing file as it was.
    QSaveFile out(file);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Text);
    if (ok) {
        // Each line is written as UTF-8 with a newline, which Text mode turns into the platform
        // line ending.
        for (const QString &line : m_log->lines())
            out.write((line + QLatin1Char('\n')).toUtf8());
        ok = out.commit();
    }
    if (ok) {
        ListBoxLogUpdLastEnd(QStringLiteral("... [OK]"));
        // The chosen folder is remembered, and UlozIni stores it as logPath.
        LogPath = QFileInfo(file).absolutePath() + QLatin1Char('/');
        // Each branch restores the wait cursor once, before its dialog, so the dialog shows the
        // normal cursor.
        QGuiApplication::restoreOverrideCursor();
        if (dialogs.question(this, applicationTitle(),
                             QStringLiteral("Súbor ") + QFileInfo(file).fileName() + QStringLiteral("\nZobraziť ?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes)
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    } else {
        ListBoxLogUpdLastEnd(QStringLiteral("... [Chyba]"));
        QGuiApplication::restoreOverrideCursor();
        dialogs.error(this, applicationTitle(), QStringLiteral("Pri kopírovaní súboru došlo k chybe!"));
    }
    // Focus returns to the main window after the dialogs or the external viewer.
    activateWindow();
}

void TMainForm::PrintLog()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // Printing to a file is turned off in the dialog.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (ModalRunner::exec(&dialog) != QDialog::Accepted)
        return;
    QPainter p;
    if (!p.begin(&printer))
        return;
    // The log font is mapped to the printer's resolution, so the line height is measured in device
    // units.
    p.setFont(QFont(ListBoxLog->font(), &printer));
    const int lineHeight = p.fontMetrics().height();
    const QRect page = p.viewport();
    int y = 0;
    for (const QString &line : m_log->lines()) {
        // Lines are not wrapped; a new page starts when the next line would pass the bottom. For
        // example, with a page height of 1000 and a line height of 50, the 21st line starts at y
        // 1000 and goes to a new page.
        if (y + lineHeight > page.height()) {
            printer.newPage();
            y = 0;
        }
        // drawText takes a baseline, so the ascent is added to the line's top.
        p.drawText(0, y + p.fontMetrics().ascent(), line);
        y += lineHeight;
    }
    p.end();
}

// ---- Settings ----

void TMainForm::OtvorIni()
{
    const LindarIni s = LindarIni::load(Installation::lindarIni());
    move(s.left, s.top);
    resize(s.width, s.height);
    PlovouciPanel1->resize(PlovouciPanel1->width(), s.logHeight);
    // The splitter height is not final before the window is shown. designHeight keeps the log
    // height for showEvent to apply again.
    MainSplitter->setSizes({std::max(1, height() - s.logHeight), s.logHeight});
    PlovouciPanel1->setProperty("designHeight", s.logHeight);
    // Only the maximized flag is switched; the other window-state flags are kept.
    setWindowState(s.maximized ? (windowState() | Qt::WindowMaximized) : (windowState() & ~Qt::WindowMaximized));

    iKalendar = s.iKalendar;
    Predlohy = s.predlohy;
    DataPath = s.dataPath;
    ConnType = s.connType;
    Current_User = s.userName;
    ArchPath = s.backUpDir;

    Druh_Volieb = s.druh;
    Datum1k = s.datum1K;
    Cas1k = s.cas1K;
    Datum2k = s.datum2K;
    Cas2k = s.cas2K;
    VUC2k = s.vuc2K;
    Prez2k = s.prez2K;
    Volby_CisByt = s.volbyCisByt;
    Oznamenia_Nesvojpr = s.oznameniaNesvojpr;
    Oznamenia_Trest = s.oznameniaTrest;
    Oznamenia_Preukaz = s.oznameniaPreukaz;
    ZoznVol_Nesvojpr = s.zoznVolNesvojpr;
    ZoznVol_Trest = s.zoznVolTrest;
    ZoznVol_Preukaz = s.zoznVolPreukaz;
    ZoznVol_UlicnyZV = s.zoznVolUlicnyZV;
    ZoznVol_TrieditId = s.zoznVolTrieditId;
    ZoznVol_Podpis = s.zoznVolPodpis;
    ZoznVol_Sirka = s.zoznVolSirka;
    ZoznVol_Vyska = s.zoznVolVyska;
    BackupOnExit = s.backupOnExit;
    Datum_Volieb = s.datumVolieb();
    // Always reset on load, although UlozIni writes the current value.
    Oznamenia_NaMeno = false;
}

void TMainForm::UlozIni()
{
    // The file is loaded first, so values this method does not set, such as dataPath and connType,
    // keep what the file holds.
    LindarIni s = LindarIni::load(Installation::lindarIni());
    // When maximized or minimized, the normal rectangle is saved, so the next start restores the
    // unmaximized size and position.
    const QRect g = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    s.top = g.top();
    s.left = g.left();
    s.height = g.height();
    s.width = g.width();
    s.logHeight = PlovouciPanel1->height();
    s.maximized = isMaximized();
    s.iKalendar = iKalendar;
    s.predlohy = Predlohy;
    s.userName = Current_User;
    s.backUpDir = ArchPath;
    s.backupOnExit = BackupOnExit;
    s.druh = Druh_Volieb;
    s.datum1K = Datum1k;
    s.cas1K = Cas1k;
    s.datum2K = Datum2k;
    s.cas2K = Cas2k;
    s.vuc2K = VUC2k;
    s.prez2K = Prez2k;
    s.volbyCisByt = Volby_CisByt;
    s.oznameniaNesvojpr = Oznamenia_Nesvojpr;
    s.oznameniaTrest = Oznamenia_Trest;
    s.oznameniaPreukaz = Oznamenia_Preukaz;
    s.oznameniaNaMeno = Oznamenia_NaMeno;
    s.zoznVolNesvojpr = ZoznVol_Nesvojpr;
    s.zoznVolTrest = ZoznVol_Trest;
    s.zoznVolPreukaz = ZoznVol_Preukaz;
    s.zoznVolUlicnyZV = ZoznVol_UlicnyZV;
    s.zoznVolTrieditId = ZoznVol_TrieditId;
    s.zoznVolPodpis = ZoznVol_Podpis;
    s.zoznVolSirka = ZoznVol_Sirka;
    s.zoznVolVyska = ZoznVol_Vyska;
    s.logPath = LogPath;
    QString cause;
    if (!s.save(Installation::lindarIni(), &cause)) {
        // Said before the program ends, while the clerk can still see it and mend the file.
        const QString file = QDir::toNativeSeparators(Installation::lindarIni());
        ListBoxLogAddLine(QStringLiteral("[Chyba] Nastavenia sa nepodarilo uložiť do súboru %1: %2").arg(file, cause));
        DialogService::instance().error(this, applicationTitle(),
                                        UnsavedSettings::text(tr("Nastavenia programu (umiestnenie okna, parametre "
                                                                 "volieb, priečinok záloh)"),
                                                              file, cause));
    }
}

// ---- Positioning and forms ----

void TMainForm::SetPosition(QWidget *form)
{
    QSize size = form->size();
    // A form that was never resized uses its size hint, grown to at least its minimum size.
    if (!form->testAttribute(Qt::WA_Resized))
        size = form->sizeHint().expandedTo(form->minimumSize());
    const int logHeight = PlovouciPanel1->height();
    QPoint pos;
    // A form too large for the free area above the log is centred on its owner's frame. Otherwise
    // it is centred in MainPanel minus the log height. For example, with a panel of 480x560, a log
    // of 150 and a form of 300x200, the form lands 90 pixels right and 105 down from the panel's
    // origin.
    if (size.width() >= MainPanel->width() || size.height() >= MainPanel->height() - logHeight) {
        const QWidget *owner = form->parentWidget() ? form->parentWidget()->window() : this;
        const QRect o = owner->frameGeometry();
        pos = QPoint(o.left() + (o.width() - size.width()) / 2, o.top() + (o.height() - size.height()) / 2);
    }
    else {
        const QPoint origin = MainPanel->mapToGlobal(QPoint(0, 0));
        pos = QPoint(origin.x() + (MainPanel->width() - size.width()) / 2,
                     origin.y() + (MainPanel->height() - logHeight - size.height()) / 2);
    }
    // A form larger than a small main window must not leave the screen: its title bar and buttons
    // stay reachable.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // right() and bottom() are inclusive, hence the +1. For example, on a screen spanning 0 to
        // 1919, an 800-pixel form starts no further right than 1120, and never left of the area's
        // edge.
        pos.setX(std::max(area.left(), std::min(pos.x(), area.right() + 1 - size.width())));
        pos.setY(std::max(area.top(), std::min(pos.y(), area.bottom() + 1 - size.height())));
    }
    form->move(pos);
}

void TMainForm::SetCaption()
{
    // Produces the title followed by ": ". When a name is loaded, the statute and name are added,
    // and a non-empty DetailNazMen is added in slashes.
    QString caption = applicationTitle() + QStringLiteral(": ");
    if (fDM && !fDM->DetailNazov.trimmed().isEmpty()) {
        caption += (fDM->DetailStatut + QLatin1Char(' ') + fDM->DetailNazov).trimmed();
        if (!fDM->DetailNazMen.isEmpty())
            caption += QStringLiteral(" /") + fDM->DetailNazMen + QLatin1Char('/');
    }
    setWindowTitle(caption);
}

// Takes ownership of the form and deletes it in every case, including when an exception passes
// through, so the caller must not use it afterwards. The result is the dialog code; the exception
// is thrown again after cleanup.
int TMainForm::ShowForm(QDialog *form, const std::function<void(QDialog *)> &setup, QAction *reopenItem)
{
    // A form opened by a menu command carries the item's help context, unless it has its own; the
    // population list, the tax link files and the search leave the name-day buttons enabled.
    const QAction *command = MainMenu::instance() ? MainMenu::instance()->currentItem() : nullptr;
    if (command && !form->property("helpContext").isValid() && command->property("helpContext").isValid())
        form->setProperty("helpContext", command->property("helpContext"));
    const bool keepMeniny = MainMenu::keepsMeninyButtons(command);
    if (!keepMeniny)
        DisableMeninyButtons();
    // Captured by reference and run exactly once: in the catch block or after a normal return.
    auto finish = [&] {
        delete form;
        if (!keepMeniny)
            EnableMeninyButtons();
        if (reopenItem)
            ReopenMenu(reopenItem);
    };
    int result = QDialog::Rejected;
    try {
        SetPosition(form);
        // setup runs after SetPosition, so any geometry it changes is not centred again.
        if (setup)
            setup(form);
        result = ModalRunner::exec(form);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

void TMainForm::ReopenMenu(QAction *item)
{
    // The chain of menus from the menu bar down to the item.
    QList<QMenu *> chain;
    // Walks upward from the item. At each step the QMenu holding the current action is found (the
    // last one listed if there are several) and put in front. The walk stops at the action that
    // sits on the menu bar, so the chain runs from the top-level menu down to the item's menu.
    QAction *current = item;
    while (current) {
        QMenu *owner = nullptr;
        for (QObject *o : current->associatedObjects())
            if (auto *m = qobject_cast<QMenu *>(o))
                owner = m;
        if (!owner)
            break;
        chain.prepend(owner);
        current = owner->menuAction();
        if (menuBar()->actions().contains(current))
            break;
    }
    // Nothing happens when no menu holds the item or when the top menu is not on the menu bar.
    if (chain.isEmpty() || !menuBar()->actions().contains(chain.first()->menuAction()))
        return;
    // Deferred to the event loop, so the menus open only after the modal form has fully closed.
    QTimer::singleShot(0, this, [this, chain, item] {
        menuBar()->setActiveAction(chain.first()->menuAction());
        for (int i = 0; i < chain.size(); ++i) {
            QAction *next = i + 1 < chain.size() ? chain.at(i + 1)->menuAction() : item;
            chain.at(i)->setActiveAction(next);
            if (i + 1 < chain.size())
                chain.at(i + 1)->popup(chain.at(i)->actionGeometry(next).topRight() + chain.at(i)->pos());
        }
    });
}

void TMainForm::MeninyPanelPosition()
{
    if (!PanelPocetObyvatelov->isHidden()) {
        // The foreigners row may be hidden, in which case the user rows follow the TP-or-PP row.
        // With all counts shown, cTP ends at 153, which puts the user head at 162, the name at 182
        // and the buttons at 210, as in buildUi.
        QWidget *anchor = !pnlcTP->isHidden() ? pnlcTP : pnlTPP;
        pnlUserHead->move(pnlUserHead->x(), anchor->geometry().bottom() + 1 + 8);
        pnlUserName->move(pnlUserName->x(), pnlUserHead->geometry().bottom() + 1);
        if (!PanelPodMeninyBtn->isHidden())
            PanelPodMeninyBtn->move(PanelPodMeninyBtn->x(), pnlUserName->geometry().bottom() + 1 + 8);
    } else if (!pnlUserHead->isHidden()) {
        // Logged in before the first counts arrive: the user panels take the counts' place, so the
        // name-day panel below them never covers them.
        pnlUserHead->move(pnlUserHead->x(), PanelPocetObyvatelov->y());
        pnlUserName->move(pnlUserName->x(), pnlUserHead->geometry().bottom() + 1);
        if (!PanelPodMeninyBtn->isHidden())
            PanelPodMeninyBtn->move(PanelPodMeninyBtn->x(), pnlUserName->geometry().bottom() + 1 + 8);
    } else if (!PanelPodMeninyBtn->isHidden()) {
        // With neither counts nor user shown, the buttons move up to where the counts would start.
        PanelPodMeninyBtn->move(PanelPodMeninyBtn->x(), PanelPocetObyvatelov->y());
    }
    // The name-day text always follows the button panel's bottom, even when the panel above it was
    // not moved.
    PanelPodMeniny->move(PanelPodMeniny->x(), PanelPodMeninyBtn->geometry().bottom() + 1);
}

void TMainForm::SetPanelMeniny()
{
    meniny->SetPanelMeniny();
}

void TMainForm::GetMeniny(QString &text) const
{
    meniny->GetMeniny(text);
}

void TMainForm::btnNextClick()
{
    meniny->btnNextClick();
}

void TMainForm::btnPrevClick()
{
    meniny->btnPrevClick();
}

void TMainForm::DisableMeninyButtons()
{
    // Both this method and EnableMeninyButtons do nothing while the button panel is hidden.
    if (PanelPodMeninyBtn->isHidden())
        return;
    for (QPushButton *b : {btnCloseMeniny, btnFind, btnToday, btnPrev, btnNext, btnRefresh})
        b->setEnabled(false);
}

void TMainForm::EnableMeninyButtons()
{
    if (PanelPodMeninyBtn->isHidden())
        return;
    btnCloseMeniny->setEnabled(true);
    btnRefresh->setEnabled(true);
    // Navigation needs loaded days. The municipality search also needs a municipality login and a
    // non-null fDM.
    const bool days = meninyDayCount > 0;
    btnToday->setEnabled(days);
    btnPrev->setEnabled(days);
    btnNext->setEnabled(days);
    btnFind->setEnabled(days && fDM && fDM->isMunicipalityLoggedIn());
}

void TMainForm::SetMainMenu()
{
    // Služby and Parametre are always available. The three record menus need a municipality login,
    // and the reports need the RA connection.
    const bool loggedIn = fDM && fDM->isMunicipalityLoggedIn();
    miSluzby->menuAction()->setEnabled(true);
    miParametre->menuAction()->setEnabled(true);
    miBeznaEvidencia->menuAction()->setEnabled(loggedIn);
    miOdkladaciaEvidencia->menuAction()->setEnabled(loggedIn);
    miVolby->menuAction()->setEnabled(loggedIn);
    miTlacoveZostavy->menuAction()->setEnabled(fDM && fDM->isRAConnected());
}

void TMainForm::DisableMainMenu()
{
    // Only the six menus from topMenus are disabled; Koniec stays usable.
    for (QMenu *m : topMenus())
        m->menuAction()->setEnabled(false);
}

void TMainForm::ClearRights()
{
    User_IsAdmin = User_IsBackup = User_isPower = User_isPublic = false;
}

// ---- Status bar ----

bool TMainForm::event(QEvent *event)
{
    // Status tips from hovered actions and widgets go to label 0 with a two-space indent.
    // Returning true stops QMainWindow from also showing the tip as a temporary status-bar
    // message.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        m_status[0]->setText(tip.isEmpty() ? QString() : QStringLiteral("  ") + tip);
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::updateKeyLocks()
{
    m_status[1]->setText(KeyLocks::numLock() ? QStringLiteral("NUM") : QString());
    m_status[2]->setText(KeyLocks::capsLock() ? QStringLiteral("CAPS") : QString());
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    ZqFunctions::SetListBoxExtent(ListBoxLog);
}

// ---- Show and close ----

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only a show requested by the program counts; a spontaneous show from the window system does
    // not. It turns on the close confirmation and applies the stored log height once the splitter
    // has its real height. For example, with a splitter of 560 and a log of 150, the sizes become
    // {410, 150}. The property is then zeroed, so later shows keep the user's split.
    if (!event->spontaneous()) {
        m_askBeforeClosing = true;
        const int logHeight = PlovouciPanel1->property("designHeight").toInt();
        if (logHeight > 0) {
            MainSplitter->setSizes({std::max(1, MainSplitter->height() - logHeight), logHeight});
            PlovouciPanel1->setProperty("designHeight", 0);
        }
    }
}

void TMainForm::KoniecClick()
{
    // Closing from the Koniec item skips the confirmation in closeEvent.
    m_askBeforeClosing = false;
    close();
}

bool TMainForm::backupReminder()
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Upozornenie"),
                    QStringLiteral("Koniec programu.\nPreveďte zálohovanie údajov!"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("BackupReminder"));
    auto *check = new QCheckBox(QStringLiteral("Nabudúce nezobrazovať"), &box);
    box.setCheckBox(check);
    if (ModalRunner::exec(&box) == QMessageBox::Yes && onBackupRequested)
        onBackupRequested();
    // Returns whether the user asked not to see the reminder again. A Yes answer first runs
    // onBackupRequested, if one is set.
    return check->isChecked();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Once a close has completed, any further close event is accepted without questions.
    if (m_closing) {
        event->accept();
        return;
    }
    if (m_askBeforeClosing) {
        const auto answer = DialogService::instance().question(this, applicationTitle(),
                                                               QStringLiteral("Ukončiť program ?"),
                                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    if (fDM && fDM->isMunicipalityLoggedIn() && User_IsBackup && BackupOnExit)
        BackupOnExit = !backupReminder();
    // The RA connection is closed and the settings are saved before the end line is written.
    // ListBoxLogAddLine is used so m_openLine is left unchanged.
    if (fDM)
        fDM->closeRAConnection();
    UlozIni();
    ListBoxLogAddLine(QStringLiteral("Koniec: ") + nowText());
    PlovouciPanel1->hide();
    m_closing = true;
    event->accept();
}
