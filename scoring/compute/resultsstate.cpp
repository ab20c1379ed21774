#include "scoring/resultsstate.h"

namespace state {

MenuResultats menuresultats;

} // namespace state
