/*
 * The query tool's main window: a Scintilla SQL editor above a result panel whose grid shows the
 * ReadOnlyRun model, driven by an action bar that connects, opens, saves, prints, runs and
 * exports. connectTo opens the named QSqlDatabase connection and hands it to the run model.
 * actRunExecute passes the editor text through CheckSqlText (SqlGuard) to get one statement and
 * where it starts, and runStatement opens that statement and sizes the grid's columns. The shared
 * state is m_connected, m_statement and m_statementStart; after each change conSynEditAfterCon and
 * NastavAkcie derive the labels and enabled commands from it. Any edit of the text closes the
 * result.
 */
#include "TfSynEditSQL.h"

#include "DbConnection.h"
#include "DbError.h"
#include "DialogService.h"
#include "DictionaryLocator.h"
#include "GridView.h"
#include "HelpPages.h"
#include "IniFile.h"
#include "Installation.h"
#include "LoginRoles.h"
#include "ModalRunner.h"
#include "PgSqlLexer.h"
#include "QueryFile.h"
#include "Secrets.h"
#include "SqlPrinter.h"
#include "TSMVersionInfo.h"
#include "TfExport.h"
#include "TfSQLWizard.h"
#include "TfSynEditConnect.h"
#include "tarvoSqlVersionBlock.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>

namespace {
const QString kTitle = QStringLiteral("tarvoSQL");
const QString kNewFile = QStringLiteral("Nový dotaz.sql");

QFont fixedFont(int pointSize)
{
    // The Monospace style hint lets Qt's font matching pick another fixed-pitch family when
    // Courier New is not installed.
    QFont f(QStringLiteral("Courier New"), pointSize);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}
}

// buildUi and buildActions must both run before conSynEditAfterCon, which reads actConnect, the
// status labels and the editor. The three picker members get real dialogs here; callers may
// replace them.
TfSynEditSQL::TfSynEditSQL(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fSynEditSQL"));
    buildUi();
    buildActions();
    // Rows read after the first page may still fail: the time limit, a lost connection. The
    // result is then closed.
    connect(AdsQuerySynEdit, &ReadOnlyRun::failed, this, [this](const DbError &e) {
        DialogService::instance().error(this, tr("Chyba"), e.serverText.isEmpty() ? e.sqlMessage() : e.serverText);
        closeResult();
        NastavAkcie();
    });
    openFileName = [this](const QString &folder, const QString &file) {
        return QFileDialog::getOpenFileName(this, tr("Otvoriť"), QDir(folder).filePath(file),
                                            tr("SQL dotazy (*.sql);;Všetky súbory (*.*)"));
    };
    saveFileName = [this](const QString &folder, const QString &file) {
        return DialogService::instance().saveFileName(this, tr("Uložiť ako"), QDir(folder).filePath(file),
                                                      tr("SQL dotazy (*.sql);;Všetky súbory (*.*)"),
                                                      QStringLiteral("sql"));
    };
    printDialog = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        return ModalRunner::exec(&dialog) == QDialog::Accepted;
    };
    setWindowTitle(kTitle + QStringLiteral(" - [") + kNewFile + QLatin1Char(']'));
    FCurFile = QStringLiteral("Nový skript.sql");
    // m_connected is still false, so this draws the disconnected state and disables Run, Wizard
    // and Disconnect.
    conSynEditAfterCon();
}

// The result is closed and the database is detached from the model before the named connection is
// closed, so the model no longer uses it.
TfSynEditSQL::~TfSynEditSQL()
{
    AdsQuerySynEdit->close();
    AdsQuerySynEdit->setDatabase({});
    DbConnection::close(connectionName());
}

