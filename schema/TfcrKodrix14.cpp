/*
 * Forwards the arguments, configuration and secrets unchanged to CreatorWizard.
 */
#include "TfcrKodrix14.h"

TfcrKodrix14::TfcrKodrix14(const CreatorArgs &args, Secrets secrets, CreatorConfig config, QWidget *parent)
    : CreatorWizard(args, std::move(config), std::move(secrets), parent)
{
}
