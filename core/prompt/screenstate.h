#pragma once

#include "platform/basic/arrays.h"

#include <cstdint>

// The screen's size, the display scale every screen sizes its fonts from, and
// the colours the screens share. The start-up sets them from the screen's
// width; the members keep the names every screen uses.
namespace state {

// A colour as the screens write it: 0xBBGGRR (blue in the high byte).
using Couleur = std::uint32_t;

struct ScreenState
{
    ScreenState();

    int largeurecran = 9600; // screen width in twips
    int hauteurecran = 7200; // screen height in twips
    double echellebase = 1;  // largeurecran / 9600: 1 on a 640-pixel screen
    double echelle = 1;      // drawing zoom; screens that print themselves change it and set it back
    platform::basic::Array1<double> taillespolice; // font sizes 1 to 30: i x echellebase points

    Couleur noir = 0x000000;
    Couleur blanc = 0xFFFFFF;
    Couleur grisclair = 0xE0E0E0;
    Couleur jaunepale = 0xC0FFFF;
    Couleur vertpale = 0xC0FFC0;
    Couleur bleumarine = 0x800000;
    Couleur bleu = 0xFF0000;
    Couleur bleuclair = 0xFF0000; // palette colour 9
    Couleur vert = 0x00FF00;
    Couleur vertfonce = 0x008000; // palette colour 2
    Couleur rouge = 0x0000FF;
    Couleur jaune = 0x00FFFF; // palette colour 14
    Couleur orange = 0x0080FF;
};

// The screen state of a screen of the given size in twips: the display scale
// is the width / 9600, font size i is i times that scale (entry 0 stays 0),
// the colours are the program's thirteen.
ScreenState screenStateFor(int widthTwips, int heightTwips);

// Sets the shared screen state from the screen's size in twips; the start-up
// calls it once the screen is measured.
void setScreenSize(int widthTwips, int heightTwips);

// The screen's scale, fonts and colours, under the name the screens use.
extern ScreenState ecran;

} // namespace state
