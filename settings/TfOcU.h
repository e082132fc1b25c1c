#pragma once

#include "SaveCloseDialog.h"

#include <QString>

class QPushButton;
class TfrAdresa;

// "Obecný úrad" / "Mestský úrad": the address of the municipal office, picked from the address
// list in the address frame and stored as OcU.IdAdresa, from which prints take it.
class TfOcU : public SaveCloseDialog
{
    Q_OBJECT
public:
    explicit TfOcU(QWidget *parent = nullptr);

    // F1 opens the help page of this keyword (the same page for a town's office).
    static QString helpKeyword() { return QStringLiteral("Obecný úrad"); }

    QPushButton *btnUloz;
    QPushButton *btnKoniec;
    TfrAdresa *frAdresa1;

    // Set by the opener.
    qint32 IdAdresa_OcU = 0;
    QString IdCObce_OcU, Cast_obce_OcU;
    QString IdUlica_OcU, Ulica_OcU;
    // The version of the office record OcU the form was filled with (RowVersion): the save is
    // refused when another user changed the record since.
    QString RowVer;

    // Fills the frame with the office's address from the data module's parameters (read them
    // first with GetObecSpolParams), with their version.
    void fillFromDataModule();

protected:
    void showEvent(QShowEvent *event) override;
    bool saveRecord() override;

private:
    void fillLists();
    // The clerk's "read again" after a refused save.
    void reload();

    int m_comboEntry = -1;
};

// The dialog as the main menu opens it: parameters re-read, caption by the statute, the frame
// filled with the office's current address. The caller shows it and frees it.
TfOcU *CreateObecnyUrad(QWidget *owner);
// The main menu's "Parametre" → office address: opens the dialog modally.
void ShowObecnyUrad(QWidget *owner);
