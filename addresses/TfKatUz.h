#pragma once

#include "CodeListDialog.h"

// "Katastrálne územia SR": the cadastral areas, browsed from the menu or picked (Current_KU,
// Current_KUNaz). A pick for a form of the municipality (CallKUFrom "fCastiObceDetail") lists
// only the municipality's own areas, when the code list has any.
class TfKatUz : public CodeListDialog
{
    Q_OBJECT
public:
    explicit TfKatUz(QWidget *parent = nullptr);

    // Whether the list holds only the municipality's areas; known once the list is shown.
    bool restricted() const { return m_restricted; }

protected:
    void prepare() override;

private:
    bool m_restricted = false;
};
