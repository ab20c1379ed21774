#pragma once

#include <string>
#include <vector>

// The pair adjustments of the current section ("PENALISATION D'EQUIPE"):
// one line per pair of a side, the adjustment in percentage points that the
// computation adds to the pair's result. "E" or "N" shows the other side,
// keeping what was typed; Echap or F10 stores and saves the section.
namespace divers {

// Runs the adjustment screen on the prompt screen, then hands back to the
// results menu.
void numeroequipes();

// Which pairs the screen lists.
enum class AdjustedSide
{
    NorthSouth, // the North-South pairs, one per table
    EastWest,   // the East-West pairs
    Howell,     // a Howell-type movement: every pair in one list
};

// The side for the answer letter that opened or switched the screen.
AdjustedSide adjustedSide(const std::string& lettre, bool howell);

// Pairs listed on a side.
int adjustedPairs(AdjustedSide side, int nbtables, int nbeo);

// The prompt string of pair k: "Equipe N° k::3:" and the adjustment, nothing
// when it is 0.
std::string adjustmentPrompt(int k, int adjustment);

// The pairs of each page, first and last: one page up to the prompt screen's
// 22 lines, otherwise pages of 15 with a line to turn the page.
struct PairPage
{
    int first = 1;
    int last = 0;
};
std::vector<PairPage> adjustmentPages(int pairs);

// Adjustments range from -100 to 100 percentage points.
inline constexpr int largestAdjustment = 100;

} // namespace divers
