/*
 * Runs the grid export through a dialog and a set of free functions. The dialog's format panel
 * holds the folder, the file type and the CSV options, and the free functions ask for the file,
 * clear the way, call the writer of the chosen type and report the result. The dialog reads
 * export.ini into the panel on its first show or OK, and writes it back when closed, but only if
 * it was read. Three file-level globals carry the folder and the open-after-export choice from one
 * export to the next while the program runs. OtvorExportIni, UlozExportIni and MessageDlgExport
 * read and update them, so the choice made in the closing message survives into later exports.
 * ExportSMDBGrid wraps the dialog for a list and keeps the current row by its key.
 */
#include "TfExport.h"

#include "DialogService.h"
#include "ExportFormatPanel.h"
#include "ExportShell.h"
#include "GridExport.h"
#include "GridModel.h"
#include "ModalRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>

namespace {
// Remembered between two openings of the dialog while the program runs.
QString g_folder;
// Set by the closing message's open-after-export checkbox; UlozExportIni writes this value to
// export.ini, not the one the panel holds.
bool g_otvorS = false;
// False until the first OtvorExportIni or MessageDlgExport call copies the stored values in; until
// then the two globals above are not consulted.
bool g_remembered = false;

// True when the file exists and cannot be opened for reading and writing.
bool SuborPouzivany(const QString &path)
{
    // A file that does not exist yet is not in use, so a new export name always passes.
    if (!QFileInfo::exists(path))
        return false;
    QFile f(path);
    // Opening also fails for a file without write permission, so a read-only file is treated as in
    // use as well.
    return !f.open(QIODevice::ReadWrite);
}
}

TfExport::TfExport(QWidget *parent) : QDialog(parent)
{
    buildUi();
}

