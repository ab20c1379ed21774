/*
 * Checks the three steps that lead to expert points: the number of competitors is derived from the
 * kind of ranking, a scale of points per place is built for that number, and the scale is handed
 * out by rank into the session's results. Ties, the team bonus and overflow belong to the last
 * step. The award tests build their scale with expertPointsScale instead of fixed numbers, so a
 * change to the scale shows up in them too.
 */
#include "scoring/compute/expertpoints.h"

#include "tests/scoring/sessionarrays.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

TEST(ExpertPoints, ScaleFollowsTheCompetitorCount)
{
    struct Row
    {
        const char* name;
        int competitors;
        bool individual;
        bool evening;
        std::vector<int> scale; // p(1), p(2), ...: the first places, or all of them
        int places;
    };
    // Ten pairs share 500 points, 50 for each pair; the evening scale is 1.4 times as high, so 78
    // becomes 109.2, rounded to 109. Twelve individuals share 400. The places paid are two thirds
    // of the competitors, rounded up: 20 give 14, and a single pair still gives 1.
    const Row rows[] = {
        {"10 pairs afternoon", 10, false, false, {160, 105, 78, 60, 45, 33, 19}, 7},
        {"10 pairs evening", 10, false, true, {224, 147, 109, 84, 63, 46, 27}, 7},
        {"20 pairs", 20, false, false, {215, 146, 114}, 14},
        {"30 pairs", 30, false, false, {277}, 20},
        {"individual of 12", 12, true, false, {116, 77, 58, 46, 37, 29, 22, 15}, 8},
        {"one pair", 1, false, false, {50}, 1},
        {"nobody", 0, false, false, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<int> scale = calcul::expertPointsScale(row.competitors, row.individual, row.evening);
        // Index 0 stands for no place, so even the scale for nobody has one element. Stopping here
        // on a mismatch keeps the loop below within the vector.
        ASSERT_EQ(static_cast<int>(scale.size()) - 1, row.places);
        for (std::size_t r = 0; r < row.scale.size(); ++r) {
            EXPECT_EQ(scale[r + 1], row.scale[r]) << "place " << r + 1;
        }
    }
    // Beyond 25 competitors the total grows: 1500 x 1.08 for 30.
    const std::vector<int> thirty = calcul::expertPointsScale(30, false, false);
    EXPECT_EQ(std::accumulate(thirty.begin(), thirty.end(), 0), 1620);
}

TEST(ExpertPoints, CompetitorCountFollowsTheRanking)
{
    struct Row
    {
        const char* name;
        calcul::CompetitorCountOptions options;
        int competitors;
    };
    // The section list stays empty unless howells were merged; with it, each section is rounded on
    // its own.
    auto make = [](const char* mode, bool howell, bool individual, bool coucou, int lines, int pairs,
                   std::vector<int> sectionPairs = {}) {
        calcul::CompetitorCountOptions o;
        o.mode = mode;
        o.howell = howell;
        o.individual = individual;
        o.coucou = coucou;
        o.lineCount = lines;
        o.pairCount = pairs;
        o.sectionPairs = std::move(sectionPairs);
        return o;
    };
    // The normal ranking counts its 10 lines, while serpent and the individual ranking count
    // pairs, 20 and 12. A coucou adds one to the 9 lines. A single howell is counted up to even,
    // so 13 gives 14.
    const Row rows[] = {
        {"normal", make("normal", false, false, false, 10, 20), 10},
        {"serpent counts both directions", make("serpent", false, false, false, 10, 20), 20},
        {"coucou adds its pair", make("normal", false, false, true, 9, 19), 10},
        {"individual general ranking", make("unique", false, true, false, 3, 12), 12},
        {"howell of 13 pairs", make("normal", true, false, false, 13, 13), 14},
        // Each merged section counts its pairs up to even: 8 + 10, not the
        // last section's 9 + 1.
        {"merged howells of 7 and 9 pairs", make("normal", true, false, false, 16, 9, {7, 9}), 18},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(calcul::competitorCount(row.options), row.competitors);
    }
}

TEST(ExpertPoints, TiedCompetitorsShareTheirPlaces)
{
    struct Row
    {
        const char* name;
        std::vector<double> totals; // by rank
        bool shareTies;
        bool teams;
        std::vector<int> points;
    };
    // A tied group adds its places' shares one at a time and rounds the running total at each
    // step, halves to the even number: 105 / 2 = 52.5 -> 52, + 39 = 91. Places past the scale add
    // nothing, so places 7 and 8 share 19: 9.5 -> 10. The team factor of 1.4 comes after this
    // rounding: 91 gives 127.4 -> 127, where 91.5 would give 128.
    const Row rows[] = {
        {"tie at places 2 and 3", {70, 60, 60, 55}, true, false, {160, 91, 91, 60}},
        {"mode D keeps the places", {70, 60, 60, 55}, false, false, {160, 105, 78, 60}},
        {"tie running past the last place",
         {70, 65, 60, 58, 57, 56, 50, 50, 40},
         true,
         false,
         {160, 105, 78, 60, 45, 33, 10, 10, 0}},
        {"team event bonus", {70, 60, 60, 55}, true, true, {224, 127, 127, 84}},
        // 26.67 -> 27, + 17.5 = 44.5 -> 44, + 13 = 57, + 10 = 67, + 7.5 =
        // 74.5 -> 74, + 5.5 = 79.5 -> 80 (each share rounded alone would sum
        // to 27 + 18 + 13 + 10 + 8 + 6 = 82).
        {"six tied at places 1 to 6 share the rounded running total",
         {70, 70, 70, 70, 70, 70, 50},
         true,
         false,
         {80, 80, 80, 80, 80, 80, 19}},
    };
    const std::vector<int> scale = calcul::expertPointsScale(10, false, false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh arrays for each row, so points left by one case cannot satisfy the next.
        SessionArrays s;
        for (std::size_t k = 0; k < row.totals.size(); ++k) {
            const int pair = static_cast<int>(k) + 1;
            s.results.totalns(pair) = row.totals[k];
            // Pair numbers equal ranks here, which lets totals listed by rank be stored by pair.
            s.results.rangns(pair) = pair;
        }
        calcul::PointsOptions options;
        // Ten competitors match the seven-place scale built above, even where a row lists fewer
        // totals; the ranks beyond those listed are not checked.
        options.competitors = 10;
        options.shareTies = row.shareTies;
        options.teams = row.teams;
        ASSERT_TRUE(calcul::awardExpertPoints(scale, options, s.results));
        for (std::size_t k = 0; k < row.points.size(); ++k) {
            EXPECT_EQ(s.results.pointsrangns(static_cast<long>(k) + 1), row.points[k]) << "place " << k + 1;
        }
        // The East-West ranking is left empty: its 10 equal totals share the
        // whole scale, 16, 26 (26.5), 34, 40, 44 (44.5), 47, 49, then nothing
        // more; the team bonus goes to the first ranking only.
        EXPECT_EQ(s.results.pointsrangeo(1), row.shareTies ? 49 : 160);
    }
}

TEST(ExpertPoints, PointsBeyondSixteenBitsAreReported)
{
    // 1530 competitors: the first place would be worth 39360 points.
    SessionArrays s(1530);
    // The totals run from 1999 down to 470 without a repeat, so no tie can split the first place's
    // points and bring them under the limit.
    for (int k = 1; k <= 1530; ++k) {
        s.results.rangns(k) = k;
        s.results.totalns(k) = 2000 - k;
    }
    calcul::PointsOptions options;
    options.competitors = 1530;
    const platform::Status status
        = calcul::awardExpertPoints(calcul::expertPointsScale(1530, false, false), options, s.results);
    ASSERT_FALSE(status);
    // A signed sixteen-bit value ends at 32767, so 39360 would wrap to -26176; the failed award
    // leaves the first place at 0 instead.
    EXPECT_EQ(s.results.pointsrangns(1), 0);
}
