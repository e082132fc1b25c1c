#pragma once

#include "SaveCloseDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TEditDadoz;

// The picture's information: file, folder and compression, its size in pixels, its resolution and
// the size it prints at. The user may change the width (the height follows the aspect ratio) and
// the resolution (optionally recalculating the pixels); OK hands the values back.
class TObrazokInfoForm : public SaveCloseDialog
{
    Q_OBJECT
public:
    explicit TObrazokInfoForm(QWidget *parent = nullptr);

    QString Subor;       // path relative to the installation root
    int HorzDPI = 0;
    int Sirka = 0;
    int Vyska = 0;
    QString Kompresia;

    QLineEdit *EditDadozNazov;
    QLineEdit *EditDadozPriecinok;
    QLineEdit *EditDadozKompresia;
    TEditDadoz *EditDadozHorzPixels;
    TEditDadoz *EditDadozVertPixels;
    TEditDadoz *EditDadozHorzD;
    QLineEdit *EditDadozTlacVelkost;
    QCheckBox *CheckBoxPrepocet;
    QCheckBox *CheckBoxProp;
    QPushButton *ButtonOK;

    // What leaving the resolution or the width field with a changed text does.
    void resolutionEntered(const QString &text);
    void widthEntered(const QString &text);
    void refreshFields();

protected:
    void showEvent(QShowEvent *event) override;
    bool saveRecord() override { return true; }

private:
    void prepocetToggled(bool checked);
    QString m_entryText;
};
