#pragma once

#include <QDialog>
#include <QVariantMap>

#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QToolButton;
class GridModel;
class ReportData;
class TAComboBox;

// "Tlač zoznamu voličov": the printed list of the voters of one electoral district for the
// prepared election (the main window's Druh_Volieb and Datum_Volieb), or its blank form. The
// options come from and go back to the main window's ZoznVol_* fields.
class TfZoznamVolicov : public QDialog
{
    Q_OBJECT
public:
    explicit TfZoznamVolicov(QWidget *parent = nullptr);
    ~TfZoznamVolicov() override;

    // The main menu's command "Zoznam voličov".
    static void showFromMenu(QAction *reopenItem = nullptr);

    QLabel *PanelHlavicka;
    QGroupBox *GroupBoxSort;
    TAComboBox *AComboBoxSort;
    QGroupBox *GroupBoxOkrsok;
    TAComboBox *AComboBoxOkrsok;
    QGroupBox *GroupBoxPrekazka;
    QCheckBox *chkNesvojpr;
    QCheckBox *chkTrest;
    QGroupBox *GroupBoxPreukaz;
    QCheckBox *chkPreukaz;
    QGroupBox *GroupBoxZoznam;
    QCheckBox *chkZoznam;
    QCheckBox *chkPodpis;
    QLabel *LabelOrient;
    QRadioButton *rbVyska;
    QRadioButton *rbSirka;
    QLabel *PanelPredloha;
    QToolButton *btnPreview;
    QMenu *PopupMenuPreview;
    QAction *mnuZoznam;
    QAction *mnuPrazdnyZoznam;
    QToolButton *btnSablona;
    QAction *mnuUpravaSablony;
    QAction *mnuOriginal;

    // The orientation last chosen for the signature layout.
    bool bVyska = false;
    bool bSirka = true;

    void FormShow();
    void FormClose();
    void AComboBoxSortChange();
    void chkZoznamClick();
    void chkPodpisClick();
    void rbClick();
    void mnuZoznamClick();
    void mnuPrazdnyZoznamClick();
    void btnPreviewClick();
    void mnuUpravaSablonyClick();
    void mnuOriginalClick();
    // Prepares the report object; Stop when nothing may be printed.
    void SetfDMSestava(bool &Stop);

    // The three lines of the list's statement (SELECT, WHERE, ORDER BY) and their bound values.
    QStringList sqlLines() const;
    QVariantMap sqlValues() const;
    bool closeRequested() const { return m_close; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void updateTemplate();
    void updateButtons();
    std::shared_ptr<ReportData> openRows(const QStringList &lines);

    // The list's rows, read by pages while the report is laid out.
    std::unique_ptr<GridModel> m_rows;
    int m_druh = 0;
    bool m_close = false;
    bool m_busy = false;
    bool m_shown = false;
    bool m_closed = false;
};
