/*
 * Drives the score entry sheet with scripted keys, clicks and message-box answers, then checks the
 * stored scores, the cursor, the drawing, the saves and the options. Input is queued before the
 * modal sheet runs, so a look at the sheet while it is open has to be queued too, through at(),
 * and its findings are copied to locals for the checks after closing. A score cell holds tens of
 * points, negative for East-West, with a code in the thousands; its third index is 1 for the score
 * and 0 for the correction. Tests that change the movement do so before the sheet opens.
 */
#include "scoring/sheet/saisiscore.h"

#include "tests/scoring/sheettesting.h"

#include "core/prompt/entrees.h"

#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/displaylist.h"
#include "platform/ui/messagebox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// Colours hold red in the low byte and blue in the high one, hence 0x0000FF for red and 0x800000
// for navy.
constexpr ui::Colour rouge = 0x0000FF;
constexpr ui::Colour vert = 0x00FF00;
constexpr ui::Colour bleumarine = 0x800000;
// The point of the main keyboard; the one on the keypad arrives as key::Decimal, and both must act
// alike.
constexpr int pointKey = 190;
// The function keys have consecutive codes, so F11 is ten after F1.
constexpr int f11 = key::F1 + 10;

// One score cell, used both to prepare the table and to state what it must hold afterwards.
struct Cell
{
    int board;
    int line;
    int value;
};

class ScoreSheet : public SheetTest
{
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        mitchell(3, 3); // 9 boards of 3 lines
    }
};

} // namespace

