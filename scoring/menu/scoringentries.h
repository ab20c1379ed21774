#pragma once

// The screens of score entry and results that lower layers open through the
// table of entry points (core/entrees.h).
namespace scoring {

// Fills the slots this library answers: the score entry sheet, which the
// definition screen opens on F10, and the results menu, which the definition
// screen opens on Entree and the sheet on F10. The program calls it at
// start-up.
void registerEntryPoints();

} // namespace scoring
