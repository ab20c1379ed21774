#pragma once

// The player-file maintenance's slots in the table of entry points.
namespace registration {

void registerMaintenanceEntryPoints();

} // namespace registration
