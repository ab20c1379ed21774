/*
 * Checks the multiduplicate computation, where each line of a board is compared with the others
 * through the IMP scale. Most tests fill a SessionArrays with played lines, pass its movement and
 * scores to computeMultiDuplicate and read board results and totals back from the same object.
 * Board results are whole hundredths of an IMP, while totals are in IMPs. The last test runs the
 * same computation through calculmultidup, which takes its arrays and scale from the shared state,
 * so these have to be filled first.
 */
#include "scoring/compute/multiduplicate.h"

#include "core/scores/impscale.h"
#include "scoring/compute/imps.h"
#include "tests/scoring/sessionarrays.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>

namespace {

platform::basic::Array1<int> standardScale()
{
    platform::basic::Array1<int> scale;
    // EXPECT is needed here because an ASSERT macro returns without a value, which a function
    // returning a scale cannot do.
    EXPECT_TRUE(calcul::readImpScale(divers::standardImpScaleText(), scale));
    return scale;
}

calcul::MultiDuplicateOptions optionsFor(int boards, int lines)
{
    calcul::MultiDuplicateOptions options;
    options.boardCount = boards;
    options.lineCount = lines;
    return options;
}

} // namespace

TEST(MultiDuplicate, AveragesTheImpsAgainstEveryOtherLine)
{
    struct Row
    {
        const char* name;
        // The thousands hold the code and the rest the score in tens of points: 1042 is code 1
        // with 420.
        int line1;
        // One number carries both sides, North-South times 200 plus East-West: 202 is +1 and +2,
        // and 2 * 200 - 1 is 2 and -1.
        int line1Correction;
        std::array<int, 3> northSouth; // resultateo(1, pair of line l)
        std::array<int, 3> eastWest;   // resultatns(1, pair of line l)
        // In IMPs, where the board cells are in hundredths: 3.5 goes with 350. It is the average
        // over the other lines, here (0 + 7) / 2.
        double total1NorthSouth;
        double total1EastWest;
    };
    // 420, 420 and 110: a difference of 310 points is worth 7 IMPs.
    const Row rows[] = {
        {"plain scores", 42, 0, {350, 350, -700}, {-350, -350, 700}, 3.5, -3.5},
        {"code 1 with +1 and +2", 1042, 202, {450, 350, -700}, {-150, -350, 700}, 4.5, -1.5},
        {"code 2 with +1 for North-South", 2042, 200, {450, 350, -700}, {-350, -350, 700}, 4.5, -3.5},
        {"code 4 replaces East-West", 4042, 2, {350, 350, -700}, {200, -350, 700}, 3.5, 2},
        {"code 5 replaces North-South", 5042, 2 * 200, {200, 350, -700}, {-350, -350, 700}, 2, -3.5},
        // Codes 7 to 10 carry no score: lines 2 and 3 meet each other only.
        {"code 7 replaces both", 7000, 2 * 200 - 1, {200, 700, -700}, {-100, -700, 700}, 2, -1},
        {"code 8 gives both sides 0", 8000, 0, {0, 700, -700}, {0, -700, 700}, 0, 0},
        {"code 9 replaces North-South, East-West 0", 9000, 5 * 200, {500, 700, -700}, {0, -700, 700}, 5, 0},
        {"code 10 replaces East-West, North-South 0", 10000, 3, {0, 700, -700}, {300, -700, 700}, 0, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SessionArrays s;
        s.play(1, 1, 1, 1, row.line1, row.line1Correction);
        s.play(1, 2, 2, 2, 42);
        s.play(1, 3, 3, 3, 11);
        ASSERT_TRUE(calcul::computeMultiDuplicate(s.movement, s.scores, optionsFor(1, 3), standardScale(), s.results));
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(s.results.resultateo(1, p), row.northSouth[p - 1]) << "pair " << p;
            EXPECT_EQ(s.results.resultatns(1, p), row.eastWest[p - 1]) << "pair " << p;
        }
        EXPECT_DOUBLE_EQ(s.results.totalns(1), row.total1NorthSouth);
        EXPECT_DOUBLE_EQ(s.results.totaleo(1), row.total1EastWest);
        EXPECT_DOUBLE_EQ(s.results.totalns(3), -7);
    }
}

