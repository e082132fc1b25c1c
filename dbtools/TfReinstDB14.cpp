/*
 * Runs the window of the tool that converts the installation's data from the old version folder to
 * the new one and can empty the data. The constructor builds the widgets, then loads the window
 * geometry from reiCivan14.ini and the data path and connection type from [Params] of Lindar.ini.
 * On first show the window fills the two folder boxes, reloads the saved log and, with an empty
 * log and conversion allowed, queues the data module's conversion itself. The data module writes
 * its progress through the log methods, and closing saves the geometry and the log.
 */
#include "TfReinstDB14.h"

#include "DbConnection.h"
#include "DbError.h"
#include "DialogService.h"
#include "DictionaryLocator.h"
#include "IniFile.h"
#include "Installation.h"
#include "LogListView.h"
#include "LogModel.h"
#include "Secrets.h"
#include "TdmReinstDB14.h"
#include "VersionInfo.h"
#include "WizardPictures.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

namespace {

const QString kForm = QStringLiteral("Form");
constexpr int kMinWidth = 700;
constexpr int kMinHeight = 582;

// The tool's logo: the village of the wizards under the suite's name.
QPixmap logo()
{
    // Text takes the top 18 pixels and the village the 30 below it, so 18 + 30 fills the 48-pixel
    // height.
    QPixmap pixmap(160, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    TfrWizardDedina village;
    village.resize(160, 30);
    village.render(&p, QPoint(0, 18));
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(11);
    p.setFont(f);
    p.setPen(QColor(0x00, 0x33, 0x99));
    p.drawText(QRect(0, 0, 160, 18), Qt::AlignCenter, QStringLiteral("Tarvo - Kavendra"));
    return pixmap;
}

} // namespace

TfReinstDB14::TfReinstDB14(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fReinstDB14"));
    // Only the title hint is set after CustomizeWindowHint, so the title bar has no system buttons
    // and the window is left by "Koniec".
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // buildUi must come first: ClearLog uses the log model and list it creates, and ReadParams
    // must run before the first show reads DataPath.
    buildUi();
    ClearLog();
    LoadFormIni();
    ReadParams();
}

TfReinstDB14::~TfReinstDB14() = default;

QString TfReinstDB14::versionFolder(int major, int minor)
{
    // For example, (1, 4) gives "Lindar-14/", which the folder boxes join onto DataPath.
    return QStringLiteral("Lindar-%1%2/").arg(major).arg(minor);
}

QString TfReinstDB14::iniFilePath()
{
    return Installation::filePath(QStringLiteral("reiCivan14.ini"));
}

QString TfReinstDB14::logFilePath()
{
    return Installation::filePath(QStringLiteral("LOGS/reiCivan14.log"));
}

void TfReinstDB14::buildUi()
{
    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);
    grid->setContentsMargins(15, 10, 15, 10);

    Label1 = new QLabel(tr("Vstupný adresár DB"), central);
    Label2 = new QLabel(tr("Výstupný adresár DB"), central);
    AComboBoxOldDir = new QComboBox(central);
    AComboBoxNewDir = new QComboBox(central);
    for (QComboBox *c : {AComboBoxOldDir, AComboBoxNewDir})
        c->setMinimumWidth(380);
    Label1->setBuddy(AComboBoxOldDir);
    Label2->setBuddy(AComboBoxNewDir);
    ImageLogo = new QLabel(central);
    ImageLogo->setPixmap(logo());
    ImageLogo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    grid->addWidget(Label1, 0, 0);
    grid->addWidget(AComboBoxOldDir, 1, 0);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(AComboBoxNewDir, 3, 0);
    // The logo spans rows 0 to 3 in columns 1 and 2, beside both folder boxes.
    grid->addWidget(ImageLogo, 0, 1, 4, 2, Qt::AlignRight | Qt::AlignVCenter);

