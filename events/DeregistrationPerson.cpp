/*
 * Drives the person box of a deregistration dialog on a TfrRodicia frame. The constructor relabels
 * the box, locks the name edits and wires both number parts' Tab exits and the application's focus
 * changes. When focus enters the box the current number is remembered. When focus leaves it with a
 * different number, that number goes into fDM's current person fields and onChanged runs. pick
 * fills the number from a residents list and then replays Tab, so the same checks run.
 */
#include "DeregistrationPerson.h"

#include "DialogService.h"
#include "FrameInput.h"
#include "Kontroly.h"
#include "ModalRunner.h"
#include "RegistrationForm.h"
#include "TMainForm.h"
#include "TfTP.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfrRodicia.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>

namespace {

void error(QWidget *at, const QString &message)
{
    ZqFunctions::ZobrazChybu(message, at, QMessageBox::Critical, true);
}

} // namespace

DeregistrationPerson::DeregistrationPerson(TfrRodicia *frame, QWidget *dialog, std::function<void()> onChanged)
    : QObject(dialog), m_frame(frame), m_dialog(dialog), m_onChanged(std::move(onChanged))
{
    frame->GroupBoxOM->setTitle(tr("Občan"));
    frame->LabelRodeny->setText(tr("Rodený(á)"));
    frame->lookUpOnExit = false;
    lockNames();
    // The focus signal covers the whole application, and focusChanged filters it down to moves
    // into or out of the box.
    connect(qApp, &QApplication::focusChanged, this, &DeregistrationPerson::focusChanged);
    // Shift+Tab moves back without a check. The check's return value is dropped here, so a failed
    // check only shows its error.
    connect(frame->EditDadozRC1, &TEditDadoz::tabExit, this, [this](Qt::KeyboardModifiers modifiers) {
        if (!(modifiers & Qt::ShiftModifier))
            rc1TabExit();
    });
    connect(frame->EditDadozRC2, &TEditDadoz::tabExit, this, [this](Qt::KeyboardModifiers modifiers) {
        if (!(modifiers & Qt::ShiftModifier))
            rc2TabExit();
    });
}

void DeregistrationPerson::lockNames()
{
    for (TEditDadoz *e : {m_frame->EditDadozTitulPred, m_frame->EditDadozPriezv, m_frame->EditDadozMeno,
                          m_frame->EditDadozRodeny, m_frame->EditDadozTitulZa})
        FrameInput::setLocked(e, true);
}

QString DeregistrationPerson::rcText() const
{
    // Both parts are trimmed before joining: " 12 " and "34" give "12/34".
    return m_frame->EditDadozRC1->text().trimmed() + QLatin1Char('/') + m_frame->EditDadozRC2->text().trimmed();
}

QString DeregistrationPerson::celeMeno() const
{
    return RegistrationForm::fullName(m_frame);
}

void DeregistrationPerson::remember()
{
    m_groupRC = rcText();
}

void DeregistrationPerson::showNames(const std::optional<Procs::GetObcan::Out> &o)
{
    m_frame->EditDadozPriezv->setText(o ? o->Priezv.trimmed() : QString());
    m_frame->EditDadozMeno->setText(o ? o->Meno.trimmed() : QString());
    m_frame->EditDadozRodeny->setText(o ? o->Rodeny.trimmed() : QString());
    m_frame->EditDadozTitulPred->setText(o ? o->TitulPred.trimmed() : QString());
    m_frame->EditDadozTitulZa->setText(o ? o->TitulZa.trimmed() : QString());
}

void DeregistrationPerson::focusChanged(QWidget *old, QWidget *now)
{
    QGroupBox *group = m_frame->GroupBoxOM;
    // isAncestorOf covers every widget inside the box, so moving between two edits of the box
    // counts neither as entering nor as leaving.
    const bool wasIn = old && group->isAncestorOf(old);
    const bool isIn = now && group->isAncestorOf(now);
    if (!wasIn && isIn) {
        remember();
    } else if (wasIn && !isIn && rcText() != m_groupRC) {
        remember();
        // The current person fields are set before onChanged, so the callback reads the number
        // just left behind.
        fDM->Current_RC1 = m_frame->EditDadozRC1->text().trimmed();
        fDM->Current_RC2 = m_frame->EditDadozRC2->text().trimmed();
        m_onChanged();
    }
}

bool DeregistrationPerson::rc1TabExit()
{
    QString rc1 = m_frame->EditDadozRC1->text().trimmed();
    // KontrolaRC1 may rewrite rc1, and the edit receives the rewritten text only when the check
    // passes.
    const Kontroly::Vysledok v = Kontroly::KontrolaRC1(rc1);
    if (!v.ok) {
        error(m_frame->EditDadozRC1, v.sprava);
        return false;
    }
    m_frame->EditDadozRC1->setText(rc1);
    return true;
}

bool DeregistrationPerson::rc2TabExit()
{
    const Kontroly::Vysledok v = Kontroly::KontrolaRC2(m_frame->EditDadozRC2->text().trimmed());
    if (!v.ok) {
        error(m_frame->EditDadozRC2, v.sprava);
        return false;
    }
    // With either part blank there is nothing to look up, so Tab goes on without an error.
    if (m_frame->EditDadozRC1->text().trimmed().isEmpty() || m_frame->EditDadozRC2->text().trimmed().isEmpty())
        return true;
    return exists();
}

bool DeregistrationPerson::exists()
{
    QSqlQuery q;
    try {
        // RC_Osoby_Exist fills q. A thrown error is shown under the dialog's title, and focus
        // returns to the first part.
        fDM->RC_Osoby_Exist(m_frame->EditDadozRC1->text(), m_frame->EditDadozRC2->text(), q);
    } catch (const std::exception &e) {
        DialogService::instance().error(m_dialog, m_dialog->windowTitle(), ZqFunctions::GetAdsErrorText(e));
        m_frame->EditDadozRC1->setFocus();
        return false;
    }
    // The person exists when the query is active and returns at least one row.
    if (q.isActive() && q.next())
        return true;
    error(m_frame->EditDadozRC1, tr("Rodné číslo %1 nenájdené v tabuľke Osoby").arg(rcText()));
    return false;
}

void DeregistrationPerson::pick(const QString &druhPob, const QString &caption)
{
    TEditDadoz *rc1 = m_frame->EditDadozRC1;
    TEditDadoz *rc2 = m_frame->EditDadozRC2;
    // The typed number goes into fDM's current fields before the list opens. After acceptance,
    // those fields are read back as the chosen number.
    const int result = fDM->Pick([&] {
        fDM->Current_RC1 = rc1->text().trimmed();
        fDM->Current_RC2 = rc2->text().trimmed();
        // The list belongs to the main window when there is one, and otherwise to this dialog.
        TfTP list(MainForm ? static_cast<QWidget *>(MainForm) : m_dialog);
        list.DruhPob = druhPob;
        list.setWindowTitle(caption);
        if (MainForm)
            MainForm->SetPosition(&list);
        return ModalRunner::exec(&list);
    });
    if (result != QDialog::Accepted)
        return;
    rc1->setText(fDM->Current_RC1);
    rc2->setText(fDM->Current_RC2);
    rc1->setFocus(Qt::OtherFocusReason);
    // Focus goes to the first part and one Tab is simulated, so the first part's Tab checks run as
    // if the user had pressed it.
    ZqFunctions::StlacKlavesy(Qt::Key_Tab, 1, rc1);
}
