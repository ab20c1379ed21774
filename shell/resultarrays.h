#pragma once

#include "core/session/sectionstate.h"

namespace movements {

// Re-creates, all cleared, the arrays of a results computation and the score
// arrays, sized for the merge: boards 0 to 60, lines 0 to maxlignes, per-pair
// arrays 0 to maxlignes (0 to 2 x maxlignes for the North-South side, which
// ranks every pair of a Howell), scores and pair adjustments for 26 lines per
// section, per-board arrays 0 to 61.
void sizeResultArrays(const state::MergeState& merge, state::TableResultats& results, state::TableScores& scores);

} // namespace movements
