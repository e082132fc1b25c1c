/*
 * Drives the picture editor TfObrazok, its information form TObrazokInfoForm and the PictureFile
 * helpers with BMP and JPEG bytes made in memory and written under a temporary installation root.
 * The helpers bmp and jpeg render a filled QImage and then patch the resolution fields in the
 * encoded header, and write stores the bytes through Installation::filePath. initTestCase switches
 * to the fresh root once; init gives each test a new dialog recorder and an empty REPORT folder;
 * cleanup removes the recorder and any hook answering modal dialogs. Editor tests set
 * nazov_suboru, a backslash path under the root, before show(). They then press buttons or call
 * click slots and check the files on disk and the recorded questions.
 */
#include "DialogService.h"
#include "IniFile.h"
#include "Installation.h"
#include "LindarVersionBlock.h"
#include "ModalRunner.h"
#include "PictureFile.h"
#include "TAboutForm.h"
#include "TEditDadoz.h"
#include "TObrazokInfoForm.h"
#include "TestSupport.h"
#include "TSMVersionInfo.h"
#include "TfObrazok.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

// The picture editor over pictures written by the test: the empty editor, loading a bitmap and
// saving it as JPEG, resolutions read from the files, the information dialog's arithmetic,
// erasing; and the about box's labels.
class tst_PictureEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void resolutionFromFile_data();
    void resolutionFromFile();
    void jpegQualityEstimate();
    void resizeKeepsAspect();
    void missingFileShowsEmptyEditor();
    void bitmapSavedAsJpeg();
    void untouchedJpegSavedByteForByte();
    void infoDialog();
    void infoDialogRefusesRecalculationWithoutDpi();
    void eraseAndSaveDeletes();
    void eraseAndNoKeeps();
    void viewModeSetting();
    void viewModeChoiceForALargePicture();
    void aboutBox();

private:
    static QByteArray bmp(int width, int height, qint32 pixelsPerMetre);
    static QByteArray jpeg(int width, int height, int quality, int jfifUnits, int density);
    QString write(const QString &relative, const QByteArray &bytes);

    // A member, not a pointer: one root lives for the whole run, so pictures and the ini written
    // by one test remain for the next, except the REPORT folder init empties.
    QTemporaryDir m_root;
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_PictureEditor::initTestCase()
{
    // Done once, so every test writes under the same temporary root.
    TestSupport::useFreshRoot(m_root);
}

void tst_PictureEditor::init()
{
    m_dialogs = new RecordingDialogs;
    // Emptied before each test so no leftover picture is loaded at opening and the file count in
    // bitmapSavedAsJpeg stays exact.
    QDir(Installation::filePath(QStringLiteral("REPORT"))).removeRecursively();
}

void tst_PictureEditor::cleanup()
{
    delete m_dialogs;
    m_dialogs = nullptr;
    // Clears the hook infoDialog installs, so it cannot answer a later test's dialogs.
    ModalRunner::setHook({});
}

QByteArray tst_PictureEditor::bmp(int width, int height, qint32 pixelsPerMetre)
{
    // Solid red of the given size; only the header's resolution matters to the tests.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // The header field itself, so that values Qt would round are written exactly.
    qToLittleEndian<qint32>(pixelsPerMetre, bytes.data() + 38);
    qToLittleEndian<qint32>(pixelsPerMetre, bytes.data() + 42);
    return bytes;
}

QByteArray tst_PictureEditor::jpeg(int width, int height, int quality, int jfifUnits, int density)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    // Qt writes a JFIF APP0 segment first: FFD8 FFE0 len "JFIF\0" ver(2) units density(2) ...
    if (bytes.mid(6, 5) == QByteArray("JFIF\0", 5)) {
        // Byte 13 is the JFIF units byte, 0 for aspect ratio only, 1 for dots per inch, 2 for dots
        // per centimetre; bytes 14 and 15 hold the big-endian horizontal density, and the vertical
        // density stays as written.
        bytes[13] = char(jfifUnits);
        qToBigEndian<quint16>(quint16(density), bytes.data() + 14);
    }
    return bytes;
}

