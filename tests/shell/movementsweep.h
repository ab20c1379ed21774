#pragma once

#include "core/session/sectionstate.h"
#include "shell/movements/movementcheck.h"

#include <string>
#include <vector>

// Every definition the definition screen accepts, built and checked.
namespace movementsweep {

// The definition screen's check of a whole definition, with the limits of
// its lines: at most 50 pairs, at most 25 tables, 1 to 20 rounds and no more
// rounds than pairs, 1 to 9 boards a round with at most 60 boards, at most 15
// pairs for the Howell family, a relay code for a Mitchell of an even number
// of tables, and the rounds of team movements limited by the team count.
bool accepted(const state::DefinitionSection& definition);

// Letters x pairs x rounds x boards a round (x relay code and East-West mode
// for the Mitchell, x Patton option for "P" and "R", x relay side for an odd
// pair count, plus the Trophee of each pair count), kept when accepted.
std::vector<state::DefinitionSection> acceptedDefinitions();

struct Rejection
{
    state::DefinitionSection definition;
    std::vector<movements::Fault> faults; // distinct faults, in order of the enum
};

struct Summary
{
    int definitions = 0;
    int rejected = 0;
    std::vector<Rejection> rejections;
};

Summary sweep();

// One line per family and fault list, with the pair counts, rounds and boards
// a round concerned written as ranges.
std::vector<std::string> groupedReport(const Summary& summary);

// "letter|relay|mode|patton|trophy|pairs|nbtables|nbeo|rounds|boards|faults".
std::string rawLine(const Rejection& rejection);

} // namespace movementsweep
