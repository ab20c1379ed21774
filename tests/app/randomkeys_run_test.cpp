#include "tests/app/sessionrun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace sessionrun;

// Random keys, clicks and box answers on every screen the main menu reaches,
// through the program started for real: no key sequence may abort it, hang
// it, let a fault escape a screen, or leave a file the next start finds
// damaged. The seeds are fixed so that a failure replays; the failure message
// gives the seed and the whole script.
namespace {

// The seeds each screen is walked with: BRIDGECLUB_RANDOM_KEY_SEEDS raises
// their number (the sanitizer run walks more).
int seedCount()
{
    const char* count = std::getenv("BRIDGECLUB_RANDOM_KEY_SEEDS");
    const int asked = count ? std::atoi(count) : 0;
    return asked > 0 ? asked : 3;
}

constexpr int stepsPerWalk = 100;
constexpr auto walkTimeLimit = std::chrono::seconds(60);

enum class Folder
{
    Fresh,   // the first run of a new club
    Session, // the session of 07/03/2004 defined, typed and printed
};

struct Entry
{
    const char* name;
    Folder folder;
    std::string keys; // from the main menu (the welcome screen for a fresh folder's "Welcome")
};

// A failing row is named, not dumped byte by byte.
void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << entry.name;
}

using sessionscript::MenuLine;

// The welcome screen's entry: no key after the start's boxes.
const char* const welcome = "(welcome)";
using sessionscript::open;

std::string downs(int count)
{
    std::string keys;
    for (int k = 0; k < count; ++k)
        keys += "key Down\n";
    return keys;
}

// The results menu of the session, then its line `line` (1 to 10).
std::string resultsLine(int line)
{
    return open(MenuLine::Session) + "key Enter\nkey PgUp\n" + downs(line - 1);
}

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> table = {
        {"Welcome", Folder::Fresh, welcome},
        {"MainMenu", Folder::Fresh, ""},
        {"FreshDefinition", Folder::Fresh, open(MenuLine::Session)},
        {"Registration", Folder::Session, open(MenuLine::Registration)},
        {"Definition", Folder::Session, open(MenuLine::Session)},
        {"ScoreSheet", Folder::Session, open(MenuLine::Session) + "key F10\n"},
        {"ResultsMenu", Folder::Session, open(MenuLine::Session) + "key Enter\n"},
        {"ResultsSections", Folder::Session, resultsLine(1)},
        {"ResultsOnScreen", Folder::Session, resultsLine(2) + "type E\nyes\n"},
        {"ResultsPrinted", Folder::Session, resultsLine(2) + "type I\nyes\n"},
        {"ResultsEntry", Folder::Session, resultsLine(3)},
        {"RoadSheet", Folder::Session, resultsLine(4)},
        {"Transfer", Folder::Session, resultsLine(5)},
        {"Handicap", Folder::Session, resultsLine(7)},
        {"DateOrSwap", Folder::Session, resultsLine(8)},
        {"Floppy", Folder::Session, resultsLine(9)},
        {"TeamPenalty", Folder::Session, resultsLine(10)},
        {"PairAdjustments", Folder::Session, resultsLine(10) + "key Down\n"},
        {"PlayerFile", Folder::Session, open(MenuLine::PlayerFile)},
        {"ExpertPoints", Folder::Session, open(MenuLine::ExpertPoints)},
        {"Challenge", Folder::Session, open(MenuLine::Challenge)},
        {"Minitel", Folder::Session, open(MenuLine::Minitel)},
        {"Options", Folder::Session, open(MenuLine::Options)},
        {"Deals", Folder::Session, open(MenuLine::Deals)},
    };
    return table;
}

