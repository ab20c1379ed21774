#include "transfer/transferentries.h"

#include "transfer/minitel/appelminitel.h"
#include "transfer/setup/transfertminitel.h"
#include "transfer/upload/qelunet.h"

#include "core/prompt/entrees.h"

namespace transfert {

void registerEntryPoints()
{
    entrees::entryPoints().qelunet = [] { showQelunet(); };
    entrees::entryPoints().appelminitel = minitel::appelminitel;
    entrees::entryPoints().transfertminitel = [](int simultane) { minitel::transfertminitel(simultane); };
}

} // namespace transfert
