#pragma once

#include "RecordValues.h"

#include <QSqlQuery>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class TEditDadoz;

// The place of birth: municipality, district and state, at home (checked against the code list of
// municipalities, with pickers) or abroad (the state from the list of UN states).
//
// Host interface: CheckBoxZahrNarClick() applies the box after loading a person;
// EditDadozMiestoNarTest() is the check before saving; zahranicieClicked() when the clerk ticks or
// unticks the box; changed().
class TfrMiestoNar : public QWidget
{
    Q_OBJECT
public:
    explicit TfrMiestoNar(QWidget *parent = nullptr);

    QGroupBox *GroupBoxNarodenie = nullptr;
    QCheckBox *CheckBoxZahrNar = nullptr;
    QLabel *LabelMiestoNar = nullptr, *LabelOkresNar = nullptr, *LabelStatNar = nullptr;
    TEditDadoz *EditDadozMiestoNar = nullptr;
    TEditDadoz *EditDadozOkresNar = nullptr;
    TEditDadoz *EditDadozStatNar = nullptr;
    QSqlQuery TestAdsQuery;

    void CheckBoxZahrNarClick();
    void EditDadozMiestoNarTabExit();
    void EditDadozOkresNarTabExit();
    void EditDadozStatNarTabExit();
    void EditDadozMiestoNarClickButton();
    void EditDadozOkresNarClickButton();
    void EditDadozStatNarClickButton();
    bool EditDadozMiestoNarZahrTest();
    bool EditDadozStatNarZahrTest();
    bool EditDadozMiestoNarTest();
    void VycistitPolia();

    BirthPlace value() const;
    void setValue(const BirthPlace &v);

Q_SIGNALS:
    void zahranicieClicked();
    void changed();

private:
    void buildUi();
    bool fail(const QString &message, TEditDadoz *edit);
    bool dbFailed(const std::exception &error);
};
