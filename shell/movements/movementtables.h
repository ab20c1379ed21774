#pragma once

#include <string>

namespace state {

// The built-in movements, each a comma-separated list of pair (or team)
// numbers read two at a time as North-South, East-West entries, ending with
// ",0". The start-up sets them; the movement builder only reads them.
struct TablesMouvements
{
    std::string howell4;
    std::string howell6;
    std::string howell8;
    std::string howell10;
    std::string howell12;
    std::string howell14;
    std::string mouve7;
    std::string mouve8;
    std::string mouve9;
    std::string mouve10;
    std::string mouve11;
    std::string mouve12;
    std::string mouv3;
    std::string mouv3p5;
    std::string mouvsuite;
    std::string mouvz3;
    std::string mouvz5;
    std::string mouvz7;
    std::string mouvf5;
    std::string mouva3;
    std::string mouva5;
};

extern TablesMouvements tablesmouvements;

} // namespace state

namespace movements {

// The 21 built-in lists with their fixed contents.
const state::TablesMouvements& builtInLists();

// Start-up step: sets every list of state::tablesmouvements to its built-in
// contents. Running it again (the options screen restarts the start-up)
// leaves the same lists.
void setupMovementLists();

} // namespace movements
