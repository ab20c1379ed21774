#pragma once

#include "core/session/sectionstate.h"

#include "platform/basic/arrays.h"

#include <string>

// Registrations: the club record numbers of the players of each table, kept
// in memory (state::tableinscrits) while a sheet is open and in the "INS"
// session file between runs.
namespace lesfichiers {

// Slots of one section in its file: 26 tables of four.
constexpr int slotsPerSection = 104;
// Data rows of a registration cell: two slots per row, rows 4 to 55.
constexpr int registrationRows = 52;

// Highest index of inscrits: 0..1000 at least, and enough for every section
// of a merge to sit at its line offset (maxlignes = the merged arrays' last
// line), 104 slots beyond the last offset.
long inscritsUpper(int maxlignes);

// Slot of a merged section's slot i, at its line offset.
int mergedSlot(int decalageligne, int i);

// Base name of a section's registration file: "INS" & round & section.
std::string registrationBase(const std::string& tour, const std::string& section);

// The round as written in file names: empty for 0, else the number.
std::string roundText(int tourmarathon);

// The highest marathon round a file name may carry (round 0 is no marathon).
inline constexpr int lastMarathonRound = 4;

// Registered pairs of a sheet: slots 1 to 100 holding a number, halved.
int registeredPairs(const platform::basic::Array1<int>& inscrits);

} // namespace lesfichiers
