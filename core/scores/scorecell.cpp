/*
 * Unpacks two corrections from one cell: 1930 / 200 = 9.65 rounds to 10, leaving 1930 - 2000 =
 * -70.
 */
#include "core/scores/scorecell.h"

#include "platform/basic/numbers.h"

#include <cstdlib>

namespace divers {

Corrections decodeCorrectionCell(int value)
{
    const int northSouth = platform::basic::cint(value / 200.0);
    return Corrections{northSouth, value - 200 * northSouth};
}

} // namespace divers
