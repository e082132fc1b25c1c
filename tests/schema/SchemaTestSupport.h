#pragma once
// Moved next to the other fixtures.
#include "../fixtures/SchemaTestSupport.h"
