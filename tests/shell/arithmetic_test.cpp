/*
 * Checks the movements worked out by calculation, for section letters S, P, R and I. Each case
 * builds a movement from a section definition and compares who plays whom, written as text such as
 * "1-4, 2-1", North-South number first. The pair and team cases go through checkRows(), which
 * looks at single boards. The individual cases look at one table through its rounds, or at the
 * packed numbers in the stored entries.
 */
#include "shell/movements/movementbuilder.h"
#include "tests/shell/movementtesting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using movementtesting::boardLines;
using movementtesting::build;
using movementtesting::section;

namespace {

struct Row
{
    const char* name;
    state::DefinitionSection definition;
    int nbdonnes;
    std::map<int, std::string> boards;
};

// Works on its own copy of the definition. The rows named "option M" pass 1.
state::DefinitionSection withPatton(state::DefinitionSection definition, double option)
{
    definition.patton = option;
    return definition;
}

void checkRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const movements::Movement movement = build(row.definition);
        EXPECT_EQ(movement.result, movements::BuildResult::Built);
        EXPECT_EQ(movement.nbdonnes, row.nbdonnes);
        // Only the boards a row lists are compared; the total number of boards is checked
        // separately above.
        for (const auto& [board, lines] : row.boards) {
            EXPECT_EQ(boardLines(movement, board), lines) << "board " << board;
        }
    }
}

} // namespace

TEST(Sued, EveryTablePlaysTheSetOfTheRound)
{
    // 3 North-South and 4 East-West pairs: line 4 has no North-South pair and
    // keeps the East-West pair that rests.
    checkRows({
        {"3 NS 4 EW 3 rounds",
         section("S", 3, 4, 3),
         3,
         {{1, "1-1, 2-2, 3-3, 0-4"}, {2, "1-4, 2-1, 3-2, 0-3"}, {3, "1-3, 2-4, 3-1, 0-2"}}},
        {"two boards a round", section("S", 3, 3, 2, 2), 4, {{3, "1-3, 2-1, 3-2"}, {4, "1-3, 2-1, 3-2"}}},
    });
}

// Over the full 6 rounds each pairing occurs twice on a board, with the directions swapped: 8-2
// and 2-8, 7-4 and 4-7, 6-5 and 5-6. Cutting to 4 rounds with option M drops 6-5 and 5-6 from the
// middle, so the remaining plays still match up.
TEST(Patton, SetsMoveDownAndTeamsNeverMeetThemselves)
{
    checkRows({
        {"8 teams 6 rounds",
         section("P", 8, 8, 6),
         8,
         {{1, "8-2, 7-4, 6-5, 5-6, 4-7, 2-8"}, {2, "1-3, 8-5, 7-6, 6-7, 5-8, 3-1"}}},
        {"7 teams 6 rounds, no skips", section("P", 7, 7, 6), 7, {{1, "7-2, 6-3, 5-4, 4-5, 3-6, 2-7"}}},
        {"8 teams 5 rounds option M: the middle jump is never reached",
         withPatton(section("P", 8, 8, 5), 1),
         8,
         {{1, "8-2, 7-4, 6-5, 5-6, 4-7"}}},
        {"8 teams 4 rounds option M: the middle rounds of the 6 are left out",
         withPatton(section("P", 8, 8, 4), 1),
         8,
         {{1, "8-2, 7-4, 4-7, 2-8"}, {2, "1-3, 8-5, 5-8, 3-1"}}},
        {"6 teams 2 rounds option M: the skips of the left-out rounds still count",
         withPatton(section("P", 6, 6, 2), 1),
         6,
         {{1, "6-2, 2-6"}}},
    });
}

// The board count is one more than the even number of teams: 4 teams give 5 and 8 give 9. A board
// left with no play is expected as an empty string, like boards 1 and 2 in the two-round case.
TEST(RelayTeams, PlaysOfTheAbsentTeamAreLeftOut)
{
    checkRows({
        {"4 teams 2 rounds",
         section("R", 4, 4, 2),
         5,
         {{1, ""}, {2, ""}, {3, "2-1, 1-2"}, {4, "3-2, 2-3"}, {5, "4-3, 3-4"}}},
        {"4 teams 4 rounds", section("R", 4, 4, 4), 5, {{1, "4-3, 3-4"}, {5, "4-1, 3-2, 2-3, 1-4"}}},
        {"8 teams 4 rounds option M: the jump comes before round 3",
         withPatton(section("R", 8, 8, 4), 1),
         9,
         {{1, "8-3, 3-8"}, {2, "1-3, 3-1"}}},
    });
}

// With 5 tables, each round takes South down by 1, East down by 2 and West up by 2, wrapping at 5:
// West goes 1, 3, 5. The number before the colon is the set, which is why it jumps from 2 to 4 in
// the third round with 6 tables.
TEST(Individual, NorthStaysWhileTheOthersRotate)
{
    struct IndividualRow
    {
        const char* name;
        int tables;
        int rounds;
        int table;
        const char* plays;
    };
    const IndividualRow rows[] = {
        {"5 tables", 5, 3, 1, "1:N1 S1 E1 W1, 2:N1 S5 E4 W3, 3:N1 S4 E2 W5"},
        {"6 tables skip in rounds 3 and 4", 6, 5, 1,
         "1:N1 S1 E1 W1, 2:N1 S6 E5 W3, 4:N1 S5 E3 W6, 5:N1 S4 E6 W2, 6:N1 S3 E4 W4"},
        {"15 tables skip South, East and West in rounds 6 and 8", 15, 9, 1,
         "1:N1 S1 E1 W1, 2:N1 S15 E14 W3, 3:N1 S14 E12 W5, 4:N1 S13 E10 W7, 5:N1 S12 E8 W9, 6:N1 S10 E5 W12, "
         "7:N1 S9 E3 W14, 8:N1 S7 E15 W2, 9:N1 S6 E13 W4"},
    };
    for (const IndividualRow& row : rows) {
        SCOPED_TRACE(row.name);
        const movements::Movement movement = build(section("I", row.tables, row.tables, row.rounds));
        EXPECT_EQ(movementtesting::individualTable(movement, row.table), row.plays);
    }
}

TEST(Individual, PlayersArePackedTwoToAnEntry)
{
    // Round 2 of table 1 with 5 tables: North 1, South 5, East 4, West 3.
    const movements::Movement first = build(section("I", 5, 5, 2));
    const movements::Movement merged = build(section("I", 5, 5, 2), 9);
    auto entryOf = [](const movements::Movement& movement, int line) {
        for (const movements::Store& entry : movement.stores) {
            if (entry.round == 2 && entry.line == line && entry.set == 2) {
                return entry;
            }
        }
        return movements::Store{};
    };
    // An entry holds North + 120 * South and East + 120 * West: 601 and 364 here. The two numbers
    // can be separated again only while the first is below 120.
    EXPECT_EQ(entryOf(first, 2).ns, 1 + 120 * 5);
    EXPECT_EQ(entryOf(first, 2).ew, 4 + 120 * 3);
    EXPECT_EQ(entryOf(merged, 11).ns, 10 + 120 * 14);
    EXPECT_EQ(entryOf(merged, 11).ew, 13 + 120 * 12);
}
