/*
 * The three entry points share one helper that shows an exclamation box and returns, so no deal
 * state changes.
 */
#include "deals/pendingscreens.h"

#include "core/prompt/entrees.h"
#include "platform/ui/messagebox.h"

namespace geneimpridonne {

namespace {

void unavailable()
{
    platform::ui::msgBox(entrees::unavailableText, platform::ui::msgbox::Exclamation);
}

} // namespace

void showViewer()
{
    unavailable();
}

void imprimatch()
{
    unavailable();
}

void impricomite()
{
    unavailable();
}

} // namespace geneimpridonne
