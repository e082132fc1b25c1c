#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class TAComboBox;
class TEditDadoz;

// Prints the voting certificates its caller has put into the print table (VPreukazTemp), one
// form per row: the certificate itself (bPreukaz) or the voter's application, with or without a
// proxy authorisation, or the authorisation alone. The clerk who issues certificates and the
// template last chosen for them are kept in [Volby] of Lindar.ini.
class TfVPreukazPrint : public QDialog
{
    Q_OBJECT
public:
    explicit TfVPreukazPrint(QWidget *parent = nullptr);

    // The callers' protocol: the print table is filled; the dialog is placed, captioned by the
    // kind of print and shown; the caller drops the table afterwards.
    static void otvor(QWidget *owner, bool preukaz);

    bool bPreukaz = false;   // set before the dialog is shown
    int Preukaz_Men = 0;     // the saved template choice of the certificate print

    TAComboBox *AComboBoxPredloha;
    QWidget *PanelPodPreukazVydal;
    TEditDadoz *EditDadozMeno;
    QLabel *PanelPredloha;
    QToolButton *btnSablona;
    QAction *mnuUpravaSablony;
    QAction *mnuOriginal;
    QPushButton *btnPreview;

    // The templates offered for the kind of print (certificate: the minority one only when the
    // municipality has minority names).
    static QStringList templates(bool preukaz, bool mensiny);
    // The rows of the print table in the order they were put in, with the column Adresa: the
    // street (else the part of the municipality) and the house and orientation numbers as printed.
    static QString dataSql();
    QString templatePath() const;
    // Report set-up: template, data (the print table) and parameters 1-2, for the certificate 3-4.
    void priprav();
    void btnPreviewClick();
    void mnuUpravaSablonyClick();
    void mnuOriginalClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void AComboBoxPredlohaChange();

    bool Bezim = false;
};