    pgcImport = new QTabWidget(central);
    tsKomunikacia = new QWidget;
    auto *page = new QVBoxLayout(tsKomunikacia);
    page->setContentsMargins(4, 4, 4, 4);
    ListBoxLog = new LogListView(tsKomunikacia);
    ListBoxLog->setObjectName(QStringLiteral("ListBoxLog"));
    QFont fixed(QStringLiteral("Courier New"), 8);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    // When Courier New is not available, the comma runs both steps under the if: the system fixed
    // font is used, still at 8 points.
    if (!QFontInfo(fixed).fixedPitch())
        fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont), fixed.setPointSize(8);
    ListBoxLog->setFont(fixed);
    // Lines are at least 13 pixels high, or taller when the font needs it.
    ListBoxLog->setItemHeight(std::max(13, QFontMetrics(fixed).height()));
    m_log = new LogModel(this);
    m_log->setPalette(LogModel::Palette::Conversion);
    ListBoxLog->setModel(m_log);
    ListBoxLog->setSelectionMode(QAbstractItemView::NoSelection);
    // The filter on the viewport lets eventFilter clear any selection on each mouse press.
    ListBoxLog->viewport()->installEventFilter(this);
    page->addWidget(ListBoxLog);
    pgcImport->addTab(tsKomunikacia, tr("Komunikácia s používateľom"));
    grid->addWidget(pgcImport, 4, 0, 1, 3);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    ButtonImport = new QPushButton(tr("Prevod údajov"), central);
    ButtonKoniec = new QPushButton(tr("Koniec"), central);
    for (QPushButton *b : {ButtonImport, ButtonKoniec})
        b->setMinimumWidth(120);
    grid->addWidget(ButtonImport, 5, 0, Qt::AlignLeft);
    grid->addWidget(ButtonKoniec, 5, 2, Qt::AlignRight);
    setCentralWidget(central);

    PopupMenuEmptyDB = new QMenu(this);
    miTlacit = PopupMenuEmptyDB->addAction(tr("Tlačiť..."));
    PopupMenuEmptyDB->addSeparator();
    miVymazat = PopupMenuEmptyDB->addAction(tr("Vymazať údaje..."));
    ListBoxLog->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBoxLog, &QWidget::customContextMenuRequested, this, &TfReinstDB14::showPopup);
    // The entry is enabled again each time the menu opens, so the version check runs on every
    // opening and may itself show a refusal.
    connect(PopupMenuEmptyDB, &QMenu::aboutToShow, this, [this] { miVymazat->setEnabled(OtvorVersionInfo()); });
    connect(miTlacit, &QAction::triggered, this, &TfReinstDB14::printLog);
    connect(miVymazat, &QAction::triggered, this, &TfReinstDB14::StartDelete);

    StatusBarImp = new QStatusBar(this);
    StatusBarImp->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(StatusBarImp);
    StatusPanel1 = new QLabel(StatusBarImp);
    for (QLabel *l : {StatusPanel0, StatusPanel1}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    StatusBarImp->addWidget(StatusPanel0);
    StatusBarImp->addWidget(StatusPanel1, 1);
    setStatusBar(StatusBarImp);

    connect(ButtonImport, &QPushButton::clicked, this, [this] {
        // A click marks the run as asked for; the automatic start in showEvent calls StartImport
        // without touching this flag.
        ImportDotaz = true;
        StartImport();
    });
    connect(ButtonKoniec, &QPushButton::clicked, this, [this] {
        // Leaving by "Koniec" skips the confirmation question in closeEvent.
        m_askOnClose = false;
        close();
    });
    setMinimumSize(kMinWidth, kMinHeight);
}

// ---- Settings ----

