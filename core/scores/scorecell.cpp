#include "core/scores/scorecell.h"

#include "platform/basic/numbers.h"

#include <cstdlib>

namespace divers {

ScoreCell decodeScoreCell(int value)
{
    // The remainder of C++ keeps the sign of the dividend, as the stored
    // cells expect: East-West 420 under code 2 is -2042, score part -42.
    return ScoreCell{std::abs(value) / 1000, value % 1000};
}

Corrections decodeCorrectionCell(int value)
{
    const int northSouth = platform::basic::cint(value / 200.0);
    return Corrections{northSouth, value - 200 * northSouth};
}

} // namespace divers
