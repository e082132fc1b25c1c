#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
class Sestava;

// Whether template editing is offered: the main window's switch and the user's edit right.
struct PrintRights
{
    bool predlohy = false;      // TMainForm.Predlohy (Lindar.ini [Params] Predlohy)
    bool userIsPower = false;   // TMainForm.User_isPower
    bool editAllowed() const { return predlohy && userIsPower; }
};

// The generic print dialog over a prepared report: preview, template editing and restore.
// Callers go through run(), which shows the dialog only to a user who may edit templates.
class TfDadozForm : public QDialog
{
    Q_OBJECT
public:
    TfDadozForm(Sestava &sestava, const PrintRights &rights, QWidget *owner = nullptr);

    // The caller protocol: the dialog when templates may be edited, else the preview at once;
    // position places the dialog before it is shown. Errors of the report layer reach the
    // caller as ReportError.
    static void run(Sestava &sestava, const PrintRights &rights, const QString &caption, QWidget *owner,
                    const std::function<void(QWidget *)> &position = {});

    void btnPreviewClick();         // throws ReportError
    void mnuUpravaSablonyClick();   // throws ReportError
    void mnuOriginalClick();
    static bool busy() { return s_busy; }

    QLabel *PanelPredloha = nullptr;
    QWidget *PanelPodTlacitka = nullptr;
    QToolButton *btnSablona = nullptr;
    QPushButton *btnPreview = nullptr;
    QMenu *PopupMenuBtn = nullptr;
    QAction *mnuUpravaSablony = nullptr;
    QAction *mnuOriginal = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void reportErrors(void (TfDadozForm::*action)());

    Sestava &m_sestava;
    PrintRights m_rights;
    static bool s_busy;   // one for the whole program
};
