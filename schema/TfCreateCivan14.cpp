/*
 * Forwards the arguments, configuration and secrets unchanged to CreatorWizard.
 */
#include "TfCreateCivan14.h"

TfCreateCivan14::TfCreateCivan14(const CreatorArgs &args, Secrets secrets, CreatorConfig config, QWidget *parent)
    : CreatorWizard(args, std::move(config), std::move(secrets), parent)
{
}
