#pragma once

#include <string>

namespace divers {

// The standard IMP scale as the text list the computations read: the 24
// score-difference thresholds in tens of points (a difference strictly above
// the i-th threshold is worth at least i IMPs) and a sentinel above any
// difference two scores can make.
std::string standardImpScaleText();

// Start-up step: stores the scale text in state::echellesimp.echelleimp.
void setupImpScale();

} // namespace divers
