#pragma once

#include <string>

namespace divers {

// Reads the next number of a comma-separated list. pos is the position of the
// last character read (0 at the start, 1-based) and is left on the comma after
// the number. The character at the last position of the list is never taken
// into a number, which is why every list ends with ",0," or a final 0.
void nombresuivant(int& pos, const std::string& liste, int& valeur);

} // namespace divers
