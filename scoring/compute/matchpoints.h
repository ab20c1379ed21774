#pragma once

#include "core/session/sectionstate.h"
#include "platform/basic/result.h"

#include <string>

// Matchpoint computation of a pairs or individual session: every line of a
// board is compared with the other lines of the same board across the merged
// sections, the arbiter's codes are applied, and each pair's board
// percentages are averaged.
namespace calcul {

struct MatchpointOptions
{
    int firstBoard = 1;
    int lastBoard = 0;
    int lineCount = 0;       // L: lines of the merged sections; pair ids run 1 to L
    bool individual = false; // ids pack two players as first + 120 x second
    bool howell = false;     // one field: a pair's North-South and East-West boards pooled
    bool coucou = false;     // an extra pair, id tableCount + 1, replaces a North-South pair
    std::string relay = " "; // relay code of the section ("E", blank, ...) for the Coucou seating
    int eastWestCount = 0;   // nbeo of the section, for the Coucou seating
    int tableCount = 0;      // nbtables of the section
};

// Computes the matchpoints of boards firstBoard to lastBoard into results:
// resultateo / resultatns (percentage x 100 per board, 990 = no result),
// mpligne (matchpoints x 10), topdonne, and the totals totalns / totaleo
// (and clens2 / cleeo2 for an individual event) as average percentages cut
// to two decimals, plus the pair adjustments of scores. The results must be
// freshly cleared: totals are added into. Fails, with what was written so
// far kept, when an id or a value does not fit the arrays.
platform::Status computeMatchpoints(const state::TableRencontres& movement, const state::TableScores& scores,
                                    const MatchpointOptions& options, state::TableResultats& results);

// Computes the matchpoints of the merged sections into state::tableresultats;
// the board range is 1 to maxdonnes unless the movement is "S", which keeps
// the range chosen by the round menu.
platform::Status calculmatch();

} // namespace calcul
