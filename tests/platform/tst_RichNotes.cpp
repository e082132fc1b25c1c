/*
 * Tests the reading and writing of notes as RTF, and the notes frame with its toolbar. The reader
 * tests load a fixture file or literal RTF into a QTextDocument and check the text, the block
 * alignment, list membership and per-character formats. The round trip writes a built document,
 * reads it back and requires a second write to give the same bytes. The frame tests drive
 * TfrRichEditButtons through its tabs, buttons, key clicks and a hooked file dialog. Each test
 * gets a RecordingDialogs that records questions, errors and warnings and supplies answers, and
 * cleanup clears the ModalRunner hook.
 */
#include "ModalRunner.h"
#include "RtfNote.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "TestSupport.h"
#include "TfrRichEditButtons.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QFileDialog>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

// Notes as RTF, and the notes frame with its toolbar.
class tst_RichNotes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test gets a new recorder, so questions and errors recorded in one test never show up in
    // the next.
    void init() { m_dialogs = new RecordingDialogs; }
    void cleanup()
    {
        delete m_dialogs;
        // Clearing the hook stops a file-dialog answer set by one test from answering dialogs in a
        // later test.
        ModalRunner::setHook({});
    }
    void fixtureLoads();
    void roundTrip();
    void blankNoteIsNull();
    void escapes();
    void boldKeepsFonts();
    void readOnly();
    void saveAndOpen();
    void italicShortcut();
    void replaceAllStr_data();
    void replaceAllStr();

private:
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {
// QTextCursor::charFormat reports the format of the character before the cursor, so the cursor
// goes one past position to read the character at position itself. For example, position 0 puts
// the cursor at 1 and returns the first character's format. The const_cast only satisfies
// QTextCursor's constructor; the cursor just reads.
QTextCharFormat formatAt(const QTextDocument &doc, int position)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(position + 1);
    return c.charFormat();
}

// Gives the offset of the first occurrence in the plain text, or -1 when the text is absent.
int find(const QTextDocument &doc, const QString &text)
{
    return int(doc.toPlainText().indexOf(text));
}

// Gives the first entry of the format's family list, or an empty string when no family is set.
QString family(const QTextCharFormat &f)
{
    return f.fontFamilies().toStringList().value(0);
}
} // namespace

// Checks the decoded text, the centred bold heading, the italic and non-italic runs, and a run
// with its own family and a 14 pt size. It also checks that only the third and fourth blocks
// belong to one disc list.
void tst_RichNotes::fixtureLoads()
{
    QFile file(QFINDTESTDATA("data/poznamka.rtf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument doc;
    RtfReader::read(file.readAll(), &doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("Súhlas vlastníka\nVlastník Žofia Šťastná súhlasí s prihlásením Petra "
                                               "Čierneho.\nprvý bod\ndruhý bod €\n"));
    const QTextBlock heading = doc.begin();
    // The alignment can carry vertical or absolute flags, so only the horizontal bits are
    // compared.
    QCOMPARE(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(formatAt(doc, 0).fontWeight() >= QFont::Bold);
    QCOMPARE(family(formatAt(doc, 0)), QStringLiteral("Arial"));
    QCOMPARE(formatAt(doc, 0).fontPointSize(), 12.0);
    QVERIFY(formatAt(doc, find(doc, QStringLiteral("Žofia"))).fontItalic());
    QVERIFY(!formatAt(doc, find(doc, QStringLiteral("súhlasí"))).fontItalic());
    const QTextCharFormat peter = formatAt(doc, find(doc, QStringLiteral("Petra")));
    QCOMPARE(family(peter), QStringLiteral("Times New Roman"));
    QCOMPARE(peter.fontPointSize(), 14.0);
    // The heading is followed by one body paragraph, so the first list item is the third block.
    const QTextBlock first = heading.next().next();
    QVERIFY(first.textList() && first.textList() == first.next().textList());
    QCOMPARE(first.textList()->format().style(), QTextListFormat::ListDisc);
    QVERIFY(!heading.next().textList() && !first.next().next().textList());
}

// The text has braces, a backslash and a tab that need RTF escaping, and its accented letters and
// check mark lie outside ASCII. The second run changes weight, underline, family and size all at
// once.
void tst_RichNotes::roundTrip()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("DejaVu Sans")});
    plain.setFontPointSize(10);
    c.insertText(QStringLiteral("Ľudovít {Štúr} \\ tab\there"), plain);
    QTextCharFormat strong = plain;
    strong.setFontWeight(QFont::Bold);
    strong.setFontUnderline(true);
    strong.setFontFamilies({QStringLiteral("Liberation Serif")});
    strong.setFontPointSize(16);
    c.insertText(QStringLiteral(" dôležité ✓"), strong);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    c.insertText(QStringLiteral("vpravo"), plain);
    c.insertBlock(QTextBlockFormat());
    c.createList(QTextListFormat::ListDisc);
    c.insertText(QStringLiteral("odrážka"), plain);
    c.insertBlock();
    c.insertText(QStringLiteral("druhá"), plain);

    const QByteArray rtf = RtfWriter::write(&doc);
    // Every byte the writer emits must be 7-bit, so all non-ASCII text has to be written as
    // escapes.
    for (const char ch : rtf)
        QVERIFY(uchar(ch) < 0x80);
    QTextDocument back;
    RtfReader::read(rtf, &back);
    QCOMPARE(back.toPlainText(), doc.toPlainText());
    // Writing the read-back document must give identical bytes, so any formatting the reader drops
    // or alters shows up here as well as in the plain text.
    QCOMPARE(RtfWriter::write(&back), rtf);
    const QTextCharFormat f = formatAt(back, find(back, QStringLiteral("dôležité")));
    QCOMPARE(family(f), QStringLiteral("Liberation Serif"));
    QCOMPARE(f.fontPointSize(), 16.0);
    QVERIFY(f.fontWeight() >= QFont::Bold && f.fontUnderline() && !f.fontItalic());
    // The second block is the one inserted with right alignment.
    QCOMPARE(back.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Both items must stay in one shared list, not be split into two separate lists.
    QVERIFY(back.lastBlock().textList() && back.lastBlock().previous().textList() == back.lastBlock().textList());
}

// A note holding only spaces, tabs and newlines is stored as a null QVariant, and any real text is
// stored as an RTF string. load accepts RTF, null and text that has no RTF header.
void tst_RichNotes::blankNoteIsNull()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("  \n\t \n"));
    QVERIFY(RtfNote::toStored(&doc).isNull());
    doc.setPlainText(QStringLiteral("x"));
    const QVariant stored = RtfNote::toStored(&doc);
    QVERIFY(!stored.isNull() && stored.toString().startsWith(QStringLiteral("{\\rtf1")));
    QTextDocument back;
    RtfNote::load(stored, &back);
    QCOMPARE(back.toPlainText(), QStringLiteral("x"));
    // Loading null must clear the text that the previous load put into the document.
    RtfNote::load(QVariant(), &back);
    QVERIFY(back.isEmpty());
    RtfNote::load(QStringLiteral("obyčajný text"), &back);   // a note stored without formatting
    QCOMPARE(back.toPlainText(), QStringLiteral("obyčajný text"));
}

