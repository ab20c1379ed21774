/*
 * Runs divers::mouvement() and divers::mitchelldefaut() against the program's shared state. A test
 * puts a definition in state::definitionsection, sets the merge fields of state::fusion where it
 * needs them, calls the build, then reads pair numbers back from state::tablerencontres by board
 * and line. Several tests build twice on purpose, because what the second build keeps or clears is
 * the point. The file name test alone needs no shared state.
 */
#include "shell/movements/mouvement.h"

#include "shell/movements/movementtables.h"
#include "tests/shell/movementtesting.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

namespace {

// Fresh shared state for one section, built-in lists set up as at start-up.
class mouvement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sharedstate::resetShell();
        movements::setupMovementLists();
    }

    // Replaces the whole section definition but leaves state::fusion and the pair arrays alone, so
    // a second define and build within a test acts on what the first one left.
    static void define(const state::DefinitionSection& definition) { state::definitionsection = definition; }
    static int ns(int board, int line) { return state::tablerencontres.pairens(board, line); }
    static int ew(int board, int line) { return state::tablerencontres.paireeo(board, line); }
};

} // namespace

TEST_F(mouvement, FirstSectionStoresPlainPairNumbers)
{
    define(movementtesting::section(" ", 3, 3, 3));
    ASSERT_TRUE(divers::mouvement().ok());
    EXPECT_EQ(state::definitionsection.nbdonnes, 3);
    EXPECT_EQ(state::tablerencontres.pairens.upper1(), 60);
    EXPECT_EQ(state::tablerencontres.pairens.upper2(), 255);
    // Board 1: table 1 round 1, table 2 round 2, table 3 round 3.
    EXPECT_EQ(ns(1, 1), 1);
    EXPECT_EQ(ew(1, 1), 1);
    // The third play of board 1 falls in round 3, when its set has reached table 2 against
    // East-West 3.
    EXPECT_EQ(ns(1, 3), 2);
    EXPECT_EQ(ew(1, 3), 3);
    EXPECT_EQ(ns(1, 4), 0);
}

TEST_F(mouvement, MergedSectionAddsItsOffsetToLinesAndPairs)
{
    define(movementtesting::section(" ", 3, 3, 3));
    ASSERT_TRUE(divers::mouvement().ok());

    // Second section: Sued with 3 NS and 4 EW pairs at offset 9.
    define(movementtesting::section("S", 3, 4, 3));
    state::fusion.decalagens = 9;
    state::fusion.decalageligne = 9;
    ASSERT_TRUE(divers::mouvement().ok());
    EXPECT_EQ(ns(1, 12), 12); // pair 3 of the section
    EXPECT_EQ(ew(1, 12), 12);
    // The offset must not be added to an empty side, or 0 would turn into 9 and read as a real
    // pair.
    EXPECT_EQ(ns(1, 13), 0); // the table without North-South pair stays 0
    EXPECT_EQ(ew(1, 13), 13);
    // The first section is still there.
    EXPECT_EQ(ns(1, 3), 2);
    EXPECT_EQ(ew(1, 3), 3);
}

TEST_F(mouvement, NothingIsBuiltBeyondSixtyBoardsOrWithoutPairs)
{
    define(movementtesting::section(" ", 3, 3, 3));
    ASSERT_TRUE(divers::mouvement().ok());

    struct Row
    {
        const char* name;
        state::DefinitionSection definition;
        int nbdonnes;
    };
    // Only the pair count is cleared; the tables and rounds stay valid, so the refusal comes from
    // the missing pairs alone.
    state::DefinitionSection noPairs = movementtesting::section(" ", 3, 3, 3);
    noPairs.nbpaires = 0;
    // 11 sets of 6 boards make 66, which is over the 60 the arrays hold.
    const Row rows[] = {
        {"22 pairs, 6 boards a round", movementtesting::section(" ", 11, 11, 6, 6), 66},
        {"no pairs", noPairs, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        define(row.definition);
        const platform::Status status = divers::mouvement();
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(state::definitionsection.nbdonnes, row.nbdonnes);
        // The refusal has to come before the arrays are cleared, so the pairs of the earlier build
        // are still readable.
        EXPECT_EQ(ns(1, 3), 2); // arrays untouched
    }
}

TEST_F(mouvement, BoardsAboveSixtyAreReportedAndNotWritten)
{
    // 15 pairs: 13 sets of 5 boards reach board 65.
    define(movementtesting::section("H", 7, 8, 13, 5));
    const platform::Status status = divers::mouvement();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, platform::Error::Code::OutOfRange);
    EXPECT_EQ(status.error().message, "MOUVEMENT IMPOSSIBLE : DONNE 65 AU-DELA DE LA DONNE 60");
    EXPECT_EQ(state::definitionsection.nbdonnes, 65);
    // Set 12 (boards 56 to 60) is stored; nothing beyond.
    EXPECT_NE(ns(60, 1), 0);
}

