#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Whole files read and written as bytes with the standard library, for the
// tests that look at what the program wrote.
inline std::string readFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
