#pragma once

#include "scoring/compute/sectionoffsets.h"

#include "core/session/sectionstate.h"

#include <string>
#include <vector>

// What a computed session holds that its ranking would hide: players
// registered where the movement seats nobody, pairs of the movement without
// a registered player, and boards of the movement on which no score was
// typed. The director is told before anything is printed or recorded.
namespace principal {

struct MergedSection
{
    int number = 0;             // the section's number (1, 2, ...)
    calcul::SectionSize size;   // its tables, East-West pairs and field
    bool checkSeats = true;     // pairs events: seats checked against the registrations
};

// The findings, one French line each, in section order: for each section,
// its seats first, then its boards never typed. `movement`, `scores` and
// `inscrits` are the merged arrays (sections one after the other, as
// calcul::sectionOffset places them; four registration slots a line: North,
// South, East, West). A section with no registered player says nothing of
// its seats; a board counts as typed when any of its lines holds a score or
// a correction.
std::vector<std::string> sessionGaps(const std::vector<MergedSection>& sections,
                                     const state::TableRencontres& movement, const platform::basic::Array3<int>& scores,
                                     const platform::basic::Array1<int>& inscrits);

// The Oui/Non question that names the findings (at most `shown` of them).
std::string sessionGapsQuestion(const std::vector<std::string>& gaps, std::size_t shown = 12);

// The current computation's sections and findings, asked of the director
// when there are any; false when he answers Non.
bool sessionGapsAccepted();

} // namespace principal
