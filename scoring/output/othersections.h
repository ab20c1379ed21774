#pragma once

#include "core/session/pointsrows.h"

#include "platform/basic/result.h"

#include <vector>

// A computation of some of the session's sections (one section, or a merge
// of the first ones) records the points of their players only: the rows the
// players of the other sections earned when those were computed stay in the
// session's expert-points and challenge cells.
namespace principal {

struct OtherSectionsRows
{
    std::vector<lesfichiers::PointsRow> expert;    // their "EXPE" rows
    std::vector<lesfichiers::PointsRow> challenge; // their "XCH" rows
    int expertPairs = 0;                           // pairs of the sections with "EXPE" rows kept
    int challengePairs = 0;                        // pairs of the sections with "XCH" rows kept
};

// The first and last section of the current computation (state::fusion).
struct SectionRange
{
    int first = 0;
    int last = 0;
    bool holds(int section) const { return section >= first && section <= last; }
};
SectionRange computedSections();

// Reads, before the session's cells are rewritten, the rows held there by
// players registered in sections 1 to maxsections outside the computation
// (and in none of its sections).
OtherSectionsRows otherSectionsRows();

// Puts the rows read before back into the challenge cell, and into the
// expert-points cell when `expert` is set.
platform::Status restoreOtherSectionsRows(const OtherSectionsRows& rows, bool expert);

} // namespace principal
