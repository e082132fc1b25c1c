/*
 * Edits one picture file, whose name relative to the installation is set in nazov_suboru before
 * the dialog is shown. The first show reads the view mode from the lindar ini file, then loads the
 * file or shows an empty placeholder. Loading recognises BMP and JPEG by their first bytes and
 * keeps both the decoded image and the raw bytes. The preview shows either the whole picture
 * scaled into the work area or the picture at its own size. layOut sizes, maximises and centres
 * the window and offers the choice of view only when it matters. Saving writes the untouched JPEG
 * bytes verbatim or encodes the image as JPEG, and deletes the file when there is no picture. The
 * view mode is written back when the dialog finishes.
 */
#include "TfObrazok.h"

#include "DialogService.h"
#include "IniFile.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "OpenSaveDialog.h"
#include "PictureFile.h"
#include "TMainForm.h"
#include "TObrazokInfoForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

// Pairs of description and patterns separated by "|", the form OpenSaveDialog receives through its
// filter option.
const QString TfObrazok::PictureFilter = QStringLiteral(
    "All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");

namespace {
const QString kIniSection = QStringLiteral("Obrazok");
const QString kIniKey = QStringLiteral("Povodna_velkost");
constexpr int kJpegQuality = 80;
// Side length of the transparent placeholder shown when no picture is loaded.
constexpr int kEmptyPreview = 64;

QToolButton *imageButton(QWidget *parent, QStyle::StandardPixmap icon, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(hint);
    b->setAutoRaise(false);
    return b;
}
}

// img4View and LabelInfo start without a parent. buildUi places them in the scroll area's inner
// widget, which takes them over.
TfObrazok::TfObrazok(QWidget *parent)
    : SaveCloseDialog(parent),
      ScrollBox1(new QScrollArea(this)),
      img4View(new QLabel),
      LabelInfo(new QLabel(tr("Kliknutím na tlačidlo \" + \" vyberte obrázok."))),
      pnlPodRG(new QWidget(this)),
      rbCely(new QRadioButton(tr("Celý obrázok"), pnlPodRG)),
      rbOrig(new QRadioButton(tr("Pôvodná veľkosť"), pnlPodRG)),
      btnLoad(imageButton(this, QStyle::SP_DialogOpenButton, tr("Načítať obrázok..."))),
      btnErase(imageButton(this, QStyle::SP_TrashIcon, tr("Vymazať obrázok..."))),
      btnImageInfo(imageButton(this, QStyle::SP_FileDialogInfoView, tr("Informácie..."))),
      btnSave(new QPushButton(tr("Uložiť"), this)),
      btnKoniec(new QPushButton(tr("&Koniec"), this))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildUi();
    setSaveButton(btnSave);
    connect(btnSave, &QPushButton::clicked, this, &TfObrazok::btnUlozitClick);
    connect(btnKoniec, &QPushButton::clicked, this, &TfObrazok::btnKoniecClick);
    connect(btnLoad, &QToolButton::clicked, this, &TfObrazok::btnLoadClick);
    connect(btnErase, &QToolButton::clicked, this, &TfObrazok::btnEraseClick);
    connect(btnImageInfo, &QToolButton::clicked, this, &TfObrazok::btnImageInfoClick);
    // Mode 0 shows the whole picture fitted to the work area; mode 1 shows it at its own size.
    connect(rbCely, &QRadioButton::clicked, this, [this] { setViewMode(0); });
    connect(rbOrig, &QRadioButton::clicked, this, [this] { setViewMode(1); });
    ScrollBox1->viewport()->installEventFilter(this);
    // finished is emitted whether the dialog is accepted or rejected, so the view mode is stored
    // on every close.
    connect(this, &QDialog::finished, this, &TfObrazok::writeViewMode);
}

TfObrazok::~TfObrazok() = default;

void TfObrazok::buildUi()
{
    auto *inner = new QWidget;
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    innerLayout->addWidget(img4View, 0, Qt::AlignCenter);
    innerLayout->addWidget(LabelInfo, 0, Qt::AlignCenter);
    ScrollBox1->setWidget(inner);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    img4View->setAlignment(Qt::AlignCenter);

    auto *rg = new QHBoxLayout(pnlPodRG);
    rg->setContentsMargins(0, 0, 0, 0);
    rg->addWidget(rbCely);
    rg->addWidget(rbOrig);
    pnlPodRG->hide();

    btnSave->setToolTip(tr("Uložiť obrázok..."));
    btnKoniec->setToolTip(tr("Zatvoriť formulár..."));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnLoad);
    buttons->addWidget(btnErase);
    buttons->addWidget(btnImageInfo);
    buttons->addSpacing(12);
    buttons->addWidget(pnlPodRG);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnKoniec);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(buttons);
    setMinimumWidth(430);
}

