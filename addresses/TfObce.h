#pragma once

#include "CodeListDialog.h"

// "Obce SR": the municipalities, browsed or picked (Current_Obec, Current_ObecNaz and their district).
class TfObce : public CodeListDialog
{
    Q_OBJECT
public:
    explicit TfObce(QWidget *parent = nullptr);

protected:
    void prepare() override;
};
