#pragma once

#include "platform/ui/form.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {
class Timer;
} // namespace platform::ui

// The ranking on the club-room television: the ranking lines of the last
// results printout, read back from the spool, scrolling by themselves in
// large type, North-South pairs in yellow and the others in white. P scrolls
// one line every 1.5 seconds, C continuously; Esc or a right click closes.
class scrolltv : public platform::ui::Form
{
public:
    scrolltv();

    int records() const { return nbenregistrements; }
    double step() const { return pasdefilement; }
    int interval() const;
    // The records of the last drawing, in the order drawn (1-based).
    const std::vector<int>& lastDrawing() const { return m_lastDrawing; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Timer1_Timer();

private:
    void affichlignes();

    int nbenregistrements = 0;
    int premierenregistrement = 1;
    double decalagedefilement = 0;
    double pasdefilement = 20;
    std::vector<std::string> m_records;
    std::vector<int> m_lastDrawing;
    platform::ui::Timer* Timer1 = nullptr;
};

// The one television results screen of the program.
scrolltv& scrolltvForm();

namespace principal {

// Shows the ranking just written to the spool on the television, until it
// is closed.
void scrolltv();

// Bytes of a record of the television's work file "affic".
inline constexpr int tvRecordBytes = 43;

// The record of a ranking line of the spool, its fields read through the
// ranking line's layout (principal::readRankingLine): the direction, the
// rank in 2 and a degree sign, the result whole and right-aligned in 7, the
// first 12 characters of each name after a blank (for an individual event
// his block's club number and the first 14 characters of his name, then 5
// blanks), a blank and the expert points in 3; blank-padded to 43.
std::string tvRecord(std::string_view rankingLine, bool individual);

// The records of the ranking lines of a spool (principal::isRankingLine).
std::vector<std::string> tvRecords(std::string_view spool, bool individual);

// Where the scrolling stands: the record before the first one drawn and the
// text's offset upward, in drawing units.
struct ScrollPosition
{
    int nbenregistrements = 0;
    int premierenregistrement = 1;
    double decalagedefilement = 0;
};

// One drawing: once the offset has passed 17 units it starts again from 0
// and the list moves up one record. Returns every record in the order drawn
// from the top, in circular order after premierenregistrement.
std::vector<int> scrollDrawing(ScrollPosition& position);

} // namespace principal
