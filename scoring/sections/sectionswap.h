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
};

// Exchanges the two RES cells in memory and writes both; a section
// that held nothing leaves the other's cell reset. No other section is
// touched.
platform::Status swapSections(const SectionAt& first, const SectionAt& second);

// The swap screen: two sections and their rounds, F10 to swap.
void permutsections();

} // namespace principal
