/*
 * Checks the results report as fixed-width text: the tests call buildResultsReport on hand-filled
 * result arrays and compare its lines, points, licences and challenge rows with exact values. The
 * ranking arrays drive the printout: entry r of rangns or rangeo names the line printed at place
 * r, and that line leads to the total, the section and the players. Slot i holds record i, so
 * expected players can be worked out by hand from the pair number. One test fills the arrays
 * through the IMP computation and then the ranking; the last one covers the failure path.
 */
#include "scoring/output/resultsreport.h"

#include "core/scores/impscale.h"
#include "scoring/compute/imps.h"
#include "scoring/compute/multiduplicate.h"
#include "scoring/compute/ranking.h"

#include "tests/scoring/sessionarrays.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using principal::PlayerInfo;

// The cast is needed because 179 does not fit a signed char. Expected lines are compared byte by
// byte, one byte a column, so these marks must stay single bytes.
const std::string bar(1, static_cast<char>(179));
const std::string degree(1, static_cast<char>(248));
// A full-width rule of 1 + 78 + 1 = 80 bytes, the same width as the lines that line() builds.
const std::string middle = static_cast<char>(195) + std::string(78, static_cast<char>(196)) + static_cast<char>(180);

PlayerInfo player(const std::string& name, const std::string& licence)
{
    PlayerInfo p;
    p.civilite = "M ";
    // Pads the name to 19 characters, because the columns expected below count on a fixed player
    // width. The name must not be longer than that: the unsigned subtraction would wrap round and
    // the string constructor would throw.
    p.nomjoueur = name + std::string(19 - name.size(), ' ');
    p.numlicence = licence;
    return p;
}

// Club records 1 to 40: "J" and the number, licence 1000000 + the number;
// record 7 has no licence.
PlayerInfo clubPlayer(int record)
{
    // The blank licence is seven characters long like the real ones, so it can be compared in its
    // place in the licence list.
    return player("J" + std::to_string(record), record == 7 ? "       " : std::to_string(1000000 + record));
}

// The expected player text comes from playerBlock itself, so the tests check which player stands
// where and not how a block is laid out. Two blocks side by side take 50 columns, 25 each.
std::string block(int record)
{
    return principal::playerBlock(record, clubPlayer(record), false);
}

// Registrations: slot i holds record i.
platform::basic::Array1<int> identitySlots(int upper)
{
    // The upper bound must cover four slots a table: 3 tables use slots 1 to 12.
    platform::basic::Array1<int> slots(upper);
    for (int i = 1; i <= upper; ++i) {
        slots(i) = i;
    }
    return slots;
}

// Settings of a merge of `lines` lines, `ns` North-South and `ew` East-West
// pairs, made of the given sections.
principal::ReportSettings mergeOf(int lines, int ns, int ew, std::vector<calcul::SectionSize> sections)
{
    // The line count is given apart from the pair counts because a section takes as many lines as
    // its longer side. Sections of 2 and 3 pairs, then 2 and 2, make 3 + 2 = 5 lines for 4
    // North-South and 5 East-West pairs.
    principal::ReportSettings settings;
    settings.decalageligne = lines;
    settings.decalagens = ns;
    settings.decalageeo = ew;
    settings.sections = std::move(sections);
    return settings;
}

// Columns from 0: bar, rank at 1-3, degree at 4, value at 5-12, players at 13-62, points at 63-65,
// three spaces, tail at 69-78, bar at 79. The caller must pass a rank of 3 characters, a value of
// 8, points of 3 and a tail of 10. The substr positions used in the later tests come from this
// layout.
std::string line(const std::string& rank, const std::string& value, int s1, int s2, const std::string& points,
                 const std::string& tail)
{
    return bar + rank + degree + value + block(s1) + block(s2) + points + "   " + tail + bar;
}

} // namespace

