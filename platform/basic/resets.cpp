#include "platform/basic/resets.h"

namespace platform::basic {

namespace {

// A function's own static, so that a file initialised before this one can
// enrol.
std::vector<EnrolledGlobal>& registry()
{
    static std::vector<EnrolledGlobal> globals;
    return globals;
}

} // namespace

void enrol(EnrolledGlobal global)
{
    registry().push_back(std::move(global));
}

const std::vector<EnrolledGlobal>& enrolledGlobals()
{
    return registry();
}

void resetEnrolled()
{
    for (const EnrolledGlobal& global : registry())
        global.reset();
}

} // namespace platform::basic
