#pragma once

#include "SaveCloseDialog.h"

#include <QString>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TEditDadoz;
class TfrDatum;
class TfrHodiny;

// The election or referendum the office prepares: its kind, the date and opening hour of the
// first round, for a presidential election the second round, and whether the flat numbers are
// printed. The values live in the main window's fields (which Lindar.ini keeps); the form reads
// them when it opens and writes them back on saving, nothing else.
class TfVolbyParam : public SaveCloseDialog
{
    Q_OBJECT
public:
    explicit TfVolbyParam(QWidget *parent = nullptr);

    // The main menu's command "Parametre volieb, referenda".
    static void showFromMenu(QAction *reopenItem = nullptr);

    QRadioButton *rbParlament;
    QRadioButton *rbKomunal;
    QRadioButton *rbVUC;
    QRadioButton *rbPrezident;
    QRadioButton *rbEP;
    QRadioButton *rbReferendum;
    QRadioButton *rbMRef;
    QLabel *PanelHlavicka;
    QWidget *PanelDatum;
    TfrDatum *frDatumVolby;
    TfrHodiny *frHodiny1k;
    QStackedWidget *NoteBookVolby;
    QCheckBox *CheckBoxVUCDruheKolo;
    QFrame *BevelVUC;
    QLabel *LabelPrezident;
    TfrDatum *frDatum2k;
    TfrHodiny *frHodiny2k;
    QCheckBox *CheckBoxPrezidentDruheKolo;
    QGroupBox *PanelPodRbOznam;
    QRadioButton *rbOznamDom;
    QRadioButton *rbOznamMeno;
    QCheckBox *CheckBox_Byt;
    QPushButton *btnUlozit;
    QPushButton *btnKoniec;

    // The kind checked (1-7), 0 when none.
    int druh() const;
    void FormShow();
    void RecordTest(bool &CanClose);

protected:
    bool saveRecord() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void kindClicked(QRadioButton *button);
    void boxClicked(QCheckBox *box);
    void noticeClicked(QRadioButton *button);
    void showKindPanels();
    void rememberOnEntry(TEditDadoz *edit);
    void Datum2kEnter();
    void Hodiny1kEnter();
    void Hodiny2kEnter();
    void Save();

    QButtonGroup *m_kinds;
    QList<QRadioButton *> m_kindButtons;
    QString m_enterText;
    bool m_shown = false;
    bool m_loading = false;
};
