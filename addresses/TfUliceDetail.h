#pragma once

#include "CodeEditDialog.h"

class QCheckBox;
class QGroupBox;
class TAComboBox;

// A street or square: its four-digit code, name, type, the part of the municipality it belongs
// to with the flag that it lies in that part only, and its name in the language of a national
// minority when the office keeps such names.
class TfUliceDetail : public CodeEditDialog
{
    Q_OBJECT
public:
    explicit TfUliceDetail(QWidget *parent = nullptr);

    QString IdCObce;     // the chosen part
    QString Cast_obce;

    QGroupBox *GroupUlica;
    TAEdit *EditDadozId;
    TAEdit *EditDadozNazov;
    TAComboBox *AComboBoxTyp;
    QGroupBox *GroupCastObce;
    TAComboBox *AComboBoxCObce;
    QGroupBox *GroupMensiny;
    TAEdit *EditDadozNazovMen;
    QCheckBox *CheckBoxLenACO;

    // The part chosen in the list: selects the last empty item when the list has items and
    // no text; false with "Zadajte časť obce" when nothing is chosen.
    bool TestCObce();
    // Looks the chosen part up by its name into IdCObce and Cast_obce.
    bool SetIdCObce();

protected:
    TAEdit *codeEdit() const override { return EditDadozId; }
    TAEdit *nameEdit() const override { return EditDadozNazov; }
    void prepareShow() override;
    bool checkFields() override;
    bool InsertOrUpdate() override;

private:
    void buildUi();
    bool checkCode(QString &code, QString &message) const;
    bool checkName(QString &name, QString &message) const;
};
