#pragma once

#include "ListFormDialog.h"

class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class QToolButton;
class TAComboBox;
class TfrDatum;

// "Evidencia o vydaných hlasovacích preukazoch": the issued voting certificates, all of them or
// those of the current or of another election, with ticks kept across sorting and filtering.
class TfVPreukazGrid : public ListFormDialog
{
    Q_OBJECT
public:
    explicit TfVPreukazGrid(QWidget *parent = nullptr);

    // The main menu's command "Hlasovacie preukazy".
    static void showFromMenu(QAction *reopenItem = nullptr);

    QToolButton *btnSelectAll;
    QToolButton *btnInvSelection;
    QToolButton *btnUnselectAll;
    QRadioButton *rbAll;
    QRadioButton *rbCurrent;
    QRadioButton *rbOther;
    TAComboBox *AComboBoxDruhVolieb;
    TfrDatum *frDatumVolby;
    TAComboBox *AComboBoxDatumy;
    QAction *mnuEdit;
    QAction *mnuInsert;
    QAction *mnuDelete;
    QMenu *mnuPrint;
    QAction *mnuTlacZoznam;
    QAction *mnuTlacZiadost;
    QAction *mnuTlacPreukaz;

    int rbIndex_Current = 0;     // kind of the current election
    QString Datum_Current;       // its date text

    void rbClick();
    void AComboBoxDruhVoliebChange();
    void AComboBoxChange();
    void frDatumVolbyEditDadozDatumExit();
    void mnuDeleteClick();
    void mnuEditClick();
    void mnuInsertClick();
    void mnuTlacZoznamClick();
    // The application or the certificate for the ticked rows (else the current one), in grid order.
    void tlacPreukazy(bool preukaz);

    // The filter's condition for the shown mode, kind and date(s), with its bound values.
    QString filterCondition(QVariantMap &bindings) const;

    // The record editor, set where it is built; a test may replace the wizard.
    static std::function<bool(TfVPreukazGrid *grid, int row)> openEditor;
    static std::function<void(TfVPreukazGrid *grid, int kindChoice, const QString &date)> openWizard;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpMode();
    void fillCurrent();
    void applyFilter();
    void updateMenus();
    void prepare();
    QList<QVariantList> keysOf(const QList<int> &rows) const;
    // The print table filled with the certificates of the keys, in their order.
    bool naplnTemp(const QList<QVariantList> &keys);

    int m_enteredIndex = -1;
    QString m_enteredDate;
    bool m_inSwitch = false;
    bool m_started = false;
    QWidget *m_roundPanel = nullptr;
};

namespace VPreukazRegister {
// The remembered other election and round live while the program runs.
struct Remembered
{
    int kindIndex = -1;
    QString date;
    int round = -1;
};
Remembered &remembered();
// The wizard's kind choice for an election kind: 1 -> 0, 4 -> 1, 5 -> 2, 6 -> 3, else -1.
int wizardChoice(int kind);
}
