#pragma once

// Ending the program from a screen.
namespace divers {

// Ends the program at once, as the director asked (Alt+F4): every numbered
// file still open is closed first, as a normal end leaves them, then the
// program stops without another screen running.
[[noreturn]] void endProgramClosingFiles(int code = 0);

} // namespace divers
