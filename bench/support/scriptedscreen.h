#pragma once

#include "platform/ui/screen.h"

#include <cstdlib>

namespace bench_support {

// A scripted 1024 x 768 screen drawn offscreen: benchmarks have no display.
inline void startScriptedScreen()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ui::UiOptions options;
    options.width = 1024;
    options.height = 768;
    options.scripted = true;
    platform::ui::startUi(options);
}

} // namespace bench_support
