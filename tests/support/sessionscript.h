#pragma once

#include <string>

// The start of a run of bridgeclub-script, as the scripts of the
// whole-program tests type it: the clock set, the boxes shown before the
// welcome screen answered, Entree on the welcome screen, then a line of the
// main menu opened (PgUp to its first line, Tab to each next one, Entree).
namespace sessionscript {

// The lines of the main menu, first to last.
enum class MenuLine
{
    Registration = 1,
    Session, // definition, score sheet and results
    PlayerFile,
    ExpertPoints,
    Challenge,
    Minitel,
    Options,
    Deals, // the deal generator
};

// The answers typed before the welcome screen.
enum class Boxes
{
    None,
    // "ok": the message that the national file is missing.
    NationalFileMissing,
    // "answer 7" then "ok": club 7 for the club number a folder without
    // settings asks, then the message that the national file is missing.
    NewClub,
};

// `when` is the clock of the run, "YYYY-MM-DD HH:MM:SS".
inline std::string toMenu(const std::string& when, Boxes boxes)
{
    std::string keys = "now " + when + "\n";
    if (boxes == Boxes::NewClub)
        keys += "answer 7\n";
    if (boxes != Boxes::None)
        keys += "ok\n";
    return keys + "key Enter\n";
}

// From the main menu into its line `line`.
inline std::string open(MenuLine line)
{
    std::string keys = "key PgUp\n";
    for (int below = static_cast<int>(MenuLine::Registration); below < static_cast<int>(line); ++below)
        keys += "key Tab\n";
    return keys + "key Enter\n";
}

inline std::string start(const std::string& when, Boxes boxes, MenuLine line)
{
    return toMenu(when, boxes) + open(line);
}

} // namespace sessionscript