// One Mitchell section of 3 tables: North-South 54.32, 54.32, 51.10 and
// East-West 60, 50, 40, points by rank 30, 20, 10.
TEST(ResultsReport, OneSectionRankedByDirection)
{
    SessionArrays s(10);
    const double ns[] = {0, 54.32, 54.32, 51.10};
    const double ew[] = {0, 50, 40, 60};
    for (int p = 1; p <= 3; ++p) {
        s.results.totalns(p) = ns[p];
        s.results.totaleo(p) = ew[p];
        // These points are indexed by rank, not by pair. Pairs 1 and 2 tie at rank 1 and both
        // print 30, pair 3 at rank 3 prints 10, and the 20 of rank 2 is not printed on the
        // North-South side.
        s.results.pointsrangns(p) = 40 - 10 * p;
        s.results.pointsrangeo(p) = 40 - 10 * p;
    }
    s.results.rangns(1) = 2, s.results.rangns(2) = 1, s.results.rangns(3) = 3;
    s.results.rangeo(1) = 3, s.results.rangeo(2) = 1, s.results.rangeo(3) = 2;

    principal::ReportSettings settings = mergeOf(3, 3, 3, {{3, 3, false}});
    settings.numsection = 1;
    settings.title = "MARDI A.M.";
    settings.dateseance = "07/03/2004";
    const auto report = principal::buildResultsReport(settings, s.results, identitySlots(20), clubPlayer);
    // An ASSERT, because the lines that follow read report.value(), which needs a successful
    // report.
    ASSERT_TRUE(report.ok()) << report.error().message;

    const std::string nsHeading = principal::headingLine({0, " %  ", "NORD                   SUD ", false, false});
    const std::string ewHeading = principal::headingLine({0, " %  ", "EST                   OUEST", false, false});
    // At table t North-South holds slots 4(t - 1) + 1 and + 2, East-West + 3 and + 4. So
    // North-South pair 2 is players 5 and 6, and East-West pair 3 is players 11 and 12.
    const std::vector<std::string> expected = {
        bar + " MARDI A.M." + std::string(55, ' ') + "07/03/2004" + "  " + bar,
        middle,
        nsHeading,
        middle,
        line("  1", "  54.32 ", 5, 6, " 30", "02 NS S1  "),
        line("  1", "  54.32 ", 1, 2, " 30", "01 NS S1  "),
        line("  3", "  51.10 ", 9, 10, " 10", "03 NS S1  "),
        middle,
        ewHeading,
        middle,
        line("  1", "  60.00 ", 11, 12, " 30", "03 EO S1  "),
        line("  2", "  50.00 ", 3, 4, " 20", "01 EO S1  "),
        line("  3", "  40.00 ", 7, 8, " 10", "02 EO S1  "),
    };
    EXPECT_EQ(report.value().lines, expected);

    // Every printed player gets the points of the line; licences and challenge
    // rows follow the printing order, the value x 100.
    const std::map<int, int> points(report.value().points.begin(), report.value().points.end());
    EXPECT_EQ(points.at(5), 30);
    EXPECT_EQ(points.at(12), 30);
    EXPECT_EQ(points.at(8), 10);
    // The map counts distinct players: 6 printed pairs of 2.
    EXPECT_EQ(points.size(), 12u);
    ASSERT_EQ(report.value().licences.size(), 12u);
    EXPECT_EQ(report.value().licences[0], "1000005");
    // The last printed pair is East-West 2, players 7 and 8. Player 7's blank licence still takes
    // entry 10, which leaves entry 11 to player 8.
    EXPECT_EQ(report.value().licences[11], "1000008");
    ASSERT_EQ(report.value().challengeRows.size(), 12u);
    EXPECT_EQ(report.value().challengeRows[0].player, 5);
    EXPECT_EQ(report.value().challengeRows[0].points, 5432);
    // Rows go by player: 0-1 for pair 2, 2-3 for pair 1, 4-5 for pair 3, so row 5 carries 51.10 as
    // 5110.
    EXPECT_EQ(report.value().challengeRows[5].points, 5110);
}

