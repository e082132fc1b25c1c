#pragma once

#include "VOznameniaSettings.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TAComboBox;
class TAEdit;
class TfrSMDBGrid;

// "Tlač volebných oznámení": one voter per household (the oldest of each address and flat) of
// the prepared election, taken into a table of the form's own connection when the form opens;
// the clerk filters, sorts, finds and ticks the households and prints their notices (state
// language or a minority language, onto the pre-printed sheet or plain paper with the sheet's
// picture, with the stamp and the signature) or a copy of the shown list.
class TfVOznamenia : public QDialog
{
    Q_OBJECT
public:
    explicit TfVOznamenia(QWidget *parent = nullptr);
    ~TfVOznamenia() override;

    // The main menu's command "Volebné oznámenia".
    static void showFromMenu(QAction *reopenItem = nullptr);

    // Households.
    TfrSMDBGrid *frSMDBGrid1;
    QToolButton *btnKarta;
    QToolButton *btnVybratVsetko;
    QToolButton *btnInverzne;
    QToolButton *btnZrusitVyber;
    QToolButton *btnPrisposobenie;
    QLabel *LabelFind;
    TAEdit *EditFind;
    TAComboBox *AComboBoxFilter;
    QStackedWidget *NotebookFilter;
    TAComboBox *AComboBoxCObce;
    TAComboBox *AComboBoxUlica;
    TAComboBox *AComboBoxOkrsok;
    // Print.
    TAComboBox *AComboBoxTlacivo;
    QRadioButton *rbOriginalTlacivo;
    QRadioButton *rbCistyPapier;
    QPushButton *btnPozadie;
    QLabel *PanelRepNazov;
    QPushButton *btnPeciatka;
    QCheckBox *chkPeciatka;
    QPushButton *btnPodpis;
    QCheckBox *chkPodpis;
    QToolButton *btnSablona;
    QAction *mnuUpravaSablony;
    QAction *mnuOriginal;
    QPushButton *btnPreview;

    QString Triedit;     // the sort key list
    int TrieditId = 0;   // the sort column
    int SortType = 1;    // 1 ascending, 2 descending

    void FormShow();
    void FormClose();
    void UkazQuery();
    void titleClick(int column);
    void filterChange();
    void applyFilter();
    void otvorKartu();
    void findTextChanged(const QString &text);
    void focusFind();
    void updateFooter();

    void tlacivoChange();
    void rbClick();
    void zvolPredlohu();
    void testObrazky();
    void btnPeciatkaClick();
    void btnPodpisClick();
    void btnPozadieClick();
    // Prepares the report object; Stop when nothing may be printed.
    void Priprav(bool &Stop);
    QStringList parametre() const;
    void btnPreviewClick();
    void mnuUpravaSablonyClick();
    void mnuOriginalClick();

    QSqlDatabase database() const { return m_db; }
    bool closeRequested() const { return m_close; }
    QString pozadiePath() const { return m_pozadie; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildPrintUi(class QBoxLayout *layout);
    void createTables();
    QString flatKey() const;
    QStringList tickedInOrder() const;
    void vycistiTlac();

    int m_druh = 0;
    QString m_connection;
    QSqlDatabase m_db;
    VOznameniaSettings m_settings;
    QString m_pozadie;
    QString m_filterSql;
    QString m_filterText;
    int m_filterIndex = 0;
    bool m_originalMode = true;   // the last mode chosen for the state-language notice
    bool m_close = false;
    bool m_busy = false;
    bool m_shown = false;
    bool m_closed = false;
};
