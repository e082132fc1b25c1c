#pragma once

#include "EditableListDialog.h"

// "Volebné okrsky - zoznam pravidiel": the ordered rules by which the server assigns every
// address its electoral district (part of the municipality or street, a range of numbers, the
// parities). The list only stores rules; a change asks for the database maintenance, which
// recomputes the districts.
class TfOkrDef : public EditableListDialog
{
    Q_OBJECT
public:
    explicit TfOkrDef(QWidget *parent = nullptr);

    // The main menu's command "Volebné okrsky - pravidlá": by the office's district setting it
    // opens this list (rules) or only says how the districts are given, then offers the
    // maintenance when the database asks for it.
    static void showFromMenu(QAction *reopenItem = nullptr);

    QAction *mnuKoniec;

    static QString select();

protected:
    void prepare() override;
    void openDetail(int row) override;
    QString deleteQuestion(int row) const override;
    QString deleteLogLine(int row) const override;
};
