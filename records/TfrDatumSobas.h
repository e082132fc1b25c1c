#pragma once

#include <QWidget>

class TfrDatum;

// The date of the marriage or of the last change of marital status; an empty date is valid.
class TfrDatumSobas : public QWidget
{
    Q_OBJECT
public:
    explicit TfrDatumSobas(QWidget *parent = nullptr);

    TfrDatum *frDatum1 = nullptr;

    void TestDatumIsOK(bool &Stop);
    void VycistitPolia();

Q_SIGNALS:
    void changed();
};
