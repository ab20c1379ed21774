/*
 * Defines the one shared maintenance state, its selection sized for maxjoueursClub players from
 * construction.
 */
#include "registration/maintenance/maintenancestate.h"

#include "core/players/playerstate.h"

namespace state {

MaintenanceFichier::MaintenanceFichier()
    : selection(maxjoueursClub)
{
}

MaintenanceFichier maintenancefichier;

} // namespace state
