/*
 * Checks the Mitchell movements of movementbuilder by building definitions in memory and reading
 * the result back. The expected strings list, for one round, the set and the East-West pair at
 * each table, while separate counts check how many lines each board receives. The first tests
 * cover the relay codes, the starting modes and the relay table. The last two pass a definition
 * through applyTrophyDefaults, and the final one then builds it, since the build works on the
 * values those defaults fill in.
 */
#include "shell/movements/movementbuilder.h"
#include "tests/shell/movementtesting.h"

#include <gtest/gtest.h>

#include <vector>

using movementtesting::build;
using movementtesting::lineCount;
using movementtesting::roundAtTables;
using movementtesting::section;

namespace {

// The code in relay selects how an even number of tables is handled: E skips East-West, J skips
// boards, G uses a bye stand, and a blank does none of these. The mode shifts the start: S and A
// both begin with set 2 at table 1.
state::DefinitionSection mitchell(int nbtables, int nbeo, int rounds, const char* relay, const char* mode)
{
    state::DefinitionSection definition = section(" ", nbtables, nbeo, rounds);
    definition.gueridon = relay;
    definition.modeeo = mode;
    return definition;
}

// For each round, "set:ew" at tables 1, 2, ...; an empty row is not checked.
struct MitchellRow
{
    const char* name;
    state::DefinitionSection definition;
    std::vector<const char*> rounds;
};

} // namespace

TEST(Mitchell, TablesPlaySetsAgainstEastWestRoundByRound)
{
    // In the plain movement sets go down one table a round and East-West go up one, so table 1
    // sees 1:1, 2:3, 3:2. Mode A starts at the plain round 2 and ends on the plain round 1. With 4
    // tables, code E makes East-West jump before round 3 (table 1 gets 3:2), while J makes the
    // sets jump instead (4:3).
    const MitchellRow rows[] = {
        {"3 tables", mitchell(3, 3, 3, " ", " "), {"1:1 2:2 3:3", "2:3 3:1 1:2", "3:2 1:3 2:1"}},
        {"3 tables without EW", mitchell(3, 3, 3, " ", "S"), {"2:1 3:2 1:3", "3:3 1:1 2:2", "1:2 2:3 3:1"}},
        {"3 tables with EW", mitchell(3, 3, 3, " ", "A"), {"2:3 3:1 1:2", "", "1:1 2:2 3:3"}},
        {"4 tables EW skip",
         mitchell(4, 4, 4, "E", " "),
         {"1:1 2:2 3:3 4:4", "2:4 3:1 4:2 1:3", "3:2 4:3 1:4 2:1", "4:1 1:2 2:3 3:4"}},
        {"4 tables board skip",
         mitchell(4, 4, 4, "J", " "),
         {"1:1 2:2 3:3 4:4", "2:4 3:1 4:2 1:3", "4:3 1:4 2:1 3:2", "1:2 2:3 3:4 4:1"}},
    };
    for (const MitchellRow& row : rows) {
        SCOPED_TRACE(row.name);
        const movements::Movement movement = build(row.definition);
        ASSERT_EQ(movement.result, movements::BuildResult::Built);
        for (std::size_t r = 0; r < row.rounds.size(); ++r) {
            if (*row.rounds[r] != '\0') {
                EXPECT_EQ(roundAtTables(movement, static_cast<int>(r) + 1), row.rounds[r]) << "round " << r + 1;
            }
        }
        // Holds because a set is one board here and no table sits out, so each board is played
        // once a round.
        for (int board = 1; board <= row.definition.nbtables; ++board) {
            EXPECT_EQ(lineCount(movement, board), row.definition.nbpositions) << "board " << board;
        }
    }
}

TEST(Mitchell, BoardsLeaveTheByeStandWithRelayCodeG)
{
    const movements::Movement movement = build(mitchell(4, 4, 4, "G", " "));
    // Set 1 is shared by tables 1 and 4, set 3 rests on the bye stand.
    EXPECT_EQ(roundAtTables(movement, 1), "1:1 2:2 4:3 1:4");
    // Set 3 has come off the stand to table 2 and set 4 has taken its place there, while tables 1
    // and 4 now share set 2.
    EXPECT_EQ(roundAtTables(movement, 2), "2:4 3:1 1:2 2:3");
}

