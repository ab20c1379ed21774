#pragma once

#include "core/session/sectionstate.h"
#include "platform/basic/result.h"

#include <string>
#include <vector>

// Ranking of a session's results: the handicap added to the pairs' totals,
// then the rank indexes that the printout and the expert points walk.
namespace calcul {

struct HandicapOptions
{
    int coefficient = 0;       // 1-99 percentage handicap, 100 and above banded
    bool referenceMax = false; // percentage handicap against the strongest pair
    int lineCount = 0;         // L
    bool howell = false;       // the percentage handicap walks 2L groups
};

// The strength index a registration slot counts for, from the character code
// of the player's index: a never-set index (code 0) counts as 20.
int strengthIndexOf(int code);

// Points of the banded handicap for a pair whose strength indexes add up to
// sum: 30 for 40-59 down to 3 for 107-119, 0 outside 40-119.
int bandedHandicapPoints(int sum);

// Adds the handicap to totalns(g) and totaleo(g) of each group g of four
// registration slots; strengthCodes(slot) is the character code of the
// strength index of the player in the slot (1-based; 32 for an empty slot).
platform::Status applyHandicap(const std::vector<int>& strengthCodes, const HandicapOptions& options,
                               state::TableResultats& results);

struct RankingOptions
{
    std::string mode = "normal"; // "normal", "multidup", "serpent", "unique", "maratmulti"
    int lineCount = 0;           // L
    bool individual = false;
    bool coucou = false;
};

// Fills the rank indexes rangns, rangns2, rangeo, rangeo2 (highest total
// first, ties in the order the club's sort leaves them), the general ranking
// of the "unique" and "maratmulti" modes, and the serpent order.
platform::Status rankResults(const RankingOptions& options, state::TableResultats& results);

// Adds the handicap chosen in the results menu, from the strength index of
// each registered player in the club player file, and ranks the results of
// state::tableresultats.
platform::Status classement();

} // namespace calcul
