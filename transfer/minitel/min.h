#pragma once

#include "transfer/automata/dialogue.h"
#include "transfer/minitel/ecranminitel.h"
#include "transfer/minitel/ligne.h"
#include "transfer/minitel/videotexpainter.h"

#include "platform/basic/result.h"
#include "platform/ui/form.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace platform::ui {
class Button;
class Label;
class Timer;
} // namespace platform::ui

// The Minitel terminal "min": the Videotex screen the service sends on the
// left, the legend of the Minitel keys on the right. The director uses the
// service with the PC's keys and mouse, copies screens to "copecran" and
// prints the copies; End ends the session, and Esc or End then closes the
// window. The class keeps the form's own name, which the program opens it
// by; it has nothing to do with std::min.
class min : public platform::ui::Form
{
public:
    min();

    // Frame and legend; on a new page the connection notice goes.
    void cdeminitel();
    // Appends the screen's characters 32..122 to "copecran", row by row.
    void copyecran();
    // Prints the copies with a 20-space margin, then empties "copecran".
    platform::Status imprim();

    // Takes what the line received and shows it; the window's timer calls
    // it every 50 ms (tests call it with a wait).
    int lire(int waitMs = 0);

    minitel::Ligne& ligne() { return *m_ligne; }
    const minitel::ecranminitel& ecran() const { return m_ecran; }
    bool sessionTerminee() const { return m_sessionterminee == 1; }
    bool cursorMarkShown() const;

    // The legend's texts, from 1.
    static const std::array<const char*, 13>& legende();
    // The legend row of a press at Y (window units): 1 to 12.
    static int legendRow(double y);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;

private:
    class View;

    // The screen copies: their file number and name.
    static constexpr int fileCopie = 18;
    static constexpr const char* copecran = "copecran";

    void openLine();
    void runKey(int keyCode);
    void endSession();
    void leave();
    void lineFailed();
    void tellAndLeave(const char* message);
    void blink();
    void highlight(int row);
    void recordAndDecode(std::string_view bytes);
    // The automaton of an automatic mode (results transfer, SMS) or of the
    // direct login, made before the line opens; false when it cannot be.
    bool startAutomaton();
    void runAutomaton();
    // What an automaton asked to end, done once the line has handed over.
    void endAutomaton();
    void showProgress(const std::string& text);
    std::vector<std::string> readCopies();
    void printStatement();

    minitel::ecranminitel m_ecran;
    std::unique_ptr<minitel::Ligne> m_ligne;
    std::unique_ptr<View> m_view;
    std::unique_ptr<minitel::VideotexPainter> m_painter;
    std::array<platform::ui::Button*, 13> m_cdmini{};
    platform::ui::Label* m_t1 = nullptr;
    platform::ui::Label* m_attente = nullptr;
    platform::ui::Timer* m_timer2 = nullptr;
    platform::ui::Timer* m_lecture = nullptr;
    int m_sessionterminee = 0;
    int m_curseurcache = 0;
    int m_phase = 0;
    std::int64_t m_derniereReception = 0; // monotonic ms of the last received data
    int m_premiertrace = 1;
    std::int64_t m_enrePosition = 1; // next byte of "ENRE5"
    std::unique_ptr<minitel::automata::Automaton> m_automaton;
    std::unique_ptr<minitel::automata::FunctionLine> m_dialogueLine;
    std::unique_ptr<minitel::automata::DialogueRunner> m_runner;
    bool m_automatonEnded = false;
    std::string m_automatonMessage;
    platform::ui::Timer* m_timerf = nullptr; // the royalty statement's delay
};

min& minForm();

namespace minitel {

// The other key strings of the Minitel (ENVOI, SOMMAIRE and SUITE are with
// the dialogues): DC3 and a letter.
inline constexpr const char* retour = "\x13"
                                      "B";
inline constexpr const char* annulation = "\x13"
                                          "E";
inline constexpr const char* correction = "\x13"
                                          "G";
inline constexpr const char* guide = "\x13"
                                     "D";

// The text of a line failure.
std::string lineFailureText();

// Shows the terminal for state::minitel.numerominitel until it closes.
void showTerminal();

} // namespace minitel
