#pragma once

// The audible alert of the game clock, the score entry and the points screens.
namespace divers {

// Sounds the system beep n times, waiting 0.4 s after each one. Nothing is
// queued to the screens: the key queue is left as it was.
void attente(int n);

} // namespace divers
