#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
// program before the runs.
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
    std::string script = "now 2004-03-07 14:00:00\nanswer 7\nok\nkey Enter\nkey PgUp\nkey Tab\nkey Enter\n";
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
// sections merged (line 1), the ranking shown (line 2, "E"), then out.
const char* const rankingScript = "now 2004-03-07 15:00:00\nok\nkey Enter\nkey PgUp\nkey Tab\nkey Enter\nkey Enter\n"
                                  "key Up\ntype 3\nkey Enter\ntype E\nkey Esc\nkey Esc\n";

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Runs the script runner on `data` with `script`; its exit code, or -1.
int runProgram(const fs::path& data, const fs::path& script, const fs::path& out)
{
    std::vector<std::string> args = {BRIDGECLUB_SCRIPT_EXE, "--dir", data.string(), "--script", script.string(),
                                     "--out", out.string()};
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
    const fs::path data = root / "data";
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
    }
    fs::remove_all(root);
}
BENCHMARK(BM_WholeProcessRanksThreeSections)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
