#include "RecordPickers.h"

// The territorial lists live in the addresses library; until it offers its pickers no list opens.
namespace RecordPickers {

bool pickObec(QWidget *)
{
    return false;
}

bool pickOkres(QWidget *)
{
    return false;
}

bool pickStat(QWidget *)
{
    return false;
}

bool pickSkola(QWidget *)
{
    return false;
}

} // namespace RecordPickers
