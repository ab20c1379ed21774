#pragma once

#include "core/session/sectionstate.h"
#include "shell/movements/movementbuilder.h"

#include "platform/basic/result.h"

#include <string>

// The check of a tournament definition before its scores are entered.
namespace state {

// The verdict of the last check, as the definition screen reads it.
struct VerifDefinition
{
    int erreurdefinition = 0;  // 1: the definition is refused
    std::string messageerreur; // the message of a refused definition
};

extern VerifDefinition verifdefinition;

} // namespace state

namespace principal {

// The message of every refused definition.
std::string definitionRefusedMessage();

struct DefinitionVerdict
{
    bool accepted = true;
    int equipes = 0;    // 1 for a team movement "P", "R", "A"
    int typehowell = 0; // 1 for the Howell family "X", "H", "E", "3", "Z", "F", "M"
    std::string reason; // why a refused definition is refused, when there is more to say
};

// Checks a definition as typed: movement letter and relay code among those
// the program knows, rounds within what the pairs allow (teams, at most 20,
// not above the pairs), a relay for an even Mitchell, boards per round, at
// most 15 pairs in a Howell and 25 tables.
DefinitionVerdict checkDefinition(const state::DefinitionSection& definition);

// Whether the score sheet shows every play of a built movement: it shows
// lines 1 to nbpositions of each board, so a board played more times than
// that would have plays nobody can type.
bool everyPlayOnTheSheet(const movements::Movement& movement);

// Whether a movement built from an accepted definition can be played and
// scored: built whole, 1 to 60 boards, an East-West side, every play on the
// score sheet, and, for the built-in movements, sound by the movement
// checker.
bool movementPlayable(const state::DefinitionSection& definition, const movements::Movement& movement,
                      int decalageligne);

// The message of a refused movement: why, when the checker's problems say
// it (a team line not facing its return match, an individual player
// replaying a set), else the message of every refused definition.
std::string movementRefusalMessage(const state::DefinitionSection& definition, const movements::Movement& movement,
                                   int decalageligne);

// Checks the current section's definition: sets equipes and typehowell,
// erreurdefinition and, when refused, messageerreur.
void verifdefinition();

// What F10 does before the score sheet: check the definition, build its
// movement and check that, then save the section. A refused definition or
// movement clears the movement arrays and returns the refusal's message; a
// missing custom movement file returns its own message.
platform::Status buildCheckedSection();

} // namespace principal
