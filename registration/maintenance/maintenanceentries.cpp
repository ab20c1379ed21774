/*
 * Stores lambdas in two entry-point slots, so that code holding only that table can call
 * gestionfichier and montreenrejoueur.
 */
#include "registration/maintenance/maintenanceentries.h"

#include "registration/maintenance/enrejoueur.h"
#include "registration/maintenance/gestionfichier.h"

#include "core/prompt/entrees.h"

namespace registration {

void registerMaintenanceEntryPoints()
{
    entrees::entryPoints().gestionfichier = [] { maintfi::gestionfichier(); };
    entrees::entryPoints().enrejoueur = [] { maintfi::montreenrejoueur(); };
}

} // namespace registration
