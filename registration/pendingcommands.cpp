#include "registration/pendingcommands.h"

#include "platform/ui/messagebox.h"
#include "core/prompt/entrees.h"

namespace inscriptionm {

namespace {

void unavailable()
{
    platform::ui::msgBox(entrees::unavailableText, platform::ui::msgbox::Exclamation);
}

} // namespace

void creemarathon()
{
    unavailable();
}

void permutesections()
{
    unavailable();
}

void commandNotYetAvailable()
{
    unavailable();
}

} // namespace inscriptionm
