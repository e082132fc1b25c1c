#pragma once

#include "CodeEditDialog.h"

class QCheckBox;
class QLabel;
class QStackedWidget;
class TAComboBox;

// One district rule: its sequence number, what it is defined by (a part of the municipality
// with house numbers, a street with orientation numbers, or a street with house numbers), the
// range with its parities, and the district it assigns. Saving is one MERGE keyed by the
// sequence number the editor was opened with, so a changed number renumbers the rule.
class TfOkrskyDefDet : public CodeEditDialog
{
    Q_OBJECT
public:
    explicit TfOkrskyDefDet(QWidget *parent = nullptr);

    // Set by the list before the editor is shown; all empty for a new rule.
    QString PC_Prav;
    QString IdCObce, Cast_obce;
    QString IdUlica, Ulica_Nazov;

    TAEdit *EditPc;
    TAComboBox *AComboBoxIdentUl;
    QLabel *LabelCObceUl;
    QStackedWidget *NoteBookCObceUl;
    TAComboBox *AComboBoxCObce;
    TAComboBox *AComboBoxUlica;
    QLabel *LabelCisla;
    TAEdit *EditOd;
    TAEdit *EditDo;
    QCheckBox *CheckBoxP;
    QCheckBox *CheckBoxN;
    TAEdit *EditOkrsok;

    // The largest sequence number plus 1, two digits ("01" for an empty table).
    static QString nextPc();

protected:
    TAEdit *codeEdit() const override { return EditPc; }
    TAEdit *nameEdit() const override { return EditOkrsok; }
    void showEvent(QShowEvent *event) override;
    void prepareShow() override;
    bool checkFields() override;
    bool InsertOrUpdate() override;

private:
    void buildUi();
    void kindChanged();
    bool checkPc(QString &text, QString &message) const;
    bool checkRange(QString &text, QString &message) const;
    static bool checkOkrsok(QString &text, QString &message);
    bool findPlace(TAComboBox *combo, const QString &sql, const QString &missing, QString &id);
    bool checkEdit(TAEdit *edit, const std::function<bool(QString &, QString &)> &check);
};