TEST(ResultsReport, MergedSectionsOfUnequalSidesPrintTheirOwnPairNumbers)
{
    // Section 1: 2 tables and 3 East-West pairs (lines 1-3); section 2: 2
    // and 2 (lines 4-5). North-South lines 1, 2, 4, 5; East-West 1 to 5.
    SessionArrays s(10);
    const int nsOrder[] = {0, 4, 1, 5, 2};
    for (int i = 1; i <= 4; ++i) {
        s.results.rangns(i) = nsOrder[i];
        // Totals fall from 69 in step with the order, so values and places agree.
        s.results.totalns(nsOrder[i]) = 70 - i;
    }
    for (int i = 1; i <= 5; ++i) {
        s.results.rangeo(i) = 6 - i;
        s.results.totaleo(6 - i) = 70 - i;
    }
    principal::ReportSettings settings = mergeOf(5, 4, 5, {{2, 3, false}, {2, 2, false}});
    const auto report = principal::buildResultsReport(settings, s.results, identitySlots(40), clubPlayer);
    ASSERT_TRUE(report.ok()) << report.error().message;
    const std::vector<std::string>& lines = report.value().lines;
    // Four lines stand above the North-South pairs, which take 4 to 7; a rule, a heading and
    // another rule follow, and the East-West pairs begin at 11.
    ASSERT_EQ(lines.size(), 1u + 1 + 2 + 4 + 1 + 2 + 5);
    const auto tail = [](const std::string& l) { return l.substr(69, 10); };
    EXPECT_EQ(tail(lines[4]), "01 NS S2  ");
    EXPECT_EQ(tail(lines[5]), "01 NS S1  ");
    EXPECT_EQ(tail(lines[6]), "02 NS S2  ");
    EXPECT_EQ(tail(lines[7]), "02 NS S1  ");
    EXPECT_EQ(tail(lines[11]), "02 EO S2  "); // East-West id 5
    EXPECT_EQ(tail(lines[12]), "01 EO S2  "); // id 4
    EXPECT_EQ(tail(lines[13]), "03 EO S1  "); // id 3: section 1's third East-West pair
}

TEST(ResultsReport, MultiDuplicateWithARelayPrintsEveryRealPair)
{
    // A Mitchell of 3 tables with 2 East-West pairs: each board one
    // North-South pair sits out (line 3 has no East-West pair). On boards 1
    // to 5 East-West pair 2 loses 24 IMPs (3400 against -3400 on the other
    // line): -120, below the empty East-West line 3, which played nothing.
    SessionArrays s(10);
    for (int b = 1; b <= 5; ++b) {
        // The pair sitting out turns with the board: 1, 2, 3, 1, 2.
        const int sitter = (b - 1) % 3 + 1;
        int eastWest = 1;
        for (int ns = 1; ns <= 3; ++ns) {
            if (ns != sitter) {
                // East-West pair 1 meets the lower of the two playing lines and scores 3400, pair
                // 2 concedes 3400 on the other. The swing of 6800 points is worth 24 IMPs, so five
                // boards give +120 and -120.
                s.play(b, ns, ns, eastWest, eastWest == 1 ? -340 : 340);
                ++eastWest;
            }
        }
    }
    platform::basic::Array1<int> scale;
    ASSERT_TRUE(calcul::readImpScale(divers::standardImpScaleText(), scale));
    calcul::MultiDuplicateOptions options;
    options.boardCount = 5;
    options.lineCount = 3;
    // The computation must come first, since the ranking orders the totals it leaves in the
    // results.
    ASSERT_TRUE(calcul::computeMultiDuplicate(s.movement, s.scores, options, scale, s.results));
    calcul::RankingOptions ranking;
    ranking.mode = "multidup";
    ranking.lineCount = 3;
    ASSERT_TRUE(calcul::rankResults(ranking, s.results));

    principal::ReportSettings settings = mergeOf(3, 3, 2, {{3, 2, false}});
    settings.mode = "multidup";
    const auto report = principal::buildResultsReport(settings, s.results, identitySlots(20), clubPlayer);
    ASSERT_TRUE(report.ok()) << report.error().message;
    const std::vector<std::string>& lines = report.value().lines;
    // Only two East-West lines are expected although lineCount is 3, because the settings count 2
    // East-West pairs.
    ASSERT_EQ(lines.size(), 2u + 2 + 3 + 1 + 2 + 2);
    EXPECT_EQ(lines[10].substr(0, 13), bar + "  1" + degree + " 120.00 ");
    EXPECT_EQ(lines[10].substr(69, 10), "01 EO S1  ");
    // The empty line's total of 0 lies between 120 and -120, yet pair 2 must print rank 2 and not
    // 3.
    EXPECT_EQ(lines[11].substr(0, 13), bar + "  2" + degree + "-120.00 ");
    EXPECT_EQ(lines[11].substr(69, 10), "02 EO S1  ");
    // Five real pairs of two players; the empty line adds no row.
    EXPECT_EQ(report.value().challengeRows.size(), 10u);
}