TEST(MultiDuplicate, StoresAnExactHalfHundredthRoundedToEven)
{
    // Nine lines: line 1 (420) is compared with eight others, so its value
    // is its IMPs over 8 and an eighth falls on a half hundredth.
    struct Row
    {
        const char* name;
        int line2; // score cells of lines 2 and 3, every other line 420
        int line3;
        int northSouth1; // resultateo(1, 1)
        int eastWest1;   // resultatns(1, 1)
    };
    // Eighths are exact in binary, so both rows are true ties. Two are needed: rounding halves
    // away from zero would give 13 in the first, and cutting the decimals would give 37 in the
    // second.
    const Row rows[] = {
        // 440 against 420 is worth 1 IMP: -0.125, -12.5 hundredths.
        {"one eighth: 12.5 down to 12", 44, 42, -12, 12},
        // 470 is worth 2 IMPs, 440 one: -0.375, -37.5 hundredths.
        {"three eighths: 37.5 up to 38", 47, 44, -38, 38},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SessionArrays s;
        for (int l = 1; l <= 9; ++l) {
            s.play(1, l, l, l, l == 2 ? row.line2 : l == 3 ? row.line3 : 42);
        }
        ASSERT_TRUE(calcul::computeMultiDuplicate(s.movement, s.scores, optionsFor(1, 9), standardScale(), s.results));
        EXPECT_EQ(s.results.resultateo(1, 1), row.northSouth1);
        EXPECT_EQ(s.results.resultatns(1, 1), row.eastWest1);
    }
}

