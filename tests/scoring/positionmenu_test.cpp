/*
 * Checks how a typed round number becomes a range of rounds and boards, and which ranges are
 * accepted. roundRange turns the menu line and the number into a range; isComputable and
 * coversSession then judge that range against the boards of the session.
 */
#include "scoring/menu/positionmenu.h"

#include <gtest/gtest.h>

TEST(PositionMenu, TypedRoundChoosesItsBoards)
{
    struct Row
    {
        const char* name;
        int line;
        int n;
        calcul::RoundRange range;
    };
    const Row rows[] = {
        {"round 4 alone", 1, 4, {4, 4, 10, 12}},
        {"rounds 1 to 4", 2, 4, {1, 4, 1, 12}},
        {"round 1 alone", 1, 1, {1, 1, 1, 3}},
        {"another line", 3, 4, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const calcul::RoundRange range = calcul::roundRange(row.line, row.n, 3);
        EXPECT_EQ(range.positiondebut, row.range.positiondebut);
        EXPECT_EQ(range.positionfin2, row.range.positionfin2);
        EXPECT_EQ(range.donnedebut, row.range.donnedebut);
        EXPECT_EQ(range.donnefin, row.range.donnefin);
    }
}

TEST(PositionMenu, EmptyOrReversedRangesAreRefused)
{
    struct Row
    {
        const char* name;
        calcul::RoundRange range;
        bool computable;
        bool wholeSession;
    };
    // The session has 24 boards, or 8 rounds. Round 9 alone would start at board 25 and is
    // refused, while rounds 1 to 9 start at board 1 and are accepted.
    const Row rows[] = {
        {"Enter before any number", {0, 0, 0, 0}, false, false},
        {"round 0 typed", calcul::roundRange(1, 0, 3), false, false},
        {"rounds 1 to 0", calcul::roundRange(2, 0, 3), false, false},
        {"a round after the last board", calcul::roundRange(1, 9, 3), false, false},
        {"round 4 of 8", calcul::roundRange(1, 4, 3), true, false},
        {"rounds 1 to 8", calcul::roundRange(2, 8, 3), true, true},
        {"rounds 1 to 9 cover the session", calcul::roundRange(2, 9, 3), true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(calcul::isComputable(row.range, 24), row.computable);
        EXPECT_EQ(calcul::coversSession(row.range, 24), row.wholeSession);
    }
}
