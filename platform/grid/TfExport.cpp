#include "TfExport.h"

#include "DialogService.h"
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
bool g_otvorS = false;
bool g_remembered = false;

// True when the file exists and cannot be opened for reading and writing.
bool SuborPouzivany(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    QFile f(path);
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

    auto *pathBox = new QGroupBox(tr("Priečinok pre exportné súbory"), this);
    auto *pathRow = new QHBoxLayout(pathBox);
    EditDadozPath = new QLineEdit(pathBox);
    EditDadozPath->setReadOnly(true);
    EditDadozPath->setMinimumWidth(320);
    btnPath = new QToolButton(pathBox);
    btnPath->setText(QStringLiteral("..."));
    pathRow->addWidget(EditDadozPath);
    pathRow->addWidget(btnPath);
    top->addWidget(pathBox);

    auto *middle = new QHBoxLayout;
    auto *typeBox = new QGroupBox(tr("Typ súboru"), this);
    auto *typeCol = new QVBoxLayout(typeBox);
    rbExcel = new QRadioButton(tr("MS Excel (*.xls)"), typeBox);
    rbXML = new QRadioButton(tr("Tabuľka XML (*.xml)"), typeBox);
    rbCSV = new QRadioButton(tr("Textový súbor (*.csv)"), typeBox);
    typeCol->addWidget(rbExcel);
    typeCol->addWidget(rbXML);
    typeCol->addWidget(rbCSV);
    middle->addWidget(typeBox);

    PanelCSV = new QGroupBox(tr("Textový súbor"), this);
    auto *csvGrid = new QGridLayout(PanelCSV);
    AComboBoxZnak = new QComboBox(PanelCSV);
    AComboBoxZnak->addItems({tr("čiarka"), tr("bodkočiarka")});
    auto *sepLabel = new QLabel(tr("Oddeľovač"), PanelCSV);
    sepLabel->setBuddy(AComboBoxZnak);
    CheckBoxKvalif = new QCheckBox(tr("Použiť textový kvalifikátor"), PanelCSV);
    csvGrid->addWidget(sepLabel, 0, 0);
    csvGrid->addWidget(AComboBoxZnak, 0, 1);
    csvGrid->addWidget(CheckBoxKvalif, 1, 0, 1, 2);
    csvGrid->setRowStretch(2, 1);
    middle->addWidget(PanelCSV);
    top->addLayout(middle);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setDefault(true);
    btnKoniec = new QPushButton(tr("Koniec"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnKoniec);
    top->addLayout(buttons);

    for (QWidget *w : {static_cast<QWidget *>(rbExcel), static_cast<QWidget *>(rbXML),
                       static_cast<QWidget *>(rbCSV), static_cast<QWidget *>(CheckBoxKvalif)})
        w->installEventFilter(this);

    connect(btnPath, &QToolButton::clicked, this, &TfExport::btnPathClick);
    connect(btnOK, &QPushButton::clicked, this, &TfExport::btnOKClick);
    connect(btnKoniec, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton *rb : {rbExcel, rbXML, rbCSV})
        connect(rb, &QRadioButton::toggled, this, &TfExport::typeChanged);
    typeChanged();
}

bool TfExport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfExport::SetKestrel(GridModel *model, QTableView *grid)
{
    m_model = model;
    m_grid = grid;
}

void TfExport::load()
{
    m_settings = ExportSettings::load();
    if (!g_remembered) {
        g_folder = m_settings.cesta;
        g_otvorS = m_settings.otvorS;
        g_remembered = true;
    } else {
        if (QFileInfo(g_folder).isDir())
            m_settings.cesta = g_folder;
        m_settings.otvorS = g_otvorS;
    }
    EditDadozPath->setText(QDir::toNativeSeparators(m_settings.cesta));
    if (fName.trimmed().isEmpty())
        fName = QStringLiteral("Export");
    AComboBoxZnak->setCurrentIndex(m_settings.csvId);
    CheckBoxKvalif->setChecked(m_settings.csvQStr);
    (m_settings.suborT == ExportSettings::Xml ? rbXML : m_settings.suborT == ExportSettings::Csv ? rbCSV : rbExcel)
        ->setChecked(true);
    typeChanged();
    m_loaded = true;
}

void TfExport::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void TfExport::typeChanged()
{
    PanelCSV->setEnabled(rbCSV->isChecked());
}

QString TfExport::extension() const
{
    if (rbExcel->isChecked())
        return QStringLiteral(".xls");
    if (rbXML->isChecked())
        return QStringLiteral(".xml");
    if (rbCSV->isChecked())
        return QStringLiteral(".csv");
    return QStringLiteral(".???");
}

void TfExport::btnPathClick()
{
    const QString folder = BrowseForFolder(this, tr("Nastavte priečinok pre exportné súbory"), m_settings.cesta);
    if (folder.isEmpty())
        return;
    m_settings.cesta = folder;
    EditDadozPath->setText(QDir::toNativeSeparators(folder));
}

void TfExport::btnOKClick()
{
    if (!m_loaded)
        load();
    const QString filter = rbExcel->isChecked() ? tr("MS Excel (*.xls)")
                           : rbXML->isChecked() ? tr("Tabuľka XML (*.xml)")
                                                : tr("Textové súbory (*.csv)");
    QDir().mkpath(m_settings.cesta);
    const QString chosen = ExportShell::instance().saveFileName(this, m_settings.cesta + fName + extension(), filter);
    if (chosen.isEmpty())
        return;
    QFileInfo info(chosen);
    m_settings.cesta = info.absolutePath() + QLatin1Char('/');
    EditDadozPath->setText(QDir::toNativeSeparators(m_settings.cesta));
    fName = info.completeBaseName();
    const QString path = info.absoluteFilePath();

    if (SuborPouzivany(path)) {
        DialogService::instance().error(this, tr("Chyba"),
                                        tr("Súbor %1 je otvorený, nie je možné ho prepísať").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (QFileInfo::exists(path) && std::remove(QFile::encodeName(path).constData()) != 0) {
        const int code = errno;
        DialogService::instance().error(this, tr("Chyba"),
                                        tr("Pri pokuse o vymazanie súboru ") + QDir::toNativeSeparators(path)
                                            + tr(" došlo k chybe: ") + QString::number(code));
        return;
    }
    exportTo(path);
}

bool TfExport::exportTo(const QString &path)
{
    if (!m_model)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_grid)
        m_grid->setUpdatesEnabled(false);
    const auto restore = [this] {
        if (m_grid)
            m_grid->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    };
    ExportResult result;
    try {
        if (rbExcel->isChecked())
            result = GridExport::toXls(*m_model, path);
        else if (rbXML->isChecked())
            result = GridExport::toXml(*m_model, path);
        else if (rbCSV->isChecked())
            result = GridExport::toCsv(*m_model, path,
                                       AComboBoxZnak->currentIndex() == 1 ? QStringLiteral(";") : QStringLiteral(","),
                                       CheckBoxKvalif->isChecked() ? QStringLiteral("\"") : QString());
        else {
            restore();
            return false;
        }
    } catch (const ExportError &e) {
        restore();
        DialogService::instance().error(this, tr("Chyba"), e.text);
        return false;
    } catch (const DbException &e) {   // the list could not be read to its end: no file
        restore();
        DialogService::instance().error(this, tr("Chyba"), e.error().serverText);
        return false;
    }
    restore();
    if (result.nothingToWrite)
        return false;
    m_lastFile = path;
    if (result.truncated())
        DialogService::instance().information(
            this, tr("Export údajov"),
            tr("Formát XLS pojme najviac %1 riadkov: do súboru sa zapísalo prvých %1 z %2 riadkov.")
                .arg(result.rowsWritten).arg(result.rowsInSource));
    MessageDlgExport(this, path);
    return true;
}

void TfExport::done(int result)
{
    m_settings.suborT = rbExcel->isChecked() ? ExportSettings::Excel
                        : rbXML->isChecked() ? ExportSettings::Xml
                        : rbCSV->isChecked() ? ExportSettings::Csv
                                             : ExportSettings::Excel;
    m_settings.csvId = AComboBoxZnak->currentIndex() < 0 ? 1 : AComboBoxZnak->currentIndex();
    m_settings.csvQStr = CheckBoxKvalif->isChecked();
    m_settings.otvorS = g_otvorS;
    if (m_loaded)
        m_settings.save();
    g_folder = m_settings.cesta;
    g_otvorS = m_settings.otvorS;
    g_remembered = true;
    QDialog::done(result);
}

void MessageDlgExport(QWidget *parent, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QString program;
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
    if (!g_remembered) {
        g_otvorS = ExportSettings::load().otvorS;
        g_remembered = true;
        g_folder = ExportSettings::load().cesta;
    }
    bool open = g_otvorS;
    if (!ExportShell::instance().confirmOpen(parent, QObject::tr("Export prevedený do súboru %1").arg(shown),
                                             QObject::tr("Otvoriť v programe ") + QLatin1Char('"') + program + QLatin1Char('"'),
                                             open))
        return;
    g_otvorS = open;
    if (open)
        ExportShell::instance().open(path);
}

QString BrowseForFolder(QWidget *parent, const QString &title, const QString &start)
{
    QString folder = ExportShell::instance().folder(parent, title, start);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void ExportSMDBGrid(QTableView *grid, GridModel *model, const QString &defaultName)
{
    if (!model || !model->isOpen()) {
        DialogService::instance().information(grid, QObject::tr("Informácia"),
                                              QObject::tr("Spojenie k databáze nie je aktívne"));
        return;
    }
    const int row = grid && grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    const QString key = row >= 0 ? model->rowKey(row) : QString();
    TfExport dialog(grid ? grid->window() : nullptr);
    dialog.SetKestrel(model, grid);
    dialog.fName = defaultName;
    ModalRunner::exec(&dialog);
    QApplication::processEvents();
    if (grid && !key.isNull()) {
        const int back = model->findKey(key);
        if (back >= 0)
            grid->setCurrentIndex(model->index(back, grid->currentIndex().isValid() ? grid->currentIndex().column() : 0));
    }
}
