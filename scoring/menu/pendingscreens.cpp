#include "scoring/menu/pendingscreens.h"

#include "core/prompt/entrees.h"
#include "platform/ui/messagebox.h"

namespace {

void unavailable()
{
    platform::ui::msgBox(entrees::unavailableText, platform::ui::msgbox::Exclamation);
}

} // namespace

namespace principal {

void qelunet()
{
    unavailable();
}

} // namespace principal

namespace minitel {

void transfertminitel()
{
    unavailable();
}

} // namespace minitel