// One random step of the script language, biased toward the keys that edit
// an answer, mixed with those that move between lines and screens.
std::string randomStep(std::mt19937& random)
{
    auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    static const char* const editing[] = {"Left", "Left", "Right", "Backspace", "Del", "Enter", "Enter", "Home", "End"};
    static const char* const moving[] = {"Up", "Down", "Down", "PgUp", "PgDn", "Tab", "Shift+Tab", "Ins", "Space"};
    static const char* const accented[] = {"\xE9", "\xE8", "\xE0", "\xE7", "\xF4", "\xC9"};
    static const char* const answers[]
        = {"yes\n", "no\n", "ok\n", "cancel\n", "answer 1\n", "answer 7\n", "answer \n", "answer ZZZ\n"};
    static const char* const rare[] = {"Alt+H", "Ctrl+P", "Alt+I", "PrintScreen", "Alt+M", "Alt+I", "Alt+F4"};
    const int kind = pick(100);
    if (kind < 22)
        return "type " + std::string(1, static_cast<char>('0' + pick(10))) + "\n";
    if (kind < 34)
        return "type " + std::string(1, static_cast<char>('A' + pick(26))) + "\n";
    if (kind < 54)
        return std::string("key ") + editing[pick(std::size(editing))] + "\n";
    if (kind < 70)
        return std::string("key ") + moving[pick(std::size(moving))] + "\n";
    if (kind < 77)
        return "key F" + std::to_string(1 + pick(12)) + "\n";
    if (kind < 80)
        return "key Esc\n";
    if (kind < 82) {
        std::string text;
        const int length = 5 + pick(30);
        for (int k = 0; k < length; ++k)
            text += static_cast<char>(pick(3) == 0 ? '0' + pick(10) : 'A' + pick(26));
        return "type " + text + "\n";
    }
    if (kind < 84)
        return std::string("type ") + accented[pick(std::size(accented))] + "\n";
    if (kind < 89) {
        const char* click = pick(4) == 0 ? "rclick" : pick(3) == 0 ? "dblclick" : "click";
        return std::string(click) + " " + std::to_string(pick(286)) + " " + std::to_string(pick(216)) + "\n";
    }
    if (kind < 91)
        return "wheel " + std::to_string(pick(7) - 3) + "\n";
    if (kind < 96)
        return answers[pick(std::size(answers))];
    if (kind < 98)
        return "wait " + std::to_string(100 + pick(2000)) + "\n";
    // Alt+F4 ends the walk early: one in seven of these.
    return std::string("key ") + rare[pick(std::size(rare))] + "\n";
}

// The k-th seed of a screen: its name's hash (FNV-1a), so that adding a
// screen to the table changes no other screen's walks.
unsigned seedOf(const std::string& name, int k)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return (hash % 100000u) * 100u + static_cast<unsigned>(k);
}

std::string randomSteps(unsigned seed)
{
    std::mt19937 random(seed);
    std::string steps;
    for (int k = 0; k < stepsPerWalk; ++k)
        steps += randomStep(random);
    return steps;
}

// A program that does nothing, first on PATH in the walks: the keys must
// not shut the PC down, open the desktop's programs or bring up a network.
void writeStandIns(const fs::path& folder)
{
    fs::create_directories(folder);
    for (const char* program : {"systemctl", "xdg-open", "nmcli", "shutdown"}) {
        writeFile(folder / program, "#!/bin/sh\nexit 0\n");
        fs::permissions(folder / program,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
                            | fs::perms::others_exec);
    }
}

struct Outcome
{
    int status = 0;     // as waitpid gives it
    bool hung = false;  // killed at the time limit
    std::string errors; // what the run wrote on its error output
};

