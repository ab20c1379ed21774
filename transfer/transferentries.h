#pragma once

// The Minitel transfer screen's F10: the terminal that calls Minitel over
// the internet and whose automaton sends the results file.
namespace transfer {

void installTransferTerminal();

} // namespace transfer
