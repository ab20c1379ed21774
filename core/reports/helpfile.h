#pragma once

#include "platform/basic/result.h"

#include <string>
#include <string_view>

// The help file "aide" of the club installation: read only for the program,
// supplied with it and installed into the data folder when missing.
namespace divers {

inline constexpr std::string_view helpFileName = "aide";

// The help file as the program ships it: Windows-1252 lines ended by CRLF.
std::string shippedHelpFile();

// Writes the shipped help file into the data folder (the current folder)
// when it has none; a club's own help file is left as it is.
platform::Status installHelpFile();

} // namespace divers
