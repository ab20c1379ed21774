/*
 * Pins down the rules of score entry by calling free functions with plain values. The first cases
 * follow one entry: a key commits or not, the commit yields a score and the remembered text, and
 * the position then advances by mode. The rest cover choosing a board by arrow key, typed number
 * or click, the keypad, and the grid's states and labels. The tests share no state.
 */
#include "scoring/sheet/scoreentry.h"

#include "platform/ui/keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace key = platform::ui::key;
using scoring::CommitKey;

TEST(ScoreEntryCommit, StoresWhatTheDirectorMeant)
{
    // Enter takes its sign from columnSign, but Point gives a negative score in either column.
    // With nothing typed, East and North re-sign the stored score. An empty Enter leaves a coded
    // cell such as 2042 alone, while typed digits overwrite it.
    struct Row
    {
        const char* name;
        scoring::CommitInput input;
        // When false, score is not compared, so the 0 in EnterOnCodedCell is only filler.
        bool store;
        int score;
        // Text that Enter on an empty field repeats: "42" stores 42 again.
        std::string lastTyped;
        bool typedFlag;
    };
    // {key, typed, lastTyped, typedFlag, columnSign, scoreCell, typedOnLine}
    const Row rows[] = {
        {"TypedThenEnter", {CommitKey::Enter, "42", "", true, 1, 0, true}, true, 42, "42", false},
        {"EnterOnEmptyRepeats", {CommitKey::Enter, "", "42", false, 1, 0, false}, true, 42, "42", false},
        {"EastWestColumn", {CommitKey::Enter, "42", "", true, -1, 0, true}, true, -42, "42", false},
        {"PointMakesEastWest", {CommitKey::Point, "42", "", true, 1, 0, true}, true, -42, "42", false},
        {"PointInEastWestColumn", {CommitKey::Point, "42", "", true, -1, 0, true}, true, -42, "42", false},
        {"EOnStoredScore", {CommitKey::East, "", "42", false, 1, 42, false}, true, -42, "42", false},
        {"NOnStoredEastWest", {CommitKey::North, "", "42", false, 1, -42, false}, true, 42, "42", false},
        {"DigitThenE", {CommitKey::East, "4", "42", true, 1, 42, true}, true, 0, "4", true},
        {"DownCommitsTyped", {CommitKey::Moving, "38", "42", true, 1, 0, true}, true, 38, "38", true},
        {"EnterOnCodedCell", {CommitKey::Enter, "", "42", false, 1, 2042, false}, false, 0, "42", false},
        {"TypingOnCodedCell", {CommitKey::Enter, "42", "", true, -1, 2042, true}, true, -42, "42", false},
        {"FourDigits", {CommitKey::Enter, "0220", "", true, 1, 0, true}, true, 220, "0220", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const scoring::CommitPlan plan = scoring::planCommit(row.input);
        EXPECT_EQ(plan.store, row.store);
        if (row.store) {
            EXPECT_EQ(plan.score, row.score);
        }
        EXPECT_EQ(plan.lastTyped, row.lastTyped);
        EXPECT_EQ(plan.typedFlag, row.typedFlag);
    }
}

TEST(ScoreEntryCommit, MovingKeysCommitOnlyWhatWasTypedOnTheLine)
{
    // Moving across an untouched line must store nothing; the other keys commit even then, which
    // lets an empty Enter repeat the last score.
    EXPECT_FALSE(scoring::commits(CommitKey::Moving, false));
    EXPECT_TRUE(scoring::commits(CommitKey::Moving, true));
    for (CommitKey always : {CommitKey::Enter, CommitKey::Point, CommitKey::East, CommitKey::North})
        EXPECT_TRUE(scoring::commits(always, false));
}

TEST(ScoreEntryCommit, BoardMarkFollowsTheLowLimit)
{
    // 100 is added to the board number when the second argument reaches a low limit above 1: with
    // limit 5, both 5 and 6 give 107 but 4 gives 7.
    EXPECT_EQ(scoring::boardMark(7, 6, 5), 107);
    EXPECT_EQ(scoring::boardMark(7, 5, 5), 107);
    EXPECT_EQ(scoring::boardMark(7, 4, 5), 7);
    EXPECT_EQ(scoring::boardMark(7, 6, 1), 7);
    EXPECT_EQ(scoring::startLine(5), 5);
    EXPECT_EQ(scoring::startLine(21), 1);
}

TEST(ScoreEntryAdvance, MovesByEntryMode)
{
    struct Row
    {
        const char* name;
        char mode;
        scoring::SheetPosition from;
        int lines;
        // Ends the board early when below the line count; 21 has no effect on 5 lines.
        int limhaute;
        int limbasse;
        bool refused;
        scoring::SheetPosition to;
        bool select;
        // Set in the rows where mode A leaves a board after its real last line, not after a stop
        // at limhaute.
        bool northSouth;
        bool boardEntry;
    };
    // Boards of 5 lines, 10 boards.
    const Row rows[] = {
        {"AutoMidBoard", 'A', {3, 2}, 5, 21, 1, false, {3, 3}, false, false, false},
        {"AutoLastLine", 'A', {3, 5}, 5, 21, 1, false, {4, 1}, true, true, false},
        {"AutoLastLineLowLimit", 'A', {3, 5}, 5, 21, 3, false, {4, 3}, true, true, false},
        {"AutoLastBoard", 'A', {10, 5}, 5, 21, 1, false, {10, 5}, true, false, false},
        {"AutoRefused", 'A', {3, 5}, 5, 21, 1, true, {3, 5}, false, false, false},
        {"AutoHighLimit", 'A', {3, 3}, 5, 3, 1, false, {4, 1}, true, false, false},
        {"AutoHighLimitLastBoard", 'A', {10, 3}, 5, 3, 1, false, {10, 1}, true, false, false},
        {"SemiLastLine", 'S', {3, 5}, 5, 21, 1, false, {3, 5}, false, false, true},
        {"SemiHighLimit", 'S', {3, 3}, 5, 3, 1, false, {3, 3}, false, false, true},
        {"SemiMidBoard", 'S', {3, 2}, 5, 21, 1, false, {3, 3}, false, false, false},
        {"ManualLastLine", 'M', {3, 5}, 5, 21, 1, false, {3, 5}, false, false, false},
        {"ManualHighLimit", 'M', {3, 2}, 5, 2, 1, false, {3, 2}, false, false, false},
        {"ManualMidBoard", 'M', {3, 2}, 5, 21, 1, false, {3, 3}, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const scoring::Advance next
            = scoring::advanceAfterCommit(row.mode, row.from, row.lines, 10, row.limhaute, row.limbasse, row.refused);
        EXPECT_EQ(next.position.board, row.to.board);
        EXPECT_EQ(next.position.line, row.to.line);
        EXPECT_EQ(next.selectBoard, row.select);
        EXPECT_EQ(next.northSouth, row.northSouth);
        EXPECT_EQ(next.startBoardEntry, row.boardEntry);
    }
}

TEST(ScoreEntryBoards, JumpsStayWithinTheSection)
{
    struct Row
    {
        const char* name;
        int board;
        int keyCode;
        int expected;
    };
    // A jump that would leave 1 to 60 is dropped, not clamped: Down from 55 stays at 55 instead of
    // going to 60.
    const Row rows[] = {
        {"DownTen", 45, key::Down, 55},      {"DownPastTheEnd", 55, key::Down, 55}, {"UpTen", 15, key::Up, 5},
        {"UpBeforeTheStart", 5, key::Up, 5}, {"RightOne", 59, key::Right, 60},      {"RightOnLast", 60, key::Right, 60},
        {"LeftOne", 2, key::Left, 1},        {"LeftOnFirst", 1, key::Left, 1},      {"OtherKey", 12, key::PageDown, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(scoring::boardAfterJump(row.board, row.keyCode, 60), row.expected);
    }
}

TEST(ScoreEntryBoards, TypedBoardNumberIsClamped)
{
    // Empty or zero input keeps the current board, 4; numbers past the last board are cut to it,
    // so 75 becomes 24.
    EXPECT_EQ(scoring::typedBoard("", 4, 24), 4);
    EXPECT_EQ(scoring::typedBoard("0", 4, 24), 4);
    EXPECT_EQ(scoring::typedBoard("7", 4, 24), 7);
    EXPECT_EQ(scoring::typedBoard("07", 4, 24), 7);
    EXPECT_EQ(scoring::typedBoard("75", 4, 24), 24);
}

TEST(ScoreEntryBoards, ClicksFindBoardsAndLines)
{
    // The middle of board 23's cell: row 3, column 3.
    EXPECT_EQ(scoring::boardAtClick(37.5, 64.5, 24), 23);
    EXPECT_EQ(scoring::boardAtClick(3, 34.5, 24), 1);
    // A click on the options panel lands beyond the grid: the last board.
    EXPECT_EQ(scoring::boardAtClick(60, 180, 24), 24);
    // Clicks before the grid fall back to the first board, whereas lineAtClick reports no line
    // when it is missed.
    EXPECT_EQ(scoring::boardAtClick(1, 1, 24), 1);

    EXPECT_EQ(scoring::lineAtClick(27, 5), std::optional<int>(1));
    EXPECT_EQ(scoring::lineAtClick(63, 5), std::optional<int>(5));
    EXPECT_EQ(scoring::lineAtClick(72, 5), std::nullopt);
    EXPECT_EQ(scoring::lineAtClick(12, 5), std::nullopt);
}

TEST(ScoreEntryBoards, KeypadCellsStandForKeys)
{
    // Cells are 10 units square from this corner: x 235, y 96 is offset 35, 15, so fourth column,
    // second row: Up.
    const double left = 200;
    const double top = 81;
    struct Row
    {
        const char* name;
        double x;
        double y;
        std::optional<int> keyCode;
        // Stays 0 for keys without a character, and can differ from keyCode, as for Point.
        int ascii;
    };
    const Row rows[] = {
        {"Seven", 205, 86, '7', '7'},
        {"PageDown", 235, 86, key::PageDown, 0},
        {"Up", 235, 96, key::Up, 0},
        {"Down", 235, 106, key::Down, 0},
        {"Zero", 205, 116, '0', '0'},
        {"Enter", 215, 116, key::Enter, key::Enter},
        {"Point", 225, 116, key::Decimal, '.'},
        {"Backspace", 235, 116, key::Backspace, key::Backspace},
        {"OnARule", 210, 86, std::nullopt, 0},
        {"Outside", 245, 86, std::nullopt, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto pressed = scoring::keypadKeyAt(row.x, row.y, left, top);
        // ASSERT ends the test on a mismatch, so an empty row.keyCode is not dereferenced below.
        ASSERT_EQ(pressed.has_value(), row.keyCode.has_value());
        if (pressed) {
            EXPECT_EQ(pressed->keyCode, *row.keyCode);
            EXPECT_EQ(pressed->ascii, row.ascii);
        }
    }
}

TEST(ScoreEntryGrid, CellStateByMarkAndLimits)
{
    using scoring::GridState;
    struct Row
    {
        const char* name;
        int mark;
        int limhaute;
        int limbasse;
        GridState expected;
    };
    // An active low limit turns mark 3 into EnteredLimit but not 103, whose extra 100 shows it was
    // entered under such a limit. An active high limit, 4 here, affects both.
    const Row rows[] = {
        {"NotEntered", 0, 21, 1, GridState::NotEntered},
        {"Entered", 3, 21, 1, GridState::Entered},
        {"EnteredLowLimitActive", 3, 21, 5, GridState::EnteredLimit},
        {"EnteredHighLimitActive", 3, 4, 1, GridState::EnteredLimit},
        {"FromLowLimit", 103, 21, 5, GridState::Entered},
        {"FromLowLimitNoLongerActive", 103, 21, 1, GridState::Entered},
        {"FromLowLimitUnderHighLimit", 103, 4, 1, GridState::EnteredLimit},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(scoring::gridState(row.mark, row.limhaute, row.limbasse), row.expected);
    }
}

TEST(ScoreEntryGrid, LinesAndPositionLabels)
{
    // Four of the 6 possible lines are filled for board 2; the 0 for board 3 needs untouched
    // elements to read as empty.
    platform::basic::Array2<int> pairens(60, 30);
    for (int line = 1; line <= 4; ++line)
        pairens(2, line) = line;
    EXPECT_EQ(scoring::linesOfBoard(pairens, 2, 6), 4);
    EXPECT_EQ(scoring::linesOfBoard(pairens, 3, 6), 0);

    // Sued: board 7 with 3 boards a round is played in round 3.
    EXPECT_EQ(scoring::positionLabel(1, 7, 3, "S"), 3);
    EXPECT_EQ(scoring::positionLabel(4, 7, 3, "S"), 3);
    EXPECT_EQ(scoring::positionLabel(4, 7, 3, " "), 4);
}
