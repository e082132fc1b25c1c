#pragma once

#include <QString>

class QWidget;

// The territorial lists the person-entry frames pick from (municipalities, districts, UN states,
// schools), run through the data module's picker protocol. Each returns whether a value was
// picked; the value is in the data module's current fields.
namespace RecordPickers {

bool pickObec(QWidget *parent);
bool pickOkres(QWidget *parent);
bool pickStat(QWidget *parent);
bool pickSkola(QWidget *parent);

} // namespace RecordPickers
