#pragma once

#include "tests/support/clubrun.h"
#include "tests/support/fourteenpairs.h"
#include "tests/support/sessionscript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>

// An evening of three sections on Tuesday 12 March 2024 (slot 4, files
// RES104 ... RES304, INS104 ... INS304, EXPE04, XCH04), typed by the
// program: section 1 a guéridon Mitchell of 16 pairs (8 rounds of 2
// boards), section 2 a Mitchell of 14 pairs (7 rounds of 3 boards),
// section 3 a Howell of 12 pairs (11 rounds of 2 boards). 84 players in the
// club file, registered in the INS cells: a Mitchell's table t holds
// North-South players in slots 4t-3 and 4t-2 and East-West in 4t-1 and 4t,
// a Howell's pair p its players in slots 4p-3 and 4p-2.
namespace threesections {

struct Section
{
    int number;
    int pairs;
    int rounds;
    int boardsPerRound;
    const char* letterKeys; // the keys after the boards line: the guéridon or movement letter
    int scores;             // scores typed on the sheet
    int firstPlayer;        // the record number of its first player
};

inline const Section sections[] = {
    {1, 16, 8, 2, "key Down\ntype G\n", 16 * 8, 1},
    {2, 14, 7, 3, "", 21 * 7, 33},
    {3, 12, 11, 2, "key Down\nkey Down\ntype H\n", 22 * 6, 61},
};
inline constexpr int players = 84;

inline std::string clubFile()
{
    std::string club;
    for (int player = 1; player <= players; ++player) {
        std::string name = "JOUEUR" + std::string(player < 10 ? "0" : "") + std::to_string(player) + " Jean";
        name.resize(19, ' ');
        club += name + std::to_string(1000000 + player) + "  (r O";
    }
    return club;
}

// The record number in slot `slot` (1-based) of a section, 0 for none.
inline int playerInSlot(const Section& section, int slot)
{
    const int line = (slot - 1) / 4 + 1;
    const int place = (slot - 1) % 4; // 0 N, 1 S, 2 E, 3 W
    const bool howell = section.number == 3;
    if (howell) {
        return place < 2 && line <= section.pairs ? section.firstPlayer + 2 * (line - 1) + place : 0;
    }
    const int tables = section.pairs / 2;
    return line <= tables ? section.firstPlayer + 4 * (line - 1) + place : 0;
}

inline std::string registrations(const Section& section)
{
    return fourteenpairs::registrationCell([&section](int slot) { return playerInSlot(section, slot); });
}

// The first run: each section defined on the definition screen, its
// scores typed on the sheet in mode A (each a part score legal at any
// vulnerability), then back to the definition screen.
inline std::string typingScript()
{
    static const int legal[] = {9, 11, 12, 13, 14, 15, 17, 18, 19, 21, 24};
    std::string script
        = sessionscript::start("2024-03-12 20:30:00", sessionscript::Boxes::NewClub, sessionscript::MenuLine::Session);
    int n = 0;
    for (const Section& s : sections) {
        if (s.number > 1)
            script += "key PgUp\ntype " + std::to_string(s.number) + "\nkey Enter\n";
        script += "key Down\ntype " + std::to_string(s.pairs) + "\nkey Down\ntype " + std::to_string(s.rounds)
            + "\nkey Down\ntype " + std::to_string(s.boardsPerRound) + "\n" + s.letterKeys + "key F10\nkey A\n";
        for (int score = 0; score < s.scores; ++score, ++n)
            script += "type " + std::to_string(legal[(n * 7 + n / 11) % 11]) + "\nkey Enter\n";
        script += "key F10\nkey Esc\n";
    }
    return script + "key Esc\n";
}

// The rows (record number -> points) of the session's cell in a points
// file, up to its end marker, and the header's pair count: `at` is the
// cell's 0-based offset, `width` its row width.
struct PointsCell
{
    std::map<int, int> rows;
    int pairs = 0;
};
inline PointsCell pointsCell(const std::string& bytes, std::int64_t at, std::int64_t width)
{
    using fourteenpairs::int16At;
    PointsCell cell;
    if (bytes.size() < std::size_t(at + 4) || bytes.compare(static_cast<std::size_t>(at), 4, "OKOK") != 0)
        return cell;
    cell.pairs = int16At(bytes, at + 3 * width + 2);
    for (std::int64_t row = at + 4 * width; row + 4 <= std::int64_t(bytes.size()) && int16At(bytes, row) != 12345;
         row += width)
        cell.rows[int16At(bytes, row)] = int16At(bytes, row + 2);
    return cell;
}

// EXPE: 480-byte rows, an even year's cells 240 bytes in.
inline PointsCell expertCell(const std::string& expe)
{
    return pointsCell(expe, (3 - 1) * 20 + (2 - 1) * 4 + 240, 480);
}

// XCH: the 240-byte rows of the session files.
inline PointsCell challengeCell(const std::string& xch)
{
    return pointsCell(xch, fourteenpairs::cell - 1, 240);
}

} // namespace threesections

// ClubRun's data folder holding the three sections, typed by the program in
// SetUp.
class ThreeSectionsRun : public ClubRun
{
protected:
    void SetUp() override
    {
        ClubRun::SetUp();
        std::ofstream(data() / "fil.007", std::ios::binary) << threesections::clubFile();
        for (const threesections::Section& s : threesections::sections)
            std::ofstream(data() / ("INS" + std::to_string(s.number) + "04"), std::ios::binary)
                << threesections::registrations(s);
        ASSERT_EQ(run(threesections::typingScript()), 0);
        for (const threesections::Section& s : threesections::sections)
            ASSERT_TRUE(std::filesystem::exists(data() / ("RES" + std::to_string(s.number) + "04")))
                << "section " << s.number << " not defined";
    }

    // From the start of a later run to the results menu of section 1.
    std::string toResults() const { return fourteenpairs::toDefinition + "key Enter\n"; }
};
