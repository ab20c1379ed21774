#include "scoring/output/othersections.h"

#include "core/session/registrationfiles.h"
#include "core/session/sectionstate.h"

#include <algorithm>

namespace principal {

namespace {

// The players registered in the slots of the computation.
std::vector<int> computedPlayers()
{
    const platform::basic::Array1<int>& inscrits = state::tableinscrits.inscrits;
    std::vector<int> players;
    for (long slot = 1; slot <= inscrits.upper(); ++slot) {
        if (inscrits(slot) > 0) {
            players.push_back(inscrits(slot));
        }
    }
    return players;
}

} // namespace

SectionRange computedSections()
{
    const state::MergeState& m = state::fusion;
    if (m.nbsections == 1) {
        return {m.numsection, m.numsection};
    }
    return {1, m.nbsections};
}

OtherSectionsRows otherSectionsRows()
{
    OtherSectionsRows rows;
    const SectionRange computed = computedSections();
    const std::vector<int> ours = computedPlayers();
    for (int section = 1; section <= state::fusion.maxsections; ++section) {
        if (computed.holds(section)) {
            continue;
        }
        lesfichiers::StoredSectionPlayers stored = lesfichiers::storedSectionPlayers(state::tableinscrits.tour, section);
        std::erase_if(stored.players, [&ours](int player) {
            return std::find(ours.begin(), ours.end(), player) != ours.end();
        });
        const std::vector<lesfichiers::PointsRow> expert = lesfichiers::pointsRowsOf("EXPE", stored.players);
        const std::vector<lesfichiers::PointsRow> challenge = lesfichiers::pointsRowsOf("XCH", stored.players);
        if (!expert.empty()) {
            rows.expert.insert(rows.expert.end(), expert.begin(), expert.end());
            rows.expertPairs += stored.pairs;
        }
        if (!challenge.empty()) {
            rows.challenge.insert(rows.challenge.end(), challenge.begin(), challenge.end());
            rows.challengePairs += stored.pairs;
        }
    }
    return rows;
}

platform::Status restoreOtherSectionsRows(const OtherSectionsRows& rows, bool expert)
{
    if (platform::Status kept = lesfichiers::keepPointsRows("XCH", rows.challenge, rows.challengePairs); !kept) {
        return kept;
    }
    if (!expert) {
        return platform::Status::success();
    }
    return lesfichiers::keepPointsRows("EXPE", rows.expert, rows.expertPairs);
}

} // namespace principal
