#pragma once

#include <string>
#include <vector>

// The position menu of a movement "S", on the prompt screen: line 1
// computes one round, line 2 the rounds from the first up to one; "E" or
// Entree shows the ranking of those boards, "I" prints it, Echap goes back
// to the results menu.
namespace calcul {

// Runs the position menu until the results are shown or Echap; the results
// menu (the caller) then shows itself again. `mergeFindings` are what the
// load of the sections found (principal::Computed), asked of the director
// with the chosen rounds' own before anything is printed.
void calculposition(const std::vector<std::string>& mergeFindings);

} // namespace calcul
