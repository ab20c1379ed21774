/*
 * Converts between seats and slots, searches the sections for a player and writes a player into
 * the place being filled. The slot number links these parts: it indexes the current section's
 * table and is the first index of the session-wide one. storeInSlot takes its slot and section
 * from shared state, so both must be set before the call.
 */
#include "registration/registrationtables.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "core/session/sectionstate.h"

#include <algorithm>

namespace inscriptionm {

int slotOf(int table, int seat)
{
    return (table - 1) * 4 + seat;
}

int tableOfSlot(int slot)
{
    // Taking 1 off first keeps West at his own table: slot 12 gives 11 / 4 + 1 = 3, slot 13 gives
    // 4.
    return (slot - 1) / 4 + 1;
}

SectionSlot findRegistration(const platform::basic::Array2<int>& inscritssections, int maxsections, int player,
                             SectionSlot skip)
{
    const int sections = std::min<long>(maxsections, inscritssections.upper2());
    const int slots = std::min<long>(checkedSlots, inscritssections.upper1());
    for (int s = 1; s <= sections; ++s) {
        for (int t = 1; t <= slots; ++t) {
            // A default skip (0, 0) leaves nothing out, since both loops start at 1.
            if (inscritssections(t, s) == player && !(s == skip.section && t == skip.slot)) {
                return {s, t};
            }
        }
    }
    return {};
}

int currentSection()
{
    return platform::basic::cint(platform::basic::val(state::definitionsection.section));
}

void storeInSlot(int player)
{
    const int slot = state::tablesinscription.placeinscrit;
    platform::basic::Array1<int>& inscrits = state::tableinscrits.inscrits;
    platform::basic::Array2<int>& sections = state::tablesinscription.inscritssections;
    if (slot >= 1 && slot <= inscrits.upper()) {
        inscrits(slot) = player;
    }
    const int section = currentSection();
    if (slot >= 1 && slot <= sections.upper1() && section >= 1 && section <= sections.upper2()) {
        sections(slot, section) = player;
    }
}

std::string alreadyRegisteredMessage(int table, int section)
{
    return platform::basic::cp1252("NOM  DEJA  INSCRIT  EQUIPE  N° ") + std::to_string(table) + "  Section "
        + std::to_string(section) + " \r\n\r\n EFFACER D 'ABORD L'INCRIPTION ERRONNEE  ";
}

} // namespace inscriptionm
