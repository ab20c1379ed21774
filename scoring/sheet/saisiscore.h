#pragma once

#include "scoring/sheet/scoreentry.h"

#include "platform/basic/result.h"
#include "platform/ui/form.h"

#include <array>
#include <functional>
#include <string>

namespace platform::ui {
class Button;
class Label;
class Timer;
} // namespace platform::ui

// The score entry sheet: one board at a time, a line per table that played
// it, the two score columns, the grid of the section's boards coloured by
// what was entered, the options panel and the keypad for the mouse. The
// director types each line's score; it is checked against the legal scores
// of the board's vulnerability and the section is saved at every commit, at
// every change of board, on Echap and on F10.
//
// A typed score reaches the score array only through a commit on its own
// line; leaving the line any other way shows the stored score again.
class saisiscore : public platform::ui::Form
{
public:
    saisiscore();

    // How the sheet was left.
    enum class Exit
    {
        None,
        Definition, // Echap: back to the definition screen
        Results,    // F10: on to the results menu
        Help,       // F1: the help, then the sheet again
    };
    Exit exitKey() const { return m_exit; }

    // The sheet's drawing procedures.
    void initfeuille();
    void cadrage();
    void posresu();
    void changementdonne();
    void lecdon();
    void donnesaisi(int board);
    void curseurdonne();
    void curseurscore();
    void Timer1_Timer();
    void info();
    void sourisklavier();
    void corrige();
    // Commits the typed score of the current line for a key; false when the
    // director chose to retype a refused score.
    bool ecridon(scoring::CommitKey key);
    // Applies the correction texts (or the separate top) to the current line.
    void entrecor();

    // Test observers: what the sheet shows, read by the tests only.
    int currentBoard() const { return m_board; }
    int currentLine() const { return m_line; }
    int columnSign() const { return m_sign; }
    int linesOfCurrentBoard() const { return m_lines; }
    const std::string& typedText() const { return m_typed; }
    bool inBoardEntry() const { return m_boardEntry; }
    char entryMode() const { return m_mode; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;

private:
    // Keys.
    void keyAction(int keyCode);
    void correctionKeyPress(int ascii);
    void endBoardEntry();
    void startBoardEntry();
    void jumpBoards(int keyCode);
    void moveOn();
    void lineUp();
    void leave(Exit exit);
    void startCorrection();
    void separateTop();
    void setLimits(int limhaute, int limbasse);
    void setEntryMode(char mode);
    void toggleKeypad();
    void cycleRuling();
    void toggleTestPasses();
    void writeOption(int which, const std::string& value);
    void replayKey(int keyCode, int ascii);
    bool inKeypad(double x, double y) const;

    // The line being typed on, and leaving it.
    bool typedOnLine() const;
    void startTyping();
    void dropTyping();
    void afterEvent();

    // Moves and board selection.
    void selectBoard(int board, int line);
    void clampLine();

    // Drawing.
    void drawLineArea();
    void drawLineLabels();
    void drawRuling();
    void drawScoreLine(int line);
    void drawTypedLine();
    void drawBoardNumber();
    void drawBoardField();
    void eraseGridFrame();
    void redrawAll();
    double fontSize(double n) const;
    // The most lines of a board of the section, and the keypad's top.
    int mostLines() const;
    double keypadTop() const;

    // The sheet's state while it is open.
    int m_board = 1;
    int m_previousBoard = 1;
    int m_line = 1;
    int m_sign = 1;
    std::string m_typed;
    std::string m_lastTyped;
    bool m_typedFlag = false;
    bool m_restart = false;
    int m_lastKey = 0;
    bool m_correction = false;
    int m_correctionStep = 0;
    std::string m_nsText;
    std::string m_eoText;
    int m_code = 0;
    bool m_boardEntry = false;
    char m_mode = 'A';
    std::string m_keypad = " ";
    std::string m_ruling = "O";
    std::string m_testpasses = " ";
    int m_lines = 0;
    std::array<int, 23> m_digits{};
    bool m_blink = false;
    bool m_blank = false;
    double m_cursorX = 210;
    double m_cursorY = 22;
    std::array<double, 4> m_rules{};
    double m_boardFieldX = 104;
    Exit m_exit = Exit::None;

    // Typing on a line: where it started and the repeat flag before it.
    bool m_typing = false;
    scoring::SheetPosition m_typingAt;
    bool m_typedFlagBefore = false;

    platform::ui::Label* m_cursor = nullptr;
    platform::ui::Button* m_definitionButton = nullptr;
    platform::ui::Button* m_resultsButton = nullptr;
    platform::ui::Timer* m_timer = nullptr;
};

// The sheet's one instance.
saisiscore& saisiscoreForm();

namespace scoring {

// The save of the section the sheet makes at every commit and change of
// board, on Echap and on F10: lesfichiers::sauvetournoi, unless a test installs a fake
// (nullptr puts the section saver back).
using SectionSaver = std::function<platform::Status()>;
void installSectionSaver(SectionSaver saver);

// What saving the section came to.
enum class SaveOutcome
{
    Saved,
    // Refused, the stored cell kept: the save would have written fewer boards
    // or lines than the cell holds typed scores for (a movement that read
    // fewer boards than were saved). The sheet may close then.
    KeptStored,
    Failed,
};

// Saves the section; a failure or a refusal is shown to the director at
// once.
SaveOutcome saveSection();

// Forgets the shape last saved, so that the next save checks the stored cell
// again: the sheet calls it as it opens.
void forgetSavedShape();

// Opens the sheet from board 1 and follows the way it was left: F1 shows
// the help and opens it again; F10 opens the results menu; Echap returns to
// the caller (the definition screen).
void openScoreSheet();

} // namespace scoring
