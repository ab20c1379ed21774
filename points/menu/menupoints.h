#pragma once

#include "points/accumulation/expertcell.h"

#include <string>

// The expert points menu "GESTION DES POINTS D'EXPERT": the federation
// report, the correction of a recorded tournament, moving or deleting one,
// the gift tickets, the permanent ranking and the transfer of a player's
// points to another.
namespace gestionpoints {

// The offset from the calendar year to the first year of the bridge season
// for a month 1 to 12: -1 from January to July, 0 from August.
int seasonOffset(int month);

// The tournament held by a cell of a slot's expert-points file (cell
// position 1..480 of a row), read from the file; nothing when the file or
// the tournament is missing.
StoredCell storedCellAt(int slot, int position);

// Shows the menu until Echap, which leaves to the main menu on its points
// line. Reads ligneprompt as the line to start on.
void menupoints();

// Moves a recorded tournament from the cell of one date and half-day to
// another's.
void modifdate();

// Gives every point recorded for one club player to another, optionally
// deleting the first.
void reportpoints();

} // namespace gestionpoints
