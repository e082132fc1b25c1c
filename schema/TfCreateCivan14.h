#pragma once

#include "CreatorWizard.h"

// The window of crCivan14: creates the inhabitants dictionary of one municipality.
class TfCreateCivan14 : public CreatorWizard
{
    Q_OBJECT
public:
    explicit TfCreateCivan14(const CreatorArgs &args, Secrets secrets = Secrets::load(),
                             CreatorConfig config = CreatorConfig::municipality(), QWidget *parent = nullptr);
};
