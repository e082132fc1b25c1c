/*
 * Runs the backup-and-restore dialog and holds its shared helpers. runModal creates the form, sets
 * its mode and calls load before the form is shown, so a database error surfaces before any window
 * appears. buildUi assembles a header with the municipality and dictionary details, a tab widget
 * whose backup and restore pages have their own builders, the execute and close buttons, and a
 * two-panel status bar. On first show, FormShow fills the header from the data module and from the
 * m_major, m_minor and m_size values that load cached. The work-folder, progress and file-choosing
 * helpers here serve Zalohuj and Obnov, which btnExecuteClick picks by the visible tab.
 */
#include "TfZaloha.h"

#include "BackupStore.h"
#include "DbError.h"
#include "DialogService.h"
#include "DictionaryInfo.h"
#include "DictionaryLocator.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "OpenSaveDialog.h"
#include "PrivateFile.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfExport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The idle caption of both progress labels; resetProgress puts it back after each run.
const QString kPriebeh = QStringLiteral("Priebeh");
// The placeholder the result labels of the backup page show until a backup has produced an
// archive.
const QString kPoZalohe = QStringLiteral("...po zálohe");
QString shown(const QString &path)
{
    // Only for display: with Windows separators, "D:/zal/x.zip" is shown as "D:\zal\x.zip".
    return QDir::toNativeSeparators(path);
}

// The dictionary's path as the alias "Lindar" gives it (the part before ";").
QString dictionaryPath()
{
    // Only the text before the first ';' is kept, trimmed: "A;B" yields "A", and a value without a
    // semicolon is returned whole.
    return TfDM::DataBasePath(QStringLiteral("Lindar")).section(QLatin1Char(';'), 0, 0).trimmed();
}

} // namespace

TfZaloha::TfZaloha(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
}

int TfZaloha::runModal(Mode mode)
{
    // The main window is the parent, and load runs before any show, so the header never appears
    // with unread values.
    auto *form = new TfZaloha(MainForm);
    form->setMode(mode);
    // If load throws, the form is deleted and the exception passes on to the caller, so no
    // half-filled form stays behind.
    try {
        form->load();
    } catch (...) {
        delete form;
        throw;
    }
    // Only without a main window does this function run the dialog itself and delete it
    // afterwards.
    if (MainForm)
        return MainForm->ShowForm(form);
    const int result = ModalRunner::exec(form);
    delete form;
    return result;
}

