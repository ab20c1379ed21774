#pragma once

#include "platform/basic/result.h"

#include <string>
#include <vector>

// The results menu's computation driver: the merged sections loaded one
// after the other from their files, then computed by the kind of event and
// the ranking mode, and ranked.
namespace principal {

// What the computation step left.
enum class Computation
{
    Ready,     // the merged results are computed and may be ranked
    TakenOver, // another screen (the position menu) computed and printed them
    Told,      // nothing computed, and the director already told why (a missing movement file)
};

// What the computation step left, and what the load of the sections to
// merge found, one French line each, to be told before anything is ranked:
// a section chosen but not recorded for the date ("SECTION 4 NON
// ENREGISTREE LE 12/03/2024"), one recorded without boards, one whose
// movement plays a set past its boards ("SECTION 1 : ETUI 25 AU-DELA DES
// 24 DONNES", as F10 refuses it).
struct Computed
{
    Computation step = Computation::Ready;
    std::vector<std::string> findings;
};

// Loads the sections to merge (1 to nbsections, or numsection alone) with
// their registrations, each at its line offset, and computes them by the
// ranking mode and the kind of event. A failure is returned with the text
// to show; nothing is to be printed then. When no section chosen can be
// ranked, the computation fails with the findings' lines. The position
// menu, which takes the computation over, is handed the findings.
platform::Result<Computed> calculresultats();

// The results of the menu's actions: computed (or read from the average
// files in the cumulation mode, with no findings) and ranked. TakenOver
// when the position menu did it all.
platform::Result<Computed> computeAndRank();

// What the cumulation of marathon rounds would hide, looked at before it is
// read: the boards never typed of every round so far, each finding named
// with its round ("TOUR 2, SECTION 1 : ..."); for extra sessions, those of
// the current session's sections. Seats are not looked at: the average
// files give the players. Leaves the last round's sections loaded.
std::vector<std::string> cumulationGaps();

// What refuses a section number or a merge beyond the options' number of
// sections (general options, line 14).
std::string tooManySectionsText(int maxsections);

} // namespace principal
