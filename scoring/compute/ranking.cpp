/*
 * Turns a session's totals into rank indexes, after adding an optional handicap. classement reads
 * the shared settings and merge state and hands plain options to applyHandicap, then to
 * rankResults, both working in place on the results; the handicap comes first because the sorts
 * read the totals it changes. Rank arrays hold numbers of pairs or players, while each total stays
 * under its number. The serpent and general modes number East-West after North-South and append
 * its totals, so that one index covers the field.
 */
#include "scoring/compute/ranking.h"

#include "core/common/sort.h"
#include "core/players/clubfile.h"
#include "platform/basic/numbers.h"
#include "scoring/compute/computationerror.h"

#include <algorithm>
#include <array>
#include <span>

namespace calcul {

namespace {

using platform::Status;
using platform::basic::Array1;

Status checkGroups(long groups, const state::TableResultats& results)
{
    if (groups > results.totalns.upper() || groups > results.totaleo.upper()) {
        return idOutOfRange("PAIRE", groups, 0);
    }
    return {};
}

// Group g owns slots 4g - 3 and 4g - 2 for its North-South pair, 4g - 1 and 4g for East-West: for
// g = 2 the callers pass 5 and 7.
int pairSum(const std::vector<int>& codes, int firstSlot)
{
    return strengthIndexOf(codes[static_cast<std::size_t>(firstSlot)])
        + strengthIndexOf(codes[static_cast<std::size_t>(firstSlot) + 1]);
}

// Each pair gets its distance from a reference sum, times the coefficient, over 200: with
// reference 70 and coefficient 50, a pair summing 60 gains 2.5 and one summing 80 loses 2.5. The
// reference needs every group, hence two loops. applyHandicap has already excluded a line count of
// 0, which the means divide by.
Status percentageHandicap(const std::vector<int>& codes, const HandicapOptions& options, state::TableResultats& results)
{
    const int h = options.howell ? 2 : 1;
    const int groups = options.lineCount * h;
    if (Status s = checkGroups(groups, results); !s) {
        return s;
    }
    long sumNorthSouth = 0;
    long sumEastWest = 0;
    int maxNorthSouth = 0;
    int maxEastWest = 0;
    for (int g = 1; g <= groups; ++g) {
        const int ns = pairSum(codes, 4 * g - 3);
        const int ew = pairSum(codes, 4 * g - 1);
        sumNorthSouth += ns;
        sumEastWest += ew;
        maxNorthSouth = std::max(maxNorthSouth, ns);
        maxEastWest = std::max(maxEastWest, ew);
    }
    // Only the North-South sum is spread over the Howell's 2L groups.
    int referenceNorthSouth = platform::basic::cint(static_cast<double>(sumNorthSouth) / groups);
    int referenceEastWest = platform::basic::cint(static_cast<double>(sumEastWest) / options.lineCount);
    if (options.referenceMax) {
        referenceNorthSouth = maxNorthSouth;
        referenceEastWest = maxEastWest;
    }
    for (int g = 1; g <= groups; ++g) {
        // A total of noBoardPlayed is minus infinity and stays so whatever is added here, so such
        // a pair still ranks last.
        results.totalns(g) += (referenceNorthSouth - pairSum(codes, 4 * g - 3)) * options.coefficient / 200.0;
        results.totaleo(g) += (referenceEastWest - pairSum(codes, 4 * g - 1)) * options.coefficient / 200.0;
    }
    return {};
}

// A larger coefficient gives a smaller handicap, the reverse of the percentage formula: a pair
// summing 62 has 27 points, kept at coefficient 100 and cut to 18 at 150. Only coefficients from
// 100 up arrive here, so the divisor is never 0.
Status bandedHandicap(const std::vector<int>& codes, const HandicapOptions& options, state::TableResultats& results)
{
    if (Status s = checkGroups(options.lineCount, results); !s) {
        return s;
    }
    auto handicap = [&](int firstSlot) {
        return platform::basic::cint(bandedHandicapPoints(pairSum(codes, firstSlot)) * 100.0 / options.coefficient);
    };
    for (int g = 1; g <= options.lineCount; ++g) {
        results.totalns(g) += handicap(4 * g - 3);
        results.totaleo(g) += handicap(4 * g - 1);
    }
    return {};
}

void identity(Array1<int>& index, long count)
{
    const std::span<int> ids = index.span();
    for (long i = 1; i <= std::min(count, index.upper()); ++i) {
        ids[static_cast<std::size_t>(i)] = static_cast<int>(i);
    }
}

// Sorts the first count positions of index by keys; a ranking that its arrays
// cannot hold in full is sorted as far as they reach.
void sortAsFarAsFits(long count, const Array1<double>& keys, Array1<int>& index)
{
    const long n = std::min({count, index.upper(), keys.upper()});
    if (n > 0) {
        divers::tri(static_cast<int>(n), keys, index);
    }
}

// Interleaves the two sorted rankings: apart from the zero-total cases, places 2r - 1 and 2r go to
// the pairs ranked r, East-West pair e being written as lineCount + e. With 6 lines, North-South
// leading and pairs 4 and 2 first, places 1 and 2 hold 4 and 8.
Status serpentPairs(int lineCount, state::TableResultats& results)
{
    const int l2 = 2 * lineCount;
    if (l2 > results.rangns.upper() || l2 > results.totalns.upper()) {
        return idOutOfRange("RANG", l2, 0);
    }
    // A separate vector is needed: places run up to 2r while rangns is read at r, so writing in
    // place would destroy ranks not yet read.
    std::vector<int> order(static_cast<std::size_t>(l2) + 1, 0);
    bool northSouthLeads = false;
    for (int r = 1; r <= lineCount; ++r) {
        const int a = results.rangns(r);
        const int e = results.rangeo(r);
        // The two best pairs settle which side takes the odd places at every rank; equal totals
        // give them to East-West.
        if (r == 1) {
            northSouthLeads = results.totalns(a) > results.totaleo(e);
        }
        order[2 * r - 1] = northSouthLeads ? a : lineCount + e;
        order[2 * r] = northSouthLeads ? lineCount + e : a;
        if (results.totalns(a) == 0) {
            order[l2 - 1] = lineCount + e;
        }
        if (results.totaleo(e) == 0 && !northSouthLeads) {
            order[l2 - 1] = order[l2];
        }
    }
    for (int i = 1; i <= l2; ++i) {
        results.rangns(i) = order[i];
        if (i <= results.rangglobal.upper()) {
            results.rangglobal(i) = order[i];
        }
        // Numbers above lineCount now stand in rangns, so their totals must be found in totalns
        // too.
        if (i > lineCount) {
            results.totalns(i) = results.totaleo(i - lineCount);
        }
    }
    return {};
}

// The players ranked r in the four seats share places 4r - 3 to 4r, ordered by total, so rank 2
// fills places 5 to 8. The seat is coded as an offset of 0, L, 2L or 3L: with 10 lines, number 23
// is entry 3 of totaleo.
Status serpentIndividual(int lineCount, state::TableResultats& results)
{
    const int l4 = 4 * lineCount;
    if (l4 > results.rangns.upper() || l4 > results.totalns.upper()) {
        return idOutOfRange("RANG", l4, 0);
    }
    struct Player
    {
        int id;
        double total;
    };
    std::vector<int> order(static_cast<std::size_t>(l4) + 1, 0);
    for (int r = 1; r <= lineCount; ++r) {
        std::array<Player, 4> four = {{
            {results.rangns(r), results.totalns(results.rangns(r))},
            {lineCount + results.rangns2(r), results.clens2(results.rangns2(r))},
            {2 * lineCount + results.rangeo(r), results.totaleo(results.rangeo(r))},
            {3 * lineCount + results.rangeo2(r), results.cleeo2(results.rangeo2(r))},
        }};
        // Equal totals keep the order North, South, East, West.
        std::stable_sort(four.begin(), four.end(), [](const Player& x, const Player& y) { return x.total > y.total; });
        for (int k = 0; k < 4; ++k) {
            order[static_cast<std::size_t>(4 * r - 3 + k)] = four[static_cast<std::size_t>(k)].id;
        }
    }
    for (int i = 1; i <= l4; ++i) {
        results.rangns(i) = order[i];
        if (i <= results.rangglobal.upper()) {
            results.rangglobal(i) = order[i];
        }
    }
    for (int p = 1; p <= lineCount; ++p) {
        results.totalns(lineCount + p) = results.clens2(p);
        results.totalns(2 * lineCount + p) = results.totaleo(p);
        results.totalns(3 * lineCount + p) = results.cleeo2(p);
    }
    return {};
}

// Lays the seats end to end in totalns so that a single sort ranks the whole field: with 10 lines,
// East-West pair 3 becomes number 13.
Status generalTotals(const RankingOptions& options, int perLine, state::TableResultats& results)
{
    const int l = options.lineCount;
    if (perLine * l > results.totalns.upper()) {
        return idOutOfRange("RANG", perLine * l, 0);
    }
    for (int p = 1; p <= l; ++p) {
        if (options.individual) {
            results.totalns(l + p) = results.clens2(p);
            results.totalns(2 * l + p) = results.totaleo(p);
            results.totalns(3 * l + p) = results.cleeo2(p);
        } else {
            results.totalns(l + p) = results.totaleo(p);
        }
    }
    return {};
}

} // namespace

int strengthIndexOf(int code)
{
    return code == 0 ? 20 : code;
}

// The bands join without gaps from 40 to 119. Two never-set indexes add up to 40 and get 30
// points; two empty slots (code 32) make 64 and get 27.
int bandedHandicapPoints(int sum)
{
    struct Band
    {
        int low;
        int high;
        int points;
    };
    static const Band bands[] = {
        {107, 119, 3}, {97, 106, 6}, {91, 96, 9},  {85, 90, 12}, {81, 84, 15},
        {75, 80, 18},  {71, 74, 21}, {65, 70, 24}, {60, 64, 27}, {40, 59, 30},
    };
    for (const Band& band : bands) {
        if (sum >= band.low && sum <= band.high) {
            return band.points;
        }
    }
    return 0;
}

Status applyHandicap(const std::vector<int>& strengthCodes, const HandicapOptions& options,
                     state::TableResultats& results)
{
    if (options.coefficient == 0 || options.lineCount <= 0) {
        return {};
    }
    // This count has to match the loops of the function chosen below, which index the codes
    // unchecked. Element 0 is unused: a Howell of 10 lines needs 81 codes at coefficient 50, but
    // 41 at 100.
    const int groups = options.coefficient < 100 && options.howell ? 2 * options.lineCount : options.lineCount;
    if (strengthCodes.size() < static_cast<std::size_t>(4 * groups + 1)) {
        return computationError("HANDICAP IMPOSSIBLE : INSCRIPTIONS INCOMPLETES");
    }
    if (options.coefficient < 100) {
        return percentageHandicap(strengthCodes, options, results);
    }
    return bandedHandicap(strengthCodes, options, results);
}

Status rankResults(const RankingOptions& options, state::TableResultats& results)
{
    const int l = options.lineCount;
    const int playersPerPlace = options.individual ? 2 : 1;
    const bool general = options.mode == "unique" || options.mode == "maratmulti";
    // Entries ranked per line: 1 when each direction is ranked apart, 2 for a general ranking of
    // pairs, 4 for one of individuals. Ten lines of individuals in "unique" give 40 entries, 41
    // with coucou.
    const int m = general ? 2 * playersPerPlace : 1;
    const int coucou = options.coucou ? 1 : 0;
    if (general) {
        if (Status s = generalTotals(options, m, results); !s) {
            return s;
        }
    }
    if (l * m + coucou > results.rangns.upper() || l * m + coucou > results.totalns.upper()) {
        return idOutOfRange("RANG", l * m + coucou, 0);
    }
    const long filled = l * m + 2 * coucou;
    for (Array1<int>* index : {&results.rangns, &results.rangns2, &results.rangeo, &results.rangeo2}) {
        identity(*index, filled);
    }
    divers::tri(l * m + coucou, results.totalns, results.rangns);
    sortAsFarAsFits(l * m + coucou, results.clens2, results.rangns2);
    sortAsFarAsFits(l * m, results.totaleo, results.rangeo);
    sortAsFarAsFits(l * m, results.cleeo2, results.rangeo2);
    // The serpent reads the indexes sorted above and then overwrites rangns, so it has to run
    // last.
    if (options.mode == "serpent") {
        return options.individual ? serpentIndividual(l, results) : serpentPairs(l, results);
    }
    return {};
}

// Adds to the totals in place: a second call on the same results would count the handicap twice,
// so they must be computed afresh before each call.
Status classement()
{
    const state::ComputationSettings& settings = state::reglagescalcul;
    const int lineCount = state::fusion.decalageligne;
    const bool howell = state::fusion.typehowell == 1;
    if (settings.coefhandicap != 0 && state::definitionsection.lettremouvement == "I") {
        // The handicap is computed from the strength of each pair's two
        // players: an individual has no pairs to compute it for.
        return computationError("HANDICAP IMPOSSIBLE EN INDIVIDUEL");
    }
    if (settings.coefhandicap != 0) {
        const int slots = 4 * lineCount * (howell ? 2 : 1);
        std::vector<int> codes(static_cast<std::size_t>(slots) + 1, 32);
        const Array1<int>& inscrits = state::tableinscrits.inscrits;
        for (int slot = 1; slot <= slots; ++slot) {
            const int record = slot <= inscrits.upper() ? inscrits(slot) : 0;
            codes[static_cast<std::size_t>(slot)] = lesfichiers::strengthCode(record);
        }
        const HandicapOptions options{settings.coefhandicap, settings.referencemax == "M", lineCount, howell};
        if (Status s = applyHandicap(codes, options, state::tableresultats); !s) {
            return s;
        }
    }
    RankingOptions options;
    options.mode = settings.modeclassement;
    options.lineCount = lineCount;
    options.individual = state::definitionsection.lettremouvement == "I";
    options.coucou = state::fusion.coucou == 1;
    return rankResults(options, state::tableresultats);
}

} // namespace calcul
