#pragma once

#include "EditableListDialog.h"

// "Časti obce": the parts of the municipality, edited here and picked by the address forms
// (Current_IdCObce).
class TfCastiObceGrid : public EditableListDialog
{
    Q_OBJECT
public:
    explicit TfCastiObceGrid(QWidget *parent = nullptr);

    // The main menu's command: the list for browsing and editing, through TMainForm::ShowForm.
    static void showFromMenu(QAction *reopenItem = nullptr);

protected:
    void prepare() override;
    void openDetail(int row) override;
};
