#pragma once

#include "RecordValues.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class TEditDadoz;

// The data of the Statistical Office's migration report "Obyv 5-12": year and month of the move,
// serial number, highest education (from 15 years of age) and the reason of the move.
//
// The host sets DateStrToYYMM (the date of the move) and DatNarStr (the birth date), then calls
// SetObyvYYMM(). GetVzdel() / GetDovod() give the chosen code or a null variant.
class TfrObyv512 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrObyv512(QWidget *parent = nullptr);

    QLabel *LabelYY1 = nullptr, *LabelYY2 = nullptr, *LabelMM1 = nullptr, *LabelMM2 = nullptr;
    QLabel *LabelPorCislo = nullptr;
    TEditDadoz *EditDadozPorCislo = nullptr;
    QFrame *BevelPodCheckBox = nullptr;
    QCheckBox *CheckBoxPorCisAut = nullptr;
    QGroupBox *GroupBoxVzdel = nullptr;
    QRadioButton *rbVzdel_0 = nullptr, *rbVzdel_1 = nullptr, *rbVzdel_2 = nullptr, *rbVzdel_3 = nullptr,
                 *rbVzdel_4 = nullptr;
    QGroupBox *GroupBoxDovod = nullptr;
    QRadioButton *rbDovod_0 = nullptr, *rbDovod_1 = nullptr, *rbDovod_2 = nullptr, *rbDovod_3 = nullptr,
                 *rbDovod_4 = nullptr, *rbDovod_5 = nullptr, *rbDovod_6 = nullptr, *rbDovod_7 = nullptr,
                 *rbDovod_8 = nullptr, *rbDovod_9 = nullptr;

    QString DateStrToYYMM;
    QString DatNarStr;

    void SetObyvYYMM();
    void CheckBoxPorCisAutStateTest();
    QVariant GetVzdel() const;
    QVariant GetDovod() const;
    void SetVzdel(int code);
    void SetDovod(int code);
    // Shows or hides "Poradové číslo priradí program" with its bevel.
    void setPorCisAutVisible(bool visible);
    void VycistitPolia();

    QList<QRadioButton *> vzdel() const;
    QList<QRadioButton *> dovod() const;

    MigrationReport value() const;
    void setValue(const MigrationReport &v);

Q_SIGNALS:
    void changed();

private:
    void buildUi();
    static void markBold(const QList<QRadioButton *> &group);
};
