#pragma once

#include "platform/ui/form.h"

#include <array>
#include <functional>

namespace platform::ui {
class Label;
class Timer;
} // namespace platform::ui

// The game clock "Minuteur de partie": a black full screen with the time left
// in the round as four large digits MM SS, counting down one second a second
// from 7 minutes per board of the round, and sounding the alert each time a
// board's share of the round has gone by. Alt+H restarts it, "+" and "-"
// change the round time by a minute, Echap closes it.
class horloge : public platform::ui::Form
{
public:
    horloge();

    // Draws the digit of the current position from its last value.
    void cadran();

    // Test observer, read by the tests only: timer ticks since the last
    // restart (1 right after it).
    int tickCount() const { return ticks; }

    // The audible alert sounded n times; a test may listen instead.
    using Alert = std::function<void(int n)>;
    static void setAlert(Alert alert);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Timerh_Timer();
    // Draws the face: the separators, the round time and the digits that
    // changed since they were last drawn.
    void Form_Paint();

private:
    void restart();
    void stepCountdown();
    void drawSegment(char segment);
    void sizeLabelToCaption(platform::ui::Label& label);

    double maximum = 0;
    double remaining = 0;
    int etat = 0; // 0 counting down; 1 to 9 the restart sequence
    int ticks = 0;
    std::array<long long, 5> chiffresprecedents{}; // digit last drawn at positions 1 to 4
    int position = 0;
    double originex = 0;
    double originey = 0;
    platform::ui::Label* nbm = nullptr;
    platform::ui::Label* info = nullptr;
    platform::ui::Timer* Timerh = nullptr;
};

horloge& horlogeForm();