TEST_F(mouvement, CustomMovementReportsItsMissingFile)
{
    state::DefinitionSection definition = movementtesting::section("H", 4, 4, 7, 2);
    // Mode U takes the movement from a file instead of the built-in lists.
    definition.modemouvement = "U";
    define(definition);
    // Set beforehand to show that a custom movement keeps the team flag, whereas a built-in one
    // sets it from the letter.
    state::fusion.equipes = 1;
    const platform::Status status = divers::mouvement();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, platform::Error::Code::NotFound);
    EXPECT_EQ(status.error().message, "FICHIER DE MOUVEMENT PH080702.001 NON DISPONIBLE");
    // No board count is known without the file, yet the Howell flag is already set from the letter
    // and the arrays are already cleared.
    EXPECT_EQ(state::definitionsection.nbdonnes, 0);
    EXPECT_EQ(state::fusion.typehowell, 1);
    EXPECT_EQ(state::fusion.equipes, 1);
    EXPECT_EQ(state::tablerencontres.pairens.upper1(), 60); // cleared for the first section
}

TEST_F(mouvement, TeamAndHowellFlagsFollowTheLetter)
{
    struct Row
    {
        const char* letter;
        int typehowell;
        int equipes;
        int nbpositions; // after the build; 0 was typed
    };
    const Row rows[] = {
        {"P", 0, 1, 2}, {"R", 0, 1, 2}, {" ", 0, 0, 0}, {"E", 1, 0, 6}, {"I", 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.letter);
        state::DefinitionSection definition = movementtesting::section(row.letter, 4, 4, 0);
        definition.gueridon = "J";
        define(definition);
        // Some of these definitions have no rounds, so the status is left aside and only the flags
        // and the round count are compared.
        static_cast<void>(divers::mouvement());
        EXPECT_EQ(state::fusion.typehowell, row.typehowell);
        EXPECT_EQ(state::fusion.equipes, row.equipes);
        EXPECT_EQ(state::definitionsection.nbpositions, row.nbpositions);
    }
}

TEST_F(mouvement, ResultArraysAreSizedOnceForTheMerge)
{
    state::fusion.maxsections = 30;
    state::fusion.maxlignes = 1530;
    state::fusion.nbsections = 2;
    define(movementtesting::section(" ", 3, 3, 3));
    ASSERT_TRUE(divers::mouvement().ok());
    // Reads 0 once the arrays have their size, and the second build below then leaves their
    // contents alone.
    EXPECT_EQ(state::fusion.redimresultats, 0);
    const state::TableResultats& results = state::tableresultats;
    EXPECT_EQ(results.resultatns.upper1(), 60);
    EXPECT_EQ(results.resultateo.upper2(), 1530);
    EXPECT_EQ(results.mpligne.upper2(), 1530);
    EXPECT_EQ(results.totalns.upper(), 3060);
    EXPECT_EQ(results.totaleo.upper(), 1530);
    EXPECT_EQ(results.rangns.upper(), 3060);
    EXPECT_EQ(results.rangglobal.upper(), 1530);
    EXPECT_EQ(results.topdonne.upper(), 61);
    EXPECT_EQ(state::tablescores.scores.upper2(), 52);
    EXPECT_EQ(state::tablescores.scores.upper3(), 1);
    EXPECT_EQ(state::tablescores.equipens.upper(), 52);
    EXPECT_EQ(state::tablescores.donnesaisies.upper(), 61);
    EXPECT_EQ(state::tablerencontres.pairens.upper2(), 1530);

    // The next build keeps what the computation wrote.
    state::tableresultats.topdonne(5) = 12;
    state::tablescores.scores(1, 1, 1) = 420;
    ASSERT_TRUE(divers::mouvement().ok());
    EXPECT_EQ(state::tableresultats.topdonne(5), 12);
    EXPECT_EQ(state::tablescores.scores(1, 1, 1), 420);
}

TEST_F(mouvement, TrophyDefaultsAreWrittenToTheSection)
{
    state::definitionsection.nbpaires = 17;
    state::definitionsection.nbtables = 8;
    // Reads and writes the shared section directly: 17 pairs less 8 tables leave 9 East-West
    // pairs.
    divers::mitchelldefaut();
    EXPECT_EQ(state::definitionsection.nbeo, 9);
    EXPECT_EQ(state::definitionsection.nbpositions, 8);
    EXPECT_EQ(state::definitionsection.donnesparposition, 3);
}

TEST(customMovementFileName, CarriesLetterSizesAndSection)
{
    state::DefinitionSection definition = movementtesting::section("H", 4, 4, 7, 2);
    // After the letter come the pairs of both sides (4 + 4 = 08), the rounds (07) and the boards a
    // round (02), with the section as a three-digit extension.
    EXPECT_EQ(movements::customMovementFileName(definition), "PH080702.001");
    definition = movementtesting::section(" ", 7, 7, 12, 2);
    definition.section = "12";
    // A blank letter keeps its place as a space, and section 12 is padded to 012.
    EXPECT_EQ(movements::customMovementFileName(definition), "P 141202.012");
}
