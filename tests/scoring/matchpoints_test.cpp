#include "scoring/compute/matchpoints.h"

#include "tests/scoring/sessionarrays.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

calcul::MatchpointOptions optionsFor(int boards, int lines)
{
    calcul::MatchpointOptions options;
    options.firstBoard = 1;
    options.lastBoard = boards;
    options.lineCount = lines;
    return options;
}

} // namespace

// One board, pair l North-South and pair l East-West on line l; expected
// values worked out by hand from the scores (1 per score beaten, 1/2 per tie).
TEST(Matchpoints, ScoresEachLineAgainstItsField)
{
    struct Cell
    {
        int score;
        int correction;
    };
    struct Row
    {
        const char* name;
        std::vector<Cell> cells;
        std::vector<int> northSouth;     // resultateo: percentage x 100
        std::vector<int> eastWest;       // resultatns
        std::vector<double> matchpoints; // mpligne
        double top;
    };
    const Row rows[] = {
        {"tied scores share", {{42, 0}, {42, 0}, {11, 0}}, {7500, 7500, 0}, {2500, 2500, 10000}, {15, 15, 0}, 2},
        {"single line", {{42, 0}}, {5000}, {5000}, {0}, 0},
        {"passed out is beaten", {{0, 0}, {11, 0}}, {0, 10000}, {10000, 0}, {0, 10}, 1},
        {"code 8 leaves the field", {{42, 0}, {11, 0}, {8000, 0}}, {10000, 0, 0}, {0, 10000, 0}, {10, 0, 0}, 1},
        {"separate top",
         {{6042, 0}, {6011, 0}, {42, 0}, {45, 0}, {11, 0}, {11, 0}},
         {10000, 0, 6667, 10000, 1667, 1667},
         {0, 10000, 3333, 0, 8333, 8333},
         {0, 0, 20, 30, 5, 5},
         3},
        {"code 1 adds both corrections", {{1042, 598}, {11, 0}}, {10300, 0}, {-200, 10000}, {10, 0}, 1},
        {"code 2 adds the North-South correction", {{-2042, 1000}, {11, 0}}, {500, 10000}, {10000, 0}, {0, 10}, 1},
        {"code 4 replaces East-West", {{4042, 30}, {11, 0}}, {10000, 0}, {3000, 10000}, {10, 0}, 1},
        {"code 5 replaces North-South", {{5042, 6000}, {11, 0}}, {3000, 0}, {0, 10000}, {10, 0}, 1},
        {"code 7 replaces both", {{7000, 2400}, {42, 0}, {11, 0}}, {1200, 10000, 0}, {0, 0, 10000}, {0, 10, 0}, 1},
        {"code 9 cancels East-West", {{9000, 12000}, {42, 0}, {11, 0}}, {6000, 10000, 0}, {0, 0, 10000}, {0, 10, 0}, 1},
        {"code 10 cancels North-South",
         {{10000, 40}, {42, 0}, {11, 0}},
         {0, 10000, 0},
         {4000, 0, 10000},
         {0, 10, 0},
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SessionArrays s;
        const int lines = static_cast<int>(row.cells.size());
        for (int l = 1; l <= lines; ++l) {
            s.play(1, l, l, l, row.cells[l - 1].score, row.cells[l - 1].correction);
        }
        ASSERT_TRUE(calcul::computeMatchpoints(s.movement, s.scores, optionsFor(1, lines), s.results));
        for (int l = 1; l <= lines; ++l) {
            SCOPED_TRACE(l);
            EXPECT_EQ(s.results.resultateo(1, l), row.northSouth[l - 1]);
            EXPECT_EQ(s.results.resultatns(1, l), row.eastWest[l - 1]);
            EXPECT_DOUBLE_EQ(s.results.mpligne(1, l), row.matchpoints[l - 1]);
        }
        EXPECT_DOUBLE_EQ(s.results.topdonne(1), row.top);
    }
}

TEST(Matchpoints, AveragesAreCutToTwoDecimalsBeforeAdjustments)
{
    SessionArrays s;
    // Board 1: pair 1 beats two of three scores (200/3 %), pairs 2 and 3 tie
    // at the bottom (50/3 %).
    s.play(1, 1, 1, 1, 42);
    s.play(1, 2, 2, 2, 11);
    s.play(1, 3, 3, 3, 11);
    s.play(1, 4, 4, 4, 45);
    // Boards 2 and 3: pair 1 alone, 50 %.
    s.play(2, 1, 1, 2, 42);
    s.play(3, 1, 1, 3, 42);
    // Board 4: pair 2 gets code 8 and the board leaves its average; pair 3
    // alone in the field gets 50 %.
    s.play(4, 1, 2, 4, 8000);
    s.play(4, 2, 3, 5, 42);
    // Board 5: East-West pair 7 gets code 9 (North-South 5 %, East-West
    // "M"): the board leaves its average; on board 6 it beats -42 with 11.
    s.play(5, 1, 7, 7, 9000, 5 * 200);
    s.play(6, 1, 8, 7, -42);
    s.play(6, 2, 7, 8, 11);
    s.scores.equipens(1) = 2;
    s.scores.equipeeo(6) = -1;

    ASSERT_TRUE(calcul::computeMatchpoints(s.movement, s.scores, optionsFor(6, 8), s.results));
    EXPECT_DOUBLE_EQ(s.results.totalns(1), 57.55); // 55.55 (cut, not 55.56) + 2
    EXPECT_DOUBLE_EQ(s.results.totalns(2), 16.66); // board 4 does not count
    EXPECT_DOUBLE_EQ(s.results.totalns(3), 33.33);
    EXPECT_DOUBLE_EQ(s.results.totaleo(6), -1);   // no board: the adjustment alone
    EXPECT_DOUBLE_EQ(s.results.totaleo(7), 100);  // board 6 alone, not (0 + 100) / 2
    EXPECT_DOUBLE_EQ(s.results.totalns(7), 52.5); // (5 + 100) / 2
    EXPECT_EQ(s.results.resultateo(4, 2), 0);
    EXPECT_EQ(s.results.resultateo(4, 6), 990); // pair 6 did not play board 4
}

TEST(Matchpoints, AnExactHundredthIsNeverCutDown)
{
    // Pair 1 North-South on 16 boards of 10 lines (top 9) scores, in board
    // order, these matchpoints; the board percentages mp / 9 x 100 sum to
    // 799.9999999999999 in floating point, exactly 800 on paper: 50.00.
    const double matchpoints[] = {2, 9, 1, 4, 1.5, 7.5, 7, 7.5, 6, 3, 1.5, 7.5, 0, 6, 6.5, 2};
    SessionArrays s;
    for (int b = 1; b <= 16; ++b) {
        const double mp = matchpoints[b - 1];
        const int beaten = static_cast<int>(mp);
        const int tied = mp > beaten ? 1 : 0;
        s.play(b, 1, 1, 1, 20);
        for (int l = 2; l <= 10; ++l) {
            const int other = l - 2;
            s.play(b, l, l, l, other < beaten ? 10 : other < beaten + tied ? 20 : 30);
        }
    }
    ASSERT_TRUE(calcul::computeMatchpoints(s.movement, s.scores, optionsFor(16, 10), s.results));
    EXPECT_DOUBLE_EQ(s.results.totalns(1), 50);
}

TEST(Matchpoints, HowellPoolsBothDirectionsOfAPair)
{
    SessionArrays s;
    s.play(1, 1, 1, 2, 42);
    s.play(1, 2, 4, 3, 11);
    s.play(2, 1, 2, 1, 42);
    s.play(2, 2, 3, 4, 11);
    calcul::MatchpointOptions options = optionsFor(2, 4);
    options.howell = true;
    ASSERT_TRUE(calcul::computeMatchpoints(s.movement, s.scores, options, s.results));
    EXPECT_DOUBLE_EQ(s.results.totalns(1), 50); // 100 % North-South, 0 % East-West
    EXPECT_DOUBLE_EQ(s.results.totalns(2), 50); // 0 % East-West, 100 % North-South
    EXPECT_DOUBLE_EQ(s.results.totalns(3), 50);
}

TEST(Matchpoints, TropheeLineScoresInTheEastWestField)
{
    SessionArrays s;
    s.play(1, 1, 1, 1, 42);
    s.play(1, 2, 2, 2, 11);
    s.play(1, 3, -3, 8, 45); // the extra line: pairs 3 and 8, both East-West
    ASSERT_TRUE(calcul::computeMatchpoints(s.movement, s.scores, optionsFor(1, 8), s.results));
    // The main field ignores the extra line: 42 against 11 only.
    EXPECT_EQ(s.results.resultateo(1, 1), 10000);
    EXPECT_EQ(s.results.resultateo(1, 2), 0);
    EXPECT_DOUBLE_EQ(s.results.topdonne(1), 1);
    // The extra line is ranked against the whole board: 45 beats 42 and 11.
    EXPECT_EQ(s.results.resultatns(1, 3), 10000);
    EXPECT_EQ(s.results.resultatns(1, 8), 0);
    EXPECT_DOUBLE_EQ(s.results.totaleo(3), 100);
    EXPECT_DOUBLE_EQ(s.results.totaleo(8), 0);
    EXPECT_DOUBLE_EQ(s.results.totalns(3), 0);
    EXPECT_DOUBLE_EQ(s.results.mpligne(1, 3), 0);
}

TEST(Matchpoints, IndividualEventCreditsFourPlayers)
{
    SessionArrays s;
    s.play(1, 1, 1 + 120 * 2, 3 + 120 * 4, 42);
    s.play(1, 2, 5 + 120 * 6, 7 + 120 * 8, 11);
    calcul::MatchpointOptions options = optionsFor(1, 8);
    options.individual = true;
    ASSERT_TRUE(calcul::computeMatchpoints(s.movement, s.scores, options, s.results));
    EXPECT_DOUBLE_EQ(s.results.totalns(1), 100); // North of line 1
    EXPECT_DOUBLE_EQ(s.results.clens2(2), 100);  // South of line 1
    EXPECT_DOUBLE_EQ(s.results.totaleo(3), 0);   // East of line 1
    EXPECT_DOUBLE_EQ(s.results.cleeo2(4), 0);    // West of line 1
    EXPECT_DOUBLE_EQ(s.results.totalns(5), 0);
    EXPECT_DOUBLE_EQ(s.results.clens2(6), 0);
    EXPECT_DOUBLE_EQ(s.results.totaleo(7), 100);
    EXPECT_DOUBLE_EQ(s.results.cleeo2(8), 100);
    EXPECT_EQ(s.results.resultateo(1, 1), 10000);
    EXPECT_EQ(s.results.resultatns(1, 7), 10000);
}

TEST(Matchpoints, CoucouPairTakesItsSeat)
{
    // Tables without relay: the seating of the extra pair (tables + 1) starts
    // at 0 on line 1 and moves one pair and three boards on at each line;
    // with 15 East-West pairs one more on lines 7 and 9. The seated line
    // scores best.
    struct Row
    {
        const char* name;
        int tables;
        int board;
        int line;     // the line where the extra pair sits North-South
        int eastWest; // against this East-West pair
    };
    const Row rows[] = {
        {"7 tables: board 3, line 2 against East-West 1", 7, 3, 2, 1},
        {"15 tables: board 7, line 8 against East-West 8", 15, 7, 8, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SessionArrays s;
        for (int l = 1; l <= row.tables; ++l) {
            const int ew = l == row.line ? row.eastWest : (l == row.eastWest ? row.line : l);
            s.play(row.board, l, l, ew, l == row.line ? 45 : 11 + l);
        }
        calcul::MatchpointOptions options = optionsFor(row.board, row.tables);
        options.coucou = true;
        options.relay = " ";
        options.eastWestCount = row.tables;
        options.tableCount = row.tables;
        ASSERT_TRUE(calcul::computeMatchpoints(s.movement, s.scores, options, s.results));
        const int extra = row.tables + 1;
        EXPECT_DOUBLE_EQ(s.results.totalns(extra), 100);
        EXPECT_EQ(s.results.resultateo(row.board, extra), 10000);
        EXPECT_DOUBLE_EQ(s.results.totalns(row.line), 0);
        EXPECT_EQ(s.results.resultateo(row.board, row.line), 990);
    }
}

TEST(Matchpoints, RandomBoardsKeepTheMatchpointInvariants)
{
    std::mt19937 random(20240611);
    const int lines = 12;
    const int boards = 20;
    SessionArrays s;
    std::uniform_int_distribution<int> score(-20, 20);
    std::bernoulli_distribution played(0.8);
    std::vector<int> playedLines(boards + 1, 0);
    for (int b = 1; b <= boards; ++b) {
        for (int l = 1; l <= lines; ++l) {
            if (played(random)) {
                s.play(b, l, l, (l + b) % lines + 1, score(random) * 5);
                ++playedLines[b];
            }
        }
    }
    ASSERT_TRUE(calcul::computeMatchpoints(s.movement, s.scores, optionsFor(boards, lines), s.results));
    std::vector<double> sum(lines + 1, 0);
    std::vector<int> count(lines + 1, 0);
    for (int b = 1; b <= boards; ++b) {
        SCOPED_TRACE(b);
        double matchpoints = 0;
        for (int l = 1; l <= lines; ++l) {
            if (s.movement.pairens(b, l) == 0) {
                continue;
            }
            matchpoints += s.results.mpligne(b, l) / 10;
            const int ew = s.movement.paireeo(b, l);
            EXPECT_EQ(s.results.resultateo(b, l) + s.results.resultatns(b, ew), 10000);
            sum[l] += s.results.resultateo(b, l) / 100.0;
            ++count[l];
        }
        const int n = playedLines[b];
        EXPECT_DOUBLE_EQ(matchpoints, n * (n - 1) / 2.0);
    }
    for (int p = 1; p <= lines; ++p) {
        SCOPED_TRACE(p);
        ASSERT_GT(count[p], 0);
        // Board percentages are stored to the hundredth, the mean is cut there.
        EXPECT_NEAR(s.results.totalns(p), sum[p] / count[p], 0.01);
    }
}

// Code 1 without a correction leaves a line's values as they are, but its
// board is computed line by line with the arbiter's codes. The same session
// with and without that code on the last played line of every other board
// must give the same cells, matchpoints, tops and totals to the last bit.
TEST(Matchpoints, BoardsWithoutCodesMatchTheLineByLineComputation)
{
    struct Case
    {
        const char* name;
        int lines;
        int boards;
        double played;  // chance that a line played the board
        int scoreRange; // scores from -range to range, tens of points
        bool howell;
    };
    const Case cases[] = {
        {"every line played, many ties", 12, 20, 1.0, 20, false},
        {"lines left out", 12, 20, 0.7, 60, false},
        {"boards of one line or none", 3, 30, 0.3, 60, false},
        {"scores across the whole cell", 40, 10, 0.9, 999, false},
        {"Howell", 9, 20, 0.9, 40, true},
    };
    std::mt19937 random(20261217);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uniform_int_distribution<int> score(-c.scoreRange, c.scoreRange);
        std::bernoulli_distribution played(c.played);
        SessionArrays plain;
        SessionArrays coded;
        for (int b = 1; b <= c.boards; ++b) {
            int last = 0;
            for (int l = 1; l <= c.lines; ++l) {
                if (played(random)) {
                    const int s = score(random);
                    plain.play(b, l, l, (l + b) % c.lines + 1, s);
                    coded.play(b, l, l, (l + b) % c.lines + 1, s);
                    last = l;
                }
            }
            if (last != 0 && b % 2 == 1) {
                const int s = plain.scores.scores(b, last, 1);
                coded.scores.scores(b, last, 1) = s < 0 ? s - 1000 : s + 1000;
            }
        }
        calcul::MatchpointOptions options = optionsFor(c.boards, c.lines);
        options.howell = c.howell;
        ASSERT_TRUE(calcul::computeMatchpoints(plain.movement, plain.scores, options, plain.results));
        ASSERT_TRUE(calcul::computeMatchpoints(coded.movement, coded.scores, options, coded.results));
        for (int b = 1; b <= c.boards; ++b) {
            SCOPED_TRACE(testing::Message() << "board " << b);
            EXPECT_EQ(plain.results.topdonne(b), coded.results.topdonne(b));
            for (int l = 1; l <= c.lines; ++l) {
                SCOPED_TRACE(testing::Message() << "line or pair " << l);
                EXPECT_EQ(plain.results.resultateo(b, l), coded.results.resultateo(b, l));
                EXPECT_EQ(plain.results.resultatns(b, l), coded.results.resultatns(b, l));
                EXPECT_EQ(plain.results.mpligne(b, l), coded.results.mpligne(b, l));
            }
        }
        for (int p = 1; p <= c.lines; ++p) {
            SCOPED_TRACE(testing::Message() << "pair " << p);
            EXPECT_EQ(plain.results.totalns(p), coded.results.totalns(p));
            EXPECT_EQ(plain.results.totaleo(p), coded.results.totaleo(p));
        }
    }
}

TEST(Matchpoints, IdOutsideTheArraysIsReportedNotRead)
{
    SessionArrays s(20);
    s.play(1, 1, 1, 1, 42);
    s.play(1, 2, 2, 500, 11);
    const platform::Status status = calcul::computeMatchpoints(s.movement, s.scores, optionsFor(1, 2), s.results);
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().message.find("500"), std::string::npos);

    SessionArrays small(20);
    EXPECT_FALSE(calcul::computeMatchpoints(small.movement, small.scores, optionsFor(1, 30), small.results));
}

TEST(calculmatch, KeepsTheRoundRangeOfAPositionComputation)
{
    SessionArrays s;
    s.play(1, 1, 1, 1, 42);
    s.play(2, 1, 1, 1, 42);
    s.play(2, 2, 2, 2, 11);
    sharedstate::resetScoring();
    state::tablerencontres = s.movement;
    state::tablescores = s.scores;
    state::tableresultats = s.results;
    state::definitionsection.lettremouvement = "S";
    state::fusion.decalageligne = 2;
    state::fusion.maxdonnes = 2;
    state::reglagescalcul.donnedebut = 2;
    state::reglagescalcul.donnefin = 2;

    ASSERT_TRUE(calcul::calculmatch());
    EXPECT_EQ(state::tableresultats.resultateo(1, 1), 0); // board 1 left out
    EXPECT_DOUBLE_EQ(state::tableresultats.totalns(1), 100);

    state::tableresultats = s.results;
    state::definitionsection.lettremouvement = " ";
    ASSERT_TRUE(calcul::calculmatch());
    EXPECT_EQ(state::reglagescalcul.donnedebut, 1);
    EXPECT_DOUBLE_EQ(state::tableresultats.totalns(1), 75);
}
