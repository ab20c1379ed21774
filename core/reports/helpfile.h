#pragma once

#include "platform/basic/result.h"

#include <cstdint>
#include <string>
#include <string_view>

// The help file "aide" of the club installation: read only for the program,
// supplied with it and installed into the data folder when missing.
namespace divers {

inline constexpr std::string_view helpFileName = "aide";

// The largest help file the help shows: a few pages of text are some
// kilobytes; anything near this size is no help file.
inline constexpr std::int64_t maxHelpFileBytes = 1024 * 1024;

// The help file as the program ships it: Windows-1252 lines ended by CRLF.
std::string shippedHelpFile();

// Writes the shipped help file into the data folder (the current folder)
// when it has none; a club's own help file (or whatever holds the name)
// is left as it is.
platform::Status installHelpFile();

} // namespace divers
