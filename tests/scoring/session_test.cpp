#include "scoring/compute/expertpoints.h"
#include "scoring/compute/matchpoints.h"
#include "scoring/compute/ranking.h"

#include "tests/scoring/sessionarrays.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Scores legal at every vulnerability: made contracts found in both lists.
const int legalScores[] = {0, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18, 19, 21, 23, 24, 26, 27, 34, 36, 38};

// A Mitchell section of the given tables, 3 boards a round: board set s is
// played at line l by North-South pair l against East-West pair s + l - 1
// (wrapping), so every pair meets every set and every opposing pair once.
void seatMitchell(SessionArrays& s, int tables, int offset, std::mt19937& random)
{
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(legalScores)) - 1);
    std::bernoulli_distribution eastWest(0.5);
    for (int set = 1; set <= tables; ++set) {
        for (int l = 1; l <= tables; ++l) {
            const int ew = (set + l - 2) % tables + 1;
            for (int k = 2; k >= 0; --k) {
                const int board = 3 * set - k;
                const int score = legalScores[pick(random)] * (eastWest(random) ? -1 : 1);
                s.play(board, l + offset, l + offset, ew + offset, score);
            }
        }
    }
}

struct Expected
{
    std::vector<double> northSouth;
    std::vector<double> eastWest;
};

// Percentages worked out the way a scorer does it by hand: on each board,
// 1 per score beaten and 1/2 per equal score, over the number of other
// scores; a pair's result is the mean of its boards.
Expected handComputed(const SessionArrays& s, int boards, int lines)
{
    std::vector<double> sumNs(lines + 1, 0), sumEw(lines + 1, 0);
    std::vector<int> countNs(lines + 1, 0), countEw(lines + 1, 0);
    for (int b = 1; b <= boards; ++b) {
        std::vector<int> played;
        for (int l = 1; l <= lines; ++l) {
            if (s.movement.pairens(b, l) != 0) {
                played.push_back(l);
            }
        }
        for (int l : played) {
            double points = 0;
            for (int k : played) {
                if (k != l) {
                    const int mine = s.scores.scores(b, l, 1);
                    const int theirs = s.scores.scores(b, k, 1);
                    points += mine > theirs ? 1 : (mine == theirs ? 0.5 : 0);
                }
            }
            const double top = static_cast<double>(played.size()) - 1;
            const double ns = top > 0 ? 100 * points / top : 50;
            sumNs[s.movement.pairens(b, l)] += ns;
            ++countNs[s.movement.pairens(b, l)];
            sumEw[s.movement.paireeo(b, l)] += 100 - ns;
            ++countEw[s.movement.paireeo(b, l)];
        }
    }
    Expected expected{std::vector<double>(lines + 1, 0), std::vector<double>(lines + 1, 0)};
    for (int p = 1; p <= lines; ++p) {
        expected.northSouth[p] = sumNs[p] / countNs[p];
        expected.eastWest[p] = sumEw[p] / countEw[p];
    }
    return expected;
}

} // namespace

TEST(Session, TwoMergedMitchellSectionsMatchTheHandComputation)
{
    std::mt19937 random(7);
    SessionArrays s;
    seatMitchell(s, 7, 0, random); // section 1: lines 1-7, boards 1-21
    seatMitchell(s, 8, 7, random); // section 2: lines 8-15, boards 1-24
    const Expected expected = handComputed(s, 24, 15);

    sharedstate::resetScoring();
    state::tablerencontres = s.movement;
    state::tablescores = s.scores;
    state::tableresultats = s.results;
    state::definitionsection.nbtables = 8;
    state::definitionsection.nbeo = 8;
    state::fusion.nbsections = 2;
    state::fusion.decalageligne = 15;
    state::fusion.maxdonnes = 24;
    state::seance.numseance = 1;

    ASSERT_TRUE(calcul::calculmatch());
    for (int p = 1; p <= 15; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(state::tableresultats.totalns(p), expected.northSouth[p], 0.01);
        EXPECT_NEAR(state::tableresultats.totaleo(p), expected.eastWest[p], 0.01);
        // Cut, never rounded up.
        EXPECT_LE(state::tableresultats.totalns(p), expected.northSouth[p] + 1e-9);
    }
    // Boards 22 to 24 were played in section 2 only: 8 lines, top 7.
    EXPECT_DOUBLE_EQ(state::tableresultats.topdonne(22), 7);
    EXPECT_DOUBLE_EQ(state::tableresultats.topdonne(1), 14);

    ASSERT_TRUE(calcul::classement());
    ASSERT_TRUE(calcul::pointsexpert());
    const state::TableResultats& r = state::tableresultats;
    for (int k = 1; k < 15; ++k) {
        EXPECT_GE(r.totalns(r.rangns(k)), r.totalns(r.rangns(k + 1)));
        EXPECT_GE(r.totaleo(r.rangeo(k)), r.totaleo(r.rangeo(k + 1)));
        EXPECT_GE(r.pointsrangns(k), r.pointsrangns(k + 1));
    }
    EXPECT_GT(r.pointsrangns(1), 0);
}
