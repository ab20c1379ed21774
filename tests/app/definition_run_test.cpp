#include "tests/support/clubrun.h"
#include "tests/support/sessionscript.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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
        {"Sued of 36 pairs, 5 rounds of 3", "type 36\nkey Down\ntype 5\nkey Down\ntype 3\nkey Down\nkey Down\ntype S\n",
         ""},
        {"16 pairs without a relay", "type 16\nkey Down\ntype 7\nkey Down\ntype 3\n",
         "MITCHELL DE 8 TABLES : GUERIDON OU SAUT (G/E/J) NECESSAIRE"},
        {"6 pairs over 4 rounds", "type 6\nkey Down\ntype 4\nkey Down\ntype 1\n",
         "ETUI 1 : LA PAIRE 1 LE JOUE DEUX FOIS"},
        {"Howell of 6 pairs over 2 rounds", "type 6\nkey Down\ntype 2\nkey Down\ntype 1\nkey Down\nkey Down\ntype H\n",
         "LA PAIRE 4 NE JOUE AUCUNE DONNE"},
        {"44 pairs, 20 rounds, guéridon: 21 plays", "type 44\nkey Down\ntype 20\nkey Down\ntype 1\nkey Down\ntype G\n",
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
    ASSERT_EQ(run(toDefinition()
                  + "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
                    "type 7\nsnap refused\nok\nsnap after\n"),
              0);
    EXPECT_NE(snap("refused").find("NUMERO DE TOUR NON VALIDE (0 A 4)"), std::string::npos) << snap("refused");
    // The title names no round: none is in force.
    EXPECT_EQ(snap("after").find("TOUR N"), std::string::npos) << snap("after");
}

// The answer a snapshot shows on the pairs line: the text drawn right of
// the labels at the height of the "NB DE PAIRES" label.
std::string pairsAnswer(const std::string& snapshot)
{
    struct Drawn
    {
        double x, y;
        std::string text;
    };
    std::vector<Drawn> drawn;
    std::istringstream lines(snapshot);
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = 0;
        for (int field = 0; field < 5 && at != std::string::npos; ++field) {
            at = line.find(", ", at);
            at = at == std::string::npos ? at : at + 2;
        }
        if (at != std::string::npos)
            drawn.push_back({std::atof(line.c_str()), std::atof(line.c_str() + line.find(", ") + 2), line.substr(at)});
    }
    for (const Drawn& label : drawn) {
        if (label.text.rfind("NB DE PAIRES", 0) != 0)
            continue;
        for (const Drawn& answer : drawn)
            if (answer.x > 200 && std::abs(answer.y - label.y) < 1)
                return answer.text;
    }
    return "";
}

// The pairs line is a short field: the first digit typed after an arrow
// replaces its answer, wherever the arrows left the insertion point.
TEST_F(DefinitionRun, ShortFieldTakesWhatIsTypedAfterTheArrows)
{
    struct Row
    {
        const char* name;
        const char* keys; // from line 2
        const char* pairs;
    };
    const Row rows[] = {
        {"typed, left, typed", "key Down\ntype 8\nkey Left\ntype 5\n", "5"},
        {"left twice", "key Down\ntype 8\nkey Left\nkey Left\ntype 5\n", "5"},
        {"typed again after an arrival", "key Down\ntype 8\nkey Up\nkey Down\nkey Left\ntype 6\n", "6"},
        {"backspace after left", "key Down\ntype 85\nkey Left\nkey Backspace\ntype 7\n", "7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(run(toDefinition() + row.keys + "snap typed\nkey Esc\n"), 0);
        EXPECT_EQ(pairsAnswer(snap("typed")), row.pairs) << snap("typed");
    }
}

} // namespace
