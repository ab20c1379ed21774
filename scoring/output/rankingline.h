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

// The 25-character block of a player: the club number right-aligned in 4
// columns (clubColumn) or two blanks and the civility, a blank, the name and
// "." when the licence's value is 0, a blank otherwise.
std::string playerBlock(int record, const PlayerInfo& player, bool clubColumn);
inline constexpr int playerBlockBytes = 25;

// One competitor of a ranking.
struct RankingEntry
{
    int rank = 0;
    double value = 0;        // percentage, IMPs or points
    std::string firstBlock;  // player block of the first slot (25 characters)
    std::string secondBlock; // player block of the second slot
    int points = 0;          // expert points; 0 or less prints blanks, four digits take columns 67 on
    int pair = 0;            // pair number within its section
    std::string direction;   // "NS", "EO", or a seat mark " N" ... " O"
    int section = 0;
};

// How a line is laid out.
struct LineStyle
{
    int margin = 0;          // 1: the result field is one column narrower (79-byte lines)
    bool individual = false; // one player per line, at columns 24-48
    bool cumulation = false; // "maratmulti": no points, pair, direction or section
};

std::string rankingLine(const RankingEntry& entry, const LineStyle& style);

// Where the fields of a ranking line stand, 1-based columns of a line
// without right margin (80 bytes: what every reader is given).
namespace rankingcolumns {
inline constexpr int rank = 2;             // right-aligned in 3
inline constexpr int rankWidth = 3;
inline constexpr int rankMark = 5;         // byte 248; a blank on a team's second line
inline constexpr int result = 6;           // "###0.00 " right-aligned in 8
inline constexpr int resultWidth = 8;
inline constexpr int firstBlock = 14;      // the player blocks, 25 each
inline constexpr int secondBlock = 39;
inline constexpr int individualBlock = 24; // an individual's one block
inline constexpr int points = 64;          // right-aligned in 3; more digits run on
inline constexpr int pointsRoom = 6;       // into the blanks up to column 69
inline constexpr int pair = 70;            // two digits
inline constexpr int direction = 73;       // "NS", "EO" or a seat mark
inline constexpr int sectionMark = 75;     // " S": only ranking lines carry it
inline constexpr int section = 77;         // one or two digits, then blanks to 79
inline constexpr int nameInBlock = 6;      // a block's name: after the club number
inline constexpr int nameWidth = 19;       // (or civility) in 4 columns and a blank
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

// Whether a spool line is a ranking line (" S" at its columns 75-76).
bool isRankingLine(std::string_view line);
RankingLineFields readRankingLine(std::string_view line, bool individual);

// A block's record number (the club column) and its name (19 characters).
int blockRecord(const std::string& block);
std::string blockName(const std::string& block);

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
