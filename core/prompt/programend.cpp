/*
 * Closes every numbered file first, because endProgram does not come back to do it.
 */
#include "core/prompt/programend.h"

#include "platform/files/numberedfile.h"
#include "platform/ui/screen.h"

namespace divers {

void endProgramClosingFiles(int code)
{
    platform::files::fileTable().closeAll();
    platform::ui::endProgram(code);
}

} // namespace divers
