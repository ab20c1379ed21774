#include "tests/support/clubrun.h"
#include "tests/support/fourteenpairs.h"
#include "tests/support/sessionscript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Team and individual events run by the program itself on the club of
// ClubRun, with 28 players registered on Tuesday evening 12 March 2024.
class EventsRun : public ClubRun
{
protected:
    void SetUp() override
    {
        ClubRun::SetUp();
        std::ofstream(data() / "fil.007", std::ios::binary) << fourteenpairs::clubFile();
        std::ofstream(data() / fourteenpairs::insFile, std::ios::binary) << fourteenpairs::registrations();
    }

    // From the start to the definition screen of section 1, then the pair
    // count, rounds, boards a round and movement letter typed.
    static std::string definition(int pairs, int rounds, int boards, const std::string& letter)
    {
        return sessionscript::start("2024-03-12 20:30:00", sessionscript::Boxes::NewClub,
                                    sessionscript::MenuLine::Session)
            + "key Down\ntype " + std::to_string(pairs) + "\nkey Down\ntype " + std::to_string(rounds)
            + "\nkey Down\ntype " + std::to_string(boards) + "\nkey Down\nkey Down\ntype " + letter + "\n";
    }

    // The relay teams below, board 5 typed, then F10 to the results menu.
    static std::string relayBoardFive()
    {
        return definition(8, 4, 2, "R")
            + "key F10\nkey A\nkey PgDn\nkey PgDn\nkey PgDn\nkey PgDn\n"
              "key Left\ntype 62\nkey Enter\nkey Left\ntype 17\nkey Enter\nkey F10\n";
    }

    // The letter "P" shows the Patton option's line 12 and takes the prompt
    // back to line 2.
    static std::string toPattonOption()
    {
        std::string keys;
        for (int line = 2; line < 12; ++line)
            keys += "key Down\n";
        return keys;
    }
};

// Relay teams, 4 teams (8 pairs) over 4 rounds of 2 boards: board 5 is
// played by teams 2 and 4 only, 620 for team 2 at line 1 and 170 for team 4
// at line 2: 450 points, 10 IMPs to team 2.
TEST_F(EventsRun, RelayTeamsCompareEachLineWithItsReturnMatch)
{
    const std::string script = relayBoardFive() + "type E\nyes\nsnap classement\nkey Esc\nkey Esc\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    const std::string ranking = snap("classement");
    // Team 2 (players 5 to 8) first, team 4 (players 13 to 16) last.
    EXPECT_NE(ranking.find("  1\xB0 10.00   Mr JOUEUR05 Jean"), std::string::npos) << ranking;
    EXPECT_NE(ranking.find("  4\xB0-10.00   Mr JOUEUR13 Jean"), std::string::npos) << ranking;
}

// The same board with 3 IMPs taken from team 2 on the adjustment screen
// (results menu line 10): team 2 ends on 7 IMPs, and all four of its players
// get that in the challenge file, before team 1's four players.
TEST_F(EventsRun, ATeamPenaltyCountsAndAllFourPlayersAreInTheChallenge)
{
    std::string toAdjustments;
    for (int line = 2; line < 10; ++line)
        toAdjustments += "key Down\n";
    const std::string script = relayBoardFive() + toAdjustments
        + "key Enter\nkey Down\ntype -3\nkey Down\nkey Esc\n"
          "type E\nyes\nsnap classement\nkey Esc\nkey Esc\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    const std::string ranking = snap("classement");
    EXPECT_NE(ranking.find("  1\xB0  7.00   Mr JOUEUR05 Jean"), std::string::npos) << ranking;
    EXPECT_NE(ranking.find("  4\xB0-10.00   Mr JOUEUR13 Jean"), std::string::npos) << ranking;

    // The challenge rows of the evening: (record, value x 100), one row of
    // 240 bytes each after the cell's header.
    const std::string xch = readFile(data() / "XCH04");
    const int first = fourteenpairs::cell - 1 + 960;
    const int expected[][2] = {{5, 700}, {6, 700}, {7, 700}, {8, 700}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(fourteenpairs::int16At(xch, first + 240 * k), expected[k][0]);
        EXPECT_EQ(fourteenpairs::int16At(xch, first + 240 * k + 2), expected[k][1]);
    }
}

// The same penalty, the line left and reached again, then 150 refused: the
// -3 held on reaching the line comes back, and team 2 still ends on 7 IMPs.
TEST_F(EventsRun, ARefusedPenaltyGivesBackTheOneHeldOnReachingTheLine)
{
    std::string toAdjustments;
    for (int line = 2; line < 10; ++line)
        toAdjustments += "key Down\n";
    const std::string script = relayBoardFive() + toAdjustments
        + "key Enter\nkey Down\ntype -3\nkey Down\nkey Up\ntype 150\nsnap refus\nok\nkey Esc\n"
          "type E\nyes\nsnap classement\nkey Esc\nkey Esc\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("refus").find("LA PENALISATION VA DE -100 A 100"), std::string::npos) << snap("refus");
    const std::string ranking = snap("classement");
    EXPECT_NE(ranking.find("  1\xB0  7.00   Mr JOUEUR05 Jean"), std::string::npos) << ranking;
}

