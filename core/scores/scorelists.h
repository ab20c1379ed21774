#pragma once

#include <string>

// The lists of legal bridge scores and the check of a typed score.
namespace state {

// The four comma lists of legal scores in tens of points, each ending ",0,".
struct ListesScores
{
    std::string contratsnonvul;  // made contracts, scoring side not vulnerable
    std::string contratsvul;     // made contracts, scoring side vulnerable
    std::string penalitesvul;    // penalties, declaring side vulnerable
    std::string penalitesnonvul; // penalties, declaring side not vulnerable
};

// The score being checked at entry.
struct SaisieScore
{
    int scoresaisi = 0;       // typed score in tens, positive when North-South scored
    double vulnerabilite = 0; // 1 none, 2 North-South, 3 East-West, 4 both
    int erreurscore = 0;      // 1 when the last checked score is not legal
};

extern ListesScores listesscores;
extern SaisieScore saisiescore;

} // namespace state

namespace divers {

// The lists of every legal score up to 340 tens of points.
state::ListesScores standardScoreLists();

// Whether a score in tens of points (positive when North-South scored) is a
// legal result at vulnerability 1..4. 0 (passed out) is legal; above 340 in
// absolute value, or at any other vulnerability, a non-zero score is not.
bool isLegalScore(int score, int vulnerability, const state::ListesScores& lists);

// Checks scoresaisi at vulnerabilite: erreurscore = 1 when illegal, 0 when
// legal; a score of 0 leaves erreurscore as it was.
void controlescore();

} // namespace divers
