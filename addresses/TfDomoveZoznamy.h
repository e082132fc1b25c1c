#pragma once

#include <QDialog>

class AddressFilterFrame;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TAComboBox;
class TAEdit;

// "Domové zoznamy": the residents (permanent and temporary residence) of the chosen houses,
// grouped and ordered by address, printed through the report object. The address list and the
// residents list preset the part, street and edits; the main menu opens it without presets.
class TfDomoveZoznamy : public QDialog
{
    Q_OBJECT
public:
    explicit TfDomoveZoznamy(QWidget *parent = nullptr);

    // The main menu's command: the form without presets, through TMainForm::ShowForm.
    static void showFromMenu(QAction *reopenItem = nullptr);

    // Presets, set by the caller before the form is shown.
    QString Cast_obce;
    QString IdCObce;
    QString Ulica;
    QString IdUlica;

    AddressFilterFrame *GroupFilter;
    // The filter's edits under the names callers fill.
    TAEdit *EditDadozCisDomu_Od;
    TAEdit *EditDadozCisDomu_Do;
    TAEdit *EditDadozCisOrien_Od;
    TAEdit *EditDadozCisOrien_Do;
    TAEdit *EditDadozCisByt;
    TAEdit *EditDadozKUId;

    QLabel *PanelPredloha;
    QPushButton *btnPreview;
    QToolButton *btnSablona;
    QMenu *PopupMenuBtn;
    QAction *mnuUpravaSablony;
    QAction *mnuOriginal;

    void FormShow();
    void btnPreviewClick();
    void mnuUpravaSablonyClick();
    void mnuOriginalClick();
    // Prepares the report object (template, standard parameters, the filtered rows); false when
    // a check or the query failed, after its message.
    bool prepare();
    // The statement of the last preparation.
    QString statement() const { return m_statement; }
    // The print's statement over the given conditions, in the order of the house lists.
    static QString statementFor(const QStringList &conditions);

protected:
    void showEvent(QShowEvent *event) override;

private:
    template <class Action> void guarded(Action action);

    bool m_shown = false;
    bool m_busy = false;
    QString m_statement;
};
