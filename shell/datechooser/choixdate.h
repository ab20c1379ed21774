#pragma once

#include "platform/ui/form.h"

#include <string>

namespace platform::ui {
class DatePicker;
class Label;
class Timer;
} // namespace platform::ui

// The date chooser: a small window in front of the calling screen where the
// director picks a tournament date in a date field and the afternoon (A) or
// evening (S) session of that day; it opens on the session of the slot it
// finds in numseance. Every repaint leaves the date in
// dateseance and its slot in numseance (mois, annee and posseance as
// calculdate leaves them); F10, Entree, a right click or a left click outside
// the A and S boxes close it on that choice. Echap closes it with the date and
// slot it found and sets dateabandonnee, so that the caller writes nothing.
class choixdate : public platform::ui::Form
{
public:
    choixdate();

    // The title the date mode gives the window.
    static std::string titleFor(const std::string& modedate);

protected:
    void Form_Load() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseMove(int Button, int Shift, double X, double Y) override;
    // Takes the picked date and slot into the shared state and draws the
    // window again.
    void Form_Paint();

private:
    void dtp_KeyDown(int& KeyCode, int Shift);
    void dtp_Change();
    void Timerd_Timer();
    void close(bool abandon);

    struct Before
    {
        std::string dateseance;
        int numseance = 0;
        int mois = 0;
        int annee = 0;
        int posseance = 0;
    };

    std::string title;
    int soir = 0;   // 1 for the evening session
    int survol = 0; // 1 while the pointer is over the A or the S box
    Before before;
    platform::ui::DatePicker* dtp = nullptr;
    platform::ui::Label* jr = nullptr;
    platform::ui::Timer* Timerd = nullptr;
};

choixdate& choixdateForm();

namespace gestionpoints {

// Shows the date chooser modally.
void montrechoixdate();

} // namespace gestionpoints
