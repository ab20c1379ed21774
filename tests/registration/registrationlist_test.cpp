/*
 * Checks the printed list of a section's registrations, line by line. The helper list() places
 * club records in numbered seats and passes registrationListLines a made-up player lookup, so no
 * player file is needed. A table takes four consecutive slots, North, South, East and West, and
 * prints as a North and East line, a South and West line, and a blank line, after a heading and a
 * blank line.
 */
#include "registration/registrationlist.h"

#include "platform/basic/cp1252literal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using inscriptionm::ListedPlayer;
using inscriptionm::ListedValue;
using namespace platform::basic::literals;

namespace {

// Club record r: "JOUEUR r", licence 000000r's digits, strength index 40 + r.
ListedPlayer player(int record)
{
    // Padded to 19 characters, the width of the name column in the expected lines.
    std::string name = "JOUEUR " + std::to_string(record);
    name.resize(19, ' ');
    std::string licence = std::to_string(1000000 + record);
    return {name, licence, 40 + record};
}

// A round of 0 leaves the heading without its round part.
const inscriptionm::RegistrationListHeading heading{"12/03/2024", "mardi A.M.", "2", 0};

std::vector<std::string> list(const std::vector<std::pair<int, int>>& seats, ListedValue value,
                              const inscriptionm::RegistrationListHeading& head = heading)
{
    platform::basic::Array1<int> inscrits(1000);
    for (const auto& [slot, record] : seats) {
        inscrits(slot) = record;
    }
    return inscriptionm::registrationListLines(head, inscrits, value, player);
}

} // namespace

// Slots 1 and 3 share the first line and slots 2 and 4 the second, hence 12 beside 5 and 7 beside
// 9.
TEST(RegistrationList, OneTableWithClubNumbers)
{
    const std::vector<std::string> lines = list({{1, 12}, {2, 7}, {3, 5}, {4, 9}}, ListedValue::ClubNumber);
    const std::vector<std::string> expected{
        "12/03/2024  mardi A.M.  SECTION : 2",
        "",
        "01 NS  JOUEUR 12          [0012] 1000012  EO  JOUEUR 5           [0005] 1000005",
        "01 NS  JOUEUR 7           [0007] 1000007  EO  JOUEUR 9           [0009] 1000009",
        "",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines[2].size(), 79u);
}

// The brackets now hold 40 plus the record number. The empty West seat keeps its columns, with
// blanks for name and licence and 0000 as the value.
TEST(RegistrationList, StrengthIndexesAndEmptySeats)
{
    // Record 5 has the strength index 45; West is empty.
    const std::vector<std::string> lines = list({{1, 5}, {3, 2}, {2, 1}}, ListedValue::StrengthIndex);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "01 NS  JOUEUR 5           [0045] 1000005  EO  JOUEUR 2           [0042] 1000002");
    EXPECT_EQ(lines[3], "01 NS  JOUEUR 1           [0041] 1000001  EO                     [0000]        ");
}

// A table counts as present if North or East is filled. In the second row slots 9 and 11 belong to
// table 3, but the empty table 2 ends the list first, leaving 2 + 3 = 5 lines.
TEST(RegistrationList, ListEndsAtTheFirstTableWithoutNorthAndEast)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<int, int>> seats;
        std::size_t lines;
        bool fullTables = false; // slots 1 to 100 all filled
    };
    const Row rows[] = {
        {"Empty", {}, 2},
        {"NorthAndEastEmptyEndsEvenWithLaterTables", {{1, 1}, {3, 2}, {9, 3}, {11, 4}}, 5},
        {"SouthAndWestOnlyIsNotPrinted", {{2, 1}, {4, 2}}, 2},
        {"EastAloneIsPrinted", {{3, 1}}, 5},
        {"TwentyFiveFullTables", {}, 2 + 25 * 3, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::pair<int, int>> seats = row.seats;
        if (row.fullTables) {
            for (int slot = 1; slot <= 100; ++slot) {
                seats.emplace_back(slot, slot);
            }
        }
        EXPECT_EQ(list(seats, ListedValue::ClubNumber).size(), row.lines);
    }
}

TEST(RegistrationList, RoundIsNamedInTheHeading)
{
    inscriptionm::RegistrationListHeading round = heading;
    round.round = 2;
    EXPECT_EQ(list({}, ListedValue::ClubNumber, round)[0], "12/03/2024  mardi A.M.  SECTION : 2      Tour N° 2"_cp1252);
}