void TfZaloha::buildUi()
{
    setWindowTitle(QStringLiteral("Kavendra - Zálohovanie a obnova"));
    auto *root = new QVBoxLayout(this);

    auto *header = new QGroupBox(this);
    auto *form = new QFormLayout(header);
    LabelObecPopis = new QLabel(QStringLiteral("Obec/Mesto:"), header);
    LabelObecNazov = new QLabel(header);
    LabelDBVersion = new QLabel(header);
    LabelDirectory = new QLabel(header);
    LabelDirectory->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelDirectorySize = new QLabel(header);
    // The value labels are bold, while their captions keep the normal font.
    for (QLabel *l : {LabelObecNazov, LabelDBVersion, LabelDirectory, LabelDirectorySize}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    form->addRow(LabelObecPopis, LabelObecNazov);
    form->addRow(QStringLiteral("Verzia databázy:"), LabelDBVersion);
    form->addRow(QStringLiteral("Databáza:"), LabelDirectory);
    form->addRow(QStringLiteral("Veľkosť databázy:"), LabelDirectorySize);
    root->addWidget(header);

    pgcAO = new QTabWidget(this);
    tsZaloha = buildBackupPage();
    tsObnova = buildRestorePage();
    pgcAO->addTab(tsZaloha, QStringLiteral("Bezpečnostná kópia"));
    pgcAO->addTab(tsObnova, QStringLiteral("Obnova spracovania"));
    root->addWidget(pgcAO, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnExecute = new QPushButton(QStringLiteral("Spustiť zálohovanie"), this);
    btnKoniec = new QPushButton(QStringLiteral("Koniec"), this);
    btnExecute->setDefault(true);
    // Wide enough for the longer of its two captions.
    btnExecute->setMinimumWidth(btnExecute->fontMetrics().horizontalAdvance(QStringLiteral("Spustiť zálohovanie")) + 32);
    buttons->addWidget(btnExecute);
    buttons->addWidget(btnKoniec);
    root->addLayout(buttons);

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(StatusBar);
    StatusPanel1 = new QLabel(StatusBar);
    StatusBar->addWidget(StatusPanel0);
    StatusBar->addWidget(StatusPanel1, 1);
    root->addWidget(StatusBar);

    connect(btnExecute, &QPushButton::clicked, this, &TfZaloha::btnExecuteClick);
    connect(btnKoniec, &QPushButton::clicked, this, &QDialog::reject);
    // Index 1 is the restore page. The caption follows the tab that is shown.
    connect(pgcAO, &QTabWidget::currentChanged, this, [this](int page) {
        btnExecute->setText(page == 1 ? QStringLiteral("Spustiť obnovu") : QStringLiteral("Spustiť zálohovanie"));
    });
    // This is only a starting size. The layouts still govern the minimums.
    resize(620, 470);
}

QWidget *TfZaloha::buildBackupPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("Adresár pre uloženie bezpečnostnej kópie:"), page));
    EditDadozZalohaPath = new TEditDadoz(page);
    EditDadozZalohaPath->setReadOnly(true);
    EditDadozZalohaPath->setButtonVisible(true);
    connect(EditDadozZalohaPath, &TEditDadoz::buttonClicked, this, &TfZaloha::ChooseTargetFolder);
    v->addWidget(EditDadozZalohaPath);

    CheckBoxHeslovat = new QCheckBox(QStringLiteral("Vytvorenú bezpečnostnú kópiu chrániť heslom (odporúča sa)"), page);
    // The filter turns Enter on this box into a focus move (see eventFilter), so the key cannot
    // fire the default button and start a backup.
    CheckBoxHeslovat->installEventFilter(this);
    v->addWidget(CheckBoxHeslovat);

    LabelZalohaPriebeh = new QLabel(kPriebeh, page);
    pbArchiv = new QProgressBar(page);
    pbArchiv->setTextVisible(false);
    v->addSpacing(8);
    v->addWidget(LabelZalohaPriebeh);
    v->addWidget(pbArchiv);

    auto *result = new QFormLayout;
    LabelZalohaNameCaption = new QLabel(QStringLiteral("Vytvorený archív:"), page);
    LabelZalohaName = new QLabel(kPoZalohe, page);
    LabelZalohaSizeCaption = new QLabel(QStringLiteral("Veľkosť archívu:"), page);
    LabelZalohaSize = new QLabel(kPoZalohe, page);
    LabelZalohaName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result->addRow(LabelZalohaNameCaption, LabelZalohaName);
    result->addRow(LabelZalohaSizeCaption, LabelZalohaSize);
    v->addSpacing(8);
    v->addLayout(result);
    v->addStretch(1);
    // Both the progress bar and the result captions start disabled, and a finished backup enables
    // the captions.
    resetProgress(pbArchiv, LabelZalohaPriebeh);
    for (QLabel *l : {LabelZalohaNameCaption, LabelZalohaSizeCaption})
        l->setEnabled(false);
    return page;
}

QWidget *TfZaloha::buildRestorePage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("Archív bezpečnostnej kópie:"), page));
    EditDadozArchName = new TEditDadoz(page);
    EditDadozArchName->setReadOnly(true);
    EditDadozArchName->setButtonVisible(true);
    EditDadozArchName->setToolTip(QStringLiteral("Vyberte súbor..."));
    connect(EditDadozArchName, &TEditDadoz::buttonClicked, this, &TfZaloha::ChooseArchive);
    v->addWidget(EditDadozArchName);
    auto *size = new QHBoxLayout;
    size->addWidget(new QLabel(QStringLiteral("Veľkosť archívu:"), page));
    LabelArchSize = new QLabel(page);
    size->addWidget(LabelArchSize, 1);
    v->addLayout(size);

    LabelObnovaPriebeh = new QLabel(kPriebeh, page);
    pbObnova = new QProgressBar(page);
    pbObnova->setTextVisible(false);
    v->addSpacing(8);
    v->addWidget(LabelObnovaPriebeh);
    v->addWidget(pbObnova);
    v->addStretch(1);
    resetProgress(pbObnova, LabelObnovaPriebeh);
    return page;
}

