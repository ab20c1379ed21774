#pragma once

#include <string>
#include <string_view>

namespace lesfichiers {

// The text blank-padded or cut to width bytes: how every text field of the
// player files is stored.
std::string fitText(std::string_view text, std::size_t width);

} // namespace lesfichiers
