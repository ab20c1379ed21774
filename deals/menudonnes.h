#pragma once

#include "deals/dealstate.h"

#include <string>
#include <vector>

// The deal generator screen: the dealing settings, the print range and
// format, and the line that views or prints the set, on the prompt screen.
namespace geneimpridonne {

// The screen, until Echap. F10 deals a new set; line 8 views the set ("E")
// or prints it ("I"), dealing first when the settings shown are not those
// the set in memory was dealt with, on this visit or an earlier one. Every
// answer on a setting line is written to the options file at once.
void menudonnes();

// The fifteen prompt strings of the screen, each followed by its value.
std::vector<std::string> generatorPrompts(const state::ParametresDonnes& p, const state::ImpressionDonnes& print);

} // namespace geneimpridonne
