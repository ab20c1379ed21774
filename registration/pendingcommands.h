#pragma once

// Commands of the registration sheet whose own work is still to come (the
// marathon rounds, the section balancing, swapping two sections, the help,
// today's date, the next round, the section deletion and the multi-session
// number). Each tells the director "FONCTION NON DISPONIBLE" and does
// nothing else, until the real one takes its place.
namespace inscriptionm {

void creemarathon();    // the marathon rounds of the sections
void permutesections(); // the current section swapped with another one

// A key of the sheet whose command is still to come (F1, F2, Alt+J, Alt+T,
// Alt+Y).
void commandNotYetAvailable();

} // namespace inscriptionm
