#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines of the results report. The ranking line is read back from the
// spool (the TV display, the export files, the Minitel ranking blocks), so
// its layout is written down once, in rankingcolumns below, beside the
// writer; every reader takes its fields through readRankingLine and never
// by columns of its own. The HTML page copies the line whole.
namespace principal {

// The column separator of the reports (the OEM vertical bar).
inline constexpr char separatorByte = static_cast<char>(179);

// What the printout shows of a player record.
struct PlayerInfo
{
    std::string civilite = "  ";                  // 2 characters
    std::string nomjoueur = std::string(19, ' '); // 19 characters
    std::string numlicence = std::string(7, ' '); // 7 characters
};

// The 25-character block of a player (its columns: rankingcolumns below):
// the club number right-aligned in 4 columns (clubColumn) or two blanks and
// the civility, a blank, the name and "." when the licence's value is 0, a
// blank otherwise.
std::string playerBlock(int record, const PlayerInfo& player, bool clubColumn);
inline constexpr int playerBlockBytes = 25;

// One competitor of a ranking.
struct RankingEntry
{
    int rank = 0;
    double value = 0;        // percentage, IMPs or points
    std::string firstBlock;  // player block of the first slot (25 characters)
    std::string secondBlock; // player block of the second slot
    int points = 0;          // expert points; 0 or less prints blanks, more than three digits run on
    int pair = 0;            // pair number within its section
    std::string direction;   // "NS", "EO", or a seat mark " N" ... " O"
    int section = 0;
};

// How a line is laid out.
struct LineStyle
{
    int margin = 0;          // 1: the result field is one column narrower (79-byte lines)
    bool individual = false; // one player per line, in the individual's block
    bool cumulation = false; // "maratmulti": no points, pair, direction or section
};

std::string rankingLine(const RankingEntry& entry, const LineStyle& style);

// Where the fields of a ranking line stand, 1-based columns of a line
// without right margin (80 bytes: what every reader is given). The writer
// lays the line out from these columns and every reader cuts it by them: no
// other place names a column of the line. A right margin of 1 takes one
// column from the result field, and every column after it comes one
// earlier.
namespace rankingcolumns {
inline constexpr int border = 1; // the separator; lines after the ranking have a blank here
inline constexpr int rank = 2;   // right-aligned in 3
inline constexpr int rankWidth = 3;
inline constexpr int rankMark = 5; // byte 248; a blank on a team's second line
inline constexpr int result = 6;   // "###0.00 " right-aligned in 8
inline constexpr int resultWidth = 8;
inline constexpr int firstBlock = 14; // the player blocks, 25 each
inline constexpr int secondBlock = 39;
inline constexpr int individualBlock = 24; // an individual's one block
inline constexpr int points = 64;          // right-aligned in 3; more digits run on
inline constexpr int pointsWidth = 3;
inline constexpr int pointsRoom = 6; // into the blanks up to column 69
inline constexpr int pair = 70;      // two digits
inline constexpr int pairWidth = 2;
inline constexpr int direction = 73; // "NS", "EO" or a seat mark
inline constexpr int directionWidth = 2;
inline constexpr int sectionMark = 75; // " S": only ranking lines carry it
inline constexpr char sectionMarkText[] = " S";
inline constexpr int section = 77; // one or two digits, then blanks to 79
inline constexpr int sectionRoom = 3;
inline constexpr int closingBorder = 80;

// The columns of a player block, from 1 at its first byte.
inline constexpr int blockWidth = playerBlockBytes;
inline constexpr int clubInBlock = 1; // the club number right-aligned in 4,
inline constexpr int clubWidth = 4;   // or two blanks and the civility
inline constexpr int civilityInBlock = 3;
inline constexpr int civilityWidth = 2;
inline constexpr int nameInBlock = 6; // the name, after a blank
inline constexpr int nameWidth = 19;
inline constexpr int licenceMarkInBlock = 25; // "." when the licence's value is 0

// The fields follow one another: each starts where the one before it ends,
// or after the blanks the line keeps between them.
static_assert(rankMark == rank + rankWidth && result == rankMark + 1);
static_assert(secondBlock == firstBlock + blockWidth && points == secondBlock + blockWidth);
static_assert(individualBlock > result + resultWidth && individualBlock + blockWidth < points);
static_assert(pair == points + pointsRoom && direction == pair + pairWidth + 1);
static_assert(sectionMark == direction + directionWidth && section == sectionMark + int(sizeof sectionMarkText) - 1);
static_assert(closingBorder == section + sectionRoom);
static_assert(civilityInBlock + civilityWidth == nameInBlock - 1 && clubInBlock + clubWidth == nameInBlock - 1);
static_assert(licenceMarkInBlock == nameInBlock + nameWidth && licenceMarkInBlock == blockWidth);
} // namespace rankingcolumns

// The fields of a printed ranking line (or of a team's second line), each
// whole as printed: nothing is cut to a reader's own width.
struct RankingLineFields
{
    std::string rank;        // digits; empty on a team's second line
    std::string result;      // as printed, without blanks ("54.32", "-3.50")
    std::string firstBlock;  // 25 characters; an individual's block
    std::string secondBlock; // 25 characters; blanks for an individual
    std::string points;      // digits; empty when the line has none
    std::string pair;        // two digits
    std::string direction;   // "NS", "EO" or a seat mark (" N" ... " O")
    std::string section;     // digits
};

// Whether a spool line is a ranking line: it carries the section mark.
bool isRankingLine(std::string_view line);
// Whether a spool line holds a rank: its rank mark, which a team's second
// line and the heading lines do not have.
bool hasRankMark(std::string_view line);
// Whether a spool line is past the ranking: the summary grid that follows
// it has blanks where the ranking's lines have their border.
bool endsRanking(std::string_view line);
RankingLineFields readRankingLine(std::string_view line, bool individual);

// A block's record number (the club column) and its name (19 characters).
int blockRecord(const std::string& block);
std::string blockName(const std::string& block);
// What a block shows before the name: the club number or the civility, and
// the blank after it.
std::string blockLead(const std::string& block);

// A field right-aligned in a reader's columns, whole when it is wider.
std::string alignedWhole(const std::string& field, int width);

// The value column as printed: two decimals and a trailing blank,
// right-aligned in `width` columns; a value too wide for them loses its
// trailing blank, then its last digits, never its sign.
std::string resultText(double value, int width);

// The ranks of values in ranking order: equal values take the rank of the
// first of them (54.32, 54.32, 51.10 rank 1, 1, 3).
std::vector<int> ranksWithTies(const std::vector<double>& values);

// The heading of a ranking.
struct HeadingStyle
{
    int margin = 0;
    std::string valueTitle = " %  "; // "  PM" for IMPs and "multidup" points
    std::string text;                // 27 characters: "NORD                   SUD ", ...
    bool cumulation = false;         // no "PE" and "EQUIPES"
    bool licenceLayout = false;
};
std::string headingLine(const HeadingStyle& style);

// The two lines of a competitor in the licence layout.
std::vector<std::string> licenceLines(const PlayerInfo& first, const PlayerInfo& second, int rank, int margin);

// The second line of a team: the other pair of the team and, unless the
// session is a marathon round or an extra session (short), the points,
// the pair number, "EO" and the section.
struct TeamLine
{
    std::string thirdBlock;
    std::string fourthBlock;
    int points = 0;
    int pair = 0;
    int section = 0;
    bool shortLine = false;
};
std::string teamSecondLine(const TeamLine& line, int margin);

} // namespace principal