// Runs the runner on `script` in `data` as sessionrun::start does, its
// printouts going to PDF files, the stand-ins first on PATH and its error
// output kept; a run still going at the time limit is killed.
Outcome runWalk(const fs::path& root, const std::string& name, const fs::path& data, const std::string& script)
{
    const fs::path printouts = root / ("pdf" + name);
    fs::create_directories(printouts);
    chownTree(printouts);
    const char* path = std::getenv("PATH");
    RunOptions options;
    options.environment = {"PATH=" + (root / "standins").string() + ":" + (path ? path : "/usr/bin:/bin"),
                           "BRIDGECLUB_PRINT_PDF=" + printouts.string()};
    options.errors = root / (name + ".err");
    Outcome outcome;
    const pid_t pid = start(root, name, data, script, options);
    if (pid < 0) {
        outcome.status = -1;
        outcome.errors = "the runner did not start";
        return outcome;
    }
    const auto giveUp = std::chrono::steady_clock::now() + walkTimeLimit;
    while (::waitpid(pid, &outcome.status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(pid, SIGKILL);
            (void)::waitpid(pid, &outcome.status, 0);
            outcome.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outcome.errors = readFile(options.errors);
    return outcome;
}

// A run ends well when the program ended by itself or waited for more input
// (possibly with a box open).
bool endedWell(const Outcome& outcome)
{
    return !outcome.hung && WIFEXITED(outcome.status)
        && (WEXITSTATUS(outcome.status) == 0 || WEXITSTATUS(outcome.status) == 3);
}

std::string describe(const Outcome& outcome)
{
    std::ostringstream text;
    if (outcome.hung)
        text << "no end within the time limit";
    else if (WIFSIGNALED(outcome.status))
        text << "killed by signal " << WTERMSIG(outcome.status);
    else
        text << "exit code " << WEXITSTATUS(outcome.status);
    return text.str() + "\n" + outcome.errors;
}

// The texts a start shows before its first screen that say a file is
// damaged or an operation was cut.
const char* const damageTexts[] = {"ENDOMMAGE", "INTERROMPU", "ILLISIBLE", "TRONQUE"};

// The script of the next start: each box it shows is snapped, then answered.
std::string restartScript()
{
    std::string script = "now 2004-03-07 18:00:00\n";
    for (int k = 1; k <= 5; ++k)
        script += "snap box" + std::to_string(k) + "\nok\n";
    return script;
}

class RandomKeys : public SessionRun, public ::testing::WithParamInterface<Entry>
{
protected:
    void SetUp() override
    {
        SessionRun::SetUp();
        if (HasFatalFailure())
            return;
        writeStandIns(m_root / "standins");
        chownTree(m_root / "standins");
    }

    // The walk's script: the entry's way to its screen, then the random steps.
    std::string walkScript(const Entry& entry, const std::string& steps) const
    {
        if (entry.folder == Folder::Fresh && entry.keys == welcome)
            return "now 2004-03-07 16:00:00\nanswer 7\nok\n" + steps;
        if (entry.folder == Folder::Fresh)
            return sessionscript::toMenu("2004-03-07 16:00:00", sessionscript::Boxes::NewClub) + entry.keys + steps;
        return sessionscript::toMenu("2004-03-07 16:00:00", sessionscript::Boxes::NationalFileMissing) + entry.keys
            + steps;
    }
};

} // namespace

TEST_P(RandomKeys, NoKeyAbortsHangsOrDamagesAFile)
{
    const Entry& entry = GetParam();
    for (int k = 0; k < seedCount(); ++k) {
        const unsigned seed = seedOf(entry.name, k);
        const std::string name = "walk" + std::to_string(seed);
        const fs::path data = m_root / ("data" + name);
        if (entry.folder == Folder::Session) {
            fs::copy(base(), data);
            scriptrun::removeCreatedNationalFile(data);
        } else {
            fs::create_directories(data);
        }
        chownTree(data);
        const std::string script = walkScript(entry, randomSteps(seed));
        const std::string replay = "seed " + std::to_string(seed) + " on " + entry.name + ", script:\n" + script;

        const Outcome walk = runWalk(m_root, name, data, script);
        EXPECT_TRUE(endedWell(walk)) << describe(walk) << replay;
        EXPECT_EQ(walk.errors.find("ERROR: AddressSanitizer"), std::string::npos) << walk.errors << replay;
        EXPECT_EQ(walk.errors.find("runtime error:"), std::string::npos) << walk.errors << replay;

        const Outcome next = runWalk(m_root, name + "next", data, restartScript());
        EXPECT_TRUE(endedWell(next)) << "the next start: " << describe(next) << replay;
        for (int box = 1; box <= 5; ++box) {
            const std::string shown
                = readFile(m_root / ("out" + name + "next") / ("box" + std::to_string(box) + ".txt"));
            for (const char* damage : damageTexts)
                EXPECT_EQ(shown.find(damage), std::string::npos) << "the next start says:\n" << shown << replay;
        }
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, RandomKeys, ::testing::ValuesIn(entries()),
                         [](const ::testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });
