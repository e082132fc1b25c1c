#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// The base of the overview and statistics forms without a list: the template panel, "&Predloha"
// with "Upraviť predlohu" and "Obnoviť z originálu", "&Tlačivo /ukážka/" and the busy flag that
// keeps their actions apart. A form builds its controls, then adds the panel and the buttons,
// and prepares its report in PripravSestavu.
class TlacFormular : public QDialog
{
    Q_OBJECT
public:
    QLabel *PanelPredloha = nullptr;
    QToolButton *btnSablona = nullptr;
    QMenu *PopupMenuBtn = nullptr;
    QAction *mnuUpravaSablony = nullptr;
    QAction *mnuOriginal = nullptr;
    QPushButton *btnPreview = nullptr;

    void btnPreviewClick();
    void mnuUpravaSablonyClick();
    void mnuOriginalClick();
    bool isBusy() const { return m_busy; }

protected:
    explicit TlacFormular(QWidget *parent);
    // The template panel and the button row below the form's controls.
    void pridajTlacidla(QBoxLayout *layout);
    // Parameters and data of the report; false stops the action.
    virtual bool PripravSestavu() = 0;
    virtual void FormShow() {}
    virtual void FormClose() {}
    // After a preview or a template edit (the form lets go of data it does not keep).
    virtual void poTlaci();
    // Runs an action under the busy flag.
    void akcia(const std::function<void()> &action);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool m_busy = false;
    bool m_shown = false;
};

class QGroupBox;
class QRadioButton;

// The residence choice of the lists: "Trvalý alebo prechodný pobyt", "Trvalý pobyt",
// "Prechodný pobyt" (the setting's values 0, 1, 2).
struct PobytVolba
{
    QGroupBox *box = nullptr;
    QRadioButton *rbTPaPP = nullptr;
    QRadioButton *rbTP = nullptr;
    QRadioButton *rbPP = nullptr;

    static PobytVolba vytvor(QWidget *parent, const QString &title);
    int value() const;            // 0, 1, 2
    void setValue(int setting);   // 1, 2, anything else
};
