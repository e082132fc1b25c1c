#pragma once

#include "ArchiveListDialog.h"

// "Zomrelé osoby": the archive of the deceased (VyradUM), with the death certificate.
class TfOdklGridUM : public ArchiveListDialog
{
    Q_OBJECT
public:
    explicit TfOdklGridUM(QWidget *parent = nullptr);
};