QString TfObrazok::filePath() const
{
    // The openers name the files with backslashes on every system.
    return Installation::filePath(QString(nazov_suboru).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

QRect TfObrazok::workArea() const
{
    // Falls back to the primary screen, and to 1024x768 when no screen is known.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TfObrazok::showEvent(QShowEvent *event)
{
    SaveCloseDialog::showEvent(event);
    // Everything below runs once, so the ini value and the file are read only on the first show.
    if (m_shown)
        return;
    m_shown = true;
    setMaximumSize(workArea().size());
    IniFile ini(Installation::lindarIni());
    ini.load();
    m_velkost = ini.intValue(kIniSection, kIniKey, 0);
    // Values other than 0 and 1 fall back to the fitted view.
    if (m_velkost < 0 || m_velkost > 1)
        m_velkost = 0;
    if (QFileInfo::exists(filePath()))
        LoadFile(filePath());
    else
        clearPicture();
    // Loading and clearing both mark the dialog changed. This resets the mark, so a freshly opened
    // picture does not count as an edit.
    setDotaz(false);
    layOut();
}

void TfObrazok::writeViewMode() const
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    ini.setInt(kIniSection, kIniKey, m_velkost);
    ini.save();
}

// m_dotaz follows the base dialog's changed state and alone decides whether Uložiť is enabled. The
// erase and info buttons instead depend on a loaded image.
void TfObrazok::setDotaz(bool changed)
{
    m_dotaz = changed;
    if (changed)
        markChanged();
    else
        setChanged(false);
    refreshButtons();
}

void TfObrazok::refreshButtons()
{
    const bool loaded = !m_img1.isNull();
    btnErase->setEnabled(loaded);
    btnImageInfo->setEnabled(loaded);
    btnSave->setEnabled(m_dotaz);
}

bool TfObrazok::LoadFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    MainLogAdd(tr("Otváram obrázok ") + shown + QStringLiteral("..."));
    QString error;
    QByteArray bytes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else {
        bytes = file.readAll();
        file.close();
        // The type is taken from the file's signature, not its extension: "BM" for a bitmap, the
        // bytes FF D8 for JPEG. Anything else is refused.
        int typ = ImgNone;
        if (bytes.startsWith("BM"))
            typ = ImgBitmap;
        else if (bytes.startsWith("\xFF\xD8"))
            typ = ImgJpeg;
        QImage image;
        if (typ == ImgNone)
            error = tr("Nepodporovaný formát obrázku");
        else if (!image.loadFromData(bytes, typ == ImgBitmap ? "BMP" : "JPEG"))
            error = tr("Obrázok sa nedá prečítať");
        if (error.isEmpty()) {
            m_img1 = image;
            m_bytes = bytes;
            // m_untouched means m_bytes still encode m_img1 exactly, which lets saveRecord write
            // them back without re-encoding.
            m_untouched = true;
            m_typ = typ;
            // The horizontal DPI is read from the header of the matching format.
            m_dpi = typ == ImgBitmap ? PictureFile::bmpHorzDpi(bytes) : PictureFile::jfifHorzDpi(bytes);
        }
    }
    if (!error.isEmpty()) {
        // A failed load also clears the picture shown so far and, through clearPicture, marks the
        // dialog changed.
        clearPicture();
        MainLogEnd(error);
        DialogService::instance().information(this, windowTitle(),
                                              tr("Pri načítaní obrázku ") + shown + tr(" došlo k chybe"));
        // The minimum height is 460 while the choice of view is shown, otherwise 270.
        setMinimumHeight(pnlPodRG->isVisible() ? 460 : 270);
        return false;
    }
    setDotaz(true);
    LabelInfo->hide();
    showPreview();
    fitWindowToPreview();
    layOut();
    MainLogEnd(QStringLiteral("[OK]"));
    setMinimumHeight(pnlPodRG->isVisible() ? 460 : 270);
    return true;
}

// Drops the image and its bytes and shows the placeholder. Because the dialog is marked changed, a
// later save deletes the file on disk.
void TfObrazok::clearPicture()
{
    m_img1 = QImage();
    m_bytes.clear();
    m_untouched = false;
    m_typ = ImgNone;
    m_dpi = 0;
    QPixmap empty(kEmptyPreview, kEmptyPreview);
    empty.fill(Qt::transparent);
    img4View->setPixmap(empty);
    img4View->setFixedSize(kEmptyPreview, kEmptyPreview);
    setMinimumHeight(270);
    // A maximised window is restored so it can shrink to the placeholder's size.
    if (isMaximized())
        showNormal();
    fitWindowToPreview();
    setDotaz(true);
    LabelInfo->show();
    layOut();
}

void TfObrazok::showPreview()
{
    if (m_img1.isNull())
        return;
    // Only the preview is scaled. m_img1 stays at full size, so switching to Pôvodná veľkosť needs
    // no reload.
    QImage view = m_img1;
    if (m_velkost == 0 && exceedsFitBox()) {
        const QSize box = fitBox();
        view = PictureFile::resizeIntoBox(m_img1, box.width(), box.height(), palette().color(QPalette::Button));
    }
    img4View->setPixmap(QPixmap::fromImage(view));
    img4View->setFixedSize(view.size());
}

QSize TfObrazok::fitBox() const
{
    // Leaves room for the window frame, scroll area and button row: a 1920x1040 work area gives a
    // box of 1875x960.
    return workArea().size() - QSize(45, 80);
}

bool TfObrazok::exceedsFitBox() const
{
    const QSize box = fitBox();
    return !m_img1.isNull() && (m_img1.width() > box.width() || m_img1.height() > box.height());
}

void TfObrazok::fitWindowToPreview()
{
    // Takes the preview plus 25x60 for margins and buttons, clipped to the work area and never
    // below the minimum size. An 800x600 preview asks for 825x660.
    const QSize wanted = img4View->size() + QSize(25, 60);
    resize(wanted.boundedTo(workArea().size()).expandedTo(minimumSize()));
}

void TfObrazok::layOut()
{
    const QRect area = workArea();
    const QSize full = img4View->size() + QSize(25, 60);
    // The window is maximised only when the picture needs the whole work area in both directions.
    // A picture that is tall but narrow keeps a normal window.
    if (!m_img1.isNull() && full.width() >= area.width() && full.height() >= area.height()) {
        if (isVisible() && !isMaximized())
            showMaximized();
    } else if (isMaximized()) {
        showNormal();
    }
    if (!isMaximized())
        move(area.center() - QPoint(width() / 2, height() / 2));
    // The choice of view is offered whenever it matters: the picture at its own size does not fit
    // the work area. The window's size cannot tell it: in "Celý obrázok" the preview is made to fit.
    const bool panel = exceedsFitBox();
    pnlPodRG->setVisible(panel);
    pnlPodRG->setEnabled(panel);
    // Capped by the work area's height, so the minimum never exceeds the screen.
    setMinimumHeight(std::min(panel ? 460 : 270, area.height()));
    if (panel) {
        // A radio button is checked from m_velkost only when neither is checked yet, so the
        // clerk's later choice is kept.
        if (!rbCely->isChecked() && !rbOrig->isChecked())
            (m_velkost == 1 ? rbOrig : rbCely)->setChecked(true);
        showPreview();
    }
}

void TfObrazok::setViewMode(int mode)
{
    m_velkost = mode;
    showPreview();
    if (!isMaximized())
        fitWindowToPreview();
    layOut();
}

bool TfObrazok::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // Wheels that report only horizontal movement deliver it through x.
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        const bool horizontal = wheel->modifiers() & Qt::ShiftModifier;
        QScrollBar *bar = horizontal ? ScrollBox1->horizontalScrollBar() : ScrollBox1->verticalScrollBar();
        // One notch of 120 scrolls wheelScrollLines single steps; with 3 lines and a 20-pixel step
        // that is 60 pixels. Integer division drops smaller deltas: a delta of 30 gives 3*30/120 =
        // 0. Returning true keeps the scroll area from scrolling the same event a second time.
        const int lines = QApplication::wheelScrollLines() * delta / 120;
        bar->setValue(bar->value() - lines * bar->singleStep());
        return true;
    }
    return SaveCloseDialog::eventFilter(watched, event);
}

