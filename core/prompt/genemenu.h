#pragma once

#include "core/prompt/prompttable.h"

#include "platform/basic/arrays.h"
#include "platform/ui/form.h"

#include <string>

namespace platform::ui {
class Label;
class Timer;
} // namespace platform::ui

// The prompt screen: every question of the program is asked here. It shows
// the prompt table of the shared exchange (state::echangeprompt) as labelled
// lines with answer boxes, edits the answers within their lengths, and hands
// control back to the calling screen after every character key with the key,
// the line and the answer. It never checks an answer itself.
class genemenu : public platform::ui::Form
{
public:
    genemenu();

    // Parses the shared prompt table into the labels, lengths and answers,
    // then empties it.
    void cotemenu();
    // Computes the layout and draws the frame, panel, title and help line.
    void cadretiqu();
    // Draws the prompt lines: all of them at the first draw, then those
    // from the previous highlighted line to the new one.
    void charge();
    // Draws the empty answer box of line k.
    void caselx(int k);
    // Draws the answer of line ligneprompt again.
    void printlx();
    // The two coloured labels of the tournament definition screen.
    void affichdefi(platform::ui::Colour textColour);
    void affichdefi2(platform::ui::Colour textColour);

    // What the screen shows, for the screens and tests that place things on it.
    const divers::PromptLayout& layout() const { return m_layout; }
    int currentLine() const { return lignecourante; }
    int insertionOffset() const { return decalagecurseur; }
    const platform::ui::Label* cursor() const { return curs; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_DblClick() override;
    void Timer1_Timer();

private:
    void drawLine(int k);
    void drawAnswer(int k);
    void printColoured(std::string_view text, platform::ui::Colour colour);
    void showPairCountRelay();
    void keepInsertionPointIn(const std::string& answer);
    void minimise();
    bool leavesOnKey(int KeyCode);

    // The table last parsed: kept until the next new table, so that the
    // screen loaded again without one shows it again.
    int nblignes = 0;
    int largeurlibelle = 0;
    int longueurmax = 0;
    std::string m_titre;
    std::string m_lignebas;
    platform::basic::Array1<int> m_masques{30}; // the lines drawn as asterisks
    // Per-load state, set afresh by Form_Load.
    int lignecourante = 0;
    int ligneprecedente = 0;
    int dessinfait = 0;
    int arrivee = 0;
    int decalagecurseur = 0;
    divers::PromptLayout m_layout;
    // Measured width of one character of each line's answer (0 until the
    // answer was drawn non-empty): the cursor is placed with it.
    platform::basic::Array1<double> m_largeurs;
    platform::ui::Label* curs = nullptr;
    platform::ui::Timer* Timer1 = nullptr;
    bool m_swallowPress = false;
};

// The program's one prompt screen.
genemenu& genemenuForm();

namespace divers {

// Shows the prompt screen until the next key that returns to the caller. A
// new table in `prompts` reloads the screen first; with `prompts`(1) empty
// the screen comes back with the table it last showed: as it was left when it
// was only hidden, or drawn afresh with the current answers on the line of
// `ligneprompt` after a key that unloaded it (F10).
void menu();

// Has the help list show its titles on the prompt screen (Ctrl+I there
// prints the whole help file). The start-up calls it.
void usePromptScreenForHelp();

} // namespace divers
