#pragma once

#include "scoring/compute/sectionoffsets.h"

#include "core/session/sectionstate.h"
#include "platform/basic/result.h"

#include <string>
#include <vector>

// The percentage summary grid: for every section a table with one row per
// board and one column per pair (or team), holding the whole percentage the
// pair scored on the board, the team's IMPs or the "multidup" points.
namespace frequence {

struct GridSettings
{
    std::vector<calcul::SectionSize> sections; // the merged sections, in merge order
    std::vector<int> sectionNumbers;           // the number printed for each
    int boards = 0;                            // maxdonnes
    bool howell = false;                       // one pass over every pair
    bool teams = false;                        // one pass, team headings
    bool multidup = false;                     // "POINTS DE MATCH" headings
    bool transfer = false;                     // blanks instead of the separators
};

struct Grid
{
    std::vector<std::string> lines; // 80-byte spool lines
    std::vector<int> widths;        // pair columns of each block, in writing order
};

// Leading blanks of a block's heading: (4n + 3 - 21) \ 2, none for a block
// too narrow to centre it.
int headingIndent(int columns);

// One cell of a board row: " * " for no result (990), otherwise the
// largest whole number not above value / 100, right-aligned in 3 columns.
std::string gridCell(int value);

// Builds the grid from resultateo (North-South pass) and resultatns
// (East-West pass). Each section's pairs are found at the section's line
// offset of the merge. Fails when a pair id lies outside the arrays.
platform::Result<Grid> summaryGrid(const GridSettings& settings, const state::TableResultats& results);

// Writes the grid of the current results to the spool opened by the
// caller and records the block widths for the HTML page.
platform::Status resumepourcent();

} // namespace frequence
