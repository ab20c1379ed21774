#pragma once

#include "platform/basic/result.h"

#include <string>

// The results menu: the hub of a session's results, on the prompt screen.
// The director chooses the sections to merge, the ranking mode and the
// handicap, computes and shows or prints the ranking, enters scores, moves
// a section to another date and sends the results.
namespace principal {

// Runs the results menu until Echap, which hands back to the definition
// screen (the caller). Entering scores hands over to the score sheet, which
// comes back here on F10 by itself: the menu then ends too.
void menuresultats();

} // namespace principal
