#pragma once

#include "EditableListDialog.h"

// "Číselník ulíc": the streets and squares of the municipality, edited here and picked by the
// address forms (Current_IdUlica).
class TfUliceGrid : public EditableListDialog
{
    Q_OBJECT
public:
    explicit TfUliceGrid(QWidget *parent = nullptr);

    // The main menu's command: the list for browsing and editing, through TMainForm::ShowForm.
    static void showFromMenu(QAction *reopenItem = nullptr);

protected:
    void prepare() override;
    void openDetail(int row) override;
};
