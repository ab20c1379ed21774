#pragma once

#include "core/session/sectionstate.h"
#include "shell/movements/movementbuilder.h"

#include <string>

// Helpers shared by the movement tests: a definition in a few words, and
// views of a built movement written the way club directors read them.
namespace movementtesting {

// A section definition: letter, North-South and East-West counts, rounds,
// boards per round; nbpaires is their sum.
state::DefinitionSection section(const std::string& letter, int nbtables, int nbeo, int rounds, int perSet = 1);

// Builds with the built-in lists, first section.
movements::Movement build(const state::DefinitionSection& definition, int decalageligne = 0);

// The lines of a board, "ns-ew" separated by ", ", as finally stored
// (offset included), up to its last non-empty line.
std::string boardLines(const movements::Movement& movement, int board);

// Number of non-empty lines of a board.
int lineCount(const movements::Movement& movement, int board);

// For one round of a movement whose North-South pairs stay at their table:
// "set:ew" for tables 1, 2, ... in order, separated by blanks.
std::string roundAtTables(const movements::Movement& movement, int round, int perSet = 1);

// Individual events: what table t's North player plays, round by round,
// "set:N S E W" separated by ", ".
std::string individualTable(const movements::Movement& movement, int table, int perSet = 1);

} // namespace movementtesting
