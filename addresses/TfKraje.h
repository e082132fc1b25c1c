#pragma once

#include "CodeListDialog.h"

// "Kraje SR": the regions of the statistical code list, browsed from the menu; no find box.
class TfKraje : public CodeListDialog
{
    Q_OBJECT
public:
    explicit TfKraje(QWidget *parent = nullptr);

protected:
    void prepare() override;
};
