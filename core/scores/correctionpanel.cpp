/*
 * Paints the whole correction panel from its arguments, keeping nothing between calls. A running y
 * goes down from the help lines to the rule and then to the entry line, so each part is placed by
 * the height of those above it. The returned position is where the canvas stands after the typed
 * text.
 */
#include "core/scores/correctionpanel.h"

#include "platform/basic/cp1252literal.h"
#include "platform/ui/canvas.h"

#include <array>
#include <string>

namespace divers {

namespace {

using namespace platform::basic::literals;
using platform::ui::Colour;

// Red is in the low byte and blue in the high one, so 0x0000FF is red.
constexpr Colour noir = 0x000000;
constexpr Colour vertpale = 0xC0FFC0;
constexpr Colour vertfonce = 0x008000;
constexpr Colour rouge = 0x0000FF;

constexpr double panelLeft = 3.5;
constexpr double panelTop = 127.5;
constexpr double panelRight = 131.5;
constexpr double panelBottom = 212.5;
constexpr double textLeft = 6;
constexpr double textTop = 129;

constexpr std::array<std::string_view, 7> helpLines = {
    "Entrez lescorrections N/S puis E/O"_cp1252,
    "La valeur entrée remplace la valeur"_cp1252,
    "calculée."_cp1252,
    "Avec + ou - devant la valeur entrée"_cp1252,
    "la valeur calculée est modifiée."_cp1252,
    "I = inchangé le calcul est conservé"_cp1252,
    "M = moyenne tournoi"_cp1252,
};

} // namespace

PanelCursor drawCorrectionPanel(platform::ui::Canvas& sheet, CorrectionStep step, std::string_view typed,
                                double fontScale)
{
    // The fill must come first: it wipes the previous text, which would otherwise show behind a
    // shorter one.
    sheet.fillBox(panelLeft, panelTop, panelRight, panelBottom, vertpale);
    sheet.box(panelLeft, panelTop, panelRight, panelBottom, vertfonce);

    sheet.setFontName("arial");
    sheet.setFontBold(true);
    sheet.setFontUnderline(false);
    sheet.setFontCharset(platform::ui::charset::Windows);
    sheet.setFontSize(11 * fontScale);
    sheet.setForeColor(noir);
    double y = textTop;
    for (std::string_view line : helpLines) {
        sheet.printAt(textLeft, y, line);
        // The height is read with the help font already set, so the spacing follows fontScale.
        y += sheet.textHeight();
    }
    y += 1;
    sheet.line(panelLeft, y, panelRight, y, vertfonce);
    y += 2;

    sheet.setFontName("courier new");
    sheet.setFontSize(14 * fontScale);
    sheet.setForeColor(rouge);
    sheet.printAt(textLeft, y, "Correction");
    sheet.setForeColor(noir);
    // Both labels have six characters, so in this fixed-width font the typed text starts at the
    // same column in either step.
    sheet.print(step == CorrectionStep::NorthSouth ? " N/S: " : " E/O: ");
    sheet.print(typed);
    return PanelCursor{sheet.currentX(), sheet.currentY()};
}

} // namespace divers
