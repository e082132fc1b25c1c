#pragma once

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QToolButton;
class ReportData;

// "List evidencie súpisných čísiel stavieb": the print of one house's building card, on a blank
// sheet with the form drawn (index 0) or data only for the pre-printed sheet (index 1); the
// choice is kept as Pozadie in [KartaSup] of Lindar.ini. The caller sets the house and shows it;
// without exactly one card the form closes as soon as it is shown.
class TfTlacSupisne : public QDialog
{
    Q_OBJECT
public:
    explicit TfTlacSupisne(QWidget *parent = nullptr);

    QString IdCObce, IdObce;
    int CisDomu = 0;

    QGroupBox *rgKartaSup = nullptr;          // "Výber tlačiva"
    QRadioButton *rbPozadie = nullptr;        // index 0
    QRadioButton *rbBezPozadia = nullptr;     // index 1
    QLabel *PanelPredloha = nullptr;          // the template's name
    QToolButton *btnSablona = nullptr;        // "&Predloha"
    QMenu *PopupMenuBtn = nullptr;
    QAction *mnuUpravaSablony = nullptr;
    QAction *mnuOriginal = nullptr;
    QPushButton *btnPreview = nullptr;        // "&Tlačivo /ukážka/"

    static QString templateName(int index);   // "REPORT\karta_sup_pozadie.pts" or "..._bezpoz.pts"
    int pozadie() const;
    // Reads the card; true when exactly one was found (else the form closes once shown).
    bool UkazQuery();
    void btnPreviewClick();
    void btnSablonaClick();
    void mnuOriginalClick();
    void rgKartaSupClick();
    std::shared_ptr<ReportData> data() const { return m_data; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void prepare();
    template <typename Action> void guarded(Action action);

    std::shared_ptr<ReportData> m_data;
    bool m_shown = false;
    bool m_busy = false;
};
