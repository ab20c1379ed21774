#pragma once

#include <string_view>

// The general options screen: the club's name and headings, the prices, the
// Minitel code, the results layout and the connection presets, each stored
// in the options file as soon as it is typed; the backup of the club files to
// the removable drive (shell/options/floppybackup.h); the editor of the
// television's messages.
namespace divers {

// Runs the options screen. Echap or F10 closes every file and runs the
// start-up again, which reads every setting afresh and shows the welcome
// screen; a backup ends the screen too, and the main menu comes back.
void optionsgenerales();

// The member price as the screen shows it: 0 below 0.05 and when the price
// written as text (" 12.3456", a single's digits) takes 7 characters or more.
double shownMemberPrice(double price);

// Whether a Minitel code may be stored: letters A to Z (either case) and
// digits only; an empty code is one.
bool isMinitelCode(std::string_view code);

} // namespace divers
