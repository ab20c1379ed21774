#include "tests/support/fourteenpairs.h"
#include "tests/support/sessionscript.h"
#include "tests/support/shownbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using fourteenpairs::registrationCell;

// From the definition screen's line 2: the section defined from `keys`,
// F10, `scores` typed on the sheet in mode A, then F10 to the results menu.
std::string typed(const std::string& keys, int scores)
{
    std::string script = keys + "key F10\nkey A\n";
    for (int score = 0; score < scores; ++score)
        script += std::string(score % 2 == 0 ? "type 12" : "type 9") + "\nkey Enter\n";
    return script + "key F10\n";
}

// A section of 12/03/2024 defined and typed by the first run, which ends on
// the main menu.
std::string defined(const std::string& keys, int scores)
{
    return sessionscript::start("2024-03-12 20:30:00", sessionscript::Boxes::NewClub, sessionscript::MenuLine::Session)
        + typed(keys, scores) + "key Esc\nkey Esc\n";
}

const char howell8[] = "key Down\ntype 8\nkey Down\ntype 7\nkey Down\ntype 3\nkey Down\nkey Down\ntype H\n";
const char mitchell13[] = "key Down\ntype 13\nkey Down\ntype 7\nkey Down\ntype 3\n";
// Relay teams: 4 teams (8 pairs) over 4 rounds of 2 boards. Boards 1 to 8
// (sets 1 to 4) are played on 2 lines each, boards 9 and 10 (set 5, the
// set of the absent fifth team's place) on 4: 24 plays.
const char relay4[] = "key Down\ntype 8\nkey Down\ntype 4\nkey Down\ntype 2\nkey Down\nkey Down\ntype R\n";

// Players 1 to 16 as four tables of four: North, South, East, West.
int fourToATable(int slot)
{
    return slot <= 16 ? slot : 0;
}

// A Howell's pair p in slots 4p - 3 and 4p - 2.
int howellPairs(int slot)
{
    const int line = (slot - 1) / 4 + 1;
    const int place = (slot - 1) % 4;
    return line <= 8 && place < 2 ? 2 * (line - 1) + place + 1 : 0;
}

// Thirteen pairs as seven tables, the thirteenth North-South of table 7.
int oddMitchell(int slot)
{
    return slot <= 26 ? slot : 0;
}

struct Gaps
{
    const char* name;
    const char* keys;
    int scores;
    int (*registered)(int slot);
    std::vector<const char*> named; // lines the box must hold; none: no box
};

const Gaps cases[] = {
    {"howell registered four to a table",
     howell8,
     84,
     fourToATable,
     {"SECTION 1 : JOUEURS INSCRITS EST-OUEST 1 HORS DU MOUVEMENT",
      "SECTION 1 : JOUEURS INSCRITS EST-OUEST 4 HORS DU MOUVEMENT", "SECTION 1 : PAIRE 5 SANS JOUEUR INSCRIT",
      "SECTION 1 : PAIRE 8 SANS JOUEUR INSCRIT"}},
    {"odd mitchell with a thirteenth pair North-South",
     mitchell13,
     0,
     oddMitchell,
     {"SECTION 1 : JOUEURS INSCRITS NORD-SUD 7 HORS DU MOUVEMENT", "SECTION 1 : EST-OUEST 7 SANS JOUEUR INSCRIT"}},
    {"howell with boards never typed",
     howell8,
     2,
     howellPairs,
     {"SECTION 1 : AUCUN SCORE (OU PASSEES A TOUTES LES TABLES) SUR LES DONNES 2 A 21"}},
    // A team event is not checked for seats; its boards are.
    {"relay teams fully typed", relay4, 24, fourToATable, {}},
    {"relay teams with set 5 never typed",
     relay4,
     16,
     fourToATable,
     {"SECTION 1 : AUCUN SCORE (OU PASSEES A TOUTES LES TABLES) SUR LES DONNES 9 A 10"}},
};

// From a later run's start to the results shown (line 2, "E").
const std::string toRanking = fourteenpairs::toDefinition + "key Enter\ntype E\n";

} // namespace

TEST_F(ClubRun, RegistrationsOutsideTheMovementAndBoardsNeverTypedAreToldFirst)
{
    for (const Gaps& row : cases) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(data());
        SetUp();
        std::ofstream(data() / "fil.007", std::ios::binary) << fourteenpairs::clubFile();
        std::ofstream(data() / "INS104", std::ios::binary) << registrationCell(row.registered);
        ASSERT_EQ(run(defined(row.keys, row.scores)), 0);
        if (row.named.empty()) {
            // Ranked and recorded at once.
            ASSERT_EQ(run(toRanking + "snap shown\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n"), 0);
            EXPECT_EQ(snap("shown").find("QUAND MEME"), std::string::npos) << snap("shown");
            EXPECT_NE(snap("shown").find("JOUEUR01"), std::string::npos) << snap("shown");
            EXPECT_TRUE(std::filesystem::exists(data() / "AFFICH"));
            continue;
        }

        // The box, left open at the end of the script, names each finding.
        ASSERT_EQ(run(toRanking), 3);
        const std::string box = snap("last");
        for (const char* named : row.named)
            EXPECT_NE(shownText(box).find(named), std::string::npos) << named << "\n" << box;

        // Non: nothing printed or recorded.
        ASSERT_EQ(run(toRanking + "no\nkey Esc\nkey Esc\nkey Esc\n"), 0);
        for (const char* file : {"AFFICH", "EXPE04", "XCH04"})
            EXPECT_FALSE(std::filesystem::exists(data() / file)) << file;

        // Oui: ranked and recorded as before.
        ASSERT_EQ(run(toRanking + "yes\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n"), 0);
        EXPECT_TRUE(std::filesystem::exists(data() / "AFFICH"));
    }
}

