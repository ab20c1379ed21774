#include "scoring/compute/imps.h"

#include "core/scores/impscale.h"
#include "tests/scoring/sessionarrays.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The standard IMP scale as published: difference in points -> IMPs.
struct Band
{
    int lowPoints;
    int highPoints;
    int imps;
};
const Band standardScale[] = {
    {0, 10, 0},       {20, 40, 1},      {50, 80, 2},      {90, 120, 3},     {130, 160, 4},
    {170, 210, 5},    {220, 260, 6},    {270, 310, 7},    {320, 360, 8},    {370, 420, 9},
    {430, 490, 10},   {500, 590, 11},   {600, 740, 12},   {750, 890, 13},   {900, 1090, 14},
    {1100, 1290, 15}, {1300, 1490, 16}, {1500, 1740, 17}, {1750, 1990, 18}, {2000, 2240, 19},
    {2250, 2490, 20}, {2500, 2990, 21}, {3000, 3490, 22}, {3500, 3990, 23}, {4000, 6800, 24},
};

int publishedImps(int points)
{
    for (const Band& band : standardScale) {
        if (points >= band.lowPoints && points <= band.highPoints) {
            return band.imps;
        }
    }
    return -1;
}

// Patton, 8 teams, 6 rounds, set 1: lines 8-2, 7-4, 6-5, 5-6, 4-7, 2-8.
void seatPattonSet(SessionArrays& s, int b)
{
    const int seats[6][2] = {{8, 2}, {7, 4}, {6, 5}, {5, 6}, {4, 7}, {2, 8}};
    for (int l = 1; l <= 6; ++l) {
        s.play(b, l, seats[l - 1][0], seats[l - 1][1], 0);
    }
}

std::vector<calcul::TeamSection> oneSection(int rounds, const char* movement = "P", int eastWest = 8)
{
    return {calcul::TeamSection{rounds, movement, eastWest}};
}

} // namespace

TEST(Imps, BothScalesMatchThePublishedTable)
{
    platform::basic::Array1<int> parsed;
    ASSERT_TRUE(calcul::readImpScale(divers::standardImpScaleText(), parsed));
    platform::basic::Array1<int> team;
    calcul::storeTeamImpScale(team);
    for (const auto* scale : {&parsed, &team}) {
        for (int tens = 0; tens <= 680; ++tens) {
            SCOPED_TRACE(tens);
            EXPECT_EQ(calcul::impsForDifference(tens, *scale), publishedImps(tens * 10));
            EXPECT_EQ(calcul::impsForDifference(-tens, *scale), -publishedImps(tens * 10));
        }
    }
    // The rows the club's directors check by hand.
    const int differences[] = {0, 1, 2, 4, 5, 349, 350, 399, 400};
    const int expected[] = {0, 0, 1, 1, 2, 22, 23, 23, 24};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(calcul::impsForDifference(differences[i], parsed), expected[i]);
    }
}

TEST(Imps, ScaleTextMustRise)
{
    platform::basic::Array1<int> thresholds;
    EXPECT_FALSE(calcul::readImpScale("", thresholds));
    EXPECT_FALSE(calcul::readImpScale("1, 4, 8, 8", thresholds));
}

