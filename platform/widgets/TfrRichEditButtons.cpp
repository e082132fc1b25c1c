/*
 * Builds a formatting toolbar over three tabs of rich text edits and keeps one of them, cRichEdit,
 * as the target of every button. Focus, cursor and selection changes in an edit, and tab switches,
 * make that edit current through setCurrent. NastavButtons then mirrors its character and
 * paragraph format into the checked buttons and font boxes, with fUpdating set meanwhile. Button
 * clicks, the edits' key shortcuts and Enter in the font boxes merge formats into cRichEdit. Open
 * and save move its document through RTF files. Setting RdOnly makes the next refresh disable
 * everything.
 */
#include "TfrRichEditButtons.h"

#include "DialogService.h"
#include "Installation.h"
#include "OpenSaveDialog.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Dynamic property on the three alignment buttons. It holds 0 for left, 1 for right and 2 for
// centre, the index btnAlignClick uses.
const char *const kTag = "alignmentTag";

// Draws a glyph centred on a transparent 20 by 20 pixmap in a 15-pixel font, with optional bold,
// italic or underline. It serves text-like buttons and stands in when the icon theme has no icon.
QIcon glyphIcon(const QString &glyph, bool bold = false, bool italic = false, bool underline = false)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(15);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

// Paragraph lines: alignment 0 left, 1 right, 2 centre; bullets draws dots before the lines.
QIcon linesIcon(int alignment, bool bullets = false)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1.5));
    // Alternating lengths make the four strokes look like ragged text lines at y 4, 8, 12 and 16.
    const int widths[] = {14, 10, 14, 8};
    for (int i = 0; i < 4; ++i) {
        const int y = 4 + i * 4;
        int w = widths[i];
        int x = 3;
        if (bullets) {
            p.fillRect(2, y - 1, 2, 2, Qt::black);
            x = 7;
            // Examples for a 10-wide line: right alignment draws 7 to 17, centre draws 5 to 15.
            // With bullets, lines start at 7 and are capped at 11, so they end by 18.
            w = qMin(w, 11);
        } else if (alignment == 1) {
            x = 17 - w;
        } else if (alignment == 2) {
            x = 10 - w / 2;
        }
        p.drawLine(x, y, x + w, y);
    }
    return QIcon(pm);
}

// Two sheets (copy) or a clipboard with a sheet (paste).
QIcon sheetsIcon(bool clipboard)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    if (clipboard) {
        p.setBrush(QColor(200, 160, 90));
        p.drawRect(3, 3, 11, 14);
        p.setBrush(Qt::gray);
        p.drawRect(6, 2, 5, 3);
        p.setBrush(Qt::white);
        p.drawRect(9, 8, 8, 10);
    } else {
        p.setBrush(Qt::white);
        p.drawRect(3, 2, 9, 11);
        p.drawRect(8, 7, 9, 11);
    }
    return QIcon(pm);
}

QIcon themed(const char *name, QStyle::StandardPixmap fallback, const QWidget *w)
{
    // The theme icon is preferred; the style's standard pixmap is the fallback.
    return QIcon::fromTheme(QLatin1String(name), w->style()->standardIcon(fallback));
}

QIcon themed(const char *name, const QString &glyph)
{
    return QIcon::fromTheme(QLatin1String(name), glyphIcon(glyph));
}

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString familyOf(const QTextCharFormat &f, const QTextEdit *edit)
{
    const QStringList families = f.fontFamilies().toStringList();
    // A character without its own family uses the document's default font, so that family is
    // shown.
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return edit->document()->defaultFont().family();
}

double sizeOf(const QTextCharFormat &f, const QTextEdit *edit)
{
    // A point size of 0 means the character has none of its own, so the document default applies.
    return f.fontPointSize() > 0 ? f.fontPointSize() : edit->document()->defaultFont().pointSizeF();
}