namespace {

// A marathon of one section: the 14 pairs of the evening made into rounds
// on the registration sheet (Alt+M), each round a Mitchell of 7 tables over
// 7 rounds of 1 board (49 plays).
const char mitchell14[] = "key Down\ntype 14\nkey Down\ntype 7\nkey Down\ntype 1\n";
constexpr int marathonPlays = 49;

// On the definition screen's line 2: the marathon round typed on its line,
// which takes the prompt back to line 2.
std::string marathonRound(int round)
{
    std::string keys;
    for (int line = 2; line < 10; ++line)
        keys += "key Down\n";
    return keys + "type " + std::to_string(round) + "\n";
}

// The first run: the marathon made, then rounds 1 and 2 typed (`plays` of
// each) and ranked, Oui answered to a box, back to the main menu.
std::string marathonTyped(const int (&plays)[2])
{
    using sessionscript::MenuLine;
    std::string script
        = sessionscript::start("2024-03-12 20:30:00", sessionscript::Boxes::NewClub, MenuLine::Registration)
        + "key Alt+M\nkey Esc\n" + sessionscript::open(MenuLine::Session);
    for (int round = 1; round <= 2; ++round) {
        const int typedPlays = plays[round - 1];
        script += marathonRound(round) + typed(mitchell14, typedPlays) + "type E\n"
            + (typedPlays < marathonPlays ? "yes\n" : "") + "key Esc\nkey Esc\n";
    }
    return script + "key Esc\n";
}

// A later run: round 2 on the definition screen, then its results menu and
// the cumulation of rounds 1 and 2 ("X", then "E").
const std::string toCumulation = fourteenpairs::toDefinition + marathonRound(2) + "key Enter\ntype X\ntype E\n";

// The cumulation's heading on the report: "TOUR N° 1 à  2".
const std::string cumulationHeading = "TOUR N\xB0 1 \xE0  2";

struct Cumulation
{
    const char* name;
    int plays[2];      // plays typed in rounds 1 and 2
    const char* named; // the box's line; "" for no box
};

const Cumulation cumulations[] = {
    {"both rounds fully typed", {marathonPlays, marathonPlays}, ""},
    {"round 1's last board never typed",
     {marathonPlays - 7, marathonPlays},
     "TOUR 1, SECTION 1 : AUCUN SCORE (OU PASSEE A TOUTES LES TABLES) SUR LA DONNE 7"},
    {"round 2's last board never typed",
     {marathonPlays, marathonPlays - 7},
     "TOUR 2, SECTION 1 : AUCUN SCORE (OU PASSEE A TOUTES LES TABLES) SUR LA DONNE 7"},
};

} // namespace

TEST_F(ClubRun, ACumulationOfMarathonRoundsNamesTheRoundWithABoardNeverTyped)
{
    for (const Cumulation& row : cumulations) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(data());
        SetUp();
        std::ofstream(data() / "fil.007", std::ios::binary) << fourteenpairs::clubFile();
        std::ofstream(data() / fourteenpairs::insFile, std::ios::binary) << fourteenpairs::registrations();
        ASSERT_EQ(run(marathonTyped(row.plays)), 0);
        for (const char* file : {"MOYMA1", "MOYMA2"})
            ASSERT_TRUE(std::filesystem::exists(data() / file)) << file;

        if (row.named[0] == '\0') {
            ASSERT_EQ(run(toCumulation + "snap shown\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n"), 0);
            EXPECT_EQ(snap("shown").find("QUAND MEME"), std::string::npos) << snap("shown");
            EXPECT_NE(readFile(data() / "AFFICH").find(cumulationHeading), std::string::npos);
            continue;
        }

        // The box, left open, names the round's board and nothing else.
        ASSERT_EQ(run(toCumulation), 3);
        const std::string box = snap("last");
        EXPECT_NE(shownText(box).find(row.named), std::string::npos) << box;
        EXPECT_EQ(box.find("AUCUN SCORE"), box.rfind("AUCUN SCORE")) << box;

        // Non: the report and the challenge rows stay those of round 2.
        const std::string report = readFile(data() / "AFFICH");
        const std::string challenge = readFile(data() / "XCH04");
        ASSERT_EQ(run(toCumulation + "no\nkey Esc\nkey Esc\nkey Esc\n"), 0);
        EXPECT_EQ(readFile(data() / "AFFICH"), report);
        EXPECT_EQ(readFile(data() / "XCH04"), challenge);

        // Oui: the cumulation is ranked.
        ASSERT_EQ(run(toCumulation + "yes\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n"), 0);
        EXPECT_NE(readFile(data() / "AFFICH").find(cumulationHeading), std::string::npos);
    }
}
