#pragma once

#include "EditableListDialog.h"

// "Volebné okrsky": the electoral districts with their polling stations, edited here; the
// election notices take each voter's polling station from them by district number.
class TfOkrsky : public EditableListDialog
{
    Q_OBJECT
public:
    explicit TfOkrsky(QWidget *parent = nullptr);

    // The main menu's command "Volebné miestnosti".
    static void showFromMenu(QAction *reopenItem = nullptr);

protected:
    void prepare() override;
    void openDetail(int row) override;
    QString deleteQuestion(int row) const override;
    QString deleteLogLine(int row) const override;
};