TEST(TeamImps, FacingTablesScoreTheBoard)
{
    struct Row
    {
        const char* name;
        int line1; // score cell of line 1 (team 8 North-South)
        int line1Correction;
        int line6; // score cell of line 6 (team 2 North-South)
        int line6Correction;
        double total8;
        double total2;
        int board8;    // resultateo(1, 8)
        int board2;    // resultateo(1, 2)
        int eastWest8; // resultatns(1, 8)
    };
    const Row rows[] = {
        {"420 against 140", 42, 0, 14, 0, 7, -7, 700, -700, 0},
        {"code 2 adds the North-South value", 2042, 600, 14, 0, 10, -7, 1000, -700, 0},
        {"code 3 on the facing line", 42, 0, 3014, -2, 5, -7, 500, -700, -200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SessionArrays s;
        seatPattonSet(s, 1);
        s.play(1, 1, 8, 2, row.line1, row.line1Correction);
        s.play(1, 6, 2, 8, row.line6, row.line6Correction);
        platform::basic::Array1<int> scale;
        calcul::storeTeamImpScale(scale);
        ASSERT_TRUE(calcul::computeTeamImps(s.movement, s.scores, 1, oneSection(6), scale, s.results));
        EXPECT_DOUBLE_EQ(s.results.totalns(8), row.total8);
        EXPECT_DOUBLE_EQ(s.results.totalns(2), row.total2);
        EXPECT_EQ(s.results.resultateo(1, 8), row.board8);
        EXPECT_EQ(s.results.resultateo(1, 2), row.board2);
        EXPECT_EQ(s.results.resultatns(1, 8), row.eastWest8);
    }
}

// Every arbiter code on one board, against the tables worked out by hand in
// tests/fixtures/scoring/teamcodes: a code at one table (boards.txt), then
// codes 1 to 10 at both tables against each other (bothtables.txt).
TEST(TeamImps, ArbiterCodesAgainstTheHandComputedTables)
{
    platform::basic::Array1<int> scale;
    calcul::storeTeamImpScale(scale);
    const std::pair<const char*, int> tables[] = {{"boards.txt", 15}, {"bothtables.txt", 102}};
    for (const auto& [file, expectedRows] : tables) {
        SCOPED_TRACE(file);
        std::ifstream in(std::string(BRIDGECLUB_FIXTURES) + "/scoring/teamcodes/" + file);
        ASSERT_TRUE(in);
        int rows = 0;
        for (std::string text; std::getline(in, text);) {
            if (text.empty() || text[0] == '#') {
                continue;
            }
            std::istringstream fields(text);
            std::string name;
            int line1 = 0, correction1 = 0, line6 = 0, correction6 = 0, team8 = 0, team2 = 0, eastWest8 = 0,
                eastWest2 = 0;
            fields >> name >> line1 >> correction1 >> line6 >> correction6 >> team8 >> team2 >> eastWest8 >> eastWest2;
            SCOPED_TRACE(name);
            ++rows;
            SessionArrays s;
            seatPattonSet(s, 1);
            s.play(1, 1, 8, 2, line1, correction1);
            s.play(1, 6, 2, 8, line6, correction6);
            ASSERT_TRUE(calcul::computeTeamImps(s.movement, s.scores, 1, oneSection(6), scale, s.results));
            EXPECT_DOUBLE_EQ(s.results.totalns(8), team8);
            EXPECT_DOUBLE_EQ(s.results.totalns(2), team2);
            EXPECT_EQ(s.results.resultateo(1, 8), 100 * team8);
            EXPECT_EQ(s.results.resultateo(1, 2), 100 * team2);
            EXPECT_EQ(s.results.resultatns(1, 8), 100 * eastWest8);
            EXPECT_EQ(s.results.resultatns(1, 2), 100 * eastWest2);
        }
        EXPECT_EQ(rows, expectedRows);
    }
}

TEST(TeamImps, LinesFaceTheirReturnMatch)
{
    platform::basic::Array1<int> scale;
    calcul::storeTeamImpScale(scale);

    // An unplayed line 1: line 2 (team 7 against 4) faces line 6.
    SessionArrays skipped;
    seatPattonSet(skipped, 1);
    skipped.play(1, 1, 0, 0, 0);
    skipped.play(1, 2, 7, 4, 42);
    skipped.play(1, 6, 2, 8, 14);
    ASSERT_TRUE(calcul::computeTeamImps(skipped.movement, skipped.scores, 1, oneSection(6), scale, skipped.results));
    EXPECT_DOUBLE_EQ(skipped.results.totalns(7), 7);
    EXPECT_DOUBLE_EQ(skipped.results.totalns(4), -7);

    // A relay-teams section of 6 rounds plays 4 lines on its first boards:
    // line 1 faces line 4.
    SessionArrays relay;
    relay.play(1, 1, 1, 2, 42);
    relay.play(1, 2, 3, 4, 0);
    relay.play(1, 3, 4, 3, 0);
    relay.play(1, 4, 2, 1, 14);
    ASSERT_TRUE(calcul::computeTeamImps(relay.movement, relay.scores, 1, oneSection(6, "R"), scale, relay.results));
    EXPECT_DOUBLE_EQ(relay.results.totalns(1), 7);
    EXPECT_DOUBLE_EQ(relay.results.totalns(2), -7);

    // Relay teams, 4 teams over 4 rounds of 2 boards: board 5 (set 3) is
    // played on two lines only, 2-4 and 4-2, which face each other.
    SessionArrays twoBoards;
    twoBoards.play(5, 1, 2, 4, 62);
    twoBoards.play(5, 2, 4, 2, 17);
    ASSERT_TRUE(calcul::computeTeamImps(twoBoards.movement, twoBoards.scores, 5, oneSection(4, "R", 4), scale,
                                        twoBoards.results));
    EXPECT_DOUBLE_EQ(twoBoards.results.totalns(2), 10);
    EXPECT_DOUBLE_EQ(twoBoards.results.totalns(4), -10);
    EXPECT_EQ(twoBoards.results.resultateo(5, 2), 1000);

    // Board 5 of the same movement is played on all four lines: line 1
    // (4-1) faces the last line (1-4), lines 2 and 3 face each other.
    SessionArrays lastLine;
    lastLine.play(5, 1, 4, 1, 42);
    lastLine.play(5, 2, 3, 2, 0);
    lastLine.play(5, 3, 2, 3, 0);
    lastLine.play(5, 4, 1, 4, 14);
    ASSERT_TRUE(
        calcul::computeTeamImps(lastLine.movement, lastLine.scores, 5, oneSection(4, "R", 4), scale, lastLine.results));
    EXPECT_DOUBLE_EQ(lastLine.results.totalns(4), 7);
    EXPECT_DOUBLE_EQ(lastLine.results.totalns(1), -7);

    // A relay line whose return match is not on the board is compared with
    // no line.
    SessionArrays alone;
    alone.play(1, 1, 1, 2, 42);
    alone.play(1, 2, 3, 4, 14);
    ASSERT_TRUE(calcul::computeTeamImps(alone.movement, alone.scores, 1, oneSection(4, "R", 4), scale, alone.results));
    EXPECT_DOUBLE_EQ(alone.results.totalns(1), 0);
    EXPECT_DOUBLE_EQ(alone.results.totalns(3), 0);

    // Second of two sections, 5 rounds from line 12: lines 12 to 14 are
    // processed (13.5 rounds to 14), line 12 facing 16 and line 14 itself.
    SessionArrays merged;
    merged.play(1, 12, 21, 22, 42);
    merged.play(1, 13, 23, 24, 0);
    merged.play(1, 14, 25, 26, 42);
    merged.play(1, 15, 24, 23, 0);
    merged.play(1, 16, 22, 21, 14);
    const std::vector<calcul::TeamSection> sections = {{6, "P", 11}, {5, "P", 5}};
    ASSERT_TRUE(calcul::computeTeamImps(merged.movement, merged.scores, 1, sections, scale, merged.results));
    EXPECT_DOUBLE_EQ(merged.results.totalns(21), 7);
    EXPECT_DOUBLE_EQ(merged.results.totalns(22), -7);
    EXPECT_DOUBLE_EQ(merged.results.totalns(25), 0);
}

TEST(TeamImps, BoardResultBeyondSixteenBitsIsReported)
{
    // Team 1 meets team 2 on 14 lines of one board, winning 24 IMPs on each:
    // 14 x 2400 does not fit a 16-bit cell.
    SessionArrays s;
    for (int l = 1; l <= 14; ++l) {
        s.play(1, l, 1, 2, 340);
        s.play(1, 29 - l, 2, 1, -340);
    }
    platform::basic::Array1<int> scale;
    calcul::storeTeamImpScale(scale);
    const platform::Status status = calcul::computeTeamImps(s.movement, s.scores, 1, oneSection(28), scale, s.results);
    ASSERT_FALSE(status);
    EXPECT_FALSE(status.error().message.empty());

    SessionArrays outside(10);
    outside.play(1, 1, 1, 2, 42);
    EXPECT_FALSE(calcul::computeTeamImps(outside.movement, outside.scores, 1, oneSection(30), scale, outside.results));
}

namespace {

// Board 1 of the Patton set, team 8 making 420 at line 1 and team 2 140 at
// line 6, given to the session's arrays as section `section` computed alone.
void installPattonBoard(SessionArrays& s, int section)
{
    seatPattonSet(s, 1);
    s.play(1, 1, 8, 2, 42);
    s.play(1, 6, 2, 8, 14);
    sharedstate::resetScoring();
    state::tablerencontres = s.movement;
    state::tablescores = s.scores;
    state::tableresultats = s.results;
    state::fusion.nbsections = 1;
    state::fusion.numsection = section;
    state::fusion.maxdonnes = 1;
    state::fusion.positionssection(section) = 6;
    state::fusion.mouvementsection(section) = "P";
    state::fusion.nbeosection(section) = 8;
}

} // namespace

TEST(calculimp, ComputesTheSectionChosenAlone)
{
    // Section 2 computed alone: its 6 rounds and letter are read from the
    // per-section tables, its lines start at 1.
    SessionArrays s;
    installPattonBoard(s, 2);
    ASSERT_TRUE(calcul::calculimp());
    EXPECT_DOUBLE_EQ(state::tableresultats.totalns(8), 7);
    EXPECT_EQ(state::tableresultats.resultateo(1, 2), -700);
}

TEST(calculimp, TeamAdjustmentsReachTheTotals)
{
    // Team 8 wins 7 IMPs on the board and has -3 typed for its North-South
    // pair; team 2 has 2 typed for its East-West pair: 4 and -5.
    SessionArrays s;
    s.scores.equipens(8) = -3;
    s.scores.equipeeo(2) = 2;
    installPattonBoard(s, 1);
    ASSERT_TRUE(calcul::calculimp());
    EXPECT_DOUBLE_EQ(state::tableresultats.totalns(8), 4);
    EXPECT_DOUBLE_EQ(state::tableresultats.totalns(2), -5);
    // The board's result stays what the board gave.
    EXPECT_EQ(state::tableresultats.resultateo(1, 8), 700);
}
