#include "tests/support/clubrun.h"

#include <string>

namespace {

// The definition screen of the program started for real, on Sunday
// afternoon 07/03/2004: definitions it cannot take are refused with a word
// and the screen keeps what is in force.
class DefinitionRun : public ClubRun
{
protected:
    // From the welcome screen to the definition screen, on its line 2.
    static std::string toDefinition()
    {
        return "now 2004-03-07 14:00:00\nkey Enter\nkey PgUp\nkey Tab\nkey Enter\n";
    }
};

TEST_F(DefinitionRun, GueridonWithMorePlaysThanRoundsIsRefusedAtF10)
{
    // 16 pairs over 7 rounds of 3 boards with the guéridon: 8 tables share
    // 7 sets, so some boards are played 8 times on a sheet of 7 lines.
    ASSERT_EQ(run(toDefinition()
                  + "key Down\ntype 16\nkey Down\ntype 7\nkey Down\ntype 3\nkey Down\ntype G\nkey F10\n"
                    "snap refused\nok\nsnap after\n"),
              0);
    EXPECT_NE(snap("refused").find("VERIFIER  LA  DEFINITION  DU  TOURNOIS"), std::string::npos)
        << snap("refused");
    EXPECT_NE(snap("after").find("GUERIDON"), std::string::npos) << snap("after");
    EXPECT_FALSE(std::filesystem::exists(data() / "RES113"));
}

TEST_F(DefinitionRun, MarathonRoundAboveFourIsRefusedAndTheRoundInForceShown)
{
    ASSERT_EQ(run(toDefinition() + "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
                                   "type 7\nsnap refused\nok\nsnap after\n"),
              0);
    EXPECT_NE(snap("refused").find("NUMERO DE TOUR NON VALIDE (0 A 4)"), std::string::npos) << snap("refused");
    // The title names no round: none is in force.
    EXPECT_EQ(snap("after").find("TOUR N"), std::string::npos) << snap("after");
}

} // namespace
