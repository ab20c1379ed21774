/*
 * Turns a session's rankings into expert points. The entry point reads the shared session state,
 * derives the number of competitors, builds one scale from it and applies that scale to four
 * rankings in turn. Ties are found by comparing neighbouring positions, so the totals and the
 * rankings sorted on them must be complete before this runs. Points are stored by ranking
 * position, not by competitor id.
 */
#include "scoring/compute/expertpoints.h"

#include "platform/basic/numbers.h"
#include "scoring/compute/computationerror.h"
#include "scoring/compute/sectionoffsets.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace calcul {

namespace {

using platform::Status;
using platform::basic::Array1;
using platform::basic::cint;

// For each position of a ranking, the size of the group of equal totals that
// starts there (0 where no group starts).
std::vector<int> tieGroups(int competitors, const Array1<double>& keys, const Array1<int>& index)
{
    std::vector<int> groups(static_cast<std::size_t>(competitors) + 1, 0);
    const int last = static_cast<int>(std::min<long>(competitors, index.upper()));
    const std::span<const int> ids = index.span();
    const std::span<const double> totals = keys.span();
    // Group 1 is open from the start, so totals of 0 at the head of the ranking still fall into
    // it.
    double previous = 0;
    int start = 1;
    for (int j = 1; j <= last; ++j) {
        const int id = ids[static_cast<std::size_t>(j)];
        const double total = id >= 0 && id <= keys.upper() ? totals[static_cast<std::size_t>(id)] : 0;
        if (total != previous) {
            start = j;
            previous = total;
        }
        // Totals 60, 55, 55, 40 leave 1, 2, 0, 1 in positions 1 to 4.
        ++groups[static_cast<std::size_t>(start)];
    }
    return groups;
}

Status award(const std::vector<int>& scale, const PointsOptions& options, const Array1<double>& keys,
             const Array1<int>& index, bool teamBonus, Array1<int>& points)
{
    const int places = static_cast<int>(scale.size()) - 1;
    const std::vector<int> groups = tieGroups(options.competitors, keys, index);
    for (int s = 1; s <= places; ++s) {
        const int members = options.shareTies ? (s < static_cast<int>(groups.size()) ? groups[s] : 0) : 1;
        if (members == 0) {
            continue;
        }
        long long share = 0;
        for (int t = 1; t <= members; ++t) {
            const int place = s + t - 1;
            // Places past the end of the scale are worth 0, but a tie reaching beyond it is still
            // divided among all its members.
            const double value = place <= places ? scale[static_cast<std::size_t>(place)] : 0;
            // The running sum is rounded half to even at each step, not once at the end: two tied
            // places worth 101 and 50 give 50.5, kept as 50, then 50 + 25 = 75, where one final
            // rounding of 75.5 would give 76.
            share = platform::basic::clng(value / members + static_cast<double>(share));
        }
        if (teamBonus) {
            share = platform::basic::clng(static_cast<double>(share) * 1.4);
        }
        // Checked before the write because the span below needs the whole group inside the array;
        // groups stored earlier keep their points on failure.
        if (!fitsInt16(share) || s + members - 1 > points.upper()) {
            return computationError("CALCUL DES POINTS INTERROMPU : PLACE " + std::to_string(s));
        }
        const std::span<int> cells
            = points.span().subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(members));
        std::fill(cells.begin(), cells.end(), static_cast<int>(share));
    }
    return {};
}

} // namespace

int competitorCount(const CompetitorCountOptions& options)
{
    // Each section is evened up before the sum: sections of 7 and 9 pairs give 8 + 10 = 18, not
    // 16.
    if (options.howell && options.sectionPairs.size() > 1) {
        int competitors = 0;
        for (int pairs : options.sectionPairs) {
            competitors += pairs + pairs % 2;
        }
        return competitors;
    }
    if (options.howell) {
        return options.pairCount + options.pairCount % 2;
    }
    const bool twoFields = options.mode == "serpent" || options.mode == "unique" || options.mode == "maratmulti";
    const int m = twoFields ? 2 : 1;
    const int lines = options.individual ? options.lineCount * m : options.lineCount;
    // The Coucou pair is added before the doubling, so 10 lines in two fields give 22. An
    // individual event in two fields is doubled twice: 6 lines give 24.
    return (lines + (options.coucou ? 1 : 0)) * m;
}

