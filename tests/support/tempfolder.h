#pragma once

#include "platform/files/numberedfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// A fresh temporary data folder made the current folder for the length of a
// test, as the program works in its data folder. On the way out every
// numbered file is closed, the previous folder restored and the temporary
// one removed. Fixtures with shared state of their own derive from it and
// reset that state in their SetUp (tests/support/sharedstate.h).
class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "bridgeclub-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        std::filesystem::current_path(m_folder);
    }

    void TearDown() override
    {
        platform::files::fileTable().closeAll();
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Test files are written and read with the standard library, not with
    // the code under test.
    static void writeRaw(const std::string& name, const std::string& bytes)
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    static std::string readRaw(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A file of tests/fixtures (path relative to it) copied into the folder.
    static void copyFixture(const std::string& relative, const std::string& as)
    {
        std::filesystem::copy_file(std::filesystem::path(BRIDGECLUB_FIXTURES) / relative, as,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // 16-bit little-endian integer at a 1-based position of raw bytes.
    static int int16In(const std::string& bytes, std::int64_t position)
    {
        const auto low = static_cast<unsigned char>(bytes.at(static_cast<std::size_t>(position - 1)));
        const auto high = static_cast<unsigned char>(bytes.at(static_cast<std::size_t>(position)));
        return static_cast<std::int16_t>(low | (high << 8));
    }

    // width characters at a 1-based position of raw bytes.
    static std::string textIn(const std::string& bytes, std::int64_t position, std::size_t width)
    {
        return bytes.substr(static_cast<std::size_t>(position - 1), width);
    }

    static unsigned permissions(const std::string& name)
    {
        struct stat info
        {
        };
        ::stat(name.c_str(), &info);
        return info.st_mode & 0777;
    }

    // Every entry of the current folder, hidden ones included, sorted.
    static std::vector<std::string> entries()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path m_folder;

private:
    std::filesystem::path m_previous;
};
