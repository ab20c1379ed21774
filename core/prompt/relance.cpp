#include "core/prompt/relance.h"

#include "core/prompt/screenstate.h"
#include "core/prompt/toiledefond.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/screen.h"

#include <cmath>

relance::relance()
    : Form("relance")
{
}

TileBounds tileBounds(int screenWidthTwips, int screenHeightTwips, double echellebase)
{
    using platform::basic::cint;
    TileBounds bounds;
    bounds.width = cint(screenWidthTwips / 25.0);
    bounds.height = cint(screenHeightTwips / 23.0);
    bounds.left = cint(screenWidthTwips - 450 * echellebase);
    bounds.top = cint(50 * echellebase);
    return bounds;
}

void relance::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    const TileBounds bounds
        = tileBounds(platform::ui::screenWidthTwips(), platform::ui::screenHeightTwips(), ecran.echellebase);
    setBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    // Drawn in twips, as the tile's heart is placed.
    setScale(bounds.width, bounds.height);
    setFontName("news");
    setForeColor(ecran.rouge);
    setBackColor(ecran.jaune);
    setFontSize(ecran.taillespolice(22));
    // Code 3 of the font is a heart.
    printAt(70, -120 * ecran.echellebase, platform::basic::chr(3));
}

void relance::Form_MouseDown(int, int, double, double)
{
    unload();
    toiledefondForm().show();
}

void relance::Form_KeyPress(int&)
{
    unload();
    platform::ui::beep();
}

relance& relanceForm()
{
    static relance form;
    return form;
}
