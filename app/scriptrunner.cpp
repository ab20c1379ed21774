#include "app/scriptrunner.h"

#include "app/program.h"
#include "app/wiring.h"
#include "platform/basic/clock.h"
#include "platform/system/instance.h"
#include "platform/ui/form.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace app {

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

platform::Error usage(const std::string& why)
{
    return platform::makeError(
        platform::Error::Code::Other,
        why + "\nusage : bridgeclub-script --dir DONNEES --script FICHIER --out SORTIE [--screen 1024x768]");
}

bool parseScreen(const std::string& text, int& width, int& height)
{
    char x = 0;
    char extra = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) == 3 && (x == 'x' || x == 'X')
        && width >= 320 && height >= 200 && width <= 10000 && height <= 10000;
}

[[noreturn]] void leave(int code)
{
    closeFilesAtEnd();
    std::error_code ignored;
    fs::remove(platform::system::instanceLockPath(), ignored); // this run's own lock
    std::fflush(nullptr);
    std::_Exit(code);
}

// Removes the locks of earlier runs that were killed: each is named by its
// run's process number, and a process that no longer exists holds nothing.
void removeDeadRunsLocks(const fs::path& folder)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::size_t dot = name.find(".lock");
        if (dot == 0 || dot == std::string::npos || dot + 5 != name.size()
            || name.find_first_not_of("0123456789") != dot)
            continue;
        const long pid = std::strtol(name.c_str(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove(entry.path(), error);
    }
}

// The script is used up while the program waits: the top screen is saved,
// and a box still open is reported with its text.
[[noreturn]] void finishWaiting(const std::string& outFolder)
{
    const platform::Status written = ui::snap(outFolder, "last");
    if (!written) {
        std::fprintf(stderr, "bridgeclub-script: %s\n", written.error().message.c_str());
    }
    const ui::Form* top = ui::topForm();
    if (top && top->isDialog()) {
        std::fputs(top->dialogText().c_str(), stdout);
        leave(runnerexit::BoxOpen);
    }
    leave(runnerexit::Done);
}

platform::Result<std::string> readScript(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return platform::makeError(platform::Error::Code::NotFound, "script introuvable : " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The clock settings a script starts with (before any other command) set
// the time the program starts at: the start-up reads the date before it
// waits for anything. Returns the rest of the script.
platform::Result<std::string> applyStartingClock(const std::string& text)
{
    std::size_t start = 0;
    ui::Script prelude;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(" \t\r\n");
        const bool blank = first == std::string::npos || line[first] == '#';
        if (!blank && line.compare(first, 4, "now ") != 0) {
            break;
        }
        if (!blank) {
            if (platform::Status parsed = ui::parseScript(prelude, line); !parsed) {
                return parsed.error();
            }
        }
        start = end;
    }
    auto* manual = dynamic_cast<platform::basic::ManualClock*>(&platform::basic::clock());
    while (!prelude.empty()) {
        const ui::ScriptStep step = prelude.takeNext();
        if (manual && step.kind == ui::ScriptStep::Kind::Now) {
            manual->set(step.when);
        }
    }
    return text.substr(start);
}

} // namespace

platform::Result<RunnerOptions> parseRunnerArguments(const std::vector<std::string>& arguments)
{
    RunnerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            return usage("valeur manquante après " + name);
        }
        const std::string& value = arguments[++i];
        if (name == "--dir") {
            options.dataFolder = value;
        } else if (name == "--script") {
            options.scriptFile = value;
        } else if (name == "--out") {
            options.outFolder = value;
        } else if (name == "--screen") {
            if (!parseScreen(value, options.width, options.height)) {
                return usage("taille d'écran invalide : " + value);
            }
        } else {
            return usage("option inconnue : " + name);
        }
    }
    if (options.dataFolder.empty() || options.scriptFile.empty() || options.outFolder.empty()) {
        return usage("--dir, --script et --out sont obligatoires");
    }
    return options;
}

int runScript(const RunnerOptions& options, int& argc, char** argv)
{
    // Paths are taken from where the runner was started, before it moves
    // into the data folder.
    std::error_code error;
    const std::string outFolder = fs::absolute(options.outFolder, error).string();
    const auto text = readScript(options.scriptFile);
    if (!text) {
        std::fprintf(stderr, "bridgeclub-script: %s\n", text.error().message.c_str());
        return runnerexit::Usage;
    }
    fs::create_directories(outFolder, error);
    if (error || !fs::is_directory(outFolder)) {
        std::fprintf(stderr, "bridgeclub-script: dossier de sortie impossible : %s\n", outFolder.c_str());
        return runnerexit::Usage;
    }
    fs::current_path(options.dataFolder, error);
    if (error) {
        std::fprintf(stderr, "bridgeclub-script: dossier de données introuvable : %s (%s)\n",
                     options.dataFolder.c_str(), error.message().c_str());
        return runnerexit::Usage;
    }

    // Each headless run holds a lock of its own: runs side by side, and a
    // program open on the desktop, do not stop one another. The locks sit
    // in a folder of the user's own, so that one left by another user's run
    // never stands in the way; a lock that cannot be taken is said, never
    // taken for a second copy of the program.
    const fs::path lockFolder = fs::temp_directory_path() / ("bridgeclub-script-" + std::to_string(::getuid()));
    fs::create_directories(lockFolder, error);
    removeDeadRunsLocks(lockFolder);
    platform::system::setInstanceLockPath((lockFolder / (std::to_string(::getpid()) + ".lock")).string());
    if (const platform::Status locked = platform::system::takeInstanceLock(); !locked) {
        std::fprintf(stderr, "bridgeclub-script: verrou impossible : %s\n", locked.error().message.c_str());
        return runnerexit::Lock;
    }

    ui::UiOptions uiOptions;
    uiOptions.width = options.width;
    uiOptions.height = options.height;
    uiOptions.scripted = true;
    ui::startUi(argc, argv, uiOptions);
    ui::script().setSnapFolder(outFolder);
    const platform::Result<std::string> rest = applyStartingClock(text.value());
    const platform::Status parsed = rest ? ui::parseScript(ui::script(), rest.value()) : platform::Status(rest.error());
    if (!parsed) {
        std::fprintf(stderr, "bridgeclub-script: %s : %s\n", options.scriptFile.c_str(),
                     parsed.error().message.c_str());
        return runnerexit::Usage;
    }
    ui::setScriptEndHandler([outFolder](const std::string&) { finishWaiting(outFolder); });
    // The program's own end passes its code on: 0 when it was asked to end,
    // another when a screen failed.
    ui::setEndHandler([](int code) { leave(code); });

    runStartup();
    ui::runEventLoop();
    return runnerexit::Done;
}

} // namespace app