QString tst_PictureEditor::write(const QString &relative, const QByteArray &bytes)
{
    const QString path = Installation::filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // An empty path tells the caller the bytes were not all written.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

void tst_PictureEditor::resolutionFromFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("dpi");
    // 2835 / 39.37 = 72.0 and 3780 / 39.37 ≈ 96.0 pixels per inch.
    QTest::newRow("bmp 2835 ppm") << bmp(4, 3, 2835) << 72;
    QTest::newRow("bmp 3780 ppm") << bmp(4, 3, 3780) << 96;
    // 2400 DPI is 94488 pixels per metre: more than the low 16 bits hold.
    QTest::newRow("bmp above 16 bits") << bmp(4, 3, 94488) << 2400;
    // Zero pixels per metre means no resolution, reported as 0.
    QTest::newRow("bmp without resolution") << bmp(4, 3, 0) << 0;
    QTest::newRow("jfif in inches") << jpeg(8, 8, 90, 1, 300) << 300;
    // Units 0 give only an aspect ratio and units 2 centimetres; both expect 0, so only inches
    // yield a DPI.
    QTest::newRow("jfif aspect only") << jpeg(8, 8, 90, 0, 300) << 0;
    QTest::newRow("jfif in centimetres") << jpeg(8, 8, 90, 2, 118) << 0;
    QTest::newRow("not a picture") << QByteArray("hello") << 0;
}

void tst_PictureEditor::resolutionFromFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, dpi);
    // Dispatch by the BM signature; anything else, the plain text row included, goes to the JFIF
    // reader, which must return 0 for it.
    const int read = bytes.startsWith("BM") ? PictureFile::bmpHorzDpi(bytes) : PictureFile::jfifHorzDpi(bytes);
    QCOMPARE(read, dpi);
}

void tst_PictureEditor::jpegQualityEstimate()
{
    // The estimate must recover the exact quality the writer was given at each of these settings.
    for (int quality : {50, 75, 80, 95})
        QCOMPARE(PictureFile::jpegQuality(jpeg(16, 16, quality, 1, 96)), quality);
    // Bytes that are not JPEG give 0.
    QCOMPARE(PictureFile::jpegQuality(bmp(4, 3, 0)), 0);
}

void tst_PictureEditor::resizeKeepsAspect()
{
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::black);
    // 400 × 200 fitted into 100 × 100 keeps 2:1, giving a 100 × 50 picture centred between white
    // bands, so (50, 10) is background and (50, 50) picture.
    const QImage box = PictureFile::resizeIntoBox(wide, 100, 100, Qt::white);
    QCOMPARE(box.size(), QSize(100, 100));
    QCOMPARE(box.pixelColor(50, 10), QColor(Qt::white));   // background above the centred picture
    QCOMPARE(box.pixelColor(50, 50), QColor(Qt::black));
    // The expected text matches 96 pixels per inch: 400 / 96 × 2.54 = 10.58 and 300 / 96 × 2.54 =
    // 7.94, one decimal with a comma; a zero side prints as 0.
    QCOMPARE(PictureFile::printedSize(400, 300), QStringLiteral("10,6 x 7,9 cm"));
    QCOMPARE(PictureFile::printedSize(96, 0), QStringLiteral("2,5 x 0 cm"));
}

void tst_PictureEditor::missingFileShowsEmptyEditor()
{
    TfObrazok editor;
    // Backslash separators; no such file exists under the emptied REPORT folder.
    editor.nazov_suboru = QStringLiteral("REPORT\\peciatka_obce.jpg");
    editor.show();
    QVERIFY(editor.LabelInfo->isVisible());
    QCOMPARE(editor.LabelInfo->text(), QStringLiteral("Kliknutím na tlačidlo \" + \" vyberte obrázok."));
    QVERIFY(!editor.btnErase->isEnabled());
    QVERIFY(!editor.btnImageInfo->isEnabled());
    QVERIFY(!editor.btnSave->isEnabled());
    QCOMPARE(editor.Typ_Img(), int(TfObrazok::ImgNone));
    // Closing without a change asks nothing and writes nothing.
    editor.btnKoniec->click();
    QVERIFY(m_dialogs->questions.isEmpty());
    QVERIFY(!QFile::exists(editor.filePath()));
}

