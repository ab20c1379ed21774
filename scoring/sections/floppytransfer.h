#pragma once

#include "platform/basic/result.h"

#include <string>
#include <string_view>

// Moving a session between the club's two PCs on the floppy drive "a:": the
// club player file and every section of the session (definition, scores,
// adjustments, registrations and custom movement file), one way or the
// other.
namespace principal {

// The name of a section's stream on the floppy: "a:#", the section, the
// day and month of the session, "A" (afternoon) or "S" (evening) and the
// marathon round ("a:#20512A" for section 2 on 05/12, afternoon).
std::string floppyStreamName(int section, std::string_view dateseance, int numseance, std::string_view tour);

// Whether 32 bytes of a player file hold a player worth copying: a name
// starting with a letter and free of control bytes, or the deleted name.
// Blank and damaged records are not copied.
bool copiablePlayerRecord(std::string_view record);

// Whether a custom movement file name read from a floppy is of the form the
// program gives them ("P" + letter + three two-digit numbers + "." + three
// digits), so that it can name nothing outside the data folder.
bool isCustomMovementName(std::string_view name);

// The whole transfer as sensdisquette says ("A" to the floppy, "C" from
// it). Any failure is told: a drive that is not ready, a section that
// could not be written or read, a stream that does not hold a sound
// section. The copy is then said to be incomplete.
void transfertdisquette();

} // namespace principal
