#pragma once

#include "CreatorWizard.h"

// The window of crKodrix14: creates the shared code-list dictionary.
class TfcrKodrix14 : public CreatorWizard
{
    Q_OBJECT
public:
    explicit TfcrKodrix14(const CreatorArgs &args, Secrets secrets = Secrets::load(),
                          CreatorConfig config = CreatorConfig::codeLists(), QWidget *parent = nullptr);
};
