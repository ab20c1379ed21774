#include "points/report/reportstate.h"

namespace state {

Releve02bis::Releve02bis()
    : typeschoix(15)
{
}

Releve02bis releve02bis;

} // namespace state
