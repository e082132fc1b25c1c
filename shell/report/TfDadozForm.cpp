/*
 * Shows a small fixed dialog with the template name and the print buttons, and forwards each
 * button to the Sestava it was given. run() is the entry point: with edit rights it shows the
 * dialog modally, otherwise it previews at once without one. Preview and edit go through
 * reportErrors, so a ReportError becomes an error box while the dialog is open. A static busy flag
 * shared by all instances stops one action from starting while another is still running.
 */
#include "TfDadozForm.h"

#include "DialogService.h"
#include "ModalRunner.h"
#include "PredlohaTlacidla.h"
#include "ReportError.h"
#include "Sestava.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// One flag for all instances, so an action in any of these dialogs blocks the others.
bool TfDadozForm::s_busy = false;

namespace {
struct BusyFlag
{
    explicit BusyFlag(bool &flag) : flag(flag) { flag = true; }
    ~BusyFlag() { flag = false; }
    bool &flag;
};
} // namespace

TfDadozForm::TfDadozForm(Sestava &sestava, const PrintRights &rights, QWidget *owner)
    : QDialog(owner), m_sestava(sestava), m_rights(rights)
{
    buildUi();
}

void TfDadozForm::buildUi()
{
    setFixedSize(374, 72);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    PanelPredloha = new QLabel(this);
    PanelPredloha->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelPredloha->setAlignment(Qt::AlignCenter);
    PanelPredloha->setFixedHeight(24);

    PanelPodTlacitka = new QWidget(this);
    const PredlohaTlacidla t = PredlohaTlacidla::vytvor(PanelPodTlacitka);
    btnSablona = t.btnSablona;
    PopupMenuBtn = t.PopupMenuBtn;
    mnuUpravaSablony = t.mnuUpravaSablony;
    mnuOriginal = t.mnuOriginal;
    btnPreview = t.btnPreview;

    auto *buttons = new QHBoxLayout(PanelPodTlacitka);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(btnSablona);
    buttons->addStretch();
    buttons->addWidget(btnPreview);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(6);
    main->addWidget(PanelPredloha);
    main->addWidget(PanelPodTlacitka);

    // The tool button's own click and its first menu action both lead to template editing.
    connect(btnPreview, &QPushButton::clicked, this, [this] { reportErrors(&TfDadozForm::btnPreviewClick); });
    connect(btnSablona, &QToolButton::clicked, this, [this] { reportErrors(&TfDadozForm::mnuUpravaSablonyClick); });
    connect(mnuUpravaSablony, &QAction::triggered, this, [this] { reportErrors(&TfDadozForm::mnuUpravaSablonyClick); });
    connect(mnuOriginal, &QAction::triggered, this, &TfDadozForm::mnuOriginalClick);
}

void TfDadozForm::showEvent(QShowEvent *event)
{
    // The rights are rechecked on each show, and the shared busy flag is cleared so that a flag
    // left set cannot block the new dialog.
    PanelPredloha->setText(m_sestava.ReportName);
    btnSablona->setEnabled(m_rights.editAllowed());
    s_busy = false;
    QDialog::showEvent(event);
}

void TfDadozForm::reportErrors(void (TfDadozForm::*action)())
{
    // Shown in the dialog, an error of the report layer ends in an error box here.
    try {
        (this->*action)();
    } catch (const ReportError &e) {
        DialogService::instance().error(this, windowTitle(), e.message());
    }
}

void TfDadozForm::btnPreviewClick()
{
    if (s_busy)
        return;
    // Sestava keeps its own busy flag as well; this one also covers the editing and restore
    // actions of the dialog.
    BusyFlag busy(s_busy);
    m_sestava.PreviewWhere(this);
}

void TfDadozForm::mnuUpravaSablonyClick()
{
    // The rights are checked here too because the method is public and may be called without the
    // button.
    if (s_busy || !m_rights.editAllowed())
        return;
    BusyFlag busy(s_busy);
    m_sestava.EditWhere(this);
}

void TfDadozForm::mnuOriginalClick()
{
    if (s_busy || !m_rights.editAllowed())
        return;
    BusyFlag busy(s_busy);
    m_sestava.ObnovaSestava(this);
}

void TfDadozForm::run(Sestava &sestava, const PrintRights &rights, const QString &caption, QWidget *owner,
                      const std::function<void(QWidget *)> &position)
{
    TfDadozForm form(sestava, rights, owner);
    if (position)
        position(&form);
    form.setWindowTitle(caption);
    // Without edit rights no dialog is shown; the preview runs outside reportErrors, so a
    // ReportError reaches the caller of run().
    if (rights.editAllowed())
        ModalRunner::exec(&form);
    else
        form.btnPreviewClick();
}
