/*
 * Forwards each named entry point to its slot in one static PointsScreens shared by its callers,
 * so a slot filled or emptied later takes effect at the next call.
 */
#include "points/menu/pendingscreens.h"

#include "core/prompt/entrees.h"

#include "platform/ui/messagebox.h"

namespace gestionpoints {

namespace {

void call(const std::function<void()>& slot)
{
    if (slot) {
        slot();
    } else {
        platform::ui::msgBox(entrees::unavailableText, platform::ui::msgbox::Exclamation);
    }
}

} // namespace

PointsScreens& pointsScreens()
{
    static PointsScreens slots;
    return slots;
}

void ticketscadeaux()
{
    call(pointsScreens().ticketscadeaux);
}

void regularite()
{
    call(pointsScreens().regularite);
}

} // namespace gestionpoints
