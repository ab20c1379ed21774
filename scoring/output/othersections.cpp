/*
 * Carries points rows of players outside the current computation across a rewrite of the session's
 * expert-points and challenge cells. otherSectionsRows takes a snapshot that the caller holds
 * meanwhile, and restoreOtherSectionsRows writes it back, so the first has to run before the
 * rewrite and the second after it. What counts as outside is worked out from state::fusion and
 * state::tableinscrits, which must already describe the computation when the snapshot is taken.
 */
#include "scoring/output/othersections.h"

#include "core/session/registrationfiles.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"

#include <algorithm>

namespace principal {

namespace {

// The players registered in the slots of the computation.
std::vector<int> computedPlayers()
{
    const platform::basic::Array1<int>& inscrits = state::tableinscrits.inscrits;
    std::vector<int> players;
    // Slots count from 1; an entry of 0 or less is passed over and takes no part in the
    // comparisons.
    for (long slot = 1; slot <= inscrits.upper(); ++slot) {
        if (inscrits(slot) > 0) {
            players.push_back(inscrits(slot));
        }
    }
    return players;
}

bool holds(const std::vector<int>& players, int player)
{
    return std::find(players.begin(), players.end(), player) != players.end();
}

bool anyRowOf(const std::vector<int>& players, const std::vector<lesfichiers::PointsRow>& rows)
{
    return std::any_of(rows.begin(), rows.end(),
                       [&players](const lesfichiers::PointsRow& row) { return holds(players, row.player); });
}

} // namespace

SectionRange computedSections()
{
    const state::MergeState& m = state::fusion;
    // A lone section is the one in numsection, which need not be 1; with nbsections 3 the range is
    // 1 to 3.
    if (m.nbsections == 1) {
        return {m.numsection, m.numsection};
    }
    return {1, m.nbsections};
}

OtherSectionsRows otherSectionsRows()
{
    const SectionRange computed = computedSections();
    const std::vector<int> ours = computedPlayers();
    std::vector<lesfichiers::StoredSectionPlayers> others;
    std::vector<int> theirs;
    for (int section = 1; section <= state::fusion.maxsections; ++section) {
        if (computed.holds(section)) {
            continue;
        }
        lesfichiers::StoredSectionPlayers stored
            = lesfichiers::storedSectionPlayers(state::tableinscrits.tour, section);
        // The pair count stays as read, even when players are dropped here.
        std::erase_if(stored.players, [&ours](int player) { return holds(ours, player); });
        theirs.insert(theirs.end(), stored.players.begin(), stored.players.end());
        // Moved only after its players have been copied into theirs, since the move may empty
        // them.
        others.push_back(std::move(stored));
    }
    // Each cell is read once for all the other sections' players; a section
    // counts its pairs in a cell where any of its players has a row.
    OtherSectionsRows rows;
    rows.expert = lesfichiers::pointsRowsOf(lesfichiers::expertPointsKind, theirs);
    rows.challenge = lesfichiers::pointsRowsOf(lesfichiers::challengeKind, theirs);
    for (const lesfichiers::StoredSectionPlayers& section : others) {
        // One player with a row is enough to add the section's whole count: of sections with 12
        // and 10 pairs, only the first having rows, the total is 12.
        rows.expertPairs += anyRowOf(section.players, rows.expert) ? section.pairs : 0;
        rows.challengePairs += anyRowOf(section.players, rows.challenge) ? section.pairs : 0;
    }
    return rows;
}

platform::Status restoreOtherSectionsRows(const OtherSectionsRows& rows, bool expert)
{
    // A failure here returns before the expert-points cell is touched.
    if (platform::Status kept
        = lesfichiers::keepPointsRows(lesfichiers::challengeKind, rows.challenge, rows.challengePairs);
        !kept) {
        return kept;
    }
    if (!expert) {
        return platform::Status::success();
    }
    return lesfichiers::keepPointsRows(lesfichiers::expertPointsKind, rows.expert, rows.expertPairs);
}

} // namespace principal
