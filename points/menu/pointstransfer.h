#pragma once

#include "platform/basic/arrays.h"

#include <string>

namespace gestionpoints {

// Why a transfer of points from club record giver to receiver must not run
// (empty when it may): each must be a record of the file (1 to nbjoueurs),
// they must differ, and the receiver must be neither free (mark 1000) nor
// marked for deletion (500), for his number is written into every row of
// the giver.
std::string transferRefusal(int giver, int receiver, int nbjoueurs, const platform::basic::Array1<int>& marks);

} // namespace gestionpoints
