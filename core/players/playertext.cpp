#include "core/players/playertext.h"

namespace lesfichiers {

std::string fitText(std::string_view text, std::size_t width)
{
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

} // namespace lesfichiers