TEST(ResultsReport, GeneralRankingFindsEastWestPairsBehindTheNorthSouthLines)
{
    // "serpent" of one section of 2 tables: ids 1-2 North-South, 3-4 the
    // East-West pairs 1-2.
    SessionArrays s(10);
    const int order[] = {0, 3, 1, 4, 2};
    // A general ranking uses the North-South arrays for both sides, so rangns holds ids up to 4
    // here.
    for (int i = 1; i <= 4; ++i) {
        s.results.rangns(i) = order[i];
        s.results.totalns(order[i]) = 60 - i;
    }
    principal::ReportSettings settings = mergeOf(2, 2, 2, {{2, 2, false}});
    settings.mode = "serpent";
    const auto report = principal::buildResultsReport(settings, s.results, identitySlots(20), clubPlayer);
    ASSERT_TRUE(report.ok()) << report.error().message;
    const std::vector<std::string>& lines = report.value().lines;
    ASSERT_EQ(lines.size(), 2u + 2 + 4);
    EXPECT_EQ(lines[2].substr(20, 27), "    CLASSEMENT GENERAL     ");
    // Id 3 is past the 2 North-South lines, so it is East-West pair 3 - 2 = 1, players 3 and 4.
    EXPECT_EQ(lines[4].substr(13, 50), block(3) + block(4));
    EXPECT_EQ(lines[4].substr(69, 10), "01 EO S1  ");
    EXPECT_EQ(lines[5].substr(13, 50), block(1) + block(2));
    EXPECT_EQ(lines[5].substr(69, 10), "01 NS S1  ");
    EXPECT_EQ(lines[6].substr(69, 10), "02 EO S1  ");
}

TEST(ResultsReport, TeamsPrintTheOtherPairOnASecondLine)
{
    SessionArrays s(10);
    s.results.rangns(1) = 2, s.results.rangns(2) = 1;
    s.results.totalns(2) = 12, s.results.totalns(1) = -12;
    // Only rank 1 gets points; both lines of the winning team are expected to show them.
    s.results.pointsrangns(1) = 14;
    principal::ReportSettings settings = mergeOf(2, 2, 2, {{2, 2, false}});
    settings.teams = true;
    const auto report = principal::buildResultsReport(settings, s.results, identitySlots(20), clubPlayer);
    ASSERT_TRUE(report.ok()) << report.error().message;
    const std::vector<std::string>& lines = report.value().lines;
    ASSERT_EQ(lines.size(), 2u + 2 + 4);
    EXPECT_EQ(lines[2].substr(8, 4), "  PM");
    EXPECT_EQ(lines[4], line("  1", "  12.00 ", 5, 6, " 14", "02 NS S1  "));
    // The second line leaves rank, degree and value blank, 3 + 1 + 8 = 12 columns, so the players
    // stay aligned under the first pair.
    EXPECT_EQ(lines[5], bar + std::string(12, ' ') + block(7) + block(8) + " 14   02 EO S1  " + bar);
    EXPECT_EQ(lines[6].substr(0, 13), bar + "  2" + degree + " -12.00 ");
    const std::map<int, int> points(report.value().points.begin(), report.value().points.end());
    EXPECT_EQ(points.at(7), 14);
    EXPECT_EQ(points.at(8), 14);
    // All four players of each team get its challenge row, and the licences
    // go two by two in the order of the printed lines.
    const std::vector<std::string> licences
        = {"1000005", "1000006", "       ", "1000008", "1000001", "1000002", "1000003", "1000004"};
    EXPECT_EQ(report.value().licences, licences);
    ASSERT_EQ(report.value().challengeRows.size(), 8u);
    EXPECT_EQ(report.value().challengeRows[3].player, 8);
    EXPECT_EQ(report.value().challengeRows[3].points, 1200);
    EXPECT_EQ(report.value().challengeRows[7].player, 4);
    // The losing total keeps its sign when multiplied by 100.
    EXPECT_EQ(report.value().challengeRows[7].points, -1200);
}

