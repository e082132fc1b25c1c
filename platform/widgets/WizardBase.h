#pragma once

#include <QDialog>
#include <QList>
#include <QMap>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QHBoxLayout;
class TfrWizardWatermark;
class TfrWizardModraCiara;

// The wizard window every program of the suite uses: a header with title and subtitle, a stack of
// pages, and the row of buttons "Na &začiatok", "Na &koniec", "< &Späť", "&Ďalej >", "&Dokončiť", "Prerušiť",
// "&Pomocník". The caller chooses the start page; disabled pages are skipped in both directions;
// each page chooses which buttons it shows and their captions; a Next handler may stop the move.
//
// Pages carry their enter and exit hooks and may change places while the wizard runs (indexes
// follow the new order). With the default buttons on, Enter presses Next (Finish where there is
// no Next) and Esc asks to cancel; off, Enter moves to the next control and Esc does nothing. The
// window's close box asks like Cancel (cancelRequested()).
class WizardBase : public QDialog
{
    Q_OBJECT
public:
    enum Button { StartButton = 1, BackButton = 2, NextButton = 4, FinishButton = 8, CancelButton = 16, HelpButton = 32,
                  EndButton = 64 };
    Q_DECLARE_FLAGS(Buttons, Button)

    struct PageInfo
    {
        QString title;
        QString subtitle;
        bool welcome = false;    // welcome pages show the watermark beside the page
        Buttons buttons = Buttons(BackButton | NextButton | CancelButton);
    };

    explicit WizardBase(QWidget *parent = nullptr);

    int addPage(QWidget *page, const PageInfo &info);
    void setPageEnabled(int index, bool enabled);
    bool isPageEnabled(int index) const;
    bool isWelcomePage(int index) const;
    void setPageButtons(int index, Buttons buttons);
    void setButtonVisible(Button button, bool visible);   // current page only
    void setHeader(int index, const QString &title, const QString &subtitle);
    int currentIndex() const;
    int pageCount() const { return int(m_pages.size()); }
    void setCurrentIndex(int index);
    void setStartPage(int index) { setCurrentIndex(index); }
    QPushButton *button(Button button) const;
    int indexOf(const QWidget *page) const;
    QWidget *pageWidget(int index) const;

    // Hooks kept with the page wherever it moves: onEnter after the page is shown, onExit before
    // another page is shown (after a passed Next check, on Back and on the jumps).
    void setPageHooks(int index, std::function<void()> onEnter, std::function<void()> onExit = {});
    // Puts the page at index from to index to; the current page stays current.
    void movePage(int from, int to);
    void setDefaultButtons(bool on);
    void setVisible(bool visible) override;
    bool defaultButtons() const { return m_defaultButtons; }
    // The wizard's caption of a button, and one page's own caption that overrides it there.
    void setButtonCaption(Button button, const QString &caption);
    void setPageButtonCaption(int index, Button button, const QString &caption);
    // A picture at the right of the header of every page that is not a welcome page.
    void setHeaderPicture(QWidget *picture);
    // A control at the left of the button row, after the help button.
    void addButtonRowWidget(QWidget *widget);

    void next();
    void back();
    void toStart();
    // Moves forward page by page, each through its Next check, until the last enabled page, a
    // page without Next, or a check that keeps its page.
    void toEnd();

Q_SIGNALS:
    void pageChanged(int index);

protected:
    // Return false to stay on the page.
    virtual bool nextRequested(int page) { Q_UNUSED(page); return true; }
    virtual void finishRequested() { accept(); }
    virtual void cancelRequested() { reject(); }
    virtual void helpRequested() {}

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showPage(int index);
    void moveTo(int index);
    void applyCaptions(const QMap<Button, QString> &captions);
    void applyDefaultButton();
    int step(int from, int direction) const;

    struct Page
    {
        QWidget *widget;
        PageInfo info;
        bool enabled = true;
        std::function<void()> onEnter, onExit;
        QMap<Button, QString> captions;   // this page's own button captions
    };
    QList<Page> m_pages;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_header = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    TfrWizardWatermark *m_watermark = nullptr;
    TfrWizardModraCiara *m_line = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_end = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_finish = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
    QWidget *m_headerPicture = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    int m_buttonRowLeft = 1;
    bool m_defaultButtons = true;
    bool m_sized = false;   // the first show took the size of the welcome page
    QMap<Button, QString> m_captions;   // the wizard's captions of buttons some page overrides
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WizardBase::Buttons)
