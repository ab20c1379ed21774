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

// Title of the box of a swap refused (nothing written).
inline constexpr char refusedText[] = "INVERSION DES SECTIONS REFUSEE";

// The swap screen's four fields, each as it shows: a section of two digits
// at most and its marathon round (empty for none).
struct SwapFields
{
    std::string first;
    std::string firstRound;
    std::string second;
    std::string secondRound;
};

// Why the fields typed on the swap screen cannot be swapped, naming the
// section or round as typed: no section, not a number, section 0 or past
// the options' number of sections, a round past the marathon's last.
// Empty when all four are taken.
std::string swapRefusal(const SwapFields& typed, int maxsections);

// The sections and rounds of fields swapRefusal takes.
SectionAt firstSection(const SwapFields& typed);
SectionAt secondSection(const SwapFields& typed);

// Exchanges the two RES cells in memory and writes both, with the custom
// movement files that go with them (the file of a section that plays one
// takes the other section's number); a section that held nothing leaves
// the other's cell reset. Each cell written holds its new section alone:
// rows the other section left below its end are emptied, so that a
// second swap gives every file back. No other section's cell is written:
// another section changes only when it plays a custom movement file the
// swap renames (below), and only once the director agrees. All of it goes
// as one, inside the journal: a failure or a kill leaves every
// file as before, and a journal that cannot begin changes nothing; both
// are told to the director as every journaled operation tells them, and
// returned. The same section twice, or a section whose movement cannot be
// built (its typed scores would be lost), is refused (Code::Refused) and
// nothing is written.
// When a custom movement file the swap renames is also played by another
// section recorded for the date (the same section of another marathon
// round: the file's name has no round), the director is asked first,
// naming those sections; Non writes nothing (Code::Cancelled).
platform::Status swapSections(const SectionAt& first, const SectionAt& second);

// The swap screen: two sections and their rounds, F10 to swap.
void permutsections();

} // namespace principal
