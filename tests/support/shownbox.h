#pragma once

#include <optional>
#include <sstream>
#include <string>

// The text a line of a snapshot of the script runner draws (the fields
// before it are position, colour and font); nothing for a line that draws
// no text.
inline std::optional<std::string> drawnText(const std::string& snapshotLine)
{
    std::size_t at = 0;
    for (int field = 0; field < 5 && at != std::string::npos; ++field) {
        at = snapshotLine.find(", ", at);
        if (at != std::string::npos)
            at += 2;
    }
    if (at == std::string::npos)
        return std::nullopt;
    return snapshotLine.substr(at);
}

// The drawn texts of a snapshot joined by blanks, in drawing order: a
// message box's sentence reads whole wherever the box broke its line to
// stay inside the screen.
inline std::string shownText(const std::string& snapshot)
{
    std::string text;
    std::istringstream lines(snapshot);
    for (std::string line; std::getline(lines, line);) {
        if (const std::optional<std::string> drawn = drawnText(line))
            text += *drawn + " ";
    }
    return text;
}
