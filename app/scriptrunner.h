#pragma once

#include "platform/basic/result.h"

#include <string>
#include <vector>

// The headless runner: the whole program in a data folder, driven by a
// script of keys, clicks, time and box answers, with pictures of its screens.
namespace app {

struct RunnerOptions
{
    std::string dataFolder;
    std::string scriptFile;
    std::string outFolder;
    int width = 1024;
    int height = 768;
};

// bridgeclub-script --dir DATA --script FILE --out OUT [--screen WxH]
platform::Result<RunnerOptions> parseRunnerArguments(const std::vector<std::string>& arguments);

// Exit codes of the runner.
namespace runnerexit {
constexpr int Done = 0;    // the script was used up, or the program ended by itself
constexpr int Usage = 2;   // bad arguments, script or folders
constexpr int BoxOpen = 3; // a message or input box was waiting at the end
constexpr int Lock = 4;    // the run's lock could not be taken or cleared (named on stderr)
// Otherwise the code the program ended with: 70 after a fault in a screen's
// handler, told in a box.
} // namespace runnerexit

// Runs the program as the options say; when the script is used up it writes
// OUT/last.txt and OUT/last.png and ends the process.
int runScript(const RunnerOptions& options, int& argc, char** argv);

} // namespace app
