#pragma once

// The least a windowed program of this kind does: one window of the given
// size in pixels, painted once, then the end. The whole-process benchmark
// measures the program against it. Built as a library of its own
// (platform_onepaintwindow) that links Qt's Widgets alone, so that the
// yardstick loads no more than a window needs.
namespace platform::ui {

// Runs the application, paints the window once and returns 0; returns 1
// when the window was not painted within ten seconds.
int paintOneWindow(int& argc, char** argv, int width, int height);

} // namespace platform::ui
