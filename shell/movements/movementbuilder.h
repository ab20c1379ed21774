#pragma once

#include "core/session/sectionstate.h"
#include "shell/movements/movementtables.h"

#include <vector>

// The movement builder as a computation: from a section's definition to the
// list of (board, line, North-South, East-West) entries of its movement.
namespace movements {

// Highest board the movement arrays hold.
constexpr int maxBoard = 60;

// Where the section sits in the merged arrays.
struct SectionPlace
{
    int decalageligne = 0; // line offset of the section, added to lines and pair numbers
    int maxlignes = 255;   // highest line index of the arrays
};

enum class BuildResult
{
    Built,          // the movement is complete and fits the arrays
    NotBuilt,       // the definition has no pairs or more than 60 boards: nothing built
    CustomMovement, // the section uses its custom movement file: nothing built here
    Overflow,       // some entries fall on a board above 60 or a line above maxlignes
};

// One entry written into the movement arrays, as stored: the line carries the
// section's offset, and so do the pair numbers (0 stays 0, an individual
// entry packs two players as p + 120 x q).
struct Store
{
    int board = 0;
    int line = 0;
    int ns = 0;
    int ew = 0;
    int set = 0;         // board set the entry belongs to (0 for a marker)
    int round = 0;       // round of play when the movement knows it, else 0
    bool marker = false; // the Trophee line: a negative North-South entry, not a table's play
};

struct Movement
{
    BuildResult result = BuildResult::NotBuilt;
    int nbdonnes = 0;    // total boards of the section
    int nbpositions = 0; // rounds, possibly set by the movement
    int typehowell = 0;  // 1 for a movement ranked as one field
    int equipes = 0;     // 1 for a team movement; not set for a custom movement
    int highestBoard = 0;
    int highestLine = 0;
    std::vector<Store> stores; // in the order written: a later entry replaces an earlier one
};

// Builds the movement of a section. The definition's nbdonnes is ignored
// (the movement sets it); the lists are the built-in movements.
Movement buildMovement(const state::DefinitionSection& definition, const SectionPlace& place,
                       const state::TablesMouvements& lists);

// Writes the entries into the arrays, leaving out those that fall outside
// them. Returns how many were left out.
int storeMovement(const Movement& movement, state::TableRencontres& arrays);

// The Trophee defaults of a section from its pair count: East-West count,
// relay code, East-West mode, rounds and boards per round.
void applyTrophyDefaults(state::DefinitionSection& definition);

} // namespace movements
