#pragma once

#include <QWidget>

class QCheckBox;
class TAComboBox;

// Citizenship of the Slovak Republic, legal incapacity and the sentence code (the combo's index).
// Hosts bind obcanSRClicked() to their own handler.
class TfrObcanSR : public QWidget
{
    Q_OBJECT
public:
    explicit TfrObcanSR(QWidget *parent = nullptr);

    QCheckBox *CheckBoxObcanSR = nullptr;
    QCheckBox *CheckBoxNesvojpr = nullptr;
    TAComboBox *AComboBoxTrest = nullptr;

    void VycistitPolia();

Q_SIGNALS:
    void obcanSRClicked();
    void changed();
};
