#include "tests/app/sessionrun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

using namespace sessionrun;

namespace {

// A score typed on the sheet, in the order the sheet's automatic mode walks
// the lines: part scores, legal at every vulnerability, each unlike the
// score the line held.
struct Entry
{
    int board;
    int line;
    int score;
};

constexpr Entry entries[] = {
    {1, 1, 12}, {1, 2, 14}, {1, 3, 11}, {2, 1, 11}, {2, 2, 14}, {2, 3, 12}, {3, 1, 14}, {3, 2, 11}, {3, 3, 12},
};
constexpr int entryCount = static_cast<int>(std::size(entries));

// The sheet opened on board 1; each score typed and committed with Entree,
// then a snapshot c1, c2, ... that tells the test the commit is done.
std::string typingScript()
{
    std::string script = toDefinition("2004-03-07 16:00:00") + "key F10\n";
    for (int k = 1; k <= entryCount; ++k)
        script += "type " + std::to_string(entries[k - 1].score) + "\nkey Enter\nsnap c" + std::to_string(k) + "\n";
    return script + "key Esc\nkey Esc\n";
}

class CrashRun : public SessionRun
{
};

TEST_F(CrashRun, KilledAfterACommitTheProgramKeepsEveryCommittedScore)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::string before = readFile(base() / "RES113");
    for (int attempt = 1; attempt <= 5; ++attempt) {
        const int committed = std::uniform_int_distribution<int>(1, entryCount)(random);
        const int lateMicroseconds = std::uniform_int_distribution<int>(0, 3000)(random);
        SCOPED_TRACE("run " + std::to_string(attempt) + ": killed after score " + std::to_string(committed) + " and "
                     + std::to_string(lateMicroseconds) + " us");
        const std::string name = "crash" + std::to_string(attempt);
        const fs::path data = m_root / ("data" + name);
        fs::copy(base(), data);
        scriptrun::removeCreatedNationalFile(data);
        chownTree(data);

        const pid_t pid = start(m_root, name, data, typingScript());
        ASSERT_GT(pid, 0);
        const fs::path marker = out(name) / ("c" + std::to_string(committed) + ".txt");
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(marker) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::microseconds(lateMicroseconds));
        ::kill(pid, SIGKILL);
        (void)finish(pid);
        std::error_code ignored;
        // The killed run's lock, in the folder of the user it ran as.
        for (const unsigned uid : {static_cast<unsigned>(::getuid()), 65534u})
            fs::remove(fs::temp_directory_path() / ("bridgeclub-script-" + std::to_string(uid))
                           / (std::to_string(pid) + ".lock"),
                       ignored);
        ASSERT_TRUE(fs::exists(marker));

        // Every score committed before the kill is in the file; a later one
        // is there whole or not at all.
        const std::string res = readFile(data / "RES113");
        for (int k = 1; k <= entryCount; ++k) {
            const Entry& e = entries[k - 1];
            const int held = int16At(res, scoreOffset(e.board, e.line));
            SCOPED_TRACE("board " + std::to_string(e.board) + " line " + std::to_string(e.line));
            if (k <= committed)
                EXPECT_EQ(held, e.score);
            else
                EXPECT_TRUE(held == e.score || held == int16At(before, scoreOffset(e.board, e.line))) << held;
        }

        // The restarted program opens the session without a word.
        ASSERT_EQ(run(m_root, name + "again", data, toDefinition("2004-03-07 17:00:00") + "snap definition\n"), 0);
        EXPECT_EQ(pairsShown(out(name + "again") / "definition.txt"), "6");
    }
}

} // namespace
