#pragma once

#include "CodeListDialog.h"

// "Štáty OSN": the states of the UN code list, browsed from the menu or picked (Current_Stat,
// the full name, and Current_IdStat).
class TfStatyOSN : public CodeListDialog
{
    Q_OBJECT
public:
    explicit TfStatyOSN(QWidget *parent = nullptr);

    static void SaveCurrentStat(const GridModel &model, int row);
    // The first row, from the top, in which any column begins with Current_Stat.
    static int LocateCurrentStat(const GridModel &model);

protected:
    void prepare() override;
};
