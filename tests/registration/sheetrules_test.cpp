/*
 * Pins down the rules behind the registration sheet: where Enter moves the input, which boxes a
 * restriction switches off, what the entry fees come to, which typed numbers are accepted and how
 * the title reads. Every function is called with plain values, so neither a screen nor data files
 * are needed. The longer cases sit in tables whose row name is traced, so a failing expectation
 * shows which case broke.
 */
#include "registration/sheetrules.h"

#include "platform/basic/cp1252literal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using inscriptionm::BoxPosition;
using inscriptionm::Restriction;
using namespace platform::basic::literals;

TEST(SheetRules, EnterSendsTheInputToTheNextBox)
{
    struct Row
    {
        const char* name;
        Restriction restriction;
        // Both positions are {box, table}. Enter leads to box 0, 3, 6, 9 or 12 here: the start of
        // North, South, East or West, or the stop.
        BoxPosition from;
        BoxPosition to;
    };
    // With NorthSouth, Enter on box 5 still goes to box 6; it is Enter on box 6 that skips to box
    // 0 of the next table. With EastWest the skip comes at the stop: box 12 of table 3 leads to
    // box 6 of table 4. On table 25 the table number stays 25 instead of becoming 26.
    const Row rows[] = {
        {"NorthNameToSouth", Restriction::None, {0, 3}, {3, 3}},
        {"NorthStrengthToSouth", Restriction::None, {2, 3}, {3, 3}},
        {"SouthToEast", Restriction::None, {4, 3}, {6, 3}},
        {"EastToWest", Restriction::None, {8, 3}, {9, 3}},
        {"WestStrengthToTheStop", Restriction::None, {11, 3}, {12, 3}},
        {"StopToTheNextNorth", Restriction::None, {12, 3}, {0, 4}},
        {"StopOnTableTwentyFiveStays", Restriction::None, {14, 25}, {0, 25}},
        {"NorthSouthEastToTheNextNorth", Restriction::NorthSouth, {6, 3}, {0, 4}},
        {"NorthSouthSouthToEast", Restriction::NorthSouth, {5, 3}, {6, 3}},
        {"EastWestStopToEast", Restriction::EastWest, {12, 3}, {6, 4}},
        {"EastWestWestToTheStop", Restriction::EastWest, {9, 3}, {12, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BoxPosition to = inscriptionm::boxAfterEnter(row.from, row.restriction);
        EXPECT_EQ(to.box, row.to.box);
        EXPECT_EQ(to.table, row.to.table);
    }
}

TEST(SheetRules, RestrictionSwitchesOffTheOtherSide)
{
    // Box 5 is the last of South and box 6 the first of East, so the checks sit on both sides of
    // the boundary.
    EXPECT_FALSE(inscriptionm::boxInactive(5, Restriction::NorthSouth));
    EXPECT_TRUE(inscriptionm::boxInactive(6, Restriction::NorthSouth));
    EXPECT_TRUE(inscriptionm::boxInactive(5, Restriction::EastWest));
    EXPECT_FALSE(inscriptionm::boxInactive(11, Restriction::EastWest));
    EXPECT_FALSE(inscriptionm::boxInactive(12, Restriction::NorthSouth)); // the stop belongs to nobody
    EXPECT_EQ(inscriptionm::nextRestriction(Restriction::EastWest), Restriction::None);
}

TEST(SheetRules, EntryFeesCountMembersAndOthers)
{
    struct Row
    {
        const char* name;
        std::vector<int> players;
        double total;
    };
    // Attribute bytes of records 0..5: 1 and 2 members (C), 3 blank, 4 the
    // letters F and A only, 5 all five letters.
    const std::vector<int> attributes{' ', 4, 4 | 8, ' ', 8 | 2, 31};
    // Players are record numbers that index the attributes directly. In the first row 1, 2 and 5
    // are members and 3 is not: 3 x 10 + 12 = 42. Record 9 has no byte among the six and is
    // charged 12, like a non-member.
    const Row rows[] = {
        {"ThreeMembersOneOther", {1, 2, 5, 3}, 42},
        {"BlankByteIsNoMember", {3}, 12},
        {"OtherLettersAreNoMember", {4}, 12},
        {"RecordCreatedSinceTheBytesWereRead", {9}, 12},
        {"EmptySheet", {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::basic::Array1<int> inscrits(160);
        int slot = 1;
        for (int player : row.players) {
            inscrits(slot) = player;
            slot += 3; // scattered over the tables
        }
        // Slots left untouched must add nothing, which is why the empty sheet comes to 0.
        EXPECT_DOUBLE_EQ(inscriptionm::entryFeeTotal(inscrits, attributes, 10, 12), row.total);
    }
}

TEST(SheetRules, FeeCountsTheFirstHundredSlotsOnly)
{
    platform::basic::Array1<int> inscrits(160);
    inscrits(100) = 1;
    inscrits(101) = 1;
    // Both slots hold member 1, so 10 rather than 20 shows that slot 100 is counted and slot 101
    // is not, although the array runs to 160.
    EXPECT_DOUBLE_EQ(inscriptionm::entryFeeTotal(inscrits, {' ', 4}, 10, 12), 10);
}

TEST(SheetRules, TypedNumbersStayWithinTheirField)
{
    struct Row
    {
        const char* name;
        char box; // 'N' name or number, 'L' licence, 'S' strength index
        const char* mode;
        const char* typed;
        bool accepted;
    };
    // Text that is no number passes in the name box, but 12.5 is refused. A strength index is 20
    // to 100 or an empty box; 32768 must be refused, not wrapped into another value.
    const Row rows[] = {
        {"NameIsNoNumber", 'N', "C", "DUPONT", true},
        {"ClubNumberInModeC", 'N', "C", "300", true},
        {"BeyondTheClubFileInModeC", 'N', "C", "301", false},
        {"LicenceInModeA", 'N', "A", "1234567", true},
        {"EightDigitsInModeA", 'N', "A", "12345678", false},
        {"EightDigitsInModeF", 'N', "F", "99999999", false},
        {"NotAWholeNumber", 'N', "A", "12.5", false},
        {"LicenceOfSevenDigits", 'L', "A", "9999999", true},
        {"EmptyLicenceRemovesIt", 'L', "A", "", true},
        {"StrengthIndex", 'S', "A", "45", true},
        {"StrengthLowest", 'S', "A", "20", true},
        {"StrengthHighest", 'S', "A", "100", true},
        {"StrengthBlankBox", 'S', "A", "", true},
        {"StrengthJustBelow", 'S', "A", "19", false},
        {"StrengthAboveHundred", 'S', "A", "150", false},
        {"StrengthNegative", 'S', "A", "-5", false},
        {"StrengthBelowTwenty", 'S', "A", "5", false},
        {"StrengthNotWhole", 'S', "A", "45.5", false},
        {"StrengthBeyondSixteenBits", 'S', "A", "32768", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        inscriptionm::TypedNumber checked;
        switch (row.box) {
        case 'N':
            // The 300 is the upper limit in mode C: 300 passes, 301 does not. Mode A goes beyond
            // it and accepts 1234567.
            checked = inscriptionm::checkNameBoxNumber(row.typed, row.mode, 300);
            break;
        case 'L':
            checked = inscriptionm::checkLicenceNumber(row.typed);
            break;
        default:
            checked = inscriptionm::checkStrengthNumber(row.typed);
            break;
        }
        EXPECT_EQ(checked.inRange, row.accepted);
        // The message is empty exactly when the number is accepted, so a refusal always has a text
        // to show.
        EXPECT_EQ(checked.message.empty(), row.accepted);
    }
}

TEST(SheetRules, TitleNamesTheSlotDayMonthAndYear)
{
    // The date is read as day/month/year, and the parts are joined by two spaces.
    EXPECT_EQ(inscriptionm::sheetTitle("mardi A.M.", "12/03/2024"), "SEANCE  du  mardi A.M.  12  mars  2024");
    // The day keeps its leading zero. The accented month is expected in Windows-1252 bytes, hence
    // the suffix on the literal.
    EXPECT_EQ(inscriptionm::sheetTitle("lundi SOIR", "01/02/2027"), "SEANCE  du  lundi SOIR  01  février  2027"_cp1252);
    EXPECT_EQ(inscriptionm::monthName(13), "");
}
