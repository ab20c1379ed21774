/*
 * Checks the route sheet, the list of boards one pair played with score, result and opponent. One
 * table test covers how a stored score cell becomes two column texts and a plain score. The others
 * share a small two-round movement: routeRows gathers a pair's rows from it, then sheetLines turns
 * them into 80-column text and routeFileLine into colon-separated records.
 */
#include "scoring/output/routesheet.h"

#include "tests/scoring/sessionarrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Kept as a char, so the tests turn it into a string before joining it to text.
constexpr char bar = static_cast<char>(179);

TEST(RouteSheet, ScoreCellsShowCodesAndSides)
{
    struct Row
    {
        const char* name;
        int cell;
        const char* northSouth;
        const char* eastWest;
        int score;
    };
    // A cell holds a code in the thousands and the score in tens of points, and its sign gives the
    // side: -2042 is code 2 with 420 for East-West. Both texts are 7 characters wide, and the
    // plain score drops the code, so 7000 leaves 0.
    const Row rows[] = {
        {"North-South 420", 42, "  420  ", "       ", 42},
        {"East-West 1430", -143, "       ", " 1430  ", -143},
        {"passed out", 0, "       ", "       ", 0},
        {"coded North-South score", 2042, "! 420  ", "       ", 42},
        {"coded East-West score", -2042, " CORR  ", "! 420  ", -42},
        {"code with no score", 7000, " CORR  ", "       ", 0},
        {"code 1 with no score", 1000, " CORR  ", "       ", 0},
        {"coded 1430 loses its mark", -1143, " CORR  ", " 1430  ", -143},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const frequence::ScoreTexts t = frequence::scoreTexts(row.cell);
        EXPECT_EQ(t.northSouth, row.northSouth);
        EXPECT_EQ(t.eastWest, row.eastWest);
        EXPECT_EQ(t.score, row.score);
    }
}

// Two rounds of two boards: North-South pair 1 meets East-West 1 on boards
// 1-2 and East-West 2 on boards 3-4; North-South 2 the other way round.
class TwoRounds : public ::testing::Test
{
protected:
    TwoRounds()
    {
        // Arguments are board, line, North-South pair, East-West pair and cell.
        a.play(1, 1, 1, 1, 42);
        a.play(1, 2, 2, 2, 11);
        a.play(2, 1, 1, 1, 2042);
        a.play(2, 2, 2, 2, -50);
        a.play(3, 1, 1, 2, 7000);
        a.play(3, 2, 2, 1, 42);
        a.play(4, 1, 1, 2, -143);
        a.play(4, 2, 2, 1, -143);
        // Results are held times 100. The North-South sheet of pair 1 is expected to print these
        // resultateo values: 10000 as 100.00, 990 as 9.90.
        a.results.resultateo(1, 1) = 10000;
        a.results.resultateo(2, 1) = 6250;
        a.results.resultateo(3, 1) = 990;
        a.results.resultateo(4, 1) = 5000;
        a.results.resultatns(1, 1) = 0;
        inscrits.redim(40);
        for (int slot = 1; slot <= 8; ++slot)
            inscrits(slot) = slot;
    }

    frequence::SheetInput input()
    {
        frequence::SheetInput in{a.movement, a.scores, a.results, inscrits, [](int record) {
                                     principal::PlayerInfo p;
                                     p.civilite = "M.";
                                     // One digit and 12 spaces make a name of 19 characters; with
                                     // the title and a space it fills the 22 columns of the first
                                     // opponent.
                                     p.nomjoueur = "JOUEUR" + std::to_string(record) + std::string(12, ' ');
                                     return p;
                                 }};
        in.boards = 4;
        in.lines = 2;
        in.boardsPerRound = 2;
        return in;
    }

    SessionArrays a;
    platform::basic::Array1<int> inscrits;
};

