#include "core/scores/boards.h"
#include "core/scores/numberlists.h"
#include "core/common/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>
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

    // Ties come out in the Shell sort's own order, not in the order of the
    // ids (a stable sort would give 4 7 2 5 9 10 1 3 6 8): the printed
    // ranking of tied pairs depends on it.
    const double mixed[] = {0, 50, 60, 50, 70, 60, 50, 70, 50, 60, 55};
    platform::basic::Array1<int> ranked(10);
    for (int i = 1; i <= 10; ++i) {
        ranked(i) = i;
    }
    divers::tri(
        10, [&mixed](int id) { return mixed[id]; }, ranked);
    const int expected[] = {7, 4, 5, 2, 9, 10, 1, 6, 3, 8};
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(ranked(i), expected[i - 1]) << "place " << i;
    }
}

namespace {

// The passes that ranked competitors before the sort took insertions: each
// gap's pairs compared and swapped over and over until none moved. Tied
// competitors must come out in the order they gave.
std::vector<int> rankedByRepeatedPasses(const std::vector<int>& keys)
{
    const int n = static_cast<int>(keys.size()) - 1;
    std::vector<int> index(keys.size());
    for (int i = 1; i <= n; ++i) {
        index[static_cast<std::size_t>(i)] = i;
    }
    for (int gap = n / 2; gap > 0; gap /= 2) {
        int limit = n - gap;
        int last = 0;
        do {
            last = 0;
            for (int i = 1; i <= limit; ++i) {
                auto& a = index[static_cast<std::size_t>(i)];
                auto& b = index[static_cast<std::size_t>(i + gap)];
                if (keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)]) {
                    std::swap(a, b);
                    last = i;
                }
            }
            limit = last;
        } while (last != 0);
    }
    return index;
}

} // namespace

TEST(tri, TiesComeOutAsTheRepeatedPassesLeftThem)
{
    std::mt19937 random(2024);
    for (const int n : {1, 2, 3, 7, 16, 33, 100, 781}) {
        for (const int distinct : {1, 2, 5, 40}) {
            for (const bool decreasing : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << n << " keys, " << distinct << " values" << (decreasing ? ", already decreasing" : ""));
                std::vector<int> keys(static_cast<std::size_t>(n) + 1);
                std::uniform_int_distribution<int> value(1, distinct);
                for (int i = 1; i <= n; ++i) {
                    keys[static_cast<std::size_t>(i)] = value(random);
                }
                if (decreasing) {
                    std::sort(keys.begin() + 1, keys.end(), std::greater<>());
                }
                platform::basic::Array1<int> index(n);
                for (int i = 1; i <= n; ++i) {
                    index(i) = i;
                }
                divers::tri(
                    n, [&keys](int id) { return keys[static_cast<std::size_t>(id)]; }, index);
                const std::vector<int> expected = rankedByRepeatedPasses(keys);
                for (int i = 1; i <= n; ++i) {
                    ASSERT_EQ(index(i), expected[static_cast<std::size_t>(i)]) << "place " << i;
                }
            }
        }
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
