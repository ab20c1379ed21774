#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// The program started for real by bridgeclub-script (BRIDGECLUB_SCRIPT_EXE)
// on the data folder of club 7, "BRIDGE CLUB", with a national file of two
// records and an empty player file, on a 1024 x 768 screen. Each test has a fresh folder of its own.
class ClubRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = std::filesystem::temp_directory_path()
            / (std::string(test->test_suite_name()) + test->name() + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(data());
        std::string options(1000, ' ');
        options.replace(0, 11, "BRIDGE CLUB");
        options[159] = 7;
        options[160] = 0;
        options[225] = 'N';
        std::ofstream(data() / "options.007", std::ios::binary) << options;
        std::ofstream(data() / "fic", std::ios::binary) << std::string(112, 'x');
        std::ofstream(data() / "fil.007", std::ios::binary); // a club with no player yet
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // Runs a script; the program's exit code.
    int run(const std::string& script)
    {
        std::ofstream(m_root / "script.txt", std::ios::binary) << script;
        const std::string command = std::string("'") + BRIDGECLUB_SCRIPT_EXE + "' --dir '" + data().string()
            + "' --script '" + (m_root / "script.txt").string() + "' --out '" + out().string()
            + "' --screen 1024x768 >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path data() const { return m_root / "data"; }
    std::filesystem::path out() const { return m_root / "out"; }
    // The texts of a snapshot the script took.
    std::string snap(const std::string& name) const { return readFile(out() / (name + ".txt")); }

    static std::string readFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_root;
};
