/*
 * Checks checkMovement from both sides: sound movements must give no problem, and unsound ones
 * must give the fault named in their row. Most tests build a definition with the movement builder,
 * hand definition and movement to the checker, and reduce the problems to a set of fault kinds.
 * The later tests start from a sound movement and spoil its stored lines, which reaches faults
 * that can be placed on a chosen board or round.
 */
#include "shell/movements/movementcheck.h"

#include "shell/movements/movementbuilder.h"
#include "tests/shell/movementtesting.h"
#include "tests/support/movementfaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using movements::Fault;
using movementtesting::build;
using movementtesting::section;

namespace {

// Works on its own copy, so it can wrap a section() call inside a table row. The value 1 is what
// the rows call option M.
state::DefinitionSection withOption(state::DefinitionSection definition, double patton)
{
    definition.patton = patton;
    return definition;
}

// With unequal sides the relay table gets the number of the larger side, so 4 North-South and 5
// East-West pairs give relay table 5. With equal sides the field is left as section() set it.
state::DefinitionSection mitchell(int nbtables, int nbeo, int rounds, const char* relay, const char* mode = " ")
{
    state::DefinitionSection definition = section(" ", nbtables, nbeo, rounds);
    definition.gueridon = relay;
    definition.modeeo = mode;
    if (nbtables != nbeo) {
        definition.tablerelais = std::max(nbtables, nbeo);
    }
    return definition;
}

// Splits the pairs over the two sides that section() expects and gives the odd one to the second:
// 15 pairs become 7 and 8.
state::DefinitionSection howell(const char* letter, int pairs, int rounds, int perSet = 1)
{
    return section(letter, pairs / 2, pairs - pairs / 2, rounds, perSet);
}

// The same offset must go to the build and to the check, since the stored pair numbers are already
// shifted by it. Repeated problems of one kind collapse into one entry, so callers can test only
// which kinds occur, not how often.
std::set<Fault> faultsOf(const state::DefinitionSection& definition, int offset = 0)
{
    std::set<Fault> faults;
    const movements::Movement movement = build(definition, offset);
    for (const movements::Problem& problem : movements::checkMovement(definition, movement, offset)) {
        faults.insert(problem.fault);
    }
    return faults;
}

// Gives an empty string for no faults, so comparing with "" both tests soundness and prints the
// faults by name when it fails.
std::string names(const std::set<Fault>& faults)
{
    std::string text;
    for (Fault fault : faults) {
        text += movements::faultName(fault) + "; ";
    }
    return text;
}

} // namespace

