#pragma once

#include "RecordValues.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class TEditDadoz;

// Surname, first name, birth surname and titles. Names get their first character upper-cased on
// leaving; leaving the surname or first name with Tab checks it. EditDadozMenoPrTest() is the check
// hosts run before saving.
class TfrPrMeno : public QWidget
{
    Q_OBJECT
public:
    explicit TfrPrMeno(QWidget *parent = nullptr);

    QGroupBox *GroupBoxPrMeno = nullptr;
    QLabel *LabelPriezv = nullptr, *LabelMeno = nullptr, *LabelRodeny = nullptr, *LabelTitulPred = nullptr,
           *LabelTitulZa = nullptr;
    TEditDadoz *EditDadozPriezv = nullptr;
    TEditDadoz *EditDadozMeno = nullptr;
    TEditDadoz *EditDadozRodeny = nullptr;
    TEditDadoz *EditDadozTitulPred = nullptr;
    TEditDadoz *EditDadozTitulZa = nullptr;

    bool TestPriezv(TEditDadoz *Sender);
    bool TestMeno(TEditDadoz *Sender);
    bool EditDadozMenoPrTest();
    void VycistitPolia();

    PersonName value() const;
    void setValue(const PersonName &v);

Q_SIGNALS:
    void changed();

private:
    void buildUi();
};
