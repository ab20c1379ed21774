#include "tests/support/registrationcell.h"
#include "tests/support/sessionscript.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The whole program, as a director meets it: a process started by the
// script runner that ranks a session of three merged sections of 24 pairs
// (a guéridon Mitchell of 12 tables, 12 rounds of 2 boards each), prints the
// ranking to the spool and ends. The session itself is typed once by the
// program before the runs; its 144 players are then registered from a club
// file of 300 players, so that the printout reads their names as a club
// evening does.
namespace {

namespace fs = std::filesystem;

// Typing the session: the first run (club 7), then each section defined and
// its 288 scores typed on the sheet, each a score legal at every
// vulnerability, repeatable from the seed.
std::string typingScript()
{
    static const int legal[] = {0, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18, 19, 21, 23, 24, 26, 27, 34, 36, 38};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(legal)) - 1);
    std::string script
        = sessionscript::start("2004-03-07 14:00:00", sessionscript::Boxes::NewClub, sessionscript::MenuLine::Session);
    for (int section = 1; section <= 3; ++section) {
        if (section > 1)
            script += "key PgUp\ntype " + std::to_string(section) + "\nkey Enter\n";
        script += "key Down\ntype 24\nkey Down\ntype 12\nkey Down\ntype 2\nkey Down\ntype G\nkey F10\nkey A\n";
        for (int score = 0; score < 24 * 12; ++score)
            script += "type " + std::to_string(legal[pick(random)]) + "\nkey Enter\n";
        script += "key F10\nkey Esc\n";
    }
    return script;
}

// The timed run: from the welcome screen to the results menu, the three
// sections merged (line 1), the ranking shown (line 2, "E"), then back to
// the welcome screen and out of the program as a director leaves it (Echap,
// then "O" to the quit question), so that the process ends by itself.
const std::string rankingScript = sessionscript::start("2004-03-07 15:00:00", sessionscript::Boxes::NationalFileMissing,
                                                       sessionscript::MenuLine::Session)
    + "key Enter\nkey Up\ntype 3\nkey Enter\ntype E\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey O\n";

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr int clubPlayers = 300;
constexpr int playersPerSection = 48;

// The club file: records of 32 bytes, a 19-byte name, a 7-digit licence, the
// index position (rebuilt at start-up) and the player's flags.
std::string clubFile()
{
    std::string club;
    for (int player = 1; player <= clubPlayers; ++player) {
        std::string name = "JOUEUR" + std::to_string(1000 + player) + " Jean";
        name.resize(19, ' ');
        club += name + std::to_string(1000000 + player) + "  (r O";
    }
    return club;
}

// The registrations of a section, the cell of 07/03/2004 in an INS file
// (240-byte rows from byte 41): a header, then two slots a row, North,
// South, East and West of table t in slots 4t-3 to 4t, each a club player
// (every other record, so that the lookups spread over the file), then the
// end marker.
std::string registrations(int section)
{
    constexpr int cell = 41;
    return registrationcell::image(cell, "07/03/2004", [section](int slot) {
        return slot <= playersPerSection ? 2 * ((section - 1) * playersPerSection + slot) - 1 : 0;
    });
}

// Runs a program with `args` (the program first), its output thrown away;
// its exit code, or -1.
int runProcess(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the script runner on `data` with `script`; its exit code, or -1.
int runProgram(const fs::path& data, const fs::path& script, const fs::path& out)
{
    return runProcess(
        {BRIDGECLUB_SCRIPT_EXE, "--dir", data.string(), "--script", script.string(), "--out", out.string()});
}

void BM_WholeProcessRanksThreeSections(benchmark::State& state)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string pattern = (fs::temp_directory_path() / "bridgeclub-process-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path root = pattern;
    const fs::path typed = root / "typed";
    fs::create_directories(typed);
    writeFile(root / "typing.txt", typingScript());
    writeFile(root / "ranking.txt", rankingScript);
    if (runProgram(typed, root / "typing.txt", root / "typing") != 0 || !fs::exists(typed / "RES313")) {
        state.SkipWithError("the session could not be typed");
        fs::remove_all(root);
        return;
    }
    writeFile(typed / "fil.007", clubFile());
    for (int section = 1; section <= 3; ++section)
        writeFile(typed / ("INS" + std::to_string(section) + "13"), registrations(section));
    const fs::path data = root / "data";
    bool namesChecked = false;
    for (auto _ : state) {
        fs::remove_all(data);
        fs::copy(typed, data);
        const auto start = std::chrono::steady_clock::now();
        const int code = runProgram(data, root / "ranking.txt", root / "ranking");
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (code != 0 || !fs::exists(data / "AFFICH")) {
            state.SkipWithError("the ranking run failed");
            break;
        }
        if (!namesChecked && readFile(data / "AFFICH").find("JOUEUR1001") == std::string::npos) {
            state.SkipWithError("the ranking shows no registered player");
            break;
        }
        namesChecked = true;
    }
    // The folder of the last run, kept where PROCESS_BENCH_KEEP says, so that
    // the files a change of the program writes can be compared with before.
    if (const char* keep = std::getenv("PROCESS_BENCH_KEEP"); keep != nullptr && fs::exists(data)) {
        fs::remove_all(keep);
        fs::copy(data, keep, fs::copy_options::recursive);
    }
    fs::remove_all(root);
}
BENCHMARK(BM_WholeProcessRanksThreeSections)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The reference: a minimal Qt program opening one window of the same size
// offscreen, painting it once and ending.
void BM_MinimalQtWindow(benchmark::State& state)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int code = runProcess({MINIMAL_WINDOW_EXE});
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (code != 0) {
            state.SkipWithError("the minimal window did not end well");
            break;
        }
    }
}
BENCHMARK(BM_MinimalQtWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
