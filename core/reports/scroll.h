#pragma once

#include "core/reports/viewerpages.h"

#include "platform/ui/form.h"

#include <memory>
#include <string>
#include <vector>

// The scrolling viewer: shows the spool (or a help rubric) 35 lines at a
// time in a fixed-pitch font, white on dark green, and moves through it with
// the page and arrow keys or the wheel. F9 opens the file with the desktop's
// text program; Esc or the right button leaves.
class scroll : public platform::ui::Form
{
public:
    scroll();

    // Draws the next page (the step of the last movement key applied).
    void scrollr();

    // The line numbers of the page on screen (1 = the first line shown in
    // the file; for help, the first line of the rubric texts).
    const std::vector<int>& shownLines() const { return m_shown; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseWheel(int Direction) override;

private:
    void act(divers::ViewerAction action);
    void openWithTextProgram();
    void drawLine(const std::string& line, double y);
    // Shrinks the font, when need be, so that lines of that many columns fit
    // inside the frame, and centres them.
    void fitColumns(int columns);

    std::unique_ptr<divers::ViewerPages> m_pages;
    std::vector<int> m_shown;
    bool m_help = false;
    bool m_oem = true;
    double m_left = 0;
    double m_baseSize = 0;
    double m_headingSize = 0;
};

// The default instance of the viewer.
scroll& scrollForm();

namespace divers {

// Opens a file of the data folder with the desktop's program for text (the
// file given as an argument of its own); a failure is told.
void openInTextProgram(const std::string& name);

} // namespace divers
