#pragma once

namespace platform::ui {
class Form;
} // namespace platform::ui

// Printing a screen as it shows.
namespace divers {

// Sends the image of a form, as it is drawn now, to the printer as one page;
// a failure is told to the director.
void printScreenImage(const platform::ui::Form& form);

} // namespace divers
