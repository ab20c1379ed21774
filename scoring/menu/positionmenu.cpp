/*
 * Converts a choice of rounds into a range of boards, then computes, ranks and prints that range.
 * The helpers are plain arithmetic; computeRounds takes its range from the shared settings, which
 * the caller must fill first. Its steps run in a fixed order: match points, ranking, the
 * director's agreement, opening the spool, printing, closing. A failure ends the sequence and is
 * returned.
 */
#include "scoring/menu/positionmenu.h"

#include "scoring/menu/sessiongaps.h"
#include "scoring/output/impriresultats.h"
#include "scoring/compute/matchpoints.h"
#include "scoring/compute/ranking.h"
#include "scoring/compute/resultsstate.h"

#include "core/reports/scroll.h"
#include "core/session/sectionstate.h"
#include "core/reports/spool.h"

#include <string>

namespace calcul {

RoundRange roundRange(int line, int n, int donnesparposition)
{
    RoundRange range;
    if (line == 1) {
        range.positiondebut = n;
        range.positionfin2 = n;
        // With 4 boards a round, round 3 alone covers boards 9 to 12, and rounds 1 to 3 cover
        // boards 1 to 12.
        range.donnedebut = (n - 1) * donnesparposition + 1;
        range.donnefin = range.donnedebut + donnesparposition - 1;
    } else if (line == 2) {
        range.positiondebut = 1;
        range.positionfin2 = n;
        range.donnedebut = 1;
        range.donnefin = n * donnesparposition;
    }
    return range;
}

bool isComputable(const RoundRange& range, int maxdonnes)
{
    return range.donnedebut >= 1 && range.donnedebut <= range.donnefin && range.donnedebut <= maxdonnes;
}

bool coversSession(const RoundRange& range, int maxdonnes)
{
    return range.donnedebut == 1 && range.donnefin >= maxdonnes;
}

platform::Status computeRounds(const std::string& lettre, const std::vector<std::string>& mergeFindings)
{
    state::ComputationSettings& settings = state::reglagescalcul;
    const RoundRange range{settings.positiondebut, settings.positionfin2, settings.donnedebut, settings.donnefin};
    const int lines = state::fusion.decalageligne;
    // Fresh arrays, one entry per merged line, leave the pair adjustments out of this ranking.
    state::tablescores.equipens.redim(lines);
    state::tablescores.equipeeo.redim(lines);
    if (platform::Status s = calculmatch(); !s)
        return s;
    if (platform::Status s = classement(); !s)
        return s;
    // The rounds chosen are checked as the whole session is on the results
    // menu: on Non nothing is printed or recorded.
    if (!principal::sessionGapsAccepted(mergeFindings, {range.donnedebut, range.donnefin}))
        return {};
    state::spool.largeurpage = 80;
    state::echangeprompt.lettre = lettre;
    if (platform::Status s = divers::ouvreaffich(); !s)
        return s;
    state::menuresultats.calculpartiel = coversSession(range, state::fusion.maxdonnes) ? 0 : 1;
    const platform::Status printed = principal::impriresultats();
    // The flag is reset before the printout's status is tested, so a failed printout does not
    // leave it set for a later full ranking.
    state::menuresultats.calculpartiel = 0;
    if (!printed)
        return printed;
    divers::sortie();
    principal::tellChallengeLeftOut();
    if (scrollForm().isLoaded())
        scrollForm().unload();
    state::menuresultats.colonneclub = 0;
    return {};
}

} // namespace calcul
