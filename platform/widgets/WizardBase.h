#pragma once

#include <QDialog>
#include <QList>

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
    void setPageButtons(int index, Buttons buttons);
    void setButtonVisible(Button button, bool visible);   // current page only
    void setHeader(int index, const QString &title, const QString &subtitle);
    int currentIndex() const;
    int pageCount() const { return int(m_pages.size()); }
    void setCurrentIndex(int index);
    void setStartPage(int index) { setCurrentIndex(index); }
    QPushButton *button(Button button) const;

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

    QWidget *pageWidget(int index) const;

private:
    void showPage(int index);
    int step(int from, int direction) const;

    struct Page { QWidget *widget; PageInfo info; bool enabled = true; };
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
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WizardBase::Buttons)
