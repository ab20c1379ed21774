/*
 * Turns keys, typed text, clicks and stored cells into decisions that are returned by value,
 * without drawing or storing anything. A commit is meant to pass through commits(), then
 * planCommit(), then advanceAfterCommit(), which is told whether the score was refused. Nothing is
 * remembered between calls, so the caller must carry the last typed text, the typed flag and the
 * position from one to the next.
 */
#include "scoring/sheet/scoreentry.h"

#include "core/scores/scorevalues.h"

#include "platform/basic/numbers.h"
#include "platform/ui/keys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace scoring {

namespace key = platform::ui::key;
using platform::basic::cint;

namespace {

// These two values mean that no limit is set; gridState() needs both of them to treat a section as
// unlimited.
constexpr int noHighLimit = 21;
constexpr int noLowLimit = 1;

} // namespace

bool commits(CommitKey key, bool typedOnLine)
{
    return key != CommitKey::Moving || typedOnLine;
}

CommitPlan planCommit(const CommitInput& input)
{
    // Once typing started on a line its stored cells no longer count: a
    // commit there replaces them, an arbiter code included.
    const int cell = input.typedOnLine ? 0 : input.scoreCell;
    if (std::abs(cell) > divers::codedCellThreshold)
        return CommitPlan{false, 0, input.lastTyped, input.typedFlag};

    CommitPlan plan{true, 0, input.lastTyped, input.typedFlag};
    std::string typed = input.typed;
    // The text is recorded only when something was typed, so an untouched empty entry cannot wipe
    // the score to be repeated. After 42 and Entrée, Entrée on the next line stores 42 again, or
    // -42 in the East-West column.
    if (plan.typedFlag)
        plan.lastTyped = typed;
    if (input.key == CommitKey::Enter || input.key == CommitKey::Point) {
        // Entrée on an empty entry stores again the last score typed.
        plan.typedFlag = false;
        typed = plan.lastTyped;
    }
    plan.score = cint(platform::basic::val(typed)) * input.columnSign;
    switch (input.key) {
    case CommitKey::Point:
        plan.score = -std::abs(plan.score);
        break;
    case CommitKey::East:
        // East and North drop the score computed above and set the sign of the stored cell: 42
        // becomes -42 under East.
        plan.score = -std::abs(cell);
        break;
    case CommitKey::North:
        plan.score = std::abs(cell);
        break;
    default:
        break;
    }
    return plan;
}

int boardMark(int board, int line, int limbasse)
{
    return limbasse > noLowLimit && line >= limbasse ? board + 100 : board;
}

int startLine(int limbasse)
{
    return limbasse >= noHighLimit ? 1 : limbasse;
}

int linesOfBoard(const platform::basic::Array2<int>& pairens, int board, int sheetLines)
{
    if (board < 0 || board > pairens.upper1())
        return 0;
    int lines = 0;
    // The loop runs on past zeros, so pairs 3, 0, 5, 0 give 3 lines.
    for (int line = 1; line <= sheetLines && line <= pairens.upper2(); ++line) {
        if (pairens(board, line) != 0)
            lines = line;
    }
    return lines;
}

Advance advanceAfterCommit(char mode, SheetPosition position, int lines, int nbdonnes, int limhaute, int limbasse,
                           bool refused)
{
    Advance next{position};
    int& line = next.position.line;
    int& board = next.position.board;
    if (line <= lines && !refused)
        ++line;
    switch (mode) {
    case 'A':
        if (line > limhaute) {
            board = std::min(board + 1, nbdonnes);
            line = 1;
            next.selectBoard = true;
        } else if (line > lines) {
            next.selectBoard = true;
            if (board < nbdonnes) {
                ++board;
                line = startLine(limbasse);
                next.northSouth = true;
            } else {
                line = lines;
            }
        }
        break;
    case 'S':
        if (line > limhaute || line > lines) {
            line = std::min({line, limhaute, lines});
            next.startBoardEntry = true;
        }
        break;
    default:
        line = std::min({line, limhaute, lines});
        break;
    }
    // A board without lines brings the minimum down to 0, but lines count from 1.
    if (line < 1)
        line = 1;
    return next;
}

int boardAfterJump(int board, int keyCode, int nbdonnes)
{
    int step = 0;
    switch (keyCode) {
    case key::Down:
        step = 10;
        break;
    case key::Up:
        step = -10;
        break;
    case key::Right:
        step = 1;
        break;
    case key::Left:
        step = -1;
        break;
    default:
        return board;
    }
    const int target = board + step;
    return target >= 1 && target <= nbdonnes ? target : board;
}

int typedBoard(const std::string& typed, int current, int nbdonnes)
{
    const int number = cint(platform::basic::val(typed));
    if (number < 1)
        return current;
    return std::min(number, nbdonnes);
}

int boardAtClick(double x, double y, int nbdonnes)
{
    // Rounding picks the nearest cell: (13.5, 49.5) gives 10 x 1 + 1 = 11. Clicks below the grid
    // give large numbers, which the clamp brings back to the last board.
    const int board = 10 * cint((y - 19.5) / 15 - 1) + cint((x - 0.9) / 12);
    return std::clamp(board, 1, std::max(nbdonnes, 1));
}

std::optional<int> lineAtClick(double y, int lines)
{
    const int line = cint((y - 25.5) / 9 + 1);
    if (line < 1 || line > lines)
        return std::nullopt;
    return line;
}

std::optional<KeypadKey> keypadKeyAt(double x, double y, double left, double top)
{
    constexpr double cell = 10;
    const double dx = (x - left) / cell;
    const double dy = (y - top) / cell;
    // A press on a rule between two cells belongs to neither.
    if (dx <= 0 || dy <= 0 || dx >= 4 || dy >= 4 || dx == std::floor(dx) || dy == std::floor(dy))
        return std::nullopt;
    static constexpr KeypadKey keys[4][4] = {
        {{'7', '7'}, {'8', '8'}, {'9', '9'}, {key::PageDown, 0}},
        {{'4', '4'}, {'5', '5'}, {'6', '6'}, {key::Up, 0}},
        {{'1', '1'}, {'2', '2'}, {'3', '3'}, {key::Down, 0}},
        {{'0', '0'}, {key::Enter, key::Enter}, {key::Decimal, '.'}, {key::Backspace, key::Backspace}},
    };
    // Both values lie strictly between 0 and 4 here, so truncation gives an index from 0 to 3.
    return keys[static_cast<int>(dy)][static_cast<int>(dx)];
}

GridState gridState(int mark, int limhaute, int limbasse)
{
    if (mark == 0)
        return GridState::NotEntered;
    // With a low limit of 5, mark 107 shows as Entered, while mark 7 falls through to
    // EnteredLimit.
    if (mark > 100 && limbasse > noLowLimit)
        return GridState::Entered;
    if (limhaute == noHighLimit && limbasse == noLowLimit)
        return GridState::Entered;
    return GridState::EnteredLimit;
}

int positionLabel(int line, int board, int donnesparposition, const std::string& lettremouvement)
{
    if (lettremouvement == "S" && donnesparposition > 0)
        return (board + donnesparposition - 1) / donnesparposition;
    return line;
}

} // namespace scoring
