/*
 * Serves as the shared base of the event wizards. The constructor adds the clear button and header
 * picture and ties the button's visibility to page changes through a set of pages marked not
 * clearable. writeEvent() is the single write path: it sets the current person in fDM, logs, runs
 * the call and then either completes the log or shows the error. buildEndPage() and openSlips()
 * give the wizards their closing page and slip prints.
 */
#include "EventWizard.h"

#include "DbError.h"
#include "DialogService.h"
#include "EventsWiring.h"
#include "HelpPages.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrRichEditButtons.h"
#include "WizardPictures.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EventWizard::EventWizard(QWidget *parent) : WizardBase(parent)
{
    setButtonCaption(CancelButton, tr("&Prerušiť"));
    setButtonCaption(HelpButton, tr("&Pomoc"));
    // Auto-default is off so Enter on a page never clears it, and the tab-only focus policy keeps
    // a click from pulling focus out of the page's edits.
    btnVyprazdni = new QPushButton(tr("&Vyčistiť polia"), this);
    btnVyprazdni->setObjectName(QStringLiteral("btnVyprazdni"));
    btnVyprazdni->setAutoDefault(false);
    btnVyprazdni->setFocusPolicy(Qt::TabFocus);
    addButtonRowWidget(btnVyprazdni);
    Obrazok = new TfrWizardObrazok;
    setHeaderPicture(Obrazok);
    // The clear acts on whichever page is current at the moment of the click, and each page change
    // re-decides whether the button shows.
    connect(btnVyprazdni, &QPushButton::clicked, this, [this] { clearPage(currentIndex()); });
    connect(this, &WizardBase::pageChanged, this, &EventWizard::updateClearButton);
}

void EventWizard::setPageClearable(int index, bool clearable)
{
    // The mark is keyed by the page widget; an index with no page leaves the set unchanged.
    if (QWidget *page = pageWidget(index)) {
        if (clearable)
            m_notClearable.remove(page);
        else
            m_notClearable.insert(page);
    }
    // pageChanged does not fire for the page already shown, so the button is updated here
    // directly.
    if (index == currentIndex())
        updateClearButton(index);
}

bool EventWizard::isPageClearable(int index) const
{
    const QWidget *page = pageWidget(index);
    // A missing page or the welcome page is never clearable, whatever the set says.
    return page && !isWelcomePage(index) && !m_notClearable.contains(page);
}

void EventWizard::updateClearButton(int index)
{
    btnVyprazdni->setVisible(isPageClearable(index));
}

void EventWizard::useRichEditButtons(TfrRichEditButtons *frame)
{
    frame->installItalicShortcut(this);
}

void EventWizard::finishRequested()
{
    done(Closed);
}

void EventWizard::cancelRequested()
{
    // The wizard closes only when the confirmation returns true; otherwise it stays open.
    if (ZqFunctions::ZatvoritSprievodcu(this))
        reject();
}

void EventWizard::helpRequested()
{
    HelpPages::openKeyword(HelpKeyword, this);
}

bool EventWizard::writeEvent(const EventWrite &write)
{
    // The person is set first and stays set even when the write fails; Current_IdAdr keeps its
    // earlier value when idAdr is empty.
    fDM->Current_RC1 = write.rc1;
    fDM->Current_RC2 = write.rc2;
    if (write.idAdr)
        fDM->Current_IdAdr = *write.idAdr;
    // The cursor is restored by its destructor on every return path.
    WaitCursor cursor;
    if (MainForm)
        MainForm->ListBoxLogAdd(write.logText);
    QString failure;
    // DbException is caught first so it gets its database wording. Other std::exception failures
    // get the "[Chyba]: " prefix, and anything not derived from std::exception propagates.
    try {
        write.call(fDM->RAConnection());
    } catch (const DbException &e) {
        failure = ZqFunctions::writeErrorText(e);
    } catch (const std::exception &e) {
        failure = QStringLiteral("[Chyba]: ") + QString::fromUtf8(e.what());
    }
    if (failure.isEmpty()) {
        if (MainForm) {
            MainForm->ListBoxLogUpdLast(write.logText + QStringLiteral("[OK]"));
            if (write.refreshCounts)
                MainForm->VypisPocetTPP();
        }
        return true;
    }
    // The cursor is restored before the error box so the box is not shown under the wait cursor.
    cursor.restore();
    DialogService::instance().error(this, windowTitle(), failure);
    if (MainForm)
        MainForm->ListBoxLogUpdLast(write.logText + failure);
    return false;
}

EventWizard::EndPage EventWizard::buildEndPage(const QString &cardCaption, const QString &againLine)
{
    EndPage end;
    end.page = new QWidget;
    auto *layout = new QVBoxLayout(end.page);
    end.result = new QLabel(end.page);
    end.result->setWordWrap(true);
    QFont bold = end.result->font();
    bold.setBold(true);
    end.result->setFont(bold);
    end.card = new QPushButton(cardCaption, end.page);
    end.slips = new QPushButton(tr("Tlačivá"), end.page);
    auto *buttons = new QHBoxLayout;
    // Auto-default is off on both buttons so Enter on the end page does not press them.
    for (QPushButton *b : {end.card, end.slips}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addWidget(end.result);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    layout->addStretch(1);
    layout->addWidget(new QLabel(tr("Stlačením tlačidla „Dokončiť“ sprievodcu zatvoríte."), end.page));
    layout->addWidget(new QLabel(againLine, end.page));
    return end;
}

void EventWizard::openSlips(const QString &rc1, const QString &rc2, const QString &druhPob)
{
    // The current person is set even when no slip hook is installed; an empty hook opens nothing.
    fDM->Current_RC1 = rc1;
    fDM->Current_RC2 = rc2;
    if (const auto &open = EventsWiring::hooks().slipPrints)
        open(this, rc1, rc2, druhPob);
}