// A Patton of 8 teams over 4 rounds with the middle left out (option "M"):
// board 1 is played 8-2, 7-4, 4-7, 2-8; team 8 makes 420 at line 1 and team
// 2 140 at line 4, its return match: 280 points, 7 IMPs to team 8.
TEST_F(EventsRun, PattonWithTheMiddleLeftOutFacesItsReturnMatches)
{
    const std::string script = definition(16, 4, 1, "P") + toPattonOption()
        + "type M\nkey F10\nkey A\n"
          "key Left\ntype 42\nkey Enter\nkey Enter\nkey Enter\nkey Left\ntype 14\nkey Enter\n"
          "snap board\nkey F10\ntype E\nyes\nsnap classement\nkey Esc\nkey Esc\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    const std::string ranking = snap("classement");
    // Teams 8 and 2 (players 29 to 32 and 5 to 8; the registrations stop
    // at 28).
    EXPECT_NE(ranking.find("  1\xB0  7.00 "), std::string::npos) << ranking;
    EXPECT_NE(ranking.find("08 NS S1"), std::string::npos) << ranking;
    EXPECT_NE(ranking.find("  8\xB0 -7.00   Mr JOUEUR05 Jean"), std::string::npos) << ranking;
}

// Definitions refused with their reason: a Patton of 5 teams over 3 rounds
// with the middle left out (team 5 would be scored against teams 3 and 4),
// and an individual of 9 pairs (two of its 20 seats empty).
TEST_F(EventsRun, RefusedEventsSayWhy)
{
    ASSERT_EQ(run(definition(10, 3, 2, "P") + toPattonOption() + "type M\nkey F10\nsnap refused\nok\nkey Esc\n"), 0);
    EXPECT_NE(snap("refused").find("EQUIPES : ETUI 1 LIGNE 1 SANS SON MATCH RETOUR EN FACE"), std::string::npos)
        << snap("refused");
    ASSERT_EQ(run(definition(9, 3, 2, "I") + "key F10\nsnap refused\nok\nkey Esc\n"), 0);
    EXPECT_NE(snap("refused").find("INDIVIDUEL : NOMBRE DE PAIRES IMPAIR (4 JOUEURS PAR TABLE)"), std::string::npos)
        << snap("refused");
    EXPECT_FALSE(std::filesystem::exists(data() / fourteenpairs::resFile));
}

// An individual of 5 tables (10 pairs) over 3 rounds, one board typed, then
// a handicap of 300 asked for its ranking: refused with its reason.
TEST_F(EventsRun, AHandicapRankingOfAnIndividualIsRefused)
{
    std::string handicapThenRanking;
    for (int line = 2; line < 7; ++line)
        handicapThenRanking += "key Down\n";
    handicapThenRanking += "type 300\n";
    for (int line = 7; line > 2; --line)
        handicapThenRanking += "key Up\n";
    const std::string script = definition(10, 3, 1, "I") + "key F10\nkey A\nkey Left\ntype 42\nkey Enter\nkey F10\n"
        + handicapThenRanking + "type E\nsnap refused\nok\nkey Esc\nkey Esc\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("refused").find("HANDICAP IMPOSSIBLE EN INDIVIDUEL"), std::string::npos) << snap("refused");
    EXPECT_EQ(readFile(data() / "AFFICH").find("AVEC HANDICAP"), std::string::npos);
}

// A Trophee of 13 pairs (6 rounds of 4 boards by default) played over 5
// rounds: the next run of the program opens the definition with 5 rounds.
TEST_F(EventsRun, ATrophyComesBackWithTheRoundsTyped)
{
    using sessionscript::Boxes;
    using sessionscript::MenuLine;
    ASSERT_EQ(run(sessionscript::start("2024-03-12 20:30:00", Boxes::NewClub, MenuLine::Session)
                  + "key Down\ntype 13T\nkey Down\nkey Down\ntype 5\nkey F10\nkey Esc\nkey Esc\nkey Esc\n"),
              0);
    ASSERT_EQ(run(sessionscript::start("2024-03-12 21:30:00", Boxes::NationalFileMissing, MenuLine::Session)
                  + "snap reloaded\nkey Esc\nkey Esc\n"),
              0);
    // The value drawn right after each label, on the snapshot's next line.
    const std::string shown = snap("reloaded");
    auto valueAfter = [&shown](const std::string& label) {
        const std::size_t at = shown.find(label);
        const std::size_t next = shown.find('\n', at);
        const std::size_t end = shown.find('\n', next + 1);
        if (at == std::string::npos || next == std::string::npos || end == std::string::npos)
            return std::string();
        const std::string line = shown.substr(next + 1, end - next - 1);
        return line.substr(line.rfind(", ") + 2);
    };
    EXPECT_EQ(valueAfter("NOMBRE DE POSITIONS JOUEES"), "5") << shown;
    EXPECT_EQ(valueAfter("NOMBRE DE DONNES PAR POSITION"), "4") << shown;
}
