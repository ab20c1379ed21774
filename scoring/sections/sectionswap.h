#pragma once

#include "platform/basic/result.h"

#include <string>

// Swapping two sections of the session, for a director who typed one
// section's scores on another's sheet: their definitions, movements,
// scores and pair adjustments (the RES cells) change places; the
// registrations (the INS cells) stay where they are.
namespace principal {

// A section and its marathon round (0 for none).
struct SectionAt
{
    int section = 0;
    int round = 0;

    bool operator==(const SectionAt&) const = default;
};

// Titles of the boxes the swap screen shows: a swap refused (nothing
// written) and a swap that failed (both sections put back as before).
inline constexpr char refusedText[] = "INVERSION DES SECTIONS REFUSEE";
inline constexpr char incompleteText[] = "INVERSION DES SECTIONS INCOMPLETE";

// Why the sections typed on the swap screen cannot be swapped, naming the
// one refused: none typed, not a number, 0, or past the options' number of
// sections. Empty when both are taken.
std::string swapRefusal(const std::string& first, const std::string& second, int maxsections);

// Exchanges the two RES cells in memory and writes both, with the custom
// movement files that go with them (the file of a section that plays one
// takes the other section's number); a section that held nothing leaves
// the other's cell reset. No other section is touched. All of it goes as
// one: a failure or a kill leaves every file as before. The same section
// twice, or a section whose movement cannot be built (its typed scores
// would be lost), is refused (Code::Refused) and nothing is written.
// When a custom movement file the swap renames is also played by another
// section recorded for the date (the same section of another marathon
// round: the file's name has no round), the director is asked first,
// naming those sections; Non writes nothing (Code::Cancelled).
platform::Status swapSections(const SectionAt& first, const SectionAt& second);

// The swap screen: two sections and their rounds, F10 to swap.
void permutsections();

} // namespace principal
