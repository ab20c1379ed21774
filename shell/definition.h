#pragma once

// The tournament definition screen: the director defines each section of
// the session (pairs, rounds, boards per round, movement, relay, East-West
// mode, marathon round, Patton option) on the prompt screen; F10 checks it,
// builds and saves the movement and opens the score sheet; Entree on line 2
// opens the results menu; Echap goes back to the main menu.
#include <string>

namespace principal {

// The "nT" preset as the boxes name it when it is cut or cannot begin:
// "LA CREATION DES SECTIONS 1 A 3 DE LA SEANCE DU 12/03/2024" ("LA
// CREATION DE LA SECTION 1 ..." for one).
std::string presetOperation(int count);

// The screen: returns when the director leaves it with Echap.
void definition();

} // namespace principal
