#pragma once

#include "core/session/sectionstate.h"

#include <string>
#include <vector>

// Where each section of a merge sits in the board-by-line arrays. Sections
// are loaded one after the other; each takes as many lines as it has
// competitors on its larger side (every pair of a Howell section, which
// ranks all its pairs as one field). The merge, the printout, the summary
// grid and the route sheets all place sections with these functions, so
// that a section whose North-South and East-West counts differ is found at
// the same lines by all of them.
namespace calcul {

// The sizes of one merged section.
struct SectionSize
{
    int northSouth = 0; // North-South tables (nbtablessection)
    int eastWest = 0;   // East-West pairs (nbeosection)
    bool howell = false;
};

// Whether a movement letter ranks all its pairs as one field.
bool isHowellLetter(const std::string& lettremouvement);

// Lines a section takes: the larger of its two counts, or its pair count
// for a Howell section.
int sectionLines(const SectionSize& size);

// Whether a merge holds both a Howell section and a section of another
// movement: no ranking ranks those together (a Howell ranks its pairs as
// one field, the others by direction). Sections not recorded (no tables)
// do not count.
bool mixesHowellWithOtherMovements(const std::vector<SectionSize>& sections);

// Line offset of section k (1-based) of a merge: the lines of sections 1 to
// k - 1. A k past the end gives the offset after the last section.
int sectionOffset(const std::vector<SectionSize>& sections, int k);

// The section (1-based position in the merge) and the pair number within it
// of a merged line or pair id; {0, 0} for a line before the first section
// (0 or negative) or when there is no section. A line past the last section
// counts on from the last section's first line.
struct LinePlace
{
    int section = 0;
    int pair = 0;
};

// The places of every line of a merge, laid out once so that a printout
// finds each line's section and pair number without walking the sections.
// A section of no line holds none: its line falls to the next section.
class LinePlaces
{
public:
    explicit LinePlaces(const std::vector<SectionSize>& sections);
    LinePlace of(int line) const;

private:
    LinePlace walked(int line) const;

    std::vector<LinePlace> m_places;     // lines 1 to the merge's last line
    std::vector<SectionSize> m_sections; // set only when a count is negative
    int m_lastSection = 0;
    int m_lastOffset = 0;
};

// The sections of the current merge from state::fusion: sections 1 to
// nbsections, or the single section numsection when nbsections is 1.
std::vector<SectionSize> mergedSections(const state::MergeState& merge);

} // namespace calcul
