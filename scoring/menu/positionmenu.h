#pragma once

#include "platform/basic/result.h"

#include <string>
#include <vector>

// The position menu of a movement "S": the director computes one round
// (line 1) or the rounds from the first up to one (line 2), and the
// results of those boards are ranked and printed.
namespace calcul {

// The rounds and boards a typed number chooses.
struct RoundRange
{
    int positiondebut = 0;
    int positionfin2 = 0;
    int donnedebut = 0;
    int donnefin = 0;
};

// Line 1: round n alone; line 2: rounds 1 to n; any other line chooses
// nothing (an empty range).
RoundRange roundRange(int line, int n, int donnesparposition);

// Whether the range holds at least one board of the session: first board
// 1 or more, not after the last, and not beyond the session's boards. An
// empty range would give every pair a total of 0 and the whole
// expert-points scale.
bool isComputable(const RoundRange& range, int maxdonnes);

// Whether the range covers every board, so that its results are the
// session's.
bool coversSession(const RoundRange& range, int maxdonnes);

// Computes, ranks and prints the boards of the range chosen in
// state::reglagescalcul (no pair adjustments): the spool goes to the
// printer for "I", to the viewer otherwise, once the director accepts the
// load's `mergeFindings` and the gaps the range holds (Non prints nothing).
// A range that is not the whole session is printed without being
// recorded. Returns the failure of the computation or the printout, which
// the caller shows.
platform::Status computeRounds(const std::string& lettre, const std::vector<std::string>& mergeFindings);

} // namespace calcul
