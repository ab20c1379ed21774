#pragma once

// Puts the transfer screens in the entry points the lower layers open them by.
namespace transfert {

void registerEntryPoints();

} // namespace transfert
