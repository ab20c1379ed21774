#pragma once

#include "core/reports/reportfailure.h"
#include "core/session/allornothing.h"

#include <string>

// The start-up's recovery after a cut operation, as the cut tests of
// tests/support/writecuts.h run it: what it told the director.
namespace cutrecovery {

inline std::string restart()
{
    std::string told;
    divers::setFailureHandler([&told](const std::string& text) { told += text; });
    lesfichiers::recoverCutOperation();
    divers::setFailureHandler(nullptr);
    return told;
}

} // namespace cutrecovery
