/*
 * Checks how the results of a board are grouped by score and then written, as file lines or as a
 * printed grid. Small boards with hand-set scores, tops and matchpoints go straight into the
 * session arrays, so no scoring run is involved. The grouped table built from them is then
 * formatted and compared with literal text, byte for byte. A last test covers reading the board
 * choice.
 */
#include "scoring/output/frequency.h"

#include "tests/scoring/sessionarrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frequence::FrequencyEntry;

// The cast is needed because 179 does not fit a signed char. It is one byte, so string sizes and
// offsets below count columns.
constexpr char bar = static_cast<char>(179);

// A board of three lines: North-South scores (tens of points) and the
// matchpoints each line earned, on a top of 2.
struct BoardLines
{
    int board;
    std::vector<int> scores;
    std::vector<double> matchpoints;
};

// Lines count from 1 and each line's number also serves as both its pair numbers. The arrays hold
// matchpoints times ten, so 1.5 is stored as 15.
SessionArrays boardsOf(const std::vector<BoardLines>& boards)
{
    SessionArrays a;
    for (const BoardLines& b : boards) {
        a.results.topdonne(b.board) = 2;
        for (std::size_t i = 0; i < b.scores.size(); ++i) {
            const int line = static_cast<int>(i) + 1;
            a.play(b.board, line, line, line, b.scores[i]);
            a.results.mpligne(b.board, line) = b.matchpoints[i] * 10;
        }
    }
    return a;
}

// The final 3 matches the three lines that every board here has.
std::vector<std::vector<FrequencyEntry>> tableOf(const SessionArrays& a, int boards)
{
    return frequence::frequencyTable({a.movement, a.scores, a.results, boards, 3});
}

// With fields of 5, 4 and 2 characters plus four bars, a cell is 15 wide, so five make the 75 of a
// full band.
std::string cell(const std::string& score, const std::string& mp, const std::string& count)
{
    return std::string(1, bar) + score + bar + mp + bar + count + bar;
}

TEST(FrequencyTable, DistinctResultsComeInDecreasingMatchpointsWithTheirCounts)
{
    struct Row
    {
        const char* name;
        BoardLines board;
        // Fields are board, top, score, North-South matchpoints, the rest of the top, and count:
        // 1.5 on a top of 2 leaves .5, written without its leading zero.
        std::vector<std::string> file; // lines after the base line
    };
    const Row rows[] = {
        {"two tables made 420, one 110", {1, {42, 42, 11}, {1.5, 1.5, 0}}, {"1:2:42:1.5:.5:2:", "1:2:11:0:2:1:"}},
        {"East-West 1430 is negative", {1, {-143, 42, 42}, {0, 1.5, 1.5}}, {"1:2:42:1.5:.5:2:", "1:2:-143:0:2:1:"}},
        {"a coded line is left out", {1, {2042, 42, 11}, {1, 2, 0}}, {"1:2:42:2:0:1:", "1:2:11:0:2:1:"}},
        {"code 1 with no score is coded too", {1, {1000, 42, 11}, {1, 2, 0}}, {"1:2:42:2:0:1:", "1:2:11:0:2:1:"}},
        {"a passed board writes score 0", {1, {0, 0, 11}, {0.5, 0.5, 2}}, {"1:2:11:2:0:1:", "1:2:0:.5:1.5:2:"}},
        {"a value off the half steps is dropped", {1, {42, 11, 10}, {2, 0.25, 0}}, {"1:2:42:2:0:1:", "1:2:10:0:2:1:"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SessionArrays a = boardsOf({row.board});
        std::vector<std::string> expected{"123A15:"};
        expected.insert(expected.end(), row.file.begin(), row.file.end());
        EXPECT_EQ(frequence::frequencyFileLines("123A15", tableOf(a, 1), a.results.topdonne), expected);
    }
}

TEST(FrequencyTable, GridShowsScoreMatchpointsAndCountOfEachResult)
{
    // Scores are in tens, so -143 must print as -1430, filling the five-character field.
    const SessionArrays a = boardsOf({{1, {42, 42, 11}, {1.5, 1.5, 0}}, {2, {-143, 42, 42}, {0, 1.5, 1.5}}});
    const std::vector<std::string> grid = frequence::frequencyGrid(tableOf(a, 2), a.results.topdonne, 0);
    ASSERT_EQ(grid.size(), 8u); // heading, box, titles, box, 2 rows and a blank one, box
    EXPECT_EQ(grid[0], "   D: 1 TOP =  2  D: 2 TOP =  2    ");
    EXPECT_EQ(grid[2], "  " + cell("RESUL", " N/S", "FR") + cell("RESUL", " N/S", "FR") + "   ");
    EXPECT_EQ(grid[4], "  " + cell("  420", " 1.5", " 2") + cell("  420", " 1.5", " 2"));
    EXPECT_EQ(grid[5], "  " + cell("  110", "  .0", " 1") + cell("-1430", "  .0", " 1"));
    EXPECT_EQ(grid[6], "  " + cell("     ", "    ", "  ") + cell("     ", "    ", "  "));
}

TEST(FrequencyTable, BoardsPrintInBandsOfFiveTheLastPadded)
{
    std::vector<BoardLines> boards;
    for (int b = 1; b <= 13; ++b)
        boards.push_back({b, {42, 42, 11}, {1.5, 1.5, 0}});
    const SessionArrays a = boardsOf(boards);
    const std::vector<std::string> grid = frequence::frequencyGrid(tableOf(a, 13), a.results.topdonne, 0);
    std::vector<std::string> headings;
    for (const std::string& line : grid)
        if (line.compare(0, 5, "   D:") == 0)
            headings.push_back(line.substr(0, 8));
    EXPECT_EQ(headings, (std::vector<std::string>{"   D: 1 ", "   D: 6 ", "   D:11 "}));
    // The last band's box lines keep the width of a full band.
    const std::string& lastTop = grid[grid.size() - 7];
    EXPECT_EQ(lastTop.size(), 2u + 75u + 3u);
    // Boards 11 to 13 fill 45 columns after the margin of 2; the two missing cells are 30 spaces.
    EXPECT_EQ(lastTop.substr(2 + 45, 30), std::string(30, ' '));

    // A nonzero last argument prints that board alone, without padding to five cells.
    const std::vector<std::string> alone = frequence::frequencyGrid(tableOf(a, 13), a.results.topdonne, 12);
    EXPECT_EQ(alone.front(), "   D:12 TOP =  2    ");
}

TEST(FrequencyTable, ChosenBoardIsANumberOfTheSessionOrAll)
{
    // 0 stands for all boards, and is also the answer for empty text, X4, and 30, which exceeds
    // the 24 boards.
    const std::pair<const char*, int> rows[] = {{"T", 0}, {"0", 0}, {"12", 12}, {"", 0}, {"X4", 0}, {"30", 0}};
    for (const auto& [answer, board] : rows) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(frequence::chosenBoard(answer, 24), board);
    }
}

} // namespace
