/*
 * Supplies the IMP thresholds as comma-separated text and stores it in the shared state, replacing
 * any scale held there.
 */
#include "core/scores/impscale.h"

#include "core/session/sectionstate.h"

namespace divers {

std::string standardImpScaleText()
{
    return "1, 4, 8, 12, 16, 21, 26, 31, 36, 42, 49, 59, 74, 89, 109, 129, 149, 174, 199, 224, 249, 299, 349, "
           "399, 20000";
}

void setupImpScale()
{
    state::echellesimp.echelleimp = standardImpScaleText();
}

} // namespace divers
