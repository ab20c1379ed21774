#pragma once

#include "core/session/sectionstate.h"
#include "platform/basic/arrays.h"
#include "platform/basic/result.h"

#include <string>
#include <vector>

// IMP conversion and the team-event computation: each team's North-South
// score on a board is compared with the score at the facing table, where
// the same two teams sit the other way round.
namespace calcul {

// Reads the 25 numbers of a scale text into thresholds (re-created 0..25).
// Fails when the text does not hold a rising scale.
platform::Status readImpScale(const std::string& text, platform::basic::Array1<int>& thresholds);

// Stores the team computation's own copy of the scale: the 24 standard
// thresholds and 5000 as the last entry.
void storeTeamImpScale(platform::basic::Array1<int>& thresholds);

// IMPs of a score difference in tens of points: the number of thresholds
// that |difference| strictly exceeds, with the sign of the difference.
int impsForDifference(int difference, const platform::basic::Array1<int>& thresholds);

// One section of a team computation, in merge order.
struct TeamSection
{
    int rounds = 0;        // R: rounds, also the lines of each board
    std::string movement;  // movement letter; "R" (relay teams) finds each line's return match
    int eastWestCount = 0; // lines the section takes in the merged field
};

// Computes the IMPs of boards 1 to boardCount: totalns(team) gets the IMP
// total and resultateo(board, team) 100 x the team's result on the board,
// both with the arbiter's codes applied: a line with code 7 to 10 is compared
// with no line; a team with a value typed without a sign ("M" 0) at either
// table gets no IMPs from the comparison; every value typed for a team, of
// both tables, adds to its result. resultatns(board, team) keeps 100 x the
// East-West value typed for the team seated East-West on a coded line. The
// results must be freshly cleared.
platform::Status computeTeamImps(const state::TableRencontres& movement, const state::TableScores& scores,
                                 int boardCount, const std::vector<TeamSection>& sections,
                                 const platform::basic::Array1<int>& thresholds, state::TableResultats& results);

// Adds each team's adjustments, typed on the adjustment screen for either of
// its pairs, to its IMP total, after the boards are scored.
void addTeamAdjustments(const state::TableScores& scores, state::TableResultats& results);

// Computes the team event of the merged sections into state::tableresultats,
// adjustments included.
platform::Status calculimp();

} // namespace calcul
