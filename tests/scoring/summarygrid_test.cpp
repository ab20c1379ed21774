/*
 * Checks the text grid that summaryGrid() builds from a list of sections, a board count and the
 * session's result arrays. Each grid test sets a few values in resultateo or resultatns, builds
 * the grid, and compares whole lines or slices of them. The arrays are filled with the no-result
 * value first, since 0 is a score and prints as one. Line positions follow from the layout: 5
 * title lines, then one block after another, whose height depends on the number of boards.
 */
#include "scoring/output/summarygrid.h"

#include "tests/scoring/sessionarrays.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A single byte, so size() and substr() on a line count printed columns.
const std::string bar(1, static_cast<char>(179));

frequence::GridSettings settingsOf(std::vector<calcul::SectionSize> sections, int boards)
{
    frequence::GridSettings settings;
    settings.sections = std::move(sections);
    for (std::size_t i = 0; i < settings.sections.size(); ++i) {
        settings.sectionNumbers.push_back(static_cast<int>(i) + 1);
    }
    settings.boards = boards;
    return settings;
}

// Fills every (board, id) of both sides with "no result".
void clear(SessionArrays& s)
{
    // The upper id comes from the array itself because each test gives SessionArrays its own size.
    for (int b = 0; b <= 60; ++b) {
        for (int id = 0; id <= s.results.resultateo.upper2(); ++id) {
            s.results.resultateo(b, id) = 990;
            s.results.resultatns(b, id) = 990;
        }
    }
}

} // namespace

TEST(SummaryGrid, SevenPairSectionBlock)
{
    SessionArrays s(20);
    clear(s);
    s.results.resultateo(1, 3) = 6250;
    s.results.resultateo(2, 3) = 10000;
    s.results.resultateo(2, 1) = 0;
    const auto grid = frequence::summaryGrid(settingsOf({{7, 7, false}}, 2), s.results);
    // Stops the test here on failure, so value() is read only from a grid that was built.
    ASSERT_TRUE(grid.ok()) << grid.error().message;
    const std::vector<std::string>& lines = grid.value().lines;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.size(), 80u) << line;
    }
    EXPECT_EQ(lines[0], std::string(80, ' '));
    EXPECT_EQ(lines[2],
              bar + std::string(8, ' ') + "   POURCENTAGES OBTENUS PAR CHAQUE EQUIPE SUR CHAQUE DONNE"
                  + std::string(12, ' ') + bar);
    // North-South block of section 1: 5 blanks before the heading, 52 after.
    EXPECT_EQ(lines[6], bar + std::string(5, ' ') + "NORD/SUD    SECTION 1" + std::string(52, ' ') + bar);
    // The 80 columns are 4 up to the first pair, 7 cells of 4, 47 blanks and the closing bar.
    EXPECT_EQ(lines[8],
              bar + "Nd" + bar + " 01" + bar + " 02" + bar + " 03" + bar + " 04" + bar + " 05" + bar + " 06" + bar
                  + " 07" + bar + std::string(47, ' ') + bar);
    EXPECT_EQ(lines[10].substr(0, 15), bar + "01" + bar + " * " + bar + " * " + bar + " 62");
    EXPECT_EQ(lines[11].substr(0, 15), bar + "02" + bar + "  0" + bar + " * " + bar + "100");
    // Then the East-West block of the same section.
    EXPECT_EQ(lines[15], bar + std::string(5, ' ') + "EST/OUEST   SECTION 1" + std::string(52, ' ') + bar);
    EXPECT_EQ(grid.value().widths, (std::vector<int>{7, 7}));
}

