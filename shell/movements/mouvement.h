#pragma once

#include "platform/basic/result.h"
#include "core/session/sectionstate.h"

#include <string>

namespace divers {

// Builds the movement of the current section into state::tablerencontres from
// state::definitionsection, at the section's line offset; sets nbdonnes,
// typehowell, equipes and, for some movements, nbpositions. The first or only
// section of a merge clears the movement arrays first, and the results arrays
// too when redimresultats asks for it. Returns an error when nothing was
// built, when the section's custom movement cannot be read, or when part of
// the movement falls outside the arrays (boards above 60); callers that only
// look at nbdonnes keep working as before. `Checked` also runs the movement
// checker on a custom movement as read (stored all the same): Refused, with
// the refusal's message, for one F10 would refuse.
enum class CustomFile
{
    AsRead,
    Checked
};
platform::Status mouvement(CustomFile customFile = CustomFile::AsRead);

// Writes the Trophee defaults of the current section from its pair count.
void mitchelldefaut();

} // namespace divers

namespace movements {

// Name of a section's custom movement file, e.g. "PH080702.001" for "H" with
// 8 pairs, 7 rounds, 2 boards per round in section 1.
std::string customMovementFileName(const state::DefinitionSection& definition);

} // namespace movements
