#pragma once

#include "CreatorConfig.h"

// The main routine of both creator programs: checks the command line, then runs the wizard.
int runCreator(int argc, char *argv[], CreatorConfig::Dictionary dictionary);
