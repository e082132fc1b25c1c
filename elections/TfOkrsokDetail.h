#pragma once

#include "CodeEditDialog.h"

class QGroupBox;
class QLabel;
class QWidget;
class TfrAdresa;

// One electoral district: its number, the name of its polling station (also in the minority
// language where the municipality has one) and the station's address, which must be an address
// of the municipality. Saving is one MERGE keyed by the number the form was opened with, so a
// changed number renumbers the district.
class TfOkrsokDetail : public CodeEditDialog
{
    Q_OBJECT
public:
    explicit TfOkrsokDetail(QWidget *parent = nullptr);

    // Set by the list before the form is shown; empty and 0 for a new district.
    QString Okrsok_Cislo;
    qint32 IdAdresa_TP = 0;
    QString IdCObce_TP, Cast_obce_TP;
    QString IdUlica_TP, Ulica_TP;

    QWidget *PanelOkrsok;
    TAEdit *EditDadozOkrsok;
    QGroupBox *GroupBoxVolM;
    TAEdit *EditDadozNazVolM;
    QLabel *LabelNazVolMMen;
    TAEdit *EditDadozNazVolMMen;
    TfrAdresa *frAdresa1;

    // The largest district number plus 1 (1 for an empty table).
    static int nextOkrsok();

protected:
    TAEdit *codeEdit() const override { return EditDadozOkrsok; }
    TAEdit *nameEdit() const override { return EditDadozNazVolM; }
    void prepareShow() override;
    bool checkFields() override;
    bool InsertOrUpdate() override;

private:
    void buildUi();
    bool checkOkrsok(QString &text, QString &message) const;
    static bool checkName(QString &text, QString &message);
};