void TfExport::buildUi()
{
    setWindowTitle(tr("Export údajov do formátu XLS, XML, CSV"));
    auto *top = new QVBoxLayout(this);
    // The panel owns the controls; the members assigned below are aliases of its widgets, so
    // callers reach them through the dialog.
    Format = new ExportFormatPanel(tr("Priečinok pre exportné súbory"), tr("Textový súbor"), tr("Oddeľovač"), this);
    EditDadozPath = Format->EditDadozPath;
    btnPath = Format->btnPath;
    rbExcel = Format->rbExcel;
    rbXML = Format->rbXML;
    rbCSV = Format->rbCSV;
    PanelCSV = Format->PanelCSV;
    AComboBoxZnak = Format->AComboBoxZnak;
    CheckBoxKvalif = Format->CheckBoxKvalif;
    top->addWidget(Format);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setDefault(true);
    btnKoniec = new QPushButton(tr("Koniec"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnKoniec);
    top->addLayout(buttons);

    // OK does not close the dialog, so several exports can run from one opening; only Koniec
    // rejects it.
    connect(btnOK, &QPushButton::clicked, this, &TfExport::btnOKClick);
    connect(btnKoniec, &QPushButton::clicked, this, &QDialog::reject);
}

void TfExport::SetKestrel(const ExportSource *source, QTableView *grid)
{
    m_model = source;
    m_grid = grid;
}

void TfExport::load()
{
    // A blank name gets the default "Export", so the save dialog always offers a file name.
    if (fName.trimmed().isEmpty())
        fName = QStringLiteral("Export");
    Format->load(OtvorExportIni());
    // Marks the panel as filled, so showEvent and OK load only once and done may save.
    m_loaded = true;
}

void TfExport::showEvent(QShowEvent *event)
{
    // Loading on first show, not in the constructor, lets the caller set fName and the source
    // after construction.
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

QString TfExport::extension() const
{
    return ExportExtension(selectedType());
}

int TfExport::selectedType() const
{
    return Format->selectedType();
}

void TfExport::btnPathClick()
{
    // Forwards to the panel's own folder button, which handles the folder choice.
    btnPath->click();
}

void TfExport::btnOKClick()
{
    if (!m_loaded)
        load();
    if (!m_model)
        return;
    // Repainting of the grid is held off while the writer reads the rows through the source.
    if (m_grid)
        m_grid->setUpdatesEnabled(false);
    QString written;
    // The folder goes in by reference to the panel's settings, and fName is this dialog's member,
    // so the folder and name chosen in the save dialog stay in place for the next OK and for done.
    ExportToChosenFile(this, *m_model, selectedType(), Format->separator(), Format->qualifier(),
                       Format->settings().cesta, fName, &written);
    if (m_grid)
        m_grid->setUpdatesEnabled(true);
    // Shows the folder as the save dialog may have changed it.
    Format->showFolder();
    // written stays empty when the export was cancelled or failed, so m_lastFile then keeps the
    // previous file.
    if (!written.isEmpty())
        m_lastFile = written;
}

QString ExportExtension(int suborT)
{
    switch (suborT) {
    case ExportSettings::Excel: return QStringLiteral(".xls");
    case ExportSettings::Xml: return QStringLiteral(".xml");
    case ExportSettings::Csv: return QStringLiteral(".csv");
    // Reached when no type is selected, since selectedType gives -1 then.
    default: return QStringLiteral(".???");
    }
}

bool ExportToChosenFile(QWidget *parent, const ExportSource &source, int suborT, const QString &separator,
                        const QString &qualifier, QString &folder, QString &fName,
                        QString *writtenPath)
{
    // Any type other than Excel and Xml gets the CSV filter; an unknown type is only rejected
    // after the save dialog, when the writer is chosen.
    const QString filter = suborT == ExportSettings::Excel ? QObject::tr("MS Excel (*.xls)")
                           : suborT == ExportSettings::Xml ? QObject::tr("Tabuľka XML (*.xml)")
                                                           : QObject::tr("Textové súbory (*.csv)");
    const QString ext = ExportExtension(suborT);
    // The folder is created first so the save dialog can open in it. folder is expected to end
    // with '/', as BrowseForFolder and the assignment below leave it: "/home/u/exp/" + "Export" +
    // ".xls".
    QDir().mkpath(folder);
    const QString chosen = ExportShell::instance().saveFileName(parent, folder + fName + ext, filter);
    // An empty name means the user cancelled; folder and fName stay unchanged.
    if (chosen.isEmpty())
        return false;
    QFileInfo info(chosen);
    // Example: choosing "/data/out/Rep.v2.xls" gives folder "/data/out/" and fName "Rep.v2", since
    // completeBaseName drops only the last suffix.
    folder = info.absolutePath() + QLatin1Char('/');
    fName = info.completeBaseName();
    QString path = info.absoluteFilePath();

    // This check runs on the name as chosen, before the extension is appended below.
    if (SuborPouzivany(path)) {
        DialogService::instance().error(parent, QObject::tr("Chyba"),
                                        QObject::tr("Súbor %1 je otvorený, nie je možné ho prepísať").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // The test is a substring match that ignores case: "Rep" becomes "Rep.xls", while "REP.XLS" or
    // "a.xls.bak" keep their names.
    if (!info.fileName().contains(ext, Qt::CaseInsensitive))
        path += ext;
    // An existing file is removed first, so each writer starts with no file there; errno gives the
    // reason, shown as a number.
    if (QFileInfo::exists(path) && std::remove(QFile::encodeName(path).constData()) != 0) {
        const int code = errno;
        DialogService::instance().error(parent, QObject::tr("Chyba"),
                                        QObject::tr("Pri pokuse o vymazanie súboru ") + QDir::toNativeSeparators(path)
                                            + QObject::tr(" došlo k chybe: ") + QString::number(code));
        return false;
    }

    // The wait cursor is restored on every way out of the writer block, including both catch
    // branches.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExportResult result;
    try {
        if (suborT == ExportSettings::Excel)
            result = GridExport::toXls(source, path);
        else if (suborT == ExportSettings::Xml)
            result = GridExport::toXml(source, path);
        else if (suborT == ExportSettings::Csv)
            result = GridExport::toCsv(source, path, separator, qualifier);
        else {
            // An unknown type writes nothing and shows no message.
            QApplication::restoreOverrideCursor();
            return false;
        }
    } catch (const ExportError &e) {
        QApplication::restoreOverrideCursor();
        DialogService::instance().error(parent, QObject::tr("Chyba"), e.text);
        return false;
    } catch (const DbException &e) {   // the list could not be read to its end: no file
        QApplication::restoreOverrideCursor();
        DialogService::instance().error(parent, QObject::tr("Chyba"), e.error().serverText);
        return false;
    }
    QApplication::restoreOverrideCursor();
    // A source with nothing to write ends with false and no message.
    if (result.nothingToWrite)
        return false;
    // A cut result is announced with the rows written and the rows in the source, for example 100
    // of 250, and still counts as a success.
    if (result.truncated())
        DialogService::instance().information(
            parent, QObject::tr("Export údajov"),
            QObject::tr("Formát XLS pojme najviac %1 riadkov: do súboru sa zapísalo prvých %1 z %2 riadkov.")
                .arg(result.rowsWritten).arg(result.rowsInSource));
    // writtenPath gets the final name, with any appended extension, and only on success.
    if (writtenPath)
        *writtenPath = path;
    MessageDlgExport(parent, path);
    return true;
}

ExportSettings OtvorExportIni()
{
    ExportSettings settings = ExportSettings::load();
    // The first call in a run takes the stored folder and choice as they are.
    if (!g_remembered) {
        g_folder = settings.cesta;
        g_otvorS = settings.otvorS;
        g_remembered = true;
    } else {
        // Later calls prefer this run's folder, but only while it still exists as a folder;
        // otherwise the stored one stays.
        if (QFileInfo(g_folder).isDir())
            settings.cesta = g_folder;
        settings.otvorS = g_otvorS;
    }
    return settings;
}

void UlozExportIni(ExportSettings settings)
{
    // The open-after-export choice comes from this run's closing message, not from the settings
    // passed in.
    settings.otvorS = g_otvorS;
    settings.save();
    g_folder = settings.cesta;
    g_otvorS = settings.otvorS;
    g_remembered = true;
}

void TfExport::done(int result)
{
    // A dialog closed before load never overwrites export.ini with unfilled controls.
    if (m_loaded)
        UlozExportIni(Format->chosen());
    QDialog::done(result);
}

void MessageDlgExport(QWidget *parent, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QString program;
    // program is used only on Found; the two other results end with a plain message and never
    // offer to open the file.
    switch (ExportShell::instance().associatedProgram(path, program)) {
    case ExportShell::Lookup::NotFound:
        DialogService::instance().information(parent, QObject::tr("Export údajov"),
                                              QObject::tr("Súbor %1 nenájdený").arg(shown));
        return;
    case ExportShell::Lookup::NoProgram:
        DialogService::instance().information(parent, QObject::tr("Export údajov"),
                                              QObject::tr("Export prevedený do súboru %1").arg(shown));
        return;
    case ExportShell::Lookup::Found:
        break;
    }
    // Without an earlier OtvorExportIni in this run, the stored values are read so the checkbox
    // starts from export.ini.
    if (!g_remembered) {
        g_otvorS = ExportSettings::load().otvorS;
        g_remembered = true;
        g_folder = ExportSettings::load().cesta;
    }
    // open goes in as the checkbox's start state and comes back as the user's choice.
    bool open = g_otvorS;
    // When confirmOpen returns false, the choice is not recorded and nothing is opened.
    if (!ExportShell::instance().confirmOpen(parent, QObject::tr("Export prevedený do súboru %1").arg(shown),
                                             QObject::tr("Otvoriť v programe ") + QLatin1Char('"') + program + QLatin1Char('"'),
                                             open))
        return;
    // The choice is remembered for the run and written to export.ini the next time the export
    // dialog closes.
    g_otvorS = open;
    if (open)
        ExportShell::instance().open(path);
}

QString BrowseForFolder(QWidget *parent, const QString &title, const QString &start)
{
    QString folder = ExportShell::instance().folder(parent, title, start);
    // A path that is not an existing folder counts as a cancel.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    // The trailing '/' lets callers append a file name directly.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void ExportSMDBGrid(QTableView *grid, GridModel *model, const QString &defaultName)
{
    // A closed model has no rows to export, so the dialog is not shown.
    if (!model || !model->isOpen()) {
        DialogService::instance().information(grid, QObject::tr("Informácia"),
                                              QObject::tr("Spojenie k databáze nie je aktívne"));
        return;
    }
    const int row = grid && grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    // The current row is kept by its key, not its number, and looked up again after the dialog; a
    // null key means no row is restored.
    const QString key = row >= 0 ? model->rowKey(row) : QString();
    // The dialog is parented to the grid's window and, as a stack object, destroyed when this
    // function returns.
    TfExport dialog(grid ? grid->window() : nullptr);
    dialog.SetKestrel(model, grid);
    dialog.fName = defaultName;
    ModalRunner::exec(&dialog);
    if (grid && !key.isNull()) {
        const int back = model->findKey(key);
        // The column is the grid's current column, or 0 when none is current; a key that is no
        // longer found leaves the current row as it is.
        if (back >= 0)
            grid->setCurrentIndex(model->index(back, grid->currentIndex().isValid() ? grid->currentIndex().column() : 0));
    }
}
