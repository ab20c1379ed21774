#pragma once

#include <array>
#include <vector>

// Marathon rounds: rounds 1 to 3 of one to three sections built from the
// ordinary registrations (round 0) by moving whole lines of pairs to other
// sections and to the other side.
namespace inscriptionm {

// Slots 1 to 124 (31 tables; index 0 unused) of a section's registrations.
using MarathonSlots = std::vector<int>;
inline constexpr int marathonSlots = 124;
// Tables of round 0 carried into the rounds: 30 (slots 1 to 120).
inline constexpr int marathonCarriedSlots = 120;

struct MarathonRound
{
    int round = 0;
    int section = 0;
    MarathonSlots slots;
};

// Rounds 2 and 3 of a marathon of `sections` sections (1 to 3; anything
// else builds none), in the order they are written, from the round-0 slots
// of sections 1 to 3 (index 0 unused; slots past 120 are not carried).
std::vector<MarathonRound> marathonRounds(int sections, const std::array<MarathonSlots, 4>& roundZero);

// Saves the sheet's registrations (the round and section shown), then
// writes round 1 of sections 1 to 3 as copies of their round 0, then rounds
// 2 and 3 of the marathon whose size is the sheet's current section (1, 2 or
// 3; from section 4 up only round 1 is written). Leaves section,
// sectioninscription and tourmarathon as its last save set them. All of it
// is one operation: a cut or a failed write leaves every file as before.
// Returns whether the marathon was made; when it was not (told), the sheet's
// registrations, round and section are given back as they were.
bool creemarathon();

} // namespace inscriptionm
