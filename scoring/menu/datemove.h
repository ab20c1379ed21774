#pragma once

// A section moved to another date from the results menu (line 8, "D"): its
// scores and registrations are written on the new date, then taken off the
// old one with the points and challenge rows its players earned there, all
// in one recovery journal.
namespace principal {

// Moves the current section (its scores and registrations) to the date the
// date chooser gives; asks before replacing a session recorded in the new
// date's cell. Returns false when nothing was moved.
bool moveSectionToNewDate();

} // namespace principal
