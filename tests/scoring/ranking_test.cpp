/*
 * Exercises the handicap and the orders a ranking can take, first on local SessionArrays and then
 * through classement on the shared state. applyHandicap adds to the pair totals and rankResults
 * turns totals into rank lists, where the index is the position and the value is the pair. Where
 * both directions share one list, East-West pair p appears as L + p, L being the number of lines.
 * The last test goes through the player file, from registration slot to record to strength.
 */
#include "scoring/compute/ranking.h"

#include "core/players/clubfile.h"
#include "core/players/recordstore.h"

#include "tests/scoring/sessionarrays.h"
#include "tests/support/playerrecords.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Strength codes of L groups of four slots: North, South, East, West.
std::vector<int> slotsOf(const std::vector<std::array<int, 4>>& groups)
{
    // Index 0 is a filler, because slots count from 1. Group g starts at 4 * (g - 1) + 1, so the
    // North of the second group is at index 5.
    std::vector<int> codes(1, 0);
    for (const auto& group : groups) {
        codes.insert(codes.end(), group.begin(), group.end());
    }
    return codes;
}

} // namespace

TEST(Handicap, PercentageHandicapAgainstTheAverageOrTheStrongest)
{
    // North-South pairs sum 60 (40 and a never-set index counted 20), 50 and
    // 70: the average reference is 60. East-West pairs all sum 40.
    const std::vector<int> codes = slotsOf({{40, 0, 20, 20}, {25, 25, 20, 20}, {35, 35, 20, 20}});
    struct Row
    {
        const char* name;
        bool referenceMax;
        std::array<double, 3> northSouth;
    };
    // With a coefficient of 50, a pair gets a quarter of the gap between the reference and its own
    // sum. Against the average of 60, a sum of 50 gives 2.5 and a sum of 70 gives -2.5; against
    // the strongest, 70, a sum of 50 gives 5 and nobody goes below 0.
    const Row rows[] = {
        {"average reference", false, {0, 2.5, -2.5}},
        {"strongest pair reference", true, {2.5, 5, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SessionArrays s;
        const calcul::HandicapOptions options{50, row.referenceMax, 3, false};
        ASSERT_TRUE(calcul::applyHandicap(codes, options, s.results));
        for (int g = 1; g <= 3; ++g) {
            // The totals start at 0, so what is read here is the handicap alone.
            EXPECT_DOUBLE_EQ(s.results.totalns(g), row.northSouth[g - 1]);
            EXPECT_DOUBLE_EQ(s.results.totaleo(g), 0);
        }
    }
}

TEST(Handicap, BandedHandicapScalesThePointsByTheCoefficient)
{
    struct Row
    {
        const char* name;
        int sum;
        int coefficient;
        double handicap;
    };
    // Here the coefficient divides the points: 21 at 100 becomes 21 * 100 / 150 = 14 at 150. The
    // sums 39, 40, 119 and 120 test both sides of the two limits, 40 and 119 being the last that
    // still earn points.
    const Row rows[] = {
        {"sum 72 at 100", 72, 100, 21},  {"sum 72 at 150", 72, 150, 14},        {"sum 40 at 100", 40, 100, 30},
        {"sum 119 at 100", 119, 100, 3}, {"sum 120 gets nothing", 120, 100, 0}, {"sum 39 gets nothing", 39, 100, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SessionArrays s;
        const calcul::HandicapOptions options{row.coefficient, false, 1, false};
        // Splits the sum into two strengths, for example 42 + 30 for 72. Both parts stay above 0,
        // since a strength of 0 would count as never set and change the sum.
        ASSERT_TRUE(calcul::applyHandicap(slotsOf({{row.sum - 30, 30, row.sum - 30, 30}}), options, s.results));
        EXPECT_DOUBLE_EQ(s.results.totalns(1), row.handicap);
        EXPECT_DOUBLE_EQ(s.results.totaleo(1), row.handicap);
    }
}

TEST(Ranking, NormalRankingKeepsTiesInPairOrder)
{
    SessionArrays s;
    s.results.totalns(1) = 55;
    s.results.totalns(2) = 62.5;
    s.results.totalns(3) = 55;
    s.results.totaleo(1) = 40;
    s.results.totaleo(2) = 40;
    s.results.totaleo(3) = 70;
    calcul::RankingOptions options;
    options.lineCount = 3;
    // The rank lists hold pair numbers by position: rangns(1) is 2 because pair 2 leads with 62.5.
    // Pairs 1 and 3 both have 55 and follow in the order of their numbers.
    ASSERT_TRUE(calcul::rankResults(options, s.results));
    EXPECT_EQ(s.results.rangns(1), 2);
    EXPECT_EQ(s.results.rangns(2), 1);
    EXPECT_EQ(s.results.rangns(3), 3);
    EXPECT_EQ(s.results.rangeo(1), 3);
    EXPECT_EQ(s.results.rangeo(2), 1);
    EXPECT_EQ(s.results.rangeo(3), 2);

    // A Coucou event: the extra pair (id L + 1) with the best total ranks
    // first among the North-South pairs.
    s.results.totalns(4) = 70;
    options.coucou = true;
    // Ranks the same totals again with lineCount still at 3; the coucou option alone brings in
    // pair 4. The order becomes 4, 2, 1, 3.
    ASSERT_TRUE(calcul::rankResults(options, s.results));
    EXPECT_EQ(s.results.rangns(1), 4);
    EXPECT_EQ(s.results.rangns(2), 2);
    EXPECT_EQ(s.results.rangns(4), 3);
}

TEST(Ranking, SerpentInterleavesTheTwoDirections)
{
    struct Row
    {
        const char* name;
        double bestEastWest;
        std::array<int, 6> order;
    };
    // North-South totals 62.5, 50, 40 (pairs 1 to 3); East-West pairs 1 to 3
    // appear as 4 to 6.
    const Row rows[] = {
        {"North-South leads", 61, {1, 4, 2, 5, 3, 6}},
        {"equal best totals put East-West first", 62.5, {4, 1, 5, 2, 6, 3}},
    };
    // The direction with the higher best total opens the list, then the two alternate by rank
    // whatever the totals are. In the first case pair 2 with 50 stands ahead of pair 5 with 55.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SessionArrays s;
        s.results.totalns(1) = 62.5;
        s.results.totalns(2) = 50;
        s.results.totalns(3) = 40;
        s.results.totaleo(1) = row.bestEastWest;
        s.results.totaleo(2) = 55;
        s.results.totaleo(3) = 45;
        calcul::RankingOptions options;
        options.mode = "serpent";
        options.lineCount = 3;
        ASSERT_TRUE(calcul::rankResults(options, s.results));
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(s.results.rangns(i), row.order[i - 1]) << "position " << i;
        }
        // East-West pair 2 has its total copied to index 3 + 2 = 5, so a reader can look up
        // totalns with a number from the shared list.
        EXPECT_DOUBLE_EQ(s.results.totalns(5), 55);
    }
}

TEST(Ranking, UniqueModeRanksEveryPairInOneList)
{
    SessionArrays s;
    s.results.totalns(1) = 50;
    s.results.totalns(2) = 60;
    s.results.totaleo(1) = 70;
    s.results.totaleo(2) = 40;
    calcul::RankingOptions options;
    options.mode = "unique";
    options.lineCount = 2;
    ASSERT_TRUE(calcul::rankResults(options, s.results));
    // With two lines the East-West pairs become 3 and 4. The totals 70, 60, 50 and 40 then give
    // the order 3, 2, 1, 4.
    EXPECT_EQ(s.results.rangns(1), 3); // East-West pair 1 as L + 1
    EXPECT_EQ(s.results.rangns(2), 2);
    EXPECT_EQ(s.results.rangns(3), 1);
    EXPECT_EQ(s.results.rangns(4), 4);
    EXPECT_DOUBLE_EQ(s.results.totalns(3), 70);
}

TEST(classement, ReadsTheStrengthOfEachRegisteredPlayer)
{
    SessionArrays s;
    sharedstate::resetScoring();
    state::tableresultats = s.results;
    state::fusion.decalageligne = 1;
    state::reglagescalcul.coefhandicap = 100;
    state::tableinscrits.inscrits.redim(1000);
    // The slots hold numbers other than their own, so a lookup by slot instead of by record would
    // read blank strengths and miss the expected points.
    for (int slot = 1; slot <= 4; ++slot) {
        state::tableinscrits.inscrits(slot) = 10 + slot; // records 11 to 14
    }

    // Records 11 and 12 sum 72 (21 points); 13 and 14 sum 120 (none).
    std::string image;
    // Records are laid end to end from number 1, so the ten ahead of the first registered player
    // have to be there as well.
    for (int record = 1; record <= 14; ++record) {
        // The strength is the character's code: '$' is 36, twice 36 is 72; '<' is 60, twice 60 is
        // 120.
        const char strength = record == 11 || record == 12 ? '$' : record >= 13 ? '<' : ' ';
        image += testing_players::rec("JOUEUR", "   NC  ", 8224, strength);
    }
    lesfichiers::MemoryRecordStore file(image);
    lesfichiers::useFichejoueur(&file);
    ASSERT_TRUE(calcul::classement());
    EXPECT_DOUBLE_EQ(state::tableresultats.totalns(1), 21);
    EXPECT_DOUBLE_EQ(state::tableresultats.totaleo(1), 0);

    // An individual has no partnerships to add up: refused, results kept.
    state::definitionsection.lettremouvement = "I";
    // A known total, so that a handicap added before the refusal would show.
    state::tableresultats.totalns(1) = 50;
    const platform::Status individual = calcul::classement();
    ASSERT_FALSE(individual);
    EXPECT_EQ(individual.error().message, "HANDICAP IMPOSSIBLE EN INDIVIDUEL");
    EXPECT_DOUBLE_EQ(state::tableresultats.totalns(1), 50);
    // The store is a local object; the pointer to it must not outlast this test.
    lesfichiers::useFichejoueur(nullptr);
}