void tst_RichNotes::escapes()
{
    QTextDocument doc;
    RtfReader::read("{\\rtf1\\ansi{\\*\\unknown {skip me}}{\\pict\\bin3 {}x}a\\'e4\\uc2\\u268 xyb\\~c\\line d}", &doc);
    QCOMPARE(doc.toRawText(), QStringLiteral("aäČb\u00A0c\u2028d"));
}

// The whole text is selected across two runs that differ in family and size. Bold must only add
// weight and leave each run's family and size unchanged.
void tst_RichNotes::boldKeepsFonts()
{
    TfrRichEditButtons frame;
    frame.SimpleAttr = true;
    QTextEdit *edit = frame.RichEditPozn;
    QTextCursor c(edit->document());
    QTextCharFormat a;
    a.setFontFamilies({QStringLiteral("DejaVu Sans")});
    a.setFontPointSize(10);
    c.insertText(QStringLiteral("prvé "), a);
    QTextCharFormat b;
    b.setFontFamilies({QStringLiteral("DejaVu Serif")});
    b.setFontPointSize(14);
    c.insertText(QStringLiteral("druhé"), b);
    c.select(QTextCursor::Document);
    edit->setTextCursor(c);
    // Tab index 2 makes this editor the frame's current one, which is checked through cRichEdit.
    frame.PageControlRT->setCurrentIndex(2);
    QCOMPARE(frame.cRichEdit, edit);
    QCOMPARE(frame.cbbFontName->currentText(), QString());   // two fonts in the selection
    frame.btnBold->click();
    QVERIFY(frame.btnBold->isChecked());
    QCOMPARE(family(formatAt(*edit->document(), 0)), QStringLiteral("DejaVu Sans"));
    // The first run is five characters long, so position 6 lies inside the second run.
    QCOMPARE(formatAt(*edit->document(), 6).fontPointSize(), 14.0);
    QVERIFY(formatAt(*edit->document(), 6).fontWeight() >= QFont::Bold);
    // Both cut and save must be enabled after bold is applied to the selection.
    QVERIFY(frame.btnCut->isEnabled() && frame.btnSave->isEnabled());
}

