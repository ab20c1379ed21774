#pragma once

#include "platform/basic/arrays.h"
#include "core/session/sectionstate.h"

#include <string>

// Where a registered player sits: tables of four seats (1 North, 2 South,
// 3 East, 4 West) numbered into slots, in the current section's table and in
// the table of every section of the session.
namespace inscriptionm {

inline constexpr int seatNorth = 1;
inline constexpr int seatSouth = 2;
inline constexpr int seatEast = 3;
inline constexpr int seatWest = 4;

// Slots of each section that the duplicate check covers.
inline constexpr int checkedSlots = 120;

// The slot of a seat at a table (both 1-based): (table - 1) x 4 + seat.
int slotOf(int table, int seat);
// The table (1-based) of a slot.
int tableOfSlot(int slot);

// A slot of one section's column.
struct SectionSlot
{
    int section = 0; // 0 when not found
    int slot = 0;
};

// The first place, section by section from 1 to maxsections and slot by slot
// from 1 to 120, where `player` is registered in inscritssections (slot,
// section), leaving out the place `skip` being filled.
SectionSlot findRegistration(const platform::basic::Array2<int>& inscritssections, int maxsections, int player,
                             SectionSlot skip);

// The current section's number (the value of its text).
int currentSection();

// Puts `player` (0 to empty it) in slot placeinscrit of inscrits and of the
// current section's column of inscritssections, keeping both tables in step.
void storeInSlot(int player);

// The message refusing a player already registered at `table` of `section`.
std::string alreadyRegisteredMessage(int table, int section);

} // namespace inscriptionm
