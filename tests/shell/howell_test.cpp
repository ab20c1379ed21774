/*
 * Checks the movements that build makes from a section definition, by comparing the pair lines
 * stored for chosen boards. Most Howell cases go through the table in checkRows, while the team
 * test calls section directly. The requested rounds are an input that build may replace, so the
 * expected rounds and board counts are listed separately.
 */
#include "shell/movements/movementbuilder.h"
#include "tests/shell/movementtesting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using movementtesting::boardLines;
using movementtesting::build;
using movementtesting::lineCount;

namespace {

state::DefinitionSection howell(const char* letter, int pairs, int rounds, int perSet = 1)
{
    // An odd count puts the extra pair in the second number: 7 pairs give 3 and 4.
    return movementtesting::section(letter, pairs / 2, pairs - pairs / 2, rounds, perSet);
}

struct ListRow
{
    const char* name;
    state::DefinitionSection definition;
    int nbdonnes;
    int rounds;                        // nbpositions after the build
    std::map<int, std::string> boards; // board -> its lines
    std::map<int, int> counts;         // board -> number of lines
};

void checkRows(const std::vector<ListRow>& rows)
{
    for (const ListRow& row : rows) {
        SCOPED_TRACE(row.name);
        const movements::Movement movement = build(row.definition);
        EXPECT_EQ(movement.nbdonnes, row.nbdonnes);
        EXPECT_EQ(movement.nbpositions, row.rounds);
        EXPECT_EQ(movement.typehowell, 1);
        for (const auto& [board, lines] : row.boards) {
            EXPECT_EQ(boardLines(movement, board), lines) << "board " << board;
        }
        for (const auto& [board, count] : row.counts) {
            EXPECT_EQ(lineCount(movement, board), count) << "board " << board;
        }
    }
}

} // namespace

TEST(Howell, RoundByRoundHowellKeepsThePlayedEntries)
{
    // The round count can grow: 4 pairs asking for 2 rounds get 3, and 15 asking for 9 get 13.
    // With 7 pairs the phantom's line drops out, leaving the list of 8 pairs without 8-1. A count
    // of 0 just past the last board shows that nothing is stored there.
    checkRows({
        {"8 pairs", howell("H", 8, 7), 7, 7, {{1, "8-1, 4-5, 7-2, 6-3"}}, {}},
        {"7 pairs: pair 8 is the phantom", howell("H", 7, 7), 7, 7, {{1, "4-5, 7-2, 6-3"}}, {}},
        {"5 pairs drop pair 6", howell("H", 5, 5), 5, 5, {{1, "5-2, 4-3"}}, {}},
        {"6 pairs", howell("H", 6, 5), 5, 5, {{1, "6-1, 5-2, 4-3"}}, {}},
        {"6 pairs 2 rounds: three entries a set, first two kept",
         howell("H", 6, 2),
         2,
         2,
         {{1, "6-1, 5-2"}, {2, "6-2, 1-3"}},
         {{3, 0}}},
        {"15 pairs: pair 15 replaces a different pair in each set",
         howell("H", 15, 9),
         13,
         13,
         {{1, "14-1, 10-12, 5-6, 11-3, 13-15, 2-8, 4-7"}, {2, "14-2, 11-13, 6-7, 12-4, 1-15, 3-9, 5-8"}},
         {}},
        {"4 pairs", howell("H", 4, 2), 3, 3, {{1, "4-1, 3-2"}, {3, "4-3, 2-1"}}, {{2, 2}, {4, 0}}},
    });
}

