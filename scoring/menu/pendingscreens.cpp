#include "scoring/menu/pendingscreens.h"

#include "core/prompt/entrees.h"
#include "platform/ui/messagebox.h"

namespace {

void unavailable()
{
    platform::ui::msgBox(entrees::unavailableText, platform::ui::msgbox::Exclamation);
}

} // namespace

namespace frequence {

void menufreq()
{
    unavailable();
}

void menuroute()
{
    unavailable();
}

void fichclassement()
{
    unavailable();
}

} // namespace frequence

namespace principal {

void transfertdisquette()
{
    unavailable();
}

void imprisaisies()
{
    unavailable();
}

void permutsections()
{
    unavailable();
}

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
