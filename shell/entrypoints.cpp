#include "shell/entrypoints.h"

#include "core/prompt/entrees.h"
#include "shell/definition.h"
#include "shell/horloge.h"
#include "shell/sectionloader.h"

namespace shell {

void registerEntryPoints()
{
    entrees::entryPoints().horloge = [] { horlogeForm().showModal(); };
    entrees::entryPoints().definition = [] { principal::definition(); };
    // Every loader of a section (the results menu too) rebuilds its movement.
    movements::installSectionLoader();
}

} // namespace shell
