/*
 * Sizes, indexes and names registrations; four slots per line governs both array size and merge
 * offsets.
 */
#include "core/session/registrations.h"

#include "core/session/sessionfiles.h"

#include <algorithm>

namespace lesfichiers {

long inscritsUpper(int maxlignes)
{
    return std::max(1000L, 4L * maxlignes + slotsPerSection);
}

int mergedSlot(int decalageligne, int i)
{
    // Offset 3 puts slot 1 at 13, just after three lines' slots.
    return 4 * decalageligne + i;
}

std::string registrationBase(const std::string& tour, const std::string& section)
{
    return sectionBase(registrationsKind, tour, section);
}

std::string roundText(int tourmarathon)
{
    return tourmarathon > 0 ? std::to_string(tourmarathon) : std::string();
}

int registeredPairs(const platform::basic::Array1<int>& inscrits)
{
    int filled = 0;
    for (int slot = 1; slot <= 100 && slot <= inscrits.upper(); ++slot) {
        if (inscrits(slot) > 0) {
            ++filled;
        }
    }
    // Integer division drops an odd player: 7 filled slots give 3 pairs, wherever they sit.
    return filled / 2;
}

} // namespace lesfichiers
