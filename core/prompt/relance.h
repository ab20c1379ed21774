#pragma once

#include "platform/ui/form.h"

// The small tile the prompt screen shrinks to: it waits in the top right
// corner of the screen, and a click on it brings the program back.
class relance : public platform::ui::Form
{
public:
    relance();

protected:
    void Form_Load() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_KeyPress(int& KeyAscii) override;
};

// The tile's place and size on the screen, in twips.
struct TileBounds
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A twenty-fifth of the screen's width by a twenty-third of its height,
// 450 x echellebase twips in from the right edge and 50 x echellebase down.
TileBounds tileBounds(int screenWidthTwips, int screenHeightTwips, double echellebase);

relance& relanceForm();
