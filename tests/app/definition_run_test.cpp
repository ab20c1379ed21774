#include "tests/support/clubrun.h"
#include "tests/support/sessionscript.h"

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
        return sessionscript::start("2004-03-07 14:00:00", sessionscript::Boxes::None,
                                    sessionscript::MenuLine::Session);
    }
};

TEST_F(DefinitionRun, F10AcceptsClubEveningsAndSaysWhyItRefuses)
{
    struct Row
    {
        const char* name;
        const char* keys; // from line 2: pairs, rounds, boards a round, relay, movement letter
        const char* told; // "" when the score sheet opens
    };
    const Row rows[] = {
        {"28 pairs, 13 rounds of 2, guéridon", "type 28\nkey Down\ntype 13\nkey Down\ntype 2\nkey Down\ntype G\n", ""},
        {"16 pairs, 7 rounds of 3, guéridon", "type 16\nkey Down\ntype 7\nkey Down\ntype 3\nkey Down\ntype G\n", ""},
        {"28 pairs, 7 rounds of 3, board skip", "type 28\nkey Down\ntype 7\nkey Down\ntype 3\nkey Down\ntype J\n", ""},
        {"Sued of 36 pairs, 5 rounds of 3",
         "type 36\nkey Down\ntype 5\nkey Down\ntype 3\nkey Down\nkey Down\ntype S\n", ""},
        {"16 pairs without a relay", "type 16\nkey Down\ntype 7\nkey Down\ntype 3\n",
         "MITCHELL DE 8 TABLES : GUERIDON OU SAUT (G/E/J) NECESSAIRE"},
        {"6 pairs over 4 rounds", "type 6\nkey Down\ntype 4\nkey Down\ntype 1\n",
         "ETUI 1 : LA PAIRE 1 LE JOUE DEUX FOIS"},
        {"Howell of 6 pairs over 2 rounds",
         "type 6\nkey Down\ntype 2\nkey Down\ntype 1\nkey Down\nkey Down\ntype H\n",
         "LA PAIRE 4 NE JOUE AUCUNE DONNE"},
        {"44 pairs, 20 rounds, guéridon: 21 plays",
         "type 44\nkey Down\ntype 20\nkey Down\ntype 1\nkey Down\ntype G\n",
         "ETUI 10 : 21 DONNES JOUEES POUR 20 LIGNES"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(data() / "RES113");
        ASSERT_EQ(run(toDefinition() + "key Down\n" + row.keys + "key F10\nsnap f10\n"
                      + (row.told[0] != '\0' ? "ok\n" : "key Esc\n")),
                  0);
        const std::string shown = snap("f10");
        if (row.told[0] == '\0') {
            EXPECT_NE(shown.find("DONNE"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("VERIFIER"), std::string::npos) << shown;
            EXPECT_TRUE(std::filesystem::exists(data() / "RES113"));
        } else {
            EXPECT_NE(shown.find(row.told), std::string::npos) << shown;
            EXPECT_FALSE(std::filesystem::exists(data() / "RES113"));
        }
    }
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