TEST(Howell, ListMovementsReadTheirEntriesLineByLine)
{
    // Boards and rounds need not match: E with 11 pairs has 10 boards over 9 rounds. Nor does
    // nbdonnes prove that lines exist: F with 4 rounds reports 5 boards and stores nothing for
    // board 1.
    checkRows({
        {"Z 5 pairs 5 rounds: pair 6 is the phantom",
         howell("Z", 5, 5),
         5,
         5,
         {{1, "2-4, 3-5"}, {5, "2-3, 4-1"}},
         {{2, 2}, {3, 2}, {4, 2}}},
        {"E 11 pairs",
         howell("E", 11, 4),
         10,
         9,
         {{1, "11-4, 3-7, 9-6, 2-10, 8-5"}, {10, "3-5, 9-2, 7-11, 8-1"}},
         {{4, 5}, {5, 4}, {9, 4}}},
        {"3 with 6 pairs", howell("3", 6, 4), 10, 5, {{1, "6-1, 2-4, 3-5"}, {10, "4-3, 2-1, 6-5"}}, {{5, 3}}},
        {"3 with 5 pairs", howell("3", 5, 4), 10, 5, {{1, "2-4, 3-5"}, {10, "4-3, 2-1"}}, {}},
        {"X builds nothing", howell("X", 8, 4), 0, 4, {}, {{1, 0}}},
        {"F with 4 rounds has no list", howell("F", 6, 4), 5, 4, {}, {{1, 0}}},
    });
}

TEST(Howell, TwentyFourBoardMovementSharesLinesAcrossAGroup)
{
    // Boards 1 and 2 share one set of lines and board 3 starts another. Lines can lie beyond
    // nbdonnes: board 25 has the same ones as 23 although the count is 24.
    checkRows({
        {"M one board a set",
         howell("M", 6, 5),
         24,
         5,
         {{1, "6-1, 2-4, 3-5"},
          {2, "6-1, 2-4, 3-5"},
          {3, "6-1, 5-4, 3-2"},
          {23, "4-3, 2-1, 6-5"},
          {25, "4-3, 2-1, 6-5"}},
         {}},
    });
}

TEST(Howell, ListLinesSpreadOverTheBoardsOfTheSet)
{
    // 7 rounds of 3 boards make 21; boards 1 to 3 carry the first set's lines and board 4 opens
    // the second.
    const movements::Movement movement = build(howell("H", 8, 7, 3));
    EXPECT_EQ(movement.nbdonnes, 21);
    for (int board = 1; board <= 3; ++board) {
        EXPECT_EQ(boardLines(movement, board), "8-1, 4-5, 7-2, 6-3") << "board " << board;
    }
    EXPECT_EQ(boardLines(movement, 4), "8-2, 5-6, 1-3, 7-4");
}

TEST(Teams, ThreeOrFiveTeamsReadTheirLists)
{
    state::DefinitionSection three = movementtesting::section("A", 3, 3, 2, 2);
    const movements::Movement threeTeams = build(three);
    EXPECT_EQ(threeTeams.equipes, 1);
    EXPECT_EQ(threeTeams.typehowell, 0);
    EXPECT_EQ(threeTeams.nbdonnes, 8);
    EXPECT_EQ(threeTeams.nbpositions, 6);
    // Each meeting appears in both directions, such as 1-2 and 2-1. Board 8 holds the same six
    // lines as board 1 in another order.
    EXPECT_EQ(boardLines(threeTeams, 1), "1-2, 2-1, 3-1, 1-3, 2-3, 3-2");
    EXPECT_EQ(boardLines(threeTeams, 8), "3-1, 1-3, 2-3, 3-2, 1-2, 2-1");

    const movements::Movement fiveTeams = build(movementtesting::section("A", 5, 5, 3, 1));
    EXPECT_EQ(fiveTeams.nbdonnes, 5);
    EXPECT_EQ(fiveTeams.nbpositions, 4);
    EXPECT_EQ(boardLines(fiveTeams, 5), "5-2, 4-3, 3-4, 2-5");

    const movements::Movement fourTeams = build(movementtesting::section("A", 4, 4, 2, 2));
    // Four teams get no stored lines, yet nbdonnes is still filled in.
    EXPECT_TRUE(fourTeams.stores.empty());
    EXPECT_EQ(fourTeams.nbdonnes, 8);
}
