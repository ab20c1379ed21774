#pragma once

#include "core/session/sectionstate.h"
#include "platform/basic/result.h"

#include <string>
#include <vector>

// The listing of the scores entered in the current section: eight boards a
// band, one row a line of play, each cell the score as typed (North-South
// on the left, East-West on the right), "PASSE", "-" for a line that does
// not play the board, or the arbiter's code.
namespace principal {

// One 10-column cell of a row for the score cell and correction cell of a
// played line.
std::string entryCell(int scoreCell, int correctionCell);

// The band heading: eight board numbers from `first`, also past the last
// board.
std::string boardHeading(int first);

// The bands of the section (boxes, headings and rows), after the title
// line. Rows of a band stop at the first line that plays none of the
// band's boards.
std::vector<std::string> entriesBands(const state::TableRencontres& movement, const state::TableScores& scores,
                                      int boards, int lines);

// Writes the listing of the loaded section to the spool opened by the
// caller, ending with "enddoc".
platform::Status imprisaisies();

} // namespace principal