TEST(checkMovement, AcceptsSoundMovementsOfEveryFamily)
{
    state::DefinitionSection trophy;
    trophy.lettremouvement = " ";
    trophy.nbpaires = 17;
    trophy.nbtables = 8;
    trophy.tablerelais = 9;
    trophy.typeevenement = 1;
    movements::applyTrophyDefaults(trophy);

    struct Row
    {
        const char* name;
        state::DefinitionSection definition;
    };
    // Round counts matter in these rows. With 4 tables and code E or J only 3 rounds are sound,
    // because the skip makes a fourth round repeat a meeting or a set; the next test has the
    // 4-round versions as faults.
    const Row rows[] = {
        {"Mitchell 3 tables", mitchell(3, 3, 3, " ")},
        {"Mitchell without EW", mitchell(3, 3, 3, " ", "S")},
        {"Mitchell with EW", mitchell(3, 3, 3, " ", "A")},
        {"Mitchell 4 tables EW skip 3 rounds", mitchell(4, 4, 3, "E")},
        {"Mitchell 6 tables board skip", mitchell(6, 6, 4, "J")},
        {"Mitchell 8 tables bye stand", mitchell(8, 8, 7, "G")},
        {"Mitchell 14 tables bye stand 13 rounds", mitchell(14, 14, 13, "G")},
        {"Mitchell 4 tables board skip in the middle of round 2", mitchell(4, 4, 3, "J")},
        {"Mitchell 14 tables board skip in the middle of round 4", mitchell(14, 14, 7, "J")},
        {"Mitchell relay table", mitchell(4, 5, 4, " ")},
        {"Mitchell 13 tables", mitchell(13, 13, 12, " ")},
        {"Trophee 17 pairs", trophy},
        {"Howell 7 pairs", howell("H", 7, 7)},
        {"Howell 8 pairs", howell("H", 8, 7)},
        {"Howell 15 pairs", howell("H", 15, 13)},
        {"Howell 6 pairs", howell("H", 6, 5)},
        {"Z 5 pairs", howell("Z", 5, 5)},
        {"Z 8 pairs", howell("Z", 8, 7)},
        {"E 11 pairs: one empty table-round, 8 sets each", howell("E", 11, 9)},
        {"E 12 pairs", howell("E", 12, 8)},
        {"3 with 6 pairs", howell("3", 6, 5)},
        {"5 teams", section("A", 5, 5, 4)},
        {"Patton 8 teams", section("P", 8, 8, 6)},
        {"Patton 7 teams", section("P", 7, 7, 6)},
        {"Patton 8 teams 4 rounds option M", withOption(section("P", 8, 8, 4), 1)},
        {"Patton 6 teams 2 rounds option M", withOption(section("P", 6, 6, 2), 1)},
        {"relay teams 4 teams 4 rounds of 2 boards", section("R", 4, 4, 4, 2)},
        {"Sued 3 NS 4 EW", section("S", 3, 4, 3)},
        {"Individual 5 tables", section("I", 5, 5, 3)},
        {"Individual 6 tables", section("I", 6, 6, 5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(names(faultsOf(row.definition)), "");
        // Shifted by 9, pair 1 is stored as 10. A check that compared stored numbers with the
        // unshifted field would report faults here and none above.
        EXPECT_EQ(names(faultsOf(row.definition, 9)), "") << "at offset 9";
    }
}

TEST(checkMovement, FindsTheFaultsOfUnsoundDefinitions)
{
    struct Row
    {
        const char* name;
        state::DefinitionSection definition;
        Fault expected;
    };
    // Three rows worked through. With 3 tables, round 4 brings back round 1, so North-South 1
    // meets East-West 1 again. With 3 North-South and 4 East-West pairs, East-West 3 plays set 3
    // at table 3 in round 1 and again at table 1 in round 3, because sets and pairs move in
    // opposite directions and meet again after half of 4 tables. With 15 pairs, 13 sets of 5
    // boards end at board 65.
    const Row rows[] = {
        {"bye stand with an odd number of tables: the sets never move", mitchell(3, 3, 3, "G"),
         Fault::BoardPlayedTwice},
        {"more rounds than tables", mitchell(3, 3, 4, " "), Fault::RepeatedMeeting},
        {"X builds nothing: no pair plays", howell("X", 8, 4), Fault::PairNeverPlays},
        {"a letter with no movement", section("Q", 4, 4, 3), Fault::UnknownMovement},
        {"lower-case letter", howell("h", 8, 7), Fault::UnknownMovement},
        {"EW skip with as many rounds as tables", mitchell(4, 4, 4, "E"), Fault::RepeatedMeeting},
        {"board skip with as many rounds as tables", mitchell(4, 4, 4, "J"), Fault::BoardPlayedTwice},
        {"even number of tables without relay code", mitchell(3, 4, 3, " "), Fault::BoardPlayedTwice},
        {"Howell 6 pairs 2 rounds leaves table 3 idle", howell("H", 6, 2), Fault::WrongTotalLines},
        {"Howell 6 pairs 2 rounds leaves pair 4 out", howell("H", 6, 2), Fault::PairNeverPlays},
        {"Howell 6 pairs past the end of its list", howell("H", 6, 6), Fault::WrongPlayCount},
        {"24-board movement plays a 25th set", howell("M", 6, 5), Fault::BoardBeyondSection},
        {"E list for 7 to 12 pairs only", howell("E", 6, 5), Fault::PairNeverPlays},
        {"3 with 4 pairs uses pairs 5 and 6", howell("3", 4, 4), Fault::NumberOutOfRange},
        {"relay teams 4 teams 2 rounds leave sets 1 and 2 unplayed", section("R", 4, 4, 2), Fault::WrongPlayCount},
        {"4 teams of A build nothing", section("A", 4, 4, 2), Fault::WrongPlayCount},
        {"Patton 8 teams odd rounds: half pair numbers", section("P", 8, 8, 5), Fault::NumberOutOfRange},
        {"Patton 8 teams 2 rounds", section("P", 8, 8, 2), Fault::PairMeetsItself},
        {"Patton 5 teams 3 rounds option M: the middle line faces itself", withOption(section("P", 5, 5, 3), 1),
         Fault::NoReturnMatch},
        {"Patton 7 teams 5 rounds option M", withOption(section("P", 7, 7, 5), 1), Fault::NoReturnMatch},
        {"Patton 8 teams 5 rounds option M", withOption(section("P", 8, 8, 5), 1), Fault::NoReturnMatch},
        {"Sued with more rounds than EW pairs", section("S", 4, 4, 5), Fault::RepeatedMeeting},
        {"Sued with an NS pair more: it never plays", section("S", 4, 3, 3), Fault::PairNeverPlays},
        {"individual 6 tables 6 rounds", section("I", 6, 6, 6), Fault::BoardPlayedTwice},
        {"15 pairs with 5 boards a round reach board 65", howell("H", 15, 13, 5), Fault::BoardOverflow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<Fault> faults = faultsOf(row.definition);
        // Asks only that the expected fault is among those found, since one unsound definition
        // often has several. Howell with 6 pairs and 2 rounds is listed twice for that reason,
        // with a different fault each time.
        EXPECT_EQ(faults.count(row.expected), 1u) << names(faults);
    }
}

TEST(checkMovement, FindsFaultsInAHandMadeMovement)
{
    // Howell of 4 pairs, 1 board a set, written by hand with faults.
    const state::DefinitionSection definition = howell("H", 4, 3);
    movements::Movement movement = build(definition);
    // The unchanged movement has to be sound, or a fault found below could not be put down to the
    // added line.
    ASSERT_TRUE(movements::checkMovement(definition, movement, 0).empty());

    struct Row
    {
        const char* name;
        // Filled in the order board, line, North-South, East-West, set, round, marker. Board and
        // set are equal here because a set is one board.
        movements::Store store;
        Fault expected;
    };
    const Row rows[] = {
        {"pair meets itself", {1, 1, 4, 4, 1, 0, false}, Fault::PairMeetsItself},
        {"line 4 after a gap", {1, 4, 1, 2, 1, 0, false}, Fault::LinesNotContiguous},
        {"pair 5 in a 4-pair field", {2, 1, 5, 2, 2, 0, false}, Fault::NumberOutOfRange},
        {"pair 4 plays board 3 twice", {3, 2, 4, 1, 3, 0, false}, Fault::BoardPlayedTwice},
        {"board 3 played a third time", {3, 3, 2, 3, 3, 0, false}, Fault::WrongPlayCount},
        {"pairs 4 and 1 meet again", {3, 2, 4, 1, 3, 0, false}, Fault::RepeatedMeeting},
        {"line one-sided", {2, 2, 0, 3, 2, 0, false}, Fault::NumberOutOfRange},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row changes a fresh copy, so faults do not pile up from one row to the next.
        movements::Movement changed = movement;
        changed.stores.push_back(row.store);
        std::set<Fault> faults;
        for (const movements::Problem& problem : movements::checkMovement(definition, changed, 0)) {
            faults.insert(problem.fault);
        }
        EXPECT_EQ(faults.count(row.expected), 1u) << names(faults);
    }

    // Two rounds known for the same pair.
    movements::Movement rounds = build(howell("H", 8, 7));
    rounds.stores.push_back({2, 5, 8, 1, 2, 1, false});
    std::set<Fault> faults;
    for (const movements::Problem& problem : movements::checkMovement(howell("H", 8, 7), rounds, 0)) {
        faults.insert(problem.fault);
    }
    EXPECT_EQ(faults.count(Fault::TwiceInOneRound), 1u) << names(faults);
}

TEST(checkMovement, FindsPairsIdleBesideAFreeTable)
{
    // One table's play of a round taken out: its two pairs sit out while
    // their table stands free. A pair alone without opponent (the relay of
    // an odd count) is no fault: "Mitchell relay table" is sound above.
    struct Row
    {
        const char* name;
        state::DefinitionSection definition;
        int round;
        int northSouth; // the North-South pair whose play is taken out
    };
    const Row rows[] = {
        {"Mitchell 3 tables, round 2 of table 3", mitchell(3, 3, 3, " "), 2, 3},
        {"Howell 8 pairs, round 3 of pair 1", howell("H", 8, 7), 3, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        movements::Movement movement = build(row.definition);
        int removed = 0;
        for (movements::Store& store : movement.stores) {
            // In a Mitchell the two sides are numbered separately, so East-West 3 is another pair
            // than North-South 3 and only the ns side may match. In a Howell a pair has one number
            // and can sit on either side, so both are searched.
            if (store.round == row.round
                && (store.ns == row.northSouth
                    || (store.ew == row.northSouth && row.definition.lettremouvement == "H"))) {
                // Both sides are cleared together; clearing one would leave a one-sided line,
                // which is a different fault.
                store.ns = 0;
                store.ew = 0;
                ++removed;
            }
        }
        // Guards against a row whose round and pair match no line, as the movement would then be
        // unchanged.
        ASSERT_GT(removed, 0);
        bool told = false;
        for (const movements::Problem& problem : movements::checkMovement(row.definition, movement, 0)) {
            // Taking a play out can cause other faults too, such as a wrong play count; these are
            // passed over. Every idle report must name the round that was emptied, and at least
            // one must appear.
            if (problem.fault == Fault::IdleBesideFreeTable) {
                EXPECT_EQ(problem.round, row.round);
                told = true;
            }
        }
        EXPECT_TRUE(told);
    }
}
