#pragma once

#include "RecordValues.h"

#include <QWidget>

class TfrDatum;

// The period of a temporary residence: start and expected end. The end is optional; a given
// period must be longer than 90 days counting both ends. frDatumPPTest() before saving.
class TfrDatumPP : public QWidget
{
    Q_OBJECT
public:
    explicit TfrDatumPP(QWidget *parent = nullptr);

    TfrDatum *frDatum1 = nullptr;
    TfrDatum *frDatum2 = nullptr;

    void TestDatInterval(bool &Stop);
    bool frDatumPPTest();
    void VycistitPolia();

    StayPeriod value() const;
    void setValue(const StayPeriod &v);

Q_SIGNALS:
    void changed();
};
