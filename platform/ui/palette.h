#pragma once

#include "platform/ui/displaylist.h"

// The 16 colours of the console palette that screens pick by number
// (0 black ... 9 light blue ... 14 yellow, 15 white).
namespace platform::ui {

constexpr int paletteSize = 16;

// The colour of a palette number; a number outside 0..15 gives black.
Colour paletteColour(int index);

} // namespace platform::ui
