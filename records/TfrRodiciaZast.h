#pragma once

#include "RecordValues.h"

#include <QWidget>

class QGroupBox;
class QRadioButton;
class TEditDadoz;
class TfrRodicia;

// Father, mother and the legal representative (KodZastupca 0 none, 1 father, 2 mother, 3 another
// person named in the free text). zastupcaClicked() when a radio is clicked; changed().
class TfrRodiciaZast : public QWidget
{
    Q_OBJECT
public:
    explicit TfrRodiciaZast(QWidget *parent = nullptr);

    TfrRodicia *frRodicia1 = nullptr;
    TfrRodicia *frRodicia2 = nullptr;
    QGroupBox *GroupBoxZast = nullptr;
    QRadioButton *rb_ZastNeuved = nullptr;
    QRadioButton *rb_ZastOtec = nullptr;
    QRadioButton *rb_ZastMatka = nullptr;
    QRadioButton *rb_ZastIna = nullptr;
    QGroupBox *GroupBoxZastupca = nullptr;
    TEditDadoz *EditDadozZastupca = nullptr;

    void rb_ZastClick();
    int GetCurrentZastupcaId() const;
    void VycistitPolia();

    Family value() const;
    void setValue(const Family &v);

Q_SIGNALS:
    void zastupcaClicked();
    void changed();
};
