#pragma once

#include <sstream>
#include <string>

// What a snapshot of the script runner shows, its drawn texts joined by
// blanks in drawing order (the fields before each text are position,
// colour and font): a message box's sentence reads whole wherever the box
// broke its line to stay inside the screen.
inline std::string shownText(const std::string& snapshot)
{
    std::string text;
    std::istringstream lines(snapshot);
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = 0;
        for (int field = 0; field < 5 && at != std::string::npos; ++field) {
            at = line.find(", ", at);
            if (at != std::string::npos)
                at += 2;
        }
        if (at != std::string::npos)
            text += line.substr(at) + " ";
    }
    return text;
}
