/*
 * Checks the rules that lay out a points report, first helper by helper and then through
 * gp::buildSheet. The sheet tests start from threeColumns(), add players made by player(), change
 * the fields under test and call buildSheet, whose result holds two lists of text lines, one for
 * the sheet and one for the file. Expected texts are compared character by character, so column
 * widths, blanks and padding are part of what is checked.
 */
#include "points/report/reportrules.h"
#include "points/report/sheet02bis.h"

#include "platform/basic/strings.h"
#include "platform/text/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gp = gestionpoints;

TEST(ReportRules, SeasonMonthsAndSettingsAsKept)
{
    EXPECT_EQ(gp::seasonOf(2004, -1).first, "2003");
    EXPECT_EQ(gp::seasonOf(2004, -1).last, "2004");
    EXPECT_EQ(gp::seasonOf(2004, 0).first + "-" + gp::seasonOf(2004, 0).last, "2004-2005");

    struct Row
    {
        const char* name;
        int today;
        int first;
        int months;
    };
    const Row rows[] = {
        {"November to February", 2, 11, 4},
        {"same month", 3, 3, 1},
        {"March to April", 4, 3, 2},
        {"more than a year back counts month numbers only", 5, 3, 3},
    };
    // Both end months count and no year is passed, so November to February wraps round as 2 + 12 -
    // 11 + 1 = 4, and March to May gives 3 whatever the years are.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(gp::columnsMonthCount(row.today, row.first), row.months);
    }
    // This count does know the years. From September 2001 to March 2004 it is held at 24, while
    // November 2003 to March 2004 is 4 months apart and gives 5 with both ends counted.
    EXPECT_EQ(gp::listMonthCount(2004, 3, 2001, 9), 24) << "30 months back scans 24";
    EXPECT_EQ(gp::listMonthCount(2004, 3, 2003, 11), 5);

    EXPECT_EQ(gp::keptResponsibleName("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(gp::keptResponsibleName("DURAND"), "DURAND             ");
    EXPECT_EQ(gp::keptResponsibleLicence("12345"), "0012345");
    EXPECT_EQ(gp::keptResponsibleLicence("123456789"), "3456789");
}

TEST(ReportRules, FileNameAndSeasonLetter)
{
    struct Row
    {
        const char* name;
        int finsaison;
        const char* numenvoi;
        const char* file;
    };
    // The letter follows the year the season ends, from A for 2001 and round again after 26: 2010
    // is nine further on, J, and 2027 is back at A. The extension is a 1 and the sending number on
    // two digits, 00 when it is empty.
    const Row rows[] = {
        {"season 2003-2004, sending 5", 2004, "5", "a:D0503123.105"},
        {"no sending number", 2004, "", "a:D0503123.100"},
        {"2010 is J", 2010, "12", "a:J0503123.112"},
        {"2001 is A", 2001, "1", "a:A0503123.101"},
        {"2026 is Z", 2026, "1", "a:Z0503123.101"},
        {"2027 starts again at A", 2027, "1", "a:A0503123.101"},
        {"2028 is B", 2028, "1", "a:B0503123.101"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(gp::reportFileName(row.finsaison, gp::fileCode(5, 3, "123"), row.numenvoi), row.file);
    }
    EXPECT_EQ(gp::fileCode(105, 7, "42"), "0507042");
}

TEST(ReportRules, ShortNames)
{
    struct Row
    {
        const char* name;
        const char* kept;
    };
    // "ABCDEF Ghi" is ten characters and stays whole, while "ABCDEF Ghij" is eleven and falls back
    // to the initial. A single long word is cut after eleven characters, and a surname of ten
    // leaves no room for an initial.
    const Row rows[] = {
        {"ABCDEF Ghij     ", "ABCDEF G."},  {"ABCDEF Ghi      ", "ABCDEF Ghi."}, {"DUPONT Jean-Pierre", "DUPONT J."},
        {"ABCDEFGHIJ Xyz", "ABCDEFGHIJ."},  {"LEGRAND Paul", "LEGRAND P."},      {"ZORRO Non    ??", "ZORRO Non."},
        {"MARTINEZ-LOPEZ", "MARTINEZ-LO."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(gp::shortName(row.name), row.kept);
    }
}

namespace {

// A sheet of three tournament columns with nothing else set.
gp::SheetInput threeColumns()
{
    gp::SheetInput in;
    in.separateur = "|";
    in.columns[1] = {"01/03/2004", "2", 12};
    in.columns[2] = {"08/03/2004", "P", 10};
    in.columns[3] = {"15/03/2004", "I", 8};
    in.totalpaires = 30;
    in.prixpaire = 2;
    in.numcomite = 5;
    in.numdistrict = 3;
    in.codeclub = "123";
    in.finsaison = "2004";
    in.withFile = true;
    return in;
}

gp::SheetPlayer player(int record, const std::string& name, const std::string& licence,
                       std::vector<std::pair<int, int>> points)
{
    gp::SheetPlayer p;
    p.record = record;
    // Fills the name to the 19 characters of a stored name. It must not be longer, since the
    // unsigned subtraction would wrap round to a huge count.
    p.name = name + std::string(19 - name.size(), ' ');
    p.licence = licence;
    p.civilite = "Mr";
    for (const auto& [column, value] : points) {
        p.points[static_cast<std::size_t>(column)] = value;
        p.total += value;
    }
    return p;
}

// The sheet line that starts with a text, or "".
std::string lineStarting(const gp::SheetOutput& out, const std::string& start)
{
    for (const std::string& line : out.lines) {
        if (line.rfind(start, 0) == 0) {
            return line;
        }
    }
    return {};
}

// The lines of the totals: thousands and units, the two after the
// players' closing box line.
std::pair<std::string, std::string> totalsOf(const gp::SheetOutput& out)
{
    // Searching from the bottom takes the last line with this label as the units and the line just
    // above it as the thousands. With no such line both texts are empty and the substr(1, 3) of
    // the test throws.
    for (std::size_t i = out.lines.size(); i-- > 0;) {
        if (out.lines[i].find("NOMBRE DE POINTS") != std::string::npos) {
            return {out.lines[i - 1], out.lines[i]};
        }
    }
    return {};
}

} // namespace

TEST(ReportSheet, ColumnTotals)
{
    struct Row
    {
        const char* name;
        std::vector<int> cells; // column 1 of each player
        const char* thousands;  // column 1 of the thousands line
        const char* units;
    };
    const Row rows[] = {
        {"1234 shows 1 and 234", {1000, 234}, "  1", "234"},
        {"below a thousand shows 0", {80, 40}, "  0", "120"},
        {"past 32000 the total keeps counting", {20000, 20000, 5000}, " 45", "000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gp::SheetInput in = threeColumns();
        int record = 0;
        for (int cell : row.cells) {
            ++record;
            in.players.push_back(player(record, "JOUEUR " + std::to_string(record), "1234567", {{1, cell}}));
        }
        const gp::SheetOutput out = gp::buildSheet(in);
        const auto [thousands, units] = totalsOf(out);
        // A line opens with a bar and gives each column three characters and a bar, so column 1
        // starts at 1 and column 2 at 5. A total of 1234 splits into 1 and 234, and 45000 into 45
        // and 000.
        EXPECT_EQ(thousands.substr(1, 3), row.thousands);
        EXPECT_EQ(units.substr(1, 3), row.units);
        EXPECT_EQ(thousands.substr(5, 3), "   ") << "an empty column shows nothing";
    }
}

TEST(ReportSheet, PlayerLines)
{
    struct Row
    {
        const char* name;
        gp::SheetPlayer who;
        bool clubNumbers;
        const char* avecnonaffilies;
        std::string sheet; // the line, empty when he is not listed
    };
    // Eleven blank cells bring the three of threeColumns() to fourteen. The cells take 1 + 14 * 4
    // = 57 characters, and the civility, name, licence and total fill the other 34 of the 91.
    const std::string empty11 = "   |   |   |   |   |   |   |   |   |   |   |";
    const Row rows[] = {
        {"a thousand points replace the separator", player(7, "LEGRAND Paul", "3456789", {{2, 1000}, {3, 60}}), false,
         "O", "|   1000| 60|" + empty11 + " Mr LEGRAND Paul   3456789  1060 |"},
        {"club numbers in place of the civility", player(7, "LEGRAND Paul", "3456789", {{1, 5}}), true, "O",
         "|  5|   |   |" + empty11 + " 7   LEGRAND Paul  3456789     5 |"},
        {"without licence: twelve letters and a space", player(9, "ZORROMARTINEZ Non", "   NC  ", {{1, 30}}), false,
         "O", "| 30|   |   |" + empty11 + " Mr ZORROMARTINE      NC      30 |"},
        {"without licence left off", player(9, "ZORRO Non", "   NC  ", {{1, 30}}), false, "N", ""},
        {"a mark of -1 drops him", player(4, "DROPPED Max", "1111111", {{1, 10}, {2, -1}}), false, "O", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gp::SheetInput in = threeColumns();
        in.players = {row.who};
        in.clubNumbers = row.clubNumbers;
        in.avecnonaffilies = row.avecnonaffilies;
        const gp::SheetOutput out = gp::buildSheet(in);
        std::string line;
        for (const std::string& l : out.lines) {
            // The sheet may cut the name differently from shortName, so only the first five
            // letters are looked for. The column heading also starts with a bar and is told apart
            // by NOMS.
            if (l.find(gp::shortName(row.who.name).substr(0, 5)) != std::string::npos && l[0] == '|'
                && l.find("NOMS") == std::string::npos) {
                line = l;
            }
        }
        EXPECT_EQ(line, row.sheet);
        if (!row.sheet.empty()) {
            EXPECT_EQ(line.size(), 91u);
        }
        EXPECT_EQ(out.fileLines.size(), 6u + (row.sheet.empty() ? 0u : 1u) + 3u);
    }
}

TEST(ReportSheet, AffiliatedPairsOnTheCommitteeLine)
{
    struct Row
    {
        const char* name;
        const char* paiementnonaffilies;
        int unlicensed;
        const char* line;
    };
    // Two players without licence make one pair and the remainder is dropped: 5 take off 2,
    // leaving 28 pairs at 2, so 56, and 1 takes off none. The literals are split after \xE9
    // because the e that follows would be read as another hexadecimal digit.
    const Row rows[] = {
        {"paid for", "O", 5, " Comit\xE9  : 5   District : 03  Club : 123   Nb paires :30  Prix :    60.  Euro"},
        {"five without licence: two pairs fewer", "N", 5,
         " Comit\xE9 : 5   District : 03  Club : 123   Nb paires Affili\xE9"
         "es :28  Prix :    56.  Euro"},
        {"one without licence: none fewer", "N", 1,
         " Comit\xE9 : 5   District : 03  Club : 123   Nb paires Affili\xE9"
         "es :30  Prix :    60.  Euro"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gp::SheetInput in = threeColumns();
        in.paiementnonaffilies = row.paiementnonaffilies;
        for (int k = 1; k <= row.unlicensed; ++k) {
            in.players.push_back(player(k, "SANS " + std::to_string(k), "   NC  ", {{1, 1}}));
        }
        // A licensed player must not enter the count: with him the 5 would become 6 and the 1
        // would become 2, and one pair more would come off in each case.
        in.players.push_back(player(50, "AVEC Licence", "1234567", {{1, 1}}));
        const gp::SheetOutput out = gp::buildSheet(in);
        std::string expected = row.line;
        expected.resize(91, ' ');
        EXPECT_EQ(out.lines.at(2), expected);
        // The file keeps every pair.
        EXPECT_EQ(out.fileLines.at(3).substr(0, 3), "30 ");
    }
}

TEST(ReportSheet, AColumnWithoutPairsHasABlankKind)
{
    gp::SheetInput in = threeColumns();
    in.columns[2].pairs = 0;
    const gp::SheetOutput out = gp::buildSheet(in);
    const std::size_t n = out.fileLines.size();
    // Cells in the file are four characters wide. The P of column 2 goes with its pairs, but the
    // count is still written as 00, as it is for the unused fourth column.
    EXPECT_EQ(out.fileLines[n - 3].substr(0, 16), "   2       I    ");
    EXPECT_EQ(out.fileLines[n - 2].substr(0, 16), "  12  00  08  00");
    EXPECT_EQ(lineStarting(out, "| 12|").substr(0, 17), "| 12| 00| 08| 00|");
}

TEST(ReportSheet, PeriodLines)
{
    struct Row
    {
        const char* name;
        const char* choixas;
        bool columnsMode;
        int slot;
        const char* sheet;    // the tournament line of the heading
        const char* fileLine; // line 2 of the file
    };
    // When choixas is set, its letter decides the A or S of the file line: the last row has slot 1
    // and still gives S. In columns mode the sheet ends the period on datedujour, 17/03, while the
    // file line keeps the date of the last column, 15/3.
    const Row rows[] = {
        {"months", "", false, 2, " Tournoi du : lundi SOIR      P\xE9riode : mars  /  mai", "2004ABC LU S 1/3 au 15/3"},
        {"columns", "", true, 1, " Tournoi du : lundi A.M.      P\xE9riode : du 01/03/2004 au 17/03/2004",
         "2004ABC LU A 1/3 au 15/3"},
        {"afternoons by hand", "A", false, 1, " Tournois APRES MIDI du 01/03/2004 au 15/03/2004",
         "2004ABC TS A 1/3 au 15/3"},
        {"evenings by hand", "S", false, 1, " Tournois du SOIR du 01/03/2004 au 15/03/2004",
         "2004ABC TS S 1/3 au 15/3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gp::SheetInput in = threeColumns();
        in.choixas = row.choixas;
        in.columnsMode = row.columnsMode;
        in.slot = row.slot;
        in.slotName = row.slot == 2 ? "lundi SOIR" : "lundi A.M.";
        in.monthFrom = "mars";
        in.monthTo = "mai";
        in.datepremier = "01/03/2004";
        in.datedujour = "17/03/2004";
        in.codeminitel = "ABC";
        const gp::SheetOutput out = gp::buildSheet(in);
        std::string expected = row.sheet;
        expected.resize(91, ' ');
        EXPECT_EQ(out.lines.at(6), expected);
        EXPECT_EQ(platform::basic::rtrim(out.fileLines.at(1)), row.fileLine);
    }
}