TEST_F(TwoRounds, RowsListThePairsBoardsWithResultAndOpponent)
{
    int counter = 0;
    // Pair 1, North-South side; the East-West test passes true instead.
    const std::vector<frequence::RouteRow> rows = frequence::routeRows(input(), 1, false, 0, counter);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> lines
        = frequence::sheetLines(rows, 58.33, 1, "N", "M. A" + std::string(18, ' '), "M. B" + std::string(17, ' '));
    const std::string s(1, bar);
    const std::string heading = s + " DO " + s + "  N/S  " + s + "  E/O  " + s + " 58.33" + s + "  1N" + s + " M.";
    EXPECT_EQ(lines[1].substr(0, heading.size()), heading);
    // The opponent is named on the first board of each round only.
    EXPECT_EQ(lines[3],
              s + " 01 " + s + "  420  " + s + "       " + s + "100.00" + s + " 1 E" + s + " M. JOUEUR3"
                  + std::string(12, ' ') + " M. JOUEUR4" + std::string(11, ' ') + s);
    const std::string second = s + " 02 " + s + "! 420  " + s + "       " + s + " 62.50" + s + " 1 E" + s + " ";
    EXPECT_EQ(lines[4].substr(0, second.size()), second);
    // The blank covers both names and the space between them: 22 + 1 + 21 = 44, so the frame keeps
    // its width.
    EXPECT_EQ(lines[4].substr(second.size(), 44), std::string(44, ' '));
    const std::string third = s + " 03 " + s + " CORR  " + s + "       " + s + "  9.90" + s + " 2 E" + s + " ";
    EXPECT_EQ(lines[5].substr(0, third.size()), third);
    EXPECT_NE(lines[5].find("JOUEUR7"), std::string::npos);
    EXPECT_EQ(lines.size(), 8u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 80u) << line;

    // The fields are the first argument, the board, the score without its code, the result without
    // trailing zeros and the last argument, which is left empty when it is 0.
    EXPECT_EQ(frequence::routeFileLine(2, rows[0], 5), "2:1:42:100:5:");
    EXPECT_EQ(frequence::routeFileLine(2, rows[1], 0), "2:2:42:62.5::");
    EXPECT_EQ(frequence::routeFileLine(2, rows[2], 4), "2:3:0:9.9:4:");
}

TEST_F(TwoRounds, EastWestSheetReadsTheEastWestResults)
{
    int counter = 0;
    const std::vector<frequence::RouteRow> rows = frequence::routeRows(input(), 1, true, 0, counter);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].opponent, 1);
    EXPECT_EQ(rows[0].opponentDirection, "N");
    // A result of 0 is still a result, so the flag must be true while the value is 0.
    EXPECT_TRUE(rows[0].hasResult);
    EXPECT_EQ(rows[0].result, 0);
    EXPECT_EQ(rows[2].board, 3);
    EXPECT_EQ(rows[2].opponent, 2);
    EXPECT_TRUE(rows[2].firstOfRound);
    EXPECT_FALSE(rows[3].firstOfRound);
}

TEST_F(TwoRounds, OneBoardARoundNamesNoOpponentAndAPairThatPlayedNothingHasNoRow)
{
    frequence::SheetInput in = input();
    in.boardsPerRound = 1;
    int counter = 0;
    for (const frequence::RouteRow& row : frequence::routeRows(in, 1, false, 0, counter)) {
        EXPECT_FALSE(row.firstOfRound);
        EXPECT_EQ(row.opponentName1, std::string(22, ' '));
    }
    // Pair 3 sits at no table of the fixture, so its list is empty and not an error.
    EXPECT_TRUE(frequence::routeRows(input(), 3, false, 0, counter).empty());
}

} // namespace

TEST_F(TwoRounds, ATeamSheetIsItsNorthSouthEntryOnly)
{
    // Teams 1 and 2 meet at both tables: the sheet of team 1 lists every
    // board twice, the IMPs on the rows where it sits East-West; its
    // East-West entry in the ranking has no row.
    frequence::SheetInput in = input();
    in.teams = true;
    int counter = 0;
    // Number 2 sits on one line of boards 1 and 2, where it holds both sides, and on both lines of
    // boards 3 and 4: 2 + 4 = 6 rows.
    EXPECT_EQ(frequence::routeRows(in, 2, false, 0, counter).size(), 6u);
    EXPECT_TRUE(frequence::routeRows(in, 2, true, 0, counter).empty());
}
