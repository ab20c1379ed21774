#pragma once

#include <optional>
#include <string>
#include <vector>

// The lines of the results report. The ranking line is read back by column
// (the TV display, the export files, the HTML page and the Minitel ranking
// block), so every column here is fixed: with no right margin a line is 80
// bytes, column 1 and 80 the separator, the rank at 2-4, byte 248 at 5, the
// result at 6-13, two player blocks at 14-63, the expert points at 64-66
// (four digits or more run on into the blanks after them), the
// pair number at 70-71, the direction at 73-74, " S" at 75-76 and the
// section from 77.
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
