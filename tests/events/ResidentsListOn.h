#pragma once

#include "EventsWiring.h"
#include "GridModel.h"
#include "TfTP.h"
#include "TfrSMDBGrid.h"

#include <QApplication>

// The residents list of the kind with the event commands installed, shown and standing on the
// row of the birth number's first part: where a test starts a command as a clerk would.
inline void showResidentsListOn(TfTP &list, const QString &kind, const QString &rc1)
{
    EventsWiring::install({});
    list.DruhPob = kind;
    list.show();
    QApplication::processEvents();
    GridModel *m = list.frSMDBGrid1->SMDBGridDataSource;
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(m->locate({QStringLiteral("RC1")}, {rc1}, false));
}
