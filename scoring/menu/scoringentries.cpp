#include "scoring/scoringentries.h"

#include "scoring/menuresultats.h"
#include "scoring/saisiscore.h"

#include "core/entrees.h"

namespace scoring {

void registerEntryPoints()
{
    entrees::entryPoints().saisiscore = openScoreSheet;
    entrees::entryPoints().menuresultats = [] { principal::menuresultats(); };
}

} // namespace scoring