TEST_F(ScoreSheet, KeysStoreWhatTheDirectorTyped)
{
    struct Row
    {
        const char* name;
        std::vector<Cell> stored;
        std::function<void(ui::Script&)> steps;
        std::vector<Cell> expected;
    };
    // Each row starts from its stored cells, plays its steps and checks only the cells it names.
    // Enter on an empty entry repeats the score of the line above, while Enter on a coded line
    // leaves it as it is.
    const Row rows[] = {
        {"EnterThenEnterRepeats",
         {},
         [](ui::Script& s) {
             s.type("42");
             s.key(key::Enter);
             s.key(key::Enter);
         },
         {{1, 1, 42}, {1, 2, 42}, {1, 3, 0}}},
        {"EastWestColumn",
         {},
         [](ui::Script& s) {
             s.key(key::Right);
             s.type("42");
             s.key(key::Enter);
         },
         {{1, 1, -42}}},
        {"PointKey",
         {},
         [](ui::Script& s) {
             s.type("42");
             s.key(pointKey);
         },
         {{1, 1, -42}}},
        {"KeypadPoint",
         {},
         [](ui::Script& s) {
             s.type("42");
             s.key(key::Decimal);
         },
         {{1, 1, -42}}},
        {"EOnAStoredScore", {{1, 1, 42}}, [](ui::Script& s) { s.key('E'); }, {{1, 1, -42}}},
        {"NOnAStoredEastWestScore", {{1, 1, -42}}, [](ui::Script& s) { s.key('N'); }, {{1, 1, 42}}},
        {"DigitThenE",
         {{1, 1, 42}},
         [](ui::Script& s) {
             // A digit followed by E neither stores 4 nor turns the old 42 round: the line is
             // expected to end at 0.
             s.type("4");
             s.key('E');
         },
         {{1, 1, 0}}},
        {"DownCommitsTheDigits",
         {},
         [](ui::Script& s) {
             s.type("38");
             s.key(key::Down);
         },
         {{1, 1, 38}, {1, 2, 0}}},
        {"DownOnAnEmptyEntryStoresNothing", {{1, 1, 42}}, [](ui::Script& s) { s.key(key::Down); }, {{1, 1, 42}}},
        {"BackspaceThenEnterClears",
         {{1, 1, 42}},
         [](ui::Script& s) {
             s.key(key::Backspace);
             s.key(key::Enter);
         },
         {{1, 1, 0}}},
        {"FourDigitsAtMost",
         {},
         [](ui::Script& s) {
             // The fifth digit is refused, so 0042 is read as 42; had it been taken, the line
             // would hold 420.
             s.type("00420");
             s.key(key::Enter);
         },
         {{1, 1, 42}}},
        {"PageDownCommitsFirst",
         {},
         [](ui::Script& s) {
             s.type("42");
             s.key(key::PageDown);
         },
         {{1, 1, 42}}},
        {"EchapCommitsFirst", {}, [](ui::Script& s) { s.type("45"); }, {{1, 1, 45}}},
        {"EnterOnACodedLineKeepsIt", {{1, 1, 2042}}, [](ui::Script& s) { s.key(key::Enter); }, {{1, 1, 2042}}},
        {"TypingOnACodedLineReplacesIt",
         {{1, 1, 2042}},
         [](ui::Script& s) {
             s.type("42");
             s.key(key::Enter);
         },
         {{1, 1, 42}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so the table is cleared to keep one row's scores out of the
        // next.
        state::tablescores.scores.redim(60, 255, 1);
        for (const Cell& cell : row.stored)
            state::tablescores.scores(cell.board, cell.line, 1) = cell.value;
        runSheet(row.steps);
        for (const Cell& cell : row.expected)
            EXPECT_EQ(score(cell.board, cell.line), cell.value) << "board " << cell.board << " line " << cell.line;
    }
}

TEST_F(ScoreSheet, LeavingALineWithoutACommitKeepsItsScore)
{
    struct Row
    {
        const char* name;
        std::function<void(ui::Script&)> steps;
        int line; // where the cursor went
    };
    // Line 1 holds 42 and line 2 holds 11; "5" is typed on line 1 and the
    // director leaves the line without committing it.
    const Row rows[] = {
        {"F11",
         [](ui::Script& s) {
             s.type("5");
             s.key(f11);
         },
         2},
        {"ClickOnAnotherLine",
         [](ui::Script& s) {
             s.type("5");
             s.click(220, 36);
         },
         2},
        {"RuleStyleRedraw",
         [](ui::Script& s) {
             s.type("5");
             s.key('L');
         },
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::tablescores.scores.redim(60, 255, 1);
        state::tablescores.scores(1, 1, 1) = 42;
        state::tablescores.scores(1, 1, 0) = 0;
        state::tablescores.scores(1, 2, 1) = 11;
        // Starts as a text the sheet would not return, so the check fails if the callback never
        // runs.
        std::string typedAfter = "?";
        int lineAfter = 0;
        runSheet([&](ui::Script& s) {
            row.steps(s);
            at([&] {
                typedAfter = sheet().typedText();
                lineAfter = sheet().currentLine();
            });
            // Moving on with Down commits nothing: the digits were not carried.
            s.key(key::Down);
        });
        EXPECT_EQ(score(1, 1), 42);
        EXPECT_EQ(score(1, 2), 11);
        EXPECT_EQ(typedAfter, "");
        EXPECT_EQ(lineAfter, row.line);
    }
}

TEST_F(ScoreSheet, IllegalScoreAsksToCorrectOrKeep)
{
    // 10 points is no bridge score.
    int lineAfterYes = 0;
    state::tablescores.scores(1, 1, 1) = 42;
    runSheet([&](ui::Script& s) {
        s.type("1");
        s.key(key::Enter);
        // Yes means correct it: the typed 1 is dropped, the old 42 stays and the cursor does not
        // move.
        s.press(ui::answer::Yes);
        at([&] { lineAfterYes = sheet().currentLine(); });
    });
    EXPECT_EQ(score(1, 1), 42);
    EXPECT_EQ(lineAfterYes, 1);

    int lineAfterNo = 0;
    runSheet([&](ui::Script& s) {
        s.type("1");
        s.key(key::Enter);
        s.press(ui::answer::No);
        at([&] { lineAfterNo = sheet().currentLine(); });
    });
    EXPECT_EQ(score(1, 1), 1);
    EXPECT_EQ(lineAfterNo, 2);
    EXPECT_EQ(state::tablescores.donnesaisies(1), 1);
}

TEST_F(ScoreSheet, ValueOfAThousandOrMoreIsNeverStored)
{
    // 1500 or 9999 would read as arbiter codes 1 and 9: whatever the answer
    // to the keep question, the line keeps what it held and the cursor stays.
    struct Row
    {
        const char* name;
        const char* typed;
        int answer;
        int stored;
        int line;
    };
    // The limit is on the stored value, not on legality: 990 is as illegal as 1500 but stays below
    // the code range, so it may be kept and the cursor moves on.
    const Row rows[] = {
        {"1500 kept", "1500", ui::answer::No, 42, 1},
        {"1500 retyped", "1500", ui::answer::Yes, 42, 1},
        {"9999 kept", "9999", ui::answer::No, 42, 1},
        {"990 kept is an illegal score stored as typed", "990", ui::answer::No, 990, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only this cell needs resetting, since the typed values can reach no other line.
        state::tablescores.scores(1, 1, 1) = 42;
        int lineAfter = 0;
        runSheet([&](ui::Script& s) {
            s.type(row.typed);
            s.key(key::Enter);
            s.press(row.answer);
            at([&] { lineAfter = sheet().currentLine(); });
        });
        EXPECT_EQ(score(1, 1), row.stored);
        EXPECT_EQ(lineAfter, row.line);
    }
}

TEST_F(ScoreSheet, EveryCommittedScoreIsSavedBeforeTheNextKey)
{
    struct Row
    {
        const char* name;
        std::function<void(ui::Script&)> keys;
    };
    // The rows run one after another in the same open sheet, so each starts where the one before
    // left the cursor, and their order matters.
    const Row rows[] = {
        {"Entree",
         [](ui::Script& s) {
             s.type("42");
             s.key(key::Enter);
         }},
        {"Entree again repeats the score", [](ui::Script& s) { s.key(key::Enter); }},
        {"point",
         [](ui::Script& s) {
             s.type("11");
             s.key(pointKey);
         }},
        {"E on the stored score",
         [](ui::Script& s) {
             s.key(key::Up);
             s.key('E');
         }},
        {"Down after digits",
         [](ui::Script& s) {
             s.type("14");
             s.key(key::Down);
         }},
        {"separate top",
         [](ui::Script& s) {
             s.type("42");
             s.key('T');
         }},
    };
    int savesBefore = 0;
    std::vector<std::string> unsaved;
    runSheet([&](ui::Script& s) {
        for (const Row& row : rows) {
            // The counter is read when the script reaches this point, not while the loop queues
            // the keys. Reading it directly in the loop would give the count from before the sheet
            // opened.
            at([&] { savesBefore = m_saves; });
            row.keys(s);
            // The name is copied into the callback, because the callback runs after the loop has
            // ended.
            at([&, name = row.name] {
                if (m_saves == savesBefore)
                    unsaved.push_back(name);
            });
        }
    });
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(unsaved.empty()) << unsaved.front();
}

TEST_F(ScoreSheet, RetypingARefusedScoreOnEchapKeepsTheSheetOpen)
{
    bool openAfterYes = false;
    runSheet([&](ui::Script& s) {
        s.type("1");
        s.key(key::Escape);
        // Yes to the question raised by Escape cancels the closing as well as the score, so there
        // is still an open sheet to type 42 into.
        s.press(ui::answer::Yes);
        at([&] { openAfterYes = sheet().isLoaded(); });
        s.type("42");
    });
    EXPECT_TRUE(openAfterYes);
    EXPECT_EQ(score(1, 1), 42);
}

TEST_F(ScoreSheet, MovesStayWithinTheSection)
{
    std::vector<int> boards;
    // Queues a look at the current board, so the list follows the order of the moves.
    auto record = [&] { at([&] { boards.push_back(sheet().currentBoard()); }); };
    runSheet([&](ui::Script& s) {
        // PageUp on board 1 stays there.
        s.key(key::PageUp);
        record();
        s.key(key::PageDown);
        record();
        s.key(key::Right, ui::shift::Alt);
        record();
        // Ctrl and Down jumps one row of the grid, 10 boards: 3 + 10 = 13 is past board 9, so the
        // sheet stays on 3.
        s.key(key::Down, ui::shift::Ctrl);
        record();
        s.key('D');
        // A number past the section goes to its last board, 9.
        s.type("99");
        s.key(key::Enter);
        record();
        s.key('D');
        // Enter with no number typed keeps the current board.
        s.key(key::Enter);
        record();
    });
    const std::vector<int> expected = {1, 2, 3, 3, 9, 9};
    EXPECT_EQ(boards, expected);
}

TEST_F(ScoreSheet, SemiModeAsksForTheNextBoard)
{
    bool boardEntry = false;
    int board = 0;
    int line = 0;
    runSheet([&](ui::Script& s) {
        s.key('S');
        s.type("42");
        s.key(key::Enter);
        s.key(key::Enter);
        s.key(key::Enter);
        at([&] { boardEntry = sheet().inBoardEntry(); });
        s.type("7");
        s.key(key::Enter);
        at([&] {
            board = sheet().currentBoard();
            line = sheet().currentLine();
        });
    });
    EXPECT_TRUE(boardEntry);
    EXPECT_EQ(board, 7);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(score(1, 3), 42);
    // The mode chosen with S must also reach the options, not just the open sheet.
    EXPECT_EQ(options::readText(options::field::scoreEntryMode), "S");
}

TEST_F(ScoreSheet, AutoModeGoesOnToTheNextBoardAndStopsOnTheLast)
{
    int boardAfterFirst = 0;
    int lastBoard = 0;
    int lastLine = 0;
    runSheet([&](ui::Script& s) {
        // Auto mode is in force without any key: the third Enter ends the board and board 2 opens.
        for (int line = 1; line <= 3; ++line) {
            s.type("42");
            s.key(key::Enter);
        }
        at([&] { boardAfterFirst = sheet().currentBoard(); });
        s.key(key::PageDown, 0);
        s.key('D');
        s.type("9");
        s.key(key::Enter);
        for (int line = 1; line <= 3; ++line) {
            s.type("11");
            s.key(key::Enter);
        }
        at([&] {
            lastBoard = sheet().currentBoard();
            lastLine = sheet().currentLine();
        });
    });
    EXPECT_EQ(boardAfterFirst, 2);
    EXPECT_EQ(lastBoard, 9);
    EXPECT_EQ(lastLine, 3);
    EXPECT_EQ(score(9, 3), 11);
}

TEST_F(ScoreSheet, ABlankOrUnknownEntryModeIsAuto)
{
    // The small letter counts as unknown too, and falls back to A like the others.
    for (const char* stored : {" ", "X", "a"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(options::writeText(options::field::scoreEntryMode, stored).ok());
        char mode = 0;
        int board = 0;
        runSheet([&](ui::Script& s) {
            for (int line = 1; line <= 3; ++line) {
                s.type("42");
                s.key(key::Enter);
            }
            at([&] {
                mode = sheet().entryMode();
                board = sheet().currentBoard();
            });
        });
        // The mode is checked by its letter and by its effect, the move to board 2 after three
        // lines.
        EXPECT_EQ(mode, 'A');
        EXPECT_EQ(board, 2);
        EXPECT_EQ(score(1, 1), 42);
        EXPECT_EQ(score(1, 3), 42);
    }
}

TEST_F(ScoreSheet, SeparateTopAndCorrectionRecodeTheLine)
{
    runSheet([](ui::Script& s) {
        s.type("42");
        s.key('T');
        s.key(key::Down);
        s.type("42");
        s.key(key::Enter);
        s.key(key::Up);
        s.key('C');
        // The two corrections are typed one after the other, North-South first and then East-West,
        // each ended by Enter.
        s.type("+3");
        s.key(key::Enter);
        s.type("-2");
        s.key(key::Enter);
    });
    EXPECT_EQ(score(1, 1), 6042);
    // N/S +3 and E/O -2 on 420 for North-South: code 1, 3 x 200 - 2.
    EXPECT_EQ(score(1, 2), 1042);
    EXPECT_EQ(correction(1, 2), 598);
}

TEST_F(ScoreSheet, CorrectionEntryIgnoresMovesAndAbandonsOnEchap)
{
    state::tablescores.scores(1, 1, 1) = 2042;
    // In the coding North-South x 200 + East-West, 1000 is +5 for North-South and nothing for
    // East-West.
    state::tablescores.scores(1, 1, 0) = 1000;
    int board = 0;
    runSheet([&](ui::Script& s) {
        s.key('C');
        s.key(key::Backspace);
        // PageDown must do nothing during a correction; otherwise the 5 would be typed on another
        // board.
        s.key(key::PageDown);
        s.type("5");
        at([&] { board = sheet().currentBoard(); });
    });
    EXPECT_EQ(board, 1);
    // The correction was never ended with Enter, so closing the sheet must leave both the score
    // and its correction as they were.
    EXPECT_EQ(score(1, 1), 2042);
    EXPECT_EQ(correction(1, 1), 1000);
}

TEST_F(ScoreSheet, LineLimitsMarkTheBoards)
{
    mitchell(6, 1); // 6 boards of 6 lines
    int lowLimitMark = 0;
    ui::Colour lowLimitCell = 0;
    ui::Colour highLimitCell = 0;
    auto cellColour = [](int board) {
        // Board b of the first row: its cell starts at x = 12 b - 3, y = 30.
        ui::Colour colour = 0;
        // The loop has no break, so if several boxes share the spot the last one drawn, the one on
        // top, gives the colour.
        for (const ui::BoxItem& box : sheet().displayList().boxes()) {
            if (box.filled && box.x1 == 12.0 * board - 3 && box.y1 == 30)
                colour = box.colour;
        }
        return colour;
    };
    runSheet([&](ui::Script& s) {
        // H on line 5, then a commit on line 6.
        for (int i = 0; i < 4; ++i)
            s.key(key::Down);
        s.key('H');
        s.key(key::Down);
        s.type("42");
        s.key(key::Enter);
        s.key(key::PageDown);
        at([&] {
            lowLimitMark = state::tablescores.donnesaisies(1);
            lowLimitCell = cellColour(1);
        });
        // B on line 5 of board 1, then a commit on line 4.
        s.key(key::PageUp);
        s.key(key::PageUp);
        s.key('B');
        s.key(key::Up);
        s.type("42");
        s.key(key::Enter);
        s.key(key::PageDown);
        at([&] { highLimitCell = cellColour(1); });
    });
    EXPECT_EQ(score(1, 6), 42);
    EXPECT_EQ(score(1, 4), 42);
    // The commit made under the first limit marks board 1 with 101 and paints it navy. After the
    // second limit and its commit the mark is 1 and the cell red, so the mark has to be copied in
    // between.
    EXPECT_EQ(lowLimitMark, 101);
    EXPECT_EQ(lowLimitCell, bleumarine);
    EXPECT_EQ(state::tablescores.donnesaisies(1), 1);
    EXPECT_EQ(highLimitCell, rouge);
    // The limits that remain are those in force after B was pressed.
    EXPECT_EQ(state::definitionsection.limhaute, 5);
    EXPECT_EQ(state::definitionsection.limbasse, 1);
}

TEST_F(ScoreSheet, SavesAtEveryChangeOfBoardAndOnLeaving)
{
    runSheet([&](ui::Script& s) {
        // Counting starts once the sheet is open, so saves made before that are left out.
        at([&] { m_saves = 0; });
        s.key(key::PageDown);
        s.key(key::PageDown);
    });
    // Two changes of board and one closing.
    EXPECT_EQ(m_saves, 3);
    EXPECT_EQ(sheet().exitKey(), saisiscore::Exit::Definition);
}

TEST_F(ScoreSheet, FailedSaveIsShownAndTheSheetStaysOpen)
{
    // The saver holds this flag by reference, so a later callback can make saving work again while
    // the sheet is open.
    bool failing = true;
    scoring::installSectionSaver([&] {
        return failing ? platform::Status(platform::Error{platform::Error::Code::WriteFailed, "RES: disque plein"})
                       : platform::Status::success();
    });
    bool openAfterEchap = false;
    std::size_t failuresAfterEchap = 0;
    runSheet([&](ui::Script& s) {
        s.type("42");
        s.key(key::Escape);
        at([&] {
            openAfterEchap = sheet().isLoaded();
            failuresAfterEchap = m_failures.size();
            // Saving must succeed from here on, or the sheet would refuse to close and the run
            // could not end.
            failing = false;
        });
    });
    EXPECT_TRUE(openAfterEchap);
    // At least one and not exactly one: the commit of 42 and the attempt to leave may each report
    // a failure.
    ASSERT_GE(failuresAfterEchap, 1u);
    EXPECT_NE(m_failures.back().find("RES: disque plein"), std::string::npos);
    // A failed save does not undo the entry; the score stays in the table.
    EXPECT_EQ(score(1, 1), 42);
    EXPECT_FALSE(sheet().isLoaded());
}

TEST_F(ScoreSheet, DrawsTheBoardAtVulnerabilityBoth)
{
    // Board 4 is vulnerable both ways.
    state::tablescores.scores(4, 1, 1) = 42;
    state::tablescores.scores(4, 2, 1) = -2042;
    state::tablescores.scores(4, 2, 0) = 600 - 0; // +3 for North-South, East-West unchanged
    // Marks board 4 as entered, which the grid colour checked at the end depends on.
    state::tablescores.donnesaisies(4) = 4;
    std::vector<ui::TextItem> texts;
    std::vector<ui::BoxItem> boxes;
    runSheet([&](ui::Script& s) {
        s.key('D');
        s.type("4");
        s.key(key::Enter);
        at([&] {
            // Copies are taken because the checks run after the sheet has closed.
            texts = sheet().displayList().texts();
            boxes = sheet().displayList().boxes();
            EXPECT_TRUE(ui::saveFormPng(sheet(), (m_folder / "sheet.png").string()).ok());
            // When SHEET_PNG is set, the picture is also copied to that path, replacing an older
            // one, so that it can be looked at after the run.
            const char* keep = std::getenv("SHEET_PNG");
            if (keep)
                std::filesystem::copy_file(m_folder / "sheet.png", keep,
                                           std::filesystem::copy_options::overwrite_existing);
        });
    });
    // Finds the last text drawn at an exact place, or null. Comparing doubles with == works here
    // because the coordinates are whole or half units, which a double holds exactly.
    auto textAt = [&](double x, double y) -> const ui::TextItem* {
        const ui::TextItem* found = nullptr;
        for (const ui::TextItem& text : texts) {
            if (text.x == x && text.y == y)
                found = &text;
        }
        return found;
    };
    const ui::TextItem* ns = textAt(212, 4.5);
    const ui::TextItem* eo = textAt(251, 4.5);
    ASSERT_TRUE(ns && eo);
    EXPECT_EQ(ns->text, "NS");
    EXPECT_EQ(ns->colour, rouge);
    EXPECT_EQ(eo->text, "EO");
    EXPECT_EQ(eo->colour, rouge);

    // Each line shows its position and the pairs the movement seated there,
    // right-aligned on two columns.
    std::vector<std::string> pairs;
    std::vector<std::string> expectedPairs;
    for (int line = 1; line <= 3; ++line) {
        // Lines are 9 units apart: 22.5, 31.5 and 40.5.
        const double y = 9.0 * (line - 1) + 22.5;
        const ui::TextItem* position = textAt(136.5, y);
        const ui::TextItem* north = textAt(159, y);
        const ui::TextItem* east = textAt(179, y);
        ASSERT_TRUE(position && north && east);
        pairs.push_back(position->text + "|" + north->text + "|" + east->text);
        expectedPairs.push_back(" " + std::to_string(line) + "| "
                                + std::to_string(state::tablerencontres.pairens(4, line)) + "| "
                                + std::to_string(state::tablerencontres.paireeo(4, line)));
    }
    EXPECT_EQ(pairs, expectedPairs);

    const ui::TextItem* first = textAt(210, 22.5);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "420");
    // The code 2 of -2042 does not show in the score: the East-West column reads plain 420 and the
    // correction stands in the North-South column of the same line.
    const ui::TextItem* second = textAt(253, 31.5);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, "420");
    const ui::TextItem* correctionText = textAt(210, 31.5);
    ASSERT_TRUE(correctionText);
    EXPECT_EQ(correctionText->text, "(+3,I)");
    EXPECT_EQ(correctionText->colour, rouge);

    // Grid: board 4 entered (navy), board 5 not (green).
    ui::Colour cell4 = 0;
    ui::Colour cell5 = 0;
    for (const ui::BoxItem& box : boxes) {
        // By x = 12 b - 3, board 4 starts at 45 and board 5 at 57.
        if (box.filled && box.y1 == 30 && box.x1 == 45)
            cell4 = box.colour;
        if (box.filled && box.y1 == 30 && box.x1 == 57)
            cell5 = box.colour;
    }
    EXPECT_EQ(cell4, bleumarine);
    EXPECT_EQ(cell5, vert);
}

TEST_F(ScoreSheet, SixtyBoardsFillSixRowsAndJumpsStop)
{
    mitchell(10, 6); // 60 boards
    int afterJump = 0;
    int gridCells = 0;
    runSheet([&](ui::Script& s) {
        // Four steps right lead from board 1 to 5. Each jump down adds 10: 15, 25, 35, 45, 55; the
        // sixth would give 65, past board 60, and must be ignored.
        for (int i = 0; i < 4; ++i)
            s.key(key::Right, ui::shift::Ctrl);
        for (int i = 0; i < 6; ++i)
            s.key(key::Down, ui::shift::Ctrl);
        at([&] {
            afterJump = sheet().currentBoard();
            for (const ui::BoxItem& box : sheet().displayList().boxes()) {
                // Only the cells of the board grid are filled squares of 9 by 9, so counting them
                // counts the boards drawn.
                const bool inGrid = box.filled && box.x2 - box.x1 == 9 && box.y2 - box.y1 == 9;
                gridCells += inGrid ? 1 : 0;
            }
        });
    });
    EXPECT_EQ(afterJump, 55);
    EXPECT_EQ(gridCells, 60);
}

TEST_F(ScoreSheet, KeypadAndBottomButtonsWorkWithTheMouse)
{
    // The keypad sits under the longest board: 3 lines put its top at 9 x 3 + 36.
    const double top = 63;
    bool keypadOption = false;
    state::tablescores.scores(1, 3, 1) = 11;
    runSheet([&](ui::Script& s) {
        s.key('K');
        at([&] { keypadOption = options::readText(options::field::numericKeypad) == "K"; });
        // The keys are 10 units apart in both directions, and the clicks aim at the middle of
        // each.
        s.click(205, top + 15); // 4
        s.click(215, top + 25); // 2
        s.click(215, top + 35); // E: Entree
        s.click(225, top + 35); // the point: 42 again, for East-West
        s.click(235, top + 35); // C: Backspace on line 3
        s.click(235, top + 15); // H: Up, which commits the cleared line
        // The bar at the bottom has its own fixed place and does not move with the keypad.
        s.click(160, 208);      // Definition(Echap) on the bottom bar
    });
    EXPECT_TRUE(keypadOption);
    EXPECT_EQ(score(1, 1), 42);
    EXPECT_EQ(score(1, 2), -42);
    EXPECT_EQ(score(1, 3), 0);
    EXPECT_EQ(sheet().exitKey(), saisiscore::Exit::Definition);

    // The right button acts as Echap.
    script().rightClick(100, 100);
    sheet().showModal();
    EXPECT_FALSE(sheet().isLoaded());
}

TEST_F(ScoreSheet, PositionsOfSuedAndPlayersOfIndividualEvents)
{
    struct Row
    {
        const char* name;
        const char* letter;
        int pairValue;
        std::vector<std::string> expected; // texts of line 1 of board 7, left to right
    };
    // Board 7 with 3 boards a round is played in round 3; an individual
    // event packs players 5 and 2 as 5 + 120 x 2 = 245.
    const Row rows[] = {
        {"Sued", "S", 12, {" 3", "12", "12"}},
        {"Individual", "I", 245, {" 1", " 5", ".", "2", " 5", ".", "2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::DefinitionSection& definition = state::definitionsection;
        definition.lettremouvement = row.letter;
        definition.donnesparposition = 3;
        for (int line = 1; line <= 3; ++line) {
            // Both sides get the same value, so the expected texts repeat after the position.
            state::tablerencontres.pairens(7, line) = row.pairValue;
            state::tablerencontres.paireeo(7, line) = row.pairValue;
        }
        std::vector<ui::TextItem> texts;
        runSheet([&](ui::Script& s) {
            s.key('D');
            s.type("7");
            s.key(key::Enter);
            at([&] { texts = sheet().displayList().texts(); });
        });
        std::vector<const ui::TextItem*> line1;
        for (const ui::TextItem& text : texts) {
            // The bounds on x leave out the board grid on the left and the score columns, which
            // start at 210.
            if (text.y == 22.5 && text.x > 125 && text.x < 200)
                line1.push_back(&text);
        }
        // Texts come in drawing order, so they are sorted by x to read the line from left to
        // right. The pointers stay valid because texts is not changed after this.
        std::sort(line1.begin(), line1.end(), [](auto* a, auto* b) { return a->x < b->x; });
        std::vector<std::string> shown;
        for (const ui::TextItem* text : line1)
            shown.push_back(text->text);
        EXPECT_EQ(shown, row.expected);
        // The letter is made a string first, since comparing two char pointers would compare
        // addresses.
        if (std::string(row.letter) == "I") {
            ASSERT_EQ(line1.size(), 7u);
            EXPECT_EQ(line1[2]->colour, vert);
            EXPECT_EQ(line1[2]->x, 156);
        }
    }
}

TEST_F(ScoreSheet, MoreThanTwentyRoundsDrawNothing)
{
    state::definitionsection.nbpositions = 21;
    // Starts at 1 so that a callback which never ran cannot pass for an empty drawing.
    std::size_t drawn = 1;
    runSheet([&](ui::Script&) { at([&] { drawn = sheet().displayList().size(); }); });
    EXPECT_EQ(drawn, 0u);
    EXPECT_EQ(sheet().exitKey(), saisiscore::Exit::Definition);
}

TEST_F(ScoreSheet, HelpReopensOnBoardOneAndF10WaitsForTheResultsMenu)
{
    int boardAfterHelp = 0;
    // The keys are queued by hand and the sheet opened through openScoreSheet, because leaving
    // with F10 and coming back from the help belong to that function's loop.
    script().key(key::PageDown);
    script().key(key::F1);
    at([&] { boardAfterHelp = sheet().currentBoard(); });
    script().key(key::F10);
    // No results menu is installed in this test, so F10 brings up a message that has to be
    // answered.
    script().press(ui::answer::Ok);
    scoring::openScoreSheet();
    EXPECT_EQ(boardAfterHelp, 1);
    EXPECT_EQ(sheet().exitKey(), saisiscore::Exit::Results);
    EXPECT_FALSE(sheet().isLoaded());
}

// The insertion cursor stands where the first digit will go, on line 1 of
// the board, from the moment the sheet shows: never in the top-left corner
// over the section's name.
TEST_F(ScoreSheet, CursorOpensOnLineOneOfTheBoard)
{
    struct Row
    {
        const char* name;
        std::vector<int> keys; // before the look
    };
    const Row rows[] = {
        {"Opened", {}},
        {"BackFromTheHelp", {key::PageDown, key::F1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts off the sheet, so a cursor label that is not found fails the checks.
        double left = -1;
        double top = -1;
        for (int code : row.keys) {
            script().key(code);
        }
        at([&] {
            for (const auto& control : sheet().controls()) {
                const auto* label = dynamic_cast<const ui::Label*>(control.get());
                // The cursor is a label whose caption is a single bar; the caption is the only way
                // to tell it from the other labels.
                if (label && label->caption() == "|") {
                    left = label->left();
                    top = label->top();
                }
            }
        });
        // Closes the sheet that openScoreSheet is about to open; this test does not go through
        // runSheet.
        script().key(key::Escape);
        scoring::openScoreSheet();
        // Line 1 of the North-South column: 9 units a line from 22, half a
        // unit up, at the column's left edge 210.
        EXPECT_EQ(left, 210);
        EXPECT_EQ(top, 21.5);
    }
}

TEST_F(ScoreSheet, PrintScreenSendsThePictureToThePrinter)
{
    // Must come before the key is pressed, so that the page stays in memory and nothing is sent to
    // a real printer.
    platform::print::printer().setOutputMemoryOnly();
    runSheet([](ui::Script& s) { s.key(key::PrintScreen); });
    const auto& document = platform::print::printer().lastDocument();
    ASSERT_EQ(document.size(), 1u);
    ASSERT_EQ(document[0].images.size(), 1u);
    EXPECT_GT(document[0].images[0].image.width, 0);
}

TEST_F(ScoreSheet, DefinitionScreenOpensTheSheetAndF10TheResultsMenu)
{
    entrees::entryPoints().saisiscore = scoring::openScoreSheet; // as the program fills it
    int resultsMenus = 0;
    // With a menu installed, F10 calls it instead of showing the message, and the count shows that
    // it was called once.
    entrees::entryPoints().menuresultats = [&] { ++resultsMenus; };
    bool shown = false;
    // The digits are not followed by Enter: leaving with F10 has to commit them.
    script().type("42");
    at([&] { shown = sheet().isVisible(); });
    script().key(key::F10);
    entrees::saisiscore();
    // The entry points are global and one of them refers to a local of this test, so they are
    // emptied before it ends.
    entrees::entryPoints() = {};
    EXPECT_TRUE(shown);
    EXPECT_EQ(resultsMenus, 1);
    EXPECT_EQ(score(1, 1), 42);
}

TEST_F(ScoreSheet, OptionKeysAreKeptInTheOptionsFile)
{
    runSheet([](ui::Script& s) {
        s.key('P');
        s.key('M');
        s.key('L');
    });
    EXPECT_EQ(options::readText(options::field::testpasses), "P");
    // The pass setting is kept in two places, the options and the section's storage, and P must
    // change both.
    EXPECT_EQ(state::sectionstorage.testpasses, "P");
    EXPECT_EQ(options::readText(options::field::scoreEntryMode), "M");
    // This M is the ruling style expected after L; it is a separate option from the entry mode
    // chosen with the M key.
    EXPECT_EQ(options::readText(options::field::rulingStyle), "M");
}

TEST_F(ScoreSheet, EveryLineOnWhichABoardIsPlayedIsTyped)
{
    // A board may be played on more lines than there are rounds: the set
    // the first and last tables share under a guéridon, or a Sued's set
    // played at every table.
    struct Row
    {
        const char* name;
        const char* letter;
        const char* relay;
        int pairs;
        int rounds;
        int board;
        int lines;
    };
    // In the Sued row the number of lines comes from the tables, 10 / 2 = 5, and not from the 3
    // rounds. In the others, boards of one movement differ in their number of lines: 8 for board 4
    // but 6 for board 8.
    const Row rows[] = {
        {"guéridon of 16 pairs over 7 rounds: set 4 played 8 times", " ", "G", 16, 7, 4, 8},
        {"guéridon, the set resting in the middle played 6 times", " ", "G", 16, 7, 8, 6},
        {"Sued of 10 pairs over 3 rounds: 5 tables", "S", " ", 10, 3, 2, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::DefinitionSection& definition = state::definitionsection;
        definition.lettremouvement = row.letter;
        definition.gueridon = row.relay;
        definition.nbpaires = row.pairs;
        definition.nbtables = row.pairs / 2;
        definition.nbeo = row.pairs / 2;
        definition.nbpositions = row.rounds;
        definition.donnesparposition = 1;
        // The movement is built from the definition, so all its fields must be set before this
        // call.
        ASSERT_TRUE(divers::mouvement().ok());
        state::tablescores.scores.redim(60, 255, 1);
        int shown = 0;
        runSheet([&](ui::Script& s) {
            s.key('D');
            s.type(std::to_string(row.board));
            s.key(key::Enter);
            at([&] { shown = sheet().linesOfCurrentBoard(); });
            for (int line = 1; line <= row.lines; ++line) {
                s.type(std::to_string(10 + line));
                s.key(key::Enter);
            }
        });
        EXPECT_EQ(shown, row.lines);
        for (int line = 1; line <= row.lines; ++line)
            EXPECT_EQ(score(row.board, line), 10 + line) << "line " << line;
        // Auto mode went on to the next board after the last line.
        EXPECT_EQ(score(row.board + 1, 1), 0);
    }
}
