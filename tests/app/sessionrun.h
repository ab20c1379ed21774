#pragma once

#include "tests/support/scriptrun.h"
#include "tests/support/sessionscript.h"
#include "tests/support/shownbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The program run by bridgeclub-script on a session of 07/03/2004 (Sunday
// afternoon, slot 13): a Mitchell of 3 tables, 3 rounds of one board,
// defined and typed on the sheet, then printed once, so that every file of
// the session exists: RES113, XCH13, EXPE13 and the spool AFFICH.
namespace sessionrun {

namespace fs = std::filesystem;

// A user other than the superuser, for whom read-only files and folders are
// read-only: runs made by root are made as this user.
constexpr uid_t plainUser = 65534;

// The session's cell: (month - 1) x 20 + (week - 1) x 4 + 1 in 240-byte rows.
constexpr int cell = 41;

// The byte offset (0-based) of side 1 of a (board, line) of the section:
// row 11 + (board - 1) x 3 lines + (line - 1).
inline std::int64_t scoreOffset(int board, int line)
{
    return cell - 1 + (11 + (board - 1) * 3 + (line - 1)) * 240;
}

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline int int16At(const std::string& bytes, std::int64_t offset)
{
    if (offset + 2 > static_cast<std::int64_t>(bytes.size()))
        return 0;
    const auto low = static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset)]);
    const auto high = static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset) + 1]);
    return static_cast<std::int16_t>(low | (high << 8));
}

inline std::string withInt16(std::string bytes, std::int64_t offset, int value)
{
    bytes[static_cast<std::size_t>(offset)] = static_cast<char>(value & 0xFF);
    bytes[static_cast<std::size_t>(offset) + 1] = static_cast<char>((value >> 8) & 0xFF);
    return bytes;
}

// From the start of a later run at `when` to the definition screen: the
// message of the missing national file, the welcome screen, the menu's
// definition line.
inline std::string toDefinition(const std::string& when)
{
    return sessionscript::start(when, sessionscript::Boxes::NationalFileMissing, sessionscript::MenuLine::Session);
}

// The first run: club 7, the definition (6 pairs, 3 rounds, 1 board a
// round) and the first scores 42 and 11 on board 1.
inline const std::string defineScript
    = sessionscript::start("2004-03-07 14:00:00", sessionscript::Boxes::NewClub, sessionscript::MenuLine::Session)
    + R"(key Down
type 6
key Down
type 3
key Down
type 1
key F10
key A
type 42
key Enter
type 11
key Enter
key Esc
)";

// The results on screen, from the definition screen.
inline const char* const printScript = R"(key Enter
type E
yes
key Esc
key Esc
)";

inline bool asPlainUser()
{
    return ::geteuid() == 0;
}

inline void chownTree(const fs::path& root)
{
    if (!asPlainUser())
        return;
    (void)::chown(root.c_str(), plainUser, plainUser);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        (void)::lchown(entry.path().c_str(), plainUser, plainUser);
}

// What a started run is given beyond its folder and script.
struct RunOptions
{
    std::vector<std::string> environment; // NAME=value, set or replacing the test's own
    fs::path errors;                      // where its error output goes; none: thrown away
};

// Runs the runner in `data` on a script (its text, written beside), as the
// plain user when the tests run as root. Returns the child's pid (wait for
// it with finish) or -1.
inline pid_t start(const fs::path& root, const std::string& name, const fs::path& data, const std::string& script,
                   const RunOptions& options = {})
{
    const fs::path scriptFile = root / (name + ".txt");
    const fs::path out = root / ("out" + name);
    writeFile(scriptFile, script);
    fs::create_directories(out);
    chownTree(out);
    if (asPlainUser())
        (void)::chown(scriptFile.c_str(), plainUser, plainUser);
    std::vector<std::string> args;
    if (asPlainUser()) {
        args = {"setpriv", "--reuid=" + std::to_string(plainUser), "--regid=" + std::to_string(plainUser),
                "--clear-groups"};
    }
    for (const std::string& arg : {std::string(BRIDGECLUB_SCRIPT_EXE), std::string("--dir"), data.string(),
                                   std::string("--script"), scriptFile.string(), std::string("--out"), out.string()})
        args.push_back(arg);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        bool replaced = false;
        for (const std::string& given : options.environment)
            replaced = replaced || entry.compare(0, given.find('=') + 1, given, 0, given.find('=') + 1) == 0;
        if (!replaced)
            environment.push_back(entry);
    }
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (options.errors.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    } else {
        writeFile(options.errors, "");
        if (asPlainUser())
            (void)::chown(options.errors.c_str(), plainUser, plainUser);
        posix_spawn_file_actions_addopen(&actions, 2, options.errors.c_str(), O_WRONLY | O_TRUNC, 0);
    }
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The exit code of a started run, or -1 when it did not end normally.
// cpuSeconds, when given, receives the processor time the run used (user
// and system): unlike the time on the clock, a loaded machine does not
// stretch it.
inline int finish(pid_t pid, double* cpuSeconds = nullptr)
{
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return -1;
    if (cpuSeconds) {
        *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int run(const fs::path& root, const std::string& name, const fs::path& data, const std::string& script)
{
    scriptrun::removeCreatedNationalFile(data);
    chownTree(data);
    return finish(start(root, name, data, script));
}

// What a snapshot of the runner shows: the text of each drawn line, one a
// line (the fields before it are position, colour and font).
inline std::vector<std::string> shownTexts(const fs::path& snapshot)
{
    std::vector<std::string> texts;
    std::ifstream in(snapshot, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (const std::optional<std::string> drawn = drawnText(line))
            texts.push_back(*drawn);
    }
    return texts;
}

// The pair count the definition screen shows, or "" when it shows none.
inline std::string pairsShown(const fs::path& snapshot)
{
    const std::vector<std::string> texts = shownTexts(snapshot);
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i].rfind("NB DE PAIRES", 0) == 0)
            return texts[i + 1].rfind("NUMERO", 0) == 0 || texts[i + 1].rfind("NOMBRE", 0) == 0 ? "" : texts[i + 1];
    return "";
}

// A fresh temporary folder holding the session's data folder, made by the
// program itself: defined, typed and printed once.
class SessionRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "bridgeclub-session-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        (void)::chmod(m_root.c_str(), 0755);
        fs::create_directories(base());
        ASSERT_EQ(run(m_root, "define", base(), defineScript), 0);
        ASSERT_EQ(run(m_root, "print", base(), toDefinition("2004-03-07 15:00:00") + printScript), 0);
        for (const char* file : {"RES113", "XCH13", "EXPE13", "AFFICH"})
            ASSERT_TRUE(fs::exists(base() / file)) << file;
    }

    void TearDown() override
    {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(m_root, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_root, ignored);
    }

    fs::path base() const { return m_root / "base"; }
    fs::path out(const std::string& name) const { return m_root / ("out" + name); }

    fs::path m_root;
};

} // namespace sessionrun