void TfSynEditSQL::buildUi()
{
    Splitter = new QSplitter(Qt::Vertical, this);
    SynEdit1 = new QsciScintilla(Splitter);
    // In UTF-8 mode Scintilla positions are byte offsets, which is why selectInEditor converts
    // character offsets before SCI_SETSEL.
    SynEdit1->setUtf8(true);
    SynEdit1->setEolMode(QsciScintilla::EolWindows);
    SynEdit1->setTabWidth(8);
    auto *lexer = new PgSqlLexer(SynEdit1);
    lexer->setDefaultFont(fixedFont(10));
    lexer->setFont(fixedFont(10));
    SynEdit1->setLexer(lexer);
    SynEdit1->setMarginType(0, QsciScintilla::NumberMargin);
    SynEdit1->setMarginsFont(fixedFont(9));
    // The margin is as wide as five digits, which is enough for line numbers up to 99999.
    SynEdit1->setMarginWidth(0, QStringLiteral("00000"));
    SynEdit1->setMarginLineNumbers(0, true);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    SynEdit1->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    SynEdit1->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
    connect(SynEdit1, &QsciScintilla::textChanged, this, &TfSynEditSQL::SynEdit1Change);

    PanelUdaje = new QWidget(Splitter);
    auto *panel = new QVBoxLayout(PanelUdaje);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    auto *caption = new QLabel(tr("Údaje"), PanelUdaje);
    caption->setAutoFillBackground(true);
    caption->setBackgroundRole(QPalette::Mid);
    caption->setContentsMargins(6, 2, 6, 2);
    QFont cf = caption->font();
    cf.setBold(true);
    caption->setFont(cf);
    panel->addWidget(caption);

    // The model is created before the grid because the grid takes it as its model. It is parented
    // to the window, not to the panel.
    AdsQuerySynEdit = new ReadOnlyRun(this);
    smdbgrid2 = new GridView(PanelUdaje);
    smdbgrid2->setModel(AdsQuerySynEdit);
    smdbgrid2->setWordWrap(true);
    smdbgrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    smdbgrid2->verticalHeader()->setDefaultSectionSize(17);
    smdbgrid2->horizontalHeader()->setSectionsClickable(true);
    smdbgrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    smdbgrid2->horizontalHeader()->setMinimumHeight(24);
    panel->addWidget(smdbgrid2, 1);
    // A title click only explains that sorting belongs in the SQL text; the grid never sorts.
    connect(smdbgrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfSynEditSQL::smdbgrid2TitleClick);

    PopupMenu = new QMenu(this);
    mnuRefresh = PopupMenu->addAction(tr("Načítať znova (Refresh)"));
    mnuExport = PopupMenu->addAction(tr("Export údajov..."));
    smdbgrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu's items are enabled before it pops up. The position arrives in viewport
    // coordinates, so it is mapped from the viewport.
    connect(smdbgrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenuPopup();
        PopupMenu->popup(smdbgrid2->viewport()->mapToGlobal(pos));
    });
    connect(mnuRefresh, &QAction::triggered, this, &TfSynEditSQL::mnuRefreshClick);
    connect(mnuExport, &QAction::triggered, this, &TfSynEditSQL::actExportExecute);

    auto *status = new QStatusBar(PanelUdaje);
    status->setSizeGripEnabled(false);
    statStav = new QLabel(tr("Stav: "), status);
    statStav->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statStav->setMinimumWidth(60);
    statStavText = new QLabel(status);
    statStavText->setMinimumWidth(100);
    QFont sf = statStavText->font();
    sf.setBold(true);
    statStavText->setFont(sf);
    statDatabaza = new QLabel(tr("Databáza: "), status);
    statDatabaza->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statDatabaza->setMinimumWidth(80);
    statDatabazaText = new QLabel(status);
    status->addWidget(statStav);
    status->addWidget(statStavText);
    status->addWidget(statDatabaza);
    status->addWidget(statDatabazaText, 1);
    panel->addWidget(status);

    Splitter->addWidget(SynEdit1);
    Splitter->addWidget(PanelUdaje);
    // Extra height goes to the editor, and the result panel cannot be dragged shut.
    Splitter->setStretchFactor(0, 1);
    Splitter->setCollapsible(1, false);
    setCentralWidget(Splitter);
}

