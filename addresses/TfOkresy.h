#pragma once

#include "CodeListDialog.h"

// "Okresy SR": the districts, browsed from the menu or picked (Current_Okr, Current_OkrNaz).
class TfOkresy : public CodeListDialog
{
    Q_OBJECT
public:
    explicit TfOkresy(QWidget *parent = nullptr);

protected:
    void prepare() override;
};
