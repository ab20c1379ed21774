#pragma once

#include "platform/ui/form.h"

#include <array>
#include <string>

namespace platform::ui {
class Label;
} // namespace platform::ui

// The club-room television's message screen: eight lines of announcements
// in large type, centred, white on navy inside a red frame. Esc or a right
// click on a line closes it.
class messagetv : public platform::ui::Form
{
public:
    messagetv();

    // Draws the frame and puts the eight answers of the message editor
    // (state::echangeprompt.valeurs 1 to 8, trimmed) on the lines.
    void affich();

    const platform::ui::Label* line(int i) const { return tv.at(static_cast<std::size_t>(i)); }

protected:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void tv_MouseDown(int Button);

    std::array<platform::ui::Label*, 9> tv{}; // lines 1 to 8
};

// The one message screen of the program.
messagetv& messagetvForm();

namespace divers {

// The editor of the television's eight message lines: Echap leaves with
// nothing stored; Entree on "AFFICHAGE" or F10 stores the eight lines (23
// characters each) in the options file and shows them on the message screen.
void messagestv();

// Lines of the television's messages and their width in characters.
inline constexpr int tvLines = 8;
inline constexpr int tvLineWidth = 23;

} // namespace divers