void TfSynEditSQL::buildActions()
{
    auto *bar = addToolBar(tr("Príkazy"));
    bar->setObjectName(QStringLiteral("ActionToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };
    // Each action is also added to the window itself, so its WindowShortcut works anywhere in the
    // window.
    const auto add = [&](const QString &text, const QString &hint, QStyle::StandardPixmap pix, const QKeySequence &key) {
        auto *a = new QAction(icon(pix), text, this);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(a);
        return a;
    };

    // actConnect's button toggles between connecting and disconnecting. Its menu holds the plain
    // connect and disconnect commands.
    actConnect = add(tr("Pripojiť"), tr("Pripojiť databázu"), QStyle::SP_DriveNetIcon, {});
    actConnectOnly = new QAction(tr("&Pripojiť"), this);
    actDisconnetcOnly = new QAction(tr("&Odpojiť"), this);
    auto *connectMenu = new QMenu(this);
    connectMenu->addAction(actConnectOnly);
    connectMenu->addAction(actDisconnetcOnly);
    actConnect->setMenu(connectMenu);
    actWizard = add(tr("Sprievodca"), tr("Sprievodca vytvorením SQL dotazu..."), QStyle::SP_FileDialogContentsView, {});
    actNew = add(tr("Nový"), tr("Nový SQL dotaz"), QStyle::SP_FileIcon, QKeySequence(QStringLiteral("Ctrl+N")));
    FileOpen1 = add(tr("Otvoriť"), tr("Otvoriť"), QStyle::SP_DialogOpenButton, QKeySequence(QStringLiteral("Ctrl+O")));
    FileOpen1->setStatusTip(tr("Otvoriť existujúci súbor"));
    FileSaveAs1 = add(tr("Uložiť ako"), tr("Uložiť ako"), QStyle::SP_DialogSaveButton, QKeySequence(QStringLiteral("Ctrl+S")));
    FileSaveAs1->setStatusTip(tr("Uloží aktuálny súbor pod názvom"));
    actPrint = add(tr("Tlačiť"), tr("Vytlačiť text SQL dotazu..."), QStyle::SP_FileDialogDetailedView,
                   QKeySequence(QStringLiteral("Ctrl+P")));
    actRun = add(tr("Spustiť"), tr("Spustiť SQL dotaz"), QStyle::SP_MediaPlay, QKeySequence(QStringLiteral("Ctrl+R")));
    actExport = add(tr("Export"), tr("Export údajov..."), QStyle::SP_ArrowRight, {});
    actHelp = add(tr("Pomocník"), tr("Pomocník"), QStyle::SP_DialogHelpButton, {});
    auto *helpMenu = new QMenu(this);
    auto *helpItem = helpMenu->addAction(tr("&Pomocník"));
    actAbout = helpMenu->addAction(tr("&Verzia"));
    actHelp->setMenu(helpMenu);

    for (QAction *a : {actConnect, actWizard, actNew, FileOpen1, FileSaveAs1, actPrint, actRun, actExport, actHelp})
        bar->addAction(a);
    // MenuButtonPopup makes a click run the action while the arrow opens the menu. That is only
    // possible once the toolbar has created the buttons above.
    for (QAction *a : {actConnect, actHelp})
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
            b->setPopupMode(QToolButton::MenuButtonPopup);

    connect(actConnect, &QAction::triggered, this, &TfSynEditSQL::actConnectExecute);
    connect(actConnectOnly, &QAction::triggered, this, &TfSynEditSQL::actConnectOnlyExecute);
    connect(actDisconnetcOnly, &QAction::triggered, this, &TfSynEditSQL::actDisconnetcOnlyExecute);
    connect(actWizard, &QAction::triggered, this, &TfSynEditSQL::actWizardExecute);
    connect(actNew, &QAction::triggered, this, &TfSynEditSQL::actNewExecute);
    connect(FileOpen1, &QAction::triggered, this, &TfSynEditSQL::FileOpen1Execute);
    connect(FileSaveAs1, &QAction::triggered, this, &TfSynEditSQL::FileSaveAs1Execute);
    connect(actPrint, &QAction::triggered, this, &TfSynEditSQL::prntdlg1Accept);
    connect(actRun, &QAction::triggered, this, &TfSynEditSQL::actRunExecute);
    connect(actExport, &QAction::triggered, this, &TfSynEditSQL::actExportExecute);
    connect(actHelp, &QAction::triggered, this, &TfSynEditSQL::actHelpExecute);
    connect(helpItem, &QAction::triggered, this, &TfSynEditSQL::actHelpExecute);
    connect(actAbout, &QAction::triggered, this, &TfSynEditSQL::actAboutExecute);
}

// Passing false returns the registered connection without trying to open it. If no connection has
// that name, the handle is invalid and isOpen is false.
QSqlDatabase TfSynEditSQL::conSynEdit() const
{
    return QSqlDatabase::database(connectionName(), false);
}

bool TfSynEditSQL::isConnected() const
{
    // m_connected is set only after a successful open. isOpen also reports false when the
    // connection was closed outside this window.
    return m_connected && conSynEdit().isOpen();
}

QString TfSynEditSQL::sqlFolder() const
{
    return Installation::filePath(QStringLiteral("SQL"));
}

// ---- show, close ---------------------------------------------------------------------------

void TfSynEditSQL::showEvent(QShowEvent *event)
{
    // The settings are read only on the first show; showing the window again after hiding it does
    // not reload them.
    if (!m_shown) {
        m_shown = true;
        LoadIni();
        DataPathFromAdsIni();
        ConnTypeFromMainIni();
        conSynEditAfterCon();
    }
    QMainWindow::showEvent(event);
}

void TfSynEditSQL::closeEvent(QCloseEvent *event)
{
    // No is the default button, and choosing it ignores the event, which keeps the window open.
    if (DialogService::instance().question(this, tr("Potvrdenie"), tr("Naozaj chcete ukončiť program ?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    SaveIni();
    closeResult();
    PanelUdaje->hide();
    event->accept();
}

// ---- connection ----------------------------------------------------------------------------

void TfSynEditSQL::connectTo(const QString &path, int connType, const QString &user, const QString &password)
{
    // Any previous connection is closed first. If locate or open then throws, m_connected stays
    // false and DataPath, ConnType and Current_User keep their old values.
    actDisconnetcOnlyExecute();
    const DictionaryLocation location = DictionaryLocator::locate(path);
    if (!location.isValid()) {
        DbError e = DbError::connectionFailure(QStringLiteral("invalid dictionary path"));
        e.aceCode = DbError::NoDatabase;
        throw DbException(e);
    }
    const ConnectionSettings s = LoginRoles::forLogin(location, connType, user, password, Secrets::load());
    QSqlDatabase db = DbConnection::open(s, connectionName());
    m_connected = true;
    AdsQuerySynEdit->setDatabase(db);
    // The statement time limit comes from the settings. Rows read after it is exceeded end in the
    // model's failed signal handled in the constructor.
    AdsQuerySynEdit->setTimeoutSeconds(settings.statementTimeout);
    // Every statement runs as the dictionary's view group, whoever logged in: it reads what every
    // user may read and runs only the routines that group may, none of which writes or locks.
    AdsQuerySynEdit->setViewGroup(LoginRoles::viewGroup(location));
    DataPath = path;
    ConnType = connType;
    Current_User = user;
    conSynEditAfterCon();
}

void TfSynEditSQL::actConnectExecute()
{
    // When disconnected, the button opens the connection dialog. When connected, it asks first,
    // with No as the default.
    if (!isConnected()) {
        actConnectOnlyExecute();
        return;
    }
    if (DialogService::instance().question(this, tr("Potvrdenie"), tr("Odpojiť aktuálnu databázu ?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        actDisconnetcOnlyExecute();
}

void TfSynEditSQL::actConnectOnlyExecute()
{
    // The current connection is always dropped before the dialog opens. The dialog's OK closes it
    // only once a connection is open.
    if (isConnected())
        actDisconnetcOnlyExecute();
    ShowConnectDialog();
}

void TfSynEditSQL::actDisconnetcOnlyExecute()
{
    // Returning early when m_connected is false makes a second disconnect harmless and lets
    // connectTo call this unconditionally.
    if (!m_connected)
        return;
    closeResult();
    AdsQuerySynEdit->setDatabase({});
    DbConnection::close(connectionName());
    m_connected = false;
    conSynEditAfterCon();
}

void TfSynEditSQL::conSynEditAfterCon()
{
    // Everything shown is derived from isConnected. Each refresh while connected also writes the
    // connection to the settings.
    const bool on = isConnected();
    actConnect->setToolTip(on ? tr("Odpojiť databázu") : tr("Pripojiť databázu"));
    actConnect->setText(on ? tr("Odpojiť") : tr("Pripojiť"));
    actConnect->setIcon(style()->standardIcon(on ? QStyle::SP_DialogYesButton : QStyle::SP_DriveNetIcon));
    statStavText->setText(on ? tr("Pripojený") : tr("Odpojený"));
    QPalette p = statStavText->palette();
    p.setColor(QPalette::WindowText, on ? QColor(0, 128, 0) : QColor(Qt::red));
    statStavText->setPalette(p);
    statDatabazaText->setText(on ? QDir::toNativeSeparators(DataPath) : QStringLiteral(" "));
    if (on)
        SaveConnectionToIni();
    NastavAkcie();
}

void TfSynEditSQL::ShowConnectDialog()
{
    TfSynEditConnect dialog(this);
    ModalRunner::exec(&dialog);
}

// ---- commands ------------------------------------------------------------------------------

void TfSynEditSQL::NastavAkcie()
{
    const bool connected = isConnected();
    const bool hasText = !SynEdit1->text().isEmpty();
    actExport->setEnabled(isResultOpen());
    actRun->setEnabled(connected && hasText);
    actWizard->setEnabled(connected);
    FileSaveAs1->setEnabled(hasText);
    actPrint->setEnabled(hasText);
    actDisconnetcOnly->setEnabled(connected);
}

void TfSynEditSQL::UpdateCaption()
{
    // For example, FCurFile "/data/SQL/a.sql" gives the title "tarvoSQL - [/data/SQL/a.sql]".
    setWindowTitle(QStringLiteral("%1 - [%2]").arg(kTitle, FCurFile));
}

void TfSynEditSQL::closeResult()
{
    // Clearing m_statement ties it to an open result, so refresh and lastStatement never reuse a
    // closed result's statement.
    AdsQuerySynEdit->close();
    m_statement.clear();
}

bool TfSynEditSQL::isResultOpen() const
{
    return AdsQuerySynEdit->isOpen();
}

void TfSynEditSQL::SynEdit1Change()
{
    // An edit makes the result and m_statementStart stale, because the stored start is an offset
    // into the old text.
    closeResult();
    NastavAkcie();
}

void TfSynEditSQL::actNewExecute()
{
    // An empty editor does nothing. Text with Yes clears it and names the new file. Text with No
    // only refreshes the commands and the caption.
    if (!SynEdit1->text().isEmpty()
        && DialogService::instance().question(this, tr("Potvrdenie"), tr("Vymazať dotaz ?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes) {
        closeResult();
        SynEdit1->clear();
        FCurFile = kNewFile;
    } else if (SynEdit1->text().isEmpty()) {
        return;
    }
    NastavAkcie();
    UpdateCaption();
}

void TfSynEditSQL::FileOpen1Execute()
{
    QString folder = sqlFolder();
    QString file;
    const QFileInfo current(FCurFile);
    // The dialog opens in the current file's folder only when FCurFile is an existing absolute
    // path. A new query such as "Nový dotaz.sql" is relative, so it falls back to the SQL folder
    // with no file proposed.
    if (current.isAbsolute() && current.exists()) {
        folder = current.absolutePath();
        file = current.fileName();
    }
    const QString chosen = openFileName(folder, file);
    if (!chosen.isEmpty())
        openFile(chosen);
}

bool TfSynEditSQL::openFile(const QString &path)
{
    QString text;
    QString error;
    // On a read error neither the editor nor FCurFile changes.
    if (!QueryFile::read(path, text, error)) {
        DialogService::instance().error(this, tr("Chyba"), error);
        return false;
    }
    // setText also fires textChanged, which closes the result. The explicit calls below keep the
    // order of the caption and the commands.
    SynEdit1->setText(text);
    FCurFile = QFileInfo(path).absoluteFilePath();
    UpdateCaption();
    closeResult();
    NastavAkcie();
    return true;
}

void TfSynEditSQL::FileSaveAs1Execute()
{
    if (SynEdit1->text().isEmpty())
        return;
    // The SQL folder is created so the dialog can open in it. Unlike opening, only the current
    // file's name is proposed, always inside the SQL folder, and an empty answer means cancelled.
    QDir().mkpath(sqlFolder());
    const QString chosen = saveFileName(sqlFolder(), QFileInfo(FCurFile).fileName());
    if (!chosen.isEmpty())
        saveFile(chosen);
}

bool TfSynEditSQL::saveFile(const QString &path)
{
    QString error;
    if (!QueryFile::write(path, SynEdit1->text(), error)) {
        DialogService::instance().error(this, tr("Chyba"), error);
        return false;
    }
    // Saving leaves the result open and only renames the query.
    FCurFile = QFileInfo(path).absoluteFilePath();
    UpdateCaption();
    return true;
}

void TfSynEditSQL::prntdlg1Accept()
{
    if (SynEdit1->text().isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled dialog prints nothing.
    if (!printDialog(printer))
        return;
    printTo(printer);
}

void TfSynEditSQL::printTo(QPrinter &printer)
{
    SqlPrinter::Texts texts;
    texts.title = QDir::toNativeSeparators(FCurFile);
    texts.publisher = settings.vydavatel;
    SqlPrinter::print(SynEdit1, printer, texts);
}

// ---- the guard and the run -----------------------------------------------------------------

void TfSynEditSQL::selectInEditor(qsizetype start, qsizetype length)
{
    // Scintilla counts bytes of UTF-8; the guard counts characters of the text.
    const QString text = SynEdit1->text();
    // For example, the text "čas x" with start 4 gives left(4) = "čas ", which is 5 bytes because
    // č takes two. "x" adds 1, so bytes 5 to 6 are selected.
    const int from = int(text.left(start).toUtf8().size());
    const int to = from + int(text.mid(start, length).toUtf8().size());
    SynEdit1->SendScintilla(QsciScintillaBase::SCI_SETSEL, from, to);
}

void TfSynEditSQL::showFinding(const SqlGuard::Finding &finding)
{
    // A missing SELECT has no place in the text to select, so only the message is shown.
    if (finding.kind == SqlGuard::Finding::Kind::NoSelect) {
        DialogService::instance().information(this, tr("Informácia"),
                                              tr("Nenašiel som kľúčové slovo \"SELECT\""));
        return;
    }
    if (finding.start >= 0)
        selectInEditor(finding.start, finding.length);
    DialogService::instance().information(this, tr("Informácia"), tr("Nepovolený príkaz \"%1\"").arg(finding.word));
}

bool TfSynEditSQL::FindForbiddenWord(const QString &word)
{
    const qsizetype at = SqlGuard::findWord(SynEdit1->text(), word);
    // true means the word is absent and checking continues. false means the word is selected and
    // reported.
    if (at < 0)
        return true;
    SqlGuard::Finding f;
    f.kind = SqlGuard::Finding::Kind::Forbidden;
    f.word = word;
    f.start = at;
    f.length = word.size();
    showFinding(f);
    return false;
}

bool TfSynEditSQL::CheckSqlText()
{
    const QString text = SynEdit1->text();
    // An empty editor fails silently, with no message.
    if (text.isEmpty())
        return false;
    if (!SqlGuard::ContainsWord(text, QStringLiteral("SELECT"))) {
        showFinding({SqlGuard::Finding::Kind::NoSelect, QStringLiteral("SELECT"), -1, 0});
        return false;
    }
    // The forbidden words are checked in list order, and the first one found stops the check.
    for (const QString &word : SqlGuard::forbiddenWords())
        if (!FindForbiddenWord(word))
            return false;
    const SqlGuard::Statement s = SqlGuard::singleReadingStatement(text);
    if (!s.finding.ok()) {
        showFinding(s.finding);
        return false;
    }
    // The statement and its start are kept for runStatement. actRunExecute copies them first
    // because closeResult clears m_statement.
    m_statement = s.statement;
    m_statementStart = s.start;
    return true;
}

void TfSynEditSQL::runStatement(const QString &statement, qsizetype start)
{
    // Both paths restore the override cursor, the success path before returning and the catch path
    // before any message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        AdsQuerySynEdit->open(statement);
        m_statement = statement;
        m_statementStart = start;
        // A column is as wide as its title, and wide enough for its dates, times and numbers whole.
        for (int c = 0; c < AdsQuerySynEdit->columnCount(); ++c) {
            const QString title = AdsQuerySynEdit->headerData(c, Qt::Horizontal).toString();
            // The title gives a width between 60 and 200, and the widest value can widen it
            // further. A 4-letter title gives 4*9+16=52, raised to 60. A 30-letter title gives
            // 286, cut to 200, unless the content needs more.
            smdbgrid2->setColumnWidth(c, qMax(qBound(60, int(title.size()) * 9 + 16, 200),
                                              smdbgrid2->contentWidth(AdsQuerySynEdit->widest(c))));
        }
        QApplication::restoreOverrideCursor();
    } catch (const DbException &e) {
        QApplication::restoreOverrideCursor();
        // Clearing the statement after a failure means refresh has nothing to rerun.
        m_statement.clear();
        // The server names the place of its error in the statement as it was sent, which is the
        // text in the editor from where the statement begins: the editor shows it there.
        if (AdsQuerySynEdit->errorPosition() > 0)
            showErrorPosition(statement, start, AdsQuerySynEdit->errorPosition());
        const QString text = e.error().serverText.isEmpty() ? e.error().sqlMessage() : e.error().serverText;
        DialogService::instance().error(this, tr("Chyba"), text);
    }
}

void TfSynEditSQL::showErrorPosition(const QString &statement, qsizetype start, int position)
{
    // The server counts characters, the editor's text UTF-16 units.
    qsizetype at = 0;
    // The loop steps one character per position and two units over a surrogate pair. For "a😀b" at
    // position 3, 'a' moves at to 1 and the pair moves it to 3, which lands on 'b'.
    for (int n = 1; n < position && at < statement.size(); ++n)
        at += statement.at(at).isHighSurrogate() && at + 1 < statement.size() ? 2 : 1;
    // The word (or the one character) the error points at; nothing past the end.
    qsizetype end = at;
    while (end < statement.size() && (statement.at(end).isLetterOrNumber() || statement.at(end) == QLatin1Char('_')))
        ++end;
    // A position on punctuation or a space selects that one character. A position past the end
    // selects nothing.
    if (end == at && at < statement.size())
        ++end;
    selectInEditor(start + at, end - at);
}

void TfSynEditSQL::actRunExecute()
{
    if (!isConnected() || !CheckSqlText())
        return;
    // The statement is copied because closeResult clears m_statement.
    const QString statement = m_statement;
    const qsizetype start = m_statementStart;
    closeResult();
    runStatement(statement, start);
    NastavAkcie();
}

void TfSynEditSQL::mnuRefreshClick()
{
    if (!isResultOpen())
        return;
    // The stored statement and start are rerun rather than the editor text. Any edit would already
    // have closed the result, so they still match the text.
    const QString statement = m_statement;
    const qsizetype start = m_statementStart;
    const int row = smdbgrid2->currentRow();
    closeResult();
    runStatement(statement, start);
    // The previous row is restored only when the new result still has that many rows.
    if (row >= 0 && row < AdsQuerySynEdit->rowCount())
        smdbgrid2->setCurrentRow(row);
    NastavAkcie();
}

void TfSynEditSQL::PopupMenuPopup()
{
    mnuRefresh->setEnabled(isResultOpen());
    mnuExport->setEnabled(isResultOpen());
}

void TfSynEditSQL::smdbgrid2TitleClick(int)
{
    DialogService::instance().information(this, tr("Informácia"), tr("Triedenie sa nastavuje priamo v SQL skripte"));
}

void TfSynEditSQL::ExportGrid(GridView *grid, const QString &defaultName)
{
    // Without an open result, the export dialog is never shown.
    if (!isResultOpen()) {
        DialogService::instance().information(this, tr("Informácia"), tr("Spojenie k databáze nie je aktívne"));
        return;
    }
    const int row = grid->currentRow();
    TfExport dialog(this);
    dialog.SetKestrel(AdsQuerySynEdit, grid);
    dialog.fName = defaultName;
    dialog.adjustSize();
    // The dialog is sized first so it can be centred on the window.
    dialog.move(geometry().center() - dialog.rect().center());
    ModalRunner::exec(&dialog);
    if (row >= 0 && row < AdsQuerySynEdit->rowCount())
        grid->setCurrentRow(row);
}

void TfSynEditSQL::actExportExecute()
{
    // completeBaseName drops only the last suffix, so "x.tar.sql" proposes "x.tar".
    ExportGrid(smdbgrid2, QFileInfo(FCurFile).completeBaseName());
}

void TfSynEditSQL::actWizardExecute()
{
    if (!isConnected())
        return;
    // The result is closed before the wizard opens. The inner block destroys the wizard before the
    // caption and commands are refreshed.
    closeResult();
    {
        TfSQLWizard wizard(this);
        // The dialog is shown only when closeFlag is false right after construction.
        if (!wizard.closeFlag())
            ModalRunner::exec(&wizard);
    }
    UpdateCaption();
    NastavAkcie();
}

void TfSynEditSQL::actHelpExecute()
{
    HelpPages::open(QStringLiteral("tarvoSQL.chm"), this);
}

void TfSynEditSQL::actAboutExecute()
{
    // The text is assembled from fields of the version block linked into the program.
    const TSMVersionInfo info(tarvoSqlVersionBlock());
    DialogService::instance().information(
        this, tr("Verzia"),
        tr("%1\n%2\n\nVerzia: %3\nDátum: %4\n%5")
            .arg(kTitle, info.value(2), info.FileVersion(), info.FileDatum(), info.value(5)));
}
