#include "scoring/compute/resultsstate.h"

namespace state {

MenuResultats menuresultats;

} // namespace state
