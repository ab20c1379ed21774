#include "core/prompt/screenstate.h"

namespace state {

ScreenState ecran;

ScreenState::ScreenState()
    : taillespolice(30)
{
    for (int i = 1; i <= 30; ++i) {
        taillespolice(i) = i * echellebase;
    }
}

ScreenState screenStateFor(int widthTwips, int heightTwips)
{
    ScreenState screen;
    screen.largeurecran = widthTwips;
    screen.hauteurecran = heightTwips;
    screen.echellebase = widthTwips / 9600.0;
    for (int i = 1; i <= 30; ++i) {
        screen.taillespolice(i) = i * screen.echellebase;
    }
    return screen;
}

void setScreenSize(int widthTwips, int heightTwips)
{
    ecran = screenStateFor(widthTwips, heightTwips);
}

} // namespace state
