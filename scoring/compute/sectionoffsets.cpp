/*
 * Converts between a section's own pair numbers and the line numbers of a merge. sectionLines is
 * the one measure behind both directions: sectionOffset sums it, and LinePlaces lays it out as a
 * table. A LinePlaces keeps what it was built from, so it must be built again when the merge
 * changes.
 */
#include "scoring/compute/sectionoffsets.h"

#include <algorithm>

namespace calcul {

// The length test matters: find would also accept an empty string or a run of letters such as
// "E3".
bool isHowellLetter(const std::string& lettremouvement)
{
    // The movement builder ranks these letters as one field.
    return lettremouvement.size() == 1 && std::string("HE3ZFMX").find(lettremouvement) != std::string::npos;
}

int sectionLines(const SectionSize& size)
{
    if (size.howell)
        return size.northSouth + size.eastWest;
    return std::max(size.northSouth, size.eastWest);
}

bool mixesHowellWithOtherMovements(const std::vector<SectionSize>& sections)
{
    bool howell = false;
    bool other = false;
    for (const SectionSize& size : sections) {
        if (size.northSouth + size.eastWest == 0)
            continue;
        (size.howell ? howell : other) = true;
    }
    return howell && other;
}

int sectionOffset(const std::vector<SectionSize>& sections, int k)
{
    int offset = 0;
    // Sections of 6 and 11 lines give offset 6 for k = 2 and 17 for k = 3 or beyond; k below 2
    // gives 0.
    const int before = std::min(k - 1, static_cast<int>(sections.size()));
    for (int i = 0; i < before; ++i)
        offset += sectionLines(sections[static_cast<std::size_t>(i)]);
    return offset;
}

LinePlaces::LinePlaces(const std::vector<SectionSize>& sections)
{
    int offset = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const int section = static_cast<int>(i) + 1;
        const int lines = sectionLines(sections[i]);
        // A negative count moves the next offset backwards, so the table's positions would no
        // longer match line numbers; a filled m_sections sends of() to walked().
        if (lines < 0)
            m_sections = sections; // counts read wrong: walked line by line
        for (int pair = 1; pair <= lines; ++pair)
            m_places.push_back(LinePlace{section, pair});
        m_lastSection = section;
        m_lastOffset = offset;
        offset += lines;
    }
}

LinePlace LinePlaces::of(int line) const
{
    if (!m_sections.empty())
        return walked(line);
    if (line < 1 || m_lastSection == 0)
        return LinePlace{};
    if (line <= static_cast<int>(m_places.size()))
        return m_places[static_cast<std::size_t>(line) - 1];
    return LinePlace{m_lastSection, line - m_lastOffset};
}

// The last section starting before the line.
LinePlace LinePlaces::walked(int line) const
{
    LinePlace place;
    int offset = 0;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (line > offset)
            place = LinePlace{static_cast<int>(i) + 1, line - offset};
        offset += sectionLines(m_sections[i]);
    }
    return place;
}

std::vector<SectionSize> mergedSections(const state::MergeState& merge)
{
    const auto sizeOf = [&merge](int s) {
        if (s < 1 || s > merge.nbtablessection.upper() || s > merge.nbeosection.upper()
            || s > merge.mouvementsection.upper())
            return SectionSize{};
        return SectionSize{merge.nbtablessection(s), merge.nbeosection(s), isHowellLetter(merge.mouvementsection(s))};
    };
    std::vector<SectionSize> sections;
    // A section computed alone takes position 1 in the list, whatever its number.
    if (merge.nbsections == 1) {
        sections.push_back(sizeOf(merge.numsection));
        return sections;
    }
    for (int s = 1; s <= merge.nbsections; ++s)
        sections.push_back(sizeOf(s));
    return sections;
}

} // namespace calcul
