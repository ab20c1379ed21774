#pragma once

#include "core/session/sectionstate.h"
#include "platform/basic/result.h"

#include <string>
#include <vector>

// The expert points of a session: a scale built from the number of
// competitors, shared between tied competitors.
namespace calcul {

struct CompetitorCountOptions
{
    std::string mode = "normal"; // ranking mode
    bool howell = false;
    bool individual = false;
    bool coucou = false;
    int lineCount = 0; // L
    int pairCount = 0; // nbpaires, for a Howell movement of one section
    // For Howell sections merged: the pairs of each (nbtables + nbeo), each
    // counted up to an even number.
    std::vector<int> sectionPairs;
};

// The number of competitors N the scale is built for.
int competitorCount(const CompetitorCountOptions& options);

// The scale p(1) to p(A) for N competitors (entry 0 unused): A =
// Int((N + 1) / 1.5) places sharing a total of N x 50 points (x 2/3 for an
// individual event, raised beyond 25 competitors), the evening bonus x 1.4
// applied when asked.
std::vector<int> expertPointsScale(int competitors, bool individual, bool eveningBonus);

struct PointsOptions
{
    int competitors = 0;   // N: positions walked in each ranking
    bool shareTies = true; // false in mode "D": every position keeps its own points
    bool teams = false;    // team event: the first ranking's points x 1.4
};

// Gives each position of the four rankings (rangns, rangns2, rangeo,
// rangeo2) its points in pointsrangns, pointsns, pointsrangeo, pointseo;
// competitors with exactly equal totals share the points of their places.
platform::Status awardExpertPoints(const std::vector<int>& scale, const PointsOptions& options,
                                   state::TableResultats& results);

// Builds the session's scale and awards the points of state::tableresultats.
platform::Status pointsexpert();

} // namespace calcul
