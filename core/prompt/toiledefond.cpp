#include "core/toiledefond.h"

#include "core/screenstate.h"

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
