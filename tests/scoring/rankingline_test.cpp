/*
 * Pins down the fixed columns of the printed ranking: pair lines, player blocks, headings, the
 * licence layout and the second line of a team. playerBlock builds 25-column blocks, rankingLine
 * places them between rank, result, points, pair and section, and readRankingLine cuts the same
 * columns back out. Lines are 80 bytes wide, or 79 with a margin of 1, and figures that grow must
 * use up blanks rather than push later columns along. The expected strings are spelled out field
 * by field, so a change of width shows where it happens.
 */
#include "scoring/output/rankingline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using principal::PlayerInfo;
using principal::RankingEntry;

// Single bytes, so that one character is one column. In a multi-byte encoding the sizes and
// offsets checked below would no longer match the columns.
const std::string bar(1, static_cast<char>(179));
const std::string degree(1, static_cast<char>(248));

// The name has to fit in 19 characters, or the padding count wraps around. The civility is passed
// with its two columns already filled, as in "M ".
PlayerInfo player(const std::string& civility, const std::string& name, const std::string& licence)
{
    PlayerInfo p;
    p.civilite = civility;
    p.nomjoueur = name + std::string(19 - name.size(), ' ');
    p.numlicence = licence;
    return p;
}

// The first player has a licence and the second has seven blanks, so one line shows both states of
// the licence mark. Points default to 0, which prints as blanks.
RankingEntry entry(int rank, double value, int pair, const std::string& direction, int section, int points = 0)
{
    RankingEntry e;
    e.rank = rank;
    e.value = value;
    e.firstBlock = principal::playerBlock(12, player("M ", "DUPONT", "0123456"), false);
    e.secondBlock = principal::playerBlock(13, player("MM", "DURAND", "       "), false);
    e.pair = pair;
    e.direction = direction;
    e.section = section;
    e.points = points;
    return e;
}

} // namespace

TEST(RankingLine, ColumnsOfAPairLine)
{
    // Offsets from 0: rank at 1, degree at 4, result at 5, the two blocks at 13 and 38, points at
    // 63, pair at 69, direction at 72, section digits at 76 and the closing bar at 79.
    const std::string line = principal::rankingLine(entry(1, 54.32, 7, "NS", 2, 41), {});
    // Written out column by column, as the readers of the spool cut it.
    const std::string expected = bar + "  1" + degree + "  54.32 " + "  M  DUPONT             " + " "
        + "  MM DURAND             " + "." + " 41" + "   " + "07" + " " + "NS" + " S" + "2  " + bar;
    ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(line, expected);
    EXPECT_EQ(line.substr(69, 11), "07 NS S2  " + bar);
    EXPECT_EQ(line[4], static_cast<char>(248));
}

TEST(RankingLine, FieldsThatChangeWidthOrVanish)
{
    struct Row
    {
        const char* name;
        RankingEntry entry;
        principal::LineStyle style;
        std::size_t column; // 1-based
        std::string text;
    };
    RankingEntry twelve = entry(3, 51.1, 4, "EO", 12);
    // Points start at column 64 and have six columns before the pair. Three digits leave three
    // blanks, 4983 leaves two and 12345 leaves one, so the pair stays at column 70. The values in
    // the style braces are margin, individual and cumulation.
    const Row rows[] = {
        {"section 12 leaves one blank", twelve, {}, 70, "04 EO S12 " + bar},
        {"zero points print blanks", entry(2, 50, 1, "NS", 1, 0), {}, 64, "   "},
        {"negative points print blanks", entry(2, 50, 1, "NS", 1, -3), {}, 64, "   "},
        {"four-digit points print whole", entry(1, 68.2, 3, "NS", 30, 4983), {}, 64, "4983  03 NS S30 " + bar},
        {"five-digit points keep one blank", entry(1, 68.2, 3, "NS", 2, 12345), {}, 64, "12345 03 NS S2  " + bar},
        {"a wide screen takes a column from the result", entry(1, 54.32, 7, "NS", 2), {1, false, false}, 6, " 54.32 "},
        {"cumulation has no points, pair or section",
         entry(1, 54.32, 7, "NS", 2, 9),
         {0, false, true},
         64,
         std::string(16, ' ') + bar},
        {"an individual player sits at column 24",
         entry(1, 60, 3, " S", 1),
         {0, true, false},
         14,
         std::string(10, ' ') + "  M  DUPONT              " + std::string(15, ' ') + "   " + "   03  S S1  " + bar},
        {"a negative IMP total", entry(9, -12.5, 1, "NS", 1), {}, 6, " -12.50 "},
    };
    // The margin is the number of columns the line gives up, so 1 means 79 bytes.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string line = principal::rankingLine(row.entry, row.style);
        EXPECT_EQ(line.size(), 80u - static_cast<std::size_t>(row.style.margin));
        EXPECT_EQ(line.substr(row.column - 1, row.text.size()), row.text);
    }
}

