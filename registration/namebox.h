#pragma once

#include <functional>
#include <string_view>

namespace platform::ui {
class TextBox;
}

// The player-name boxes of the registration sheet, the player-file editor
// and the points entry grid: a name typed in one lists the candidates of the
// club file or the national file, a digit after it picks one, and a "$" at
// its end switches between the two files.
namespace inscriptionm {

// Whether the typed text ends with a digit: the number of a candidate line,
// which picks it.
bool endsWithDigit(std::string_view text);

// Selects the whole text of the box when it has the focus, so that what is
// typed next replaces it. Does nothing for a null box.
void selectWhole(platform::ui::TextBox* box);

// The "$" typed at the end of the box: the search goes over to the other file
// (a pending 10 of the sheet's scope buttons becomes the club file, 11 the
// national file), the candidate list starts again from its first line, and
// the "$" is taken out of the box with the caret at the end. `refreshing` is
// the screen's flag that holds its change handler off while the program
// itself changes the box: taking the "$" out is not typing, so the handler
// does not run again for it. The caller then shows the scope chosen and goes
// on with the text left, searching it in the new file.
void switchScope(platform::ui::TextBox& box, bool& refreshing);

// The first step of every name box's change handler, before the screen looks
// at its flag: a box ending with "$" switches the scope (switchScope above)
// and the screen shows the scope chosen with `showScope`. A "$" the screen
// writes itself while its flag is up switches as well. Returns whether the
// box ended with "$".
bool followScopeMark(platform::ui::TextBox& box, bool& refreshing, const std::function<void()>& showScope);

// What a click on a scope button or label of a screen does: puts a "$" at the
// end of the name box, whose change handler then switches the scope.
void typeScopeMark(platform::ui::TextBox& box);

} // namespace inscriptionm