void tst_RichNotes::readOnly()
{
    TfrRichEditButtons frame;
    frame.NaplnFonty();
    // NaplnFonty fills the size combo with exactly 16 entries.
    QCOMPARE(frame.cbbFontSize->count(), 16);
    frame.RichEditSuhlas->setPlainText(QStringLiteral("text"));
    frame.RdOnly = true;
    // RdOnly is set before NastavButtons runs, and the checks that follow expect every listed
    // control disabled and the record editor read-only.
    frame.NastavButtons();
    for (QWidget *w : std::initializer_list<QWidget *>{frame.btnOpen, frame.btnSave, frame.btnBold, frame.btnBullets,
                                                        frame.cbbFontName, frame.cbbFontSize})
        QVERIFY(!w->isEnabled());
    QVERIFY(frame.RichEditZaznam->isReadOnly());
    // The frame must be shown and the editor focused before key clicks can reach it.
    frame.show();
    frame.RichEditSuhlas->setFocus();
    frame.RichEditSuhlas->selectAll();
    QTest::keyClick(frame.RichEditSuhlas, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(frame.RichEditSuhlas, QStringLiteral("zmena"));
    // Neither Ctrl+B nor typing may change the text or the weight of the read-only editor.
    QCOMPARE(frame.RichEditSuhlas->toPlainText(), QStringLiteral("text"));
    QVERIFY(formatAt(*frame.RichEditSuhlas->document(), 0).fontWeight() < QFont::Bold);
}

// Saves the record tab through a hooked file dialog and checks the proposed suffix, the created
// file and the remembered folder. It then saves other text over that file with No answered to the
// overwrite question, and the file must keep its bytes. Opening must then bring back the first
// text with no errors or warnings.
void tst_RichNotes::saveAndOpen()
{
    QTemporaryDir dir;
    TestSupport::useFreshRoot(dir);
    TfrRichEditButtons frame;
    frame.RichEditZaznam->setPlainText(QStringLiteral("Záznam ohlasovne"));
    // Tab index 1 selects the record editor as the one that Save and Open act on.
    frame.PageControlRT->setCurrentIndex(1);
    QString proposedSuffix, startFolder;
    // Answers every modal dialog as a file dialog. It records the default suffix and picks a name
    // with no extension, so the .rtf on the saved file comes from that suffix.
    ModalRunner::setHook([&](QDialog *dp) {
        QDialog &d = *dp;
        auto &fd = static_cast<QFileDialog &>(d);
        proposedSuffix = fd.defaultSuffix();
        startFolder = fd.directory().absolutePath();
        fd.selectFile(dir.filePath(QStringLiteral("zaznam")));
        return int(QDialog::Accepted);
    });
    frame.btnSaveClick();
    QCOMPARE(proposedSuffix, QStringLiteral("rtf"));
    const QString saved = dir.filePath(QStringLiteral("zaznam.rtf"));
    QVERIFY(QFile::exists(saved));
    // The folder of the saved file becomes LastPath.
    QCOMPARE(frame.LastPath, dir.path());

    // Over an existing file: No writes nothing.
    const QByteArray before = [&] { QFile f(saved); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    frame.RichEditZaznam->setPlainText(QStringLiteral("iný"));
    m_dialogs->answer = QMessageBox::No;
    frame.btnSaveClick();
    // Exactly one question is asked: the overwrite prompt, naming the full path.
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Súbor %1 už existuje!\r\nPrepísať ?").arg(saved)});
    QFile f(saved);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);

    // Open goes through the same hook, which picks the same name. The file still holds the first
    // text because the overwrite was refused.
    frame.btnOpenClick();
    QCOMPARE(frame.RichEditZaznam->toPlainText(), QStringLiteral("Záznam ohlasovne"));
    QVERIFY(m_dialogs->errors.isEmpty() && m_dialogs->warnings.isEmpty());
}

void tst_RichNotes::italicShortcut()
{
    QWidget host;
    auto *frame = new TfrRichEditButtons(&host);
    auto *other = new QLineEdit(&host);
    frame->installItalicShortcut(&host);
    auto *layout = new QVBoxLayout(&host);
    layout->addWidget(frame);
    layout->addWidget(other);
    host.show();
    QApplication::setActiveWindow(&host);
    // Window shortcuts reach only the active window, so the test waits until the host is active.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    frame->RichEditSuhlas->setPlainText(QStringLiteral("kurzíva"));
    frame->RichEditSuhlas->setFocus();
    frame->RichEditSuhlas->selectAll();
    QTest::keyClick(frame->RichEditSuhlas, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(formatAt(*frame->RichEditSuhlas->document(), 0).fontItalic());
    QVERIFY(frame->btnItalic->isChecked());
    other->setFocus();
    QTest::keyClick(other, Qt::Key_I, Qt::ControlModifier);     // not in a rich edit: nothing
    QVERIFY(frame->btnItalic->isChecked());
}

// The rows check that every occurrence is replaced, and that a replacement containing the pattern
// is not searched again ("aa" with a→aa gives "aaaa"). They also check that an empty pattern
// leaves the text unchanged.
void tst_RichNotes::replaceAllStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("result");
    QTest::newRow("every occurrence") << "a-b-c" << "-" << "--" << "a--b--c";
    QTest::newRow("inserted text not searched") << "aa" << "a" << "aa" << "aaaa";
    QTest::newRow("empty pattern") << "abc" << "" << "x" << "abc";
}

void tst_RichNotes::replaceAllStr()
{
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, result);
    QCOMPARE(ReplaceAllStr(text, from, to), result);
}

// QTEST_MAIN creates a QApplication, which the widget tests need.
QTEST_MAIN(tst_RichNotes)
#include "tst_RichNotes.moc"
