/*
 * Holds the placeholder for the Minitel transfer, which just shows the unavailable message.
 */
#include "scoring/menu/pendingscreens.h"

#include "core/prompt/entrees.h"
#include "platform/ui/messagebox.h"

namespace minitel {

void transfertminitel()
{
    platform::ui::msgBox(entrees::unavailableText, platform::ui::msgbox::Exclamation);
}

} // namespace minitel
