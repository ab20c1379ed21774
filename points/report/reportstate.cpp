/*
 * Holds the one shared record of the report's settings and choices, and empties the result tables
 * after an edition.
 */
#include "points/report/reportstate.h"

#include "points/accumulation/pointsmodule.h"

#include "core/players/playerstate.h"
#include "core/session/sectionstate.h"

#include <algorithm>

namespace state {

// The slots are sized here so that they can be indexed before the first clearing.
Releve02bis::Releve02bis()
    : typeschoix(15)
{
}

Releve02bis releve02bis;

} // namespace state

namespace gestionpoints {

void clearReportResults()
{
    state::ModulePoints& m = state::modulepoints;
    const long maxjoueurs = state::fichierjoueurs.maxjoueurs;
    m.pairescolonne.redim(15);
    // Taking the larger bound keeps a table from shrinking below a record number already in use.
    m.colonnesjoueur.redim(std::max(maxjoueurs, m.colonnesjoueur.upper()));
    m.totaljoueur.redim(std::max(maxjoueurs, m.totaljoueur.upper()));
    state::tableinscrits.inscrits.redim(std::max(maxjoueurs, state::tableinscrits.inscrits.upper()));
    state::tableresultats.points.redim(std::max(maxjoueurs, state::tableresultats.points.upper()));
    if (m.choixas != "A" && m.choixas != "S") {
        m.libelleschoix.redim(15);
        state::releve02bis.typeschoix.redim(15);
    }
}

} // namespace gestionpoints
