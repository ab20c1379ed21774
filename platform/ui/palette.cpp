#include "platform/ui/palette.h"

namespace platform::ui {
namespace {

// 0xBBGGRR, as every colour of the screens: the eight dark colours, then
// their light counterparts.
constexpr Colour palette[paletteSize] = {
    0x000000, // 0 black
    0x800000, // 1 blue
    0x008000, // 2 green
    0x808000, // 3 cyan
    0x000080, // 4 red
    0x800080, // 5 magenta
    0x008080, // 6 brown
    0xC0C0C0, // 7 light grey
    0x808080, // 8 dark grey
    0xFF0000, // 9 light blue
    0x00FF00, // 10 light green
    0xFFFF00, // 11 light cyan
    0x0000FF, // 12 light red
    0xFF00FF, // 13 light magenta
    0x00FFFF, // 14 yellow
    0xFFFFFF, // 15 white
};

} // namespace

Colour paletteColour(int index)
{
    return index >= 0 && index < paletteSize ? palette[index] : palette[0];
}

} // namespace platform::ui