TEST(Mitchell, RelayTableStoresNoLine)
{
    // 3 North-South and 4 East-West pairs, relay table 4.
    state::DefinitionSection definition = mitchell(3, 4, 4, " ", " ");
    definition.tablerelais = 4;
    const movements::Movement movement = build(definition);
    // A line with North-South 4 would belong to the relay table, where East-West have no opponent.
    for (const movements::Store& entry : movement.stores) {
        EXPECT_NE(entry.ns, 4);
    }
    EXPECT_EQ(roundAtTables(movement, 1), "1:1 2:2 3:3");
    // Set 4 is first played in round 2, as its line 1.
    EXPECT_EQ(roundAtTables(movement, 2), "2:4 3:1 4:2");
    // Over the 4 rounds each set spends one round at the relay table, which leaves 3 lines.
    for (int board = 1; board <= 4; ++board) {
        EXPECT_EQ(lineCount(movement, board), 3) << "board " << board;
    }
}

TEST(Mitchell, TrophyDefaultsFollowThePairCount)
{
    struct Row
    {
        int pairs;
        int nbeo;
        const char* relay;
        int rounds;
        int perSet;
    };
    // In these rows rounds times boards a set makes 24, as in 8 x 3 or 12 x 2. Code J goes with an
    // even larger side: 17 pairs give 9 East-West pairs and a blank code.
    const Row rows[] = {
        {12, 6, "J", 6, 4}, {17, 9, " ", 8, 3}, {20, 10, "J", 8, 3}, {24, 12, "J", 8, 3}, {26, 13, " ", 12, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pairs);
        state::DefinitionSection definition;
        definition.nbpaires = row.pairs;
        definition.nbtables = row.pairs / 2;
        movements::applyTrophyDefaults(definition);
        EXPECT_EQ(definition.nbeo, row.nbeo);
        EXPECT_EQ(definition.gueridon, row.relay);
        EXPECT_EQ(definition.modeeo, "A");
        EXPECT_EQ(definition.nbpositions, row.rounds);
        EXPECT_EQ(definition.donnesparposition, row.perSet);
        EXPECT_EQ(definition.nbtables, row.pairs / 2);
    }
}

TEST(Mitchell, TrophyAddsALineWhenTheSidesDiffer)
{
    state::DefinitionSection definition;
    definition.lettremouvement = " ";
    definition.nbpaires = 17;
    definition.nbtables = 8;
    definition.tablerelais = 9;
    definition.typeevenement = 1;
    movements::applyTrophyDefaults(definition);
    const movements::Movement movement = build(definition);
    ASSERT_EQ(movement.result, movements::BuildResult::Built);
    EXPECT_EQ(movement.nbdonnes, 27);

    // Sets 1 to 8 get 7 lines and set 9 gets 8 (3 boards a set).
    EXPECT_EQ(lineCount(movement, 25), 8);
    EXPECT_EQ(lineCount(movement, 24), 7);
    EXPECT_EQ(lineCount(movement, 5), 7);

    // Line 8 of boards 1 to 4 holds EW 8, 7, 6, 5 and NS -1 to -4.
    std::vector<movements::Store> markers;
    for (const movements::Store& entry : movement.stores) {
        if (entry.marker) {
            markers.push_back(entry);
        }
    }
    // Must stop the test on a mismatch, because the loop below indexes four entries. It also
    // relies on the markers being stored in board order.
    ASSERT_EQ(markers.size(), 4u);
    for (int b = 1; b <= 4; ++b) {
        const movements::Store& marker = markers[static_cast<std::size_t>(b - 1)];
        EXPECT_EQ(marker.board, b);
        EXPECT_EQ(marker.line, 8);
        EXPECT_EQ(marker.ew, 9 - b);
        EXPECT_EQ(marker.ns, -b);
    }

    // With 20 pairs both sides have 10 pairs: no Trophy line.
    definition.nbpaires = 20;
    definition.nbtables = 10;
    // The same definition is used again, so the relay table set for 17 pairs has to be cleared by
    // hand.
    definition.tablerelais = 0;
    movements::applyTrophyDefaults(definition);
    const movements::Movement even = build(definition);
    for (const movements::Store& entry : even.stores) {
        EXPECT_FALSE(entry.marker);
    }
    EXPECT_EQ(even.nbdonnes, 30);
}