void TfZaloha::setMode(Mode mode)
{
    // Obnova maps to tab 1 and Zaloha to tab 0. The other tab is both hidden and disabled, so it
    // cannot be reached by keyboard either.
    const int page = mode == Mode::Obnova ? 1 : 0;
    pgcAO->setTabVisible(page, true);
    pgcAO->setTabEnabled(page, true);
    pgcAO->setTabVisible(1 - page, false);
    pgcAO->setTabEnabled(1 - page, false);
    pgcAO->setCurrentIndex(page);
    HelpKeyword = mode == Mode::Obnova ? QStringLiteral("Obnova údajov") : QStringLiteral("Zálohovanie");
    // The caption is set directly because currentChanged does not fire when the chosen index is
    // already current, for example Zaloha on a fresh form.
    btnExecute->setText(page == 1 ? QStringLiteral("Spustiť obnovu") : QStringLiteral("Spustiť zálohovanie"));
}

void TfZaloha::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only, so a later re-show does not overwrite the user's
    // folder choice or reset the protection box.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfZaloha::load()
{
    // The flag is set before anything else, so FormShow does not call load again even after this
    // call returned early or threw.
    m_loaded = true;
    // Without a data module or connection, version and size stay 0, and the header then shows
    // "0.0" and "0 bajtov".
    if (!fDM || !fDM->isRAConnected())
        return;
    const DictionaryLocation location = DictionaryLocator::locate(dictionaryPath());
    // An invalid dictionary location gives version 0.0 without querying the database.
    const QPair<int, int> version = location.isValid() ? DictionaryInfo::version(fDM->RAConnection(), location.schema)
                                                       : qMakePair(0, 0);
    m_major = version.first;
    m_minor = version.second;
    m_size = BackupStore::dictionarySize(fDM->RAConnection());
}

void TfZaloha::FormShow()
{
    // This path is reached only when the form was shown without runModal.
    if (!m_loaded)
        load();
    if (fDM) {
        // The caption is replaced only when a statute is known, for example "Mesto" becomes
        // "Mesto:". Otherwise the default "Obec/Mesto:" stays.
        if (!fDM->DetailStatut.isEmpty())
            LabelObecPopis->setText(fDM->DetailStatut + QLatin1Char(':'));
        LabelObecNazov->setText(fDM->DetailNazov);
        StatusPanel0->setText(QStringLiteral("Tarvo - Kavendra v%1").arg(fDM->SMVersionInfo1().value(8)));
        LabelDBVersion->setText(QStringLiteral("%1.%2").arg(m_major).arg(m_minor));
        // After this, the data module keeps only the RA connection, and the backup and restore go
        // through that connection.
        fDM->ZatvorVsetkoOkremRA();
    }
    StatusPanel1->setText(QStringLiteral("© %1 Tarvo, všetky práva vyhradené").arg(QDate::currentDate().year()));
    LabelDirectory->setText(shown(dictionaryPath()));
    LabelDirectorySize->setText(bytesText(m_size));
    // The target folder starts from the main window's ArchPath, or is empty without a main window.
    EditDadozZalohaPath->setText(MainForm ? MainForm->ArchPath : QString());
    // Protection is switched on each time the form opens.
    CheckBoxHeslovat->setChecked(true);
}

QString TfZaloha::workFolder()
{
    // cleanPath normalizes the path, so the same folder compares equal in isWithin and builds the
    // same entry paths each time.
    return QDir::cleanPath(Installation::filePath(QStringLiteral("TEMP/BackUp")));
}

QString TfZaloha::archiveName(const QString &folder, const QString &kodObce, int major, int minor, const QDateTime &time)
{
    // Major and minor are joined without a separator. For code "500011", version 3.2 and a time of
    // 14:05, the name is "arc_oby_500011_v32_<yyMMdd>_1405.zip" inside the folder.
    return QDir(folder).filePath(QStringLiteral("arc_oby_%1_v%2%3_%4_%5.zip")
                                     .arg(kodObce)
                                     .arg(major)
                                     .arg(minor)
                                     .arg(time.toString(QStringLiteral("yyMMdd")), time.toString(QStringLiteral("HHmm"))));
}

