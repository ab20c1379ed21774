#pragma once

#include "core/session/registrations.h"

#include "platform/basic/result.h"

#include <cstdint>
#include <string>
#include <vector>

// Registrations to and from the "INS" session files and the floppy section
// stream.
namespace lesfichiers {

// Position of the value of slot i (1..105) of the registration cell at
// posseance: two per row from row 4, the first at the cell, the second two
// bytes further.
std::int64_t registrationSlotPosition(int posseance, int i);

// Loads the registrations of section `section` (round tour) for dateseance
// into inscrits, at the section's line offset; the first section of a merge
// (decalagens = 0) starts from an empty array. A missing file, an empty or
// reset cell or a cell of another date loads nothing, and dateseance stays
// the date looked for. A record number above nbjoueurs (a player file cut
// short or missing) is kept as it is, so that a save writes it back
// unchanged; a computation asks for it as 0, a blank player. In floppy mode
// "A" every value read also goes to the section stream. Closes files 7 and 1.
enum class PlayersBeyondFile
{
    Keep,
    AsEmpty,
};
void chargeinscrits(PlayersBeyondFile beyond = PlayersBeyondFile::Keep);

// The "INS" file of a section of round tour in the current slot
// (numseance): "INS" & round & section & the slot's two digits.
std::string registrationFileName(const std::string& tour, const std::string& section);

// Saves slots 1 to 104 of inscrits (or, in floppy mode "C", the values read
// from the section stream) into the section's "INS" cell of dateseance. A
// sheet with no slot filled resets the cell, so that registrations removed
// from it stay removed. The file is rewritten whole (a temporary file
// renamed over it), so that a cut leaves the cell as it was or whole; in a
// data folder that takes no new file, a file that can be written where it
// stands takes the same bytes in place, in one write. Sets nbpaires to
// 1000, tour from tourmarathon and the section's registered pairs. Closes
// files 1 and 7.
platform::Status sauveinscrits();

// A section of the current session (dateseance, numseance, the 240-byte
// cell at posseance) as its files hold it: the record numbers of its "INS"
// cell, empty slots left out, and the pair count of its "RES" cell. Each is
// empty when its file is missing or its cell holds no session of that date.
struct StoredSectionPlayers
{
    std::vector<int> players;
    int pairs = 0;
};
StoredSectionPlayers storedSectionPlayers(const std::string& tour, int section);

} // namespace lesfichiers
