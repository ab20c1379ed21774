#include "tests/support/clubrun.h"
#include "tests/support/sessionscript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

void put(std::string& image, std::size_t position, const std::string& bytes)
{
    if (image.size() < position - 1 + bytes.size()) {
        image.resize(position - 1 + bytes.size(), '\0');
    }
    image.replace(position - 1, bytes.size(), bytes);
}

std::string int16(int value)
{
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    return std::string{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// A session in the cell of its March 2004 Monday (week w: cell (3 - 1) x 20
// + (w - 1) x 4 + 1 of 240-byte rows), its rows, the end mark.
void addSession(std::string& image, int day, const std::vector<std::pair<int, int>>& rows)
{
    const std::size_t cell = 40 + static_cast<std::size_t>((day + 6) / 7 - 1) * 4 + 1;
    const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
    put(image, cell, "OKOK");
    put(image, cell + 240, "2004");
    put(image, cell + 480, dd + "03");
    put(image, cell + 720, int16(1) + int16(static_cast<int>(rows.size()) / 2));
    std::size_t at = cell + 960;
    for (const auto& [record, value] : rows) {
        put(image, at, int16(record) + int16(value));
        at += 240;
    }
    put(image, at, int16(12345) + int16(12345));
}

// The club of ClubRun with six players (strength index 40) and two Monday
// afternoons of its challenge recorded; the challenge keeps the best 2 of
// 3 planned Monday afternoons, every period.
class ChallengeRun : public ClubRun
{
protected:
    void SetUp() override
    {
        ClubRun::SetUp();
        const char* const names[]
            = {"DUPONT Marc", "DURAND Pierre", "MARTIN Anne", "BERNARD Luc", "PETIT Claire", "ROBERT Paul"};
        std::string club;
        int record = 0;
        for (const char* name : names) {
            ++record;
            std::string entry = name;
            entry.resize(19, ' ');
            entry += "   NC  ";
            entry += std::string("  (") + (record % 2 ? 'r' : 'm') + " O";
            club += entry;
        }
        std::ofstream(data() / "fil.007", std::ios::binary) << club;
        std::string monday;
        addSession(monday, 1, {{1, 5523}, {2, 5523}, {3, 4477}, {4, 4477}});
        addSession(monday, 8, {{1, 4800}, {2, 4800}, {3, 5200}, {4, 5200}, {5, 5000}, {6, 5000}});
        std::ofstream(data() / "XCH01", std::ios::binary) << monday;
        std::string options = readFile(data() / "options.007");
        options.replace(113, 6, int16(2) + int16(1) + int16(3));
        options.replace(289, 10, "0000000000");
        options.replace(311, 10, "9999999999");
        std::ofstream(data() / "options.007", std::ios::binary) << options;
    }
};

} // namespace

TEST_F(ChallengeRun, ASessionTypedInTheGridCountsInTheRanking)
{
    // Monday 15 March 2004: the main menu's challenge line, then line 5 and
    // the date chooser, left on today's afternoon; one pair typed in the
    // grid; then the ranking on line 2.
    const std::string script
        = sessionscript::start("2004-03-15 15:00:00", sessionscript::Boxes::None, sessionscript::MenuLine::Challenge)
        + "snap ecran\n"
          "key Down\nkey Down\nkey Down\nkey Enter\nsnap choix\nkey Enter\n"
          "type 1\nkey Enter\n"
          // The points box shows 0, the caret before it.
          "type 1\nkey Enter\nkey End\nkey Backspace\ntype 6000\nkey Enter\n"
          "type 2\nkey Enter\nkey End\nkey Backspace\ntype 6000\nkey Enter\n"
          "snap grille\nkey Esc\n"
          "key Up\nkey Up\nkey Up\nkey Enter\n"
          "snap classement\nkey Esc\nkey Esc\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("ecran").find("TOUTES PERIODES"), std::string::npos) << snap("ecran");
    EXPECT_NE(snap("choix").find("REGLAGE DE LA DATE"), std::string::npos) << snap("choix");
    EXPECT_NE(snap("grille").find("%PM"), std::string::npos) << snap("grille");
    EXPECT_NE(snap("grille").find("LUNDI A.M.  15/03/2004"), std::string::npos) << snap("grille");
    // Players 1 and 2 keep 6000 + 5523, 3 and 4 5200 + 4477; 5 and 6,
    // with one session of the three, are dropped.
    const std::string shown = snap("classement");
    for (const char* text : {"3  SEANCES DU : 0103  AU  1503", "NOMBRE DE PARTICIPANTS     4/  6",
                             "1\xB0 Mr DUPONT Marc       3 40   11523", "3\xB0 Mr MARTIN Anne       2 40    9677"}) {
        EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    }
    EXPECT_EQ(shown.find("PETIT"), std::string::npos) << shown;
}