TEST(ResultsReport, IndividualGeneralRankingGivesEachPlayerHisSeat)
{
    // "unique" ranking of an individual of 2 tables: ids 1-2 North, 3-4 South,
    // 5-6 East, 7-8 West.
    SessionArrays s(10);
    const int order[] = {0, 6, 3, 1, 8};
    for (int i = 1; i <= 4; ++i) {
        s.results.rangns(i) = order[i];
        s.results.totalns(order[i]) = 60 - i;
    }
    for (int i = 5; i <= 8; ++i) {
        // Completes the order as 6, 3, 1, 8, 2, 4, 5, 7, so that each of the 8 ids is ranked once.
        s.results.rangns(i) = i == 5 ? 2 : (i == 6 ? 4 : (i == 7 ? 5 : 7));
    }
    principal::ReportSettings settings = mergeOf(2, 2, 2, {{2, 2, false}});
    settings.mode = "unique";
    settings.individual = true;
    const auto report = principal::buildResultsReport(settings, s.results, identitySlots(20), clubPlayer);
    ASSERT_TRUE(report.ok()) << report.error().message;
    const std::vector<std::string>& lines = report.value().lines;
    ASSERT_EQ(lines.size(), 4u + 8);
    // id 6: East seat of table 2, slot 7 (no licence); id 3: South of table 1.
    EXPECT_EQ(lines[4].substr(13, 50), std::string(10, ' ') + block(7) + std::string(15, ' '));
    EXPECT_EQ(lines[4].substr(69, 10), "02  E S1  ");
    // A single player is centred in the 50 columns: 10 spaces, 25 of text, 15 spaces. His block
    // thus starts at 13 + 10 = 23.
    EXPECT_EQ(lines[5].substr(23, 25), block(2));
    EXPECT_EQ(lines[5].substr(69, 10), "01  S S1  ");
    EXPECT_EQ(lines[7].substr(69, 10), "02  O S1  ");
}

TEST(ResultsReport, TitlesForHandicapAndARangeOfRounds)
{
    SessionArrays s(10);
    s.results.rangns(1) = 1;
    s.results.rangeo(1) = 1;
    principal::ReportSettings settings = mergeOf(1, 1, 1, {{1, 1, false}});
    settings.handicap = true;
    settings.positionRange = true;
    settings.positiondebut = 1;
    settings.positionfin2 = 4;
    settings.title = "JEUDI SOIR";
    settings.dateseance = "11/03/2004";
    const auto report = principal::buildResultsReport(settings, s.results, identitySlots(20), clubPlayer);
    ASSERT_TRUE(report.ok()) << report.error().message;
    const std::vector<std::string>& lines = report.value().lines;
    EXPECT_EQ(lines[0], middle);
    EXPECT_EQ(lines[1], bar + std::string(27, ' ') + "RESULTATS AVEC HANDICAP" + std::string(28, ' ') + bar);
    EXPECT_EQ(lines[3], bar + std::string(78, ' ') + bar);
    // The degree sign of this title is byte 0xB0, not the byte 248 of the rank column. The colon
    // ends the hexadecimal escape; a hexadecimal digit there would be read as part of it.
    EXPECT_EQ(lines[4], bar + std::string(25, ' ') + "POSITION N\xB0: 01   A    04" + std::string(28, ' ') + bar);
    EXPECT_EQ(lines[5], middle);
}

TEST(ResultsReport, ARankIndexOutsideTheArraysStopsThePrintout)
{
    SessionArrays s(4);
    s.results.rangns(1) = 99;
    principal::ReportSettings settings = mergeOf(1, 1, 1, {{1, 1, false}});
    const auto report = principal::buildResultsReport(settings, s.results, identitySlots(20), clubPlayer);
    ASSERT_FALSE(report.ok());
    EXPECT_NE(report.error().message.find("TOTAL(99)"), std::string::npos);
}
