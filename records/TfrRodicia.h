#pragma once

#include "RecordValues.h"

#include <QSqlQuery>
#include <QWidget>

class QGroupBox;
class QLabel;
class TEditDadoz;

// A person referred to by birth number (father, mother, spouse). Leaving either part of the
// number looks the person up; a person on record fills the names and titles and locks them, an
// unknown or incomplete number unlocks them with their texts kept.
//
// Host interface: rcLeft() after either part was left; a host that runs its own look-up sets
// lookUpOnExit to false. changed().
class TfrRodicia : public QWidget
{
    Q_OBJECT
public:
    explicit TfrRodicia(QWidget *parent = nullptr);

    QGroupBox *GroupBoxOM = nullptr;
    QLabel *LabelRC1 = nullptr, *LabelRC2 = nullptr, *LabelTitulPred = nullptr, *LabelPriezv = nullptr,
           *LabelMeno = nullptr, *LabelRodeny = nullptr, *LabelTitulZa = nullptr;
    TEditDadoz *EditDadozRC1 = nullptr;
    TEditDadoz *EditDadozRC2 = nullptr;
    TEditDadoz *EditDadozTitulPred = nullptr;
    TEditDadoz *EditDadozPriezv = nullptr;
    TEditDadoz *EditDadozMeno = nullptr;
    TEditDadoz *EditDadozRodeny = nullptr;
    TEditDadoz *EditDadozTitulZa = nullptr;
    QSqlQuery frRodiciaAdsQuery;

    bool lookUpOnExit = true;

    void EditDadozRCExit();
    void EditDadozRC1ClickButton();
    void VycistitPolia();

    PersonRef value() const;
    void setValue(const PersonRef &v);

Q_SIGNALS:
    void rcLeft();
    void changed();

private:
    void buildUi();
    void lockNames(bool locked);
};
