/*
 * Sizes the column and player arrays and defines the shared module values instance.
 */
#include "points/accumulation/pointsmodule.h"

namespace state {

ModulePoints::ModulePoints()
    : libelleschoix(15)
    , typescolonne(14)
    , pairescolonne(15)
    , colonnesjoueur(maxjoueursPoints)
    , totaljoueur(maxjoueursPoints)
{
}

ModulePoints modulepoints;

} // namespace state
