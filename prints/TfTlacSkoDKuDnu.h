#pragma once

#include "TlacFormular.h"

class QAction;
class QPushButton;
class TAComboBox;
class TfrDatum;

// The children of compulsory school age who lived in the municipality on a day, each with the
// school of the attendance record valid that day (or why there is none); printed or exported.
// The caller sets the caption, the date label and the template panel.
class TfTlacSkoDKuDnu : public TlacFormular
{
    Q_OBJECT
public:
    explicit TfTlacSkoDKuDnu(QWidget *parent = nullptr);
    // From the main menu: "Evidencia povinnej školskej dochádzky" with "REPORT\ziaci.pts".
    static void showFromMenu(QAction *reopenItem = nullptr);
    void nastavZMenu();

    TfrDatum *frDatum = nullptr;
    TAComboBox *AComboBoxTriedenie = nullptr;   // "Zoznam triediť podľa"
    TAComboBox *AComboBoxSortType = nullptr;    // "Ako": "Zostupne" (ascending), "Vzostupne" (descending)
    QPushButton *btnExport = nullptr;           // "&Export údajov"

    bool PripravSestavu() override;
    void btnExportClick();

protected:
    void FormShow() override;
    void FormClose() override;
};
