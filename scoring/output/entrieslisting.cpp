/*
 * Turns the scores typed for a section into 80-column text bands and sends them to the spool.
 * imprisaisies makes the title line from the shared session state, has entriesBands build the
 * page, then hands each line to imprligne through spool.ligneimpr. entriesBands reads just the
 * tables it is given, and its headings and cells share one 10-column grid, so that a board number
 * stands above its scores.
 */
#include "scoring/output/entrieslisting.h"

#include "core/reports/spool.h"
#include "core/scores/scorevalues.h"
#include "core/session/dates.h"
#include "shell/definitioncheck.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <algorithm>

namespace principal {

namespace {

constexpr char separator = static_cast<char>(179);
constexpr int boardsPerBand = 8;

std::string sep()
{
    return std::string(1, separator);
}

// Score cells count tens of points, so a cell of 42 prints as " 420".
std::string points(int tens)
{
    return divers::rightAlign(std::to_string(tens * 10), 4);
}

// The code text of a coded cell, without leading blanks, on 6 columns.
std::string codeText(const std::string& text)
{
    return divers::pageLine(platform::basic::ltrim(text), 6);
}

// Adds up the band's movement cells on this line, where 0 marks a board the line does not play.
// entriesBands ends the band's rows on the first false.
bool playsAny(const state::TableRencontres& movement, int first, int last, int line)
{
    int sum = 0;
    for (int b = first; b <= last; ++b)
        sum += movement.pairens(b, line);
    return sum != 0;
}

} // namespace

std::string entryCell(int scoreCell, int correctionCell)
{
    // Cells from 1000 up in absolute value carry a code, so formatResult has to split them into
    // score and text. Four columns of points and six of code fill the 10-column cell, which leaves
    // no room for the separator; a coded cell without points keeps it.
    if (std::abs(scoreCell) >= 1000) {
        const divers::FormattedResult f = divers::formatResult(scoreCell, correctionCell);
        if (f.score > 0)
            return points(f.score) + codeText(f.text);
        if (f.score < 0)
            return codeText(f.text) + points(-f.score);
        return sep() + " " + codeText(f.text) + "  ";
    }
    if (scoreCell > 0)
        return sep() + points(scoreCell) + "     ";
    if (scoreCell < 0)
        return sep() + "     " + points(-scoreCell);
    // A plain 0 is a board passed out, not a missing score: entriesBands has already written "-"
    // for lines that do not play the board.
    return sep() + "  PASSE  ";
}

std::string boardHeading(int first)
{
    std::string line = sep();
    for (int k = 0; k < boardsPerBand; ++k) {
        // The first and last numbers drop their outer blank, making 9 + 6 x 10 + 9 = 78 columns,
        // or 80 with the two separators.
        line += (k == 0 ? "" : " ") + std::string("  *") + platform::basic::formatNumber(first + k, "00") + "*  "
            + (k == boardsPerBand - 1 ? "" : " ");
    }
    return line + sep();
}

std::vector<std::string> entriesBands(const state::TableRencontres& movement, const state::TableScores& scores,
                                      int boards, int lines)
{
    std::vector<std::string> out;
    const divers::BoxLayout box{80, 0, 0, 0};
    // The counts asked for are cut to the movement table's bounds, so the loops never index
    // outside it. With 20 boards the bands start at 1, 9 and 17, and the last one has rows of four
    // cells under a heading that runs to 24.
    const int lastBoard = std::min<int>(boards, static_cast<int>(movement.pairens.upper1()));
    const int lastLine = std::min<int>(lines, static_cast<int>(movement.pairens.upper2()));
    for (int b = 1; b <= lastBoard; b += boardsPerBand) {
        const int last = std::min(b + boardsPerBand - 1, lastBoard);
        out.push_back(divers::boxLine(1, box));
        out.push_back(boardHeading(b));
        out.push_back(divers::boxLine(3, box));
        for (int l = 1; l <= lastLine && playsAny(movement, b, last, l); ++l) {
            std::string row;
            for (int k = b; k <= last; ++k) {
                row += movement.pairens(k, l) == 0 ? sep() + "    -    "
                                                   : entryCell(scores.scores(k, l, 1), scores.scores(k, l, 0));
            }
            out.push_back(row);
        }
    }
    return out;
}

platform::Status imprisaisies()
{
    const state::DefinitionSection& d = state::definitionsection;
    const state::DatesSeance& dates = state::datesseance;
    state::Spool& spool = state::spool;
    spool.largeurpage = 80;
    const int slot = state::seance.numseance;
    // A slot number outside the table of names gives an empty name instead of an invalid access.
    const std::string name = slot >= 0 && slot <= dates.nomsseance.upper() ? dates.nomsseance(slot) : std::string();
    spool.ligneimpr = dates.dateseance + "  " + name + "  " + "SECTION : " + d.section;
    divers::imprligne();
    // A board may be played on more lines than there are rounds (a Sued's
    // set at every table): every line the score sheet offers is listed.
    const int lines = std::max(d.nbpositions + 2, principal::sheetLines(d));
    for (const std::string& line : entriesBands(state::tablerencontres, state::tablescores, d.nbdonnes, lines)) {
        spool.ligneimpr = line;
        divers::imprligne();
    }
    divers::spoolPrint("enddoc");
    divers::sautligne();
    return divers::spoolStatus();
}

} // namespace principal