TEST(SummaryGrid, CellsOfPercentagesAndImps)
{
    struct Row
    {
        const char* name;
        int value;
        const char* cell;
    };
    const Row rows[] = {
        {"62.5 % prints 62", 6250, " 62"},
        {"no result", 990, " * "},
        {"a negative team score rounds down", -350, " -4"},
        {"zero", 0, "  0"},
    };
    // Values are hundredths, brought down to the whole number below: 6250 gives 62, and -350 gives
    // -4 rather than -3.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(frequence::gridCell(row.value), row.cell);
    }
    // The expected indents fit 2 * pairs - 9, held at 0: 7 gives 5, 9 gives 9, and 3 would give
    // -3.
    EXPECT_EQ(frequence::headingIndent(7), 5);
    EXPECT_EQ(frequence::headingIndent(9), 9);
    EXPECT_EQ(frequence::headingIndent(3), 0); // too narrow to centre
}

TEST(SummaryGrid, SectionsAreFoundAtTheirMergeOffset)
{
    // Section 1: 8 tables and 9 East-West pairs, so section 2 starts at line
    // 10 on both sides.
    SessionArrays s(30);
    clear(s);
    s.results.resultateo(1, 10) = 7000; // North-South pair 1 of section 2
    s.results.resultatns(1, 10) = 3000; // East-West pair 1 of section 2
    s.results.resultatns(1, 9) = 4100;  // East-West pair 9 of section 1
    const auto grid = frequence::summaryGrid(settingsOf({{8, 9, false}, {7, 7, false}}, 1), s.results);
    ASSERT_TRUE(grid.ok()) << grid.error().message;
    const std::vector<std::string>& lines = grid.value().lines;
    // Blocks: title 5 lines, then 7 lines each (box, heading, box, titles,
    // box, 1 board, box, blank) = 8.
    const auto boardRow = [&](int block) { return lines[5 + 8 * block + 5]; };
    EXPECT_EQ(boardRow(1).substr(0, 7), bar + "01" + bar + " 70"); // NS section 2
    // The bar before pair p stands at index 3 + 4 * (p - 1), which is 35 for pair 9.
    EXPECT_EQ(boardRow(2).substr(35, 4), bar + " 41");             // EW section 1, pair 9
    EXPECT_EQ(boardRow(3).substr(0, 7), bar + "01" + bar + " 30"); // EW section 2
    // Both North-South blocks come before both East-West blocks, and the widths keep that order.
    EXPECT_EQ(grid.value().widths, (std::vector<int>{8, 7, 9, 7}));
}

TEST(SummaryGrid, TeamsTakeOnePassAndTransferUsesBlanks)
{
    SessionArrays s(10);
    clear(s);
    s.results.resultateo(1, 2) = -300;
    frequence::GridSettings settings = settingsOf({{5, 5, false}}, 1);
    settings.teams = true;
    settings.transfer = true;
    const auto grid = frequence::summaryGrid(settings, s.results);
    ASSERT_TRUE(grid.ok()) << grid.error().message;
    const std::vector<std::string>& lines = grid.value().lines;
    // One pass gives a single block of 8 lines for one board; a second direction would add 8 more.
    ASSERT_EQ(lines.size(), 5u + 8);
    EXPECT_EQ(lines[0], std::string(80, ' '));
    // Transfer mode keeps the corner of the box but puts blanks where the vertical bars would be,
    // so the columns do not shift.
    EXPECT_EQ(lines[1][0], static_cast<char>(218));
    EXPECT_EQ(lines[2].substr(0, 25), std::string(9, ' ') + "POINTS DE MATCH ");
    EXPECT_EQ(lines[6].substr(0, 23), std::string(2, ' ') + "EQUIPES     SECTION 1"); // h = 1
    EXPECT_EQ(lines[10].substr(0, 11), " 01  *   -3");
}

TEST(SummaryGrid, APairOutsideTheArraysStops)
{
    SessionArrays s(5);
    // Section 2 starts after the 4 pairs of section 1, so its last pair has id 8, too high for
    // arrays made with 5. The whole grid is refused.
    const auto grid = frequence::summaryGrid(settingsOf({{4, 4, false}, {4, 4, false}}, 1), s.results);
    EXPECT_FALSE(grid.ok());
}
