#pragma once

#include "ArchiveListDialog.h"

// "Odkladacia evidencia": ended permanent (DruhPob "TP", table VyradTP) or temporary ("PP",
// VyradPP) residences, with re-registration of the archived person ("Prihlásenie").
class TfOdklGridTPP : public ArchiveListDialog
{
    Q_OBJECT
public:
    explicit TfOdklGridTPP(QWidget *parent = nullptr);

    // Set by the caller before the form is shown.
    QString DruhPob;
    QAction *&mnuTlacOhlas = mnuTlacOhl;

protected:
    QString druhPob() const override { return DruhPob; }
};
