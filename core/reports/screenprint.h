#pragma once

namespace platform::ui {
class Form;
} // namespace platform::ui

namespace divers {

// Prints a screen as it shows, shrunk to the page (the print-screen key and
// Ctrl+P of every screen that prints itself). A printer that fails says
// "IMPRESSION IMPOSSIBLE" with the system's reason; the screen stays as it is.
void printScreen(const platform::ui::Form& form);

} // namespace divers