void TfObrazok::btnLoadClick()
{
    OpenSaveOptions options;
    options.filter = PictureFilter;
    options.fileMustExist = true;
    // The file dialog opens in the folder of the current picture file.
    options.startFolder = QFileInfo(filePath()).absolutePath();
    QString chosen;
    if (OpenSaveDialog(this, options, chosen))
        LoadFile(chosen);
}

void TfObrazok::btnEraseClick()
{
    const auto answer = DialogService::instance().question(this, tr("Potvrdenie"), tr("Vymazať obrázok ?"),
                                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                           QMessageBox::No);
    // Only Yes clears the picture. The file itself is deleted only by a later save.
    if (answer == QMessageBox::Yes)
        clearPicture();
}

QString TfObrazok::kompresia() const
{
    // For an untouched JPEG the quality is estimated from its bytes; after any change it is 80,
    // the quality saving will use. Bitmaps report no compression even though saving stores them as
    // JPEG.
    if (m_typ == ImgJpeg)
        return QStringLiteral("JPEG, quality: %1").arg(m_untouched ? PictureFile::jpegQuality(m_bytes) : kJpegQuality);
    return tr("bez kompresie");
}

void TfObrazok::btnImageInfoClick()
{
    TObrazokInfoForm form(this);
    form.Subor = nazov_suboru;
    form.HorzDPI = m_dpi;
    form.Kompresia = kompresia();
    form.Sirka = m_img1.width();
    form.Vyska = m_img1.height();
    if (ModalRunner::exec(&form) == QDialog::Accepted)
        applyInfo(form.HorzDPI, form.Sirka, form.Vyska);
}

