#pragma once

#include "platform/basic/result.h"

#include <functional>
#include <string>
#include <string_view>

// How the program tells the director that something failed: a message box
// with an upper-case French title line and the reason, in French.
namespace divers {

// Shows the failure. Never passes silently.
void reportFailure(std::string_view what, const platform::Error& error);

// The text shown: the title line, then the reason on the next line. An error
// about a file gives the French reason for its kind followed by the file's
// name; any other error keeps its own message, which the program words.
std::string failureText(std::string_view what, const platform::Error& error);

// The French reason for an error's kind ("FICHIER EN LECTURE SEULE", ...).
std::string reasonText(platform::Error::Code code);

// The reason line of a failure: for an error about a file, the French reason
// followed by " : " and the file's name; otherwise the error's own message.
std::string reasonLine(const platform::Error& error);

// Shows a text prepared by the caller through the same channel as the
// failures (a message box, or the recorder a test installed).
void reportText(const std::string& text);

// Tests replace the message box with a recorder; nullptr restores it.
using FailureHandler = std::function<void(const std::string& text)>;
void setFailureHandler(FailureHandler handler);

} // namespace divers
