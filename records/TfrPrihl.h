#pragma once

#include "RecordValues.h"

#include <QWidget>

class QLabel;
class TAComboBox;
class TfrCOP;
class TfrMiestoNar;
class TfrObcanSR;
class TfrPrMeno;
class TfrRCPrihl;

// The person block of the registration wizards: birth number with sex and age, names, place of
// birth, identity card, legal incapacity and sentence, nationality and marital status.
// frPrihlTest() is the check before saving; changed() for any change.
class TfrPrihl : public QWidget
{
    Q_OBJECT
public:
    explicit TfrPrihl(QWidget *parent = nullptr);

    TfrRCPrihl *frRCPrihl1 = nullptr;
    TfrPrMeno *frPrMeno1 = nullptr;
    QLabel *PanelMiestoNar = nullptr;
    TfrMiestoNar *frMiestoNar1 = nullptr;
    TfrCOP *frCOP1 = nullptr;
    TfrObcanSR *frObcanSR1 = nullptr;
    QLabel *LabelNarodnost = nullptr, *LabelRodStav = nullptr;
    TAComboBox *AComboBoxNarodnost = nullptr;
    TAComboBox *AComboBoxRodStav = nullptr;

    void frPrMeno1EditDadozRodenyEnter();
    bool frPrihlTest();
    void VycistitPolia();

    PersonBlock value() const;
    void setValue(const PersonBlock &v);

Q_SIGNALS:
    void changed();

private:
    void buildUi();
};
