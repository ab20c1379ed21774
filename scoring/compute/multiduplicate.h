#pragma once

#include "core/session/sectionstate.h"
#include "platform/basic/arrays.h"
#include "platform/basic/result.h"

#include <limits>

// The "multidup" ranking: every line of a board is scored in IMPs against
// every other line of that board across the merged sections, and each pair
// adds up its average IMPs over the boards.
namespace calcul {

struct MultiDuplicateOptions
{
    int boardCount = 0; // maxdonnes
    int lineCount = 0;  // L
    bool howell = false;
};

// The total of a pair that played no board: below any real total, so that
// it ranks after every pair that played; the printout leaves it out.
inline constexpr double noBoardPlayed = -std::numeric_limits<double>::infinity();

// Whether a total is that of a pair that played no board.
inline bool playedNoBoard(double total)
{
    return total == noBoardPlayed;
}

// Computes boards 1 to boardCount into results: resultateo / resultatns (the
// line's IMPs x 100 for each side, 990 = no result), the sums totalns /
// totaleo, and noBoardPlayed for a pair that never played a direction (with
// a Howell, one that played in neither: its pooled total stands otherwise).
// A line alone on its board has nothing to be compared with: it gets 0 IMPs
// from comparisons and its code applies as on any board (with no code, no
// result); a line with code 7 to 10 has no score and is compared with no
// line, its sides getting the values typed ("M" giving 0). The results must be
// freshly cleared; rangns and rangeo are used as marks.
platform::Status computeMultiDuplicate(const state::TableRencontres& movement, const state::TableScores& scores,
                                       const MultiDuplicateOptions& options,
                                       const platform::basic::Array1<int>& thresholds, state::TableResultats& results);

// Computes the merged sections in "multidup" mode into state::tableresultats,
// with the thresholds read from the scale text of the start-up.
platform::Status calculmultidup();

} // namespace calcul
