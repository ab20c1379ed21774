/*
 * The tests follow a service's guide page from the decoded Minitel screen to the printed royalty
 * statement. The screen is copied to text lines, each line is split into a name and minutes, and
 * the statement adds the minutes up and turns them into an amount at an hourly rate. The two
 * printing helpers lay the statement out as plain text, so that a whole page can be compared at
 * once.
 */
#include "transfer/statement/royalty.h"

#include "tests/transfer/videotextesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace videotex_testing;

namespace {

// A statement line as it prints in a fixed font: each text from its
// column, on the next line when the line is already beyond it.
std::string printed(const minitel::StatementLine& line)
{
    std::string text;
    std::size_t start = 0;
    for (const auto& [column, part] : line) {
        const std::size_t at = static_cast<std::size_t>(column - 1);
        // Columns count from 1, and start marks where the current printed line begins. A 19-blank
        // margin and "MONSERVICE " fill 30 characters, past the 29 that come before column 30, so
        // the number moves to a new line. "KIOSQUE " ends at 27 and is padded to 29.
        if (text.size() - start > at) {
            text += '\n';
            start = text.size();
        }
        text.resize(start + at, ' ');
        text += part;
    }
    return text;
}

std::vector<std::string> printed(const minitel::Statement& s)
{
    std::vector<std::string> lines;
    for (const minitel::StatementLine& line : s.lines)
        lines.push_back(printed(line));
    return lines;
}

} // namespace

TEST(RoyaltyStatement, CopyLinesReadAsNameAndMinutes)
{
    struct Row
    {
        const char* line;
        const char* name;
        const char* number;
        double minutes;
    };
    // The name keeps the space that ends it and the number keeps the spaces before it. Minutes are
    // read from the start of the number, so " SERVICE 12" gives 0; a line without a space is all
    // name.
    const Row rows[] = {
        {"MONSERVICE 125 mn", "MONSERVICE ", " 125", 125},
        {"KIOSQUE 3615 QELU", "KIOSQUE ", " 3615", 3615},
        {"3615QELU SERVICE 12", "3615QELU ", " SERVICE 12", 0},
        {"JEUX   40", "JEUX ", "   40", 40},
        {"TITRE", "TITRE", "", 0},
        {"", "", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const minitel::ServiceMinutes m = minitel::parseCopyLine(row.line);
        EXPECT_EQ(m.name, row.name);
        EXPECT_EQ(m.number, row.number);
        EXPECT_EQ(m.minutes, row.minutes);
    }
}

TEST(RoyaltyStatement, GuidePageCopiedFromTheScreenGivesTheStatement)
{
    // The service's guide page as it comes down the line: a title in
    // double height, mosaics, and a name and minutes per row.
    const minitel::ecranminitel screen
        = decoded(FF + at(2, 5) + ESC + "M" + "RELEVE" + at(4, 1) + SO + "ZZZ" + SI + at(5, 1) + "MONSERVICE 125 mn"
                  + at(6, 1) + "KIOSQUE 3615 QELU" + at(7, 1) + "3615QELU SERVICE 12" + at(8, 1) + "AUTRE 25 mn");
    const std::vector<std::string> copy = minitel::copyLines(screen);
    // One string for each screen row, empty rows included, so row 5 of the page is index 4.
    ASSERT_EQ(copy.size(), 25u);
    EXPECT_EQ(copy[4], "MONSERVICE 125 mn");
    const minitel::Statement s = minitel::buildStatement(copy, "BRIDGE CLUB DU PORT", "17/12/2026", 10);
    // 125 and 25 are added; the 3615 beside KIOSQUE is printed but not counted.
    EXPECT_EQ(s.totalMinutes, 150);
    EXPECT_EQ(s.amount, 25);
    const std::string margin(19, ' ');
    // The date is given day first and printed month first, with dashes.
    EXPECT_EQ(printed(s),
              (std::vector<std::string>{
                  "",
                  margin + "Club de BRIDGE CLUB DU PORT",
                  "",
                  margin + "Relev\xE9 du : 12-17-2026",
                  "",
                  margin + "MONSERVICE \n" + std::string(29, ' ') + " 125", // beyond column 30
                  margin + "KIOSQUE    3615",
                  "",
                  margin + "AUTRE      25",
                  "",
                  margin + "Total du temps de communication  150 mn",
                  "",
                  margin + "Reversement correspondant :  25 Euro",
              }));
}

TEST(RoyaltyStatement, AmountIsTheWholeEurosOfTheHoursAtTheRate)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> copy;
        double rate;
        int amount;
    };
    // Minutes over 60 times the rate, cut down and not rounded: 150 at 10 gives 25, while 59 at 1
    // gives 0.98 and so 0.
    const Row rows[] = {
        {"150 minutes at 10", {"A 100", "B 50"}, 10, 25},
        {"59 minutes at 1", {"A 59"}, 1, 0},
        {"a copy without minutes", {"GUIDE", ""}, 10, 0},
        {"no rate set", {"A 600"}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(minitel::buildStatement(row.copy, "CLUB", "01/02/2026", row.rate).amount, row.amount);
    }
}
