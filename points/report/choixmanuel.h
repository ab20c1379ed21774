#pragma once

#include "platform/ui/form.h"

#include <string>
#include <vector>

// Most tournaments a report can cover by hand, one a column.
inline constexpr int mostPicks = 14;

// The manual choice of a report's tournaments: the afternoon (or evening)
// tournaments recorded since the report's first one, in date order, fifty a
// screen in two columns; the space bar or a click picks and unpicks, F10 or
// Echap (or the right button) hands the picks to the report in list order.
class choixmanuel : public platform::ui::Form
{
public:
    choixmanuel();

    int picks() const { return m_nbcoches; }
    bool picked(int entry) const;

    // Clamps the first entry shown and draws the list.
    void mscroll();

protected:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseWheel(int Direction) override;

private:
    // Draws entry `entry` on row `row` (1 to 50).
    void Form_Paint(int entry, int row);
    void toggle();
    void finish();

    std::vector<int> m_coches; // 0..nbtournoischoix: 1 when picked
    int m_nbcoches = 0;
    int m_decalageclic = 0; // rows below the first shown of the last click
};

choixmanuel& choixmanuelForm();

namespace gestionpoints {

// Where the list's entry of a row is drawn: rows 1 to 25 in the first
// column, 26 to 50 in the second, in form units.
struct ChoiceRow
{
    double x = 0;
    double y = 0;
};
ChoiceRow choiceRowAt(int row);

// The row offset (0 to 49) a click at (X, Y) of the form falls on; -1
// above the first row or below the last of a column.
int clickedRowOffset(double X, double Y);

// Orders the candidates (labels as yyyymmdd keys, with their slots) by date.
void sortCandidates(std::vector<std::string>& keys, std::vector<int>& slots);

} // namespace gestionpoints