QString sizeText(double pt)
{
    // Four significant digits with a decimal comma: 10.5 gives "10,5" and 12 gives "12", which
    // matches the size list entries for findText.
    return QString::number(pt, 'g', 4).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString ReplaceAllStr(const QString &text, const QString &oldText, const QString &newText)
{
    // An empty search string returns the text unchanged. Otherwise the replacement runs on a copy.
    if (oldText.isEmpty())
        return text;
    return QString(text).replace(oldText, newText);
}

TfrRichEditButtons::TfrRichEditButtons(QWidget *parent) : QWidget(parent)
{
    buildUi();
    // The first tab's edit is the target before any edit gets focus, so the buttons work from the
    // start.
    cRichEdit = RichEditSuhlas;

    connect(btnOpen, &QToolButton::clicked, this, &TfrRichEditButtons::btnOpenClick);
    connect(btnSave, &QToolButton::clicked, this, &TfrRichEditButtons::btnSaveClick);
    connect(btnCut, &QToolButton::clicked, this, &TfrRichEditButtons::btnCutClick);
    connect(btnCopy, &QToolButton::clicked, this, &TfrRichEditButtons::btnCopyClick);
    connect(btnPaste, &QToolButton::clicked, this, &TfrRichEditButtons::btnPasteClick);
    connect(btnUndo, &QToolButton::clicked, this, &TfrRichEditButtons::btnUndoClick);
    connect(btnBold, &QToolButton::clicked, this, &TfrRichEditButtons::btnBoldClick);
    connect(btnItalic, &QToolButton::clicked, this, &TfrRichEditButtons::btnItalicClick);
    connect(btnUnderline, &QToolButton::clicked, this, &TfrRichEditButtons::btnUnderlineClick);
    // The three alignment buttons share one handler and are told apart by their kTag value.
    for (QToolButton *b : {btnLeftAlign, btnCenterAlign, btnRightAlign})
        connect(b, &QToolButton::clicked, this, [this, b] { btnAlignClick(b); });
    connect(btnBullets, &QToolButton::clicked, this, &TfrRichEditButtons::btnBulletsClick);
    // A choice from the list applies the font unless fcbbN_Upd marks typing. Typed text is applied
    // by Enter through the event filter instead.
    connect(cbbFontName, &QComboBox::activated, this, [this] {
        if (!fcbbN_Upd)
            applyFontName(cbbFontName->currentText());
    });
    connect(cbbFontSize, &QComboBox::activated, this, [this] {
        if (!fcbbS_Upd)
            applyFontSize(cbbFontSize->currentText());
    });
    // Tab indices 0, 1 and 2 follow the order of addTab in buildUi.
    connect(PageControlRT, &QTabWidget::currentChanged, this, [this](int index) {
        const QTextEdit *edits[] = {RichEditSuhlas, RichEditZaznam, RichEditPozn};
        if (index >= 0 && index < 3)
            setCurrent(const_cast<QTextEdit *>(edits[index]));
    });
    for (QTextEdit *edit : {RichEditSuhlas, RichEditZaznam, RichEditPozn}) {
        edit->installEventFilter(this);
        connect(edit, &QTextEdit::cursorPositionChanged, this, [this, edit] { setCurrent(edit); });
        connect(edit, &QTextEdit::selectionChanged, this, [this, edit] { setCurrent(edit); });
        connect(edit, &QTextEdit::undoAvailable, this, [this] { NastavButtons(); });
        connect(edit, &QTextEdit::textChanged, this, [this, edit] {
            // Only text changes in the current edit refresh the buttons; the shown state belongs
            // to that edit alone.
            if (edit == cRichEdit)
                NastavButtons();
        });
    }
    // Both the combo and its line edit are filtered, since keys typed into an editable combo reach
    // its line edit.
    for (QComboBox *combo : {cbbFontName, cbbFontSize}) {
        combo->installEventFilter(this);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
    // A clipboard change re-evaluates whether Paste is enabled.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { NastavButtons(); });
    NastavButtons();
}

void TfrRichEditButtons::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(1);
    layout->addLayout(bar);

    auto tool = [this, bar](const QIcon &icon, const QString &hint, bool checkable = false) {
        auto *b = new QToolButton(this);
        b->setIcon(icon);
        b->setToolTip(hint);
        b->setCheckable(checkable);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    btnOpen = tool(themed("document-open", QStyle::SP_DialogOpenButton, this), tr("Otvoriť (Ctrl + O)"));
    btnSave = tool(themed("document-save", QStyle::SP_DialogSaveButton, this), tr("Uložiť (Ctrl + S)"));
    bar->addWidget(separator(this));
    btnCut = tool(themed("edit-cut", QStringLiteral("✂")), tr("Vystrihnúť (Ctrl + X)"));
    btnCopy = tool(QIcon::fromTheme(QStringLiteral("edit-copy"), sheetsIcon(false)), tr("Kopírovať (Ctrl + C)"));
    btnPaste = tool(QIcon::fromTheme(QStringLiteral("edit-paste"), sheetsIcon(true)), tr("Vložiť (Ctrl + V)"));
    btnUndo = tool(themed("edit-undo", QStringLiteral("↶")), tr("Späť (Ctrl + Z)"));
    bar->addWidget(separator(this));

    cbbFontName = new QComboBox(this);
    cbbFontName->setEditable(true);
    cbbFontName->setInsertPolicy(QComboBox::NoInsert);
    cbbFontName->setToolTip(tr("Názov písma"));
    cbbFontName->setMinimumContentsLength(14);
    cbbFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bar->addWidget(cbbFontName);
    bar->addSpacing(3);
    cbbFontSize = new QComboBox(this);
    cbbFontSize->setEditable(true);
    cbbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cbbFontSize->setToolTip(tr("Veľkosť písma"));
    cbbFontSize->setMinimumContentsLength(3);
    cbbFontSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bar->addWidget(cbbFontSize);
    bar->addWidget(separator(this));

    btnBold = tool(glyphIcon(QStringLiteral("B"), true), tr("Tučné (Ctrl + B)"), true);
    btnItalic = tool(glyphIcon(QStringLiteral("I"), false, true), tr("Kurzíva (Ctrl + I)"), true);
    btnUnderline = tool(glyphIcon(QStringLiteral("U"), false, false, true), tr("Podčiarknuté (Ctrl + U)"), true);
    bar->addWidget(separator(this));
    btnLeftAlign = tool(linesIcon(0), tr("Zarovnať vľavo (Ctrl + L)"), true);
    btnCenterAlign = tool(linesIcon(2), tr("Na stred (Ctrl + E)"), true);
    btnRightAlign = tool(linesIcon(1), tr("Zarovnať vpravo (Ctrl + R)"), true);
    // The tag values follow linesIcon's codes: 0 left, 1 right, 2 centre.
    btnLeftAlign->setProperty(kTag, 0);
    btnCenterAlign->setProperty(kTag, 2);
    btnRightAlign->setProperty(kTag, 1);
    btnBullets = tool(linesIcon(0, true), tr("Odrážky zap./vyp. (Shift + F12)"), true);
    bar->addStretch();

    PageControlRT = new QTabWidget(this);
    // buildTab assigns the tab, label and edit members through its reference parameters.
    PageControlRT->addTab(buildTab(tsSuhlas, LabelSuhlas, RichEditSuhlas,
                                   tr("Súhlas vlastníka alebo spoluvlastníkov s prihlásením občana na pobyt")),
                          tr("Súhlas"));
    QFont bold = LabelSuhlas->font();
    bold.setBold(true);
    LabelSuhlas->setFont(bold);
    PageControlRT->addTab(buildTab(tsZaznam, LabelZaznam, RichEditZaznam,
                                   tr("Záznamy ohlasovne /2. strana prihlasovacieho lístku/")),
                          tr("Záznamy"));
    PageControlRT->addTab(buildTab(tsPozn, LabelPozn, RichEditPozn, tr("Poznámky ku karte občana")),
                          tr("Interné poznámky"));
    layout->addWidget(PageControlRT, 1);
}

QWidget *TfrRichEditButtons::buildTab(QWidget *&tab, QLabel *&label, QTextEdit *&edit, const QString &labelText)
{
    tab = new QWidget(this);
    auto *l = new QVBoxLayout(tab);
    l->setContentsMargins(4, 4, 4, 4);
    label = new QLabel(labelText, tab);
    edit = new QTextEdit(tab);
    edit->setAcceptRichText(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab inserts a tab character in the edit instead of moving focus.
    edit->setTabChangesFocus(false);
    label->setBuddy(edit);
    l->addWidget(label);
    l->addWidget(edit, 1);
    return tab;
}

void TfrRichEditButtons::NaplnFonty()
{
    // The typed font name survives the refill. The size list is fixed at 16 entries, all shown
    // without scrolling.
    const QString name = cbbFontName->currentText();
    cbbFontName->clear();
    cbbFontName->addItems(QFontDatabase::families());
    cbbFontSize->clear();
    for (const int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cbbFontSize->addItem(QString::number(s));
    cbbFontSize->setMaxVisibleItems(cbbFontSize->count());
    cbbFontName->setEditText(name);
    NastavButtons();
}

void TfrRichEditButtons::VycistitPolia()
{
    for (QTextEdit *edit : {RichEditSuhlas, RichEditZaznam, RichEditPozn})
        edit->clear();
    if (cRichEdit)
        cRichEdit->clear();
}

void TfrRichEditButtons::setCurrent(QTextEdit *edit)
{
    cRichEdit = edit;
    NastavButtons();
}

void TfrRichEditButtons::NastavRdOnly()
{
    for (QToolButton *b : {btnOpen, btnSave, btnCut, btnCopy, btnPaste, btnUndo, btnBold, btnItalic, btnUnderline,
                           btnLeftAlign, btnCenterAlign, btnRightAlign, btnBullets})
        b->setEnabled(false);
    for (QComboBox *c : {cbbFontName, cbbFontSize}) {
        c->setEnabled(false);
        // An index of -1 and empty edit text leave both boxes blank while read-only.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    for (QTextEdit *edit : {RichEditSuhlas, RichEditZaznam, RichEditPozn})
        edit->setReadOnly(true);
}

void TfrRichEditButtons::NastavButtons()
{
    // RdOnly is read on each refresh, so setting it takes effect at the next refresh.
    if (RdOnly) {
        NastavRdOnly();
        return;
    }
    // With no current edit, the buttons keep whatever state they had.
    if (!cRichEdit)
        return;
    fUpdating = true;
    for (QToolButton *b : {btnOpen, btnSave, btnCut, btnCopy, btnPaste, btnUndo, btnBold, btnItalic, btnUnderline,
                           btnLeftAlign, btnCenterAlign, btnRightAlign, btnBullets})
        b->setEnabled(true);
    for (QComboBox *c : {cbbFontName, cbbFontSize})
        c->setEnabled(true);
    // Each refresh makes all three edits writable again, which undoes an earlier read-only state
    // once RdOnly is false.
    for (QTextEdit *edit : {RichEditSuhlas, RichEditZaznam, RichEditPozn})
        edit->setReadOnly(false);

    const QTextCursor cursor = cRichEdit->textCursor();
    bool bold, italic, underline;
    QString family, size;
    if (!cursor.hasSelection()) {
        const QTextCharFormat f = cRichEdit->currentCharFormat();
        // Weights of DemiBold or heavier count as bold.
        bold = f.fontWeight() >= QFont::DemiBold;
        italic = f.fontItalic();
        underline = f.fontUnderline();
        family = familyOf(f, cRichEdit);
        size = sizeText(sizeOf(f, cRichEdit));
    } else {
        // A style shows as set only when it is set over the whole selection; a font or size shows
        // only when the selection has one.
        bold = italic = underline = true;
        bool first = true;
        bool sameFamily = true, sameSize = true;
        const int from = cursor.selectionStart();
        const int to = cursor.selectionEnd();
        // Blocks that overlap the selection are walked fragment by fragment. Example: selection 5
        // to 12; a fragment at 0 of length 5 ends at 5 and is skipped, while one at 10 counts.
        for (QTextBlock block = cRichEdit->document()->findBlock(from); block.isValid() && block.position() < to;
             block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (fr.position() + fr.length() <= from || fr.position() >= to)
                    continue;
                const QTextCharFormat f = fr.charFormat();
                bold = bold && f.fontWeight() >= QFont::DemiBold;
                italic = italic && f.fontItalic();
                underline = underline && f.fontUnderline();
                const QString fam = familyOf(f, cRichEdit);
                const QString sz = sizeText(sizeOf(f, cRichEdit));
                if (first) {
                    family = fam;
                    size = sz;
                    first = false;
                } else {
                    sameFamily = sameFamily && fam == family;
                    sameSize = sameSize && sz == size;
                }
            }
        // No overlapping fragment was found, so no style is shown as set.
        if (first)
            bold = italic = underline = false;
        if (!sameFamily)
            family.clear();
        if (!sameSize)
            size.clear();
    }
    btnBold->setChecked(bold);
    btnItalic->setChecked(italic);
    btnUnderline->setChecked(underline);
    // findText gives -1 for an unlisted or empty family. setEditText still shows the name, or
    // nothing for mixed fonts.
    cbbFontName->setCurrentIndex(cbbFontName->findText(family));
    cbbFontName->setEditText(family);
    cbbFontSize->setCurrentIndex(cbbFontSize->findText(size));
    cbbFontSize->setEditText(size);
    btnCut->setEnabled(cursor.hasSelection());
    btnCopy->setEnabled(cursor.hasSelection());

    const QMimeData *clip = QApplication::clipboard()->mimeData();
    btnPaste->setEnabled(clip && clip->hasText());
    btnBullets->setChecked(cursor.currentList() != nullptr);
    // Left is checked when neither centre nor right is set, so a justified paragraph also shows
    // Left.
    const Qt::Alignment a = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    btnCenterAlign->setChecked(a & Qt::AlignHCenter);
    btnRightAlign->setChecked(a & Qt::AlignRight);
    btnLeftAlign->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
    // Save is offered only for a non-empty document.
    btnSave->setEnabled(!cRichEdit->document()->isEmpty());
    btnUndo->setEnabled(cRichEdit->document()->isUndoAvailable());
    fUpdating = false;
}

void TfrRichEditButtons::focusEdit()
{
    if (cRichEdit)
        cRichEdit->setFocus(Qt::OtherFocusReason);
}

void TfrRichEditButtons::applyStyle(QToolButton *button)
{
    if (RdOnly || !cRichEdit)
        return;
    // Merging one property keeps every other attribute of each character as it was, so a style
    // applied to a selection with several fonts keeps them.
    QTextCharFormat f;
    // An unchecked Bold sets Normal weight; the button has already toggled when its handler runs.
    if (button == btnBold)
        f.setFontWeight(button->isChecked() ? QFont::Bold : QFont::Normal);
    else if (button == btnItalic)
        f.setFontItalic(button->isChecked());
    else
        f.setFontUnderline(button->isChecked());
    cRichEdit->mergeCurrentCharFormat(f);
}

void TfrRichEditButtons::btnBoldClick()
{
    // Clicks that arrive during a refresh are ignored.
    if (fUpdating)
        return;
    applyStyle(btnBold);
    NastavButtons();
}

void TfrRichEditButtons::btnItalicClick()
{
    if (fUpdating)
        return;
    applyStyle(btnItalic);
    NastavButtons();
}

void TfrRichEditButtons::btnUnderlineClick()
{
    if (fUpdating)
        return;
    applyStyle(btnUnderline);
    NastavButtons();
}

void TfrRichEditButtons::btnAlignClick(QToolButton *button)
{
    if (fUpdating || RdOnly || !cRichEdit)
        return;
    static const Qt::Alignment byTag[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // The tag is clamped to 0 to 2, so tag 2 selects AlignHCenter.
    cRichEdit->setAlignment(byTag[qBound(0, button->property(kTag).toInt(), 2)]);
    NastavButtons();
}

void TfrRichEditButtons::btnBulletsClick()
{
    if (fUpdating || RdOnly || !cRichEdit)
        return;
    QTextCursor cursor = cRichEdit->textCursor();
    if (btnBullets->isChecked()) {
        // A list is created only when the cursor's block is not already in one.
        if (!cursor.currentList()) {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            cursor.createList(lf);
        }
    } else if (QTextList *list = cursor.currentList()) {
        // Each block from the selection's first to its last leaves this list and gets indent 0, so
        // it returns to the left margin. The loop also ends at the document's last block.
        const QTextBlock first = cRichEdit->document()->findBlock(cursor.selectionStart());
        const QTextBlock last = cRichEdit->document()->findBlock(cursor.selectionEnd());
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            if (b.textList() == list)
                list->remove(b);
            QTextCursor c(b);
            QTextBlockFormat bf = c.blockFormat();
            bf.setIndent(0);
            c.setBlockFormat(bf);
            if (b == last)
                break;
        }
    }
    NastavButtons();
}

void TfrRichEditButtons::btnCutClick()
{
    // Cut needs a selection and an editable state.
    if (cRichEdit && !RdOnly && cRichEdit->textCursor().hasSelection())
        cRichEdit->cut();
    NastavButtons();
}

void TfrRichEditButtons::btnCopyClick()
{
    if (cRichEdit && cRichEdit->textCursor().hasSelection())
        cRichEdit->copy();
    NastavButtons();
}

void TfrRichEditButtons::btnPasteClick()
{
    if (cRichEdit && !RdOnly)
        cRichEdit->paste();
    NastavButtons();
}

void TfrRichEditButtons::btnUndoClick()
{
    if (cRichEdit && !RdOnly)
        cRichEdit->undo();
    NastavButtons();
}

void TfrRichEditButtons::applyFontName(const QString &name)
{
    // A blank name is ignored; otherwise the trimmed name becomes the only family of the affected
    // text.
    if (RdOnly || !cRichEdit || name.trimmed().isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name.trimmed()});
    cRichEdit->mergeCurrentCharFormat(f);
    // Clearing the typing flag lets later list choices apply again, and focus returns to the edit.
    fcbbN_Upd = false;
    focusEdit();
    NastavButtons();
}

void TfrRichEditButtons::applyFontSize(const QString &size)
{
    if (RdOnly || !cRichEdit)
        return;
    bool ok = false;
    // A decimal comma is accepted: "10,5" gives 10.5. Text that does not parse, 0, negative sizes
    // and sizes above 1638 are rejected.
    const double pt = QString(size).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok || pt <= 0 || pt > 1638)
        return;
    QTextCharFormat f;
    f.setFontPointSize(pt);
    cRichEdit->mergeCurrentCharFormat(f);
    fcbbS_Upd = false;
    focusEdit();
    NastavButtons();
}

void TfrRichEditButtons::cbbFontNameKeyPress(QChar key)
{
    // The filter passes '\r' for Enter, which applies the typed font. Any other key marks that
    // typing is under way.
    if (key == QLatin1Char('\r'))
        applyFontName(cbbFontName->currentText());
    else
        fcbbN_Upd = true;
}

void TfrRichEditButtons::cbbFontSizeKeyPress(QChar key)
{
    if (key == QLatin1Char('\r'))
        applyFontSize(cbbFontSize->currentText());
    else
        fcbbS_Upd = true;
}

void TfrRichEditButtons::toggleAndRun(QToolButton *button)
{
    // Toggling first leaves the button checked as a click would, and its handler reads that state.
    // Alignment buttons go to btnAlignClick, which uses only their tag.
    button->toggle();
    if (button == btnBold)
        btnBoldClick();
    else if (button == btnUnderline)
        btnUnderlineClick();
    else if (button == btnItalic)
        btnItalicClick();
    else if (button == btnBullets)
        btnBulletsClick();
    else
        btnAlignClick(button);
}

bool TfrRichEditButtons::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QTextEdit *>(watched);
    // Focus entering an edit makes it the current target.
    if (edit && event->type() == QEvent::FocusIn) {
        setCurrent(edit);
    } else if (edit && event->type() == QEvent::KeyPress && !RdOnly) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Ctrl, Shift and Alt are compared, so Ctrl+Shift+B matches no case.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        QToolButton *toggle = nullptr;
        std::function<void()> action;
        if (mods == Qt::ControlModifier) {
            switch (key->key()) {
            case Qt::Key_B: toggle = btnBold; break;
            case Qt::Key_E: toggle = btnCenterAlign; break;
            case Qt::Key_L: toggle = btnLeftAlign; break;
            case Qt::Key_R: toggle = btnRightAlign; break;
            case Qt::Key_U: toggle = btnUnderline; break;
            case Qt::Key_W: action = [this] { btnPasteClick(); }; break;
            case Qt::Key_O: action = [this] { btnOpenClick(); }; break;
            case Qt::Key_S: action = [this] { btnSaveClick(); }; break;
            default: break;
            }
        } else if (mods == Qt::ShiftModifier && key->key() == Qt::Key_F12) {
            toggle = btnBullets;
        }
        if (toggle || action) {
            // The shortcut targets the edit that received the key, whichever edit was current
            // before.
            cRichEdit = edit;
            if (toggle)
                toggleAndRun(toggle);
            else
                action();
            edit->setFocus(Qt::OtherFocusReason);
            // Returning true keeps the edit from handling the key itself.
            return true;
        }
    } else if ((watched == cbbFontName || watched == cbbFontName->lineEdit() || watched == cbbFontSize
                || watched == cbbFontSize->lineEdit())) {
        const bool name = watched == cbbFontName || watched == cbbFontName->lineEdit();
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Enter is consumed so the combo does not act on it; the typed text is applied
            // explicitly.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                name ? cbbFontNameKeyPress(QLatin1Char('\r')) : cbbFontSizeKeyPress(QLatin1Char('\r'));
                return true;
            }
            if (!key->text().isEmpty())
                name ? cbbFontNameKeyPress(key->text().at(0)) : cbbFontSizeKeyPress(key->text().at(0));
        } else if (event->type() == QEvent::Enter) {
            (name ? fcbbN_Upd : fcbbS_Upd) = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

OpenSaveOptions TfrRichEditButtons::noteFileOptions(const QString &title, bool open)
{
    // The first dialog starts in the RTF folder under the installation root. Later dialogs start
    // in the folder last opened or saved.
    if (LastPath.isEmpty())
        LastPath = Installation::root() + QStringLiteral("/RTF");
    OpenSaveOptions o;
    // The files hold RTF, so both dialogs propose that extension.
    o.defaultExtension = QStringLiteral("rtf");
    o.filter = tr("Formát RTF (*.rtf)|*.rtf|Všetky súbory (*.*)|*.*");
    o.startFolder = LastPath;
    o.title = title;
    o.fileMustExist = open;
    o.open = open;
    return o;
}

void TfrRichEditButtons::btnOpenClick()
{
    if (RdOnly || !cRichEdit)
        return;
    QString fileName;
    if (!OpenSaveDialog(this, noteFileOptions(tr("Otvorenie"), true), fileName))
        return;
    QFile file(fileName);
    // The message names the file and the system's error text, and the edit keeps its content.
    if (!file.open(QIODevice::ReadOnly)) {
        DialogService::instance().error(this, tr("Chyba"),
                                        tr("Súbor %1 sa nepodarilo otvoriť.\r\n%2").arg(fileName, file.errorString()));
        return;
    }
    // The reader fills an emptied document, so the file replaces the edit's content.
    cRichEdit->clear();
    RtfReader::read(file.readAll(), cRichEdit->document());
    NastavButtons();
    focusEdit();
    LastPath = QFileInfo(fileName).absolutePath();
}

void TfrRichEditButtons::btnSaveClick()
{
    if (RdOnly || !cRichEdit)
        return;
    QString fileName;
    if (OpenSaveDialog(this, noteFileOptions(tr("Uložiť ako"), false), fileName)) {
        // An existing file is overwritten only after a Yes, and the question defaults to No.
        const bool write = !QFileInfo::exists(fileName)
            || DialogService::instance().question(this, tr("Potvrdenie"),
                                                  tr("Súbor %1 už existuje!\r\nPrepísať ?").arg(fileName),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::Yes;
        if (write) {
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed write leaves the old file as it was.
            QSaveFile file(fileName);
            const bool ok = file.open(QIODevice::WriteOnly) && file.write(RtfWriter::write(cRichEdit->document())) >= 0
                && file.commit();
            if (ok)
                LastPath = QFileInfo(fileName).absolutePath();
            else
                DialogService::instance().warning(this, tr("Upozornenie"), tr("Pri uložení dokumentu došlo k chybe"));
        }
    }
    // The refresh and refocus happen whether the dialog was cancelled or the save succeeded.
    NastavButtons();
    focusEdit();
}

void TfrRichEditButtons::installItalicShortcut(QWidget *hostForm)
{
    // The shortcut lives on the host window and acts only when focus is in one of the three edits.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), hostForm);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, hostForm] {
        QWidget *focused = hostForm->focusWidget();
        for (QTextEdit *edit : {RichEditSuhlas, RichEditZaznam, RichEditPozn})
            if (focused == edit || (focused && edit->isAncestorOf(focused))) {
                if (RdOnly)
                    return;
                cRichEdit = edit;
                // Toggle then handler, in the same order as toggleAndRun.
                btnItalic->toggle();
                btnItalicClick();
                return;
            }
    });
}
