#pragma once

// Puts the transfer screens in the entry points the lower layers open them by.
namespace transfer {

void registerEntryPoints();

} // namespace transfer
