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
    int number = 0;           // the section's number (1, 2, ...)
    calcul::SectionSize size; // its tables, East-West pairs and field
    bool checkSeats = true;   // pairs events: seats checked against the registrations
    int boards = 0;           // its boards are 1 to boards (0: every board of the arrays)
};

// The boards a computation ranks on: all of them, or the rounds chosen on
// the position screen.
struct BoardRange
{
    int first = 1;
    int last = 60;
};

// The findings, one French line each, in section order: for each section,
// its seats first, then its boards never typed. `movement`, `scores` and
// `inscrits` are the merged arrays (sections one after the other, as
// calcul::sectionOffset places them; four registration slots a line: North,
// South, East, West). A section with no registered player says nothing of
// its seats; a board counts as typed when any of its lines holds a score or
// a correction. Only the section's own boards within `range` are looked
// at: a movement may lay lines on a board past those the section plays. A
// board passed out at every table is stored as one never typed, and the
// finding says it may be either.
std::vector<std::string> sessionGaps(const std::vector<MergedSection>& sections, const state::TableRencontres& movement,
                                     const platform::basic::Array3<int>& scores,
                                     const platform::basic::Array1<int>& inscrits, const BoardRange& range = {});

// The Oui/Non question that names the findings (at most `shown` of them).
std::string sessionGapsQuestion(const std::vector<std::string>& gaps, std::size_t shown = 12);

// The findings of the sections the computation loaded last (state::fusion
// and the merged arrays) on the boards of `range`; their seats are looked
// at for a pairs event when `seats`.
std::vector<std::string> loadedSessionGaps(const BoardRange& range = {}, bool seats = true);

// The findings asked of the director when there are any; false when he
// answers Non.
bool gapsAccepted(const std::vector<std::string>& gaps);

// The current computation's sections and findings on the boards of
// `range`, after what the load of its sections found (`mergeFindings`:
// sections chosen but not recorded, without boards, or playing sets past
// their boards), asked of the director when there are any; false when he
// answers Non. Every road that prints or records a ranking asks first.
bool sessionGapsAccepted(const std::vector<std::string>& mergeFindings, const BoardRange& range = {});

} // namespace principal
