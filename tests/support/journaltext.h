#pragma once

#include "platform/files/journal.h"

#include <cstdio>
#include <string>
#include <vector>

// A recovery journal as the program writes it, for tests that leave one in
// a data folder by hand: each line names a file and either the copy kept of
// it (with the bytes that copy must hold) or that the file did not exist.
namespace journaltext {

struct Line
{
    std::string name;
    std::string copy = {};      // empty: the file did not exist
    std::string copyBytes = {}; // what the copy held when the journal was written
};

inline std::string hex(std::uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// The lines after the heading and the operation, "end" line excluded.
inline std::string line(const Line& l)
{
    if (l.copy.empty())
        return l.name + "\tnew\r\n";
    return l.name + "\tcopy\t" + l.copy + "\t" + std::to_string(l.copyBytes.size()) + "\t"
        + hex(platform::files::crc32Of(l.copyBytes)) + "\r\n";
}

// The whole journal over raw lines (each ending "\r\n"), its "end" line
// summing them.
inline std::string withRawLines(const std::string& operation, const std::string& lines)
{
    const std::string text = "bridgeclub journal 2\r\n" + operation + "\r\n" + lines;
    return text + "end\t" + hex(platform::files::crc32Of(text)) + "\r\n";
}

inline std::string journal(const std::string& operation, const std::vector<Line>& lines)
{
    std::string body;
    for (const Line& l : lines)
        body += line(l);
    return withRawLines(operation, body);
}

} // namespace journaltext