void tst_PictureEditor::bitmapSavedAsJpeg()
{
    const QString source = write(QStringLiteral("in/stamp.bmp"), bmp(400, 300, 2835));
    TfObrazok editor;
    editor.nazov_suboru = QStringLiteral("REPORT\\peciatka_obce.jpg");
    editor.show();
    // LoadFile is the user's choice of a picture: it enables saving, unlike a picture found at
    // opening.
    QVERIFY(editor.LoadFile(source));
    QCOMPARE(editor.Typ_Img(), int(TfObrazok::ImgBitmap));
    // 72 from the 2835 pixels per metre in the bitmap header.
    QCOMPARE(editor.FHorzDPIOrig(), 72);
    QCOMPARE(editor.kompresia(), QStringLiteral("bez kompresie"));
    QVERIFY(editor.btnSave->isEnabled() && editor.btnErase->isEnabled() && !editor.LabelInfo->isVisible());
    editor.btnSave->click();
    // No info message: the save completes without one.
    QVERIFY(m_dialogs->infos.isEmpty());
    QFile saved(Installation::filePath(QStringLiteral("REPORT/peciatka_obce.jpg")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.startsWith("\xFF\xD8"));
    // A bitmap is stored as JPEG at quality 80, keeps its 72 DPI in the JFIF header and keeps its
    // pixel size.
    QCOMPARE(PictureFile::jpegQuality(bytes), 80);
    QCOMPARE(PictureFile::jfifHorzDpi(bytes), 72);
    QCOMPARE(QImage::fromData(bytes).size(), QSize(400, 300));
    QVERIFY(QDir(Installation::filePath(QStringLiteral("REPORT"))).entryList(QDir::Files).size() == 1);   // no temporary left
}

void tst_PictureEditor::untouchedJpegSavedByteForByte()
{
    // Quality 93 differs from the 80 used when encoding, so a re-encoded file would not match.
    const QByteArray original = jpeg(64, 48, 93, 1, 150);
    const QString path = write(QStringLiteral("REPORT/podpis_starostu.jpg"), original);
    TfObrazok editor;
    editor.nazov_suboru = QStringLiteral("REPORT\\podpis_starostu.jpg");
    editor.show();
    // The file already at the target path is loaded when the editor is shown.
    QCOMPARE(editor.Typ_Img(), int(TfObrazok::ImgJpeg));
    QCOMPARE(editor.FHorzDPIOrig(), 150);
    QCOMPARE(editor.kompresia(), QStringLiteral("JPEG, quality: 93"));
    QVERIFY(!editor.btnSave->isEnabled());   // loaded at opening: nothing to save yet
    QVERIFY(editor.LoadFile(path));          // loaded again by the user
    editor.btnSave->click();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file must equal the original bytes, which rules out encoding again at another
    // quality.
    QCOMPARE(saved.readAll(), original);
}

void tst_PictureEditor::infoDialog()
{
    TObrazokInfoForm form;
    form.Subor = QStringLiteral("REPORT\\peciatka_obce.jpg");
    form.HorzDPI = 72;
    form.Sirka = 400;
    form.Vyska = 300;
    form.Kompresia = QStringLiteral("bez kompresie");
    form.show();
    // Only the file name is shown, without the REPORT folder.
    QCOMPARE(form.EditDadozNazov->text(), QStringLiteral("peciatka_obce.jpg"));
    // Same text as printedSize(400, 300) although HorzDPI is 72.
    QCOMPARE(form.EditDadozTlacVelkost->text(), QStringLiteral("10,6 x 7,9 cm"));
    QVERIFY(!form.ButtonOK->isEnabled());
    QVERIFY(form.EditDadozVertPixels->isReadOnly());

    // Width 200 keeps 400:300, so height becomes 200 × 300 / 400 = 150; the height field itself is
    // read-only.
    form.widthEntered(QStringLiteral("200"));
    QCOMPARE(form.Sirka, 200);
    QCOMPARE(form.Vyska, 150);
    form.widthEntered(QStringLiteral("0"));            // ignored
    QCOMPARE(form.Sirka, 200);
    form.CheckBoxPrepocet->setChecked(true);
    // Pixels scale by new over old DPI: 200 × 144 / 72 = 400 and 150 × 144 / 72 = 300.
    form.resolutionEntered(QStringLiteral("144"));     // recalculated: twice the pixels
    QCOMPARE(form.HorzDPI, 144);
    QCOMPARE(form.Sirka, 400);
    QCOMPARE(form.Vyska, 300);
    form.CheckBoxPrepocet->setChecked(false);
    form.resolutionEntered(QStringLiteral("abc"));     // not a number
    // An unparsable entry sets the DPI to 0; with recalculation off the pixel size stays.
    QCOMPARE(form.HorzDPI, 0);
    QCOMPARE(form.Sirka, 400);

    // The editor takes the dialog's answer: the picture is resized and marked changed.
    const QString source = write(QStringLiteral("in/a.bmp"), bmp(400, 300, 2835));
    TfObrazok editor;
    editor.nazov_suboru = QStringLiteral("REPORT\\a.jpg");
    editor.show();
    QVERIFY(editor.LoadFile(source));
    // The hook replaces running the modal dialog: it receives the dialog and returns its result
    // code. It rejects unless the editor filled the form with the loaded bitmap's 400 × 300 at 72
    // DPI, then enters width 200 and accepts.
    ModalRunner::setHook([](QDialog *d) {
        auto *info = qobject_cast<TObrazokInfoForm *>(d);
        if (!info || info->Sirka != 400 || info->Vyska != 300 || info->HorzDPI != 72)
            return int(QDialog::Rejected);
        info->widthEntered(QStringLiteral("200"));
        return int(QDialog::Accepted);
    });
    editor.btnImageInfoClick();
    // Accepting applies the form's 200 × 150 to the editor's picture.
    QCOMPARE(editor.picture().size(), QSize(200, 150));
}

void tst_PictureEditor::infoDialogRefusesRecalculationWithoutDpi()
{
    // JFIF units 0 with density 1 state an aspect ratio only, so the file has no DPI.
    const QString source = write(QStringLiteral("in/aspect.jpg"), jpeg(40, 30, 90, 0, 1));
    TfObrazok editor;
    editor.nazov_suboru = QStringLiteral("REPORT\\x.jpg");
    editor.show();
    QVERIFY(editor.LoadFile(source));
    QCOMPARE(editor.FHorzDPIOrig(), 0);
    TObrazokInfoForm form;
    form.HorzDPI = editor.FHorzDPIOrig();
    form.show();
    // Turning recalculation on with no DPI shows one info message and unchecks the box again.
    form.CheckBoxPrepocet->setChecked(true);
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Najprv nastavte pôvodné rozlíšenie DPI")});
    QVERIFY(!form.CheckBoxPrepocet->isChecked());
    // Once a DPI is entered the box stays checked.
    form.resolutionEntered(QStringLiteral("300"));
    form.CheckBoxPrepocet->setChecked(true);
    QVERIFY(form.CheckBoxPrepocet->isChecked());
}

void tst_PictureEditor::eraseAndSaveDeletes()
{
    const QString path = write(QStringLiteral("REPORT/peciatka_obce.jpg"), jpeg(20, 20, 80, 1, 72));
    TfObrazok editor;
    editor.nazov_suboru = QStringLiteral("REPORT\\peciatka_obce.jpg");
    editor.show();
    // Yes answers the erase question.
    m_dialogs->answer = QMessageBox::Yes;
    editor.btnEraseClick();
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Vymazať obrázok ?")});
    QVERIFY(QFile::exists(path));   // deleted only by the save
    QVERIFY(editor.LabelInfo->isVisible() && !editor.btnErase->isEnabled());
    // Saving an erased picture deletes the target file and closes the editor.
    editor.btnSave->click();
    QVERIFY(!QFile::exists(path));
    QVERIFY(!editor.isVisible());
}

void tst_PictureEditor::eraseAndNoKeeps()
{
    const QString path = write(QStringLiteral("REPORT/peciatka_obce.jpg"), jpeg(20, 20, 80, 1, 72));
    TfObrazok editor;
    editor.nazov_suboru = QStringLiteral("REPORT\\peciatka_obce.jpg");
    editor.show();
    editor.btnEraseClick();
    // No to the save question on closing drops the erase, keeps the file and still closes the
    // editor.
    m_dialogs->answer = QMessageBox::No;
    editor.btnKoniec->click();
    QCOMPARE(m_dialogs->questions.last(), QStringLiteral("Uložiť prevedené zmeny ?"));
    QVERIFY(QFile::exists(path));
    QVERIFY(!editor.isVisible());
}

void tst_PictureEditor::viewModeSetting()
{
    IniFile ini(Installation::lindarIni());
    ini.setInt(QStringLiteral("Obrazok"), QStringLiteral("Povodna_velkost"), 5);   // out of range: whole picture
    QVERIFY(ini.save());
    TfObrazok editor;
    editor.nazov_suboru = QStringLiteral("REPORT\\x.jpg");
    editor.show();
    // 0 is the whole-picture mode.
    QCOMPARE(editor.Velkost_Img(), 0);
    editor.btnKoniec->click();   // the mode in use is written back
    IniFile after(Installation::lindarIni());
    QVERIFY(after.load());
    QCOMPARE(after.intValue(QStringLiteral("Obrazok"), QStringLiteral("Povodna_velkost"), -1), 0);
    // ini still holds its own copy and overwrites the file with mode 1; the second editor, with no
    // picture named, must pick it up.
    ini.setInt(QStringLiteral("Obrazok"), QStringLiteral("Povodna_velkost"), 1);
    QVERIFY(ini.save());
    TfObrazok second;
    second.show();
    QCOMPARE(second.Velkost_Img(), 1);
}

void tst_PictureEditor::viewModeChoiceForALargePicture()
{
    // Larger than any work area: both modes are offered whichever was stored, and each can be
    // chosen again after the other.
    QVERIFY(!write(QStringLiteral("REPORT/velky.jpg"), jpeg(3000, 2400, 85, 1, 300)).isEmpty());
    // Each stored mode gets its own editor; the ini is rewritten at the start of each pass because
    // the previous pass's close wrote the other mode.
    for (const int stored : {0, 1}) {
        IniFile ini(Installation::lindarIni());
        ini.setInt(QStringLiteral("Obrazok"), QStringLiteral("Povodna_velkost"), stored);
        QVERIFY(ini.save());
        TfObrazok editor;
        editor.nazov_suboru = QStringLiteral("REPORT\\velky.jpg");
        editor.show();
        // The mode panel is shown and enabled because the picture exceeds the work area.
        QVERIFY(editor.pnlPodRG->isVisible());
        QVERIFY(editor.pnlPodRG->isEnabled());
        QCOMPARE(editor.Velkost_Img(), stored);
        QVERIFY((stored == 0 ? editor.rbCely : editor.rbOrig)->isChecked());
        QRadioButton *other = stored == 0 ? editor.rbOrig : editor.rbCely;
        // A real mouse click, so the radio button switches as it would for a user.
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(editor.Velkost_Img(), 1 - stored);
        QVERIFY(editor.pnlPodRG->isVisible());
        const QSize own(3000, 2400);
        // After the switch, mode 1 shows the picture at its own 3000 × 2400 and mode 0 shrinks it
        // below that in both directions.
        if (stored == 0)
            QCOMPARE(editor.img4View->size(), own);
        else
            QVERIFY(editor.img4View->width() < own.width() && editor.img4View->height() < own.height());
        editor.btnKoniec->click();
        IniFile after(Installation::lindarIni());
        QVERIFY(after.load());
        // Closing writes back the mode chosen last, not the one read at opening.
        QCOMPARE(after.intValue(QStringLiteral("Obrazok"), QStringLiteral("Povodna_velkost"), -1), 1 - stored);
    }
    // A picture that fits has no choice to make.
    QVERIFY(!write(QStringLiteral("REPORT/maly.jpg"), jpeg(200, 100, 85, 1, 300)).isEmpty());
    TfObrazok small;
    small.nazov_suboru = QStringLiteral("REPORT\\maly.jpg");
    small.show();
    // 200 × 100 fits, so the mode panel stays hidden.
    QVERIFY(!small.pnlPodRG->isVisible());
}

void tst_PictureEditor::aboutBox()
{
    // Built from the program's own version block, so the labels show its values.
    TAboutForm about{TSMVersionInfo(LindarVersionBlock())};
    QCOMPARE(about.windowTitle(), QStringLiteral("O programe"));
    QCOMPARE(about.ProductName->text(), QStringLiteral("Lindar"));
    QCOMPARE(about.Version->text(), QStringLiteral("v1.4.0"));
    QVERIFY(about.LabelFileDescription->text().startsWith(QStringLiteral("zo dňa ")));
    // mid(7) skips the seven characters of zo dňa and its space; the rest must be a dd.MM.yyyy
    // date.
    QVERIFY(QDate::fromString(about.LabelFileDescription->text().mid(7), QStringLiteral("dd.MM.yyyy")).isValid());
    QCOMPARE(about.Copyright->text(), QStringLiteral("Copyright Tarvo"));
    QVERIFY(about.LabelSynopse->text().contains(QStringLiteral("LGPL-3.0")));
    // A block without keys shows the fixed words only.
    TAboutForm empty{TSMVersionInfo()};
    // The v prefix stays without a number.
    QCOMPARE(empty.Version->text(), QStringLiteral("v"));
    QCOMPARE(empty.Comments->text(), QString());
}

// Builds the application object and runs every private slot, with init and cleanup around each
// test function.
QTEST_MAIN(tst_PictureEditor)
#include "tst_PictureEditor.moc"
