/*
 * Defines the single instance of each state group; TablesInscription alone needs a constructor
 * here, for its table's two bounds.
 */
#include "core/session/sectionstate.h"

namespace state {

DefinitionSection definitionsection;
MergeState fusion;
TableRencontres tablerencontres;
TableScores tablescores;
TableResultats tableresultats;
ComputationSettings reglagescalcul;
ImpScale echellesimp;
CurrentSession seance;
Registrations tableinscrits;

TablesInscription::TablesInscription()
    : inscritssections(160, 30)
{
}

TablesInscription tablesinscription;

} // namespace state