std::vector<int> expertPointsScale(int competitors, bool individual, bool eveningBonus)
{
    const double n = competitors;
    const double factor = individual ? 2.0 / 3.0 : 1.0;
    const int places = static_cast<int>(std::floor((n + 1) / 1.5));
    double total = std::floor(n * 50 * factor);
    if (competitors > 25) {
        total = total * (1 + (n - 25) * 0.4 / 25);
    }
    std::vector<double> weights(static_cast<std::size_t>(std::max(places, 0)) + 1, 0);
    double weightSum = 0;
    for (int r = 1; r <= places; ++r) {
        // With r at most (n + 1) / 1.5 the value under the root stays above 0, so the sum of
        // weights can divide safely below.
        weights[static_cast<std::size_t>(r)] = std::sqrt((n + 1.5) / r - 1.5);
        weightSum += weights[static_cast<std::size_t>(r)];
    }
    std::vector<int> scale(weights.size(), 0);
    double others = 0;
    for (int r = 2; r <= places; ++r) {
        // For 2 competitors the weights are 1.414 and 0.5 and the total is 100: second place gets
        // 26 and first place the remaining 74.
        scale[static_cast<std::size_t>(r)] = cint(weights[static_cast<std::size_t>(r)] * total / weightSum);
        others += scale[static_cast<std::size_t>(r)];
    }
    // The first place takes what the others leave, so the scale adds up.
    if (places >= 1) {
        scale[1] = cint(total - others);
    }
    if (eveningBonus) {
        // Each place is rounded on its own after the scale has been balanced, so the raised scale
        // may not add up to exactly 1.4 times the total.
        for (int r = 1; r <= places; ++r) {
            scale[static_cast<std::size_t>(r)] = cint(scale[static_cast<std::size_t>(r)] * 1.4);
        }
    }
    return scale;
}

Status awardExpertPoints(const std::vector<int>& scale, const PointsOptions& options, state::TableResultats& results)
{
    if (Status s = award(scale, options, results.totalns, results.rangns, options.teams, results.pointsrangns); !s) {
        return s;
    }
    if (Status s = award(scale, options, results.clens2, results.rangns2, false, results.pointsns); !s) {
        return s;
    }
    if (Status s = award(scale, options, results.totaleo, results.rangeo, false, results.pointsrangeo); !s) {
        return s;
    }
    return award(scale, options, results.cleeo2, results.rangeo2, false, results.pointseo);
}

Status pointsexpert()
{
    if (state::fusion.maxlignes == 0) {
        return {};
    }
    const bool individual = state::definitionsection.lettremouvement == "I";
    CompetitorCountOptions count;
    count.mode = state::reglagescalcul.modeclassement;
    count.howell = state::fusion.typehowell == 1;
    count.individual = individual;
    count.coucou = state::fusion.coucou == 1;
    count.lineCount = state::fusion.decalageligne;
    count.pairCount = state::definitionsection.nbpaires;
    // Left empty for a single section, which makes a Howell count fall back on pairCount.
    if (state::fusion.nbsections > 1) {
        for (const SectionSize& size : mergedSections(state::fusion)) {
            count.sectionPairs.push_back(size.northSouth + size.eastWest);
        }
    }
    const bool teams = state::fusion.equipes == 1;
    // Evening sessions have even slots (the extra slots 16, 18 and 20 count
    // as evenings too); team events take their bonus on the ranking instead.
    const bool evening = state::seance.numseance % 2 == 0 && !teams;

    PointsOptions options;
    options.competitors = competitorCount(count);
    options.shareTies = state::reglagescalcul.modecalcul != "D";
    options.teams = teams;
    return awardExpertPoints(expertPointsScale(options.competitors, individual, evening), options,
                             state::tableresultats);
}

} // namespace calcul
