#pragma once

#include "platform/basic/result.h"

#include <string>
#include <string_view>

namespace state {
struct DefinitionSection;
} // namespace state

// A section's stream on the floppy drive "a:": its name, and the reading
// and checking of a stream before anything is written from it.
namespace principal {

// The name of a section's stream on the floppy: "a:#", the section, the
// day and month of the session, "A" (afternoon) or "S" (evening) and the
// marathon round ("a:#20512A" for section 2 on 05/12, afternoon).
std::string floppyStreamName(int section, std::string_view dateseance, int numseance, std::string_view tour);

// Whether a custom movement file name read from a floppy is of the form the
// program gives them ("P" + letter + three two-digit numbers + "." + three
// digits), so that it can name nothing outside the data folder.
bool isCustomMovementName(std::string_view name);

// Reads the whole stream `name` before anything is written from it: the
// definition within the ranges the section loader accepts, every score and
// adjustment present and of a possible value, and the registrations whole
// and of record numbers. Fills the definition's counts and movement, the
// session code of its header and `registrations`, whether it holds slots
// to save; a stream of 0 pairs is sound and holds nothing. Fails with
// "SECTION ILLISIBLE" and the name when the stream is not a sound section.
platform::Status checkStream(const std::string& name, state::DefinitionSection& definition, int& sessionCode,
                             bool& registrations);

} // namespace principal
