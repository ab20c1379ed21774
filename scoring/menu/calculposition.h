#pragma once

// The position menu of a movement "S", on the prompt screen: line 1
// computes one round, line 2 the rounds from the first up to one; "E" or
// Entree shows the ranking of those boards, "I" prints it, Echap goes back
// to the results menu.
namespace calcul {

// Runs the position menu until the results are shown or Echap; the results
// menu (the caller) then shows itself again.
void calculposition();

} // namespace calcul
