#pragma once

#include "CodeEditDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;

// A part of the municipality: its four-digit code, name, order in sorted address lists, cadastral
// area (picked from the municipality's areas) with the flag that the part lies in that area only,
// and its name in the language of a national minority when the office keeps such names.
class TfCastiObceDetail : public CodeEditDialog
{
    Q_OBJECT
public:
    explicit TfCastiObceDetail(QWidget *parent = nullptr);

    QGroupBox *PanelDetail;
    TAEdit *EditDadozId;
    TAEdit *EditDadozNazov;
    TAEdit *EditDadozTr;
    TAEdit *EditDadozKUId;
    TAEdit *EditDadozKUNaz;
    QCheckBox *chkLenAKU;
    QGroupBox *PanelMensiny;
    TAEdit *EditDadozNazovMen;

    // The cadastral-area button: the municipality's areas to pick from.
    void EditDadozKUIdButtonClick();

    // The save: one MERGE keyed by :ParOrig with the values :IdCObce, :NazCObce, :TrPor, :cKU,
    // :LenAKU and :NazCObceMen, guarded by the version :row_ver; with keepMinorityName an
    // existing part keeps its minority name.
    static QString mergeStatement(bool keepMinorityName);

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
    static bool checkOrder(QString &order, QString &message);
    bool checkArea(QString &code, QString &message);
};
