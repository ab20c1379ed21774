#pragma once

#include "core/session/sectionstate.h"
#include "shell/movements/movementbuilder.h"

#include "platform/basic/result.h"

#include <optional>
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

// The message of a refusal whose reason is not known more precisely.
std::string definitionRefusedMessage();

// Most lines the score sheet draws for one board: its line area ends above
// the buttons at the foot of the screen.
constexpr int sheetRoom = 20;

// Lines the score sheet offers for each board of a section: the rows its
// session cell keeps for a board (the larger of the North-South and
// East-West counts, 3 more for "A"), within the sheet's room.
int sheetLines(const state::DefinitionSection& definition);

// A board whose plays fall beyond the lines of the sheet: its set, the
// lines on which the movement plays it and the lines the sheet offers.
struct BoardBeyondTheSheet
{
    int set = 0;
    int plays = 0;
    int lines = 0;
};

struct DefinitionVerdict
{
    bool accepted = true;
    int equipes = 0;    // 1 for a team movement "P", "R", "A"
    int typehowell = 0; // 1 for the Howell family "X", "H", "E", "3", "Z", "F", "M"
    std::string reason; // why a refused definition is refused, in one line
};

// Checks a definition as typed: movement letter and relay code among those
// the program knows, rounds within what the pairs allow (teams, at most 20,
// not above the pairs), a relay for an even Mitchell, boards per round, at
// most 15 pairs in a Howell and 25 tables, an even pair count for an
// individual.
DefinitionVerdict checkDefinition(const state::DefinitionSection& definition);

// The first board of a built movement (at the line offset) played on a line beyond
// the sheet's lines for the section: a later entry replaces an earlier one
// on the same board and line, and a line without North-South entry is no
// play. Its scores could be neither typed nor kept.
std::optional<BoardBeyondTheSheet> boardBeyondTheSheet(const state::DefinitionSection& definition,
                                                       const movements::Movement& movement, int decalageligne);

// Whether a movement built from an accepted definition can be played and
// scored: built whole, 1 to 60 boards, an East-West side, every play on the
// score sheet, and, for the built-in movements, sound by the movement
// checker.
bool movementPlayable(const state::DefinitionSection& definition, const movements::Movement& movement,
                      int decalageligne);

// Why a movement is refused, in one line: the first of its faults (nothing
// built, more than 60 boards, no East-West pair, the checker's problems, a
// board beyond the sheet); empty when it is playable.
std::string movementRefusalMessage(const state::DefinitionSection& definition, const movements::Movement& movement,
                                   int decalageligne);

// Why a section's custom movement, as its file reads, is refused: the
// file's name, then the first fault the movement checker finds on the
// boards of the sets (each board of a set is checked as the sets' first
// boards are), or a file that reads no board; empty when it is sound.
std::string customMovementRefusal(const state::DefinitionSection& definition, const movements::Movement& movement,
                                  int decalageligne);

// Reads the section's custom movement file at the section's place and runs
// the movement checker on it: the movement as read, NotFound for a missing
// file, Refused with the refusal's message for an unsound one.
platform::Result<movements::Movement> checkCustomMovement(const state::DefinitionSection& definition,
                                                          const movements::SectionPlace& place);

// Checks the current section's definition: sets equipes and typehowell,
// erreurdefinition and, when refused, messageerreur.
void verifdefinition();

// What F10 checks of the current section before building it: the
// definition, then the movement the lists build for it in arrays of
// state::fusion.maxlignes lines, or its custom movement file. A refusal
// clears the movement arrays and returns its message (Refused); a missing
// custom movement file returns its own message. Nothing is written.
platform::Status checkSectionDefinition();

// What F10 does before the score sheet: check the definition, build its
// movement and check that (a custom movement file as a built-in movement),
// then save the section. A refused definition or movement clears the
// movement arrays and returns the refusal's message; a missing custom
// movement file returns its own message.
platform::Status buildCheckedSection();

} // namespace principal
