#include "core/prompt/toiledefond.h"

#include "core/prompt/screenstate.h"

toiledefond::toiledefond()
    : Form("toiledefond")
{
}

void toiledefond::Form_Load()
{
    setFullScreen();
    setBackColor(state::ecran.vertfonce);
    setForeColor(state::ecran.vertfonce);
}

toiledefond& toiledefondForm()
{
    static toiledefond form;
    return form;
}