// A board with a single line has nothing to be compared with, so only its code can give a result.
// Board 1 is an ordinary two-line board worth 7 IMPs, which shows what board 2 adds to the totals.
TEST(MultiDuplicate, BoardPlayedOnceKeepsItsCode)
{
    struct Row
    {
        const char* name;
        int cell;       // score cell of line 1 on board 2, alone on its board
        int correction; // its correction cell
        // 990 marks a side without a result. It must stay out of the totals: in the first row they
        // remain 7 and -7, not 7 + 9.9.
        int northSouthBoard;
        int eastWestBoard;
        double total1; // North-South pair 1: 7 IMPs on board 1
        // With code 4 and East-West 3, board 2 brings 3 IMPs and the total is -7 + 3 = -4.
        double total2; // East-West pair 2: -7 on board 1
    };
    const Row rows[] = {
        {"no code: no result", 42, 0, 990, 990, 7, -7},
        {"code 4 with East-West 3", 4042, 3, 0, 300, 7, -4},
        {"code 2 with North-South +2", 2042, 400, 200, 0, 9, -7},
        {"code 7 with 1 / 2", 7000, 202, 100, 200, 8, -5},
        {"code 8", 8000, 0, 0, 0, 7, -7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SessionArrays s;
        s.play(1, 1, 1, 2, 42);
        s.play(1, 2, 2, 1, 11);
        s.play(2, 1, 1, 2, row.cell, row.correction);
        ASSERT_TRUE(calcul::computeMultiDuplicate(s.movement, s.scores, optionsFor(2, 2), standardScale(), s.results));
        EXPECT_EQ(s.results.resultateo(2, 1), row.northSouthBoard);
        EXPECT_EQ(s.results.resultatns(2, 2), row.eastWestBoard);
        EXPECT_DOUBLE_EQ(s.results.totalns(1), row.total1);
        EXPECT_DOUBLE_EQ(s.results.totaleo(2), row.total2);
    }
}

TEST(MultiDuplicate, DirectionNeverPlayedRanksLast)
{
    SessionArrays s;
    s.play(1, 1, 1, 2, 42);
    s.play(1, 2, 2, 3, 11);
    // The count of 3 takes in pair 3, although just two lines are played.
    ASSERT_TRUE(calcul::computeMultiDuplicate(s.movement, s.scores, optionsFor(1, 3), standardScale(), s.results));
    EXPECT_TRUE(calcul::playedNoBoard(s.results.totalns(3))); // pair 3 only played East-West
    EXPECT_TRUE(calcul::playedNoBoard(s.results.totaleo(1))); // pair 1 only played North-South
    EXPECT_DOUBLE_EQ(s.results.totalns(1), 7);
    // Below any real total, however low.
    EXPECT_LT(s.results.totalns(3), -1e6);
}

TEST(MultiDuplicate, HowellPoolsThePairsOfEitherDirection)
{
    // Pairs 1 and 2 sit North-South only, 3 and 4 East-West only; pair 5
    // plays no board.
    SessionArrays s;
    s.play(1, 1, 1, 3, 42);
    s.play(1, 2, 2, 4, 11);
    calcul::MultiDuplicateOptions options = optionsFor(1, 5);
    options.howell = true;
    ASSERT_TRUE(calcul::computeMultiDuplicate(s.movement, s.scores, options, standardScale(), s.results));
    EXPECT_DOUBLE_EQ(s.results.totalns(1), 7);
    EXPECT_DOUBLE_EQ(s.results.totalns(2), -7);
    // Pair 3 sat East-West against the 420, so it loses 7. In a Howell that result is read from
    // totalns, the same array as for the pairs that sat North-South.
    EXPECT_DOUBLE_EQ(s.results.totalns(3), -7);
    EXPECT_DOUBLE_EQ(s.results.totalns(4), 7);
    EXPECT_TRUE(calcul::playedNoBoard(s.results.totalns(5)));
}

TEST(MultiDuplicate, CrossImpsOfABoardAddUpToZero)
{
    // The fixed seed repeats the same scores from run to run with a given standard library; the
    // properties checked do not depend on the values drawn.
    std::mt19937 random(77);
    std::uniform_int_distribution<int> score(-68, 68);
    const int lines = 15;
    SessionArrays s;
    for (int b = 1; b <= 10; ++b) {
        for (int l = 1; l <= lines; ++l) {
            s.play(b, l, l, (l + b) % lines + 1, score(random) * 5);
        }
    }
    ASSERT_TRUE(calcul::computeMultiDuplicate(s.movement, s.scores, optionsFor(10, lines), standardScale(), s.results));
    double all = 0;
    for (int b = 1; b <= 10; ++b) {
        SCOPED_TRACE(b);
        int board = 0;
        for (int l = 1; l <= lines; ++l) {
            board += s.results.resultateo(b, l);
            // Without codes or corrections, the two sides of a line must be exact opposites, even
            // after rounding.
            EXPECT_EQ(s.results.resultateo(b, l), -s.results.resultatns(b, s.movement.paireeo(b, l)));
        }
        // Each line's value is rounded to the hundredth of an IMP.
        EXPECT_LE(std::abs(board), lines);
    }
    for (int p = 1; p <= lines; ++p) {
        all += s.results.totalns(p) + s.results.totaleo(p);
    }
    // Each line counts once for North-South and once, with the opposite sign, for East-West, so
    // rounding to hundredths cancels out. The tolerance is there for floating-point sums.
    EXPECT_NEAR(all, 0, 1e-9);
}

TEST(MultiDuplicate, TropheeLineIsRefused)
{
    SessionArrays s;
    s.play(1, 1, 1, 1, 42);
    s.play(1, 2, -3, 8, 11);
    EXPECT_FALSE(calcul::computeMultiDuplicate(s.movement, s.scores, optionsFor(1, 8), standardScale(), s.results));
}

TEST(calculmultidup, ReadsTheScaleBuiltAtStartUp)
{
    SessionArrays s;
    s.play(1, 1, 1, 1, 42);
    s.play(1, 2, 2, 2, 11);
    sharedstate::resetScoring();
    // The copies come after the reset, so that the shared state holds this session when
    // calculmultidup reads it.
    state::tablerencontres = s.movement;
    state::tablescores = s.scores;
    state::tableresultats = s.results;
    state::fusion.decalageligne = 2;
    state::fusion.maxdonnes = 1;

    state::echellesimp = state::ImpScale{};
    EXPECT_FALSE(calcul::calculmultidup()); // no scale: refused, nothing computed

    divers::setupImpScale();
    ASSERT_TRUE(calcul::calculmultidup());
    EXPECT_DOUBLE_EQ(state::tableresultats.totalns(1), 7);
    // Differences are in tens of points, like the score cells: -400 is 4000 points lost, the top
    // step of the scale, and the IMPs take the sign of the difference.
    EXPECT_EQ(calcul::impsForDifference(-400, state::echellesimp.seuilsimp), -24);
}
