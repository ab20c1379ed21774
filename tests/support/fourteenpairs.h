#pragma once

#include "tests/support/clubrun.h"
#include "tests/support/registrationcell.h"
#include "tests/support/sessionscript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A full evening of the club of ClubRun, made by the program itself: Tuesday
// evening 12 March 2024 (slot 4, files RES104, INS104, EXPE04), 28 players in
// the club file, 14 pairs registered in section 1 (players 1 and 2 North-South
// at table 1, 3 and 4 East-West at table 1, 5 and 6 North-South at table 2,
// ...), a Mitchell of 7 tables and 7 rounds of 3 boards (21 boards) defined
// on the definition screen, and all 147 scores typed on the score sheet.
namespace fourteenpairs {

inline constexpr int pairs = 14;
inline constexpr int tables = 7;
inline constexpr int boards = 21;
inline constexpr int scores = boards * tables;

inline constexpr char date[] = "12/03/2024";
inline constexpr char resFile[] = "RES104";
inline constexpr char insFile[] = "INS104";
inline constexpr char expeFile[] = "EXPE04";

// The date's cell in 240-byte rows: (month - 1) x 20 + (week - 1) x 4 + 1.
inline constexpr int cell = 45;

// From the start of a later run on the same evening to the definition
// screen of section 1: the message of the missing national file, the
// welcome screen, the menu's definition line.
inline const std::string toDefinition = sessionscript::start(
    "2024-03-12 22:00:00", sessionscript::Boxes::NationalFileMissing, sessionscript::MenuLine::Session);

// The score typed on (board, line) and stored in side 1: tens of points,
// positive for North-South, negative for East-West. Part scores only, so
// that every one is legal at any vulnerability.
inline int typedScore(int board, int line)
{
    static constexpr int values[] = {9, 11, 12, 13, 14, 15, 17};
    const int value = values[(board + 2 * line) % 7];
    return (board + line) % 2 == 0 ? value : -value;
}

// The 0-based byte offset of side 1 of a (board, line) in the RES file of
// this definition: row 11 + (board - 1) x 7 lines + (line - 1).
inline std::int64_t scoreOffset(int board, int line)
{
    return cell - 1 + (11 + (board - 1) * tables + (line - 1)) * 240;
}

using registrationcell::int16;

inline int int16At(const std::string& bytes, std::int64_t offset)
{
    if (offset < 0 || offset + 2 > static_cast<std::int64_t>(bytes.size()))
        return 0;
    const auto low = static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset)]);
    const auto high = static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset) + 1]);
    return static_cast<std::int16_t>(low | (high << 8));
}

// The club file: 28 licensed players "JOUEUR01 Jean" ... "JOUEUR28 Jean",
// licences 1000001 to 1000028, strength "(", never indexed.
inline std::string clubFile()
{
    std::string club;
    for (int player = 1; player <= 2 * pairs; ++player) {
        std::string name = "JOUEUR" + std::string(player < 10 ? "0" : "") + std::to_string(player) + " Jean";
        name.resize(19, ' ');
        club += name + std::to_string(1000000 + player) + "  (r O";
    }
    return club;
}

// An INS cell of 12/03/2024: header (count 1000), slot i (1 to 104) holding
// playerInSlot(i), the end marker in row 56.
template<typename PlayerInSlot>
std::string registrationCell(PlayerInSlot playerInSlot)
{
    return registrationcell::image(cell, date, playerInSlot);
}

// The INS cell of the evening: players 1 to 28 in slots 1 to 28, the other
// slots empty.
inline std::string registrations()
{
    return registrationCell([](int slot) { return slot <= 2 * pairs ? slot : 0; });
}

// The first run: club 7, the definition screen (14 pairs, 7 rounds, 3
// boards a round), F10, the sheet in mode A, every score typed line by line
// (the column chosen with the arrows), then Echap to the definition screen
// and to the main menu.
inline std::string typingScript()
{
    std::string script
        = sessionscript::start("2024-03-12 20:30:00", sessionscript::Boxes::NewClub, sessionscript::MenuLine::Session)
        + "key Down\ntype 14\nkey Down\ntype 7\nkey Down\ntype 3\nkey F10\nkey A\n";
    for (int board = 1; board <= boards; ++board) {
        for (int line = 1; line <= tables; ++line) {
            const int score = typedScore(board, line);
            script += std::string(score > 0 ? "key Left\n" : "key Right\n") + "type "
                + std::to_string(score > 0 ? score : -score) + "\nkey Enter\n";
        }
    }
    return script + "key Esc\nkey Esc\n";
}

} // namespace fourteenpairs

// ClubRun's data folder holding the evening of fourteenpairs, typed by the
// program in SetUp.
class FourteenPairsRun : public ClubRun
{
protected:
    void SetUp() override
    {
        ClubRun::SetUp();
        std::ofstream(data() / "fil.007", std::ios::binary) << fourteenpairs::clubFile();
        std::ofstream(data() / fourteenpairs::insFile, std::ios::binary) << fourteenpairs::registrations();
        ASSERT_EQ(run(fourteenpairs::typingScript()), 0);
        const std::string res = readFile(data() / fourteenpairs::resFile);
        for (int board = 1; board <= fourteenpairs::boards; ++board)
            for (int line = 1; line <= fourteenpairs::tables; ++line)
                ASSERT_EQ(fourteenpairs::int16At(res, fourteenpairs::scoreOffset(board, line)),
                          fourteenpairs::typedScore(board, line))
                    << "board " << board << " line " << line;
    }

    std::string res() const { return readFile(data() / fourteenpairs::resFile); }
};
