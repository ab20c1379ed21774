#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

// Runs of the whole program by bridgeclub-script (BRIDGECLUB_SCRIPT_EXE) in
// a fresh data folder, printing to PDF files.
namespace scriptrun {

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The scripts answer the message of the missing national file first: each
// run starts without it, although the program creates it empty as it
// tells.
inline void removeCreatedNationalFile(const std::filesystem::path& data)
{
    std::error_code ignored;
    if (std::filesystem::is_regular_file(data / "fic", ignored)
        && std::filesystem::file_size(data / "fic", ignored) == 0)
        std::filesystem::remove(data / "fic", ignored);
}

// A temporary root named `prefix` and the process id, holding the data
// folder, the PDF folder, the scripts and each run's snapshot folder.
class PdfRun : public ::testing::Test
{
protected:
    explicit PdfRun(std::string prefix)
        : m_prefix(std::move(prefix))
    {
    }
    void SetUp() override
    {
        m_root = std::filesystem::temp_directory_path() / (m_prefix + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(data());
        std::filesystem::create_directories(pdf());
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // Runs the script named `name`; the program's exit code, or -1.
    int run(const std::string& name, const std::string& script)
    {
        if (m_nationalFileCreated)
            removeCreatedNationalFile(data());
        m_nationalFileCreated = !std::filesystem::exists(data() / "fic");
        writeFile(m_root / (name + ".txt"), script);
        const std::string command = "BRIDGECLUB_PRINT_PDF='" + pdf().string() + "' '" + BRIDGECLUB_SCRIPT_EXE
            + "' --dir '" + data().string() + "' --script '" + (m_root / (name + ".txt")).string() + "' --out '"
            + out(name).string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path data() const { return m_root / "data"; }
    std::filesystem::path pdf() const { return m_root / "pdf"; }

    std::filesystem::path out(const std::string& name) const { return m_root / ("out" + name); }

    std::filesystem::path m_root;
    // The folder had no national file at the last run: the program made it.
    bool m_nationalFileCreated = false;

private:
    std::string m_prefix;
};

} // namespace scriptrun
