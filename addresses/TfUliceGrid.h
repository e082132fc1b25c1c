#pragma once

#include "EditableListDialog.h"

// "Číselník ulíc": the streets and squares of the municipality, edited here and picked by the
// address forms (Current_IdUlica).
class TfUliceGrid : public EditableListDialog
{
    Q_OBJECT
public:
    explicit TfUliceGrid(QWidget *parent = nullptr);

protected:
    void prepare() override;
    void openDetail(int row) override;
};
