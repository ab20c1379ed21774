#include "transfer/transferentries.h"

#include "transfer/upload/qelunet.h"

#include "core/prompt/entrees.h"

namespace transfert {

void registerEntryPoints()
{
    entrees::entryPoints().qelunet = [] { showQelunet(); };
}

} // namespace transfert
