#pragma once

#include "scoring/output/resultsreport.h"

#include "core/session/sectionstate.h"
#include "platform/basic/result.h"

#include <string>
#include <vector>

// Route sheets: one pair's (or team's) record of a session, board by board:
// the score, the pair's result on the board and the opponents. Printed for
// one pair, every pair of a direction or, during the results transfer,
// written for every ranked pair as the ".rou" file.
namespace state {

struct FeuilleRoute
{
    int sectionfeuille = 1;        // section of the sheet
    int pairefeuille = 0;          // pair (or team) number within its section
    std::string sensfeuille = "N"; // "N" or "E": the pair's direction
    std::string sensbatch = "N";   // the letter on the heading: "N", "E" or a blank
    int suitefeuilles = 0;         // 1 while more sheets of a batch follow
    int compteurtour = 0;          // rows of the current round (see the round counter)
};

extern FeuilleRoute feuilleroute;

} // namespace state

namespace frequence {

// One row of a sheet: a line the pair played.
struct RouteRow
{
    int board = 0;
    int score = 0;          // the score part in tens of points, + North-South
    std::string northSouth; // the 7-column score cells as printed
    std::string eastWest;
    bool hasResult = false;
    int result = 0;                // the pair's result on the board x 100 (990 = none)
    int opponent = 0;              // the opponent's number within its section
    std::string opponentDirection; // "N", "E" or a blank
    bool firstOfRound = false;     // the opponent's names (and .rou number) are given
    std::string opponentName1;     // 22 characters
    std::string opponentName2;     // 21 characters
};

// The score cells of a row: "CORR" in the North-South cell for a coded
// score, the mark "!" before a coded score's points, each text right-aligned
// in 5 columns and followed by two blanks.
struct ScoreTexts
{
    std::string northSouth;
    std::string eastWest;
    int score = 0; // the score part, code removed
};
ScoreTexts scoreTexts(int cell);

// The pair's two names on a sheet: civility, a blank and the name (22
// characters), then civility, a blank and the name's first 18 characters.
std::pair<std::string, std::string> sheetNames(const principal::PlayerInfo& first, const principal::PlayerInfo& second);

// What a sheet is made from.
struct SheetInput
{
    const state::TableRencontres& movement;
    const state::TableScores& scores;
    const state::TableResultats& results;
    const platform::basic::Array1<int>& inscrits;
    principal::PlayerLookup lookup;
    int boards = 0;         // maxdonnes
    int lines = 0;          // the highest line read
    int boardsPerRound = 1; // donnesparposition
    bool howell = false;
    bool teams = false;
};

// The sheet of a pair: its id in the merged arrays (pair number + offset),
// its direction ("E" for an East-West pair), and the offset of its section.
// `counter` is the round counter, carried from sheet to sheet.
std::vector<RouteRow> routeRows(const SheetInput& input, int pairId, bool eastWest, int offset, int& counter);

// The printed sheet's lines: heading, rows, bottom box line.
std::vector<std::string> sheetLines(const std::vector<RouteRow>& rows, double total, int pair,
                                    const std::string& sensbatch, const std::string& name1, const std::string& name2);

// The ".rou" record of a row of the sheet of entry k; `opponentEntry` is the
// opponent's entry number in the ranking list, 0 for none.
std::string routeFileLine(int entry, const RouteRow& row, int opponentEntry);

// The route-sheet menu, or in transfer mode the ".rou" file of every ranked
// pair (after the ranking files, which number them).
void menuroute();

// Writes the sheet of `pairefeuille` to the spool (interactive), or every
// sheet of the ranking list to the ".rou" lines (transfer mode).
platform::Status feuilleroute();

} // namespace frequence