TEST(RankingLine, ResultFieldKeepsItsSignAtEitherWidth)
{
    struct Row
    {
        const char* name;
        double value;
        const char* full;   // 8 columns, 80-byte lines
        const char* narrow; // 7 columns, the wide screen's 79-byte lines
    };
    // The number is right-aligned with one blank after it, and a longer number first takes that
    // blank. At 7 columns "-99.99" still keeps it and "-327.67" fills the field. What does not fit
    // is cut at the end: -1234.50 loses its last decimal, not its sign.
    const Row rows[] = {
        {"lowest total", -327.67, "-327.67 ", "-327.67"},
        {"below -100", -122.00, "-122.00 ", "-122.00"},
        {"-100", -100.00, "-100.00 ", "-100.00"},
        {"above -100", -99.99, " -99.99 ", "-99.99 "},
        {"zero", 0, "   0.00 ", "  0.00 "},
        {"above 100", 103.00, " 103.00 ", "103.00 "},
        {"highest total", 327.67, " 327.67 ", "327.67 "},
        {"wider than both", -1234.5, "-1234.50", "-1234.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(principal::resultText(row.value, 8), row.full);
        EXPECT_EQ(principal::resultText(row.value, 7), row.narrow);
        // Whatever the width, the columns after the result stay in place.
        const std::string line = principal::rankingLine(entry(1, row.value, 7, "NS", 2), {1, false, false});
        EXPECT_EQ(line.size(), 79u);
        EXPECT_EQ(line.substr(5, 7), row.narrow);
    }
}

TEST(RankingLine, PlayerBlockShowsCivilityOrClubNumberAndTheLicenceMark)
{
    struct Row
    {
        const char* name;
        int record;
        PlayerInfo player;
        bool clubColumn;
        std::string block;
    };
    // Two blanks, two columns of civility or club number, a blank, 19 of name and the mark make
    // 25. The mark is a dot when the licence is blank. Record 0 gives an empty block of the same
    // width, still with the dot.
    const Row rows[] = {
        {"civility and licence", 5, player("MM", "MARTIN", "0234567"), false,
         "  MM MARTIN" + std::string(13, ' ') + " "},
        {"no licence", 5, player("M ", "MARTIN", "       "), false, "  M  MARTIN" + std::string(13, ' ') + "."},
        {"club number 12", 12, player("M ", "MARTIN", "0234567"), true, "  12 MARTIN" + std::string(13, ' ') + " "},
        {"an empty slot", 0, PlayerInfo{}, false, std::string(24, ' ') + "."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(principal::playerBlock(row.record, row.player, row.clubColumn), row.block);
    }
}

TEST(RankingLine, EqualValuesShareTheRankOfTheFirst)
{
    EXPECT_EQ(principal::ranksWithTies({54.32, 54.32, 51.10}), (std::vector<int>{1, 1, 3}));
    // The rank after a tie is the position in the list, not the next number: three pairs share
    // rank 2, so the fifth value gets rank 5. The values come in already sorted.
    EXPECT_EQ(principal::ranksWithTies({60, 55, 55, 55, 40}), (std::vector<int>{1, 2, 2, 2, 5}));
    // A first value of 1000 is still ranked first.
    EXPECT_EQ(principal::ranksWithTies({1000, 3}), (std::vector<int>{1, 2}));
}

TEST(RankingLine, HeadingLines)
{
    principal::HeadingStyle style;
    style.text = "NORD                   SUD ";
    const std::string normal = principal::headingLine(style);
    EXPECT_EQ(normal,
              bar + " cl." + "   " + " %  " + std::string(8, ' ') + "NORD                   SUD " + std::string(17, ' ')
                  + "PE" + "    " + "EQUIPES" + "  " + bar);
    EXPECT_EQ(normal.size(), 80u);

    // Points, pair and section do not appear in a cumulation, so their titles give way to blanks
    // of the same width and the closing bar stays put.
    style.cumulation = true;
    const std::string cumulation = principal::headingLine(style);
    EXPECT_EQ(cumulation.substr(62, 17), std::string(17, ' '));

    // The same style object serves all the cases, so a switch is put back before the next one is
    // tried.
    style.cumulation = false;
    style.licenceLayout = true;
    const std::string licences = principal::headingLine(style);
    EXPECT_EQ(licences, bar + std::string(19, ' ') + "NORD                   SUD " + std::string(32, ' ') + bar);

    style.licenceLayout = false;
    style.margin = 1;
    style.valueTitle = "  PM";
    // The title still starts at offset 8 on the narrower line: the lost column comes from the
    // blanks after it, as it does in the result field of the ranking lines.
    EXPECT_EQ(principal::headingLine(style).size(), 79u);
    EXPECT_EQ(principal::headingLine(style).substr(8, 4), "  PM");
}

TEST(RankingLine, LicenceLayoutAndTeamSecondLine)
{
    // In this layout the rank stands near the right edge, after both licences. A missing licence
    // keeps its seven columns as blanks, and a framed blank line follows the entry.
    const std::vector<std::string> lines
        = principal::licenceLines(player("M ", "DUPONT", "0123456"), player("MM", "DURAND", "       "), 3, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              bar + "  " + "M  DUPONT             " + " " + "MM DURAND             " + "     " + "0123456" + "    "
                  + "       " + "  " + "  3" + degree + "  " + bar);
    EXPECT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[1], bar + std::string(78, ' ') + bar);

    // In order: the two blocks, points, pair, section and the short form. No direction is given,
    // and the line prints "EO".
    principal::TeamLine team{principal::playerBlock(3, player("M ", "A", "1"), false),
                             principal::playerBlock(4, player("M ", "B", "2"), false),
                             12,
                             5,
                             1,
                             false};
    const std::string full = principal::teamSecondLine(team, 0);
    EXPECT_EQ(full.size(), 80u);
    EXPECT_EQ(full.substr(63), " 12   05 EO S1  " + bar);
    team.points = 1204;
    // As on the first line, a fourth digit takes one of the blanks ahead of the pair.
    EXPECT_EQ(principal::teamSecondLine(team, 0).substr(63), "1204  05 EO S1  " + bar);
    team.shortLine = true;
    // The short form stops after 77 columns: no points, pair or section, and no closing bar.
    EXPECT_EQ(principal::teamSecondLine(team, 0),
              bar + std::string(12, ' ') + team.thirdBlock + team.fourthBlock + std::string(14, ' '));
}

// Every reader takes the line's fields through readRankingLine: what the
// writer prints comes back whole, however wide the figures grow.
TEST(RankingLine, EveryFieldReadsBackWholeAsWritten)
{
    struct Row
    {
        const char* name;
        RankingEntry entry;
        principal::LineStyle style;
        principal::RankingLineFields fields;
    };
    // With the second block cleared, the reader has to return 25 blanks for it, the same width as
    // a real block.
    RankingEntry individual = entry(7, 47.5, 5, " N", 1, 20);
    individual.secondBlock.clear();
    const std::string first = principal::playerBlock(12, player("M ", "DUPONT", "0123456"), false);
    const std::string second = principal::playerBlock(13, player("MM", "DURAND", "       "), false);
    const std::string none(25, ' ');
    const Row rows[] = {
        {"three-digit points",
         entry(1, 54.32, 7, "NS", 2, 41),
         {},
         {"1", "54.32", first, second, "41", "07", "NS", "2"}},
        {"four-digit points",
         entry(4, 61.08, 3, "EO", 22, 1619),
         {},
         {"4", "61.08", first, second, "1619", "03", "EO", "22"}},
        {"five-digit points",
         entry(1, 70.1, 3, "NS", 9, 12345),
         {},
         {"1", "70.10", first, second, "12345", "03", "NS", "9"}},
        {"no points, a rank of three digits",
         entry(264, 0.0, 24, "EO", 30, 0),
         {},
         {"264", "0.00", first, second, "", "24", "EO", "30"}},
        {"negative IMPs", entry(12, -122.0, 1, "NS", 1, 3), {}, {"12", "-122.00", first, second, "3", "01", "NS", "1"}},
        {"individual", individual, {0, true, false}, {"7", "47.50", first, none, "20", "05", " N", "1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string line = principal::rankingLine(row.entry, row.style);
        ASSERT_EQ(line.size(), 80u);
        EXPECT_TRUE(principal::isRankingLine(line));
        // The reader must be told about the individual layout, where the one block starts at
        // another column. Rank, result, points and section come back without blanks, while the
        // pair keeps its leading zero and the direction both its columns. Points of 0 come back as
        // an empty text.
        const principal::RankingLineFields f = principal::readRankingLine(line, row.style.individual);
        EXPECT_EQ(f.rank, row.fields.rank);
        EXPECT_EQ(f.result, row.fields.result);
        EXPECT_EQ(f.firstBlock, row.fields.firstBlock);
        EXPECT_EQ(f.secondBlock, row.fields.secondBlock);
        EXPECT_EQ(f.points, row.fields.points);
        EXPECT_EQ(f.pair, row.fields.pair);
        EXPECT_EQ(f.direction, row.fields.direction);
        EXPECT_EQ(f.section, row.fields.section);
    }
    // The name keeps its padding to 19 characters, so a caller that wants the bare name has to
    // trim it.
    EXPECT_EQ(principal::blockName(first), "DUPONT             ");
    // The block is built with the club column here, since a block that shows the civility holds no
    // record number to read.
    EXPECT_EQ(principal::blockRecord(principal::playerBlock(12, player("M ", "DUPONT", "0123456"), true)), 12);

    // A team's second line: no rank, the other pair's points and pair.
    principal::TeamLine team;
    team.thirdBlock = first;
    team.fourthBlock = second;
    team.points = 1012;
    team.pair = 2;
    team.section = 1;
    const std::string teamLine = principal::teamSecondLine(team, 0);
    // Although the rank is blank, the line still counts as a ranking line, so a reader that wants
    // one entry per team has to look at the rank.
    ASSERT_TRUE(principal::isRankingLine(teamLine));
    const principal::RankingLineFields f = principal::readRankingLine(teamLine, false);
    EXPECT_EQ(f.rank, "");
    EXPECT_EQ(f.points, "1012");
    EXPECT_EQ(f.pair, "02");
    EXPECT_EQ(f.direction, "EO");
    EXPECT_EQ(f.section, "1");
    EXPECT_FALSE(principal::isRankingLine(principal::headingLine({})));
}

// A total of exactly 0 summed in floating point to a hair below zero
// prints as 0.00, not as a negative score.
TEST(RankingLine, AZeroTotalPrintsWithoutSign)
{
    // Each of these rounds to zero at two decimals, and plain formatting would keep the sign and
    // give "-0.00".
    for (double value : {-7.105427357601002e-15, -0.001, -0.0049}) {
        SCOPED_TRACE(value);
        const std::string line = principal::rankingLine(entry(5, value, 5, "NS", 1), {});
        // The field keeps its width of 8, so dropping the sign does not move the columns after it.
        EXPECT_EQ(line.substr(5, 8), "   0.00 ");
        EXPECT_EQ(line.find("-0.00"), std::string::npos);
        EXPECT_EQ(principal::readRankingLine(line, false).result, "0.00");
    }
}
