#pragma once

#include "platform/basic/arrays.h"

#include <optional>
#include <string>

// The rules of the score entry sheet as computations over its state: what a
// commit stores, where the sheet goes after it, which board a key, a typed
// number or a click selects, and how a board shows in the grid. The sheet
// (scoring/saisiscore.h) applies them to the shared arrays and draws.
namespace scoring {

// The key that asks for a commit of the typed score.
enum class CommitKey
{
    Enter,  // Entrée: stores the typed score, or again the last one typed
    Point,  // the point keys: the score goes to East-West whatever the column
    East,   // E: the line's score becomes an East-West score
    North,  // N: the line's score becomes a North-South score
    Moving, // arrows, pages, Ctrl/Alt moves, C, T, D, a click on the grid, Echap, F10
};

// Whether a key commits. Entrée, the points, E and N always do; the other
// keys only when digits or Backspace were typed on the line, so that moving
// about never writes over a stored score.
bool commits(CommitKey key, bool typedOnLine);

// Side 1 of a line from this magnitude up holds an arbiter code (code x
// 1000 + score): a typed value that large is never stored as a score.
constexpr int firstCodedValue = 1000;

// What the sheet knows when it commits the current line.
struct CommitInput
{
    CommitKey key = CommitKey::Enter;
    std::string typed;        // digits typed for the line
    std::string lastTyped;    // the typed text of the last commit
    bool typedFlag = false;   // a digit or Backspace was typed since the last Entrée-type commit
    int columnSign = 1;       // +1 North-South column, -1 East-West
    int scoreCell = 0;        // side 1 of the line as stored
    bool typedOnLine = false; // typing started on this line: its stored cells count as 0
};

// What the commit asks to store.
struct CommitPlan
{
    bool store = false; // false: the line holds an arbiter code, nothing changes
    int score = 0;      // signed tens of points to check and store
    std::string lastTyped;
    bool typedFlag = false;
};

// The score a commit stores, and the sheet's repeat state after it. A coded
// cell is never overwritten by a typed score unless typing started on its
// line. Entrée and the points with nothing typed store the last typed score.
CommitPlan planCommit(const CommitInput& input);

// The grid mark of a board once a score is stored on a line: the board
// number, or board + 100 when a low limit is active and the line is at or
// after it.
int boardMark(int board, int line, int limbasse);

// The line a new board starts at: the low limit, 1 when it is 21 or more.
int startLine(int limbasse);

// Lines drawn for a board: up to the last of lines 1 to sheetLines whose
// North-South pair is not 0 (the unplayed lines of a board are its last
// ones). A board may have more lines than there are rounds: the set two
// tables share under a guéridon, or a set every table plays.
int linesOfBoard(const platform::basic::Array2<int>& pairens, int board, int sheetLines);

struct SheetPosition
{
    int board = 1;
    int line = 1;
};

// Where the sheet goes after a commit with a key that moves on.
struct Advance
{
    SheetPosition position;
    bool selectBoard = false;     // the board is selected (and saved) again
    bool northSouth = false;      // the column goes back to North-South
    bool startBoardEntry = false; // mode S: the director types the next board's number
};

// The move after a commit, by entry mode "A", "S" or "M": one line down
// unless the commit was refused, then to the next board (A), the board-number
// entry (S) or back to the last line (M) when the line passed the board's
// lines or the high limit. lines = lines of the current board.
Advance advanceAfterCommit(char mode, SheetPosition position, int lines, int nbdonnes, int limhaute, int limbasse,
                           bool refused);

// The board after Ctrl or Alt with an arrow: Down 10 on, Up 10 back, Right 1
// on, Left 1 back, only when it stays within 1 .. nbdonnes.
int boardAfterJump(int board, int keyCode, int nbdonnes);

// The board typed after D (or in mode S): the current board below 1 or when
// nothing was typed, the last board above nbdonnes.
int typedBoard(const std::string& typed, int current, int nbdonnes);

// The board of a click on the grid or the panels below it (x below 131.4),
// clamped to 1 .. nbdonnes; x and y in the sheet's units.
int boardAtClick(double x, double y, int nbdonnes);

// The line of a click in the score columns, or none when outside 1 .. lines.
std::optional<int> lineAtClick(double y, int lines);

// The key the on-screen keypad cell under (x, y) stands for, given the
// keypad's top-left corner; none outside the keypad.
struct KeypadKey
{
    int keyCode = 0; // the key it acts as (a digit's code for 0 to 9)
    int ascii = 0;   // the character it types, 0 for none
};
std::optional<KeypadKey> keypadKeyAt(double x, double y, double left, double top);

// How a board's cell of the grid is painted, by its mark and the limits.
enum class GridState
{
    NotEntered,   // green, number in navy
    Entered,      // navy, number in green
    EnteredLimit, // red, number in black: entered while a limit is active
};
GridState gridState(int mark, int limhaute, int limbasse);

// The position shown in front of a line: the line number, or for movement
// "S" the round in which the board is played.
int positionLabel(int line, int board, int donnesparposition, const std::string& lettremouvement);

} // namespace scoring
