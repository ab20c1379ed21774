#pragma once

#include <string>

// Values the main menu resets or sets before it opens a screen and that the
// screens above the shell (the date chooser, the results menu, the
// registration sheet) read or write: their one home is here, the lowest
// library that uses them.
namespace state {

struct TournoiProvisoire
{
    std::string
        modedate; // "nouvdate" ("vieldate") while the date chooser moves a tournament's date; its title follows it
    int verifdejainscrit
        = 0; // 1 while the registration sheet is open: a player picked from a list is checked for a duplicate
    int sectioninscription = 1;
};

extern TournoiProvisoire tournoi;

} // namespace state
