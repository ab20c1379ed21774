#pragma once

#include <string_view>

namespace platform::ui {
class Canvas;
}

// The correction panel of the score sheet, drawn at every key of the
// correction entry over the sheet's options panel (lower left): the rules of
// the arbiter codes, then the correction being typed.
namespace divers {

enum class CorrectionStep
{
    NorthSouth = 1,
    EastWest = 2,
};

// Where the typed text ends: the sheet puts its blinking cursor there.
struct PanelCursor
{
    double x = 0;
    double y = 0;
};

// Draws the panel on the sheet (286 x 216 units) with the typed text of the
// current step. fontScale is the screen's font scale (`echellebase`): a font
// size n is n x fontScale points.
PanelCursor drawCorrectionPanel(platform::ui::Canvas& sheet, CorrectionStep step, std::string_view typed,
                                double fontScale);

} // namespace divers
