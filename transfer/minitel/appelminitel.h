#pragma once

// The Minitel consultation of the main menu: asks for the number to call,
// then runs the terminal on it; back to the number after each session.
namespace minitel {

// The number prompt: an empty answer calls 3611, "I" Minitel over the
// internet (3622) at once. Echap goes back to the main menu.
void appelminitel();

} // namespace minitel