void TfReinstDB14::LoadFormIni()
{
    IniFile ini(iniFilePath());
    ini.load();
    // A saved size below the minimum is raised, so the default width of 668 still opens 700 wide,
    // and the window opens at 700 by 582.
    const int w = std::max(kMinWidth, ini.intValue(kForm, QStringLiteral("Width"), 668));
    const int h = std::max(kMinHeight, ini.intValue(kForm, QStringLiteral("Height"), 582));
    resize(w, h);
    if (ini.contains(kForm, QStringLiteral("Top")) || ini.contains(kForm, QStringLiteral("Left"))) {
        // If only one of Left or Top is stored, the missing one is taken as 0.
        move(ini.intValue(kForm, QStringLiteral("Left"), 0), ini.intValue(kForm, QStringLiteral("Top"), 0));
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The first start opens centred on the screen.
        move(screen->availableGeometry().center() - QPoint(w / 2, h / 2));
    }
    // Maximizing comes after resize and move, so the normal geometry set above is what the window
    // returns to.
    if (ini.boolValue(kForm, QStringLiteral("Maximized"), false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfReinstDB14::SaveFormIni() const
{
    IniFile ini(iniFilePath());
    ini.load();
    // The normal geometry is saved so a maximized window keeps its restored size, with the current
    // geometry used when the normal one is not valid.
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    ini.setInt(kForm, QStringLiteral("Top"), g.top());
    ini.setInt(kForm, QStringLiteral("Left"), g.left());
    ini.setInt(kForm, QStringLiteral("Height"), g.height());
    ini.setInt(kForm, QStringLiteral("Width"), g.width());
    ini.setBool(kForm, QStringLiteral("Maximized"), isMaximized());
    ini.save();
}

void TfReinstDB14::ReadParams()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    DataPath = ini.value(QStringLiteral("Params"), QStringLiteral("DataPath")).trimmed();
    // The value is cut to one byte and defaults to 99 when missing: 257 becomes 1, and -1 becomes
    // 255, which PrepareDirectories refuses.
    ConnType = quint8(ini.intValue(QStringLiteral("Params"), QStringLiteral("ConnType"), 99));
}

// ---- Log ----

void TfReinstDB14::showLogLine()
{
    pgcImport->setCurrentWidget(tsKomunikacia);
    ListBoxLog->scrollToBottom();
    ZqFunctions::SetListBoxExtent(ListBoxLog);
    // repaint rather than update, so each line appears while a run holds the main thread.
    ListBoxLog->viewport()->repaint();
}

int TfReinstDB14::ListBoxLogAdd(const QString &text)
{
    const int line = m_log->append(text);
    showLogLine();
    return line;
}

void TfReinstDB14::ListBoxLogUpdLast(const QString &text)
{
    // On an empty log, replacing the last line becomes adding the first one.
    if (m_log->rowCount() == 0)
        m_log->append(text);
    else
        m_log->replace(m_log->rowCount() - 1, text);
    showLogLine();
}

void TfReinstDB14::ListBoxLogUpdLastEnd(const QString &text)
{
    if (m_log->rowCount() == 0)
        m_log->append(text);
    else
        m_log->appendTo(m_log->rowCount() - 1, text);
    showLogLine();
}

void TfReinstDB14::ListBoxLogUpdLineEnd(int line, const QString &text)
{
    // line is an index returned by ListBoxLogAdd.
    m_log->appendTo(line, text);
    showLogLine();
}

void TfReinstDB14::ClearLog()
{
    m_log->clear();
    // Resets the horizontal scroll range that SetListBoxExtent widened for long lines.
    ListBoxLog->setHorizontalExtent(0);
}

QStringList TfReinstDB14::logLines() const
{
    return m_log->lines();
}

bool TfReinstDB14::LoadLog()
{
    QFile f(logFilePath());
    // A missing or unreadable file returns false and leaves the current log as it is, because
    // clearing happens only after the file is open.
    if (!f.exists() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    ClearLog();
    QTextStream in(&f);
    // UTF-8, the same encoding SaveLog writes.
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd())
        m_log->append(in.readLine());
    showLogLine();
    return true;
}

bool TfReinstDB14::SaveLog() const
{
    // Creates the LOGS folder if needed.
    QDir().mkpath(QFileInfo(logFilePath()).path());
    // QSaveFile writes aside and replaces the old log only on commit, so a failed write leaves the
    // previous log whole; the result is commit's.
    QSaveFile f(logFilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString &line : m_log->lines())
        out << line << '\n';
    out.flush();
    return f.commit();
}

// ---- Controls ----

void TfReinstDB14::UpdateControls(bool working)
{
    // While a run is working, both buttons and the pop-up menu are off, and closeEvent refuses to
    // close.
    m_working = working;
    ButtonImport->setEnabled(!working);
    ButtonKoniec->setEnabled(!working);
    ListBoxLog->setContextMenuPolicy(working ? Qt::NoContextMenu : Qt::CustomContextMenu);
    repaint();
}

void TfReinstDB14::SetStatus(const QString &version, const QString &notice)
{
    StatusPanel0->setText(version);
    StatusPanel1->setText(notice);
}

void TfReinstDB14::showPopup(const QPoint &pos)
{
    // Checked again here in case a request arrives while a run is working.
    if (!m_working)
        PopupMenuEmptyDB->popup(ListBoxLog->viewport()->mapToGlobal(pos));
}

// The run is one call queued on the main thread: the window keeps its events until then, and the
// run repaints the log at each line.
void TfReinstDB14::StartImport()
{
    // Without a data module nothing is queued; m_dm as the timer's context drops the call if the
    // module is destroyed first.
    if (m_dm)
        QTimer::singleShot(0, m_dm, [dm = m_dm] { dm->Import(); });
}

void TfReinstDB14::StartDelete()
{
    if (m_dm)
        QTimer::singleShot(0, m_dm, [dm = m_dm] { dm->DeleteAll(); });
}

void TfReinstDB14::PrepareDirectories()
{
    // Conversion stays disabled unless both folders are set below.
    ButtonImport->setEnabled(false);
    ButtonKoniec->setEnabled(true);
    AComboBoxOldDir->clear();
    AComboBoxNewDir->clear();
    const QString title = DialogService::titleOf(this);
    // For example, DataPath "D:/Data" fills the boxes with "D:/Data/Lindar-13/" and
    // "D:/Data/Lindar-14/"; connection types from 254 up stop with a warning and empty boxes.
    if (!DataPath.isEmpty() && QDir(DataPath).exists()) {
        if (ConnType >= 254) {
            DialogService::instance().warning(this, title, tr("POZOR ! Neplatný typ pripojenia k databáze obyvateľov !"));
            ListBoxLogAdd(QStringLiteral("[Chyba]: Neplatný typ pripojenia k databáze obyvateľov !"));
            return;
        }
        AComboBoxOldDir->addItem(QDir(DataPath).filePath(versionFolder(OldMajor, OldMinor)));
        AComboBoxNewDir->addItem(QDir(DataPath).filePath(versionFolder(NewMajor, NewMinor)));
        AComboBoxOldDir->setCurrentIndex(0);
        AComboBoxNewDir->setCurrentIndex(0);
        ButtonImport->setEnabled(true);
        return;
    }
    // An empty or missing data path is named in quotes, so an empty one shows as "".
    const QString quoted = QLatin1Char('"') + DataPath + QLatin1Char('"');
    DialogService::instance().warning(this, title,
                                      tr("POZOR ! Hlavný adresár databáz modulu Kavendra %1 nenájdený !").arg(quoted));
    ListBoxLogAdd(QStringLiteral("[Chyba]: Hlavný adresár databáz modulu Kavendra %1 nenájdený !").arg(quoted));
}

bool TfReinstDB14::OtvorVersionInfo()
{
    // The stamp's version stays in place when the server record cannot be read, because database
    // errors are swallowed below.
    QString version = VersionStamp().version;
    if (ConnType == 1) {
        // A remote server keeps the record in the installation's database.
        const QString name = QStringLiteral("reiCivan_version");
        try {
            const DictionaryLocation location =
                DictionaryLocator::locate(DictionaryLocator::codeListPath(DataPath, NewMajor, NewMinor));
            // Connects as adssys with the administrator password from Secrets, without a schema,
            // to the server the new version's code list points to.
            ConnectionSettings s = ConnectionSettings::forDictionary(location, 1, QStringLiteral("adssys"),
                                                                     Secrets::load().adminPassword);
            s.schema.clear();
            version = VersionRecord::database(DbConnection::open(s, name)).read().version;
        } catch (const DbException &) {
        }
        // The named connection is closed whether the read succeeded or threw.
        DbConnection::close(name);
    } else {
        // Every other connection type reads the record from the data path.
        version = VersionRecord::file(DataPath).read().version;
    }
    // Without a data module the program version is the new folder's, "1.4".
    const QString program = m_dm ? m_dm->program().fileVersion : QStringLiteral("%1.%2").arg(NewMajor).arg(NewMinor);
    // Emptying is refused when the database is newer in major.minor: database 1.5 against program
    // 1.4 warns and returns false, and equal or older versions pass.
    if (VersionInfo::compareMajorMinor(program, version) < 0) {
        DialogService::instance().warning(this, DialogService::titleOf(this),
                                          tr("Aktuálna verzia datbázy je v%1. Vymazanie databázy v%2 odmietnuté.")
                                              .arg(VersionInfo::majorMinor(version), VersionInfo::majorMinor(program)));
        return false;
    }
    return true;
}

// ---- Window events ----

void TfReinstDB14::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Later shows, for example after restoring from minimized, repeat none of this.
    if (m_shown)
        return;
    m_shown = true;
    // From here on, closing by any other means than "Koniec" asks first.
    m_askOnClose = true;
    // The caption first: the folder checks' messages carry it.
    setWindowTitle(QStringLiteral("Tarvo - Kavendra: Reinštalácia databázy a prevod údajov v%1.%2 -> v%3.%4")
                       .arg(OldMajor).arg(OldMinor).arg(NewMajor).arg(NewMinor));
    PrepareDirectories();
    LoadLog();
    // A log saved by an earlier run blocks the automatic start, so the conversion runs by itself
    // only once.
    if (m_log->rowCount() == 0 && ButtonImport->isEnabled())
        StartImport();
}

void TfReinstDB14::closeEvent(QCloseEvent *event)
{
    if (m_working) {
        event->ignore();
        return;
    }
    if (m_askOnClose
        && DialogService::instance().question(this, DialogService::titleOf(this), tr("Ukončiť program ?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
               != QMessageBox::Yes) {
        m_askOnClose = true;
        event->ignore();
        return;
    }
    // Geometry is saved before the log, and both only once the close is accepted.
    SaveFormIni();
    SaveLog();   // a log that cannot be written does not keep the program from ending
    event->accept();
}

void TfReinstDB14::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The version panel takes at least 380 pixels or half the window, leaving the rest to the
    // notice panel.
    StatusPanel0->setMinimumWidth(std::max(380, width() / 2));
    ZqFunctions::SetListBoxExtent(ListBoxLog);
}

bool TfReinstDB14::eventFilter(QObject *watched, QEvent *event)
{
    // No line stays highlighted.
    if (watched == ListBoxLog->viewport() && event->type() == QEvent::MouseButtonPress)
        ListBoxLog->clearSelection();
    return QMainWindow::eventFilter(watched, event);
}

void TfReinstDB14::printLog()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    // The font is rebuilt for the printer's resolution so the 8-point size holds on paper.
    painter.setFont(QFont(ListBoxLog->font(), &printer));
    const QFontMetrics metrics(painter.font());
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The first baseline sits at the ascent so the top line starts at the page's top edge.
    int y = metrics.ascent();
    for (const QString &line : m_log->lines()) {
        // A new page starts once the baseline passes the printable height.
        if (y > page.height()) {
            printer.newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
}
