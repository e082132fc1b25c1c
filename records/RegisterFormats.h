#pragma once

#include "GridColumn.h"

#include <QList>
#include <QString>

// The formats of the register's columns that lists of residents and of the archive share: a
// date, a birth number, an age, a house number and a flat. `apply` sets each such visible column's
// GridColumn::widest by its field name, so that the grid makes the column wide enough to show the
// value whole in its own font.
namespace RegisterFormats {

// The widest value of the field's format ('0' for any digit); empty for free text.
QString widest(const QString &field);
void apply(QList<GridColumn> &columns);

} // namespace RegisterFormats
