#pragma once

#include "core/prompt/screenstate.h"

#include "platform/ui/screen.h"

// Starts the user interface on a scripted screen of width x height pixels
// (1024 x 768 unless told) and sizes the shared screen state from it, as
// the start-up does; stop it with platform::ui::stopUi().
inline void startScriptedScreen(int width = 1024, int height = 768)
{
    platform::ui::UiOptions options;
    options.width = width;
    options.height = height;
    options.scripted = true;
    platform::ui::startUi(options);
    state::setScreenSize(platform::ui::screenWidthTwips(), platform::ui::screenHeightTwips());
}
