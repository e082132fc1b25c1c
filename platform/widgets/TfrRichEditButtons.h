#pragma once

#include "OpenSaveDialog.h"

#include <QString>
#include <QWidget>

class QActionGroup;
class QComboBox;
class QLabel;
class QTabWidget;
class QTextEdit;
class QToolButton;

// The three formatted notes of a person (owner's consent, the registration office's records,
// internal notes) with a small word-processor toolbar that acts on the rich edit that last had
// the focus. The host loads and stores the texts (RtfNote).
class TfrRichEditButtons : public QWidget
{
    Q_OBJECT
public:
    explicit TfrRichEditButtons(QWidget *parent = nullptr);

    QToolButton *btnOpen = nullptr;
    QToolButton *btnSave = nullptr;
    QToolButton *btnCut = nullptr;
    QToolButton *btnCopy = nullptr;
    QToolButton *btnPaste = nullptr;
    QToolButton *btnUndo = nullptr;
    QComboBox *cbbFontName = nullptr;
    QComboBox *cbbFontSize = nullptr;
    QToolButton *btnBold = nullptr;
    QToolButton *btnItalic = nullptr;
    QToolButton *btnUnderline = nullptr;
    QToolButton *btnLeftAlign = nullptr;
    QToolButton *btnCenterAlign = nullptr;
    QToolButton *btnRightAlign = nullptr;
    QToolButton *btnBullets = nullptr;
    QTabWidget *PageControlRT = nullptr;
    QWidget *tsSuhlas = nullptr;
    QWidget *tsZaznam = nullptr;
    QWidget *tsPozn = nullptr;
    QLabel *LabelSuhlas = nullptr;
    QLabel *LabelZaznam = nullptr;
    QLabel *LabelPozn = nullptr;
    QTextEdit *RichEditSuhlas = nullptr;
    QTextEdit *RichEditZaznam = nullptr;
    QTextEdit *RichEditPozn = nullptr;

    QTextEdit *cRichEdit = nullptr;   // the rich edit the toolbar acts on
    bool RdOnly = false;              // set by the host: the user may not edit
    bool SimpleAttr = false;
    QString LastPath;                 // folder of the last opened or saved file

    void NaplnFonty();
    void VycistitPolia();
    void NastavButtons();
    void NastavRdOnly();

    void btnOpenClick();
    void btnSaveClick();
    void btnCutClick();
    void btnCopyClick();
    void btnPasteClick();
    void btnUndoClick();
    void btnBoldClick();
    void btnItalicClick();
    void btnUnderlineClick();
    void btnAlignClick(QToolButton *button);
    void btnBulletsClick();
    void cbbFontNameKeyPress(QChar key);
    void cbbFontSizeKeyPress(QChar key);

    // Ctrl+I of a host form: while the form's focused control is a rich edit of this frame,
    // toggles italics. The shortcut belongs to that form's window only.
    void installItalicShortcut(QWidget *hostForm);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildTab(QWidget *&tab, QLabel *&label, QTextEdit *&edit, const QString &labelText);
    void setCurrent(QTextEdit *edit);
    void applyStyle(QToolButton *button);
    void applyFontName(const QString &name);
    void applyFontSize(const QString &size);
    void toggleAndRun(QToolButton *button);
    void focusEdit();
    OpenSaveOptions noteFileOptions(const QString &title, bool open);

    bool fUpdating = false;
    bool fcbbN_Upd = false;
    bool fcbbS_Upd = false;
};

// The text with every occurrence of oldText replaced by newText, left to right; inserted text is
// not searched again.
QString ReplaceAllStr(const QString &text, const QString &oldText, const QString &newText);