QString TfZaloha::bytesText(qint64 bytes)
{
    // The Slovak locale groups thousands, so 1234567 is shown as "1 234 567 bajtov".
    return QLocale(QLocale::Slovak, QLocale::Slovakia).toString(bytes) + QStringLiteral(" bajtov");
}

void TfZaloha::refreshSize()
{
    // The size stays 0 when there is no connection or the query throws a DbException.
    qint64 size = 0;
    try {
        if (fDM && fDM->isRAConnected())
            size = BackupStore::dictionarySize(fDM->RAConnection());
    } catch (const DbException &) {
        // The size is information only; the label then shows zero.
    }
    LabelDirectorySize->setText(bytesText(size));
}

// The folder exists, only its owner may enter it, and it is empty.
bool TfZaloha::prepareWorkFolder()
{
    const QString folder = workFolder();
    // A failed creation returns false, and callers then report the folder as not found.
    if (!PrivateFile::makeFolder(folder))
        return false;
    // Leftovers of an earlier run are removed, so only this run's files are archived or restored.
    emptyWorkFolder();
    return true;
}

void TfZaloha::emptyWorkFolder()
{
    QDir dir(workFolder());
    // A missing folder means there is nothing to empty.
    if (!dir.exists())
        return;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        // A symlinked directory is removed as a link only, leaving its target untouched. Real
        // directories are removed with their contents.
        if (e.isDir() && !e.isSymLink())
            QDir(e.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(e.absoluteFilePath());
    }
}

void TfZaloha::resetProgress(QProgressBar *bar, QLabel *label)
{
    // The bar is cleared and greyed, and the label gets back its idle caption, also greyed.
    bar->setValue(0);
    bar->setEnabled(false);
    label->setText(kPriebeh);
    label->setEnabled(false);
}

void TfZaloha::setProgressText(QLabel *label, const QString &text)
{
    label->setEnabled(true);
    label->setText(text);
    // repaint paints at once because the runs block the event loop on the main thread, and a
    // queued update would show only at the end.
    label->repaint();
}

void TfZaloha::ChooseTargetFolder()
{
    const QString folder = BrowseForFolder(this, QStringLiteral("Vyberte adresár pre uloženie bezpečnostnej kópie..."),
                                           EditDadozZalohaPath->text());
    // A cancelled or blank choice leaves the current folder as it is.
    if (folder.trimmed().isEmpty())
        return;
    EditDadozZalohaPath->setText(folder.trimmed());
    // The choice is stored in the main window, so the next backup and the restore's file dialog
    // start there.
    if (MainForm)
        MainForm->ArchPath = folder.trimmed();
}

void TfZaloha::ChooseArchive()
{
    OpenSaveOptions options;
    options.title = QStringLiteral("Vyberte archív pre obnovu...");
    options.startFolder = MainForm ? MainForm->ArchPath : QString();
    // The part before '|' is the caption and the part after it is the pattern. Code "500011" with
    // version 3.2 matches "arc_oby_500011_v32*.zip", so only archives of this municipality and
    // dictionary version are offered. Without a data module the code part is empty.
    options.filter = QStringLiteral("Aktuálne zálohy|arc_oby_%1_v%2%3*.zip")
                         .arg(fDM ? fDM->DetailId : QString())
                         .arg(m_major)
                         .arg(m_minor);
    options.fileMustExist = true;
    QString file = EditDadozArchName->text();
    // Only an accepted dialog changes the archive box.
    if (OpenSaveDialog(this, options, file))
        setArchive(file);
}

void TfZaloha::setArchive(const QString &path)
{
    EditDadozArchName->setText(path);
    // The size is read from the file system. A path that does not exist shows as 0 bytes.
    LabelArchSize->setText(bytesText(QFileInfo(path).size()));
}

void TfZaloha::btnExecuteClick()
{
    // Both buttons stay disabled while the run blocks, so it cannot be started twice or the dialog
    // closed mid-run. They are re-enabled when the run returns.
    btnExecute->setEnabled(false);
    btnKoniec->setEnabled(false);
    if (pgcAO->currentWidget() == tsObnova)
        Obnov();
    else
        Zalohuj();
    btnExecute->setEnabled(true);
    btnKoniec->setEnabled(true);
}
