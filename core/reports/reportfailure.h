#pragma once

#include "platform/basic/result.h"

#include <functional>
#include <string>
#include <string_view>

// How the spool, the printer driver and the viewer tell the director that
// something failed: a message box with an upper-case French title line and
// the system's reason.
namespace divers {

// Shows the failure. Never passes silently.
void reportFailure(std::string_view what, const platform::Error& error);

// The text shown: the title line, then the reason on the next line.
std::string failureText(std::string_view what, const platform::Error& error);

// Tests replace the message box with a recorder; nullptr restores it.
using FailureHandler = std::function<void(const std::string& text)>;
void setFailureHandler(FailureHandler handler);

} // namespace divers
