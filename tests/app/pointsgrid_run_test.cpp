#include "tests/support/clubrun.h"
#include "tests/support/sessionscript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The club of ClubRun with a player file of six players, DUPONT Marc
// (licence 1234567) to ROBERT Paul, and DUPUIS Louise as record 7.
class PointsGridRun : public ClubRun
{
protected:
    void SetUp() override
    {
        ClubRun::SetUp();
        const char* const names[] = {"DUPONT Marc",  "DURAND Pierre", "MARTIN Anne",  "BERNARD Luc",
                                     "PETIT Claire", "ROBERT Paul",   "DUPUIS Louise"};
        std::string club;
        int record = 0;
        for (const char* name : names) {
            ++record;
            std::string entry = name;
            entry.resize(19, ' ');
            entry += record == 1 ? "1234567" : "   NC  ";
            entry += std::string("  (") + (record % 2 ? 'r' : 'm') + " O";
            club += entry;
        }
        std::ofstream(data() / "fil.007", std::ios::binary) << club;
    }
};

// From the start on Monday 8 March 2004: the expert points menu, its
// correction line and the date chooser, validated on today's date.
const std::string openGrid
    = sessionscript::start("2004-03-08 15:00:00", sessionscript::Boxes::None, sessionscript::MenuLine::ExpertPoints)
    + "key Down\nkey Enter\nkey F10\n";

} // namespace

TEST_F(PointsGridRun, PointsTypedInTheGridAreThereWhenTheTournamentIsOpenedAgain)
{
    // Three pairs typed by club number, by name (the second candidate for
    // "DU": DUPONT, DUPUIS, DURAND) and by licence.
    const std::string typing = openGrid
        + "type 3\nkey Enter\n"
          "type 2\nkey Enter\ntype 12\nkey Enter\n"
          "type 3\nkey Enter\ntype 12\nkey Enter\n"
          "type DU\nsnap candidates\ntype 1\ntype 8\nkey Enter\n"
          "type 4\nkey Enter\ntype 8\nkey Enter\n"
          "key Alt+N\ntype 1234567\nkey Enter\ntype 5\nkey Enter\n"
          "key Alt+N\ntype 6\nkey Enter\ntype 5\nkey Enter\n"
          "snap typed\n"
          "key Esc\nkey Esc\nkey Esc\n";
    ASSERT_EQ(run(typing), 0);
    EXPECT_NE(snap("candidates").find("1 Mr DUPUIS Louise"), std::string::npos) << snap("candidates");
    EXPECT_NE(snap("typed").find("LUNDI A.M.  08/03/2004  (2)"), std::string::npos) << snap("typed");

    const std::string reopen = openGrid + "snap reopened\nkey Esc\nkey Esc\nkey Esc\n";
    ASSERT_EQ(run(reopen), 0);
    const std::string shown = snap("reopened");
    for (const char* text :
         {"Mm DURAND Pierre", "Mr MARTIN Anne", "Mr DUPUIS Louise", "Mr DUPONT Marc", "Mm ROBERT Paul"}) {
        EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    }
    EXPECT_NE(shown.find("123, 51.6, 000000, courier new, 14.4, 8\n"), std::string::npos) << shown;
}
