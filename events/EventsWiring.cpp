#include "EventsWiring.h"

namespace EventsWiring {

namespace {
Hooks &installed()
{
    static Hooks hooks;
    return hooks;
}
} // namespace

void install(const Hooks &hooks)
{
    installed() = hooks;
}

const Hooks &hooks()
{
    return installed();
}

} // namespace EventsWiring
