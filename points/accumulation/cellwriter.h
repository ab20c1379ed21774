#pragma once

#include "points/accumulation/expertcell.h"

#include "platform/basic/result.h"

// Writing a whole tournament into a points cell.
namespace gestionpoints {

// Writes `tournament` into the current cell (basefichier, numseance,
// posseance and the row width of doublepas) under the current date
// dateseance: its own kind code and pairs count, one row per player from row
// 4, the end mark below the last; closes the file. The section's pair count
// and Coucou flag are as they were afterwards.
platform::Status writeStoredCell(const StoredCell& tournament);

} // namespace gestionpoints
