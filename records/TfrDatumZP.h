#pragma once

#include "RecordValues.h"

#include <QWidget>

class QLabel;
class TfrDatum;

// The period of a stay abroad with its length in days; a given period must be longer than 90 days
// counting both ends. frDatumZPTest() before saving.
class TfrDatumZP : public QWidget
{
    Q_OBJECT
public:
    explicit TfrDatumZP(QWidget *parent = nullptr);

    TfrDatum *frDatum1 = nullptr;
    TfrDatum *frDatum2 = nullptr;
    QLabel *LabelPocDni = nullptr;

    void frDatum1EditDadozDatumExit();
    void TestDatInterval(bool &Stop);
    void Test90dniProc(bool &Stop);
    bool frDatumZPTest();
    void VycistitPolia();

    StayPeriod value() const;
    void setValue(const StayPeriod &v);

    // "(1 deň)", "(3 dni)", "(10 dní)".
    static QString pocetDniText(int n);

Q_SIGNALS:
    void changed();
};