// Applies the values from the info form. The image is resized only when both sizes are positive
// and a picture is loaded. m_untouched is cleared in every case, so the next save re-encodes the
// image even if nothing changed.
void TfObrazok::applyInfo(int horzDpi, int width, int height)
{
    img4View->hide();
    m_dpi = horzDpi;
    if (width > 0 && height > 0 && !m_img1.isNull())
        m_img1 = PictureFile::resizeIntoBox(m_img1, width, height, palette().color(QPalette::Button));
    m_untouched = false;
    showPreview();
    img4View->show();
    setDotaz(true);
    fitWindowToPreview();
    layOut();
}

bool TfObrazok::saveRecord()
{
    const QString path = filePath();
    const QString shown = QDir::toNativeSeparators(path);
    // With no picture and no file on disk, there is nothing to delete, and the call returns true
    // without logging.
    if (m_img1.isNull()) {
        if (!QFileInfo::exists(path))
            return true;
        MainLogAdd(tr("Mažem obrázok ") + shown + QStringLiteral("..."));
        QFile file(path);
        return saveFinished(file.remove() ? QString() : file.errorString(), shown);
    }
    MainLogAdd(tr("Ukladám obrázok ") + shown + QStringLiteral("..."));
    // Creates any missing folders on the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old picture in place.
    QSaveFile file(path);
    QString error;
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
    } else if (m_typ == ImgJpeg && m_untouched) {
        if (file.write(m_bytes) != m_bytes.size())
            error = file.errorString();
    } else {
        QImage out = m_img1;
        if (m_dpi > 0) {
            // Qt stores resolution per metre: 96 DPI times 39.370079 inches per metre is 3779.5,
            // rounded to 3780.
            const int perMetre = static_cast<int>(std::lround(m_dpi * 39.370079));
            out.setDotsPerMeterX(perMetre);
            out.setDotsPerMeterY(perMetre);
        }
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(kJpegQuality);
        if (!writer.write(out))
            error = writer.errorString();
    }
    if (error.isEmpty() && !file.commit())
        error = file.errorString();
    if (!error.isEmpty())
        file.cancelWriting();
    return saveFinished(error, shown);
}

// On an error, completes the log line and returns false, leaving the dialog marked changed so the
// clerk can save again. On success the changed mark is cleared.
bool TfObrazok::saveFinished(const QString &error, const QString &shownPath)
{
    if (!error.isEmpty()) {
        MainLogEnd(error);
        DialogService::instance().information(this, windowTitle(),
                                              tr("Pri ukladaní obrázku ") + shownPath + tr(" došlo k chybe"));
        return false;
    }
    MainLogEnd(QStringLiteral("[OK]"));
    setDotaz(false);
    return true;
}

// Modal entry point. The file name must be set before exec, because the first show is what loads
// it.
void ShowObrazok(QWidget *owner, const QString &caption, const QString &nazovSuboru, const QIcon &icon)
{
    TfObrazok form(owner);
    form.setWindowTitle(caption);
    if (!icon.isNull())
        form.setWindowIcon(icon);
    form.nazov_suboru = nazovSuboru;
    ModalRunner::exec(&form);
}
