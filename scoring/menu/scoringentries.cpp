/*
 * Plugs the score sheet and the results menu into the shared table through which other screens
 * open them.
 */
#include "scoring/menu/scoringentries.h"

#include "scoring/menu/menuresultats.h"
#include "scoring/sheet/saisiscore.h"

#include "core/prompt/entrees.h"

namespace scoring {

void registerEntryPoints()
{
    entrees::entryPoints().saisiscore = openScoreSheet;
    entrees::entryPoints().menuresultats = [] { principal::menuresultats(); };
}

} // namespace scoring
