#pragma once

#include "core/session/sectionstate.h"
#include "shell/movements/movementcheck.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Every definition the definition screen can hold, put through what F10
// does with it, and the movement of each accepted one checked again.
namespace movementsweep {

// The space of definitions: every movement letter the screen takes, 1 to 50
// pairs (the extra table of an odd count North-South or East-West), 1 to 20
// rounds, 1 to 9 boards a round within 60 boards for the tables; for the
// Mitchell every relay code and East-West mode, for "P" and "R" every
// Patton option; and the Trophee of each pair count. The relay code and the
// modes build nothing for the other letters and are left blank there; a
// definition with no table is left out (F10 builds nothing for it).
std::vector<state::DefinitionSection> definitions();

// An accepted definition whose movement the checker finds faults in.
struct Fault
{
    state::DefinitionSection definition;
    std::vector<movements::Fault> faults; // distinct faults, in order of the enum
};

struct Summary
{
    int accepted = 0;
    int refused = 0;
    std::map<std::string, int> reasons; // refusal reasons, numbers written "#", and their counts
    std::vector<Fault> acceptedWithFault;
};

// Puts every definition through F10's check and checks again the movement
// of each one it accepts; each definition and F10's refusal reason (empty
// when accepted) is handed to the visitor when there is one.
using Visitor = std::function<void(const state::DefinitionSection&, const std::string&)>;
Summary sweep(const Visitor& visit = nullptr);

// The report: the counts, then the refusal reasons by count, then any
// accepted definition with a fault.
std::vector<std::string> report(const Summary& summary);

// "letter|relay|mode|patton|trophy|pairs|nbtables|nbeo|rounds|boards|faults".
std::string rawLine(const Fault& fault);

// "letter|relay|mode|patton|trophy|pairs|nbtables|nbeo|rounds|boards|reason".
std::string rawLine(const state::DefinitionSection& definition, const std::string& reason);

} // namespace movementsweep
