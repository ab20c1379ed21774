#include "platform/system/desktop.h"

#include "platform/system/executable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <utime.h>

using platform::Error;
using platform::system::RecordingSystemActions;

namespace {

class Desktop : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        platform::system::installSystemActions(&m_fake);
    }
    void TearDown() override
    {
        platform::system::installSystemActions(nullptr);
        TempFolder::TearDown();
    }

    RecordingSystemActions m_fake;
};

} // namespace

TEST_F(Desktop, ShutdownAsksSystemctlToPowerOff)
{
    EXPECT_TRUE(platform::system::shutDownPc().ok());
    ASSERT_EQ(m_fake.started().size(), 1u);
    EXPECT_EQ(m_fake.started()[0].program, "systemctl");
    EXPECT_EQ(m_fake.started()[0].arguments, std::vector<std::string>{"poweroff"});
}

TEST_F(Desktop, OpenerGetsTheFileAsOneAbsoluteArgument)
{
    const std::string folder = std::filesystem::current_path().string();
    struct Row
    {
        const char* name;
        std::string given;
        std::string expected;
    };
    const Row rows[] = {
        {"plain name in the data folder", "affich", folder + "/affich"},
        {"shell characters stay text", "copie $(rm -rf x); ls", folder + "/copie $(rm -rf x); ls"},
        {"a leading dash is no option", "-rapport", folder + "/-rapport"},
        {"absolute path kept", "/tmp/resultats.txt", "/tmp/resultats.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSystemActions fake;
        platform::system::installSystemActions(&fake);
        EXPECT_TRUE(platform::system::openWithDesktop(row.given).ok());
        ASSERT_EQ(fake.started().size(), 1u);
        EXPECT_EQ(fake.started()[0].program, "xdg-open");
        EXPECT_EQ(fake.started()[0].arguments, std::vector<std::string>{row.expected});
    }
}

TEST_F(Desktop, FailedStartIsReported)
{
    m_fake.failStartsWith(platform::makeError(Error::Code::NotFound, "impossible de lancer xdg-open"));
    const platform::Status status = platform::system::openWithDesktop("affich");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, Error::Code::NotFound);
}

TEST_F(Desktop, BeepIsRecorded)
{
    platform::system::beep();
    platform::system::beep();
    EXPECT_EQ(m_fake.beeps(), 2);
}

TEST(DesktopActions, MissingProgramIsReportedNotIgnored)
{
    const platform::Status status = platform::system::systemActions().startProgram("bridgeclub-no-such-program", {"x"});
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, Error::Code::NotFound);
    EXPECT_NE(status.error().message.find("bridgeclub-no-such-program"), std::string::npos);
}

TEST(FileDates, ModificationTimeIsTheLocalTimeOfTheLastChange)
{
    const std::filesystem::path file
        = std::filesystem::temp_directory_path() / ("bridgeclub-date-" + std::to_string(getpid()));
    std::ofstream(file) << "x";
    std::tm local{};
    local.tm_year = 2003 - 1900;
    local.tm_mon = 4 - 1;
    local.tm_mday = 5;
    local.tm_hour = 6;
    local.tm_min = 7;
    local.tm_sec = 8;
    local.tm_isdst = -1;
    const utimbuf times{std::mktime(&local), std::mktime(&local)};
    ASSERT_EQ(utime(file.c_str(), &times), 0);

    const auto when = platform::system::fileModificationTime(file.string());
    std::filesystem::remove(file);
    ASSERT_TRUE(when.ok());
    EXPECT_EQ(when.value().year, 2003);
    EXPECT_EQ(when.value().month, 4);
    EXPECT_EQ(when.value().day, 5);
    EXPECT_EQ(when.value().hour, 6);
    EXPECT_EQ(when.value().minute, 7);
    EXPECT_EQ(when.value().second, 8);
}

TEST(FileDates, MissingFileIsNotFound)
{
    const auto when = platform::system::fileModificationTime("/nonexistent/bridgeclub");
    ASSERT_FALSE(when.ok());
    EXPECT_EQ(when.error().code, Error::Code::NotFound);
}

TEST(FileDates, ExecutableDateIsThisProgramsFile)
{
    const auto when = platform::system::executableModificationTime();
    ASSERT_TRUE(when.ok());
    const auto written = std::filesystem::last_write_time("/proc/self/exe");
    const auto seconds
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(written).time_since_epoch());
    const std::time_t stamp = seconds.count();
    std::tm local{};
    localtime_r(&stamp, &local);
    EXPECT_EQ(when.value().year, local.tm_year + 1900);
    EXPECT_EQ(when.value().day, local.tm_mday);
    EXPECT_EQ(when.value().minute, local.tm_min);
    EXPECT_EQ(when.value().second, local.tm_sec);
}
