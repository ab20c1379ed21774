#pragma once

#include "platform/basic/result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The one full-screen window all forms are drawn in, the program's event
// handling, the screen's size, the beep and pictures of the screen.
namespace platform::ui {

class Form;

// Twips per device pixel: the screens count 15 twips to a pixel.
constexpr int twipsPerPixel = 15;

struct UiOptions
{
    // Size of the screen in pixels; 0 takes the real screen's size.
    int width = 0;
    int height = 0;
    // Input comes from the script (script.h) in virtual time; no window is shown.
    bool scripted = false;
    std::string title = "bridgeclub";
};

// Starts the user interface: the application object when there is none yet,
// then the window covering the screen (also without a window manager).
void startUi(int& argc, char** argv, const UiOptions& options);
// The same for tests, which have no command line to give.
void startUi(const UiOptions& options);
// Unloads every form, empties the input queue and the script, and closes
// the window, so that a test starts from a clean program.
void stopUi();
bool uiStarted();
bool isScripted();
const std::string& applicationTitle();

// The screen the forms cover: on a screen wider than 4:3 the program keeps a
// 4:3 area in the middle (the shape its screens were drawn for).
int screenWidthPixels();
int screenHeightPixels();
int screenWidthTwips();
int screenHeightTwips();

void beep();
// Beeps since the start (tests check that a screen beeped).
int beepCount();

// The visible form on top of all others, or null.
Form* topForm();

// Handles input, timers and painting until quit(); returns quit's code.
int runEventLoop();
void quit(int code = 0);
// Lets the window repaint and take the keys and clicks made while a long
// computation runs: they wait in the input queue until the program next
// waits for input, so none is lost or handed to a screen early. Does nothing
// in scripted runs or before the window exists.
void handleWindowEvents();
// Ends the program at once, no form being told: files still open are closed
// by the system. Tests and the script runner may catch the end with a handler.
[[noreturn]] void endProgram(int code = 0);
// The code the program ends with after a fault escaped one of its screens'
// handlers, once the box naming the screen was answered.
constexpr int internalErrorExitCode = 70;
void setEndHandler(std::function<void(int code)> handler);

// A picture of the whole screen.
platform::Status saveScreenPng(const std::string& path);
// A form as it shows, pixel by pixel, row after row, each 0xAARRGGBB: what
// a screen hands the printer to print an image of itself.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};
Pixels formPixels(const Form& form);
// Writes folder/NAME.txt (the top form's snapshot lines, one per line) and
// folder/NAME.png (the screen).
platform::Status snap(const std::string& folder, const std::string& name);

// Test seams, called by the tests only.
// Queues a key press to the program's own windows, behind the keys waiting,
// as a key typed ahead on the keyboard is.
void postKey(int keyCode, int shift = 0);
// A picture of one form.
platform::Status saveFormPng(const Form& form, const std::string& path);

} // namespace platform::ui
