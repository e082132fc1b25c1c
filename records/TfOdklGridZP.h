#pragma once

#include "ArchiveListDialog.h"

// "Ukončené prechodné pobyty v zahraničí": ended stays abroad (VyradZP).
class TfOdklGridZP : public ArchiveListDialog
{
    Q_OBJECT
public:
    explicit TfOdklGridZP(QWidget *parent = nullptr);
};
