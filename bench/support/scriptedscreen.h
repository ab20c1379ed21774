#pragma once

#include "platform/ui/form.h"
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

// The Minitel window's drawing: 54 x 26 units, one a character cell.
class MinitelSurface : public platform::ui::Form
{
public:
    MinitelSurface()
        : Form("minitel")
    {
    }

protected:
    void Form_Load() override { setScale(54, 26); }
};

} // namespace bench_support
