#include "platform/system/instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::system::InstanceLock;

namespace {

// Runs the probe program (a second copy of the program as far as the lock
// goes) and returns its exit code.
int runProbe(const std::string& lockPath, const char* mode)
{
    std::string program = INSTANCE_PROBE;
    std::string path = lockPath;
    std::string modeText = mode;
    char* argv[] = {program.data(), path.data(), modeText.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SingleInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("bridgeclub-instance-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        m_lockPath = (m_dir / "bridgeclub.lock").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
    std::string m_lockPath;
};

} // namespace

TEST_F(SingleInstance, SecondHolderIsRefusedUntilTheFirstReleases)
{
    InstanceLock first(m_lockPath);
    InstanceLock second(m_lockPath);
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(first.tryAcquire()) << "the holder asking again still holds it";
    EXPECT_FALSE(second.tryAcquire());
    first.release();
    EXPECT_FALSE(std::filesystem::exists(m_lockPath)) << "the holder removes its lock on leaving";
    EXPECT_TRUE(second.tryAcquire());
}

TEST_F(SingleInstance, RefusalNamesTheLockAndItsHolder)
{
    InstanceLock running(m_lockPath);
    ASSERT_TRUE(running.acquire());
    InstanceLock another(m_lockPath);
    const platform::Status refused = another.acquire();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, platform::Error::Code::AlreadyExists);
    EXPECT_EQ(refused.error().message, m_lockPath + ": lock held by process " + std::to_string(::getpid()));
}

TEST_F(SingleInstance, SecondCopyEndsAtOnceWhileTheFirstRuns)
{
    InstanceLock running(m_lockPath);
    ASSERT_TRUE(running.tryAcquire());
    EXPECT_EQ(runProbe(m_lockPath, "check"), 3);
    running.release();
    EXPECT_EQ(runProbe(m_lockPath, "check"), 0);
}

TEST_F(SingleInstance, LockOfACrashedCopyIsTakenOver)
{
    ASSERT_EQ(runProbe(m_lockPath, "crash"), 0);
    ASSERT_TRUE(std::filesystem::exists(m_lockPath)) << "the crashed copy left its lock behind";
    InstanceLock next(m_lockPath);
    EXPECT_TRUE(next.tryAcquire());
}

TEST_F(SingleInstance, LeftLockNamingThisProcessIsTakenOver)
{
    // Process numbers come round again: a lock left by an earlier process
    // that had this one's number must not pass for a running copy.
    std::string leftBehind;
    {
        InstanceLock earlier(m_lockPath);
        ASSERT_TRUE(earlier.tryAcquire());
        std::ifstream in(m_lockPath, std::ios::binary);
        leftBehind.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(leftBehind.empty());
    std::ofstream(m_lockPath, std::ios::binary) << leftBehind;
    InstanceLock next(m_lockPath);
    EXPECT_TRUE(next.tryAcquire());
    EXPECT_EQ(runProbe(m_lockPath, "check"), 3) << "the new holder really holds it";
}

TEST_F(SingleInstance, ProgramAsksAgainAndStillRuns)
{
    platform::system::setInstanceLockPath(m_lockPath);
    EXPECT_FALSE(platform::system::anotherInstanceRunning());
    // The main menu and the welcome screen repeat the test on loading.
    EXPECT_FALSE(platform::system::anotherInstanceRunning());
    EXPECT_EQ(runProbe(m_lockPath, "check"), 3);
}

TEST_F(SingleInstance, UnwritableLockFolderLetsTheProgramRun)
{
    InstanceLock lock((m_dir / "missing" / "folder" / "bridgeclub.lock").string());
    EXPECT_TRUE(lock.tryAcquire());
}
