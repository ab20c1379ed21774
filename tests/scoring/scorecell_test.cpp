/*
 * Table-driven checks that one stored integer splits back into its two parts, for score cells and
 * for correction cells. SCOPED_TRACE adds the row's name to a failure.
 */
#include "core/scores/scorecell.h"

#include <gtest/gtest.h>

TEST(ScoreCell, DecodesCodeAndSignedScorePart)
{
    struct Row
    {
        const char* name;
        int cell;
        int code;
        int score;
    };
    // The code sits in the thousands and the sign belongs to the score alone: -2042 gives code 2
    // and score -42.
    const Row rows[] = {
        {"plain North-South", 42, 0, 42},
        {"plain East-West", -42, 0, -42},
        {"passed out", 0, 0, 0},
        {"code 1 North-South 420", 1042, 1, 42},
        {"code 2 East-West 420", -2042, 2, -42},
        {"separate top without score", 6000, 6, 0},
        {"code 10", 10000, 10, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const divers::ScoreCell cell = divers::decodeScoreCell(row.cell);
        EXPECT_EQ(cell.code, row.code);
        EXPECT_EQ(cell.score, row.score);
    }
}

TEST(ScoreCell, DecodesCorrectionsWithEvenNorthSouthOnHalves)
{
    struct Row
    {
        const char* name;
        int cell;
        int northSouth;
        int eastWest;
    };
    // A cell is 200 * North-South + East-West: 598 = 3 * 200 - 2. On a half, the even North-South
    // wins: 500 gives 2 and 100, 700 gives 4 and -100.
    const Row rows[] = {
        {"+3 and -2", 598, 3, -2},
        {"+5 and unchanged", 1000, 5, 0},
        {"12 and 0", 2400, 12, 0},
        {"half rounds down to even", 500, 2, 100},
        {"half rounds up to even", 700, 4, -100},
        {"negative East-West only", -2, 0, -2},
        {"both negative", -598, -3, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const divers::Corrections c = divers::decodeCorrectionCell(row.cell);
        EXPECT_EQ(c.northSouth, row.northSouth);
        EXPECT_EQ(c.eastWest, row.eastWest);
    }
}
