#pragma once

#include "platform/basic/clock.h"
#include "platform/files/numberedfile.h"
#include "platform/system/instance.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/players/namelookup.h"
#include "core/options/optionsfile.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"
#include "core/reports/spool.h"
#include "shell/dialer.h"
#include "shell/provisional.h"
#include "shell/startup.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

// The program ended (the end handler of the tests throws this).
struct ProgramEnded
{
    int code = 0;
};

// Each case runs in a fresh data folder with a scripted 1024 x 768 screen,
// the clock on Tuesday 12/03/2024 at 10:00 and fresh shared state; an end of
// the program throws ProgramEnded.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        m_previous = fs::current_path();
        m_folder = fs::temp_directory_path()
            / ("startup" + std::to_string(::getpid())
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::current_path(m_folder);
        platform::system::setInstanceLockPath(
            (m_folder.parent_path() / ("startup" + std::to_string(::getpid()) + ".lock")).string());
        restartProgram();
    }

    // A fresh scripted screen, clock and shared state.
    void restartProgram()
    {
        if (platform::ui::uiStarted()) {
            platform::ui::stopUi();
        }
        platform::ui::UiOptions options;
        options.width = width();
        options.height = height();
        options.scripted = true;
        platform::ui::startUi(options);
        platform::ui::setEndHandler([](int code) { throw ProgramEnded{code}; });
        setNow({2024, 3, 12, 10, 0, 0});
        sharedstate::resetShell();
        writeFile("fic", ""); // present (empty): no message at start-up
    }
    void TearDown() override
    {
        platform::ui::stopUi();
        platform::files::fileTable().closeAll();
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_folder);
    }

    virtual int width() const { return 1024; }
    virtual int height() const { return 768; }

    platform::ui::Script& script() { return platform::ui::script(); }
    static void setNow(const platform::basic::DateTime& when)
    {
        dynamic_cast<platform::basic::ManualClock&>(platform::basic::clock()).set(when);
    }

    // Runs the start-up; true when it returned, false when the program ended.
    bool runMain()
    {
        try {
            principal::Main();
            return true;
        } catch (const ProgramEnded&) {
            return false;
        }
    }

    // Runs the program's event handling until the script is used up; true
    // when the program ended meanwhile.
    bool runUntilScriptEnds()
    {
        script().call([] { platform::ui::quit(); });
        try {
            platform::ui::runEventLoop();
            return false;
        } catch (const ProgramEnded&) {
            return true;
        }
    }

    static std::string readFile(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // An options file of club 7 with the given bytes put in place (1-based).
    static std::string optionsImage(std::initializer_list<std::pair<int, std::string>> fields)
    {
        std::string bytes(1000, ' ');
        bytes[159] = 7;
        bytes[160] = 0;
        bytes[225] = 'N';
        for (const auto& [position, text] : fields) {
            bytes.replace(static_cast<std::size_t>(position - 1), text.size(), text);
        }
        return bytes;
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
};
