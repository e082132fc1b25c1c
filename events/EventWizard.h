#pragma once

#include "WizardBase.h"
#include "WaitCursor.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class TfrRichEditButtons;
class TfrWizardObrazok;

// The base of the residence-event wizards. "&Dokončiť" closes at once; "&Prerušiť" and the
// window's close box ask "Zatvoriť okno sprievodcu?"; "&Pomoc" opens the wizard's help page
// (HelpKeyword); "&Vyčistiť polia" at the bottom left clears the current page through
// clearPage() and is hidden on the welcome page and on the pages marked not clearable (the
// recapitulation and the end page); every page but the welcome page shows the wizard's picture
// at the top right of its header. A wizard with notes gets Ctrl+I through useRichEditButtons().
//
// writeEvent() is the one way a wizard writes its event (see EventWrite).
class EventWizard : public WizardBase
{
    Q_OBJECT
public:
    // The modal result of "&Dokončiť".
    static constexpr int Closed = 2;

    explicit EventWizard(QWidget *parent = nullptr);

    QPushButton *btnVyprazdni = nullptr;
    TfrWizardObrazok *Obrazok = nullptr;
    QString HelpKeyword;
    int HelpContext = 0;

    // The wait cursor of a read or a write, restored when it ends however it ends (or earlier).
    using WaitCursor = ::WaitCursor;

    void setPageClearable(int index, bool clearable);
    bool isPageClearable(int index) const;
    // Ctrl+I toggles italics while a rich edit of the frame has the focus.
    void useRichEditButtons(TfrRichEditButtons *frame);

    // One write of an event for one person.
    struct EventWrite
    {
        QString rc1, rc2;                  // into TfDM::Current_RC1/Current_RC2 before anything else
        std::optional<qint32> idAdr;       // into TfDM::Current_IdAdr when the write names an address
        QString logText;                   // the log line, completed with "[OK]" or the failure
        bool refreshCounts = false;        // TMainForm::VypisPocetTPP after success
        std::function<void(QSqlDatabase)> call;   // one typed procedure call on RAConnection
    };
    // Sets the current person, shows the wait cursor, adds the log line, runs the call and
    // completes the line: "[OK]", or the failure's text shown in an error box (a database error
    // in the words of GetAdsErrorText, any other failure after "[Chyba]: "). The cursor is restored
    // on every path. Returns whether the write succeeded; on failure the caller keeps its page.
    bool writeEvent(const EventWrite &write);

protected:
    // "&Vyčistiť polia" on the page at index.
    virtual void clearPage(int index) { Q_UNUSED(index); }

    // The end page of a wizard: the result label, the card button, "Tlačivá" and the two closing
    // lines ("Dokončiť" closes, "Na začiatok" starts again: againLine). The buttons are not
    // connected.
    struct EndPage
    {
        QWidget *page = nullptr;
        QLabel *result = nullptr;
        QPushButton *card = nullptr;
        QPushButton *slips = nullptr;
    };
    static EndPage buildEndPage(const QString &cardCaption, const QString &againLine);
    // The slips of the person's stay through the installed hook; the person becomes the current one.
    void openSlips(const QString &rc1, const QString &rc2, const QString &druhPob);

    void finishRequested() override;
    void cancelRequested() override;
    void helpRequested() override;

private:
    void updateClearButton(int index);

    QSet<const QWidget *> m_notClearable;
};
