#include "core/scores/boards.h"
#include "core/scores/numberlists.h"
#include "core/common/sort.h"

#include <gtest/gtest.h>

#include <vector>

TEST(nombresuivant, ReadsNumbersUpToTheLastCharacter)
{
    struct Row
    {
        const char* name;
        std::string list;
        std::vector<int> expected;
    };
    const Row rows[] = {
        {"final digit never read", "12,7", {12, 0}},
        {"leading blanks", " 31, 28", {31}},
        {"terminated list", "4,1,3,2,0,", {4, 1, 3, 2, 0}},
        {"empty list", "", {0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int pos = 0;
        for (int want : row.expected) {
            int value = -1;
            divers::nombresuivant(pos, row.list, value);
            EXPECT_EQ(value, want);
        }
    }
}

TEST(nombresuivant, PastTheEndReadsZero)
{
    int pos = 0;
    int value = -1;
    divers::nombresuivant(pos, "5,", value);
    EXPECT_EQ(value, 5);
    divers::nombresuivant(pos, "5,", value);
    EXPECT_EQ(value, 0);
}

TEST(tri, SortsIndexByDecreasingKeyAndKeepsTies)
{
    platform::basic::Array1<double> keys(3);
    keys(1) = 50;
    keys(2) = 70;
    keys(3) = 60;
    platform::basic::Array1<int> index(3);
    for (int i = 1; i <= 3; ++i) {
        index(i) = i;
    }
    divers::tri(3, keys, index);
    EXPECT_EQ(index(1), 2);
    EXPECT_EQ(index(2), 3);
    EXPECT_EQ(index(3), 1);

    platform::basic::Array1<double> equal(5);
    platform::basic::Array1<int> order(5);
    for (int i = 1; i <= 5; ++i) {
        equal(i) = 10;
        order(i) = i;
    }
    divers::tri(5, equal, order);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(order(i), i);
    }
}

TEST(vulnerable, FollowsTheSixteenBoardCycle)
{
    const int expected[17] = {0, 1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3};
    for (int board = 0; board <= 32; ++board) {
        SCOPED_TRACE(board);
        const int want = board == 0 ? 0 : expected[(board - 1) % 16 + 1];
        EXPECT_EQ(divers::vulnerabilityOfBoard(board), want);
    }
    EXPECT_EQ(divers::vulnerabilityOfBoard(-3), 0);
}
